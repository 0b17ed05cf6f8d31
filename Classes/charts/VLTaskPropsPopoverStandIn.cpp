#include "VLTaskPropsPopoverStandIn.h"

#include "VLBarEditingInfoViewController.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLTooltipPopover.h"

#include <QtCore/QTimer>

namespace
{

VLTooltipPopover &taskPropsStandInPopover()
{
    // Its own popover: the timeline's tooltips keep theirs.
    static VLTooltipPopover *popover = new VLTooltipPopover;
    return *popover;
}

} // namespace

QString VLTaskPropsPopoverStandIn::textForTask(const VLTask &task)
{
    QString text = textCutForChart(task.name());
    const QString start = VLBarEditingInfo::dateText(task, task.start());
    const QString finish = VLBarEditingInfo::dateText(task, task.finish());
    if (!start.isEmpty())
        text += QLatin1Char('\n') + start + QStringLiteral(" – ") + finish;
    text += QLatin1Char('\n') + VLTask::durationStringValue(task.duration(), task.durationFormat(), task.project());
    return text;
}

void VLTaskPropsPopoverStandIn::showForTask(VLTask *task, QWidget *view, const QRect &widgetRect)
{
    VLTooltipPopover &popover = taskPropsStandInPopover();
    if (!task || !view) {
        popover.setCurrentTooltipString(QString(), QPoint(), QRect(), nullptr);
        return;
    }
    popover.setCurrentTooltipString(textForTask(*task), QPoint(), widgetRect, view);
}

bool VLTaskPropsPopoverStandIn::isPending()
{
    const VLTooltipPopover &popover = taskPropsStandInPopover();
    return popover.displayTimer()->isActive() || popover.isShown();
}
