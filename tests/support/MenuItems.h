// Finding the items of a window's menus as a user finds them: by the name
// an item carries, in the menus and all their submenus.
#pragma once

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

// The first item of the list or of any submenu below it with that object
// name; none when there is none.
inline QAction *findMenuItem(const QList<QAction *> &items, const QString &name)
{
    for (QAction *item : items) {
        if (item->objectName() == name)
            return item;
        if (item->menu())
            if (QAction *found = findMenuItem(item->menu()->actions(), name))
                return found;
    }
    return nullptr;
}

// The menu that lists the item; none for an item in no menu.
inline QMenu *menuOf(QAction *item)
{
    for (QObject *object : item ? item->associatedObjects() : QList<QObject *>())
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
    return nullptr;
}

// The item of the menu (or a submenu) that runs the view command, the menu
// validated first as when it opens; none when the menu has none.
inline QAction *findMenuItemForAction(QMenu *menu, const QString &action)
{
    if (!menu)
        return nullptr;
    emit menu->aboutToShow();
    for (QAction *item : menu->actions()) {
        if (item->property("VLAction").toString() == action || item->data().toByteArray() == action.toLatin1() + ':')
            return item;
        if (QAction *inner = findMenuItemForAction(item->menu(), action))
            return inner;
    }
    return nullptr;
}
