#include "VLTaskInfoPopover.h"

#include "VLEntryStateInfoData.h"
#include "VLTaskInfoView.h"

#include <QtCore/QTimer>

VLTaskInfoPopover &VLTaskInfoPopover::sharedPopover()
{
    // Never destroyed: it lives as long as the program's windows.
    static VLTaskInfoPopover *shared = new VLTaskInfoPopover(new VLTaskInfoView);
    return *shared;
}

VLTaskInfoPopover::VLTaskInfoPopover(VLTaskInfoView *view)
    : VLPopover(view)
    , m_taskInfoView(view)
{
    setPopoverAppearance(VLPopoverAppearanceHUD);
    setBehavior(VLPopoverBehaviorApplicationDefined);
}

void VLTaskInfoPopover::stopTimer(QTimer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

QTimer *VLTaskInfoPopover::makeTimer(int milliseconds, void (VLTaskInfoPopover::*action)())
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    QObject::connect(timer, &QTimer::timeout, this, [this, action] { (this->*action)(); });
    timer->start();
    return timer;
}

void VLTaskInfoPopover::startHideTimer()
{
    stopTimer(m_hideTimer);
    m_hideTimer = makeTimer(hideDelay, &VLTaskInfoPopover::onHideTooltip);
}

void VLTaskInfoPopover::showAtCurrentRect()
{
    if (m_currentDisplayView)
        showRelativeToRect(m_currentDisplayRect.toAlignedRect(), m_currentDisplayView, 1);
}

void VLTaskInfoPopover::setCurrentInfo(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos, const QPointF &,
    const QRectF &rect, QWidget *view)
{
    if (infos.isEmpty()) {
        stopTimer(m_displayTimer);
        stopTimer(m_hideTimer);
        if (isShown())
            close();
        m_currentDisplayRect = QRectF();
        m_currentDisplayView = nullptr;
        return;
    }
    m_taskInfoView->setInfos(infos);
    m_currentDisplayRect = rect;
    m_currentDisplayView = view;
    if (isShown()) {
        showAtCurrentRect();
        startHideTimer();
        return;
    }
    stopTimer(m_displayTimer);
    m_displayTimer = makeTimer(displayDelay, &VLTaskInfoPopover::onDisplayTooltip);
}

void VLTaskInfoPopover::onDisplayTooltip()
{
    stopTimer(m_displayTimer);
    showAtCurrentRect();
    startHideTimer();
}

void VLTaskInfoPopover::onHideTooltip()
{
    stopTimer(m_hideTimer);
    if (isShown())
        close();
}
