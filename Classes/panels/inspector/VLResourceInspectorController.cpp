#include "VLResourceInspectorController.h"

#include "VLCalendar.h"
#include "VLCostRateTablesEditor.h"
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

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// The values the page shows, read from one resource and compared resource
// by resource.
enum ResourceField {
    ResFieldName,
    ResFieldType,
    ResFieldBudget,
    ResFieldMaterialLabel,
    ResFieldMaxUnits,
    ResFieldCalendar,
    ResFieldStandardRate,
    ResFieldOvertimeRate,
    ResFieldCostPerUse,
    ResFieldAccrual,
    ResFieldInitials,
    ResFieldEmail,
    ResFieldCode,
    ResFieldPhone,
    ResFieldState,
    ResFieldCountry,
    ResFieldZip,
    ResFieldCity,
    ResFieldStreet,
    ResFieldCount
};

// The contact fields: their column, change flag, caption key and name.
struct ResourceExtrasField {
    const QString &column;
    VLResourceInspectorController::ChangeFlag flag;
    const char *captionKey;
    const char *objectName;
    ResourceField field;
};

const ResourceExtrasField resourceExtrasFields[] = {
    { VLResourceInitials, VLResourceInspectorController::ResInitials, "ResourceInitials", "VLResourceInspectorInitials",
        ResFieldInitials },
    { VLResourceCode, VLResourceInspectorController::ResCode, "ResourceCode", "VLResourceInspectorCode", ResFieldCode },
    { VLResourceEmailAddress, VLResourceInspectorController::ResEmail, "ResourceEmail", "VLResourceInspectorEmail",
        ResFieldEmail },
    { VLResourcePhone, VLResourceInspectorController::ResPhone, "ResourcePhone", "VLResourceInspectorPhone",
        ResFieldPhone },
    { VLResourceStreet, VLResourceInspectorController::ResStreet, "ResourceStreet", "VLResourceInspectorStreet",
        ResFieldStreet },
    { VLResourceCity, VLResourceInspectorController::ResCity, "ResourceCity", "VLResourceInspectorCity", ResFieldCity },
    { VLResourceZip, VLResourceInspectorController::ResZip, "ResourceZip", "VLResourceInspectorZip", ResFieldZip },
    { VLResourceState, VLResourceInspectorController::ResState, "ResourceState", "VLResourceInspectorState",
        ResFieldState },
    { VLResourceCountry, VLResourceInspectorController::ResCountry, "ResourceCountry", "VLResourceInspectorCountry",
        ResFieldCountry },
};

qint64 resourcePageCalendarIndex(const VLResource &resource, const VLProject *project)
{
    const VLCalendar *base = resource.baseCalendar();
    const auto &calendars = project->calendars();
    for (qsizetype i = 0; i < calendars.size(); ++i) {
        if (calendars[i].get() == base)
            return i;
    }
    return -1;
}

QVariant resourceFieldValue(const VLResource &resource, int field, const VLProject *project)
{
    switch (field) {
    case ResFieldName:
        return resource.name();
    case ResFieldType:
        return int(resource.type());
    case ResFieldBudget:
        return resource.budget();
    case ResFieldMaterialLabel:
        return resource.materialLabel();
    case ResFieldMaxUnits:
        return resource.maxUnits();
    case ResFieldCalendar:
        return resourcePageCalendarIndex(resource, project);
    case ResFieldStandardRate:
        return VLResource::rateStringValueWithRate(
            resource.standardRate(), resource.standardRateFormat(), resource.type(), project);
    case ResFieldOvertimeRate:
        return VLResource::rateStringValueWithRate(
            resource.overtimeRate(), resource.overtimeRateFormat(), resource.type(), project);
    case ResFieldCostPerUse:
        return resource.costPerUse();
    case ResFieldAccrual:
        return int(resource.accrueAt()) - 1;
    case ResFieldInitials:
        return resource.initials();
    case ResFieldEmail:
        return resource.emailAddress();
    case ResFieldCode:
        return resource.code();
    case ResFieldPhone:
        return resource.phone();
    case ResFieldState:
        return resource.state();
    case ResFieldCountry:
        return resource.country();
    case ResFieldZip:
        return resource.zip();
    case ResFieldCity:
        return resource.city();
    case ResFieldStreet:
        return resource.street();
    default:
        return {};
    }
}

