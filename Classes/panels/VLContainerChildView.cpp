#include "VLContainerChildView.h"

#include "VLSharedColors.h"

#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

VLContainerChildView::VLContainerChildView(QWidget *parent)
    : QWidget(parent)
    , m_backgroundColor(VLPanelGreyColor())
{
}

void VLContainerChildView::viewWillShow()
{
    if (m_controller)
        m_controller->viewWillShow();
}

void VLContainerChildView::viewDidShow()
{
    if (m_controller)
        m_controller->viewDidShow();
}

void VLContainerChildView::viewWillHide()
{
    if (m_controller)
        m_controller->viewWillHide();
}

void VLContainerChildView::viewDidHide()
{
    if (m_controller)
        m_controller->viewDidHide();
}

bool VLContainerChildView::viewShouldHide()
{
    return m_controller ? m_controller->viewShouldHide() : true;
}

void VLContainerChildView::hidePopover()
{
    if (m_controller)
        m_controller->hideDetailPopover();
}

void VLContainerChildView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_controller)
        m_controller->viewFrameSizeDidChange(event->size());
}

void VLContainerChildView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backgroundColor);
}
