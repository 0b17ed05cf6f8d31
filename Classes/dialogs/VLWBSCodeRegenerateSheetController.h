// Renumbers WBS codes from the plan's mask: every task, or the tasks
// selected when the sheet opened (with their subtasks when asked). One undo
// step.
#pragma once

#include "VLSheetController.h"

#include <set>

class QCheckBox;
class QRadioButton;
class VLProject;

class VLWBSCodeRegenerateSheetController : public VLSheetController
{
public:
    // Opens the sheet on the window; nothing without a plan or a window. The
    // rows are the plan's rows of the selected tasks (possibly none).
    static VLWBSCodeRegenerateSheetController *runModalSheetWithProject(
        QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);

    const std::set<qint64> &selectedRows() const { return m_selectedRows; }

private:
    VLWBSCodeRegenerateSheetController(QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);
    void initSheet();
    void applySheet() override;

    VLProject *m_project;
    std::set<qint64> m_selectedRows;
    QRadioButton *m_rbTargetAllTasks;
    QRadioButton *m_rbTargetSelectedTasks;
    QCheckBox *m_cbIncludeSubtasks;
};
