#include "VLErrorPopover.h"

#include "VLPopoverTextView.h"

#include <QtCore/QTimer>

namespace {

VLErrorPopover *&sharedErrorPopover()
{
    static VLErrorPopover *popover = nullptr;
    return popover;
}

// Armed while a message is shown; Qt timers fire in nested (modal) loops too.
QTimer *&errorPopoverHideTimer()
{
    static QTimer *timer = nullptr;
    return timer;
}

} // namespace

VLErrorPopover::VLErrorPopover()
    : VLPopover(new VLPopoverTextView(wrapWidth))
    , m_errorView(static_cast<VLPopoverTextView *>(contentView()))
{
    setPopoverAppearance(VLPopoverAppearanceHUD);
    setBehavior(VLPopoverBehaviorApplicationDefined);
}

VLErrorPopover *VLErrorPopover::sharedPopover()
{
    VLErrorPopover *&popover = sharedErrorPopover();
    if (!popover)
        popover = new VLErrorPopover;
    return popover;
}

void VLErrorPopover::showRelativeToRect(const QRect &rect, QWidget *view, const QString &errorString)
{
    QTimer *&timer = errorPopoverHideTimer();
    if (timer) {
        timer->stop();
        timer->deleteLater();
        timer = nullptr;
    }

    VLErrorPopover *popover = sharedPopover();
    popover->m_errorView->setText(errorString);
    popover->VLPopover::showRelativeToRect(rect, view, VLPopoverEdgeBelow);

    timer = new QTimer;
    timer->setSingleShot(true);
    // A new message restarts the whole period.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, &VLErrorPopover::closePopover);
    timer->start(hideDelayMs);
}

void VLErrorPopover::closePopover()
{
    QTimer *&timer = errorPopoverHideTimer();
    if (timer) {
        timer->stop();
        timer->deleteLater();
        timer = nullptr;
    }
    if (VLErrorPopover *popover = sharedErrorPopover())
        popover->close();
}

const QTimer *VLErrorPopover::hideTimer()
{
    return errorPopoverHideTimer();
}
