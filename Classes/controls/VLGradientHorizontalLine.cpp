#include "VLGradientHorizontalLine.h"

#include "VLSharedColors.h"

#include <QPainter>

VLGradientHorizontalLine::VLGradientHorizontalLine(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumHeight(1);
}

QRect VLGradientHorizontalLine::lineRect(const QSize &size)
{
    return QRect(10, size.height() / 2, size.width() - 20, 1);
}

void VLGradientHorizontalLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(lineRect(size()), VLSeparatorGreyColor());
}
