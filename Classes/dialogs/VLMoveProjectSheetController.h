// Shows the plan's start and asks for a new one; OK moves the whole plan
// there (the plan asks first what to do with recorded progress). An
// unchanged date leaves the plan alone.
#pragma once

#include "VLSheetController.h"

class QLineEdit;
class VLDatePicker;
class VLProject;

class VLMoveProjectSheetController : public VLSheetController
{
public:
    // Opens the sheet on the window; nothing without a plan or a window.
    static VLMoveProjectSheetController *runModalSheetWithProject(QWidget *window, VLProject *project);

private:
    VLMoveProjectSheetController(QWidget *window, VLProject *project);
    void initSheet();
    // The reason the picker's date is refused, or an empty text.
    QString refusalOfDate() const;
    bool validateSheet() override;
    void applySheet() override;

    VLProject *m_project;
    QLineEdit *m_edtCurrentDate;
    VLDatePicker *m_dpNewStartDate;
};
