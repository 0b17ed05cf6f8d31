#include "VLAssignmentInspectorController.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLComboBox.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLDocumentSignals.h"
#include "VLErrorPopover.h"
#include "VLFooterView.h"
#include "VLICUNumberFormat.h"
#include "VLInspectorCellView.h"
#include "VLInspectorCommit.h"
#include "VLInspectorHost.h"
#include "VLLocalizedString.h"
#include "VLNotesEditController.h"
#include "VLPlanDocument.h"
#include "VLPlanFormatters.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStepper.h"
#include "VLTask.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int assignmentPageCustomContour = int(VLWorkContour::Custom);

// The values the page shows, read from one assignment.
enum AssignmentField {
    AsgFieldName,
    AsgFieldType,
    AsgFieldBudget,
    AsgFieldUnitsText,
    AsgFieldUnits,
    AsgFieldWorkText,
    AsgFieldWork,
    AsgFieldOvertimeText,
    AsgFieldOvertime,
    AsgFieldCostRateTable,
    AsgFieldCost,
    AsgFieldContour,
    AsgFieldStart,
    AsgFieldFinish,
    AsgFieldPercent,
    AsgFieldCount
};

QVariant assignmentFieldValue(const VLAssignment &assignment, int field)
{
    const VLResource *resource = assignment.resource();
    const QString label = resource ? resource->materialLabel() : QString();
    switch (field) {
    case AsgFieldName:
        return resource ? resource->name() : QString();
    case AsgFieldType:
        return int(assignment.resourceType());
    case AsgFieldBudget:
        return resource && resource->budget();
    case AsgFieldUnitsText:
        return assignment.unitString();
    case AsgFieldUnits:
        return assignment.units();
    case AsgFieldWorkText:
        return VLAssignment::workStringValue(assignment.work(), assignment.project(), assignment.resourceType(), label);
    case AsgFieldWork:
        return assignment.work();
    case AsgFieldOvertimeText:
        return VLAssignment::workStringValue(
            assignment.overtimeWork(), assignment.project(), assignment.resourceType(), label);
    case AsgFieldOvertime:
        return assignment.overtimeWork();
    case AsgFieldCostRateTable:
        return qint64(assignment.costRateTable());
    case AsgFieldCost:
        return assignment.cost();
    case AsgFieldContour:
        return int(assignment.workContour());
    case AsgFieldStart:
        return qint64(assignment.start());
    case AsgFieldFinish:
        return qint64(assignment.finish());
    case AsgFieldPercent:
        return double(assignment.percentWorkComplete()) / 100.0;
    default:
        return {};
    }
}

// The fields a kind of assignment has no value in.
constexpr AssignmentField assignmentQuantityFields[] = { AsgFieldUnitsText, AsgFieldUnits, AsgFieldWorkText, AsgFieldWork, AsgFieldOvertimeText,
    AsgFieldOvertime };
constexpr AssignmentField assignmentBudgetFields[] = { AsgFieldUnitsText, AsgFieldUnits, AsgFieldWorkText, AsgFieldWork, AsgFieldOvertimeText,
    AsgFieldOvertime, AsgFieldCostRateTable, AsgFieldCost, AsgFieldContour, AsgFieldStart, AsgFieldFinish, AsgFieldPercent };

QString assignmentPagePercentText(double fraction)
{
    return QLocale().toString(fraction * 100.0, 'f', 0) + QStringLiteral(" %");
}

std::optional<double> assignmentPageFraction(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    bool ok = false;
    double percent = QLocale().toDouble(number.trimmed(), &ok);
    if (!ok)
        percent = number.trimmed().toDouble(&ok);
    return ok && std::isfinite(percent) ? std::optional<double>(percent / 100.0) : std::nullopt;
}

} // namespace

VLAssignmentInspectorController::VLAssignmentInspectorController(QObject *parent)
    : VLInspectorFieldsController(parent)
{
    m_resources.reserve(10);
}

