#include "VLAssignmentPropsViewController.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLComboBox.h"
#include "VLCommons.h"
#include "VLCostField.h"
#include "VLDatePicker.h"
#include "VLErrorPopover.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanFormatters.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLResource.h"
#include "VLStepper.h"
#include "VLTask.h"
#include "VLTextField.h"
#include "VLTimephasedData.h"
#include "VLUserInteraction.h"

#include <QtCore/QLocale>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

const QString VLAssignmentPropsTable = QStringLiteral("VLAssignmentPropsStrings");

QString assignmentPropsText(const char *key, const char *fallback)
{
    return VLLocalizedString(VLAssignmentPropsTable, QString::fromLatin1(key), QString::fromLatin1(fallback));
}

constexpr int assignmentPropsCustomContour = int(VLWorkContour::Custom);

// The percent field shows and reads the fraction of work done: "25%" and
// "25" are both a quarter.
QString assignmentPropsPercentText(double fraction)
{
    return QLocale().toString(fraction * 100.0, 'f', 0) + QLatin1Char('%');
}

std::optional<double> assignmentPropsPercentValue(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    double percent = QLocale().toDouble(number.trimmed(), &ok);
    if (!ok)
        percent = number.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(percent / 100.0) : std::nullopt;
}

} // namespace

VLAssignmentPropsViewController *VLAssignmentPropsViewController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLAssignmentPropsViewController *controller = new VLAssignmentPropsViewController;
    return controller;
}

VLAssignmentPropsViewController::VLAssignmentPropsViewController()
{
    buildView();
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorTransient);
    VLPropsPopoverCloseOnEscape(m_popover, [this] { discardEditing(); });
}

void VLAssignmentPropsViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLAssignmentProps"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    layout->setVerticalSpacing(6);
    m_lblTitle = VLPropsPopoverTitleLabel(assignmentPropsText("EditAssignmentTitle", "Assignment"));
    layout->addWidget(m_lblTitle, 0, 0, 1, 4);

    m_cbResource = new VLComboBox;
    m_cbResource->setObjectName(QStringLiteral("cbResource"));
    m_cbResource->lineEdit()->setPlaceholderText(
        assignmentPropsText("EnterOrSelectResource", "Enter or select a resource"));
    m_edtStart = new VLDatePicker;
    m_edtStart->setObjectName(QStringLiteral("edtStart"));
    m_edtFinish = new VLDatePicker;
    m_edtFinish->setObjectName(QStringLiteral("edtFinish"));
    const auto textField = [](const char *name) {
        auto *field = new VLTextField;
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    m_edtUnits = textField("edtUnits");
    m_edtWork = textField("edtWork");
    m_edtOvertimeWork = textField("edtOvertimeWork");
    m_edtComplete = textField("edtComplete");
    m_edtActualWork = textField("edtActualWork");
    m_edtCost = new VLCostField;
    m_edtCost->setObjectName(QStringLiteral("edtCost"));
    m_stUnits = new VLStepper;
    m_stWork = new VLStepper;
    m_stOvertimeWork = new VLStepper;
    m_stCost = new VLStepper;
    m_stComplete = new VLStepper;
    m_stActualWork = new VLStepper;
    m_pbWorkContour = new QComboBox;
    m_pbWorkContour->setObjectName(QStringLiteral("pbWorkContour"));
    for (const char *key :
        { "WorkContourFlat", "WorkContourBackLoaded", "WorkContourFrontLoaded", "WorkContourDoublePeak",
            "WorkContourEarlyPeak", "WorkContourLatePeak", "WorkContourBell", "WorkContourTurtle" })
        m_pbWorkContour->addItem(VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key)));
    m_pbCostRateTable = new QComboBox;
    m_pbCostRateTable->setObjectName(QStringLiteral("pbCostRateTable"));
    for (const char *key : { "CostRateTableA", "CostRateTableB", "CostRateTableC", "CostRateTableD", "CostRateTableE" })
        m_pbCostRateTable->addItem(VLLocalizedString(QStringLiteral("VLInspectorsStrings"), QString::fromLatin1(key)));
    m_btnDone = new QPushButton(assignmentPropsText("Done", "Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);

    // Two columns of label and control; a stepped field carries its stepper.
    const auto place
        = [layout](int row, int column, const char *key, const char *fallback, QWidget *control, VLStepper *stepper) {
              auto *label = new QLabel(assignmentPropsText(key, fallback));
              label->setBuddy(control);
              control->setAccessibleName(label->text());
              layout->addWidget(label, row, column * 2, Qt::AlignRight);
              if (!stepper) {
                  layout->addWidget(control, row, column * 2 + 1);
                  return;
              }
              auto *pair = new QHBoxLayout;
              pair->setSpacing(4);
              pair->addWidget(control, 1);
              pair->addWidget(stepper);
              layout->addLayout(pair, row, column * 2 + 1);
          };
    place(1, 0, "Resource", "Resource:", m_cbResource, nullptr);
    place(2, 0, "Start", "Start:", m_edtStart, nullptr);
    place(2, 1, "Finish", "Finish:", m_edtFinish, nullptr);
    place(3, 0, "Units", "Units:", m_edtUnits, m_stUnits);
    place(3, 1, "WorkContour", "Contour:", m_pbWorkContour, nullptr);
    place(4, 0, "Work", "Work:", m_edtWork, m_stWork);
    place(4, 1, "OvertimeWork", "Overtime:", m_edtOvertimeWork, m_stOvertimeWork);
    place(5, 0, "Cost", "Cost:", m_edtCost, m_stCost);
    place(5, 1, "CostRateTable", "Cost Rate Table:", m_pbCostRateTable, nullptr);
    place(6, 0, "Complete", "% Complete:", m_edtComplete, m_stComplete);
    place(6, 1, "ActualWork", "Actual Work:", m_edtActualWork, m_stActualWork);
    layout->addWidget(m_btnDone, 7, 3, Qt::AlignRight);
    // Tab reads the form row by row, each stepper after its field.
    const QList<QWidget *> tabOrder { m_cbResource, m_edtStart, m_edtFinish, m_edtUnits, m_stUnits, m_pbWorkContour,
        m_edtWork, m_stWork, m_edtOvertimeWork, m_stOvertimeWork, m_edtCost, m_stCost, m_pbCostRateTable, m_edtComplete,
        m_stComplete, m_edtActualWork, m_stActualWork, m_btnDone };
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    for (QWidget *field : std::initializer_list<QWidget *> {
             m_edtUnits, m_edtWork, m_edtOvertimeWork, m_edtCost, m_edtComplete, m_edtActualWork })
        field->setMinimumWidth(110);
    m_cbResource->setMinimumWidth(200);

    m_fields = {
        { m_cbResource, ResourceChanged, VLAssignmentResourceName },
        { m_edtStart, StartChanged, VLAssignmentStart },
        { m_edtFinish, FinishChanged, VLAssignmentFinish },
        { m_edtUnits, UnitsChanged, VLAssignmentUnits },
        { m_edtWork, WorkChanged, VLAssignmentWork },
        { m_edtOvertimeWork, OvertimeWorkChanged, VLAssignmentOvertimeWork },
        { m_edtCost, CostChanged, VLAssignmentCost },
        { m_edtComplete, CompleteChanged, VLAssignmentPercentWorkComplete },
        { m_edtActualWork, ActualWorkChanged, VLAssignmentActualWork },
    };
    connectField(m_cbResource->lineEdit(), m_cbResource, ResourceChanged);
    QObject::connect(m_cbResource, &QComboBox::activated, m_view, [this](int) {
        if (m_filling)
            return;
        m_didChangeFlags |= ResourceChanged;
        onResourceChange();
    });
    for (QLineEdit *edit : std::initializer_list<QLineEdit *> {
             m_edtUnits, m_edtWork, m_edtOvertimeWork, m_edtCost, m_edtComplete, m_edtActualWork })
        connectField(edit, edit, fieldOf(edit)->flag);
    // A date field commits by itself (Return, Tab, leaving it) and reports a
    // changed value; an unreadable text it refuses itself.
    for (VLDatePicker *picker : { m_edtStart, m_edtFinish }) {
        picker->setValueChangedHandler([this, picker] {
            if (m_filling)
                return;
            m_didChangeFlags |= fieldOf(picker)->flag;
            commitField(*fieldOf(picker));
        });
    }
    const auto number = [](double value) { return QVariant(value); };
    connectStepper(
        m_stUnits, assignmentPropsText("Units", "Units:"),
        [this, number](int steps) {
            return number(std::max(0.0, m_currentAssignment->units() + steps * unitsStep(*m_currentAssignment)));
        },
        VLAssignmentUnits);
    connectStepper(
        m_stWork, assignmentPropsText("Work", "Work:"),
        [this, number](
            int steps) { return number(std::max(0.0, m_currentAssignment->work() + steps * workStepMinutes)); },
        VLAssignmentWork);
    connectStepper(
        m_stOvertimeWork, assignmentPropsText("OvertimeWork", "Overtime:"),
        [this, number](int steps) {
            return number(std::max(0.0, std::round(m_currentAssignment->overtimeWork()) + steps * workStepMinutes));
        },
        VLAssignmentOvertimeWork);
    connectStepper(
        m_stCost, assignmentPropsText("Cost", "Cost:"),
        [this, number](int steps) { return number(std::max(0.0, m_currentAssignment->cost() + steps * costStep)); },
        VLAssignmentCost);
    connectStepper(
        m_stComplete, assignmentPropsText("Complete", "% Complete:"),
        [this, number](int steps) {
            const double fraction = double(m_currentAssignment->percentWorkComplete()) / 100.0 + steps * completeStep;
            return number(std::clamp(fraction, 0.0, 1.0));
        },
        VLAssignmentPercentWorkComplete);
    connectStepper(
        m_stActualWork, assignmentPropsText("ActualWork", "Actual Work:"),
        [this, number](int steps) {
            return number(std::max(0.0, std::round(m_currentAssignment->actualWork()) + steps * workStepMinutes));
        },
        VLAssignmentActualWork);
    QObject::connect(m_pbWorkContour, &QComboBox::activated, m_view, [this](int contour) {
        if (!m_filling && m_currentAssignment && contour != assignmentPropsCustomContour)
            setValue(contour, VLAssignmentWorkContour);
    });
    QObject::connect(m_pbCostRateTable, &QComboBox::activated, m_view, [this](int table) {
        if (!m_filling && m_currentAssignment && table >= 0)
            setValue(table, VLAssignmentCostRateTable);
    });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onButtonDoneClicked(); });
    m_view->adjustSize();
}

