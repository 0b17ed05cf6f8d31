#include "VLMenuWindow.h"

#include "VLSharedColors.h"
#include "VLWindowShape.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

VLMenuWindow::VLMenuWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
}

QPainterPath VLMenuWindow::panelOutline() const
{
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    return panel;
}

void VLMenuWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A translucent window starts each paint cleared already; clearing here
    // as well would punch through whatever a menu shown inside another
    // window stands on.
    painter.fillPath(panelOutline(), VLControlBackgroundColor());
}

void VLMenuWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isWindow())
        VLShapeWindowToOutline(this, panelOutline());
}

void VLMenuWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A compositing manager may have come or gone since the last time.
    if (isWindow())
        VLShapeWindowToOutline(this, panelOutline());
}
