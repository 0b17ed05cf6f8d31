// The page of the entry inspector for assignments (the rows of the task and
// resource usage views): the resource, units, work, overtime work, work
// contour, cost, cost rate table, start, finish and completion of the
// selected assignments. One assignment shows its values; several show what
// they share and mark the rest as mixed. Every edit goes to all of them at
// once (VLInspectorCommit: one undo step, one recalculation, one
// notification). Which controls are enabled follows the resources' type
// (work, material, cost) and whether a budget resource is among them; the
// resource is replaced for one assignment at a time.
#pragma once

#include "VLInspectorFieldsController.h"
#include "VLInspectorForm.h"

#include <QtCore/QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class VLAssignment;
class VLComboBox;
class VLDatePicker;
class VLEntry;
class VLProject;
class VLResource;
class VLStepper;

class VLAssignmentInspectorController : public VLInspectorFieldsController
{
public:
    enum ChangeFlag : quint32 {
        AssignmentResource = 1,
        AssignmentUnits = 2,
        AssignmentWork = 4,
        AssignmentOvertimeWork = 8,
        AssignmentCost = 16,
        AssignmentStart = 32,
        AssignmentFinish = 64,
        AssignmentComplete = 128,
    };
    static constexpr int MultipleTag = -1;

    explicit VLAssignmentInspectorController(QObject *parent = nullptr);
    ~VLAssignmentInspectorController() override;

    void clearData() override;
    bool isValidValue(const QVariant &value, QWidget *control) override;

    // Commits the value of the column to every selected assignment.
    void setValue(const QVariant &value, const QString &column) override;
    // The resources the combo box offers for an assignment of the type and
    // budget flag: by name, without the others the task already has.
    void updateResourceList(int type, bool budget);
    void onResourceChanged();
    void onEditNotesButtonClicked();

    VLAssignment *currentAssignment() const { return m_currentAssignment; }
    const QList<VLResource *> &resources() const { return m_resources; }

    VLComboBox *resourceComboBox() const { return m_cbResource; }
    QLineEdit *unitsField() const { return m_edtUnits; }
    VLStepper *unitsStepper() const { return m_stUnits; }
    QLineEdit *workField() const { return m_edtWork; }
    VLStepper *workStepper() const { return m_stWork; }
    QLineEdit *overtimeWorkField() const { return m_edtOvertimeWork; }
    VLStepper *overtimeWorkStepper() const { return m_stOvertimeWork; }
    QComboBox *workContourPopUp() const { return m_pbWorkContour; }
    QLineEdit *costField() const { return m_edtCost; }
    VLStepper *costStepper() const { return m_stCost; }
    QComboBox *costRateTablePopUp() const { return m_pbCostRateTable; }
    VLDatePicker *startPicker() const { return m_dpStart; }
    VLDatePicker *finishPicker() const { return m_dpFinish; }
    QCheckBox *completeCheckBox() const { return m_cbComplete; }
    QLineEdit *percentCompleteField() const { return m_edtPercentComplete; }
    VLStepper *percentCompleteStepper() const { return m_stPercentComplete; }
    QPushButton *notesButton() const { return m_btnEditNotes; }

protected:
    void initView() override;
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override;

    QVariant valueForControl(QWidget *control, const QString &text) const override;
    QString columnForControl(const QWidget *control) const override;
    bool isValidForColumn(const QVariant &value, const QString &column, QString *error) const override;
    qint64 pageEntryType() const override;
    void showEntries(const QList<VLEntry *> &entries, VLProject &plan) override;
    void observeDocument(VLDocumentSignals &signals_) override;

private:
    void buildControls();
    void connectControls();
    void commitDate(VLDatePicker *picker, ChangeFlag flag, const QString &column);
    void commitPopUp(QComboBox *popUp, const QString &column);

    VLAssignment *m_currentAssignment = nullptr;
    QList<VLResource *> m_resources;
    VLInspectorPanel m_general, m_appointments, m_progress, m_notes;
    VLComboBox *m_cbResource = nullptr;
    QLineEdit *m_edtUnits = nullptr;
    VLStepper *m_stUnits = nullptr;
    QLineEdit *m_edtWork = nullptr;
    VLStepper *m_stWork = nullptr;
    QLineEdit *m_edtOvertimeWork = nullptr;
    VLStepper *m_stOvertimeWork = nullptr;
    QComboBox *m_pbWorkContour = nullptr;
    QLineEdit *m_edtCost = nullptr;
    VLStepper *m_stCost = nullptr;
    QComboBox *m_pbCostRateTable = nullptr;
    VLDatePicker *m_dpStart = nullptr;
    VLDatePicker *m_dpFinish = nullptr;
    QCheckBox *m_cbComplete = nullptr;
    QLineEdit *m_edtPercentComplete = nullptr;
    VLStepper *m_stPercentComplete = nullptr;
    QPushButton *m_btnEditNotes = nullptr;
};