VLAssignmentInspectorController::~VLAssignmentInspectorController() = default;

void VLAssignmentInspectorController::buildControls()
{
    m_cbResource = new VLComboBox;
    m_cbResource->setObjectName(QStringLiteral("VLAssignmentInspectorResource"));
    m_cbResource->setEditable(true);
    m_edtUnits = VLInspectorMakeField("VLAssignmentInspectorUnits");
    m_stUnits = VLInspectorMakeStepper(
        "VLAssignmentInspectorUnitsStepper", VLInspectorText("AssignmentUnitsStepper"), 10, 100'000);
    m_edtWork = VLInspectorMakeField("VLAssignmentInspectorWork");
    m_stWork = VLInspectorMakeStepper(
        "VLAssignmentInspectorWorkStepper", VLInspectorText("AssignmentWorkStepper"), 60, 1'000'000'000);
    m_edtOvertimeWork = VLInspectorMakeField("VLAssignmentInspectorOvertimeWork");
    m_stOvertimeWork = VLInspectorMakeStepper(
        "VLAssignmentInspectorOvertimeWorkStepper", VLInspectorText("AssignmentOvertimeWorkStepper"), 60, 1'000'000'000);
    m_pbWorkContour = VLInspectorMakePopUp("VLAssignmentInspectorWorkContour",
        { VLInspectorStandardText("WorkContourFlat"), VLInspectorStandardText("WorkContourBackLoaded"),
            VLInspectorStandardText("WorkContourFrontLoaded"), VLInspectorStandardText("WorkContourDoublePeak"),
            VLInspectorStandardText("WorkContourEarlyPeak"), VLInspectorStandardText("WorkContourLatePeak"),
            VLInspectorStandardText("WorkContourBell"), VLInspectorStandardText("WorkContourTurtle") });
    m_edtCost = VLInspectorMakeField("VLAssignmentInspectorCost");
    m_stCost = VLInspectorMakeStepper(
        "VLAssignmentInspectorCostStepper", VLInspectorText("AssignmentCostStepper"), 1, 1'000'000'000);
    m_pbCostRateTable = VLInspectorMakePopUp("VLAssignmentInspectorCostRateTable",
        { VLInspectorText("CostRateTableA"), VLInspectorText("CostRateTableB"), VLInspectorText("CostRateTableC"),
            VLInspectorText("CostRateTableD"), VLInspectorText("CostRateTableE") });
    m_dpStart = VLInspectorMakeDatePicker("VLAssignmentInspectorStart");
    m_dpFinish = VLInspectorMakeDatePicker("VLAssignmentInspectorFinish");
    m_cbComplete = VLInspectorMakeCheckBox("VLAssignmentInspectorComplete", VLInspectorText("AssignmentCompleteCheckBox"));
    m_edtPercentComplete = VLInspectorMakeField("VLAssignmentInspectorPercentComplete");
    m_stPercentComplete = VLInspectorMakeStepper(
        "VLAssignmentInspectorPercentCompleteStepper", VLInspectorText("AssignmentPercentCompleteStepper"), 10, 100);
    m_btnEditNotes = new QPushButton(VLInspectorText("VLEntryNotesEditButtonTitle"));
    m_btnEditNotes->setObjectName(QStringLiteral("VLAssignmentInspectorNotesButton"));
    m_btnEditNotes->setAccessibleName(m_btnEditNotes->text());

    // The resource is replaced by its own action, not on every end of editing.
    addTextField(m_cbResource->lineEdit(), VLAssignmentResourceName, AssignmentResource, m_cbResource, false);
    struct Typed {
        QLineEdit *field;
        const QString &column;
        ChangeFlag flag;
    };
    for (const Typed &typed : { Typed { m_edtUnits, VLAssignmentUnits, AssignmentUnits },
             Typed { m_edtWork, VLAssignmentWork, AssignmentWork },
             Typed { m_edtOvertimeWork, VLAssignmentOvertimeWork, AssignmentOvertimeWork },
             Typed { m_edtCost, VLAssignmentCost, AssignmentCost },
             Typed { m_edtPercentComplete, VLAssignmentPercentWorkComplete, AssignmentComplete } })
        addTextField(typed.field, typed.column, typed.flag);
    m_general = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_general,
        { { VLInspectorText("AssignmentResource"), { m_cbResource } },
            { VLInspectorText("AssignmentUnits"), { m_edtUnits, m_stUnits } },
            { VLInspectorText("AssignmentWork"), { m_edtWork, m_stWork } },
            { VLInspectorText("AssignmentOvertimeWork"), { m_edtOvertimeWork, m_stOvertimeWork } },
            { VLInspectorText("AssignmentWorkContour"), { m_pbWorkContour } },
            { VLInspectorText("AssignmentCost"), { m_edtCost, m_stCost } },
            { VLInspectorText("AssignmentCostRateTable"), { m_pbCostRateTable } } });
    m_appointments = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_appointments,
        { { VLInspectorText("AssignmentStart"), { m_dpStart } },
            { VLInspectorText("AssignmentFinish"), { m_dpFinish } } });
    m_progress = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_progress,
        { { VLInspectorText("AssignmentComplete"), { m_edtPercentComplete, m_stPercentComplete } },
            { QString(), { m_cbComplete } } });
    m_notes = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_notes, { { VLInspectorText("VLEntryNotesLabel"), { m_btnEditNotes } } });
}

