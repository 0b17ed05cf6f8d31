#include "VLBarViewMouseGestures.h"

#include "VLBarPositions.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDraggingInfoViewController.h"
#include "VLLink.h"
#include "VLLinkInfoViewController.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"
#include "VLTrackingInfoViewController.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <cmath>

namespace
{

// The dates a move or resize proposes; the fields the gestures do not use stay 0.
_VLDateData barGestureEmptyDates(bool elapsed)
{
    _VLDateData dates {};
    dates.start = nullDate;
    dates.finish = nullDate;
    dates.constraintDate = nullDate;
    dates.summaryConstraintDate = nullDate;
    dates.earlyStart = dates.lateStart = dates.earlyFinish = dates.lateFinish = nullDate;
    dates.durationEnumerated = elapsed ? 1 : 0;
    return dates;
}

void barGesturePostDragging(VLBarGestureHost &host, VLRowInfo *rowInfo, const _VLDateData &dates)
{
    VLNotificationCenter::defaultCenter().postNotification(
        VLDraggingInfoDidChangeNotification, host.notificationSender(),
        { { QStringLiteral("RowInfo"), VLBarEditingInfo::rowInfoValue(rowInfo) },
          { QStringLiteral("StartDate"), qint64(dates.start) },
          { QStringLiteral("FinishDate"), qint64(dates.finish) },
          { QStringLiteral("Duration"), qint64(dates.duration) } });
}

// The calendar the task schedules on (its own, widened by its resources'),
// on which its sections are measured too; its own calendar before the first
// calculation made that.
VLCalendar *barGestureCalendar(const VLTask &task)
{
    return task.calcCalendar() ? task.calcCalendar() : task.calendar();
}

constexpr VLChangeOptions barGestureCommitOptions = VLChange::RegisterUndo | VLChange::Notify;

} // namespace

// ---- Common ----

VLBarGesture::VLBarGesture(Kind kind, VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task,
                           const QPointF &pressPoint)
    : m_host(host)
    , m_rowInfo(rowInfo)
    , m_task(task)
    , m_pressPoint(pressPoint)
    , m_kind(kind)
{
}

VLBarGesture::~VLBarGesture() = default;

VLDateTime VLBarGesture::snapToHour(VLDateTime date)
{
    if (!isDate(date))
        return date;
    // Floor division: dates before 2000 are negative minute counts and
    // must snap to the earlier hour as well.
    qint64 hours = date / 60;
    if (date % 60 < 0)
        --hours;
    return hours * 60;
}

VLDateTime VLBarGesture::dateForPointer(double x) const
{
    const VLDateTime date = m_host.dateTimeForPos(x - m_grabOffset);
    if (m_host.bottomTimescaleUnit() == VLTimeUnitMinute)
        return date;
    return snapToHour(date);
}

bool VLBarGesture::settleHorizontalDrag(const QPointF &point, VLBarCursor cursor)
{
    const QRectF visible = m_host.infoVisibleRect();
    if (point.x() < visible.left() || point.x() > visible.right()) {
        m_autoscrollDue = true;
        return false;
    }
    m_autoscrollDue = false;
    m_host.setGestureCursor(cursor);
    m_host.redisplayRect(m_dirtyRect);
    postInfo();
    return true;
}

void VLBarGesture::autoscroll(const QPointF &point)
{
    const QRectF visible = m_host.infoVisibleRect();
    const QRectF bounds = m_host.gestureBounds();
    const double x = point.x();
    double dx = 0;
    if (x > bounds.right()) {
        if (!growsChart())
            return;
        const double column = m_host.timelineColumnWidth();
        m_host.growChartByOneColumn();
        m_dirtyRect.setWidth(m_dirtyRect.width() + column);
        dx = column;
    } else if (x > visible.right()) {
        dx = (x - visible.right()) * 0.5;
    } else if (x < visible.left() && x >= bounds.left()) {
        dx = (x - visible.left()) * 0.5;
    } else {
        return;
    }
    m_host.scrollVisibleAreaBy(QPointF(dx, 0));
    m_host.redisplayRect(m_dirtyRect);
    postInfo();
}

