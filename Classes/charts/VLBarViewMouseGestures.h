// The four editing gestures on a Gantt bar: dragging the end of its
// progress, drawing a dependency to another bar, moving the bar and
// stretching its finish. A gesture changes the task only provisionally while
// the pointer moves (the bar, its texts and the info popover follow), keeps
// a snapshot of the task, and at the release puts the snapshot back and
// makes the change through the task's (or the project's) undoable,
// validating setter: one undo step, the scheduling questions asked, the plan
// recalculated. Cancelling puts the snapshot back and changes nothing.
//
// The gestures know the chart only through VLBarGestureHost, so that the
// same logic serves the bar view and the tests.
#pragma once

#include "VLBarEditingInfoViewController.h"
#include "VLDateTime.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <limits>
#include <memory>

class QObject;
class VLProject;
class VLRowInfo;
class VLTask;

enum class VLBarCursor {
    Arrow,
    Link,
    Move,
    TrackLeft,
    TrackRight,
    TrackLeftRight,
    ResizeLeftRight,
    ResizeLeft,
    ResizeRight,
    ResizeUpDown,
};

// The bar-section index of no section being moved.
inline constexpr quint64 VLBarNoSection = quint64(std::numeric_limits<qint64>::max());

// What a gesture needs of the chart it runs on. Rectangles and points are
// in the chart's own coordinates (y grows downward).
class VLBarGestureHost : public VLBarEditingInfoHost
{
public:
    virtual VLProject *gestureProject() const = 0;
    // The date at a horizontal position of the timescale.
    virtual VLDateTime dateTimeForPos(double x) const = 0;
    // The unit of the timescale's bottom tier (VLTimeUnitMinute and so on).
    virtual qint32 bottomTimescaleUnit() const = 0;
    virtual double timelineColumnWidth() const = 0;
    // Recomputes the bar, section and text rectangles of the task in its
    // current row rectangle, with the bar style it was last laid out with.
    virtual void updateRectsForTask(VLTask &task) = 0;
    // Lives as long as the chart: a commit's answer that comes later (after
    // a scheduling question) only touches the chart while it is there.
    virtual QObject *gestureContext() const = 0;
    // The whole chart.
    virtual QRectF gestureBounds() const = 0;
    // Moves the visible area's origin by the offset (clamped by the view).
    virtual void scrollVisibleAreaBy(const QPointF &offset) = 0;
    // Makes the chart and its timescale one column wider at the right end.
    virtual void growChartByOneColumn() = 0;
    // An empty rectangle redraws everything.
    virtual void redisplayRect(const QRectF &rect) = 0;
    virtual void setGestureCursor(VLBarCursor cursor) = 0;
    // Rows are found by height alone; negative for no row.
    virtual qint64 rowIndexAtPoint(const QPointF &point) const = 0;
    virtual VLRowInfo *rowInfoForRow(qint64 row) const = 0;
    // The sender of the info notifications.
    virtual const void *notificationSender() const = 0;
    // The rubber band of a dependency being drawn.
    virtual void setLinkBand(bool linking, const QPointF &start, const QPointF &current) = 0;
    // Where the messages the plan may show about the edit are anchored.
    virtual void setRectForPopover(const QRectF &rect) = 0;
    virtual void setDragSectionIndex(quint64 index) = 0;
    // A link is about to be made: the chart becomes the active view.
    virtual void gestureWillCreateLink() {}
};

class VLBarGesture
{
public:
    enum class Kind { Progress, Link, Move, Resize };

    virtual ~VLBarGesture();

    // The gesture of the kind on the row's bar, pressed at the point; none
    // when the row has no task (or, for moving, a summary task).
    static std::unique_ptr<VLBarGesture> make(Kind kind, VLBarGestureHost &host, VLRowInfo *rowInfo,
                                              const QPointF &pressPoint);

    Kind kind() const { return m_kind; }
    VLTask *task() const { return m_task; }
    VLRowInfo *rowInfo() const { return m_rowInfo; }
    QRectF dirtyRect() const { return m_dirtyRect; }
    // Set by a drag outside the visible area: the periodic tick scrolls.
    bool isAutoscrollDue() const { return m_autoscrollDue; }

    // Saves the task, shows the info popover.
    virtual void begin() = 0;
    // Recomputes the gesture from the pointer.
    virtual void drag(const QPointF &point) = 0;
    // A periodic tick while autoscrolling is due.
    virtual void autoscroll(const QPointF &point);
    // Ends the gesture: restores the task when cancelled, else commits.
    void end(bool cancelled);

    // The date under the pointer: the grabbed edge's date, cut to whole
    // hours unless the timescale shows minutes.
    VLDateTime dateForPointer(double x) const;
    static VLDateTime snapToHour(VLDateTime date);

protected:
    VLBarGesture(Kind kind, VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task, const QPointF &pressPoint);

    virtual void postInfo() = 0;
    virtual void finishCancelled() = 0;
    virtual void commit() = 0;
    virtual void closePopover() = 0;
    // The rectangle redrawn at the end.
    virtual QRectF endRedisplayRect() const { return m_dirtyRect; }
    // Moving and resizing grow the chart past its right end; progress does not.
    virtual bool growsChart() const { return false; }

    // Handles a drag's pointer position against the visible area
    // horizontally: marks autoscrolling due outside; inside, sets the
    // cursor, redraws and posts. Answers whether the pointer was inside.
    bool settleHorizontalDrag(const QPointF &point, VLBarCursor cursor);
    void restoreTask();

    VLBarGestureHost &m_host;
    VLRowInfo *m_rowInfo;
    VLTask *m_task;
    QPointF m_pressPoint;
    double m_grabOffset = 0;
    QRectF m_dirtyRect;
    bool m_autoscrollDue = false;

private:
    Kind m_kind;
};