void VLAssignmentInspectorController::initView()
{
    VLInspectorController::initView();
    if (footerView())
        footerView()->setDrawBorderLine(true);
    buildControls();
    connectControls();
}

void VLAssignmentInspectorController::prepareTreeWithRoot(VLInspectorTreeNode *root)
{
    appendPanelGroups(root,
        { { "VLGroupCellAssignmentGeneral", "VLAssignmentGeneralExpanded", "GroupAssignmentGeneral", true,
            { { "AssignmentGeneral", "General", m_general },
                { "AssignmentAppointments", "Appointments", m_appointments },
                { "AssignmentProgress", "Progress", m_progress }, { "AssignmentNotes", "Notes", m_notes } } } });
}

void VLAssignmentInspectorController::connectControls()
{
    m_cbResource->setAction([this] { onResourceChanged(); });
    QObject::connect(m_cbResource, &QComboBox::activated, this, [this] {
        m_didChangeFlags |= AssignmentResource;
        onResourceChanged();
    });
    QObject::connect(m_cbResource->lineEdit(), &QLineEdit::editingFinished, this, [this] { onResourceChanged(); });
    struct Dated {
        VLDatePicker *picker;
        ChangeFlag flag;
        const QString &column;
    };
    for (const Dated &dated : { Dated { m_dpStart, AssignmentStart, VLAssignmentStart },
             Dated { m_dpFinish, AssignmentFinish, VLAssignmentFinish } }) {
        dated.picker->setValueChangedHandler([this, dated] {
            m_didChangeFlags |= dated.flag;
            commitDate(dated.picker, dated.flag, dated.column);
        });
    }
    QObject::connect(m_pbWorkContour, &QComboBox::activated, this,
        [this] { commitPopUp(m_pbWorkContour, VLAssignmentWorkContour); });
    QObject::connect(m_pbCostRateTable, &QComboBox::activated, this,
        [this] { commitPopUp(m_pbCostRateTable, VLAssignmentCostRateTable); });
    QObject::connect(m_cbComplete, &QCheckBox::clicked, this, [this] {
        m_cbComplete->setTristate(false);
        setValue(m_cbComplete->isChecked() ? 1.0 : 0.0, VLAssignmentPercentWorkComplete);
    });
    connectStepper(m_stUnits, VLAssignmentUnits, 100.0);
    connectStepper(m_stWork, VLAssignmentWork);
    connectStepper(m_stOvertimeWork, VLAssignmentOvertimeWork);
    connectStepper(m_stCost, VLAssignmentCost);
    connectStepper(m_stPercentComplete, VLAssignmentPercentWorkComplete, 100.0);
    QObject::connect(m_btnEditNotes, &QPushButton::clicked, this, [this] { onEditNotesButtonClicked(); });
}

