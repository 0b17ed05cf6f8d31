// Where the Gantt bar view puts things, apart from any widget: the date at a
// horizontal position, the rectangles of a task's row (bar, progress,
// baseline, deadline, sections, rolled-up children; through VLBarLayout over
// the timeline's geometry), the frame of a link, the context button beside a
// hovered bar, the default row height beside the chart, the shift of a task's
// rectangles when a row above it changes height, and the outline of the
// selected rows. All rectangles are in the chart's canvas coordinates (y
// grows downward).
#pragma once

#include "VLBarLayout.h"
#include "VLDateTime.h"

#include <QtCore/QHash>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>

#include <functional>
#include <set>
#include <vector>

class VLBarStyle;
class VLContentViewDisplayConfig;
class VLLink;
class VLProject;
class VLTask;
class VLTimelineGeometry;

// The timeline's geometry as the axis the bar layout places dates on.
class VLTimelineTimeAxis : public VLTimeAxis
{
public:
    explicit VLTimelineTimeAxis(const VLTimelineGeometry &timeline)
        : m_timeline(timeline)
    {
    }
    QRectF rectForStart(VLDateTime start, VLDateTime finish) const override;
    double posForDate(VLDateTime date) const override;

private:
    const VLTimelineGeometry &m_timeline;
};

class VLBarGeometry
{
public:
    // The context button beside a hovered bar.
    static constexpr double contextButtonWidth = 14;
    static constexpr double contextButtonHeight = 12;

    VLBarGeometry(VLProject &project, const QString &viewName, const VLTimelineGeometry &timeline,
        double scaleFactor);

    const QString &viewName() const { return m_layout.viewName(); }
    double scaleFactor() const { return m_layout.scaleFactor(); }
    const VLTimelineGeometry &timeline() const { return m_timeline; }
    VLBarLayout &layout() { return m_layout; }
    const VLBarLayout &layout() const { return m_layout; }

    // The date at x. Hour columns and day columns map the position inside
    // the column proportionally (days over the calendar's working time,
    // whole days first when a column spans several); coarser and finer
    // columns give the column's first date.
    VLDateTime dateTimeForPos(double x) const;

    QRectF barRectForStart(VLDateTime start, VLDateTime finish, const QRectF &rowRect, const VLBarStyle *style) const
    {
        return m_layout.barRectForStart(start, finish, rowRect, style);
    }
    QRectF deadlineRectForDate(VLDateTime date, const QRectF &barRect) const
    {
        return m_layout.deadlineRectForDate(date, barRect);
    }
    // Bar, deadline, progress, baseline and section rectangles and the
    // task's texts and mouse areas, in its current row rectangle.
    void updateRectsForTask(VLTask &task, const VLBarStyle *style) { m_layout.updateRectsForTask(task, style); }

    // One table row: the task takes the row rectangle and, with its style
    // marked in the attention colour where the view marks it, every
    // rectangle. Answers the height the bar needs (bar + row margin). A
    // collapsed summary that rolls its children up lays them out in its row
    // (that height high).
    double placeRow(VLTask &task, const QRectF &rowRect, VLBarStyle *style, const VLContentViewDisplayConfig *config);
    // All rolled-up descendants in the summary's row.
    void updateRectsForChildTasksOfCollapsedSummary(VLTask &summary, const QRectF &rowRect)
    {
        m_layout.updateRectsForChildTasksOfCollapsedSummary(summary, rowRect);
    }
    static bool drawsRollups(const VLTask &task);

    // The colour a link from the task is drawn in: the attention colour of
    // the predecessor's bar where the view marks it, else black.
    static QColor linkColor(const VLTask &predecessor, VLBarStyle *style, const VLContentViewDisplayConfig *config);
    // The room a link's line may take: both bars, widened on each side.
    static QRectF linkFrame(const QRectF &predecessorBar, const QRectF &successorBar);
    // Orders links by the top of the frames this layout gave them (equal
    // tops keep their order).
    void sortLinksByFrameTop(std::vector<VLLink *> &links) const;
    // The context button beside a hover area, centred on it vertically.
    static QRectF contextButtonRect(const QRectF &trackingRect);
    // The scaled default row height beside the chart for a bar style whose
    // bar line is lineHeight high at scale 1: the bar height, rounded down
    // and made odd, plus the row margin.
    static double scaledDefaultRowHeight(double lineHeight, double scaleFactor);
    // Moves every rectangle of the task that lies in its row down by dy
    // (zero rectangles of absent deadlines and texts stay zero).
    void shiftTaskRects(const VLTask &task, double dy) { m_layout.positions().shiftTask(&task, dy); }
    // Where this layout put the task; empty rectangles for one it did not.
    const VLTaskBarRects &rectsOf(const VLTask *task) const { return m_layout.positions().of(task); }

    // The outline of the selected rows across a band (x, width): a line on
    // top and one below every block of adjacent selected rows. rowRect
    // answers a row's rectangle (y and height used); a row-0 block's top line
    // lies one point lower. With one selected row, selectedRect gives both
    // lines (the table's selectedRect); pass a null one to outline the single
    // row like a block.
    static QPainterPath selectionPath(const std::set<qint64> &selectedRows, double x, double width,
        const std::function<QRectF(qint64)> &rowRect, const QRectF &selectedRect);

private:
    const VLTimelineGeometry &m_timeline;
    VLTimelineTimeAxis m_axis;
    VLBarLayout m_layout;
};

// The drawn links ordered by the top of the rows they span, for finding the
// links that cross a band of rows without visiting all of them: the search
// starts at the first link whose top lies within the longest span above the
// band.
class VLLinkBand
{
public:
    struct Entry {
        VLLink *link = nullptr;
        double top = 0;
        double bottom = 0;
    };
    void clear();
    // Entries in any order; sorted here.
    void assign(std::vector<Entry> entries);
    bool isEmpty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    const std::vector<Entry> &entries() const { return m_entries; }
    // The links whose vertical span meets [top, bottom], ordered by top.
    std::vector<VLLink *> linksBetween(double top, double bottom) const;

private:
    std::vector<Entry> m_entries;
    double m_longestSpan = 0;
};

// Which row of the chart each task is in, filled once a row as the table
// lays its rows out. A task's ID is its place in the plan's task list, so
// the row is kept in a slot by ID, written in outline order without a look-
// up or an allocation a row; a task whose ID is out of range or taken (IDs
// in the middle of a renumbering) is kept in a hash instead. A slot answers
// only for the task it was written for.
class VLTaskRows
{
public:
    static constexpr qint64 notFound = -1;
    // Forgets every row; slots for IDs below taskCount.
    void reset(qint64 taskCount);
    void insert(const VLTask *task, qint64 row);
    qint64 rowOf(const VLTask *task) const;

private:
    struct Slot {
        const VLTask *task = nullptr;
        qint64 row = notFound;
    };
    std::vector<Slot> m_byId;
    QHash<const VLTask *, qint64> m_others;
};
