// Records progress of the selected tasks in one step: percent complete,
// actual and remaining duration, actual start and finish. Every field
// starts empty and only the filled ones are applied, the same values to
// every selected task.
#pragma once

#include "VLSheetController.h"

#include <set>

class QAbstractSpinBox;
class QSpinBox;
class VLDatePicker;
class VLProject;

class VLUpdateTaskController : public VLSheetController
{
public:
    // Nothing without a plan, a window or rows (task rows of the plan).
    static VLUpdateTaskController *runModalSheetWithProject(
        QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);

private:
    VLUpdateTaskController(QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);
    void initSheet();
    // The field's text rewritten with its unit (days when it has none);
    // false, with the reason, for text that is no duration.
    bool normalizeDuration(QAbstractSpinBox *field, qint64 *minutes, QString *refusal) const;
    bool validateSheet() override;
    void applySheet() override;

    VLProject *m_project;
    std::set<qint64> m_selectedRows;
    QSpinBox *m_percentComplete;
    QAbstractSpinBox *m_actualDuration;
    QAbstractSpinBox *m_remainingDuration;
    VLDatePicker *m_actualStart;
    VLDatePicker *m_actualFinish;
};
