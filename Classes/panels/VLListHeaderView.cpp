#include "VLListHeaderView.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

VLListHeaderView::VLListHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void VLListHeaderView::paintEvent(QPaintEvent *event)
{
    if (!m_drawBorderLine)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(event->rect().x(), height() - 1, event->rect().width(), 1), VLSeparatorGreyColor());
}