qint64 VLAssignmentInspectorController::pageEntryType() const
{
    return VLEntryTypeAssignment;
}

void VLAssignmentInspectorController::showEntries(const QList<VLEntry *> &entries, VLProject &plan)
{
    const auto *first = static_cast<VLAssignment *>(entries.first());
    m_currentAssignment = entries.size() == 1 ? static_cast<VLAssignment *>(entries.first()) : nullptr;
    VLInspectorRemoveMultipleItem(m_pbWorkContour, MultipleTag);
    if (m_pbWorkContour->count() > assignmentPageCustomContour) {
        const QSignalBlocker blocker(m_pbWorkContour);
        m_pbWorkContour->removeItem(assignmentPageCustomContour);
    }
    VLInspectorRemoveMultipleItem(m_pbCostRateTable, MultipleTag);

    QVariant values[AsgFieldCount];
    // mixed: no value shown; differs: the assignments' values differ, which
    // the "Multiple" placeholder says (a kind without the value shows none).
    bool mixed[AsgFieldCount] = {};
    bool differs[AsgFieldCount] = {};
    for (int field = 0; field < AsgFieldCount; ++field)
        values[field] = assignmentFieldValue(*first, field);
    const auto forceMixed = [&mixed](std::initializer_list<AssignmentField> fields) {
        for (const AssignmentField field : fields)
            mixed[field] = true;
    };
    const auto firstType = VLResourceKind(values[AsgFieldType].toInt());
    bool costSelected = firstType == VLResourceKind::Cost;
    bool budgetSelected = values[AsgFieldBudget].toBool();
    if (firstType == VLResourceKind::Work)
        forceMixed({ AsgFieldCost });
    else if (firstType == VLResourceKind::Cost)
        forceMixed({ AsgFieldUnitsText, AsgFieldUnits, AsgFieldWorkText, AsgFieldWork, AsgFieldOvertimeText, AsgFieldOvertime,
            AsgFieldCostRateTable });
    else
        forceMixed({ AsgFieldOvertimeText, AsgFieldOvertime, AsgFieldCost });
    if (budgetSelected) {
        for (const AssignmentField field : assignmentBudgetFields)
            mixed[field] = true;
    }
    for (VLEntry *entry : entries) {
        const auto *assignment = static_cast<const VLAssignment *>(entry);
        if (assignment == first)
            continue;
        QVariant other[AsgFieldCount];
        for (int field = 0; field < AsgFieldCount; ++field)
            other[field] = assignmentFieldValue(*assignment, field);
        if (other[AsgFieldType] != values[AsgFieldType]) {
            forceMixed({ AsgFieldType });
            for (const AssignmentField field : assignmentQuantityFields)
                mixed[field] = true;
        }
        costSelected = costSelected || VLResourceKind(other[AsgFieldType].toInt()) == VLResourceKind::Cost;
        if (other[AsgFieldBudget] != values[AsgFieldBudget]) {
            for (const AssignmentField field : assignmentBudgetFields)
                mixed[field] = true;
            budgetSelected = budgetSelected || other[AsgFieldBudget].toBool();
        }
        // Units and work are compared as the fields show them.
        for (int field = 0; field < AsgFieldCount; ++field) {
            if (field == AsgFieldUnits || field == AsgFieldWork || field == AsgFieldOvertime)
                continue;
            if (!mixed[field] && other[field] != values[field])
                mixed[field] = differs[field] = true;
        }
        for (const auto &[number, text] : { std::pair { AsgFieldUnits, AsgFieldUnitsText }, std::pair { AsgFieldWork, AsgFieldWorkText },
                 std::pair { AsgFieldOvertime, AsgFieldOvertimeText } })
            mixed[number] = mixed[number] || mixed[text];
    }
    const bool typeCommon = !mixed[AsgFieldType];

    // The combo box offers resources for one assignment only.
    if (m_currentAssignment) {
        updateResourceList(values[AsgFieldType].toInt(), values[AsgFieldBudget].toBool());
        m_cbResource->setEnabled(true);
    } else {
        m_resources.clear();
        const QSignalBlocker blocker(m_cbResource);
        m_cbResource->clear();
        m_cbResource->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(m_cbResource);
        m_cbResource->setCurrentIndex(-1);
        m_cbResource->setEditText(mixed[AsgFieldName] ? QString() : values[AsgFieldName].toString());
        m_cbResource->lineEdit()->setPlaceholderText(differs[AsgFieldName] ? VLInspectorStandardText("Multiple") : QString());
    }
    const auto showText = [&mixed, &differs](QLineEdit *field, int shown, const QString &text) {
        VLInspectorShowText(field, mixed[shown], text);
        if (mixed[shown] && !differs[shown])
            field->setPlaceholderText(QString());
    };
    showText(m_edtUnits, AsgFieldUnitsText, values[AsgFieldUnitsText].toString());
    showText(m_edtWork, AsgFieldWorkText, values[AsgFieldWorkText].toString());
    showText(m_edtOvertimeWork, AsgFieldOvertimeText, values[AsgFieldOvertimeText].toString());
    VLInspectorShowStepper(m_stUnits, mixed[AsgFieldUnits] ? 0.0 : values[AsgFieldUnits].toDouble() * 100.0);
    VLInspectorShowStepper(m_stWork, mixed[AsgFieldWork] ? 0.0 : values[AsgFieldWork].toDouble());
    VLInspectorShowStepper(m_stOvertimeWork, mixed[AsgFieldOvertime] ? 0.0 : values[AsgFieldOvertime].toDouble());
    const VLICUNumberFormat *currency = plan.formatters().sharedCurrencyFormatter();
    const double cost = values[AsgFieldCost].toDouble();
    showText(m_edtCost, AsgFieldCost, currency ? currency->format(cost) : QLocale().toString(cost, 'f', 2));
    VLInspectorShowStepper(m_stCost, mixed[AsgFieldCost] ? 0.0 : cost);
    VLInspectorShowDate(m_dpStart, mixed[AsgFieldStart], values[AsgFieldStart].toLongLong());
    VLInspectorShowDate(m_dpFinish, mixed[AsgFieldFinish], values[AsgFieldFinish].toLongLong());
    const double fraction = values[AsgFieldPercent].toDouble();
    showText(m_edtPercentComplete, AsgFieldPercent, assignmentPagePercentText(fraction));
    VLInspectorShowStepper(m_stPercentComplete, mixed[AsgFieldPercent] ? 0.0 : fraction * 100.0);
    VLInspectorShowCheck(m_cbComplete, mixed[AsgFieldPercent], fraction == 1.0);

    // A custom contour shows as a ninth item while it is common.
    if (!mixed[AsgFieldContour] && values[AsgFieldContour].toInt() == assignmentPageCustomContour) {
        const QSignalBlocker blocker(m_pbWorkContour);
        m_pbWorkContour->addItem(VLInspectorStandardText("WorkContourCustom"));
    }
    const auto showMenu = [](QComboBox *popUp, bool isMixed, bool quiet, int index) {
        if (isMixed && quiet) {
            const QSignalBlocker blocker(popUp);
            popUp->setCurrentIndex(-1);
            return;
        }
        VLInspectorShowPopUp(popUp, isMixed, index, MultipleTag);
    };
    showMenu(m_pbWorkContour, mixed[AsgFieldContour], budgetSelected, values[AsgFieldContour].toInt());
    showMenu(m_pbCostRateTable, mixed[AsgFieldCostRateTable],
        budgetSelected || (typeCommon && firstType == VLResourceKind::Cost), values[AsgFieldCostRateTable].toInt());

    const VLResourceKind type = typeCommon ? firstType : VLResourceKind(-1);
    VLInspectorSetEnabled({
        { { m_edtUnits, m_stUnits, m_edtWork, m_stWork }, typeCommon && type != VLResourceKind::Cost && !budgetSelected },
        { { m_edtOvertimeWork, m_stOvertimeWork }, typeCommon && type == VLResourceKind::Work && !budgetSelected },
        { { m_pbWorkContour, m_pbCostRateTable }, !costSelected && !budgetSelected },
        { { m_edtCost, m_stCost }, typeCommon && type == VLResourceKind::Cost && !budgetSelected },
        { { m_dpStart, m_dpFinish, m_cbComplete, m_edtPercentComplete, m_stPercentComplete }, !budgetSelected },
    });
}

