// The mouse on the Gantt chart: hovering a bar (the dashed ring with its
// context button, the cursor of the zone under the pointer, the task's
// properties popover), clicks that select rows of the task table beside
// the chart (Shift extends, Ctrl toggles, a double click opens the task's
// information), and the presses on a bar that start an editing gesture:
// the context button, the progress end, the bar itself (a drag of more than
// 3 points down or up draws a link, sideways moves the bar) and its right
// end (the duration). Escape cancels a gesture.
//
// The chart reaches it through VLBarMouseHost; the bar view answers it, a
// test chart may as well.
#pragma once

#include "VLBarViewMouseGestures.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <memory>

class QWidget;
class VLBarView;
class VLGestureClock;
class VLGestureTracker;

class VLBarMouseHost : public VLBarGestureHost
{
public:
    // ---- Hover (drawn by the chart) ----
    virtual VLRowInfo *hoveredRow() const = 0;
    virtual QRectF hoverRect() const = 0;
    virtual void setHover(VLRowInfo *rowInfo, const QRectF &rect) = 0;
    virtual QRectF contextButtonRectForTask(const VLTask &task) const = 0;
    // The context button is drawn pressed while the button is held on it.
    virtual void setContextButtonPressed(bool pressed) = 0;
    virtual void popUpBarContextMenu(const QPointF &point) = 0;
    // The task's properties popover; none hides it.
    virtual void showTaskProperties(VLTask *task) = 0;
    // Whether the chart's window is the main window (hover follows only there).
    virtual bool isInMainWindow() const = 0;
    // A custom timescale range leaves the rest of the chart inert.
    virtual bool isInsideCustomRange(double x) const = 0;
    // Versions browser or viewing mode: nothing may be edited.
    virtual bool isEditingLocked() const = 0;

    // ---- The task table beside the chart ----
    // Answers whether the table took the keyboard focus.
    virtual bool makeTableFirstResponder() = 0;
    // Negative for none.
    virtual qint64 focusedRow() const = 0;
    virtual qint64 focusedColumn() const = 0;
    // Focuses the cell without scrolling.
    virtual void focusCell(qint64 row, qint64 column) = 0;
    virtual QList<qint64> selectedRows() const = 0;
    virtual bool hasSelectedCells() const = 0;
    virtual void selectRow(qint64 row, bool extendSelection) = 0;
    virtual void unselectRow(qint64 row) = 0;
    virtual void unselectAll() = 0;
    // The information of the focused task (the window's inspector).
    virtual void showTaskInformation() = 0;
    // Opens the link whose line passes the point; false when none does.
    virtual bool editLinkAtPoint(const QPointF &) { return false; }
};

class VLBarViewMouseEditing : public QObject
{
public:
    // What a press does until the release.
    enum class Phase { Idle, ContextButton, Deciding, Gesture };

    // The view is the widget whose window ends a gesture when it goes away.
    VLBarViewMouseEditing(VLBarMouseHost &host, QWidget *view, QObject *parent = nullptr,
                          std::unique_ptr<VLGestureClock> clock = {});
    ~VLBarViewMouseEditing() override;
    // The mouse editing of the Gantt bar view, a child of it.
    static VLBarViewMouseEditing *makeForBarView(VLBarView *view);

    // ---- Events, in the chart's coordinates ----
    void mousePressed(const QPointF &point, Qt::KeyboardModifiers modifiers, int clickCount);
    // With the left button down: the gesture follows; without: hover.
    void mouseMoved(const QPointF &point, bool leftButtonDown);
    void mouseReleased(const QPointF &point);
    void mouseEntered();
    void mouseExited();
    // The chart scrolled: a hovered bar is let go.
    void visibleAreaDidChange();
    // Escape: answers whether a gesture was cancelled.
    bool cancelGesture();

    Phase phase() const { return m_phase; }
    const VLBarGesture *gesture() const { return m_gesture.get(); }
    VLGestureTracker *tracker() const { return m_tracker.get(); }

    // The cursor a hovered bar's zone under the point shows.
    VLBarCursor cursorForZone(const VLTask &task, const QPointF &point) const;

private:
    // The bar view's side of VLBarMouseHost (with the view's mouse handlers).
    class BarViewHost;
    VLBarViewMouseEditing(std::unique_ptr<VLBarMouseHost> host, QWidget *view, QObject *parent);

    void updateHover(const QPointF &point, bool requireMainWindow);
    void letGoOfHover();
    void clearHoverAndRedisplay(const QRectF &dirty);
    QRectF grownDisplayRect(const VLTask &task, double dx, double dy) const;
    void dispatchPlainClick(const QPointF &point, qint64 row);
    void startGesture(VLBarGesture::Kind kind, VLRowInfo *rowInfo, const QPointF &pressPoint);
    void startTracking(const QPointF &pressPoint);
    void dragged(const QPointF &point);
    void autoscrolled(const QPointF &point);
    void ended(bool cancelled);
    void decide(const QPointF &point);

    // Declared before m_host, which refers to it when the view is a bar view.
    std::unique_ptr<VLBarMouseHost> m_ownedHost;
    VLBarMouseHost &m_host;
    std::unique_ptr<VLGestureTracker> m_tracker;
    std::unique_ptr<VLBarGesture> m_gesture;
    Phase m_phase = Phase::Idle;
    // The hovered row a deciding press started on, and its redraw area.
    VLRowInfo *m_pressRow = nullptr;
    QRectF m_pressDirtyRect;
    bool m_decided = false;
    QPointF m_contextButtonPoint;
};
