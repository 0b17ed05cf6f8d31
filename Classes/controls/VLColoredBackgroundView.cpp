#include "VLColoredBackgroundView.h"

#include "VLSharedColors.h"

#include <QPainter>
#include <QPaintEvent>

VLColoredBackgroundView::VLColoredBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VLColoredBackgroundView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void VLColoredBackgroundView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, m_backgroundColor);
    painter.fillRect(QRect(dirty.x(), height() - 1, dirty.width(), 1), VLSeparatorGreyColor());
}
