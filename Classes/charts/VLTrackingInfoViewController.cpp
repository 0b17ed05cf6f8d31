#include "VLTrackingInfoViewController.h"

#include "VLICUNumberFormat.h"
#include "VLPlanServices.h"
#include "VLTask.h"

#include <QtCore/QLocale>
#include <QtWidgets/QLabel>

VLTrackingInfoViewController *VLTrackingInfoViewController::sharedController()
{
    static VLTrackingInfoViewController *controller = new VLTrackingInfoViewController;
    return controller;
}

VLTrackingInfoViewController::VLTrackingInfoViewController()
{
    m_lblTaskName = addRow(QStringLiteral("TaskTitle"), QStringLiteral("Task:"));
    m_lblPercentComplete = addRow(QStringLiteral("PercentCompleteTitle"), QStringLiteral("% Complete:"));
    m_lblCompleteThrough = addRow(QStringLiteral("CompleteThroughTitle"), QStringLiteral("Complete through:"));
}

void VLTrackingInfoViewController::updateValuesWithTask(const VLTask &task)
{
    m_lblTaskName->setText(task.name());
    const double fraction = double(task.percentComplete()) / 100.0;
    const VLPlanServices *project = task.project();
    const VLICUNumberFormat *percent = project ? project->formatters().sharedPercentNumberFormatter() : nullptr;
    m_lblPercentComplete->setText(percent ? percent->format(fraction)
                                          : QLocale().toString(task.percentComplete()) + QLatin1Char('%'));
    m_lblCompleteThrough->setText(VLBarEditingInfo::dateText(task, task.completeThrough()));
    const bool unchanged = task.percentComplete() == task.editState().savedPercentComplete;
    setEmphasized(m_lblPercentComplete, unchanged);
    setEmphasized(m_lblCompleteThrough, unchanged);
}

void VLTrackingInfoViewController::showRelativeToTaskInRow(VLRowInfo *rowInfo, VLBarEditingInfoHost *host)
{
    const VLTask *task = VLBarEditingInfo::taskOfRow(rowInfo);
    if (!task || !host)
        return;
    updateValuesWithTask(*task);
    showAt(anchorForTask(*task, *host), host, VLTrackingInfoDidChangeNotification,
           [this](const VLNotification &note) { onTrackingInfoDidChange(note); });
}

void VLTrackingInfoViewController::onTrackingInfoDidChange(const VLNotification &notification)
{
    const VLTask *task = VLBarEditingInfo::taskOfRow(
        VLBarEditingInfo::rowInfoFromValue(notification.userInfo.value(QStringLiteral("RowInfo"))));
    if (!task || !host())
        return;
    updateValuesWithTask(*task);
    showAt(anchorForTask(*task, *host()), host(), VLTrackingInfoDidChangeNotification, nullptr);
}