void VLAssignmentPropsViewController::connectField(QLineEdit *edit, QWidget *control, unsigned flag)
{
    VLPropsPopoverConnectField(
        edit, m_view,
        [this, flag] {
            if (!m_filling)
                m_didChangeFlags |= flag;
        },
        [this, control] {
            if (const Field *field = fieldOf(control))
                commitField(*field);
        });
}

void VLAssignmentPropsViewController::connectStepper(
    VLStepper *stepper, const QString &name, std::function<QVariant(int steps)> value, const QString &column)
{
    VLPropsPopoverConnectStepper(stepper, name, [this, value, column](int steps) {
        if (m_filling || !m_currentAssignment)
            return;
        const QVariant stepped = value(steps);
        // A refused step is told at the field the stepper belongs to.
        const auto at = std::find_if(
            m_fields.cbegin(), m_fields.cend(), [&column](const Field &field) { return field.column == column; });
        if (isValidValue(stepped, column, at == m_fields.cend() ? nullptr : at->control))
            setValue(stepped, column);
    });
}

const VLAssignmentPropsViewController::Field *VLAssignmentPropsViewController::fieldOf(QWidget *control) const
{
    const auto at = std::find_if(
        m_fields.cbegin(), m_fields.cend(), [control](const Field &field) { return field.control == control; });
    return at == m_fields.cend() ? nullptr : &*at;
}