void VLBarGesture::restoreTask()
{
    m_task->restoreTaskState();
    m_host.updateRectsForTask(*m_task);
}

void VLBarGesture::end(bool cancelled)
{
    m_autoscrollDue = false;
    closePopover();
    m_host.setGestureCursor(VLBarCursor::Arrow);
    m_host.redisplayRect(endRedisplayRect());
    if (cancelled) {
        finishCancelled();
        return;
    }
    commit();
}

// ---- Progress ----

namespace
{

class VLProgressBarGesture final : public VLBarGesture
{
public:
    VLProgressBarGesture(VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task, const QPointF &pressPoint)
        : VLBarGesture(Kind::Progress, host, rowInfo, task, pressPoint)
    {
    }

    void begin() override
    {
        const QRectF zone = m_host.infoBarRects(*m_task).progressTrackingRect;
        m_grabOffset = m_pressPoint.x() - (zone.x() + zone.width());
        m_dirtyRect = m_host.infoBarRects(*m_task).rowRect;
        m_task->saveTaskState();
        const qint64 percent = m_task->percentComplete();
        m_host.setGestureCursor(percent <= 0    ? VLBarCursor::TrackRight
                                : percent < 100 ? VLBarCursor::TrackLeftRight
                                                : VLBarCursor::TrackLeft);
        VLTrackingInfoViewController::sharedController()->showRelativeToTaskInRow(m_rowInfo, &m_host);
    }

    void drag(const QPointF &point) override
    {
        VLDateTime date = dateForPointer(point.x());
        const VLDateTime start = m_task->start();
        const VLDateTime finish = m_task->finish();
        VLBarCursor cursor = VLBarCursor::TrackLeftRight;
        if (date <= start) {
            date = start;
            cursor = VLBarCursor::TrackRight;
        } else if (date >= finish) {
            date = finish;
            cursor = VLBarCursor::TrackLeft;
        }
        if (!m_hasApplied || date != m_lastApplied) {
            m_hasApplied = true;
            m_lastApplied = date;
            apply(date);
        }
        settleHorizontalDrag(point, cursor);
    }

protected:
    void postInfo() override
    {
        VLNotificationCenter::defaultCenter().postNotification(
            VLTrackingInfoDidChangeNotification, m_host.notificationSender(),
            { { QStringLiteral("RowInfo"), VLBarEditingInfo::rowInfoValue(m_rowInfo) } });
    }
    void closePopover() override { VLTrackingInfoViewController::sharedController()->close(); }
    QRectF endRedisplayRect() const override { return QRectF(); }
    void finishCancelled() override
    {
        restoreTask();
        m_host.redisplayRect(m_dirtyRect);
    }
    void commit() override
    {
        const double fraction = double(m_task->percentComplete()) / 100.0;
        restoreTask();
        if (!m_task->setValue(QVariant(fraction), VLTaskPercentComplete, barGestureCommitOptions, nullptr)) {
            m_host.updateRectsForTask(*m_task);
            m_host.redisplayRect(m_dirtyRect);
        }
    }

private:
    void apply(VLDateTime date)
    {
        if (date == m_task->start()) {
            m_task->setCompleteThrough(m_task->start());
            m_task->setActualDurationValue(0);
            m_task->setPercentComplete(0);
        } else if (date >= m_task->finish()) {
            // Done through the finish is done: the work of the task's
            // assignments may count fewer minutes than its duration.
            m_task->setCompleteThrough(m_task->finish());
            m_task->setActualDurationValue(m_task->duration());
            m_task->setPercentComplete(100);
        } else {
            m_task->setCompleteThrough(m_task->finishForDate(date, 0));
            m_task->calculateActualDuration();
            const qint64 actual = m_task->actualDuration();
            const qint64 duration = m_task->duration();
            qint64 percent = 0;
            if (actual >= 1 && duration > 0)
                percent = std::llround(double(actual) / double(duration) * 100.0);
            m_task->setPercentComplete(std::clamp<qint64>(percent, 0, 100));
        }
        m_task->updateSectionDates();
        m_host.updateRectsForTask(*m_task);
    }

