#include "VLBarPositions.h"

const VLTaskBarRects &VLBarPositions::of(const VLTask *task) const
{
    static const VLTaskBarRects none;
    const auto it = m_tasks.find(task);
    return it != m_tasks.end() ? it->second : none;
}

const VLLinkRects &VLBarPositions::of(const VLLink *link) const
{
    static const VLLinkRects none;
    const auto it = m_links.find(link);
    return it != m_links.end() ? it->second : none;
}

const VLTaskBarRects *VLBarPositions::find(const VLTask *task) const
{
    const auto it = m_tasks.find(task);
    return it != m_tasks.end() ? &it->second : nullptr;
}

void VLBarPositions::clear()
{
    m_tasks.clear();
    m_links.clear();
}

void VLBarPositions::shiftTask(const VLTask *task, double dy)
{
    const auto it = m_tasks.find(task);
    if (it == m_tasks.end())
        return;
    VLTaskBarRects &r = it->second;
    for (QRectF *rect : { &r.rowRect, &r.barRect, &r.progressRect, &r.baseRect, &r.trackingRect, &r.displayRect,
             &r.progressTrackingRect, &r.moveAndLinkTrackingRect, &r.durationTrackingRect })
        rect->translate(0, dy);
    // Absent markers and texts keep the zero rectangle.
    for (QRectF *rect : { &r.deadlineRect, &r.topTextRect, &r.bottomTextRect, &r.leftTextRect, &r.rightTextRect,
             &r.insideTextRect }) {
        if (!rect->isNull())
            rect->translate(0, dy);
    }
    for (QList<QRectF> *sections : { &r.taskSectionRects, &r.baseSectionRects }) {
        for (QRectF &rect : *sections)
            rect.translate(0, dy);
    }
}