QString resourcePageCurrencyText(const VLProject *project, double amount)
{
    const VLICUNumberFormat *currency = project ? project->formatters().sharedCurrencyFormatter() : nullptr;
    return currency ? currency->format(amount) : QLocale().toString(amount, 'f', 2);
}

} // namespace

VLResourceInspectorController::VLResourceInspectorController(QObject *parent)
    : VLInspectorFieldsController(parent)
{
}

VLResourceInspectorController::~VLResourceInspectorController() = default;

std::optional<double> VLResourceInspectorController::maxUnitsFromText(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    number = number.trimmed();
    bool ok = false;
    double percent = QLocale().toDouble(number, &ok);
    if (!ok)
        percent = number.toDouble(&ok);
    if (!ok || !std::isfinite(percent))
        return std::nullopt;
    return percent / 100.0;
}

QString VLResourceInspectorController::maxUnitsText(double units)
{
    return QLocale().toString(units * 100.0, 'f', 0) + QStringLiteral(" %");
}

void VLResourceInspectorController::buildControls()
{
    m_edtName = VLInspectorMakeField("VLResourceInspectorName");
    m_pbType = VLInspectorMakePopUp("VLResourceInspectorType",
        { VLInspectorStandardText("VLResourceTypeMaterial"), VLInspectorStandardText("VLResourceTypeWork"),
            VLInspectorStandardText("VLResourceTypeCost") });
    m_cbBudget = VLInspectorMakeCheckBox("VLResourceInspectorBudget", VLInspectorText("ResourceBudget"));
    m_edtMaterialLabel = VLInspectorMakeField("VLResourceInspectorMaterialLabel");
    m_edtMaxUnits = VLInspectorMakeField("VLResourceInspectorMaxUnits");
    m_stMaxUnits = VLInspectorMakeStepper(
        "VLResourceInspectorMaxUnitsStepper", VLInspectorText("ResourceMaxUnitsStepper"), 10, 100'000);
    m_pbCalendar = VLInspectorMakePopUp("VLResourceInspectorCalendar", {});
    m_btnEditWorkingTime = new QPushButton(VLInspectorText("ResourceEditWorkingTimes"));
    m_btnEditWorkingTime->setObjectName(QStringLiteral("VLResourceInspectorEditWorkingTime"));
    m_edtStandardRate = VLInspectorMakeField("VLResourceInspectorStandardRate");
    m_stStandardRate = VLInspectorMakeStepper(
        "VLResourceInspectorStandardRateStepper", VLInspectorText("ResourceStandardRateStepper"), 1, 1'000'000'000);
    m_edtOvertimeRate = VLInspectorMakeField("VLResourceInspectorOvertimeRate");
    m_stOvertimeRate = VLInspectorMakeStepper(
        "VLResourceInspectorOvertimeRateStepper", VLInspectorText("ResourceOvertimeRateStepper"), 1, 1'000'000'000);
    m_edtCostPerUse = VLInspectorMakeField("VLResourceInspectorCostPerUse");
    m_stCostPerUse = VLInspectorMakeStepper(
        "VLResourceInspectorCostPerUseStepper", VLInspectorText("ResourceCostPerUseStepper"), 1, 1'000'000'000);
    m_pbCostAccrual = VLInspectorMakePopUp("VLResourceInspectorCostAccrual",
        { VLInspectorStandardText("VLCostAccrualStart"), VLInspectorStandardText("VLCostAccrualProrated"),
            VLInspectorStandardText("VLCostAccrualEnd") });
    m_btnCostRateTable = new QPushButton(VLInspectorText("ResourceCostRateTableAdd"));
    m_btnCostRateTable->setObjectName(QStringLiteral("VLResourceInspectorCostRateTables"));
    m_btnNotes = new QPushButton(VLInspectorText("VLEntryNotesEditButtonTitle"));
    m_btnNotes->setObjectName(QStringLiteral("VLResourceInspectorNotesButton"));
    for (QPushButton *button : { m_btnEditWorkingTime, m_btnCostRateTable, m_btnNotes })
        button->setAccessibleName(button->text());

    struct Typed {
        QLineEdit *field;
        const QString &column;
        ChangeFlag flag;
    };
    for (const Typed &typed : { Typed { m_edtName, VLResourceName, ResName },
             Typed { m_edtMaterialLabel, VLResourceMaterialLabel, ResMaterialLabel },
             Typed { m_edtMaxUnits, VLResourceMaxUnits, ResMaxUnits },
             Typed { m_edtStandardRate, VLResourceStandardRate, ResStandardRate },
             Typed { m_edtOvertimeRate, VLResourceOvertimeRate, ResOvertimeRate },
             Typed { m_edtCostPerUse, VLResourceCostPerUse, ResCostPerUse } })
        addTextField(typed.field, typed.column, typed.flag);
    QList<VLInspectorPanelLine> extrasLines;
    for (const ResourceExtrasField &extra : resourceExtrasFields) {
        QLineEdit *field = VLInspectorMakeField(extra.objectName);
        addTextField(field, extra.column, extra.flag);
        extrasLines.append({ VLInspectorText(extra.captionKey), { field } });
    }

    m_general = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_general,
        { { VLInspectorText("ResourceName"), { m_edtName } }, { VLInspectorText("ResourceType"), { m_pbType } },
            { QString(), { m_cbBudget } }, { VLInspectorText("ResourceMaterialLabel"), { m_edtMaterialLabel } },
            { VLInspectorText("ResourceMaxUnits"), { m_edtMaxUnits, m_stMaxUnits } },
            { VLInspectorText("ResourceCalendar"), { m_pbCalendar } }, { QString(), { m_btnEditWorkingTime } } });
    m_cost = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_cost,
        { { VLInspectorText("ResourceStandardRate"), { m_edtStandardRate, m_stStandardRate } },
            { VLInspectorText("ResourceOvertimeRate"), { m_edtOvertimeRate, m_stOvertimeRate } },
            { VLInspectorText("ResourceCostPerUse"), { m_edtCostPerUse, m_stCostPerUse } },
            { VLInspectorText("ResourceCostAccrual"), { m_pbCostAccrual } },
            { VLInspectorText("ResourceCostRateTable"), { m_btnCostRateTable } } });
    m_notes = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_notes, { { VLInspectorText("VLEntryNotesLabel"), { m_btnNotes } } });
    m_extras = { newLabelView(), newDataView() };
    VLInspectorFillPanel(m_extras, extrasLines);
}

void VLResourceInspectorController::initView()
{
    VLInspectorController::initView();
    if (footerView())
        footerView()->setDrawBorderLine(true);
    buildControls();
    connectControls();
    updateCalendars();
}

void VLResourceInspectorController::prepareTreeWithRoot(VLInspectorTreeNode *root)
{
    appendPanelGroups(root,
        { { "VLGroupCellResourceGeneral", "VLResourceGeneralExpanded", "GroupResourceGeneral", true,
              { { "ResourceGeneral", "General", m_general }, { "ResourceCost", "Cost", m_cost },
                  { "ResourceNotes", "Notes", m_notes } } },
            { "VLGroupCellResourceExtras", "VLResourceExtrasExpanded", "GroupResourceExtras", false,
                { { "ResourceExtras", "Extras", m_extras } } } });
}

void VLResourceInspectorController::setDocument(VLPlanDocument *document)
{
    VLInspectorFieldsController::setDocument(document);
    updateCalendars();
}

void VLResourceInspectorController::updateCalendars()
{
    if (!m_pbCalendar)
        return;
    const QSignalBlocker blocker(m_pbCalendar);
    m_pbCalendar->clear();
    if (const VLProject *plan = project())
        VLInspectorAddCalendarItems(m_pbCalendar, *plan);
}

void VLResourceInspectorController::connectControls()
{
    struct Chosen {
        QComboBox *popUp;
        const QString &column;
    };
    for (const Chosen &chosen : { Chosen { m_pbType, VLResourceType }, Chosen { m_pbCalendar, VLResourceCalendar },
             Chosen { m_pbCostAccrual, VLResourceAccrueAt } }) {
        QObject::connect(chosen.popUp, &QComboBox::activated, this,
            [this, popUp = chosen.popUp, column = chosen.column] { commitPopUp(popUp, column); });
    }
    QObject::connect(m_cbBudget, &QCheckBox::clicked, this, [this] {
        // Out of the mixed state a click sets the flag for all.
        m_cbBudget->setTristate(false);
        setValue(m_cbBudget->isChecked(), VLResourceBudget);
    });
    connectStepper(m_stMaxUnits, VLResourceMaxUnits, 100.0);
    connectStepper(m_stStandardRate, VLResourceStandardRate);
    connectStepper(m_stOvertimeRate, VLResourceOvertimeRate);
    connectStepper(m_stCostPerUse, VLResourceCostPerUse);
    QObject::connect(m_btnEditWorkingTime, &QPushButton::clicked, this, [this] { onBtnEditWorkingTimeClicked(); });
    QObject::connect(m_btnNotes, &QPushButton::clicked, this, [this] { onButtonEditNotesClicked(); });
    QObject::connect(m_btnCostRateTable, &QPushButton::clicked, this, [this] { onCostRateTableBtnClicked(); });
}

qint64 VLResourceInspectorController::pageEntryType() const
{
    return VLEntryTypeResource;
}

void VLResourceInspectorController::showEntries(const QList<VLEntry *> &entries, VLProject &entriesPlan)
{
    VLProject *plan = &entriesPlan;
    const auto *first = static_cast<VLResource *>(entries.first());
    for (QComboBox *popUp : { m_pbType, m_pbCalendar, m_pbCostAccrual })
        VLInspectorRemoveMultipleItem(popUp, MultipleTag);
    const int count = int(entries.size());
    m_currentResource = count == 1 ? static_cast<VLResource *>(entries.first()) : nullptr;
    m_btnCostRateTable->setText(
        count == 1 ? VLInspectorText("ResourceCostRateTableEdit") : VLInspectorStandardText("Multiple"));

    QVariant values[ResFieldCount];
    bool mixed[ResFieldCount] = {};
    for (int field = 0; field < ResFieldCount; ++field)
        values[field] = resourceFieldValue(*first, field, plan);
    bool anyAssignments = false;
    for (VLEntry *entry : entries) {
        const auto *resource = static_cast<const VLResource *>(entry);
        anyAssignments = anyAssignments || !resource->assignments().isEmpty();
        if (resource == first)
            continue;
        for (int field = 0; field < ResFieldCount; ++field) {
            if (!mixed[field] && resourceFieldValue(*resource, field, plan) != values[field])
                mixed[field] = true;
        }
    }

    VLInspectorShowText(m_edtName, mixed[ResFieldName], values[ResFieldName].toString());
    VLInspectorShowText(m_edtMaterialLabel, mixed[ResFieldMaterialLabel], values[ResFieldMaterialLabel].toString());
    VLInspectorShowText(m_edtStandardRate, mixed[ResFieldStandardRate], values[ResFieldStandardRate].toString());
    VLInspectorShowText(m_edtOvertimeRate, mixed[ResFieldOvertimeRate], values[ResFieldOvertimeRate].toString());
    VLInspectorShowText(m_edtCostPerUse, mixed[ResFieldCostPerUse], resourcePageCurrencyText(plan, values[ResFieldCostPerUse].toDouble()));
    for (const ResourceExtrasField &extra : resourceExtrasFields)
        VLInspectorShowText(extrasField(extra.column), mixed[extra.field], values[extra.field].toString());
    VLInspectorShowPopUp(m_pbType, mixed[ResFieldType], values[ResFieldType].toInt(), MultipleTag);
    VLInspectorShowPopUp(m_pbCalendar, mixed[ResFieldCalendar], values[ResFieldCalendar].toInt(), MultipleTag);
    VLInspectorShowPopUp(m_pbCostAccrual, mixed[ResFieldAccrual], values[ResFieldAccrual].toInt(), MultipleTag);
    VLInspectorShowCheck(m_cbBudget, mixed[ResFieldBudget], values[ResFieldBudget].toBool());

    const bool typeCommon = !mixed[ResFieldType];
    const int type = typeCommon ? values[ResFieldType].toInt() : -1;
    const bool budgetOff = !mixed[ResFieldBudget] && !values[ResFieldBudget].toBool();
    // Max units only for work resources of one kind.
    if (typeCommon && type == int(VLResourceKind::Work)) {
        VLInspectorShowText(m_edtMaxUnits, mixed[ResFieldMaxUnits], maxUnitsText(values[ResFieldMaxUnits].toDouble()));
        VLInspectorShowStepper(m_stMaxUnits, mixed[ResFieldMaxUnits] ? 100.0 : values[ResFieldMaxUnits].toDouble() * 100.0);
    } else {
        VLInspectorShowText(m_edtMaxUnits, false, QString());
        VLInspectorShowStepper(m_stMaxUnits, 0);
    }
    // The rate steppers count in the unit the rate is shown in.
    VLInspectorShowStepper(m_stStandardRate, mixed[ResFieldStandardRate] ? 0.0
            : VLResource::rateValueWithRate(first->standardRate(), first->type() == VLResourceKind::Work
                    ? first->standardRateFormat() : VLUnitFormat::NoTimeUnit, plan));
    VLInspectorShowStepper(m_stOvertimeRate, mixed[ResFieldOvertimeRate] ? 0.0
            : VLResource::rateValueWithRate(first->overtimeRate(), first->overtimeRateFormat(), plan));
    VLInspectorShowStepper(m_stCostPerUse, mixed[ResFieldCostPerUse] ? 0.0 : values[ResFieldCostPerUse].toDouble());

    setEnabledStates(count, typeCommon, type, budgetOff, anyAssignments);
}

void VLResourceInspectorController::setEnabledStates(
    int count, bool typeCommon, int type, bool budgetOff, bool anyAssignments)
{
    const bool work = typeCommon && type == int(VLResourceKind::Work);
    const bool material = typeCommon && type == int(VLResourceKind::Material);
    VLInspectorSetEnabled({
        { { m_edtName, m_pbCostAccrual, extrasField(VLResourceInitials), extrasField(VLResourceCode) }, true },
        { { m_pbType, m_cbBudget }, !anyAssignments },
        { { m_edtMaterialLabel }, material },
        { { m_edtMaxUnits, m_stMaxUnits }, work && budgetOff },
        { { m_pbCalendar }, work },
        { { m_btnEditWorkingTime }, work && count == 1 },
        { { m_edtStandardRate, m_stStandardRate, m_edtCostPerUse, m_stCostPerUse }, (work || material) && budgetOff },
        { { m_edtOvertimeRate, m_stOvertimeRate }, work && budgetOff },
        { { m_btnCostRateTable }, count == 1 && (work || material) && budgetOff },
        { { extrasField(VLResourceEmailAddress), extrasField(VLResourcePhone), extrasField(VLResourceState),
              extrasField(VLResourceCountry), extrasField(VLResourceZip), extrasField(VLResourceCity),
              extrasField(VLResourceStreet) },
            work },
    });
}

void VLResourceInspectorController::clearData()
{
    m_currentResource = nullptr;
    setSelectedEntries({});
    if (m_edtName) {
        m_showingData = true;
        for (const TextField &typed : textFields())
            VLInspectorShowText(typed.field, false, QString());
        for (QComboBox *popUp : { m_pbType, m_pbCalendar, m_pbCostAccrual }) {
            VLInspectorRemoveMultipleItem(popUp, MultipleTag);
            const QSignalBlocker blocker(popUp);
            popUp->setCurrentIndex(-1);
        }
        m_showingData = false;
    }
    m_didChangeFlags = 0;
    VLInspectorFieldsController::clearData();
}


QVariant VLResourceInspectorController::valueForControl(QWidget *control, const QString &text) const
{
    if (control == m_edtMaxUnits) {
        const std::optional<double> units = maxUnitsFromText(text);
        return units ? QVariant(*units) : QVariant();
    }
    if (control == m_edtCostPerUse) {
        // An emptied cost per use is a cost of 0.
        if (text.trimmed().isEmpty())
            return 0.0;
        const VLICUNumberFormat *currency = project() ? project()->formatters().sharedCurrencyFormatter() : nullptr;
        std::optional<double> amount = currency ? currency->parse(text) : std::nullopt;
        if (!amount) {
            bool ok = false;
            const double plain = QLocale().toDouble(text.trimmed(), &ok);
            amount = ok ? std::optional<double>(plain) : std::nullopt;
        }
        return amount ? QVariant(*amount) : QVariant();
    }
    if ((control == m_edtStandardRate || control == m_edtOvertimeRate) && text.trimmed().isEmpty())
        return QVariant();
    return text;
}

bool VLResourceInspectorController::isValidValue(const QVariant &given, QWidget *control)
{
    // A text that holds no number is refused as such, not taken as empty.
    const QString text = given.toString();
    if ((control == m_edtMaxUnits || control == m_edtCostPerUse) && valueForControl(control, text).isNull()
        && !text.trimmed().isEmpty()) {
        VLInspectorShowRefusal(control, notANumber());
        return false;
    }
    return VLInspectorFieldsController::isValidValue(given, control);
}

bool VLResourceInspectorController::isValidForColumn(const QVariant &value, const QString &column, QString *error) const
{
    return m_currentResource ? m_currentResource->isValidValue(value, column, error)
                             : VLResource::isValidValue(value, column, error, project());
}

void VLResourceInspectorController::commitPopUp(QComboBox *popUp, const QString &column)
{
    // The "Multiple" item commits nothing.
    const int index = VLInspectorPopUpIndex(popUp, MultipleTag);
    if (index < 0)
        return;
    setValue(index, column);
}

void VLResourceInspectorController::setValue(const QVariant &value, const QString &column)
{
    commitToEntries(value, column, VLUpdateMode::MultipleResources, VLResourceDidChangeNotification);
}

void VLResourceInspectorController::onBtnEditWorkingTimeClicked()
{
    if (host() && m_currentResource)
        host()->inspectorEditWorkingTimes(m_currentResource);
}

void VLResourceInspectorController::onButtonEditNotesClicked()
{
    showNotesPopover(m_btnNotes);
}

VLCostRateTablesEditor *VLResourceInspectorController::costRateTablesEditor() const
{
    QWidget *window = host() ? host()->inspectorWindow() : nullptr;
    return window ? VLCostRateTablesEditor::visibleEditor(window) : nullptr;
}

void VLResourceInspectorController::onCostRateTableBtnClicked()
{
    if (!host() || !m_currentResource || !project())
        return;
    VLCostRateTablesEditor::runForResource(host()->inspectorWindow(), project(), m_currentResource);
}

void VLResourceInspectorController::observeDocument(VLDocumentSignals &signals_)
{
    const auto refresh = [this] { updateData(); };
    const auto calendars = [this] {
        updateCalendars();
        updateData();
    };
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::resourceChanged, this, refresh));
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::assignmentListChanged, this, refresh));
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::calendarsChanged, this, calendars));
    addObservation(QObject::connect(&signals_, &VLDocumentSignals::calendarListChanged, this, calendars));
}