VLProject *VLAssignmentPropsViewController::project() const
{
    return m_currentAssignment ? VLProject::fromPlan(m_currentAssignment->project()) : nullptr;
}

bool VLAssignmentPropsViewController::popoverVisible() const
{
    return m_popover->isShown();
}

double VLAssignmentPropsViewController::unitsStep(const VLAssignment &assignment)
{
    // Work resources by ten percent, material by one unit of its label.
    return assignment.resourceType() == VLResourceKind::Work ? 0.1 : 1.0;
}

// ---- Opening and filling ----

bool VLAssignmentPropsViewController::showRelativeToRect(const QRect &rect, QWidget *view, VLAssignment *assignment)
{
    if (!view || !assignment || !assignment->task())
        return false;
    if (m_popover->isShown()) {
        if (!endEditing()) {
            VLPropsPopoverKeepInFront(m_popover, m_currentView, view);
            return false;
        }
        stopObserving();
    }
    m_currentView = view;
    m_currentAssignment = assignment->shared_from_this();
    if (VLProject *plan = project()) {
        const VLICUNumberFormat *currency = plan->formatters().sharedCurrencyFormatter();
        m_edtCost->setFormatter(
            [currency](double value) { return currency ? currency->format(value) : QString::number(value); });
    }
    updateResourceList(assignment);
    initControls();
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeLeft);
    m_cbResource->setFocus(Qt::PopupFocusReason);
    startObserving();
    return true;
}

void VLAssignmentPropsViewController::updateResourceList(VLAssignment *assignment)
{
    m_resources.clear();
    VLProject *plan = assignment ? VLProject::fromPlan(assignment->project()) : nullptr;
    VLTask *task = assignment ? assignment->task() : nullptr;
    if (plan && task) {
        const bool onProjectTask = task == plan->projectTask();
        const VLResourceKind type = assignment->resourceType();
        for (VLResource *resource : plan->resourceList().resourcesSortedByName()) {
            if (!resource || resource->name().isEmpty() || resource->type() != type
                || resource->budget() != onProjectTask)
                continue;
            // Resources the task has already through its other assignments.
            const bool taken = resource != assignment->resource()
                && std::any_of(task->assignments().begin(), task->assignments().end(),
                    [resource](const auto &other) { return other && other->resource() == resource; });
            if (!taken)
                m_resources.append(resource);
        }
    }
    const bool filling = m_filling;
    m_filling = true;
    const QString text = m_cbResource->currentText();
    {
        const QSignalBlocker blocker(m_cbResource);
        m_cbResource->clear();
        for (const VLResource *resource : std::as_const(m_resources))
            m_cbResource->addItem(resource->name());
        m_cbResource->setCurrentIndex(-1);
        m_cbResource->setEditText(text);
    }
    m_filling = filling;
}

