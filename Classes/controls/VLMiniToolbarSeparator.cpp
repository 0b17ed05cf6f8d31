#include "VLMiniToolbarSeparator.h"

#include "VLSharedColors.h"

#include <QPainter>

VLMiniToolbarSeparator::VLMiniToolbarSeparator(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
}

void VLMiniToolbarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, 1, height()), VLSeparatorGreyColor());
}
