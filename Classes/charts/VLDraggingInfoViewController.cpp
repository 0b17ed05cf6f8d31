#include "VLDraggingInfoViewController.h"

#include "VLCommons.h"
#include "VLTask.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

VLDraggingInfoViewController *VLDraggingInfoViewController::sharedController()
{
    static VLDraggingInfoViewController *controller = new VLDraggingInfoViewController;
    return controller;
}

VLDraggingInfoViewController::VLDraggingInfoViewController()
{
    m_lblTaskName = addRow(QStringLiteral("TaskTitle"), QStringLiteral("Task:"));
    m_lblTaskStart = addRow(QStringLiteral("StartTitle"), QStringLiteral("Start:"));
    m_lblTaskFinish = addRow(QStringLiteral("FinishTitle"), QStringLiteral("Finish:"));
    m_lblTaskDuration = addRow(QStringLiteral("DurationTitle"), QStringLiteral("Duration:"));
}

void VLDraggingInfoViewController::updateValuesWithTask(const VLTask &task, const _VLDateData &dates)
{
    m_lblTaskName->setText(task.name());
    m_lblTaskStart->setText(VLBarEditingInfo::dateText(task, dates.start));
    m_lblTaskFinish->setText(VLBarEditingInfo::dateText(task, dates.finish));
    m_lblTaskDuration->setText(VLTask::durationStringValue(dates.duration, task.durationFormat(), task.project()));
    // Bold: what the task had before the gesture (the gesture has changed
    // the task itself provisionally, so its present values always match).
    const VLTaskEditState &before = task.editState();
    setEmphasized(m_lblTaskStart, dates.start == before.savedStart);
    setEmphasized(m_lblTaskFinish, dates.finish == before.savedFinish);
    setEmphasized(m_lblTaskDuration, dates.duration == before.savedDuration);
}

void VLDraggingInfoViewController::showRelativeToTaskInRow(VLRowInfo *rowInfo, VLBarEditingInfoHost *host,
                                                           const _VLDateData &dates)
{
    const VLTask *task = VLBarEditingInfo::taskOfRow(rowInfo);
    if (!task || !host)
        return;
    updateValuesWithTask(*task, dates);
    showAt(anchorForTask(*task, *host), host, VLDraggingInfoDidChangeNotification,
           [this](const VLNotification &note) { onDraggingInfoDidChange(note); });
}

void VLDraggingInfoViewController::onDraggingInfoDidChange(const VLNotification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const VLTask *task = VLBarEditingInfo::taskOfRow(VLBarEditingInfo::rowInfoFromValue(info.value(QStringLiteral("RowInfo"))));
    if (!task || !host())
        return;
    _VLDateData dates {};
    dates.start = info.value(QStringLiteral("StartDate")).toLongLong();
    dates.finish = info.value(QStringLiteral("FinishDate")).toLongLong();
    dates.duration = info.value(QStringLiteral("Duration")).toLongLong();
    updateValuesWithTask(*task, dates);
    // Following the bar: shown again at its new place.
    showAt(anchorForTask(*task, *host()), host(), VLDraggingInfoDidChangeNotification, nullptr);
}
