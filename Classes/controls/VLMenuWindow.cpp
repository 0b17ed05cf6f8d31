#include "VLMenuWindow.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

VLMenuWindow::VLMenuWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
}

void VLMenuWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(panel, VLControlBackgroundColor());
}
