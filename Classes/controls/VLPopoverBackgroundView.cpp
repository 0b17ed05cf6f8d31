#include "VLPopoverBackgroundView.h"

#include "VLSharedColors.h"

#include <QtCore/QChildEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

// Margins of the content (y-up: left and bottom 5, right and top 2) and the
// arrow that is added on one side.
constexpr qreal popoverLowMargin = 5;
constexpr qreal popoverHighMargin = 2;
constexpr qreal popoverArrowLength = 11;
constexpr qreal popoverArrowHalfBase = 10.5;
constexpr qreal popoverCornerRadius = 5;

struct PopoverArrowBase {
    qreal low;
    qreal high;
};

// The arrow's base along the side it sits on, cut short near the corners so
// that it never runs into a rounded corner; the tip itself stays put.
PopoverArrowBase popoverArrowBaseAlongX(qreal tipX, const QRectF &r)
{
    const qreal right = std::floor(tipX + popoverArrowHalfBase);
    if (right > r.right() - popoverCornerRadius)
        return {right - 2 * popoverArrowHalfBase, r.right() - popoverCornerRadius};
    const qreal left = std::floor(tipX - popoverArrowHalfBase);
    if (left < popoverCornerRadius)
        return {popoverCornerRadius, 26 - 2 * (popoverCornerRadius - left)};
    return {left, right};
}

PopoverArrowBase popoverArrowBaseAlongY(qreal tipY, const QRectF &r)
{
    const qreal low = std::floor(tipY - popoverArrowHalfBase);
    if (low < popoverCornerRadius)
        return {popoverCornerRadius, 26 - 2 * (popoverCornerRadius - low)};
    const qreal high = std::floor(tipY + popoverArrowHalfBase);
    if (high > r.bottom() - popoverCornerRadius) // r is y-up here: bottom() is the top side
        return {high - 2 * popoverArrowHalfBase, r.bottom() - popoverCornerRadius};
    return {low, high};
}

// A clockwise quarter arc (y-up angles) about a centre, joined to the path.
void popoverArcClockwise(QPainterPath &path, qreal cx, qreal cy, qreal fromDegrees)
{
    const QRectF box(cx - popoverCornerRadius, cy - popoverCornerRadius, 2 * popoverCornerRadius,
                     2 * popoverCornerRadius);
    // Qt's angles turn the other way in this y-up space; the flip at the end
    // brings the outline back to what is drawn.
    path.arcTo(box, -fromDegrees, 90);
}

} // namespace

