// The hover popover of a Gantt bar until the task-properties popover of the
// inspectors exists (that one lists the task's chosen properties and is
// configured in the preferences; it replaces this class): a tooltip-like
// popover below the bar, after the tooltip delay, with the task's name,
// dates and duration.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QWidget;
class VLTask;

class VLTaskPropsPopoverStandIn
{
public:
    // None hides the popover.
    static void showForTask(VLTask *task, QWidget *view, const QRect &widgetRect);
    static QString textForTask(const VLTask &task);
    static bool isPending();
};
