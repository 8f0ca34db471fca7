/*
 * Thin helpers over QMenu and QAction: appending actions and separators, emptying a menu while
 * freeing only the items that the menu or its owner owns, and copying one action's visible state
 * onto another.
 */
#include "Ui/Controls/PmMenuUtils.h"

#include <QAction>
#include <QMenu>

QAction *MenuItemAddAction(QMenu *parent, QAction *action)
{
    parent->addAction(action);
    return action;
}

QAction *MenuItemAddLine(QMenu *parent)
{
    return parent->addSeparator();
}

void MenuItemClearOwned(QMenu *menu)
{
    // The action list is fetched afresh on each pass, and the first action is removed every time,
    // so the loop ends when the menu is empty.
    while (!menu->actions().isEmpty()) {
        QAction *action = menu->actions().constFirst();
        menu->removeAction(action);
        QMenu *subMenu = action->menu();
        // For a sub-menu's own action, the sub-menu is the item whose owner is checked and which
        // is freed.
        QObject *item = subMenu && subMenu->menuAction() == action ? static_cast<QObject *>(subMenu) : action;
        QObject *owner = item->parent();
        if (owner && (owner == menu || owner == menu->parent()))
            delete item;
    }
}

void MenuItemCopy(QAction *target, QAction *source)
{
    target->setText(source->text());
    target->setIcon(source->icon());
    target->setCheckable(source->isCheckable());
    target->setChecked(source->isChecked());
    target->setEnabled(source->isEnabled());
    target->setVisible(source->isVisible());
    target->setShortcuts(source->shortcuts());
    target->setToolTip(source->toolTip());
    target->setStatusTip(source->statusTip());
    target->setFont(source->font());
    target->setSeparator(source->isSeparator());
    // UniqueConnection keeps repeated copies from triggering the source more than once per choice.
    QObject::connect(target, &QAction::triggered, source, &QAction::trigger, Qt::UniqueConnection);
}
