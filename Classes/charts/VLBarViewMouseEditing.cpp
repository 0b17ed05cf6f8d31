#include "VLBarViewMouseEditing.h"

#include "VLBarPositions.h"
#include "VLGestureTracker.h"
#include "VLRowInfo.h"
#include "VLTask.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace
{

// How far the pointer travels from the press before a press on a bar
// becomes a link (down or up) or a move (sideways).
constexpr double barMouseDecisionDistance = 3;
// The hover area reaches right of the bar over its context button.
constexpr double barMouseHoverButtonWidth = 18;

} // namespace

VLBarViewMouseEditing::VLBarViewMouseEditing(VLBarMouseHost &host, QWidget *view, QObject *parent,
                                             std::unique_ptr<VLGestureClock> clock)
    : QObject(parent)
    , m_host(host)
    , m_tracker(std::make_unique<VLGestureTracker>(view, std::move(clock)))
{
}

VLBarViewMouseEditing::VLBarViewMouseEditing(std::unique_ptr<VLBarMouseHost> host, QWidget *view, QObject *parent)
    : QObject(parent)
    , m_ownedHost(std::move(host))
    , m_host(*m_ownedHost)
    , m_tracker(std::make_unique<VLGestureTracker>(view))
{
}

VLBarViewMouseEditing::~VLBarViewMouseEditing()
{
    // A gesture cut short by the chart going away leaves its task as it was.
    if (m_tracker->isTracking())
        m_tracker->cancel();
}

// ---- Cursor of a zone ----

VLBarCursor VLBarViewMouseEditing::cursorForZone(const VLTask &task, const QPointF &point) const
{
    const VLTaskBarRects &zones = m_host.infoBarRects(task);
    if (zones.progressTrackingRect.contains(point)) {
        if (task.percentComplete() >= 100)
            return VLBarCursor::TrackLeft;
        if (task.percentComplete() <= 0)
            return VLBarCursor::TrackRight;
        return VLBarCursor::TrackLeftRight;
    }
    if (zones.moveAndLinkTrackingRect.contains(point))
        return task.summary() ? VLBarCursor::ResizeUpDown : VLBarCursor::Move;
    if (zones.durationTrackingRect.contains(point))
        return VLBarCursor::ResizeLeftRight;
    return VLBarCursor::Arrow;
}

// ---- Hover ----

QRectF VLBarViewMouseEditing::grownDisplayRect(const VLTask &task, double dx, double dy) const
{
    return m_host.infoBarRects(task).displayRect.adjusted(-dx, -dy, dx, dy);
}

void VLBarViewMouseEditing::letGoOfHover()
{
    VLRowInfo *hovered = m_host.hoveredRow();
    if (!hovered)
        return;
    m_host.setGestureCursor(VLBarCursor::Arrow);
    if (const VLTask *task = VLBarEditingInfo::taskOfRow(hovered))
        m_host.redisplayRect(grownDisplayRect(*task, 20, 6));
    m_host.setHover(nullptr, QRectF());
}

void VLBarViewMouseEditing::clearHoverAndRedisplay(const QRectF &dirty)
{
    m_host.setHover(nullptr, QRectF());
    m_host.redisplayRect(dirty);
}

void VLBarViewMouseEditing::updateHover(const QPointF &point, bool requireMainWindow)
{
    if (m_host.isEditingLocked())
        return;
    if (requireMainWindow && !m_host.isInMainWindow())
        return;
    const bool inside = m_host.infoVisibleRect().contains(point) && m_host.isInsideCustomRange(point.x());
    if (!inside) {
        letGoOfHover();
        m_host.showTaskProperties(nullptr);
        return;
    }
    const qint64 row = m_host.rowIndexAtPoint(QPointF(0, point.y()));
    if (row < 0) {
        letGoOfHover();
        m_host.showTaskProperties(nullptr);
        return;
    }
    VLRowInfo *rowInfo = m_host.rowInfoForRow(row);
    if (!rowInfo) {
        letGoOfHover();
        return;
    }
    VLTask *task = VLBarEditingInfo::taskOfRow(rowInfo);
    if (!task || task->isNull() || task->hideBar()) {
        m_host.showTaskProperties(nullptr);
        m_host.setGestureCursor(VLBarCursor::Arrow);
        return;
    }
    const QRectF hover = m_host.infoBarRects(*task).trackingRect.adjusted(0, 0, barMouseHoverButtonWidth, 0);
    if (hover.contains(point)) {
        if (rowInfo != m_host.hoveredRow()) {
            letGoOfHover();
            m_host.setHover(rowInfo, hover);
            m_host.redisplayRect(grownDisplayRect(*task, 20, 6));
            m_host.showTaskProperties(task);
        } else if (hover != m_host.hoverRect()) {
            // The same bar laid out anew (after an edit): the ring follows it.
            m_host.setHover(rowInfo, hover);
            m_host.redisplayRect(grownDisplayRect(*task, 20, 6));
        }
    } else {
        letGoOfHover();
        m_host.showTaskProperties(nullptr);
    }
    m_host.setGestureCursor(cursorForZone(*task, point));
}

