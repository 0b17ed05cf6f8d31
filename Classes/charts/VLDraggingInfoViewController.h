// The popover of a moved or stretched bar: the start, finish and duration
// the gesture gives. A value equal to the task's before the gesture (its
// saved state) is bold.
#pragma once

#include "VLBarEditingInfoViewController.h"

struct _VLDateData;

class VLDraggingInfoViewController : public VLBarEditingInfoViewController
{
public:
    static VLDraggingInfoViewController *sharedController();
    VLDraggingInfoViewController();

    // Only the start, finish and duration of the record are shown.
    void showRelativeToTaskInRow(VLRowInfo *rowInfo, VLBarEditingInfoHost *host, const _VLDateData &dates);
    void updateValuesWithTask(const VLTask &task, const _VLDateData &dates);
    void onDraggingInfoDidChange(const VLNotification &notification);

    QLabel *taskNameLabel() const { return m_lblTaskName; }
    QLabel *startLabel() const { return m_lblTaskStart; }
    QLabel *finishLabel() const { return m_lblTaskFinish; }
    QLabel *durationLabel() const { return m_lblTaskDuration; }

private:
    QLabel *m_lblTaskName;
    QLabel *m_lblTaskStart;
    QLabel *m_lblTaskFinish;
    QLabel *m_lblTaskDuration;
};
