// Building menus item by item: each helper appends an action with a title,
// a handler and a shortcut, sets what it names and answers the new action.
// The tag travels as the action's "tag" property, the represented object as
// its data.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class QAction;
class QIcon;
class QMenu;
class QObject;

inline const char *const VLMenuItemTagProperty = "tag";

using VLMenuAction = std::function<void(QAction *)>;

QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent);
QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag);
QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag, const QIcon &image);
QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag, const QVariant &representedObject);
QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag, const QVariant &representedObject,
                          const QIcon &image);
QAction *addSeparator(QMenu *menu);

// The tag set by addItemWithTitle, 0 for an action without one.
qint64 tagOfMenuItem(const QAction *item);