    VLDateTime m_lastApplied = nullDate;
    bool m_hasApplied = false;
};

// ---- Moving and resizing: a dates record shown in the dragging popover ----

class VLDatesBarGesture : public VLBarGesture
{
protected:
    VLDatesBarGesture(Kind kind, VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task, const QPointF &pressPoint)
        : VLBarGesture(kind, host, rowInfo, task, pressPoint)
    {
    }

    // Takes the calendar, saves the task; the record starts empty.
    void beginDates()
    {
        m_calendar = barGestureCalendar(*m_task);
        m_elapsed = m_task->durationEnumerated();
        m_dates = barGestureEmptyDates(m_elapsed);
        m_task->saveTaskState();
    }
    void showPopover()
    {
        m_host.setGestureCursor(VLBarCursor::ResizeLeftRight);
        VLDraggingInfoViewController::sharedController()->showRelativeToTaskInRow(m_rowInfo, &m_host, m_dates);
    }
    bool growsChart() const override { return true; }
    void postInfo() override { barGesturePostDragging(m_host, m_rowInfo, m_dates); }
    void closePopover() override { VLDraggingInfoViewController::sharedController()->close(); }
    void finishCancelled() override
    {
        restoreTask();
        m_host.redisplayRect(m_dirtyRect);
    }
    // The snapshot back, then the value through the task's undoable,
    // validating setter. A refusal (possibly after a scheduling question)
    // leaves the task as it was and the bar is laid out again.
    void commitValue(const QVariant &value, const QString &column)
    {
        m_host.setRectForPopover(m_host.infoBarRects(*m_task).barRect);
        restoreTask();
        VLTask *task = m_task;
        VLBarGestureHost *host = &m_host;
        const QPointer<QObject> context(m_host.gestureContext());
        const QRectF dirty = m_dirtyRect;
        task->setValue(value, column, barGestureCommitOptions, [task, host, context, dirty](bool accepted) {
            if (accepted || !context)
                return;
            task->restoreTaskState();
            host->updateRectsForTask(*task);
            host->redisplayRect(dirty);
        });
    }

    VLCalendar *m_calendar = nullptr;
    bool m_elapsed = false;
    _VLDateData m_dates {};
};

// ---- Moving ----

class VLMoveBarGesture final : public VLDatesBarGesture
{
public:
    VLMoveBarGesture(VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task, const QPointF &pressPoint)
        : VLDatesBarGesture(Kind::Move, host, rowInfo, task, pressPoint)
    {
    }

    void begin() override
    {
        m_dirtyRect = m_host.infoBarRects(*m_task).rowRect.adjusted(0, -1, 0, 1);
        m_grabOffset = m_pressPoint.x() - m_host.infoBarRects(*m_task).trackingRect.x();
        beginDates();
        m_sectionIndex = VLBarNoSection;
        m_host.setDragSectionIndex(VLBarNoSection);

        if (m_task->actualDuration() > 0) {
            // Only the remaining work moves: a split of no length opens at
            // the complete-through date and stretches as the rest moves.
            if (m_task->taskSections().size() == 1) {
                m_task->addTemporarySplitFromDate(m_task->completeThrough(), m_task->completeThrough());
                // The sections' dates as every later step computes them.
                m_task->updateSectionDates();
                m_host.updateRectsForTask(*m_task);
            }
            const qsizetype count = m_task->taskSections().size();
            if (count >= 2) {
                m_sectionIndex = quint64(count - 1);
                m_host.setDragSectionIndex(m_sectionIndex);
                m_earliestStart = m_task->taskSections().at(count - 2)->start();
                m_grabOffset = m_pressPoint.x() - m_host.infoBarRects(*m_task).taskSectionRects.value(count - 1).x();
            }
        }
        if (m_sectionIndex == VLBarNoSection) {
            m_dates.start = m_task->start();
            m_dates.finish = m_task->finish();
            m_dates.duration = m_task->duration();
            const VLPlanServices *project = m_task->project();
            m_earliestStart = project ? project->startDate() : nullDate;
        }
        showPopover();
    }

