#include "VLPresevingContentView.h"

#include <QtCore/QMutex>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

#include <cmath>

// The views that draw entries share one lock: a document read on a worker
// thread may touch what they draw.
static QRecursiveMutex &VLPresevingContentViewDrawingLock()
{
    static QRecursiveMutex lock;
    return lock;
}

VLPresevingContentView::VLPresevingContentView(QWidget *parent)
    : VLContentClientView(parent)
{
}

void VLPresevingContentView::checkViewSize()
{
    QSize size(int(std::ceil(m_minimumViewSize.width())), int(std::ceil(m_minimumViewSize.height())));
    if (const QWidget *parent = parentWidget())
        size = size.expandedTo(parent->size());
    if (size != this->size())
        setFrameSize(size);
}

void VLPresevingContentView::setFrameSize(const QSize &size)
{
    m_previousFrameSize = this->size();
    resize(size);
}

void VLPresevingContentView::paintEvent(QPaintEvent *event)
{
    QMutexLocker locker(&VLPresevingContentViewDrawingLock());
    QPainter painter(this);
    drawContentInRect(painter, QRectF(event->rect()));
}

void VLPresevingContentView::drawContentInRect(QPainter &, const QRectF &)
{
}
