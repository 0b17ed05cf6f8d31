// One tab of a side panel's tab bar: the page's image and its tool tip.
#pragma once

#include <QtGui/QIcon>
#include <QtCore/QString>

class VLTabBarItem
{
public:
    VLTabBarItem() = default;
    VLTabBarItem(const QIcon &image, const QString &toolTip)
        : m_image(image)
        , m_toolTip(toolTip)
    {
    }
    QIcon image() const { return m_image; }
    void setImage(const QIcon &image) { m_image = image; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }

private:
    QIcon m_image;
    QString m_toolTip;
};
