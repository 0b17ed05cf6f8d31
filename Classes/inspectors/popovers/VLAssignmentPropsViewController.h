// The popover that edits one assignment in place: its resource, dates,
// units, work, overtime, contour, cost, cost rate table, percent work
// complete and actual work. The task inspector's assignments table opens it,
// and so does a double click on an assignment row of the task usage view.
// Every edit goes to the assignment at once, one undo step each; a refused
// value stays in its field with the model's message beside it, and the
// popover neither closes nor switches to another assignment until it is
// mended. While shown it refills itself from every change of the
// assignment and closes before a scheduling question shows.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class VLAssignment;
class VLComboBox;
class VLCostField;
class VLDatePicker;
class VLPopover;
class VLProject;
class VLResource;
class VLStepper;
class VLTask;
class VLTextField;

class VLAssignmentPropsViewController : private VLPopoverDelegate
{
public:
    // The change flags: set by typing into a field, cleared by every refill.
    enum ChangeFlag : unsigned {
        ResourceChanged = 1,
        StartChanged = 2,
        FinishChanged = 4,
        UnitsChanged = 8,
        WorkChanged = 16,
        OvertimeWorkChanged = 32,
        CostChanged = 64,
        CompleteChanged = 128,
        ActualWorkChanged = 256,
    };

    static VLAssignmentPropsViewController *sharedController();

    // Opens the popover for the assignment beside rect of view; false when
    // the popover shows a refused edit of another assignment.
    bool showRelativeToRect(const QRect &rect, QWidget *view, VLAssignment *assignment);
    bool popoverVisible() const;
    void updateResourceList(VLAssignment *assignment);
    void initControls();
    // Commits the fields typed into; false while one is refused.
    bool endEditing();
    // Drops what is typed but not yet committed, refused or not.
    void discardEditing();
    void onButtonDoneClicked();

    // One stepper click of each stepped value; the units step depends on
    // the resource's type.
    static double unitsStep(const VLAssignment &assignment);
    static constexpr double workStepMinutes = 60.0;
    static constexpr double costStep = 1.0;
    static constexpr double completeStep = 0.1;

    VLPopover *popover() const { return m_popover; }
    VLAssignment *currentAssignment() const { return m_currentAssignment.get(); }
    QWidget *currentView() const { return m_currentView; }
    unsigned didChangeFlags() const { return m_didChangeFlags; }
    const QList<VLResource *> &resources() const { return m_resources; }

    QLabel *titleLabel() const { return m_lblTitle; }
    VLComboBox *resourceField() const { return m_cbResource; }
    VLDatePicker *startField() const { return m_edtStart; }
    VLDatePicker *finishField() const { return m_edtFinish; }
    VLTextField *unitsField() const { return m_edtUnits; }
    VLStepper *unitsStepper() const { return m_stUnits; }
    VLTextField *workField() const { return m_edtWork; }
    VLStepper *workStepper() const { return m_stWork; }
    VLTextField *overtimeWorkField() const { return m_edtOvertimeWork; }
    VLStepper *overtimeWorkStepper() const { return m_stOvertimeWork; }
    QComboBox *workContourPopUp() const { return m_pbWorkContour; }
    VLCostField *costField() const { return m_edtCost; }
    VLStepper *costStepper() const { return m_stCost; }
    QComboBox *costRateTablePopUp() const { return m_pbCostRateTable; }
    VLTextField *completeField() const { return m_edtComplete; }
    VLStepper *completeStepper() const { return m_stComplete; }
    VLTextField *actualWorkField() const { return m_edtActualWork; }
    VLStepper *actualWorkStepper() const { return m_stActualWork; }
    QPushButton *doneButton() const { return m_btnDone; }

private:
    // What one typed field edits.
    struct Field {
        QWidget *control;
        unsigned flag;
        QString column;
    };

    VLAssignmentPropsViewController();
    void buildView();
    void connectField(QLineEdit *edit, QWidget *control, unsigned flag);
    void connectStepper(
        VLStepper *stepper, const QString &name, std::function<QVariant(int steps)> value, const QString &column);
    const Field *fieldOf(QWidget *control) const;
    // The value a field's text stands for, as the column takes it.
    QVariant fieldValue(const Field &field) const;
    // Validates the value for the column; a refusal is shown at the control.
    bool isValidValue(const QVariant &value, const QString &column, QWidget *control);
    // Commits a field when it was typed into; false when refused.
    bool commitField(const Field &field);
    bool onResourceChange();
    void setValue(const QVariant &value, const QString &column);
    bool popoverShouldClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;
    void startObserving();
    void stopObserving();
    VLProject *project() const;

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    VLComboBox *m_cbResource = nullptr;
    VLDatePicker *m_edtStart = nullptr;
    VLDatePicker *m_edtFinish = nullptr;
    VLTextField *m_edtUnits = nullptr;
    VLStepper *m_stUnits = nullptr;
    VLTextField *m_edtWork = nullptr;
    VLStepper *m_stWork = nullptr;
    VLTextField *m_edtOvertimeWork = nullptr;
    VLStepper *m_stOvertimeWork = nullptr;
    QComboBox *m_pbWorkContour = nullptr;
    VLCostField *m_edtCost = nullptr;
    VLStepper *m_stCost = nullptr;
    QComboBox *m_pbCostRateTable = nullptr;
    VLTextField *m_edtComplete = nullptr;
    VLStepper *m_stComplete = nullptr;
    VLTextField *m_edtActualWork = nullptr;
    VLStepper *m_stActualWork = nullptr;
    QPushButton *m_btnDone = nullptr;
    QList<Field> m_fields;

    QList<VLResource *> m_resources;
    // Held while shown: an assignment removed meanwhile stays readable.
    std::shared_ptr<VLAssignment> m_currentAssignment;
    QPointer<QWidget> m_currentView;
    unsigned m_didChangeFlags = 0;
    bool m_filling = false;
};
