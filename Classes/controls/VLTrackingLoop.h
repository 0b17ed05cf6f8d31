// The nested event loop of a pop-up that tracks the user until it is
// dismissed: the own menu, the combo drop-down list and the calendar
// drop-down. It runs on the GUI thread and watches every event through an
// application event filter, with the dismissal rules they share:
//  - Escape ends the loop and is not passed on;
//  - a mouse press outside the pop-up's own windows (and not claimed by the
//    owner, e.g. a press on the cell that opened it) ends the loop and is
//    not passed on;
//  - the owning window moving, resizing, minimising, hiding or closing ends
//    the loop (that event is passed on).
// Every other input event goes to the owner's handler, which delivers or
// drops it and may stop the loop; events that are not input (paint, timers,
// layout) always pass. stop() ends the loop after the event in hand.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QEvent;
class QEventLoop;
class QMouseEvent;
class QWidget;

class VLTrackingLoop : public QObject
{
public:
    enum class End { None, Stopped, Escape, ClickOutside, WindowChanged };
    enum class Verdict { Deliver, Drop };
    // `receiver` is the widget the event is addressed to.
    using Handler = std::function<Verdict(QWidget *receiver, QEvent *event)>;
    using ClickClaim = std::function<bool(QWidget *receiver, QMouseEvent *event)>;

    explicit VLTrackingLoop(QWidget *ownerWindow);
    ~VLTrackingLoop() override;

    void setOwnWindows(const QList<QWidget *> &windows);
    void setClickClaim(ClickClaim claim) { m_clickClaim = std::move(claim); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Runs until stopped; answers why it ended. Re-entering is refused (None).
    End exec();
    void stop(End reason = End::Stopped);
    bool isRunning() const { return m_loop != nullptr; }

    // Whether a widget lies in one of the pop-up's own windows.
    bool isOwnWindow(const QWidget *widget) const;
    // Gives the keyboard focus back to a widget after a pop-up, making its
    // window active again if the pop-up's window took that over.
    static void returnFocusTo(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_ownerWindow;
    QList<QPointer<QWidget>> m_ownWindows;
    ClickClaim m_clickClaim;
    Handler m_handler;
    QEventLoop *m_loop = nullptr;
    End m_end = End::None;
};
