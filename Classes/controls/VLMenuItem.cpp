#include "VLMenuItem.h"

#include <QtGui/QFontMetricsF>

#include <cmath>

VLMenuItem::VLMenuItem(const QString &title, QObject *target, VLMenuItemAction action)
    : m_target(target)
    , m_action(std::move(action))
{
    if (title == VLMenuSeparatorTitle) {
        m_separator = true;
        m_enabled = false;
        return;
    }
    m_title = title;
}

VLMenuItem *VLMenuItem::separatorItem()
{
    return new VLMenuItem(VLMenuSeparatorTitle, nullptr, {});
}

VLMenuItem *VLMenuItem::copy() const
{
    auto *item = new VLMenuItem(m_separator ? VLMenuSeparatorTitle : m_title, m_target, m_action);
    item->m_image = m_image;
    item->m_enabled = m_enabled;
    item->m_hidden = m_hidden;
    item->m_menu = m_menu;
    item->m_submenu = m_submenu;
    return item;
}

int VLMenuItem::rowHeightForFont(const QFont &font) const
{
    if (m_separator)
        return rowHeight();
    return std::max(rowHeight(), int(std::ceil(QFontMetricsF(font).height())) + 4);
}

bool VLMenuItem::sendAction()
{
    if (!m_target || !m_action)
        return false;
    m_action(this);
    return true;
}