void VLAssignmentInspectorController::updateResourceList(int type, bool budget)
{
    m_resources.clear();
    VLProject *plan = project();
    if (plan) {
        const VLTask *task = m_currentAssignment ? m_currentAssignment->task() : nullptr;
        const VLResource *own = m_currentAssignment ? m_currentAssignment->resource() : nullptr;
        for (VLResource *resource : plan->resourceList().resourcesSortedByName()) {
            if (!resource || int(resource->type()) != type || resource->budget() != budget)
                continue;
            // The task's other resources: the assignment cannot move onto them.
            const bool taken = task && resource != own
                && std::any_of(task->assignments().begin(), task->assignments().end(),
                    [resource](const auto &other) { return other && other->resource() == resource; });
            if (!taken)
                m_resources.append(resource);
        }
    }
    const QSignalBlocker blocker(m_cbResource);
    const QString text = m_cbResource->currentText();
    m_cbResource->clear();
    for (const VLResource *resource : std::as_const(m_resources))
        m_cbResource->addItem(resource->name());
    m_cbResource->setCurrentIndex(-1);
    m_cbResource->setEditText(text);
}

void VLAssignmentInspectorController::clearData()
{
    m_currentAssignment = nullptr;
    m_resources.clear();
    setSelectedEntries({});
    if (m_cbResource) {
        m_showingData = true;
        {
            const QSignalBlocker blocker(m_cbResource);
            m_cbResource->clear();
        }
        for (const TextField &typed : textFields())
            VLInspectorShowText(typed.field, false, QString());
        for (VLStepper *stepper : { m_stUnits, m_stWork, m_stOvertimeWork, m_stCost, m_stPercentComplete })
            VLInspectorShowStepper(stepper, 0);
        for (QComboBox *popUp : { m_pbWorkContour, m_pbCostRateTable }) {
            VLInspectorRemoveMultipleItem(popUp, MultipleTag);
            const QSignalBlocker blocker(popUp);
            popUp->setCurrentIndex(-1);
        }
        VLInspectorShowDate(m_dpStart, false, qint64(nullDate));
        VLInspectorShowDate(m_dpFinish, false, qint64(nullDate));
        VLInspectorShowCheck(m_cbComplete, false, false);
        m_showingData = false;
    }
    m_didChangeFlags = 0;
    VLInspectorFieldsController::clearData();
}

