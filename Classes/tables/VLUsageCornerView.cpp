#include "VLUsageCornerView.h"

#include "VLUsageDetailView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

VLUsageCornerView::VLUsageCornerView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    if (!frame.isNull())
        setGeometry(frame);
}

VLUsageCornerView::~VLUsageCornerView()
{
    m_usageView = nullptr;
    delete m_menu;
}

void VLUsageCornerView::setScaleFactor(double factor)
{
    m_scaleFactor = factor;
    update();
}

void VLUsageCornerView::setMouseInButton(bool inside)
{
    if (inside == m_mouseInButton)
        return;
    m_mouseInButton = inside;
    update();
}

void VLUsageCornerView::setMenu(QMenu *menu)
{
    if (menu == m_menu)
        return;
    delete m_menu;
    m_menu = menu;
}

QRectF VLUsageCornerView::buttonRect() const
{
    return QRectF(width() - buttonSize, height() - buttonSize, buttonSize, buttonSize);
}

QRectF VLUsageCornerView::trackingRect() const
{
    return QRectF(3, 0, std::max(0, width() - 3), height());
}

bool VLUsageCornerView::pressAt(const QPointF &point, const QPoint &globalPos)
{
    if (!m_menu || !buttonRect().contains(point))
        return false;
    m_menu->popup(globalPos);
    return true;
}

void VLUsageCornerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_usageView)
        m_usageView->drawCornerInRect(painter, QRectF(rect()));
    else
        painter.fillRect(rect(), palette().window());
}

void VLUsageCornerView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressAt(event->position(), event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    event->ignore();
}

void VLUsageCornerView::mouseMoveEvent(QMouseEvent *event)
{
    setMouseInButton(trackingRect().contains(event->position()));
    QWidget::mouseMoveEvent(event);
}

void VLUsageCornerView::leaveEvent(QEvent *event)
{
    setMouseInButton(false);
    QWidget::leaveEvent(event);
}
