// The program's one way of reporting refused input: a dark popover below the
// control or cell whose input was refused, hiding itself after 5 seconds (also
// while a modal dialog runs). A new message while one is shown replaces it,
// moves the popover and restarts the period.
#pragma once

#include "VLPopover.h"

class QTimer;
class VLPopoverTextView;

class VLErrorPopover : public VLPopover
{
public:
    static constexpr int hideDelayMs = 5000;
    static constexpr qreal wrapWidth = 200;

    VLErrorPopover();

    VLPopoverTextView *errorView() const { return m_errorView; }

    // The shared popover, made on first use; it lives as long as the process.
    static VLErrorPopover *sharedPopover();
    static void showRelativeToRect(const QRect &rect, QWidget *view, const QString &errorString);
    static void closePopover();
    // The pending hide, or null when none is armed.
    static const QTimer *hideTimer();

private:
    VLPopoverTextView *m_errorView;
};
