// The plan's scheduling and calculation defaults on three pages (schedule,
// calculation, calendar), loaded from the plan when the sheet opens and
// handed back on OK as one options dictionary: one undo step, one
// recalculation. Hours per day and per week and days per month must be
// greater than zero (the plan divides by them), and a rate must read as an
// amount; anything else keeps the sheet open with the reason.
#pragma once

#include "VLSheetController.h"
#include "VLSimpleTabHeaderView.h"

#include <QtCore/QVariantMap>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class VLProject;
class VLStepper;

class VLProjectOptionsController : public VLSheetController, private VLSimpleTabHeaderViewDelegate
{
public:
    // Opens the sheet on the window; nothing without a plan or a window.
    static VLProjectOptionsController *runModalSheetWithProject(QWidget *window, VLProject *project);

    // The dictionary OK hands over, read from the controls; empty while a
    // value is refused (refusal names the field and the reason).
    QVariantMap optionsDictionary(QWidget **refusedField = nullptr, QString *refusal = nullptr) const;
    VLSimpleTabHeaderView *tabHeader() const { return m_tabs; }

private:
    VLProjectOptionsController(QWidget *window, VLProject *project);
    void buildPages();
    void initSheet();
    void tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int index) override;
    bool validateSheet() override;
    void applySheet() override;
    // A typed rate moves its stepper; the stepper writes the rate back in
    // the unit of the text.
    void rateTextChanged(QLineEdit *field, VLStepper *stepper);
    void rateStepped(QLineEdit *field, VLStepper *stepper);

    VLProject *m_project;
    VLSimpleTabHeaderView *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QComboBox *m_pubNewTasksStart = nullptr;
    QComboBox *m_pubDefaultTaskType = nullptr;
    QComboBox *m_pubDurationFormat = nullptr;
    QComboBox *m_pubWorkFormat = nullptr;
    QCheckBox *m_cbNewTasksAreEffortDriven = nullptr;
    QCheckBox *m_cbHonorConstraints = nullptr;
    QCheckBox *m_cbNewTaskAreEstimated = nullptr;
    QCheckBox *m_cbIndicateEstimated = nullptr;
    QComboBox *m_pubCostAccrual = nullptr;
    QLineEdit *m_edtDefaultStandardRate = nullptr;
    VLStepper *m_stDefaultStandardRate = nullptr;
    QLineEdit *m_edtDefaultOvertimeRate = nullptr;
    VLStepper *m_stDefaultOvertimeRate = nullptr;
    QSpinBox *m_edtCriticalSlackLimit = nullptr;
    QDoubleSpinBox *m_edtHoursPerDay = nullptr;
    QDoubleSpinBox *m_edtHoursPerWeek = nullptr;
    QSpinBox *m_edtDaysPerMonth = nullptr;
    QComboBox *m_pubFiscalYearStart = nullptr;
};
