// Where one Gantt layout put each task and link: the table a VLBarLayout
// fills and whoever drew with it keeps (the chart on screen, each print
// view, each export). The plan itself holds no geometry, so laying the same
// tasks out at another scale, page by page, leaves every other table as it
// was.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <unordered_map>

class VLEntryStyle;
class VLLink;
class VLTask;

// A task's bar, progress, baseline, deadline and row rectangles, the five
// texts around the bar with their rectangles, the mouse areas, and the
// rectangles of its bar and baseline sections (index for index with the
// task's section lists).
struct VLTaskBarRects {
    const VLEntryStyle *currentBarStyle = nullptr; // the style the texts were laid out with; not owned
    QRectF barRect, progressRect, baseRect;
    QRectF topTextRect, bottomTextRect, leftTextRect, insideTextRect, rightTextRect;
    QRectF displayRect, rowRect, deadlineRect, trackingRect, progressTrackingRect, moveAndLinkTrackingRect,
        durationTrackingRect;
    QString topText, bottomText, leftText, insideText, rightText;
    QList<QRectF> taskSectionRects;
    QList<QRectF> baseSectionRects;
};

// Where a link's line may run (both bars, widened on each side) and the two
// rectangles it joins (the bars with their end shapes).
struct VLLinkRects {
    QRectF frame;
    QRectF predecessorRect;
    QRectF successorRect;
};

class VLBarPositions
{
public:
    // Empty rectangles for a task or link this table has not placed.
    const VLTaskBarRects &of(const VLTask *task) const;
    const VLLinkRects &of(const VLLink *link) const;
    const VLTaskBarRects *find(const VLTask *task) const;
    bool contains(const VLTask *task) const { return m_tasks.find(task) != m_tasks.end(); }
    // The task's entry, made on first use; references stay valid until the
    // entry is removed or the table cleared.
    VLTaskBarRects &place(const VLTask *task) { return m_tasks[task]; }
    VLLinkRects &place(const VLLink *link) { return m_links[link]; }
    void remove(const VLTask *task) { m_tasks.erase(task); }
    void clear();
    void clearLinks() { m_links.clear(); }
    std::size_t taskCount() const { return m_tasks.size(); }

    // Moves every rectangle of the task that lies in its row down by dy
    // (zero rectangles of absent deadlines and texts stay zero).
    void shiftTask(const VLTask *task, double dy);

private:
    std::unordered_map<const VLTask *, VLTaskBarRects> m_tasks;
    std::unordered_map<const VLLink *, VLLinkRects> m_links;
};
