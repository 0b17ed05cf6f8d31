// The small dark popover that lists an entry's state indicators while the
// mouse rests over the row's cell in a grid's info column. One instance
// serves every grid. It opens after the mouse has rested one second and
// closes ten seconds after it was last shown or moved, or at once when a
// grid asks with no infos.
#pragma once

#include "VLPopover.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRectF>

#include <memory>

class QTimer;
class VLEntryStateInfoData;
class VLTaskInfoView;

class VLTaskInfoPopover : public VLPopover
{
public:
    static constexpr int displayDelay = 1000; // milliseconds
    static constexpr int hideDelay = 10000;

    // Made on first use, kept until the program ends.
    static VLTaskInfoPopover &sharedPopover();

    // The only entry point. With infos: the popover shows them at the rect
    // of the view, at once when it is shown (the ten seconds start again),
    // else after the mouse has rested a second (every call starts the
    // second again). With none: the timers stop and the popover closes.
    // The mouse position takes no part in the placement.
    void setCurrentInfo(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos, const QPointF &mousePos,
        const QRectF &rect, QWidget *view);
    // The timers' actions.
    void onDisplayTooltip();
    void onHideTooltip();

    VLTaskInfoView *taskInfoView() const { return m_taskInfoView; }
    QRectF currentDisplayRect() const { return m_currentDisplayRect; }
    QWidget *currentDisplayView() const { return m_currentDisplayView; }
    // The pending timers, if any.
    QTimer *displayTimer() const { return m_displayTimer; }
    QTimer *hideTimer() const { return m_hideTimer; }

private:
    explicit VLTaskInfoPopover(VLTaskInfoView *view);
    void showAtCurrentRect();
    void startHideTimer();
    QTimer *makeTimer(int milliseconds, void (VLTaskInfoPopover::*action)());
    static void stopTimer(QTimer *&timer);

    VLTaskInfoView *m_taskInfoView;
    QRectF m_currentDisplayRect;
    QPointer<QWidget> m_currentDisplayView;
    QTimer *m_displayTimer = nullptr;
    QTimer *m_hideTimer = nullptr;
};
