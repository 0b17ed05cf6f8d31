// The shared tooltip popover: shown below a region of a view once the pointer
// has rested for 1 second (every new text restarts the wait), hidden 10
// seconds after the last text it received or at once on an empty text.
#pragma once

#include "VLPopover.h"

#include <QtCore/QPointer>

class QTimer;
class VLPopoverTextView;

class VLTooltipPopover : public VLPopover
{
public:
    static constexpr int displayDelayMs = 1000;
    static constexpr int hideDelayMs = 10000;
    static constexpr qreal wrapWidth = 220;

    VLTooltipPopover();

    static VLTooltipPopover *sharedPopover();

    VLPopoverTextView *tooltipView() const { return m_tooltipView; }
    QRect currentDisplayRect() const { return m_currentDisplayRect; }
    QWidget *currentDisplayView() const { return m_currentDisplayView; }
    const QTimer *displayTimer() const { return m_displayTimer; }
    const QTimer *hideTimer() const { return m_hideTimer; }

    // The pointer position is not used for placement.
    void setCurrentTooltipString(const QString &text, const QPoint &mousePos, const QRect &rect, QWidget *view);
    void onDisplayTooltip();
    void onHideTooltip();

protected:
    // A delayed popover of other content (the popover owns the view).
    explicit VLTooltipPopover(QWidget *contentView);
    // The content is set: shown at the rect of the view after the display
    // delay, or moved there at once while shown (the hide delay starts
    // again).
    void displayAtRect(const QRect &rect, QWidget *view);
    // Both timers stop and the popover closes.
    void hideAndForget();

private:
    QTimer *m_displayTimer;
    QTimer *m_hideTimer;
    VLPopoverTextView *m_tooltipView;
    QRect m_currentDisplayRect;
    // The view may go away while the display timer runs.
    QPointer<QWidget> m_currentDisplayView;
};
