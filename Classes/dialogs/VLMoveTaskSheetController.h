// Moves the selected tasks a number of working days later (forward) or
// earlier (back) in one step; the plan pins each moved task with a start
// constraint on its new date. A count below 1 is refused: it would move
// nothing.
#pragma once

#include "VLSheetController.h"

#include <set>

class QLabel;
class QSpinBox;
class VLProject;

class VLMoveTaskSheetController : public VLSheetController
{
public:
    enum MoveType { MoveForward = 0, MoveBack = 1 };

    // Opens the sheet on the window; nothing without a plan, a window or
    // rows. The rows are the plan's rows of the tasks to move.
    static VLMoveTaskSheetController *runModalSheetWithProject(
        QWidget *window, VLProject *project, int moveType, const std::set<qint64> &selectedRows);

    int moveType() const { return m_moveType; }
    const std::set<qint64> &selectedRows() const { return m_selectedRows; }

private:
    VLMoveTaskSheetController(QWidget *window, VLProject *project, int moveType, const std::set<qint64> &selectedRows);
    void initSheet();
    bool validateSheet() override;
    void applySheet() override;

    VLProject *m_project;
    int m_moveType;
    std::set<qint64> m_selectedRows;
    QLabel *m_lblMoveTasks;
    QSpinBox *m_edtDays;
};