    void drag(const QPointF &point) override
    {
        m_dates = barGestureEmptyDates(m_elapsed);
        const VLDateTime date = dateForPointer(point.x());
        const bool sectionMoves = m_sectionIndex != VLBarNoSection;
        VLTaskSection *section = sectionMoves ? m_task->taskSections().at(qsizetype(m_sectionIndex)).get() : nullptr;
        m_dates.start = m_calendar ? m_calendar->startForDate(date, 0, false, m_elapsed) : date;
        m_dates.duration = section ? section->duration() : m_task->duration();
        calculateFinish();
        VLBarCursor cursor = VLBarCursor::ResizeLeftRight;
        if (isDate(m_earliestStart) && m_dates.start <= m_earliestStart) {
            m_dates.start = m_earliestStart;
            calculateFinish();
            cursor = VLBarCursor::ResizeRight;
        }

        if (section) {
            section->setStart(m_dates.start);
            section->setFinish(m_dates.finish);
            m_task->setFinishValue(m_dates.finish);
            section->setOffset(workingMinutes(m_task->start(), section->start()));
            VLTaskSection *split = m_task->taskSections().at(qsizetype(m_sectionIndex) - 1).get();
            split->setDuration(section->offset() - split->offset());
            _VLDateData splitDates = barGestureEmptyDates(m_elapsed);
            splitDates.start = split->start();
            splitDates.duration = split->duration();
            if (m_calendar)
                m_calendar->calculateFinish(&splitDates);
            else
                splitDates.finish = splitDates.start + splitDates.duration;
            split->setFinish(splitDates.finish);
        } else {
            m_task->setStartValue(m_dates.start);
            m_task->setFinishValue(m_dates.finish);
            if (m_task->actualDuration() > 0)
                m_task->setCompleteThrough(m_task->finishForDate(m_task->start(), m_task->actualDuration()));
        }
        m_task->updateSectionDates();
        m_host.updateRectsForTask(*m_task);
        settleHorizontalDrag(point, cursor);
    }

protected:
    void finishCancelled() override
    {
        VLDatesBarGesture::finishCancelled();
        m_host.setDragSectionIndex(VLBarNoSection);
    }
    void commit() override
    {
        if (m_sectionIndex != VLBarNoSection) {
            m_host.setRectForPopover(m_host.infoBarRects(*m_task).barRect);
            const bool changed = m_task->didChangeSectionAtIndex(m_sectionIndex, barGestureCommitOptions);
            m_host.setDragSectionIndex(VLBarNoSection);
            if (!changed) {
                restoreTask();
                m_host.redisplayRect(m_dirtyRect);
            }
            return;
        }
        commitValue(QVariant(dateFromVLDateTime(m_task->start())), VLTaskStart);
    }

private:
    void calculateFinish()
    {
        if (!m_calendar) {
            m_dates.finish = m_dates.start + m_dates.duration;
            return;
        }
        m_calendar->calculateFinish(&m_dates);
    }
    qint64 workingMinutes(VLDateTime from, VLDateTime to) const
    {
        if (!m_calendar)
            return std::max<qint64>(to - from, 0);
        _VLDateData span = barGestureEmptyDates(m_elapsed);
        span.start = from;
        span.finish = to;
        m_calendar->calculateDuration(&span);
        return span.duration;
    }

    VLDateTime m_earliestStart = nullDate;
    quint64 m_sectionIndex = VLBarNoSection;
};

// ---- Resizing ----

class VLResizeBarGesture final : public VLDatesBarGesture
{
public:
    VLResizeBarGesture(VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task, const QPointF &pressPoint)
        : VLDatesBarGesture(Kind::Resize, host, rowInfo, task, pressPoint)
    {
    }

