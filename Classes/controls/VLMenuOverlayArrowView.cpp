#include "VLMenuOverlayArrowView.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

VLMenuOverlayArrowView::VLMenuOverlayArrowView(int direction, QWidget *parent)
    : QWidget(parent)
    , m_direction(direction)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VLMenuOverlayArrowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), VLControlBackgroundColor());
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal left = width() / 2.0 - 5;
    QPainterPath triangle;
    if (m_direction == Up) {
        triangle.moveTo(left, 9);
        triangle.lineTo(left + 10, 9);
        triangle.lineTo(left + 5, 1);
    } else {
        triangle.moveTo(left, height() - 9);
        triangle.lineTo(left + 10, height() - 9);
        triangle.lineTo(left + 5, height() - 1);
    }
    triangle.closeSubpath();
    painter.fillPath(triangle, VLTextColor());
}
