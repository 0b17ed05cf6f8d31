#include "VLTabBarView.h"

#include "VLButtonContainerView.h"
#include "VLFocusRing.h"
#include "VLKeyboardCursor.h"
#include "VLSharedColors.h"
#include "VLTabBarItem.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <cmath>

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
    // Made before any source-list style, so that it moves with the strip's
    // views into the translucent background and stays on top.
    m_buttonContainer = new VLButtonContainerView(QRect(QPoint(0, 0), frame.size()), this);
    updateFocusPolicy();
}

void VLTabBarView::resizeEvent(QResizeEvent *event)
{
    VLMiniToolbarView::resizeEvent(event);
    m_buttonContainer->resize(size());
}

void VLTabBarView::drawButtonContainer(QPainter &painter, const QRect &rect)
{
    m_drawingButtonContainer = true;
    drawBordersInRect(painter, rect);
    drawInteriorInRect(painter, rect);
    m_drawingButtonContainer = false;
}

void VLTabBarView::drawBordersInRect(QPainter &painter, const QRect &rect)
{
    if (m_drawingButtonContainer)
        VLMiniToolbarView::drawBordersInRect(painter, rect);
}

void VLTabBarView::updateFocusPolicy()
{
    // One stop of the Tab chain while there is a tab to choose; a click on a
    // tab leaves the focus where it is.
    setFocusPolicy(m_tabItems.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

QList<QRect> VLTabBarView::tabRects(int count, const QRect &bounds, int style)
{
    QList<QRect> rects;
    const int width = tabWidthForStyle(style);
    const QRect band = bounds.adjusted(0, 1, 0, -1);
    const int left = band.x() + int(std::floor((band.width() - count * width) / 2.0));
    for (int i = 0; i < count; ++i)
        rects.append(QRect(left + i * width, band.y(), width, band.height()));
    return rects;
}

void VLTabBarView::setTabStyle(int style)
{
    m_tabStyle = style;
    update();
}

void VLTabBarView::addTabItem(VLTabBarItem *item)
{
    m_tabItems.append(item);
    updateFocusPolicy();
    update();
}

void VLTabBarView::removeAllTabItems()
{
    m_tabItems.clear();
    m_keyboardTab = -1;
    updateFocusPolicy();
    update();
}

void VLTabBarView::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    m_keyboardTab = index;
    update();
    m_buttonContainer->update();
}

int VLTabBarView::tabIndexAt(const QPoint &point) const
{
    const QList<QRect> rects = tabRects(int(m_tabItems.size()), rect(), m_tabStyle);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point))
            return int(i);
    }
    return -1;
}

void VLTabBarView::drawInteriorInRect(QPainter &painter, const QRect &)
{
    if (!m_drawingButtonContainer)
        return;
    const QList<QRect> rects = tabRects(int(m_tabItems.size()), rect(), m_tabStyle);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        // A tab held under the mouse darkens until the button is released.
        const QColor color = i == pressedTab() ? VLTextColor()
            : i == m_selectedIndex             ? VLAccentColor()
                                               : VLSecondaryTextColor();
        const QPixmap image = tabBarTintedImage(m_tabItems[i]->image(), color, painter.device()->devicePixelRatioF());
        if (image.isNull())
            continue;
        const QSizeF size = image.deviceIndependentSize();
        const QPointF origin(rects[i].x() + (rects[i].width() - size.width()) / 2,
                             rects[i].y() + (rects[i].height() - size.height()) / 2);
        painter.drawPixmap(origin.toPoint(), image);
    }
    if (VLFocusRing::shows(this) && m_keyboardTab >= 0 && m_keyboardTab < rects.size())
        VLFocusRing::draw(painter, QRectF(rects[m_keyboardTab]).adjusted(1, 3, -1, -3), 3, backgroundColor());
}

void VLTabBarView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLMiniToolbarView::mousePressEvent(event);
        return;
    }
    m_dragIndex = tabIndexAt(event->position().toPoint());
    m_dragging = m_dragIndex >= 0;
    if (m_dragging)
        repaint();
    else
        VLMiniToolbarView::mousePressEvent(event);
}

void VLTabBarView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        VLMiniToolbarView::mouseMoveEvent(event);
        return;
    }
    const int index = tabIndexAt(event->position().toPoint());
    if (index == m_dragIndex)
        return;
    m_dragIndex = index;
    repaint();
}

void VLTabBarView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDragging = m_dragging;
    m_dragging = false;
    m_dragIndex = -1;
    const int index = event->button() == Qt::LeftButton ? tabIndexAt(event->position().toPoint()) : -1;
    if (wasDragging)
        update();
    if (index < 0) {
        VLMiniToolbarView::mouseReleaseEvent(event);
        return;
    }
    chooseTab(index);
}

void VLTabBarView::chooseTab(int index)
{
    if (!m_delegate || m_delegate->tabBarViewSelectedIndexShouldChange(this, index))
        m_selectedIndex = index;
    m_keyboardTab = m_selectedIndex;
    update();
    if (m_delegate)
        m_delegate->tabBarViewSelectedIndexDidChange(this, m_selectedIndex);
}

void VLTabBarView::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_tabItems.size());
    if (VLKeyboardCursorChooses(event->key())) {
        if (m_keyboardTab >= 0 && m_keyboardTab < count)
            chooseTab(m_keyboardTab);
        return;
    }
    if (const auto target = VLKeyboardCursorTarget(event->key(), m_keyboardTab, count, [](int) { return true; })) {
        m_keyboardTab = *target;
        update();
        return;
    }
    VLMiniToolbarView::keyPressEvent(event);
}

void VLTabBarView::focusInEvent(QFocusEvent *event)
{
    if (m_keyboardTab < 0 || m_keyboardTab >= m_tabItems.size())
        m_keyboardTab = m_selectedIndex >= 0 && m_selectedIndex < m_tabItems.size() ? m_selectedIndex
                                                                                   : (m_tabItems.isEmpty() ? -1 : 0);
    VLMiniToolbarView::focusInEvent(event);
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