void VLAssignmentPropsViewController::initControls()
{
    VLAssignment *assignment = m_currentAssignment.get();
    if (!assignment)
        return;
    m_filling = true;
    m_didChangeFlags = 0;
    const VLResource *resource = assignment->resource();
    m_cbResource->setEditText(resource ? resource->name() : QString());
    const auto showDate = [](VLDatePicker *picker, VLDateTime date) {
        picker->setObjectValue(isDate(date) ? QVariant(dateFromVLDateTime(date)) : QVariant());
    };
    showDate(m_edtStart, assignment->start());
    showDate(m_edtFinish, assignment->finish());
    if (m_pbWorkContour->count() > assignmentPropsCustomContour)
        m_pbWorkContour->removeItem(assignmentPropsCustomContour);

    const VLResourceKind type = assignment->resourceType();
    const bool cost = type == VLResourceKind::Cost;
    if (cost) {
        for (QLineEdit *field : { m_edtUnits, m_edtWork, m_edtOvertimeWork, m_edtActualWork })
            field->clear();
        m_pbWorkContour->setCurrentIndex(int(assignment->workContour()));
        m_pbCostRateTable->setCurrentIndex(-1);
        m_edtCost->setText(m_edtCost->formattedValue(assignment->cost()));
    } else {
        m_edtUnits->setText(assignment->unitString());
        m_edtWork->setText(assignment->workString());
        m_edtOvertimeWork->setText(type == VLResourceKind::Work ? assignment->overtimeWorkString() : QString());
        if (int(assignment->workContour()) == assignmentPropsCustomContour)
            m_pbWorkContour->addItem(VLLocalizedString(
                VLStandardStringTable, QStringLiteral("WorkContourCustom"), QStringLiteral("Custom")));
        m_pbWorkContour->setCurrentIndex(int(assignment->workContour()));
        m_pbCostRateTable->setCurrentIndex(int(assignment->costRateTable()));
        m_edtCost->clear();
        m_edtActualWork->setText(VLAssignment::workStringValue(
            assignment->actualWork(), assignment->project(), type, resource ? resource->materialLabel() : QString()));
    }
    m_edtComplete->setText(assignmentPropsPercentText(double(assignment->percentWorkComplete()) / 100.0));
    for (QWidget *control : std::initializer_list<QWidget *> { m_edtUnits, m_stUnits, m_edtWork, m_stWork,
             m_pbWorkContour, m_pbCostRateTable, m_edtActualWork, m_stActualWork })
        control->setEnabled(!cost);
    for (QWidget *control : std::initializer_list<QWidget *> { m_edtOvertimeWork, m_stOvertimeWork })
        control->setEnabled(type == VLResourceKind::Work);
    m_edtCost->setEnabled(cost);
    m_stCost->setEnabled(cost);
    m_didChangeFlags = 0;
    m_filling = false;
}

// ---- Validation and commits ----

QVariant VLAssignmentPropsViewController::fieldValue(const Field &field) const
{
    if (auto *picker = dynamic_cast<VLDatePicker *>(field.control))
        return picker->objectValue();
    if (field.control == m_cbResource)
        return m_cbResource->currentText();
    const QString text = static_cast<QLineEdit *>(field.control)->text();
    if (field.control == m_edtCost) {
        const VLProject *plan = project();
        const VLICUNumberFormat *currency = plan ? plan->formatters().sharedCurrencyFormatter() : nullptr;
        std::optional<double> amount = currency ? currency->parse(text) : std::nullopt;
        if (!amount) {
            bool ok = false;
            const double plain = QLocale().toDouble(text.trimmed(), &ok);
            amount = ok ? std::optional<double>(plain) : std::nullopt;
        }
        // A text that reads as no amount is refused as such.
        return amount ? QVariant(*amount) : QVariant(text);
    }
    if (field.control == m_edtComplete) {
        const std::optional<double> fraction = assignmentPropsPercentValue(text);
        return fraction ? QVariant(*fraction) : QVariant();
    }
    return text;
}

bool VLAssignmentPropsViewController::isValidValue(const QVariant &value, const QString &column, QWidget *control)
{
    if (!m_currentAssignment)
        return false;
    // The model judges percent work complete as a whole percentage; the
    // field holds the fraction.
    QVariant judged = value;
    if (column == VLAssignmentPercentWorkComplete && !value.isNull())
        judged = qint64(std::round(value.toDouble() * 100.0));
    QString error("");
    if (m_currentAssignment->isValidValue(judged, column, &error)) {
        VLErrorPopover::closePopover();
        return true;
    }
    if (control && !error.isEmpty())
        VLErrorPopover::showRelativeToRect(control->rect(), control, error);
    VLUserInteraction::current()->beep();
    return false;
}

