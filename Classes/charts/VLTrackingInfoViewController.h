// The popover of a progress drag: the percent complete and the
// complete-through date the drag sets, bold while they are the values the
// task had before the drag.
#pragma once

#include "VLBarEditingInfoViewController.h"

class VLTrackingInfoViewController : public VLBarEditingInfoViewController
{
public:
    static VLTrackingInfoViewController *sharedController();
    VLTrackingInfoViewController();

    void showRelativeToTaskInRow(VLRowInfo *rowInfo, VLBarEditingInfoHost *host);
    void updateValuesWithTask(const VLTask &task);
    void onTrackingInfoDidChange(const VLNotification &notification);

    QLabel *taskNameLabel() const { return m_lblTaskName; }
    QLabel *percentCompleteLabel() const { return m_lblPercentComplete; }
    QLabel *completeThroughLabel() const { return m_lblCompleteThrough; }

private:
    QLabel *m_lblTaskName;
    QLabel *m_lblPercentComplete;
    QLabel *m_lblCompleteThrough;
};
