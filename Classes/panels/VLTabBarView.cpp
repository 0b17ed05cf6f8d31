#include "VLTabBarView.h"

#include "VLSharedColors.h"
#include "VLTabBarItem.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace {

constexpr int tabBarImageSize = 16;

// The item's image as a silhouette in one colour, at the painter's density.
QPixmap tabBarTintedImage(const QIcon &image, const QColor &color, qreal ratio)
{
    QPixmap pixmap = image.pixmap(QSize(tabBarImageSize, tabBarImageSize), ratio);
    if (pixmap.isNull())
        return pixmap;
    QPainter tint(&pixmap);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(QRect(QPoint(0, 0), pixmap.deviceIndependentSize().toSize()), color);
    return pixmap;
}

} // namespace

VLTabBarView::VLTabBarView(const QRect &frame, QWidget *parent)
    : VLMiniToolbarView(frame, parent)
{
}

QList<QRect> VLTabBarView::tabRects(int count, const QRect &bounds)
{
    QList<QRect> rects;
    const int left = bounds.x() + (bounds.width() - count * tabWidth()) / 2;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(left + i * tabWidth(), bounds.y(), tabWidth(), bounds.height()));
    return rects;
}

void VLTabBarView::addTabItem(VLTabBarItem *item)
{
    m_tabItems.append(item);
    update();
}

void VLTabBarView::removeAllTabItems()
{
    m_tabItems.clear();
    update();
}

void VLTabBarView::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    update();
}

int VLTabBarView::tabIndexAt(const QPoint &point) const
{
    const QList<QRect> rects = tabRects(int(m_tabItems.size()), rect());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point))
            return int(i);
    }
    return -1;
}

void VLTabBarView::drawInteriorInRect(QPainter &painter, const QRect &)
{
    const QList<QRect> rects = tabRects(int(m_tabItems.size()), rect());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QColor color = i == m_selectedIndex ? VLAccentColor() : VLSecondaryTextColor();
        const QPixmap image = tabBarTintedImage(m_tabItems[i]->image(), color, painter.device()->devicePixelRatioF());
        if (image.isNull())
            continue;
        const QSizeF size = image.deviceIndependentSize();
        const QPointF origin(rects[i].x() + (rects[i].width() - size.width()) / 2,
                             rects[i].y() + (rects[i].height() - size.height()) / 2);
        painter.drawPixmap(origin.toPoint(), image);
    }
}

void VLTabBarView::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? tabIndexAt(event->position().toPoint()) : -1;
    if (index < 0) {
        VLMiniToolbarView::mouseReleaseEvent(event);
        return;
    }
    if (!m_delegate || m_delegate->tabBarViewSelectedIndexShouldChange(this, index))
        m_selectedIndex = index;
    update();
    if (m_delegate)
        m_delegate->tabBarViewSelectedIndexDidChange(this, m_selectedIndex);
}

bool VLTabBarView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = tabIndexAt(help->pos());
        if (index >= 0 && !m_tabItems[index]->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), m_tabItems[index]->toolTip(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return VLMiniToolbarView::event(event);
}
