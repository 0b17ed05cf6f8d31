// The popover that shows one resource beside its row in the resources
// library and edits its main values in place: name, material label,
// maximum units, calendar, standard and overtime rate, cost per use,
// accrual and budget, with its type, dates, peak units, work, overtime
// work, cost and overallocation to read. Every edit goes to the resource
// at once, one undo step each; a refused value stays in its field with the
// model's message beside it, and the popover neither closes nor moves to
// another resource until it is mended. It refills itself from every change
// of the resource and closes before a scheduling question shows.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class VLCostField;
class VLPopover;
class VLProject;
class VLResource;
class VLStepper;
class VLTextField;

class VLResourcePropsViewController : private VLPopoverDelegate
{
public:
    enum ChangeFlag : unsigned {
        NameChanged = 1,
        MaterialLabelChanged = 2,
        MaxUnitsChanged = 4,
        StandardRateChanged = 8,
        OvertimeRateChanged = 16,
        CostPerUseChanged = 32,
    };

    static VLResourcePropsViewController *sharedController();

    // Opens the popover for the resource beside rect of view (or moves it
    // there); false while the popover holds a refused edit.
    bool showRelativeToRect(const QRect &rect, QWidget *view, VLResource *resource);
    void hidePopover();
    bool popoverVisible() const;
    // The name field takes the keyboard (after a resource was added).
    void focusInitialControl();
    // Commits the fields typed into; false while one is refused.
    bool endEditing();
    void onButtonDoneClicked();
    void initControls();
    // Opens the resource's working-time sheet; the opener gives the way.
    void setEditWorkingTimesHandler(std::function<void(VLResource *)> handler) { m_editWorkingTimes = std::move(handler); }

    VLPopover *popover() const { return m_popover; }
    VLResource *currentResource() const { return m_currentResource.get(); }
    QWidget *currentView() const { return m_currentView; }
    unsigned didChangeFlags() const { return m_didChangeFlags; }

    VLTextField *nameField() const { return m_edtName; }
    VLTextField *materialLabelField() const { return m_edtMaterialLabel; }
    VLTextField *maxUnitsField() const { return m_edtMaxUnits; }
    VLStepper *maxUnitsStepper() const { return m_stMaxUnits; }
    QComboBox *calendarPopUp() const { return m_pbCalendar; }
    QPushButton *editWorkingTimeButton() const { return m_btnEditWorkingTime; }
    VLTextField *standardRateField() const { return m_edtStandardRate; }
    VLStepper *standardRateStepper() const { return m_stStandardRate; }
    VLTextField *overtimeRateField() const { return m_edtOvertimeRate; }
    VLStepper *overtimeRateStepper() const { return m_stOvertimeRate; }
    VLCostField *costPerUseField() const { return m_edtCostPerUse; }
    VLStepper *costPerUseStepper() const { return m_stCostPerUse; }
    QComboBox *costAccrualPopUp() const { return m_pbCostAccrual; }
    QCheckBox *budgetCheckBox() const { return m_cbBudget; }
    QLineEdit *typeField() const { return m_edtType; }
    QLineEdit *startField() const { return m_edtStart; }
    QLineEdit *finishField() const { return m_edtFinish; }
    QLineEdit *unitsField() const { return m_edtUnits; }
    QLineEdit *workField() const { return m_edtWork; }
    QLineEdit *overtimeWorkField() const { return m_edtOvertimeWork; }
    QLineEdit *costField() const { return m_edtCost; }
    QCheckBox *overallocatedCheckBox() const { return m_cbOverallocated; }
    QPushButton *doneButton() const { return m_btnDone; }

    // The number a rate text shows, without currency and grouping: what a
    // stepper click counts from.
    static double floatValueForRate(const QString &text, const VLProject *project);

private:
    struct Field {
        QLineEdit *control;
        unsigned flag;
        QString column;
    };

    VLResourcePropsViewController();
    void buildView();
    void updateCalendars();
    const Field *fieldOf(const QWidget *control) const;
    QVariant fieldValue(const Field &field) const;
    bool isValidValue(const QVariant &value, const QString &column, QWidget *control);
    bool commitField(const Field &field);
    void setValue(const QVariant &value, const QString &column);
    void stepRate(VLTextField *field, const QString &column, int steps);
    bool popoverShouldClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;
    void startObserving();
    void stopObserving();
    VLProject *project() const;

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    VLTextField *m_edtName = nullptr;
    VLTextField *m_edtMaterialLabel = nullptr;
    VLTextField *m_edtMaxUnits = nullptr;
    VLStepper *m_stMaxUnits = nullptr;
    QComboBox *m_pbCalendar = nullptr;
    QPushButton *m_btnEditWorkingTime = nullptr;
    VLTextField *m_edtStandardRate = nullptr;
    VLStepper *m_stStandardRate = nullptr;
    VLTextField *m_edtOvertimeRate = nullptr;
    VLStepper *m_stOvertimeRate = nullptr;
    VLCostField *m_edtCostPerUse = nullptr;
    VLStepper *m_stCostPerUse = nullptr;
    QComboBox *m_pbCostAccrual = nullptr;
    QCheckBox *m_cbBudget = nullptr;
    QLineEdit *m_edtType = nullptr;
    QLineEdit *m_edtStart = nullptr;
    QLineEdit *m_edtFinish = nullptr;
    QLineEdit *m_edtUnits = nullptr;
    QLineEdit *m_edtWork = nullptr;
    QLineEdit *m_edtOvertimeWork = nullptr;
    QLineEdit *m_edtCost = nullptr;
    QCheckBox *m_cbOverallocated = nullptr;
    QPushButton *m_btnDone = nullptr;
    QList<Field> m_fields;

    std::shared_ptr<VLResource> m_currentResource;
    QPointer<QWidget> m_currentView;
    std::function<void(VLResource *)> m_editWorkingTimes;
    unsigned m_didChangeFlags = 0;
    bool m_filling = false;
};
