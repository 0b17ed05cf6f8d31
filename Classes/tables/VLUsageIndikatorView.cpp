#include "VLUsageIndikatorView.h"

#include "VLScrollView.h"
#include "VLUsageDetailView.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

VLUsageIndikatorView::VLUsageIndikatorView(const QRect &frame, QWidget *parent)
    : VLPresevingContentView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!frame.isNull())
        setGeometry(frame);
}

VLUsageIndikatorView::~VLUsageIndikatorView()
{
    m_usageView = nullptr;
}

void VLUsageIndikatorView::setUsageView(VLUsageDetailView *view)
{
    m_usageView = view;
    update();
}

void VLUsageIndikatorView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (!m_usageView)
        return;
    // The strip always starts at the left edge.
    m_usageView->drawIndikatorInRect(painter, QRectF(0, dirtyRect.y(), dirtyRect.right(), dirtyRect.height()));
}

void VLUsageIndikatorView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    if (m_usageView)
        m_usageView->drawIndikatorClipViewBackgroundInRect(painter, QRectF(rect));
}

void VLUsageIndikatorView::mousePressEvent(QMouseEvent *event)
{
    // A press over the scroll view's horizontal scroller below the strip is
    // the scroller's.
    QWidget *clip = parentWidget();
    if (auto *scrollView = dynamic_cast<VLScrollView *>(clip ? clip->parentWidget() : nullptr)) {
        const QPoint inScrollView = mapTo(scrollView, event->position().toPoint());
        for (QScrollBar *bar : scrollView->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Horizontal && bar->isVisible()
                && bar->geometry().contains(bar->parentWidget()->mapFrom(scrollView, inScrollView))) {
                event->ignore();
                return;
            }
        }
    }
    if (!m_usageView) {
        event->ignore();
        return;
    }
    event->accept();
    m_usageView->mouseDownInIndikator(event);
}

void VLUsageIndikatorView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_usageView ? m_usageView->menuForEventInIndikator(event) : nullptr;
    if (!menu) {
        event->ignore();
        return;
    }
    event->accept();
    menu->popup(event->globalPos());
}