    void begin() override
    {
        m_dirtyRect = m_host.infoBarRects(*m_task).rowRect.adjusted(0, 0, 0, 1);
        const QRectF tracking = m_host.infoBarRects(*m_task).trackingRect;
        m_grabOffset = m_pressPoint.x() - (tracking.x() + tracking.width());
        beginDates();
        m_dates.start = m_task->start();
        m_dates.finish = m_task->finish();
        m_dates.duration = m_task->duration();
        showPopover();
    }

    void drag(const QPointF &point) override
    {
        m_dates = barGestureEmptyDates(m_elapsed);
        const VLDateTime date = dateForPointer(point.x());
        m_dates.start = m_task->start();
        m_dates.finish = m_calendar ? m_calendar->finishForDate(date, 0, false, m_elapsed) : date;
        m_dates.splitDuration = m_task->splitDuration();
        VLBarCursor cursor = VLBarCursor::ResizeLeftRight;
        if (m_dates.finish < m_dates.start) {
            // A bar stretched back past its start is a milestone there, not a
            // finish before the start.
            m_dates.finish = m_dates.start;
            m_dates.duration = 0;
            cursor = VLBarCursor::ResizeRight;
        } else if (m_calendar) {
            // The task's splits lengthen its span but are no duration.
            m_calendar->calculateDuration(&m_dates);
        } else {
            m_dates.duration = m_dates.finish - m_dates.start;
        }
        m_task->setStartValue(m_dates.start);
        m_task->setFinishValue(m_dates.finish);
        m_task->setDuration(m_dates.duration);
        m_task->updateSectionDates();
        m_host.updateRectsForTask(*m_task);
        settleHorizontalDrag(point, cursor);
    }

protected:
    void commit() override { commitValue(QVariant(qint64(m_task->duration())), VLTaskDuration); }
};

// ---- Linking ----

class VLLinkBarGesture final : public VLBarGesture
{
public:
    VLLinkBarGesture(VLBarGestureHost &host, VLRowInfo *rowInfo, VLTask *task, const QPointF &pressPoint)
        : VLBarGesture(Kind::Link, host, rowInfo, task, pressPoint)
    {
    }

    void begin() override
    {
        m_sourceRow = m_host.rowIndexAtPoint(m_pressPoint);
        m_sourceRect = m_host.infoBarRects(*m_task).trackingRect;
        m_lastPoint = m_pressPoint;
        m_dirtyRect = m_sourceRect;
        m_host.setGestureCursor(VLBarCursor::Link);
        m_host.setLinkBand(true, m_pressPoint, m_pressPoint);
        VLLinkInfoViewController::sharedController()->showRelativeToTaskInRow(m_rowInfo, &m_host, m_pressPoint);
    }

    void drag(const QPointF &point) override
    {
        m_lastPoint = point;
        const QRectF band = bandRect(point);
        m_dirtyRect = m_dirtyRect.united(band);
        m_host.setLinkBand(true, m_pressPoint, point);
        if (!m_host.infoVisibleRect().contains(point)) {
            m_autoscrollDue = true;
            return;
        }
        m_autoscrollDue = false;
        m_host.setGestureCursor(VLBarCursor::Link);
        const qint64 row = m_host.rowIndexAtPoint(point);
        if (row >= 0 && row != m_sourceRow) {
            VLTask *candidate = VLBarEditingInfo::taskOfRow(m_host.rowInfoForRow(row));
            if (!candidate || candidate->isNull() || candidate->isProjectSummaryTask() || candidate->hideBar()) {
                m_successor = nullptr;
            } else {
                m_targetRect = m_host.infoBarRects(*candidate).trackingRect;
                if (m_targetRect.contains(point)) {
                    m_successor = candidate;
                    m_dirtyRect = m_dirtyRect.united(m_targetRect);
                } else {
                    m_successor = nullptr;
                }
            }
        }
        postInfo();
        m_host.redisplayRect(m_dirtyRect);
    }

