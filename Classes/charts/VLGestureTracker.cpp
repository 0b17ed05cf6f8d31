#include "VLGestureTracker.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace
{

class VLGestureTimerClock : public VLGestureClock
{
public:
    VLGestureTimerClock()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            if (m_tick)
                m_tick();
        });
    }
    void start(int intervalMs, std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        m_timer.start(intervalMs);
    }
    void stop() override
    {
        m_timer.stop();
        m_tick = nullptr;
    }
    bool isRunning() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

} // namespace

VLGestureTracker::VLGestureTracker(QWidget *view, std::unique_ptr<VLGestureClock> clock)
    : m_view(view)
    , m_clock(clock ? std::move(clock) : std::make_unique<VLGestureTimerClock>())
{
}

VLGestureTracker::~VLGestureTracker()
{
    // Nothing is called back any more: the gesture's owner is going away.
    m_callbacks = {};
    if (m_tracking)
        finish(true);
}

void VLGestureTracker::start(const QPointF &pressPoint, Callbacks callbacks)
{
    if (m_tracking)
        cancel();
    m_callbacks = std::move(callbacks);
    m_pressPoint = pressPoint;
    m_lastPoint = pressPoint;
    m_hasMoved = false;
    m_autoscrollDue = false;
    m_tracking = true;
    if (!m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filterInstalled = true;
    }
    m_clock->start(autoscrollIntervalMs, [this]() { tick(); });
}

void VLGestureTracker::mouseMoved(const QPointF &point)
{
    if (!m_tracking)
        return;
    m_lastPoint = point;
    m_hasMoved = true;
    if (m_callbacks.dragged)
        m_callbacks.dragged(point);
}

void VLGestureTracker::mouseReleased(const QPointF &point)
{
    if (!m_tracking)
        return;
    m_lastPoint = point;
    finish(false);
}

void VLGestureTracker::cancel()
{
    if (m_tracking)
        finish(true);
}

void VLGestureTracker::tick()
{
    if (m_tracking && m_autoscrollDue && m_callbacks.autoscroll)
        m_callbacks.autoscroll(m_lastPoint);
}

void VLGestureTracker::finish(bool cancelled)
{
    m_tracking = false;
    m_autoscrollDue = false;
    m_clock->stop();
    if (m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_filterInstalled = false;
    }
    // The callbacks may start the next gesture: take them out first.
    Callbacks callbacks = std::move(m_callbacks);
    m_callbacks = {};
    if (callbacks.ended)
        callbacks.ended(cancelled);
}

bool VLGestureTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_tracking)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        return false;
    }
    case QEvent::ShortcutOverride:
        // Escape reaches the gesture as a key press, not a shortcut of the window.
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        event->accept();
        return true;
    case QEvent::KeyRelease:
        return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    case QEvent::Hide:
        // The release will never reach the view: give the bar back. (Not on
        // deactivation: the info popover beside the bar may take that.)
        if (m_view && watched == m_view->window())
            cancel();
        return false;
    default:
        return false;
    }
}