bool VLAssignmentPropsViewController::commitField(const Field &field)
{
    if (m_filling || !m_currentAssignment || !(m_didChangeFlags & field.flag))
        return true;
    if (field.control == m_cbResource)
        return onResourceChange();
    const QVariant value = fieldValue(field);
    if (!isValidValue(value, field.column, field.control)) {
        field.control->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_didChangeFlags &= ~field.flag;
    setValue(value, field.column);
    return true;
}

bool VLAssignmentPropsViewController::onResourceChange()
{
    if (m_filling || !m_currentAssignment)
        return true;
    const QString text = m_cbResource->currentText();
    const VLResource *resource = m_currentAssignment->resource();
    // The same resource in another case is no change.
    if (resource && resource->name().compare(text, Qt::CaseInsensitive) == 0) {
        m_didChangeFlags &= ~ResourceChanged;
        VLErrorPopover::closePopover();
        return true;
    }
    if (!isValidValue(text, VLAssignmentResourceName, m_cbResource)) {
        m_cbResource->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_didChangeFlags &= ~ResourceChanged;
    setValue(text, VLAssignmentResourceName);
    return true;
}

void VLAssignmentPropsViewController::setValue(const QVariant &value, const QString &column)
{
    // The assignment posts its change, which refills the controls.
    m_currentAssignment->setValue(value, column, VLChange::RegisterUndo | VLChange::Notify, nullptr);
}

bool VLAssignmentPropsViewController::endEditing()
{
    for (const Field &field : std::as_const(m_fields)) {
        if ((m_didChangeFlags & field.flag) && !commitField(field))
            return false;
    }
    return true;
}

// ---- Observing and closing ----

void VLAssignmentPropsViewController::startObserving()
{
    VLProject *plan = project();
    const void *document = plan ? plan->notificationObject() : nullptr;
    if (!document)
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.addObserver(
        VLAssignmentDidChangeNotification, document,
        [this](const VLNotification &) {
            if (m_popover->isShown())
                initControls();
        },
        this);
    // An assignment taken off its task is no longer edited here.
    center.addObserver(
        VLNumberOfAssignmentsDidChangeNotification, document,
        [this](const VLNotification &) {
            VLAssignment *assignment = m_currentAssignment.get();
            VLTask *task = assignment ? assignment->task() : nullptr;
            const bool assigned = task
                && std::any_of(task->assignments().begin(), task->assignments().end(),
                    [assignment](const auto &other) { return other.get() == assignment; });
            if (assigned || !m_popover->isShown())
                return;
            // What was typed has nowhere to go.
            m_didChangeFlags = 0;
            m_popover->close();
        },
        this);
    center.addObserver(
        VLNumberOfResourcesDidChangeNotification, document,
        [this](const VLNotification &) { updateResourceList(m_currentAssignment.get()); }, this);
    // The question must not hide behind the popover.
    center.addObserver(
        VLShedulingMessageWillShowNotification, document,
        [this](const VLNotification &) {
            if (m_popover->isShown())
                m_popover->close();
        },
        this);
}

void VLAssignmentPropsViewController::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLAssignmentPropsViewController::discardEditing()
{
    m_cbResource->cancelOperation();
    for (VLTextField *field :
        { m_edtUnits, m_edtWork, m_edtOvertimeWork, static_cast<VLTextField *>(m_edtCost), m_edtComplete,
            m_edtActualWork })
        field->cancelOperation();
    // A date field commits when it is left; its edit goes first.
    for (VLDatePicker *picker : { m_edtStart, m_edtFinish })
        picker->cancelOperation();
    m_didChangeFlags = 0;
    VLErrorPopover::closePopover();
}

void VLAssignmentPropsViewController::onButtonDoneClicked()
{
    if (!endEditing()) {
        VLUserInteraction::current()->beep();
        return;
    }
    m_popover->close();
    VLErrorPopover::closePopover();
}

bool VLAssignmentPropsViewController::popoverShouldClose(VLPopover *)
{
    if (endEditing())
        return true;
    VLUserInteraction::current()->beep();
    return false;
}

void VLAssignmentPropsViewController::popoverDidClose(VLPopover *)
{
    stopObserving();
    m_currentView = nullptr;
    m_currentAssignment.reset();
    m_didChangeFlags = 0;
}
