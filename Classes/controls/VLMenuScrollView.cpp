#include "VLMenuScrollView.h"

#include "VLMenuOverlayArrowView.h"

#include <QtWidgets/QScrollBar>

VLMenuScrollView::VLMenuScrollView(QWidget *parent)
    : QScrollArea(parent)
    , m_upArrow(new VLMenuOverlayArrowView(VLMenuOverlayArrowView::Up, this))
    , m_downArrow(new VLMenuOverlayArrowView(VLMenuOverlayArrowView::Down, this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    m_upArrow->hide();
    m_downArrow->hide();
}

int VLMenuScrollView::scrollOffset() const
{
    return verticalScrollBar()->value();
}

void VLMenuScrollView::setScrollOffset(int offset)
{
    verticalScrollBar()->setValue(offset);
    updateArrows();
}

void VLMenuScrollView::updateArrows()
{
    const QWidget *document = widget();
    const int documentHeight = document ? document->height() : 0;
    const int clipHeight = viewport()->height();
    if (documentHeight <= clipHeight) {
        hideUpArrow();
        hideDownArrow();
        return;
    }
    const int y = scrollOffset();
    const int max = documentHeight - clipHeight;
    y > 0 ? showUpArrow() : hideUpArrow();
    max > y ? showDownArrow() : hideDownArrow();
}

void VLMenuScrollView::tile()
{
    if (QWidget *document = widget())
        document->resize(viewport()->width(), document->height());
    updateArrows();
}

void VLMenuScrollView::showArrow(VLMenuOverlayArrowView *arrow, int top)
{
    arrow->setGeometry(0, top, width(), arrowHeight);
    // One already visible is only redrawn.
    if (arrow->isVisible()) {
        arrow->update();
        return;
    }
    arrow->show();
    arrow->raise();
}

void VLMenuScrollView::showUpArrow()
{
    showArrow(m_upArrow, 0);
}

void VLMenuScrollView::showDownArrow()
{
    showArrow(m_downArrow, height() - arrowHeight);
}

void VLMenuScrollView::hideUpArrow()
{
    m_upArrow->hide();
}

void VLMenuScrollView::hideDownArrow()
{
    m_downArrow->hide();
}

bool VLMenuScrollView::arrowContains(const VLMenuOverlayArrowView *arrow, const QPoint &globalPoint)
{
    return arrow->isVisible() && arrow->rect().contains(arrow->mapFromGlobal(globalPoint));
}

bool VLMenuScrollView::mouseInArrowOverlay(const QPoint &globalPoint) const
{
    return arrowContains(m_upArrow, globalPoint) || arrowContains(m_downArrow, globalPoint);
}

void VLMenuScrollView::trackMouseForArrowOverlay(const QPoint &globalPoint)
{
    if (arrowContains(m_upArrow, globalPoint))
        setScrollOffset(scrollOffset() - scrollStep);
    else if (arrowContains(m_downArrow, globalPoint))
        setScrollOffset(scrollOffset() + scrollStep);
}

void VLMenuScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    tile();
}

void VLMenuScrollView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    updateArrows();
}
