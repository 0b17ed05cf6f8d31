#include "VLTableCornerView.h"

#include "VLGridView.h"
#include "VLTextGridCell.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QMenu>

VLTableCornerView::VLTableCornerView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

VLTableCornerView::~VLTableCornerView() = default;

void VLTableCornerView::setFrameSize(const QSize &size)
{
    resize(size);
    m_trackingRect = QRectF(3, 0, std::max(0, size.width() - 3), size.height());
}

QRectF VLTableCornerView::buttonRectForCellRect(const QRectF &rect)
{
    constexpr double side = 11;
    return QRectF(rect.x() + rect.width() - side, rect.y() + rect.height() - side, side, side);
}

void VLTableCornerView::drawDownArrowInRect(QPainter &painter, const QRectF &rect) const
{
    VLTextGridCell::drawDownArrow(rect, m_scaleFactor, painter);
}

void VLTableCornerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_tableView)
        m_tableView->drawCornerInRect(painter, QRectF(rect()));
    if (m_mouseInButton)
        drawDownArrowInRect(painter, buttonRect());
}

void VLTableCornerView::mouseEntered()
{
    m_mouseInButton = true;
    update(buttonRect().toAlignedRect());
}

void VLTableCornerView::mouseExited()
{
    m_mouseInButton = false;
    update(buttonRect().toAlignedRect());
}

// Qt reports plain moves: entering and leaving the tracked part are derived
// from them.
void VLTableCornerView::followPointer(const QPointF &location)
{
    const bool inside = !m_trackingRect.isEmpty() && m_trackingRect.contains(location);
    if (inside == m_pointerTracked)
        return;
    m_pointerTracked = inside;
    if (inside)
        mouseEntered();
    else
        mouseExited();
}

void VLTableCornerView::mouseMoveEvent(QMouseEvent *event)
{
    followPointer(event->position());
}

void VLTableCornerView::leaveEvent(QEvent *event)
{
    followPointer(QPointF(-1, -1));
    QWidget::leaveEvent(event);
}

bool VLTableCornerView::mouseDownAt(const QPointF &location, const QPoint &globalPosition)
{
    if (!m_menu || !buttonRect().contains(location))
        return false;
    m_menu->popup(globalPosition);
    return true;
}

void VLTableCornerView::mousePressEvent(QMouseEvent *event)
{
    if (mouseDownAt(event->position(), event->globalPosition().toPoint()))
        event->accept();
}