    void autoscroll(const QPointF &point) override
    {
        const QRectF visible = m_host.infoVisibleRect();
        const QRectF bounds = m_host.gestureBounds();
        QPointF offset;
        double factor = 0.5;
        if (point.x() > visible.right() || point.y() > visible.bottom()) {
            offset = point - visible.bottomRight();
            if (point.x() > bounds.right() || point.y() > bounds.bottom())
                factor = 0.125;
        } else if (point.x() < visible.left() || point.y() < visible.top()) {
            offset = point - visible.topLeft();
            if (point.x() < bounds.left() || point.y() < bounds.top())
                factor = 0.125;
        } else {
            return;
        }
        m_host.scrollVisibleAreaBy(offset * factor);
        m_host.redisplayRect(QRectF());
    }

protected:
    void postInfo() override
    {
        QVariantMap info { { QStringLiteral("SourcePoint"), m_pressPoint },
                           { QStringLiteral("TargetPoint"), m_lastPoint },
                           { QStringLiteral("SourceRect"), m_sourceRect },
                           { QStringLiteral("TargetRect"), m_targetRect },
                           { QStringLiteral("Predecessor"), QVariant::fromValue(m_task) } };
        if (m_successor)
            info.insert(QStringLiteral("Successor"), QVariant::fromValue(m_successor));
        VLNotificationCenter::defaultCenter().postNotification(VLLinkingInfoDidChangeNotification,
                                                               m_host.notificationSender(), info);
    }
    void closePopover() override
    {
        m_host.setLinkBand(false, QPointF(), QPointF());
        VLLinkInfoViewController::sharedController()->close();
    }
    QRectF endRedisplayRect() const override { return QRectF(); }
    void finishCancelled() override {}
    void commit() override
    {
        if (!m_successor)
            return;
        VLProject *project = m_host.gestureProject();
        if (!project)
            return;
        m_host.gestureWillCreateLink();
        m_host.setRectForPopover(m_host.infoBarRects(*m_successor).barRect);
        const auto type = static_cast<VLLinkType>(VLLinkInfoViewController::sharedController()->linkType());
        project->linkTask(m_task, m_successor, type);
    }

private:
    QRectF bandRect(const QPointF &point) const
    {
        const QRectF &source = m_sourceRect;
        double left, right, top, bottom;
        if (point.x() <= source.x()) {
            left = point.x();
            right = source.right();
        } else {
            left = source.x();
            right = point.x();
        }
        if (point.y() <= source.y()) {
            top = point.y();
            bottom = source.bottom();
        } else {
            top = source.y();
            bottom = point.y();
        }
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }

    qint64 m_sourceRow = -1;
    QRectF m_sourceRect;
    QRectF m_targetRect;
    VLTask *m_successor = nullptr;
    QPointF m_lastPoint;
};

} // namespace

std::unique_ptr<VLBarGesture> VLBarGesture::make(Kind kind, VLBarGestureHost &host, VLRowInfo *rowInfo,
                                                 const QPointF &pressPoint)
{
    VLTask *task = VLBarEditingInfo::taskOfRow(rowInfo);
    if (!task)
        return nullptr;
    switch (kind) {
    case Kind::Progress:
        return std::make_unique<VLProgressBarGesture>(host, rowInfo, task, pressPoint);
    case Kind::Link:
        return std::make_unique<VLLinkBarGesture>(host, rowInfo, task, pressPoint);
    case Kind::Move:
        // A summary task follows its children: it can only be linked.
        if (task->summary())
            return nullptr;
        return std::make_unique<VLMoveBarGesture>(host, rowInfo, task, pressPoint);
    case Kind::Resize:
        return std::make_unique<VLResizeBarGesture>(host, rowInfo, task, pressPoint);
    }
    return nullptr;
}
