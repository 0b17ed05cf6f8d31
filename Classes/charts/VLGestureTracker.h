// Follows one mouse gesture on a chart (a bar dragged, stretched, linked)
// from the press to the release without a nested event loop: the view hands
// the tracker its mouse moves and the release, the tracker calls the
// gesture back, and a periodic tick (every 50 ms while the gesture lasts)
// lets the gesture scroll while the pointer stays outside the visible area.
// Escape, pressed anywhere in the application while a gesture runs, cancels
// it; so does the loss of the mouse (the view's window hidden).
//
// States: Idle → Tracking (start) → Idle (release: ended(false); Escape or
// cancel(): ended(true)). Events that arrive while idle are ignored.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class QTimer;
class QWidget;

// What drives the periodic tick. The default one is a QTimer; tests hand in
// their own and fire it by hand.
class VLGestureClock
{
public:
    virtual ~VLGestureClock() = default;
    virtual void start(int intervalMs, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

class VLGestureTracker : public QObject
{
public:
    static constexpr int autoscrollIntervalMs = 50;

    struct Callbacks {
        // A move of the pointer while the button is down (view coordinates).
        std::function<void(const QPointF &point)> dragged;
        // A tick while autoscrolling is due, with the last pointer position.
        std::function<void(const QPointF &point)> autoscroll;
        // The gesture is over: released (false) or cancelled (true).
        std::function<void(bool cancelled)> ended;
    };

    // Without a clock the tracker makes a QTimer-driven one. The view is the
    // one whose window ends the gesture when it goes away; it may be none.
    explicit VLGestureTracker(QWidget *view = nullptr, std::unique_ptr<VLGestureClock> clock = {});
    ~VLGestureTracker() override;

    // Begins following at the press point; a gesture in progress is
    // cancelled first.
    void start(const QPointF &pressPoint, Callbacks callbacks);
    bool isTracking() const { return m_tracking; }

    void mouseMoved(const QPointF &point);
    void mouseReleased(const QPointF &point);
    // Escape: ends the gesture as cancelled.
    void cancel();

    // The gesture marks autoscrolling due while the pointer lies outside the
    // visible area and clears the mark when it is back inside.
    void setAutoscrollDue(bool due) { m_autoscrollDue = due; }
    bool isAutoscrollDue() const { return m_autoscrollDue; }

    QPointF pressPoint() const { return m_pressPoint; }
    QPointF lastPoint() const { return m_lastPoint; }
    // The pointer stays where it is on screen while the view scrolls under
    // it: the view's point of it moves by the scrolled offset.
    void setLastPoint(const QPointF &point) { m_lastPoint = point; }
    // Whether any move arrived since the press.
    bool hasMoved() const { return m_hasMoved; }

    // What the clock calls every interval.
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(bool cancelled);

    QPointer<QWidget> m_view;
    std::unique_ptr<VLGestureClock> m_clock;
    Callbacks m_callbacks;
    QPointF m_pressPoint;
    QPointF m_lastPoint;
    bool m_tracking = false;
    bool m_hasMoved = false;
    bool m_autoscrollDue = false;
    bool m_filterInstalled = false;
};
