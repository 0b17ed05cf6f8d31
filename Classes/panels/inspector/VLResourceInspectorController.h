// The page of the entry inspector for resources: name, type, budget flag,
// material label, maximum units, base calendar, rates, cost per use,
// accrual, notes and the contact fields of the resources selected in the
// view with the focus (the resource sheet, the resource usage view). One
// resource shows its values; several show what they share and mark the
// rest as mixed. Every control commits its value to all of them at once
// (VLInspectorCommit: one undo step, one recalculation, one notification);
// which controls are enabled follows the resources' type, budget flag and
// assignments. The cost rate tables button opens the editor of the one
// selected resource's five tables.
#pragma once

#include "VLInspectorFieldsController.h"
#include "VLInspectorForm.h"

#include <QtCore/QVariant>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class VLCostRateTablesEditor;
class VLEntry;
class VLProject;
class VLResource;
class VLStepper;

class VLResourceInspectorController : public VLInspectorFieldsController
{
public:
    // The change flags, one per text field, in this order.
    enum ChangeFlag : quint32 {
        ResName = 1 << 0,
        ResMaterialLabel = 1 << 1,
        ResMaxUnits = 1 << 2,
        ResStandardRate = 1 << 3,
        ResOvertimeRate = 1 << 4,
        ResCostPerUse = 1 << 5,
        ResInitials = 1 << 6,
        ResCode = 1 << 7,
        ResEmail = 1 << 8,
        ResPhone = 1 << 9,
        ResState = 1 << 10,
        ResCountry = 1 << 11,
        ResZip = 1 << 12,
        ResCity = 1 << 13,
        ResStreet = 1 << 14,
    };
    static constexpr int MultipleTag = -1;

    explicit VLResourceInspectorController(QObject *parent = nullptr);
    ~VLResourceInspectorController() override;

    void setDocument(VLPlanDocument *document) override;
    void clearData() override;
    bool isValidValue(const QVariant &value, QWidget *control) override;
    void updateCalendars();

    // Commits the value of the column to every selected resource.
    void setValue(const QVariant &value, const QString &column) override;
    void onBtnEditWorkingTimeClicked();
    void onButtonEditNotesClicked();
    // Opens the cost rate tables editor of the one selected resource.
    void onCostRateTableBtnClicked();

    // The number a percent text stands for (1 = 100 %): "150", "150%" and
    // "150 %" alike; none for a text without a number.
    static std::optional<double> maxUnitsFromText(const QString &text);
    static QString maxUnitsText(double units);

    VLResource *currentResource() const { return m_currentResource; }
    VLCostRateTablesEditor *costRateTablesEditor() const;

    QLineEdit *nameField() const { return m_edtName; }
    QComboBox *typePopUp() const { return m_pbType; }
    QCheckBox *budgetCheckBox() const { return m_cbBudget; }
    QLineEdit *materialLabelField() const { return m_edtMaterialLabel; }
    QLineEdit *maxUnitsField() const { return m_edtMaxUnits; }
    VLStepper *maxUnitsStepper() const { return m_stMaxUnits; }
    QComboBox *calendarPopUp() const { return m_pbCalendar; }
    QPushButton *editWorkingTimeButton() const { return m_btnEditWorkingTime; }
    QLineEdit *standardRateField() const { return m_edtStandardRate; }
    VLStepper *standardRateStepper() const { return m_stStandardRate; }
    QLineEdit *overtimeRateField() const { return m_edtOvertimeRate; }
    VLStepper *overtimeRateStepper() const { return m_stOvertimeRate; }
    QLineEdit *costPerUseField() const { return m_edtCostPerUse; }
    VLStepper *costPerUseStepper() const { return m_stCostPerUse; }
    QComboBox *costAccrualPopUp() const { return m_pbCostAccrual; }
    QPushButton *costRateTableButton() const { return m_btnCostRateTable; }
    QPushButton *notesButton() const { return m_btnNotes; }
    // The contact fields by their column (VLResourceEmailAddress, ...).
    QLineEdit *extrasField(const QString &column) const { return textFieldForColumn(column); }

protected:
    void initView() override;
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override;

    QVariant valueForControl(QWidget *control, const QString &text) const override;
    bool isValidForColumn(const QVariant &value, const QString &column, QString *error) const override;
    qint64 pageEntryType() const override;
    void showEntries(const QList<VLEntry *> &entries, VLProject &plan) override;
    void observeDocument(VLDocumentSignals &signals_) override;

private:
    void buildControls();
    void connectControls();
    void commitPopUp(QComboBox *popUp, const QString &column);
    void setEnabledStates(int count, bool typeCommon, int type, bool budgetOff, bool anyAssignments);

    VLResource *m_currentResource = nullptr;
    VLInspectorPanel m_general, m_cost, m_notes, m_extras;
    QLineEdit *m_edtName = nullptr;
    QComboBox *m_pbType = nullptr;
    QCheckBox *m_cbBudget = nullptr;
    QLineEdit *m_edtMaterialLabel = nullptr;
    QLineEdit *m_edtMaxUnits = nullptr;
    VLStepper *m_stMaxUnits = nullptr;
    QComboBox *m_pbCalendar = nullptr;
    QPushButton *m_btnEditWorkingTime = nullptr;
    QLineEdit *m_edtStandardRate = nullptr;
    VLStepper *m_stStandardRate = nullptr;
    QLineEdit *m_edtOvertimeRate = nullptr;
    VLStepper *m_stOvertimeRate = nullptr;
    QLineEdit *m_edtCostPerUse = nullptr;
    VLStepper *m_stCostPerUse = nullptr;
    QComboBox *m_pbCostAccrual = nullptr;
    QPushButton *m_btnCostRateTable = nullptr;
    QPushButton *m_btnNotes = nullptr;
};