VLPopoverBackgroundView::VLPopoverBackgroundView(const QRect &frame, int popoverEdge, const QRectF &originScreenRect,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_popoverEdge(popoverEdge)
    , m_screenOriginRect(originScreenRect)
    , m_fillColor(VLControlBackgroundColor())
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

VLPopoverBackgroundView *VLPopoverBackgroundView::backgroundViewForContentSize(const QSizeF &contentSize,
                                                                               int popoverEdge,
                                                                               const QRectF &originScreenRect)
{
    const QSizeF size = sizeForBackgroundViewWithContentSize(contentSize, popoverEdge);
    return new VLPopoverBackgroundView(QRect(QPoint(0, 0), size.toSize()), popoverEdge, originScreenRect);
}

QSizeF VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize(const QSizeF &contentSize, int popoverEdge)
{
    const qreal across = popoverLowMargin + popoverHighMargin + popoverArrowLength;
    const qreal along = popoverLowMargin + popoverHighMargin;
    if (popoverEdge == VLPopoverEdgeLeft || popoverEdge == VLPopoverEdgeRight)
        return {contentSize.width() + across, contentSize.height() + along};
    return {contentSize.width() + along, contentSize.height() + across};
}

QRectF VLPopoverBackgroundView::contentViewFrameForContentFrame(const QRectF &contentFrame, int popoverEdge)
{
    // y-down: the top margin is the y-up top margin (2), plus the arrow when
    // the arrow is on top, which is the case for a popover hanging below.
    QPointF origin;
    switch (popoverEdge) {
    case VLPopoverEdgeLeft:
        origin = {popoverLowMargin, popoverHighMargin};
        break;
    case VLPopoverEdgeBelow:
        origin = {popoverLowMargin, popoverHighMargin + popoverArrowLength};
        break;
    case VLPopoverEdgeRight:
        origin = {popoverLowMargin + popoverArrowLength, popoverHighMargin};
        break;
    case VLPopoverEdgeAbove:
        origin = {popoverLowMargin, popoverHighMargin};
        break;
    default:
        Q_ASSERT_X(false, "VLPopoverBackgroundView", "Failed to pass in a valid CGRectEdge");
        return contentFrame;
    }
    return {origin, contentFrame.size()};
}

int VLPopoverBackgroundView::arrowEdgeForPopoverEdge(int popoverEdge)
{
    switch (popoverEdge) {
    case VLPopoverEdgeLeft:
        return VLPopoverEdgeRight;
    case VLPopoverEdgeBelow:
        return VLPopoverEdgeAbove;
    case VLPopoverEdgeRight:
        return VLPopoverEdgeLeft;
    default:
        return VLPopoverEdgeBelow;
    }
}

QPainterPath VLPopoverBackgroundView::popoverPath(int arrowEdge, const QRectF &contentFrame, const QPointF &tip,
                                                  qreal height)
{
    // To y-up: r.top() is the minimum y (bottom side), r.bottom() the maximum.
    const QRectF r(contentFrame.x(), height - contentFrame.y() - contentFrame.height(), contentFrame.width(),
                   contentFrame.height());
    const qreal tipX = std::floor(tip.x());
    const qreal tipY = std::floor(height - tip.y());
    const qreal minX = r.left(), maxX = r.right(), minY = r.top(), maxY = r.bottom();
    const bool alongX = arrowEdge == VLPopoverEdgeAbove || arrowEdge == VLPopoverEdgeBelow;
    const PopoverArrowBase base = alongX ? popoverArrowBaseAlongX(tipX, r) : popoverArrowBaseAlongY(tipY, r);
    const qreal radius = popoverCornerRadius;

    QPainterPath path;
    path.moveTo(minX, std::floor(minY + radius));
    if (arrowEdge == VLPopoverEdgeLeft) {
        path.lineTo(minX, base.low);
        path.lineTo(std::floor(minX - popoverArrowLength), tipY);
        path.lineTo(minX, base.high);
    }
    popoverArcClockwise(path, std::floor(minX + radius), std::floor(maxY - radius), 180);
    if (arrowEdge == VLPopoverEdgeAbove) {
        path.lineTo(base.low, maxY);
        path.lineTo(tipX, std::floor(maxY + popoverArrowLength));
        path.lineTo(base.high, maxY);
    }
    popoverArcClockwise(path, std::floor(maxX - radius), std::floor(maxY - radius), 90);
    if (arrowEdge == VLPopoverEdgeRight) {
        path.lineTo(maxX, base.high);
        path.lineTo(std::floor(maxX + popoverArrowLength), tipY);
        path.lineTo(maxX, base.low);
    }
    popoverArcClockwise(path, std::floor(maxX - radius), std::floor(minY + radius), 0);
    if (arrowEdge == VLPopoverEdgeBelow) {
        path.lineTo(base.high, minY);
        path.lineTo(tipX, std::floor(minY - popoverArrowLength));
        path.lineTo(base.low, minY);
    }
    popoverArcClockwise(path, std::floor(minX + radius), std::floor(minY + radius), 270);
    path.closeSubpath();
    return QTransform(1, 0, 0, -1, 0, height).map(path);
}

void VLPopoverBackgroundView::setPopoverAppearance(quint64 appearance)
{
    m_popoverAppearance = appearance;
    if (appearance == VLPopoverAppearanceMinimal)
        m_fillColor = VLControlBackgroundColor();
    else if (appearance == VLPopoverAppearanceHUD)
        m_fillColor = VLHUDFillColor();
    update();
}

QWidget *VLPopoverBackgroundView::contentWidget() const
{
    for (QObject *child : children()) {
        if (child->isWidgetType())
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}

QPainterPath VLPopoverBackgroundView::popoverPathForEdge(int popoverEdge) const
{
    const QWidget *content = contentWidget();
    const QRectF frame = content ? QRectF(content->geometry()) : QRectF(rect());
    const QPointF tip = mapFromGlobal(m_screenOriginRect.center());
    return popoverPath(arrowEdgeForPopoverEdge(popoverEdge), frame, tip, height());
}

void VLPopoverBackgroundView::placeContent()
{
    QWidget *content = contentWidget();
    if (!content)
        return;
    content->move(contentViewFrameForContentFrame(content->geometry(), m_popoverEdge).topLeft().toPoint());
}

void VLPopoverBackgroundView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(event->rect());
    const QPainterPath outline = popoverPathForEdge(m_popoverEdge);
    painter.fillPath(outline, m_fillColor);
    // A light popover would melt into the window behind it: its edge is
    // drawn in the control border colour, inside the outline.
    if (m_popoverAppearance == VLPopoverAppearanceMinimal) {
        painter.setClipPath(outline, Qt::IntersectClip);
        painter.strokePath(outline, QPen(VLControlBorderColor(), 2));
    }
}

void VLPopoverBackgroundView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void VLPopoverBackgroundView::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        placeContent();
}
