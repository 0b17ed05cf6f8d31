// Records progress for the whole plan or the selected tasks in one step:
// work complete through a date, or the unfinished work moved after it.
#pragma once

#include "VLSheetController.h"

#include <set>

class QRadioButton;
class VLDatePicker;
class VLProject;

class VLUpdateProjectController : public VLSheetController
{
public:
    // Opens the sheet on the window; nothing without a plan or a window.
    // The rows are the selected task rows of the plan (empty: none).
    static VLUpdateProjectController *runModalSheetWithProject(
        QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);

private:
    VLUpdateProjectController(QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);
    void initSheet();
    // The reason the date is refused, or an empty text.
    QString refusalOfDate() const;
    bool validateSheet() override;
    void applySheet() override;

    VLProject *m_project;
    std::set<qint64> m_selectedRows;
    VLDatePicker *m_date;
    QRadioButton *m_rbAction1;
    QRadioButton *m_rbAction2;
    QRadioButton *m_rbUpdateEntireProject;
    QRadioButton *m_rbUpdateSelectedTasks;
};
