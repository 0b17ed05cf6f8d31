#include "VLMenuExtensions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>

namespace {

// The shortcut of a key equivalent: a plain character means Ctrl plus that
// key, as menus on this desktop expect; an empty text means none.
QKeySequence shortcutForKeyEquivalent(const QString &keyEquivalent)
{
    if (keyEquivalent.isEmpty())
        return {};
    if (keyEquivalent.size() == 1)
        return QKeySequence(QStringLiteral("Ctrl+") + keyEquivalent.toUpper());
    return QKeySequence(keyEquivalent);
}

QAction *appendItem(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                    const QString &keyEquivalent)
{
    if (!menu)
        return nullptr;
    QAction *item = menu->addAction(title);
    item->setShortcut(shortcutForKeyEquivalent(keyEquivalent));
    if (action) {
        // The target's lifetime bounds the connection, as a menu item's target
        // would; without one the menu itself is the context.
        QObject *context = target ? target : static_cast<QObject *>(menu);
        QObject::connect(item, &QAction::triggered, context, [item, action]() { action(item); });
    }
    return item;
}

} // namespace

QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent)
{
    return appendItem(menu, title, target, std::move(action), keyEquivalent);
}

QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag)
{
    QAction *item = appendItem(menu, title, target, std::move(action), keyEquivalent);
    if (item)
        item->setProperty(VLMenuItemTagProperty, tag);
    return item;
}

QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag, const QIcon &image)
{
    QAction *item = addItemWithTitle(menu, title, target, std::move(action), keyEquivalent, tag);
    if (item)
        item->setIcon(image);
    return item;
}

QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag, const QVariant &representedObject)
{
    QAction *item = addItemWithTitle(menu, title, target, std::move(action), keyEquivalent, tag);
    if (item)
        item->setData(representedObject);
    return item;
}

QAction *addItemWithTitle(QMenu *menu, const QString &title, QObject *target, VLMenuAction action,
                          const QString &keyEquivalent, qint64 tag, const QVariant &representedObject,
                          const QIcon &image)
{
    QAction *item = addItemWithTitle(menu, title, target, std::move(action), keyEquivalent, tag, representedObject);
    if (item)
        item->setIcon(image);
    return item;
}

QAction *addSeparator(QMenu *menu)
{
    return menu ? menu->addSeparator() : nullptr;
}

qint64 tagOfMenuItem(const QAction *item)
{
    return item ? item->property(VLMenuItemTagProperty).toLongLong() : 0;
}
