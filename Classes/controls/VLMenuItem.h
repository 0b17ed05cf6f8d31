// A row of the own pop-up menu: a title with an optional image, or a
// separator. Only enabled items can be selected; choosing one calls its
// action with the item, provided it has both a target and an action (the
// target only says whom the action is for and must still be alive).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QImage>

class QFont;

#include <functional>

class VLMenu;
class VLMenuItem;

using VLMenuItemAction = std::function<void(VLMenuItem *)>;

// The title that makes a separator, spelled as it always was.
inline const QString VLMenuSeparatorTitle = QStringLiteral("--[SEPERATOR]--");

class VLMenuItem
{
public:
    VLMenuItem(const QString &title, QObject *target, VLMenuItemAction action);
    static VLMenuItem *separatorItem();
    // A new item with title, target and action, and the image, flags, menu
    // and submenu of this one (not its tag or represented object).
    VLMenuItem *copy() const;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Stored only: the menu shows hidden items all the same.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isSeparatorItem() const { return m_separator; }
    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    VLMenuItemAction action() const { return m_action; }
    void setAction(VLMenuItemAction action) { m_action = std::move(action); }
    VLMenu *menu() const { return m_menu; }
    void setMenu(VLMenu *menu) { m_menu = menu; }
    VLMenu *submenu() const { return m_submenu; }
    void setSubmenu(VLMenu *submenu) { m_submenu = submenu; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }

    // 18 points (a separator 10) in the menu's standard font; rows grow with
    // a larger font so that their text is never cut.
    int rowHeight() const { return m_separator ? 10 : 18; }
    int rowHeightForFont(const QFont &font) const;
    // Calls the action when there is both a target and an action.
    bool sendAction();

private:
    QString m_title;
    QImage m_image;
    bool m_enabled = true;
    bool m_hidden = false;
    bool m_separator = false;
    QPointer<QObject> m_target;
    VLMenuItemAction m_action;
    VLMenu *m_menu = nullptr;
    VLMenu *m_submenu = nullptr;
    qint64 m_tag = 0;
    QVariant m_representedObject;
};
