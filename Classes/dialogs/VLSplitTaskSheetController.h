// Interrupts one task: a from date and a to date strictly inside the task,
// between which the task does no work (a gap in its bar). OK gives the two
// dates to the task, one undo step; every refusal names its limit.
#pragma once

#include "VLSheetController.h"

#include <QtCore/QDateTime>

class VLDatePicker;
class VLTask;

class VLSplitTaskSheetController : public VLSheetController
{
public:
    // Opens the sheet on the window; nothing without a task or a window.
    static VLSplitTaskSheetController *runModalSheetWithTask(QWidget *window, VLTask *task);

    VLTask *task() const { return m_task; }
    // The pickers' dates; invalid while a picker is empty.
    QDateTime fromDate() const;
    QDateTime toDate() const;
    // The dates the pickers start with for a task (minute values): just
    // inside a task under a day, its first hours under two days, else the
    // working hours of its second day.
    static std::pair<qint64, qint64> initialDates(qint64 start, qint64 finish, qint64 duration, qint64 minutesPerDay);

private:
    VLSplitTaskSheetController(QWidget *window, VLTask *task);
    void onFromChanged();
    // The first refusal of the two dates: the picker and the reason.
    QWidget *refusedPicker(QString *reason) const;
    bool validateSheet() override;
    void applySheet() override;

    VLTask *m_task;
    VLDatePicker *m_dpFrom;
    VLDatePicker *m_dpTo;
};
