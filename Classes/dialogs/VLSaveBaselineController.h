// Saves one of the plan's eleven baselines for the whole plan or the
// selected tasks, or copies one baseline into another (the interim plan).
#pragma once

#include "VLSheetController.h"

#include <set>

class QComboBox;
class QRadioButton;
class VLProject;

class VLSaveBaselineController : public VLSheetController
{
public:
    // Nothing without a plan or a window. The rows are task rows of the plan.
    static VLSaveBaselineController *runModalSheetWithProject(
        QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);

    // The baseline numbers a list offers, in order (a separator is left out).
    static QList<int> baselineNumbers(const QComboBox *box);

private:
    VLSaveBaselineController(QWidget *window, VLProject *project, const std::set<qint64> &selectedRows);
    void initSheet();
    // Fills the list with every baseline but the one left out (-1: none);
    // a separator follows baseline 0.
    void fillBaselines(QComboBox *box, int first, int leftOut) const;
    void setBaselineMode(bool baseline);
    void copyFromChanged();
    void applySheet() override;

    VLProject *m_project;
    std::set<qint64> m_selectedRows;
    QRadioButton *m_rbBaseline;
    QRadioButton *m_rbInterimPlan;
    QComboBox *m_pbSaveTo;
    QComboBox *m_pbCopyFrom;
    QComboBox *m_pbCopyTo;
    QRadioButton *m_entireProject;
    QRadioButton *m_selectedTasks;
};
