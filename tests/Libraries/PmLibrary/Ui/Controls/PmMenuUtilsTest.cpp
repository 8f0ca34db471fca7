/*
 * Checks the menu helpers. MenuItemClearOwned empties a menu: it frees each entry parented to the
 * menu or to the menu's own parent, and only detaches the rest. MenuItemCopy gives an action the
 * text, state, shortcut and tips of another action and routes its trigger to that source.
 */
#include "Ui/Controls/PmMenuUtils.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(PmMenuUtils, ClearingFreesTheItemsOfTheMenuAndItsOwnerAndOnlyDetachesOthers)
{
    QWidget owner;
    QObject elsewhere;
    // The menu's parent is owner, so an action parented to owner counts as the menu's own when the
    // menu is cleared.
    auto *menu = new QMenu(&owner);
    QPointer<QAction> ownedByMenu = new QAction(QStringLiteral("Menu"), menu);
    QPointer<QAction> ownedByOwner = new QAction(QStringLiteral("Owner"), &owner);
    QPointer<QAction> foreign = new QAction(QStringLiteral("Foreign"), &elsewhere);
    QPointer<QMenu> subMenuOfMenu = new QMenu(QStringLiteral("Sub"), menu);
    // This submenu has no parent, so neither the clear nor the owner frees it; only the delete at
    // the end of the test does.
    QPointer<QMenu> foreignSubMenu = new QMenu(QStringLiteral("Other"));
    menu->addAction(ownedByMenu);
    EXPECT_EQ(MenuItemAddAction(menu, ownedByOwner), ownedByOwner.data());
    MenuItemAddAction(menu, foreign);
    QPointer<QAction> line = MenuItemAddLine(menu);
    EXPECT_TRUE(line->isSeparator());
    menu->addMenu(subMenuOfMenu);
    menu->addMenu(foreignSubMenu);
    // Six entries: three actions, the separator and one entry for each submenu.
    ASSERT_EQ(menu->actions().size(), 6);

    MenuItemClearOwned(menu);

    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_TRUE(ownedByMenu.isNull());
    EXPECT_TRUE(ownedByOwner.isNull());
    EXPECT_TRUE(line.isNull());
    EXPECT_TRUE(subMenuOfMenu.isNull());
    EXPECT_FALSE(foreign.isNull());
    EXPECT_FALSE(foreignSubMenu.isNull());
    delete foreignSubMenu;
}

TEST(PmMenuUtils, ACopiedItemLooksLikeItsSourceAndChoosesIt)
{
    QAction source(QStringLiteral("&Drukuj"));
    source.setCheckable(true);
    source.setChecked(true);
    source.setEnabled(false);
    source.setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    source.setToolTip(QStringLiteral("Drukowanie wyników"));
    source.setStatusTip(QStringLiteral("Drukowanie wyników"));
    QAction target;
    MenuItemCopy(&target, &source);
    EXPECT_EQ(target.text(), source.text());
    EXPECT_TRUE(target.isCheckable());
    EXPECT_TRUE(target.isChecked());
    EXPECT_FALSE(target.isEnabled());
    EXPECT_EQ(target.shortcut(), source.shortcut());
    EXPECT_EQ(target.toolTip(), source.toolTip());
    EXPECT_EQ(target.statusTip(), source.statusTip());

    source.setEnabled(true);
    // A second copy onto the same target must not add a second route to the source, so one trigger
    // gives exactly one signal.
    MenuItemCopy(&target, &source);
    EXPECT_TRUE(target.isEnabled());
    QSignalSpy chosen(&source, &QAction::triggered);
    target.trigger();
    EXPECT_EQ(chosen.count(), 1) << "copied twice, chosen once";
}

} // namespace
