#pragma once

class QAction;
class QMenu;

// Menu routines. A Qt menu item is an action: adding an action to a menu
// shows it there without the menu owning it.

// Appends the action to the menu and returns it.
QAction *MenuItemAddAction(QMenu *parent, QAction *action);
// Appends a separator (owned by the menu) and returns it.
QAction *MenuItemAddLine(QMenu *parent);
// Removes every item; an item owned by the menu or by the menu's owner
// (a sub-menu likewise) is freed, any other only taken out.
void MenuItemClearOwned(QMenu *menu);
// Gives the target item the source's caption, icon, check state and
// checkability, enabled and visible state, shortcuts, hints, font and
// separator state; choosing the target chooses the source. Sub-items are
// not copied.
void MenuItemCopy(QAction *target, QAction *source);
