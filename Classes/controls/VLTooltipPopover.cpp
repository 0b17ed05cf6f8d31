#include "VLTooltipPopover.h"

#include "VLPopoverTextView.h"

#include <QtCore/QTimer>

VLTooltipPopover::VLTooltipPopover()
    : VLTooltipPopover(new VLPopoverTextView(wrapWidth))
{
    m_tooltipView = static_cast<VLPopoverTextView *>(contentView());
}

VLTooltipPopover::VLTooltipPopover(QWidget *contentView)
    : VLPopover(contentView)
    , m_displayTimer(new QTimer(this))
    , m_hideTimer(new QTimer(this))
    , m_tooltipView(nullptr)
{
    setPopoverAppearance(VLPopoverAppearanceHUD);
    setBehavior(VLPopoverBehaviorApplicationDefined);
    m_displayTimer->setSingleShot(true);
    m_hideTimer->setSingleShot(true);
    connect(m_displayTimer, &QTimer::timeout, this, &VLTooltipPopover::onDisplayTooltip);
    connect(m_hideTimer, &QTimer::timeout, this, &VLTooltipPopover::onHideTooltip);
}

VLTooltipPopover *VLTooltipPopover::sharedPopover()
{
    static VLTooltipPopover *popover = new VLTooltipPopover;
    return popover;
}

void VLTooltipPopover::setCurrentTooltipString(const QString &text, const QPoint &, const QRect &rect,
                                               QWidget *view)
{
    if (text.isEmpty()) {
        hideAndForget();
        return;
    }
    m_tooltipView->setText(text);
    displayAtRect(rect, view);
}

void VLTooltipPopover::hideAndForget()
{
    m_hideTimer->stop();
    m_displayTimer->stop();
    if (isShown())
        close();
    m_currentDisplayRect = QRect();
    m_currentDisplayView = nullptr;
}

void VLTooltipPopover::displayAtRect(const QRect &rect, QWidget *view)
{
    m_currentDisplayRect = rect;
    m_currentDisplayView = view;
    if (isShown()) {
        showRelativeToRect(rect, view, VLPopoverEdgeBelow);
        m_hideTimer->start(hideDelayMs);
        return;
    }
    m_displayTimer->start(displayDelayMs);
}

void VLTooltipPopover::onDisplayTooltip()
{
    m_displayTimer->stop();
    m_hideTimer->stop();
    if (!m_currentDisplayView)
        return;
    showRelativeToRect(m_currentDisplayRect, m_currentDisplayView, VLPopoverEdgeBelow);
    m_hideTimer->start(hideDelayMs);
}

void VLTooltipPopover::onHideTooltip()
{
    m_hideTimer->stop();
    if (isShown())
        close();
}
