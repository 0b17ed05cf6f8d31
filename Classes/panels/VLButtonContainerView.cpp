#include "VLButtonContainerView.h"

#include "VLTabBarView.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

VLButtonContainerView::VLButtonContainerView(const QRect &frame, VLTabBarView *tabBarView)
    : QWidget(tabBarView)
    , m_tabBarView(tabBarView)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void VLButtonContainerView::paintEvent(QPaintEvent *event)
{
    if (!m_tabBarView)
        return;
    QPainter painter(this);
    m_tabBarView->drawButtonContainer(painter, event->rect());
}