void VLBarViewMouseEditing::mouseEntered()
{
    if (m_host.isEditingLocked() || m_tracker->isTracking())
        return;
    m_host.setHover(nullptr, QRectF());
    m_host.showTaskProperties(nullptr);
}

void VLBarViewMouseEditing::mouseExited()
{
    if (m_host.isEditingLocked() || m_tracker->isTracking())
        return;
    letGoOfHover();
    m_host.showTaskProperties(nullptr);
}

void VLBarViewMouseEditing::visibleAreaDidChange()
{
    if (m_tracker->isTracking() || !m_host.hoveredRow())
        return;
    if (const VLTask *task = VLBarEditingInfo::taskOfRow(m_host.hoveredRow()))
        m_host.redisplayRect(grownDisplayRect(*task, 20, 6));
    m_host.setHover(nullptr, QRectF());
    m_host.showTaskProperties(nullptr);
}

// ---- Clicks ----

void VLBarViewMouseEditing::mousePressed(const QPointF &point, Qt::KeyboardModifiers modifiers, int clickCount)
{
    m_host.showTaskProperties(nullptr);
    if (m_phase != Phase::Idle || m_host.isEditingLocked())
        return;
    const qint64 row = m_host.rowIndexAtPoint(QPointF(0, point.y()));
    const qint64 keptColumn = std::max<qint64>(m_host.focusedColumn(), 0);
    if (!m_host.makeTableFirstResponder())
        return;
    // A double click on a link line away from the bars edits the link.
    if (clickCount == 2) {
        const VLTask *under = row < 0 ? nullptr : VLBarEditingInfo::taskOfRow(m_host.rowInfoForRow(row));
        const bool onBar = under && m_host.infoBarRects(*under).displayRect.contains(point);
        if (!onBar && m_host.editLinkAtPoint(point))
            return;
    }
    if (row < 0) {
        m_host.unselectAll();
        return;
    }
    const VLTask *task = VLBarEditingInfo::taskOfRow(m_host.rowInfoForRow(row));

    if (clickCount == 2 && task) {
        m_host.focusCell(row, keptColumn);
        m_host.showTaskInformation();
        return;
    }
    if (modifiers.testFlag(Qt::ShiftModifier) && task) {
        QList<qint64> selected = m_host.selectedRows();
        if (selected.isEmpty() && !m_host.hasSelectedCells()) {
            m_host.selectRow(row, false);
            return;
        }
        if (m_host.hasSelectedCells() && m_host.focusedRow() >= 0) {
            m_host.selectRow(m_host.focusedRow(), false);
            selected = m_host.selectedRows();
        }
        const qint64 anchor = selected.isEmpty() ? row : *std::min_element(selected.begin(), selected.end());
        for (qint64 r = std::min(row, anchor); r <= std::max(row, anchor); ++r)
            m_host.selectRow(r, true);
        return;
    }
    if (modifiers.testFlag(Qt::ControlModifier) && task) {
        if (m_host.selectedRows().contains(row)) {
            m_host.unselectRow(row);
            return;
        }
        if (m_host.hasSelectedCells() && m_host.focusedRow() >= 0)
            m_host.selectRow(m_host.focusedRow(), false);
        m_host.selectRow(row, true);
        return;
    }
    m_host.focusCell(row, keptColumn);
    dispatchPlainClick(point, row);
}

void VLBarViewMouseEditing::dispatchPlainClick(const QPointF &point, qint64)
{
    // The hover normally follows the pointer; after a scroll without a move
    // it may be gone, and a press on a bar still means that bar.
    if (!m_host.hoveredRow() || !m_host.hoverRect().contains(point))
        updateHover(point, false);
    VLRowInfo *hovered = m_host.hoveredRow();
    if (!hovered || !m_host.hoverRect().contains(point))
        return;
    VLTask *task = VLBarEditingInfo::taskOfRow(hovered);
    if (!task)
        return;
    const VLTaskBarRects &zones = m_host.infoBarRects(*task);
    const QRectF dirty = grownDisplayRect(*task, 20, 8);

    if (m_host.contextButtonRectForTask(*task).contains(point)) {
        m_phase = Phase::ContextButton;
        m_contextButtonPoint = point;
        m_pressRow = hovered;
        m_host.setContextButtonPressed(true);
        startTracking(point);
        return;
    }
    if (task->duration() > 0 && zones.progressTrackingRect.contains(point)) {
        clearHoverAndRedisplay(dirty);
        startGesture(VLBarGesture::Kind::Progress, hovered, point);
        return;
    }
    if (zones.moveAndLinkTrackingRect.contains(point) || task->duration() == 0) {
        m_phase = Phase::Deciding;
        m_decided = false;
        m_pressRow = hovered;
        m_pressDirtyRect = grownDisplayRect(*task, 20, 6);
        startTracking(point);
        return;
    }
    if (zones.durationTrackingRect.contains(point)) {
        clearHoverAndRedisplay(dirty);
        startGesture(VLBarGesture::Kind::Resize, hovered, point);
    }
}