QString VLAssignmentInspectorController::columnForControl(const QWidget *control) const
{
    if (control == m_cbResource)
        return VLAssignmentResourceName;
    if (control == m_dpStart)
        return VLAssignmentStart;
    if (control == m_dpFinish)
        return VLAssignmentFinish;
    return VLInspectorFieldsController::columnForControl(control);
}

QVariant VLAssignmentInspectorController::valueForControl(QWidget *control, const QString &text) const
{
    if (control == m_edtCost) {
        const VLICUNumberFormat *currency = project() ? project()->formatters().sharedCurrencyFormatter() : nullptr;
        std::optional<double> amount = currency ? currency->parse(text) : std::nullopt;
        if (!amount) {
            bool ok = false;
            const double plain = QLocale().toDouble(text.trimmed(), &ok);
            amount = ok ? std::optional<double>(plain) : std::nullopt;
        }
        return amount ? QVariant(*amount) : QVariant();
    }
    if (control == m_edtPercentComplete) {
        const std::optional<double> fraction = assignmentPageFraction(text);
        return fraction ? QVariant(*fraction) : QVariant();
    }
    return text;
}

bool VLAssignmentInspectorController::isValidValue(const QVariant &given, QWidget *control)
{
    // A text that holds no number is refused as such.
    if ((control == m_edtCost || control == m_edtPercentComplete) && valueForControl(control, given.toString()).isNull()) {
        VLInspectorShowRefusal(control,
            given.toString().trimmed().isEmpty()
                ? VLLocalizedString(QStringLiteral("VLErrorStrings"), QStringLiteral("ValueNotEmpty"))
                : notANumber());
        return false;
    }
    if (control == m_dpStart || control == m_dpFinish) {
        QString error;
        if (isValidForColumn(given, columnForControl(control), &error))
            return true;
        VLInspectorShowRefusal(control, error);
        return false;
    }
    return VLInspectorFieldsController::isValidValue(given, control);
}

bool VLAssignmentInspectorController::isValidForColumn(const QVariant &given, const QString &column, QString *error) const
{
    // The model judges percent work complete as a whole percentage.
    const QVariant value = column == VLAssignmentPercentWorkComplete && !given.isNull()
        ? QVariant(qint64(std::lround(given.toDouble() * 100.0)))
        : given;
    return m_currentAssignment ? m_currentAssignment->isValidValue(value, column, error)
                               : VLAssignment::isValidValue(value, column, error, project());
}

void VLAssignmentInspectorController::commitDate(VLDatePicker *picker, ChangeFlag flag, const QString &column)
{
    if (m_showingData || !(m_didChangeFlags & flag))
        return;
    const QVariant value = picker->objectValue();
    m_didChangeFlags &= ~quint32(flag);
    if (!isValidValue(value, picker)) {
        updateData();
        return;
    }
    VLErrorPopover::closePopover();
    setValue(value, column);
}

void VLAssignmentInspectorController::commitPopUp(QComboBox *popUp, const QString &column)
{
    const int index = VLInspectorPopUpIndex(popUp, MultipleTag);
    if (index < 0)
        return;
    setValue(index, column);
}

void VLAssignmentInspectorController::onResourceChanged()
{
    if (m_showingData || !(m_didChangeFlags & AssignmentResource) || !m_currentAssignment)
        return;
    const QString text = m_cbResource->currentText();
    const VLResource *resource = m_currentAssignment->resource();
    // The same resource in another case is no change.
    if (resource && resource->name().compare(text, Qt::CaseInsensitive) == 0) {
        m_didChangeFlags &= ~quint32(AssignmentResource);
        VLErrorPopover::closePopover();
        return;
    }
    if (!isValidValue(text, m_cbResource))
        return;
    VLErrorPopover::closePopover();
    m_didChangeFlags &= ~quint32(AssignmentResource);
    setValue(text, VLAssignmentResourceName);
}

void VLAssignmentInspectorController::setValue(const QVariant &value, const QString &column)
{
    commitToEntries(value, column, VLUpdateMode::MultipleAssignments, VLAssignmentDidChangeNotification);
}

void VLAssignmentInspectorController::onEditNotesButtonClicked()
{
    showNotesPopover(m_btnEditNotes);
}

void VLAssignmentInspectorController::observeDocument(VLDocumentSignals &signals_)
{
    const auto refresh = [this] { updateData(); };
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::assignmentChanged, this, refresh));
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::resourceChanged, this, refresh));
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::resourceListChanged, this, [this] {
        if (m_currentAssignment)
            updateResourceList(int(m_currentAssignment->resourceType()),
                m_currentAssignment->resource() && m_currentAssignment->resource()->budget());
    }));
}