// ---- Gestures ----

void VLBarViewMouseEditing::startTracking(const QPointF &pressPoint)
{
    m_tracker->start(pressPoint, { [this](const QPointF &point) { dragged(point); },
                                   [this](const QPointF &point) { autoscrolled(point); },
                                   [this](bool cancelled) { ended(cancelled); } });
}

void VLBarViewMouseEditing::autoscrolled(const QPointF &point)
{
    if (m_phase != Phase::Gesture || !m_gesture)
        return;
    const QPointF origin = m_host.infoVisibleRect().topLeft();
    m_gesture->autoscroll(point);
    const QPointF shift = m_host.infoVisibleRect().topLeft() - origin;
    if (shift.isNull())
        return;
    // The pointer has not moved on screen: in the chart it lies further on,
    // and the bar follows it there.
    m_tracker->setLastPoint(point + shift);
    dragged(point + shift);
}

void VLBarViewMouseEditing::startGesture(VLBarGesture::Kind kind, VLRowInfo *rowInfo, const QPointF &pressPoint)
{
    m_gesture = VLBarGesture::make(kind, m_host, rowInfo, pressPoint);
    if (!m_gesture) {
        m_phase = Phase::Idle;
        return;
    }
    m_gesture->begin();
    m_phase = Phase::Gesture;
    if (!m_tracker->isTracking())
        startTracking(pressPoint);
}

void VLBarViewMouseEditing::decide(const QPointF &point)
{
    const QPointF press = m_tracker->pressPoint();
    const double dx = std::abs(point.x() - press.x());
    const double dy = std::abs(point.y() - press.y());
    if (dx <= barMouseDecisionDistance && dy <= barMouseDecisionDistance)
        return;
    m_decided = true;
    clearHoverAndRedisplay(m_pressDirtyRect);
    const VLTask *task = VLBarEditingInfo::taskOfRow(m_pressRow);
    if (dy > barMouseDecisionDistance) {
        startGesture(VLBarGesture::Kind::Link, m_pressRow, press);
    } else if (task && !task->summary()) {
        startGesture(VLBarGesture::Kind::Move, m_pressRow, press);
    } else {
        // A summary follows its children: sideways it can only be linked.
        m_host.setGestureCursor(VLBarCursor::Arrow);
        return;
    }
    // The move that decided is the gesture's first step.
    if (m_phase == Phase::Gesture && m_gesture) {
        m_gesture->drag(point);
        m_tracker->setAutoscrollDue(m_gesture->isAutoscrollDue());
    }
}

void VLBarViewMouseEditing::dragged(const QPointF &point)
{
    switch (m_phase) {
    case Phase::ContextButton:
        m_contextButtonPoint = point;
        break;
    case Phase::Deciding:
        if (!m_decided)
            decide(point);
        break;
    case Phase::Gesture:
        if (m_gesture) {
            m_gesture->drag(point);
            m_tracker->setAutoscrollDue(m_gesture->isAutoscrollDue());
        }
        break;
    case Phase::Idle:
        break;
    }
}

void VLBarViewMouseEditing::ended(bool cancelled)
{
    const Phase phase = m_phase;
    std::unique_ptr<VLBarGesture> gesture = std::move(m_gesture);
    VLRowInfo *pressRow = m_pressRow;
    m_phase = Phase::Idle;
    m_decided = false;
    m_pressRow = nullptr;

    switch (phase) {
    case Phase::ContextButton: {
        m_host.setContextButtonPressed(false);
        const VLTask *task = VLBarEditingInfo::taskOfRow(pressRow);
        if (!cancelled && task && m_host.contextButtonRectForTask(*task).contains(m_contextButtonPoint))
            m_host.popUpBarContextMenu(m_contextButtonPoint);
        break;
    }
    case Phase::Deciding:
        m_host.setGestureCursor(VLBarCursor::Arrow);
        break;
    case Phase::Gesture:
        if (gesture)
            gesture->end(cancelled);
        break;
    case Phase::Idle:
        break;
    }
}

void VLBarViewMouseEditing::mouseMoved(const QPointF &point, bool leftButtonDown)
{
    if (m_tracker->isTracking()) {
        m_tracker->mouseMoved(point);
        return;
    }
    if (!leftButtonDown)
        updateHover(point, true);
}

void VLBarViewMouseEditing::mouseReleased(const QPointF &point)
{
    if (!m_tracker->isTracking())
        return;
    if (m_phase == Phase::ContextButton)
        m_contextButtonPoint = point;
    m_tracker->mouseReleased(point);
}

bool VLBarViewMouseEditing::cancelGesture()
{
    if (!m_tracker->isTracking())
        return false;
    m_tracker->cancel();
    return true;
}
