#include "VLTaskInspectorController.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLDocumentSignals.h"
#include "VLErrorPopover.h"
#include "VLFooterView.h"
#include "VLAssignmentPropsViewController.h"
#include "VLICUNumberFormat.h"
#include "VLInspectorCellView.h"
#include "VLInspectorCommit.h"
#include "VLInspectorForm.h"
#include "VLInspectorHost.h"
#include "VLInspectorTableModel.h"
#include "VLLink.h"
#include "VLLinkPropsViewController.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLNotesEditController.h"
#include "VLPanelImages.h"
#include "VLPopoverBackgroundView.h"
#include "VLReplaceResourceAssignmentSheetController.h"
#include "VLSharedColors.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLPlanDocument.h"
#include "VLPlanFormatters.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStepper.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUserInteraction.h"

#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace {

const QString taskInspectorStrings = QStringLiteral("VLInspectorsStrings");
const QString taskLocalizableStrings = QStringLiteral("LocalizableStrings");
constexpr int taskInspectorTableRowHeight = 20;

QString inspectorText(const char *key)
{
    return VLLocalizedString(taskInspectorStrings, QString::fromLatin1(key));
}

QString localizableText(const char *key)
{
    return VLLocalizedString(taskLocalizableStrings, QString::fromLatin1(key));
}

// The values the page shows, read from one task: compared task by task, a
// value that differs becomes mixed.
enum TaskField {
    FieldName,
    FieldDurationText,
    FieldDuration,
    FieldFormatIndex,
    FieldEstimated,
    FieldStart,
    FieldFinish,
    FieldDeadline,
    FieldConstraintType,
    FieldConstraintDate,
    FieldTaskType,
    FieldEffortDriven,
    FieldInactive,
    FieldCalendar,
    FieldIgnoreResourceCalendar,
    FieldFixedCost,
    FieldAccrual,
    FieldMilestone,
    FieldHideBar,
    FieldRollup,
    FieldPercent,
    FieldCount
};

QVariant taskFieldValue(const VLTask &task, int field, const VLProject *project)
{
    switch (field) {
    case FieldName:
        return task.name();
    case FieldDurationText:
        return VLTask::durationStringValue(task.duration(), task.durationFormat(), project);
    case FieldDuration:
        return task.duration();
    case FieldFormatIndex:
        return VLTaskInspectorController::indexForDurationFormat(qint32(task.durationFormat()));
    case FieldEstimated:
        return task.estimated();
    case FieldStart:
        return task.start();
    case FieldFinish:
        return task.finish();
    case FieldDeadline:
        return task.deadline();
    case FieldConstraintType:
        return int(task.constraintType());
    case FieldConstraintDate:
        return task.constraintDate();
    case FieldTaskType:
        return int(task.taskType());
    case FieldEffortDriven:
        return task.effortDriven();
    case FieldInactive:
        return task.inactive();
    case FieldCalendar:
        return task.inspectorCalendarIndex();
    case FieldIgnoreResourceCalendar:
        return task.ignoreResourceCalendar();
    case FieldFixedCost:
        return task.fixedCost();
    case FieldAccrual:
        return int(task.fixedCostAccrual()) - 1;
    case FieldMilestone:
        return task.milestone();
    case FieldHideBar:
        return task.hideBar();
    case FieldRollup:
        return task.drawRollup();
    case FieldPercent:
        return double(task.percentComplete()) / 100.0;
    default:
        return {};
    }
}

struct GatheredValues {
    QVariant values[FieldCount];
    bool mixed[FieldCount] = {};
    bool isMixed(int field) const { return mixed[field]; }
    QVariant value(int field) const { return values[field]; }
};

void setCheckBox(QCheckBox *box, bool mixed, bool checked)
{
    VLInspectorShowCheck(box, mixed, checked);
}

void setPicker(VLDatePicker *picker, bool mixed, const QVariant &minutes)
{
    VLInspectorShowDate(picker, mixed, minutes.toLongLong());
}

void setField(QLineEdit *field, bool mixed, const QString &text)
{
    VLInspectorShowText(field, mixed, text);
}

} // namespace

VLTaskInspectorController::VLTaskInspectorController(QObject *parent)
    : VLInspectorController(parent)
{
}

VLTaskInspectorController::~VLTaskInspectorController()
{
    stopObserving();
}

VLProject *VLTaskInspectorController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

int VLTaskInspectorController::indexForDurationFormat(qint32 format)
{
    const qint32 plain = format >= 35 ? format - 32 : format;
    if (plain >= 3 && plain <= 12)
        return (plain - 3) / 2;
    if (plain >= 19 && plain <= 21)
        return NotFound;
    return -1;
}

qint32 VLTaskInspectorController::durationFormatForIndex(int index, bool estimated, bool enumerated)
{
    if (index < 0 || index > 4)
        return 7;
    return 3 + 2 * index + (enumerated ? 1 : 0) + (estimated ? 32 : 0);
}

void VLTaskInspectorController::buildControls()
{
    const auto field = [](const char *name) { return VLInspectorMakeField(name); };
    const auto popUp = [](const char *name, const QStringList &items) { return VLInspectorMakePopUp(name, items); };
    const auto checkBox = [](const char *name, const char *titleKey) {
        return VLInspectorMakeCheckBox(name, inspectorText(titleKey));
    };
    const auto picker = [](const char *name) { return VLInspectorMakeDatePicker(name); };
    const auto stepper = [](const char *name, const char *accessibleKey, int step, int maximum) {
        return VLInspectorMakeStepper(name, inspectorText(accessibleKey), step, maximum);
    };
    m_edtTaskName = field("VLTaskInspectorName");
    m_edtDuration = field("VLTaskInspectorDuration");
    m_stDuration = stepper("VLTaskInspectorDurationStepper", "TaskDurationStepper", 60, 1'000'000'000);
    m_pbDurationFormat = popUp("VLTaskInspectorDurationFormat",
        { localizableText("VLLongMinutesDesc"), localizableText("VLLongHoursDesc"), localizableText("VLLongDaysDesc"),
            localizableText("VLLongWeeksDesc"), localizableText("VLLongMonthsDesc") });
    m_pbDurationFormat->setAccessibleName(inspectorText("TaskDurationFormat"));
    m_cbEstimated = checkBox("VLTaskInspectorEstimated", "TaskEstimated");
    m_dpStart = picker("VLTaskInspectorStart");
    m_dpFinish = picker("VLTaskInspectorFinish");
    m_dpDeadline = picker("VLTaskInspectorDeadline");
    m_pbConstraintType = popUp("VLTaskInspectorConstraintType",
        { localizableText("VLAsSoonAsPossible"), localizableText("VLAsLateAsPossible"), localizableText("VLMustStartOn"),
            localizableText("VLMustFinishOn"), localizableText("VLStartNoEarlierThan"),
            localizableText("VLStartNoLaterThan"), localizableText("VLFinishNoEarlierThan"),
            localizableText("VLFinishNoLaterThan") });
    m_dpConstraintDate = picker("VLTaskInspectorConstraintDate");
    m_pbTaskType = popUp("VLTaskInspectorTaskType",
        { localizableText("VLFixedUnits"), localizableText("VLFixedDuration"), localizableText("VLFixedWork") });
    m_cbEffortDriven = checkBox("VLTaskInspectorEffortDriven", "TaskEffortDriven");
    m_cbInactive = checkBox("VLTaskInspectorInactive", "TaskInactive");
    m_pbCalendar = popUp("VLTaskInspectorCalendar", {});
    m_cbIgnoreResourceCalendar = checkBox("VLTaskInspectorIgnoreResourceCalendar", "TaskIgnoreResourceCalendar");
    m_edtFixedCost = field("VLTaskInspectorFixedCost");
    m_stFixedCost = stepper("VLTaskInspectorFixedCostStepper", "TaskFixedCostStepper", 100, 1'000'000'000);
    m_pbFixedCostAccrual = popUp("VLTaskInspectorFixedCostAccrual",
        { localizableText("VLCostAccrualStart"), localizableText("VLCostAccrualProrated"),
            localizableText("VLCostAccrualEnd") });
    m_cbShowAsMilestone = checkBox("VLTaskInspectorMilestone", "TaskShowAsMilestone");
    m_cbHideBar = checkBox("VLTaskInspectorHideBar", "TaskHideBar");
    m_cbShowRollup = checkBox("VLTaskInspectorRollup", "TaskRollup");
    m_cbComplete = checkBox("VLTaskInspectorComplete", "TaskCompleteCheckBox");
    m_edtPercentComplete = field("VLTaskInspectorPercentComplete");
    m_stPercentComplete = stepper("VLTaskInspectorPercentCompleteStepper", "TaskPercentCompleteStepper", 10, 100);

    m_general = buildPanel({ { inspectorText("TaskName"), { m_edtTaskName } },
        { inspectorText("TaskDuration"), { m_edtDuration, m_stDuration, m_pbDurationFormat } },
        { QString(), { m_cbEstimated } }, { inspectorText("TaskStart"), { m_dpStart } },
        { inspectorText("TaskFinish"), { m_dpFinish } }, { inspectorText("TaskDeadline"), { m_dpDeadline } } });
    m_progress = buildPanel({ { inspectorText("TaskComplete"), { m_edtPercentComplete, m_stPercentComplete } },
        { QString(), { m_cbComplete } } });
    m_constraint = buildPanel({ { inspectorText("TaskConstraintType"), { m_pbConstraintType } },
        { inspectorText("TaskConstraintDate"), { m_dpConstraintDate } } });
    m_calculation = buildPanel({ { inspectorText("TaskType"), { m_pbTaskType } }, { QString(), { m_cbEffortDriven } },
        { QString(), { m_cbInactive } }, { inspectorText("TaskCalendar"), { m_pbCalendar } },
        { QString(), { m_cbIgnoreResourceCalendar } } });
    m_cost = buildPanel({ { inspectorText("TaskFixedCost"), { m_edtFixedCost, m_stFixedCost } },
        { inspectorText("TaskFixedCostAccrual"), { m_pbFixedCostAccrual } } });
    m_display = buildPanel(
        { { QString(), { m_cbShowAsMilestone } }, { QString(), { m_cbHideBar } }, { QString(), { m_cbShowRollup } } });
    m_btnNotes = new QPushButton(inspectorText("VLEntryNotesEditButtonTitle"));
    m_btnNotes->setObjectName(QStringLiteral("VLTaskInspectorNotesButton"));
    m_btnNotes->setAccessibleName(m_btnNotes->text());
    m_notes = buildPanel({ { inspectorText("VLEntryNotesLabel"), { m_btnNotes } } });
    QObject::connect(m_btnNotes, &QPushButton::clicked, this, [this] { onButtonEditNotesClicked(); });
}

void VLTaskInspectorController::initView()
{
    VLInspectorController::initView();
    if (footerView())
        footerView()->setDrawBorderLine(true);
    buildControls();
    buildTables();
    connectControls();
    updateCalendars();
    if (outlineView())
        outlineView()->registerForDraggedTypes({ VLResourcePBoardType });
}

void VLTaskInspectorController::prepareTreeWithRoot(VLInspectorTreeNode *root)
{
    appendPanelGroups(root,
        { { "VLGroupCellTaskGeneral", "VLTaskGeneralExpanded", "GroupTaskGeneral", true,
              { { "TaskGeneral", "General", m_general }, { "TaskProgress", "Progress", m_progress },
                  { "TaskNotes", "Notes", m_notes } } },
            { "VLGroupCellTaskExtras", "VLTaskExtrasExpanded", "GroupTaskExtras", false,
                { { "TaskConstraints", "Constraints", m_constraint },
                    { "TaskCalculation", "Calculation", m_calculation }, { "TaskCosts", "Costs", m_cost } } },
            { "VLGroupCellTaskAppearance", "VLTaskAppearanceExpanded", "GroupTaskAppearance", true,
                { { "TaskAppearance", "Appearance", m_display } } } });
    // The tables, each a row of its own on white; resources may be dropped
    // on the assignments' group and row.
    struct TableGroup {
        const char *identifier;
        const char *defaultsKey;
        const char *titleKey;
        bool expanded;
        const char *rowIdentifier;
        const char *rowName;
        Table table;
    };
    const TableGroup tableGroups[] = {
        { "VLGroupCellTaskResources", "VLTaskResourcesExpanded", "GroupTaskResources", true, "TaskResourceAssignments",
            "Resource Assignments", Table::Assignments },
        { "VLGroupCellTaskPredecessor", "VLTaskPredecessorsExpanded", "GroupTaskPredecessor", true, "TaskPredesessor",
            "Predesessor", Table::Predecessors },
        { "VLGroupCellTaskSuccessor", "VLTaskSuccessorsExpanded", "GroupTaskSuccessor", false, "TaskSuccsessor",
            "Succsessor", Table::Successors },
    };
    for (const TableGroup &group : tableGroups) {
        TablePanel &panel = m_tables[int(group.table)];
        auto groupItem = makeGroupItem(QString::fromLatin1(group.identifier), QString::fromLatin1(group.defaultsKey),
            inspectorText(group.titleKey), group.expanded);
        groupItem->setBackgroundColor(Qt::white);
        auto rowItem = makeRowItem(
            QString::fromLatin1(group.rowIdentifier), QString::fromLatin1(group.rowName), 1, nullptr, panel.data);
        rowItem->setBackgroundColor(Qt::white);
        if (group.table == Table::Assignments) {
            groupItem->setPBoardType(VLResourcePBoardType);
            rowItem->setPBoardType(VLResourcePBoardType);
        }
        root->appendChild(std::move(groupItem))->appendChild(std::move(rowItem));
    }
}

void VLTaskInspectorController::setDocument(VLPlanDocument *document)
{
    VLInspectorController::setDocument(document);
    updateCalendars();
}

void VLTaskInspectorController::updateCalendars()
{
    if (!m_pbCalendar)
        return;
    const QSignalBlocker blocker(m_pbCalendar);
    m_pbCalendar->clear();
    VLProject *plan = project();
    if (!plan) {
        m_pbCalendar->addItem(localizableText("VLBlankCalendar"), -1);
        return;
    }
    VLCalendar *projectCalendar = plan->projectCalendar();
    m_pbCalendar->addItem(inspectorText("TaskCalendarAutoFormat").arg(projectCalendar ? projectCalendar->name() : QString()),
        -1);
    m_pbCalendar->insertSeparator(m_pbCalendar->count());
    m_pbCalendar->setItemData(m_pbCalendar->count() - 1, SeparatorTag);
    m_pbCalendar->addItem(localizableText("VLBlankCalendar"), -2);
    m_pbCalendar->insertSeparator(m_pbCalendar->count());
    m_pbCalendar->setItemData(m_pbCalendar->count() - 1, SeparatorTag);
    VLInspectorAddCalendarItems(m_pbCalendar, *plan);
}

void VLTaskInspectorController::connectControls()
{
    struct Typed {
        QLineEdit *field;
        ChangeFlag flag;
    };
    for (const Typed &typed : { Typed { m_edtTaskName, TaskName }, Typed { m_edtDuration, TaskDuration },
             Typed { m_edtFixedCost, TaskFixedCost }, Typed { m_edtPercentComplete, TaskPercentComplete } }) {
        QObject::connect(typed.field, &QLineEdit::textEdited, this, [this, flag = typed.flag] { m_didChangeFlags |= flag; });
        QObject::connect(typed.field, &QLineEdit::editingFinished, this,
            [this, field = typed.field, flag = typed.flag] { commitText(field, flag); });
    }
    struct Dated {
        VLDatePicker *picker;
        ChangeFlag flag;
    };
    for (const Dated &dated : { Dated { m_dpStart, TaskStart }, Dated { m_dpFinish, TaskFinish },
             Dated { m_dpDeadline, TaskDeadline }, Dated { m_dpConstraintDate, TaskConstraintDate } }) {
        dated.picker->setValueChangedHandler([this, picker = dated.picker, flag = dated.flag] {
            m_didChangeFlags |= flag;
            commitDate(picker, flag);
        });
    }
    struct Checked {
        QCheckBox *box;
        const QString &column;
    };
    for (const Checked &checked : { Checked { m_cbEstimated, VLTaskEstimated },
             Checked { m_cbEffortDriven, VLTaskEffortDriven }, Checked { m_cbInactive, VLTaskInactive },
             Checked { m_cbIgnoreResourceCalendar, VLTaskIgnoreResourceCalendar },
             Checked { m_cbShowAsMilestone, VLTaskMilestone }, Checked { m_cbHideBar, VLTaskHideBar },
             Checked { m_cbShowRollup, VLTaskDrawRollup } }) {
        QObject::connect(checked.box, &QCheckBox::clicked, this,
            [this, box = checked.box, column = checked.column] { commitCheckBox(box, column); });
    }
    QObject::connect(m_cbComplete, &QCheckBox::clicked, this, [this] {
        m_cbComplete->setTristate(false);
        setValue(m_cbComplete->isChecked() ? 1.0 : 0.0, VLTaskPercentComplete);
    });
    struct Chosen {
        QComboBox *popUp;
        const QString &column;
    };
    for (const Chosen &chosen : { Chosen { m_pbDurationFormat, VLTaskDurationFormat },
             Chosen { m_pbTaskType, VLTaskType }, Chosen { m_pbFixedCostAccrual, VLTaskFixedCostAccrual } }) {
        QObject::connect(chosen.popUp, &QComboBox::activated, this, [this, popUp = chosen.popUp, column = chosen.column] {
            // The "Multiple" item commits nothing.
            if (popUp->currentData().toInt() == MultipleTag && popUp->currentIndex() == 0
                && popUp->itemData(0).isValid())
                return;
            setValue(popUpIndex(popUp), column);
        });
    }
    QObject::connect(m_pbConstraintType, &QComboBox::activated, this, [this] {
        if (m_pbConstraintType->itemData(0).isValid() && m_pbConstraintType->currentIndex() == 0)
            return;
        // A refusal shows its message here; the commit still asks every task,
        // each refusing on its own, and the display comes back from them.
        isValidValue(popUpIndex(m_pbConstraintType), m_pbConstraintType);
        setValue(popUpIndex(m_pbConstraintType), VLTaskConstraintType);
    });
    QObject::connect(m_pbCalendar, &QComboBox::activated, this, [this] {
        const QVariant tag = m_pbCalendar->currentData();
        if (!tag.isValid() || tag.toInt() == MultipleCalendarTag || tag.toInt() == SeparatorTag)
            return;
        setValue(tag.toLongLong(), VLTaskInspectorCalendar);
    });
    QObject::connect(m_stDuration, &QSpinBox::valueChanged, this, [this](int minutes) {
        setValue(qint64(minutes), VLTaskDuration);
    });
    QObject::connect(m_stFixedCost, &QSpinBox::valueChanged, this, [this](int cost) {
        setValue(double(cost), VLTaskFixedCost);
    });
    QObject::connect(m_stPercentComplete, &QSpinBox::valueChanged, this, [this](int percent) {
        setValue(percent / 100.0, VLTaskPercentComplete);
    });
}

int VLTaskInspectorController::popUpIndex(const QComboBox *popUp)
{
    return VLInspectorPopUpIndex(popUp, MultipleTag);
}

void VLTaskInspectorController::removeMultipleItem(QComboBox *popUp, int tag)
{
    VLInspectorRemoveMultipleItem(popUp, tag);
}

void VLTaskInspectorController::showMultipleItem(QComboBox *popUp, int tag)
{
    VLInspectorShowMultipleItem(popUp, tag);
}

QList<VLEntry *> VLTaskInspectorController::selectedTasks() const
{
    QList<VLEntry *> entries;
    if (!host())
        return entries;
    entries.reserve(qsizetype(selectedEntries().size()));
    for (const qint64 row : selectedEntries()) {
        if (VLEntry *entry = host()->inspectorEntryAtIndex(row))
            entries.append(entry);
    }
    return entries;
}

void VLTaskInspectorController::updateData()
{
    VLProject *plan = project();
    if (selectedEntries().empty() || !host() || !plan || !m_edtTaskName)
        return;
    auto *first = dynamic_cast<VLTask *>(host()->inspectorEntryAtIndex(*selectedEntries().begin()));
    if (!first)
        return;
    m_showingData = true;
    const qsizetype count = qsizetype(selectedEntries().size());
    m_currentTask = count == 1 ? first : nullptr;
    reloadData();
    for (QComboBox *popUp : { m_pbDurationFormat, m_pbConstraintType, m_pbTaskType, m_pbFixedCostAccrual })
        removeMultipleItem(popUp, MultipleTag);
    removeMultipleItem(m_pbCalendar, MultipleCalendarTag);

    GatheredValues gathered;
    for (int field = 0; field < FieldCount; ++field)
        gathered.values[field] = taskFieldValue(*first, field, plan);
    bool skipFirst = true;
    for (const qint64 row : selectedEntries()) {
        if (std::exchange(skipFirst, false))
            continue;
        const auto *task = dynamic_cast<const VLTask *>(host()->inspectorEntryAtIndex(row));
        if (!task)
            continue;
        for (int field = 0; field < FieldCount; ++field) {
            if (!gathered.mixed[field] && taskFieldValue(*task, field, plan) != gathered.values[field])
                gathered.mixed[field] = true;
        }
    }

    // Default dates: the task's own with one, else today at the plan's start
    // time for the project calendar's one day.
    _VLDateData defaults;
    if (m_currentTask) {
        defaults.start = m_currentTask->start();
        defaults.finish = m_currentTask->finish();
    } else {
        initDateData(&defaults);
        defaults.start = stripTime(plan->currentDate()) + minutesSinceMidnight(plan->defaultTaskStartDate());
        defaults.duration = plan->options().minutesPerDay();
        if (VLCalendar *calendar = plan->projectCalendar())
            calendar->calculateFinish(&defaults);
        else
            defaults.finish = defaults.start + defaults.duration;
    }
    for (VLDatePicker *picker : { m_dpStart, m_dpConstraintDate })
        picker->setDefaultDate(dateFromVLDateTime(defaults.start));
    for (VLDatePicker *picker : { m_dpFinish, m_dpDeadline })
        picker->setDefaultDate(dateFromVLDateTime(defaults.finish));

    const auto mixed = [&gathered](int field) { return gathered.isMixed(field); };
    const auto value = [&gathered](int field) { return gathered.value(field); };
    setField(m_edtTaskName, mixed(FieldName), value(FieldName).toString());
    const bool durationMixed = mixed(FieldDurationText);
    setField(m_edtDuration, durationMixed, value(FieldDurationText).toString());
    {
        const QSignalBlocker blocker(m_stDuration);
        m_stDuration->setValue(int(std::min<qint64>(durationMixed ? plan->options().minutesPerDay()
                                                                  : value(FieldDuration).toLongLong(),
            m_stDuration->maximum())));
    }
    const auto showPopUp = [](QComboBox *popUp, bool isMixed, int index, int tag) {
        if (isMixed) {
            showMultipleItem(popUp, tag);
            return;
        }
        const QSignalBlocker blocker(popUp);
        popUp->setCurrentIndex(index >= 0 && index < popUp->count() ? index : -1);
    };
    showPopUp(m_pbDurationFormat, mixed(FieldFormatIndex), value(FieldFormatIndex).toInt(), MultipleTag);
    setCheckBox(m_cbEstimated, mixed(FieldEstimated), value(FieldEstimated).toBool());
    setPicker(m_dpStart, mixed(FieldStart), value(FieldStart));
    setPicker(m_dpFinish, mixed(FieldFinish), value(FieldFinish));
    setPicker(m_dpDeadline, mixed(FieldDeadline), value(FieldDeadline));
    showPopUp(m_pbConstraintType, mixed(FieldConstraintType), value(FieldConstraintType).toInt(), MultipleTag);
    setPicker(m_dpConstraintDate, mixed(FieldConstraintDate), value(FieldConstraintDate));
    showPopUp(m_pbTaskType, mixed(FieldTaskType), value(FieldTaskType).toInt(), MultipleTag);
    setCheckBox(m_cbEffortDriven, mixed(FieldEffortDriven), value(FieldEffortDriven).toBool());
    setCheckBox(m_cbInactive, mixed(FieldInactive), value(FieldInactive).toBool());
    const bool calendarMixed = mixed(FieldCalendar);
    if (calendarMixed) {
        showMultipleItem(m_pbCalendar, MultipleCalendarTag);
    } else {
        const QSignalBlocker blocker(m_pbCalendar);
        m_pbCalendar->setCurrentIndex(m_pbCalendar->findData(value(FieldCalendar).toLongLong()));
    }
    setCheckBox(m_cbIgnoreResourceCalendar, mixed(FieldIgnoreResourceCalendar), value(FieldIgnoreResourceCalendar).toBool());
    const VLICUNumberFormat *currency = plan->formatters().sharedCurrencyFormatter();
    const double cost = value(FieldFixedCost).toDouble();
    setField(m_edtFixedCost, mixed(FieldFixedCost), currency ? currency->format(cost) : QLocale().toString(cost, 'f', 2));
    {
        const QSignalBlocker blocker(m_stFixedCost);
        m_stFixedCost->setValue(mixed(FieldFixedCost) ? 0 : int(std::clamp(cost, 0.0, double(m_stFixedCost->maximum()))));
    }
    showPopUp(m_pbFixedCostAccrual, mixed(FieldAccrual), value(FieldAccrual).toInt(), MultipleTag);
    setCheckBox(m_cbShowAsMilestone, mixed(FieldMilestone), value(FieldMilestone).toBool());
    setCheckBox(m_cbHideBar, mixed(FieldHideBar), value(FieldHideBar).toBool());
    setCheckBox(m_cbShowRollup, mixed(FieldRollup), value(FieldRollup).toBool());
    const bool percentMixed = mixed(FieldPercent);
    const double fraction = value(FieldPercent).toDouble();
    setField(m_edtPercentComplete, percentMixed, QLocale().toString(fraction * 100.0, 'f', 0) + QStringLiteral(" %"));
    {
        const QSignalBlocker blocker(m_stPercentComplete);
        m_stPercentComplete->setValue(percentMixed ? 0 : int(std::lround(fraction * 100.0)));
    }
    setCheckBox(m_cbComplete, percentMixed, fraction == 1.0);

    setEnabledStates(int(count), first, calendarMixed);
    m_didChangeFlags = 0;
    m_showingData = false;
    VLInspectorController::updateData();
}

void VLTaskInspectorController::setEnabledStates(int selectedCount, VLTask *first, bool calendarMixed)
{
    const bool summaryAlone = selectedCount == 1 && first->summary();
    const bool projectTaskAlone = selectedCount == 1 && project() && first == project()->projectTask();
    for (QWidget *control : std::initializer_list<QWidget *> { m_edtDuration, m_stDuration, m_dpStart, m_dpFinish,
             m_cbEstimated, m_pbTaskType, m_pbCalendar, m_cbIgnoreResourceCalendar, m_cbShowAsMilestone,
             m_cbComplete, m_edtPercentComplete, m_stPercentComplete, m_cbEffortDriven })
        control->setEnabled(!summaryAlone);
    for (QWidget *control : std::initializer_list<QWidget *> { m_dpDeadline, m_pbConstraintType, m_dpConstraintDate })
        control->setEnabled(!projectTaskAlone);
    const bool constraintShared = !(m_pbConstraintType->itemData(0).isValid()
        && m_pbConstraintType->itemData(0).toInt() == MultipleTag);
    if (constraintShared && popUpIndex(m_pbConstraintType) <= 1)
        m_dpConstraintDate->setEnabled(false);
    if (calendarMixed)
        m_cbIgnoreResourceCalendar->setEnabled(false);
    if (!summaryAlone && popUpIndex(m_pbTaskType) == 2)
        m_cbEffortDriven->setEnabled(false);
}

void VLTaskInspectorController::clearData()
{
    m_currentTask = nullptr;
    setSelectedEntries({});
    reloadData();
    if (m_edtTaskName) {
        m_showingData = true;
        for (QLineEdit *field : { m_edtTaskName, m_edtDuration, m_edtFixedCost, m_edtPercentComplete })
            setField(field, false, QString());
        for (VLDatePicker *picker : { m_dpStart, m_dpFinish, m_dpDeadline, m_dpConstraintDate })
            setPicker(picker, false, QVariant(qlonglong(nullDate)));
        for (QComboBox *popUp : { m_pbDurationFormat, m_pbConstraintType, m_pbTaskType, m_pbFixedCostAccrual,
                 m_pbCalendar }) {
            removeMultipleItem(popUp, popUp == m_pbCalendar ? MultipleCalendarTag : MultipleTag);
            const QSignalBlocker blocker(popUp);
            popUp->setCurrentIndex(-1);
        }
        for (QCheckBox *box : { m_cbEstimated, m_cbEffortDriven, m_cbInactive, m_cbIgnoreResourceCalendar,
                 m_cbShowAsMilestone, m_cbHideBar, m_cbShowRollup, m_cbComplete })
            setCheckBox(box, false, false);
        for (VLStepper *stepper : { m_stDuration, m_stFixedCost, m_stPercentComplete }) {
            const QSignalBlocker blocker(stepper);
            stepper->setValue(0);
        }
        m_showingData = false;
    }
    m_didChangeFlags = 0;
    VLInspectorController::clearData();
}

void VLTaskInspectorController::reloadData()
{
    initLinks();
    numberOfAssignmentsDidChange();
    VLInspectorController::reloadData();
    updateViewHeight();
}

// ---- The links and assignments tables ----

void VLTaskInspectorController::buildTables()
{
    struct TableLayout {
        Table table;
        const char *name;
        QStringList identifiers;
        const char *titleKey;
        const char *addKey;
        const char *removeKey;
    };
    const TableLayout layouts[] = {
        { Table::Predecessors, "VLTaskInspectorPredecessors",
            { QStringLiteral("taskId"), QStringLiteral("taskName"), QStringLiteral("linkLag") }, "TaskPredecessorTable",
            "TaskAddPredecessor", "TaskRemovePredecessor" },
        { Table::Successors, "VLTaskInspectorSuccessors",
            { QStringLiteral("taskId"), QStringLiteral("taskName"), QStringLiteral("linkLag") }, "TaskSuccessorTable",
            "TaskAddSuccessor", "TaskRemoveSuccessor" },
        { Table::Assignments, "VLTaskInspectorAssignments", { QStringLiteral("ResourceName") }, "TaskAssignmentsTable",
            "TaskNewAssignment", "TaskRemoveAssignment" },
    };
    for (const TableLayout &row : layouts) {
        TablePanel &panel = m_tables[int(row.table)];
        const Table which = row.table;
        const QString name = QString::fromLatin1(row.name);
        panel.data = new VLInspectorSingleRowDataView;
        adoptView(panel.data);
        panel.data->setObjectName(name + QStringLiteral("View"));
        panel.data->setBackgroudColor(Qt::white);
        auto *layout = new QVBoxLayout(panel.data);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        panel.model = new VLInspectorTableModel(
            row.identifiers, [this, which] { return numberOfRows(which); },
            [this, which](const QString &identifier, int row) { return objectValue(which, identifier, row); }, this);
        auto *view = new QTableView(panel.data);
        panel.view = view;
        view->setObjectName(name);
        view->setAccessibleName(inspectorText(row.titleKey));
        view->setModel(panel.model);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(taskInspectorTableRowHeight);
        view->setShowGrid(false);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
        view->setTextElideMode(Qt::ElideRight);
        view->setFocusPolicy(Qt::StrongFocus);
        QHeaderView *columns = view->horizontalHeader();
        // The other task's name (or the resource) takes what its number and
        // the link's type and lag leave.
        for (int column = 0; column < row.identifiers.size(); ++column) {
            const bool stretch = row.identifiers[column] == QLatin1String("taskName")
                || row.identifiers[column] == QLatin1String("ResourceName");
            columns->setSectionResizeMode(column, stretch ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        }
        // The rows' texts line up with the group's title.
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(10, 0, 8, 0);
        inset->addWidget(view);
        layout->addLayout(inset);

        panel.footer = new VLFooterView(QRect(0, 0, 220, VLFooterView::barHeight()), panel.data);
        panel.footer->setObjectName(name + QStringLiteral("Footer"));
        panel.footer->setFixedHeight(VLFooterView::barHeight());
        panel.footer->setBackgroundColor(Qt::white);
        panel.footer->setDrawBackground(true);
        layout->addWidget(panel.footer);
        panel.add = addFooterButton(panel.footer, VLEntryTableGlyphIcon(VLEntryTableGlyph::New),
            inspectorText(row.addKey), 0, name + QStringLiteral("Add"));
        panel.remove = addFooterButton(panel.footer, VLPanelImageNamed(QStringLiteral("VLFooterRemove")),
            inspectorText(row.removeKey), 1, name + QStringLiteral("Remove"));
        QObject::connect(panel.remove, &QToolButton::clicked, this, [this, which] { onRemoveClicked(which); });
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateTableButtons(); });
        // A double click, or Return on the selected row, opens the row's
        // popover.
        if (which == Table::Assignments) {
            QObject::connect(panel.add, &QToolButton::clicked, this, [this] { onResourcesBtnAddClicked(); });
            QObject::connect(view, &QAbstractItemView::activated, this,
                [this](const QModelIndex &index) { onAssignmentsTableDblClick(index.row()); });
            panel.gear = addFooterButton(panel.footer, VLEntryTableGlyphIcon(VLEntryTableGlyph::ReplaceResource),
                inspectorText("TaskReplaceAssignment"), 2, name + QStringLiteral("Replace"));
            QObject::connect(panel.gear, &QToolButton::clicked, this, [this] { onResourcesBtnGearClicked(); });
            view->setAcceptDrops(true);
            view->setDragDropMode(QAbstractItemView::DropOnly);
            view->setDefaultDropAction(Qt::CopyAction);
            view->setDropIndicatorShown(true);
            // A table view proposes every drop onto a row unless told: the
            // margins of a row propose the place between rows.
            view->setDragDropOverwriteMode(false);
            // Between rows only: a resource dropped onto a row is refused.
            panel.model->setDropHandler({ VLResourcePBoardType },
                [this](const QMimeData *data, int, bool onRow, bool perform) {
                    if (onRow)
                        return false;
                    return perform ? acceptResourceDrop(data) : validateResourceDrop(data, nullptr);
                });
        } else {
            QObject::connect(panel.add, &QToolButton::clicked, this, [this, which] { onAddLinkClicked(which); });
            QObject::connect(
                view, &QAbstractItemView::activated, this, [this, which] { onLinksTableDblClick(which); });
        }
        panel.data->resize(220, VLFooterView::barHeight());
        fitTable(which);
    }
}

VLInspectorTreeNode *VLTaskInspectorController::tableNode(Table which) const
{
    const VLInspectorDataView *data = m_tables[int(which)].data;
    if (!rootNode() || !data)
        return nullptr;
    for (const auto &group : rootNode()->children()) {
        for (const auto &row : group->children()) {
            if (row->item() && row->item()->dataView() == data)
                return row.get();
        }
    }
    return nullptr;
}

void VLTaskInspectorController::fitTable(Table which)
{
    TablePanel &panel = m_tables[int(which)];
    if (!panel.view)
        return;
    panel.model->reload();
    const int rows = panel.model->rowCount();
    const int height = rows * taskInspectorTableRowHeight;
    panel.view->setFixedHeight(height);
    // An empty table takes no room and no focus.
    panel.view->setVisible(height > 0);
    panel.footer->setDrawBorderLine(height > 0);
    const int total = height + VLFooterView::barHeight();
    panel.data->resize(panel.data->width(), total);
    if (VLInspectorTreeNode *node = tableNode(which))
        node->item()->setRowHeight(total);
}

void VLTaskInspectorController::initLinks()
{
    fitTable(Table::Predecessors);
    fitTable(Table::Successors);
    updateTableButtons();
}

void VLTaskInspectorController::numberOfAssignmentsDidChange()
{
    fitTable(Table::Assignments);
    updateTableButtons();
}

void VLTaskInspectorController::updateTableButtons()
{
    if (!m_tables[0].view)
        return;
    // The tables show one task: with several selected there is no task to
    // link to or assign, and every add button rests.
    const bool projectTask = m_currentTask && project() && m_currentTask == project()->projectTask();
    for (const Table which : { Table::Predecessors, Table::Successors, Table::Assignments }) {
        TablePanel &panel = m_tables[int(which)];
        panel.add->setEnabled(m_currentTask && (which == Table::Assignments || !projectTask));
        panel.remove->setEnabled(!selectedRows(which).empty());
    }
    replaceResourceButton()->setEnabled(m_currentTask && !m_currentTask->assignments().isEmpty());
}

std::set<qint64> VLTaskInspectorController::selectedRows(Table which) const
{
    std::set<qint64> rows;
    const QTableView *view = m_tables[int(which)].view;
    if (!view || !view->selectionModel())
        return rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows.insert(index.row());
    return rows;
}

int VLTaskInspectorController::numberOfRows(Table which) const
{
    if (!m_currentTask)
        return 0;
    switch (which) {
    case Table::Predecessors:
        return int(m_currentTask->predecessorLinks().size());
    case Table::Successors:
        return int(m_currentTask->successorLinks().size());
    case Table::Assignments:
        return int(m_currentTask->assignments().size());
    }
    return 0;
}

QVariant VLTaskInspectorController::objectValue(Table which, const QString &identifier, int row) const
{
    if (!m_currentTask || row < 0)
        return {};
    if (which == Table::Assignments) {
        const VLAssignmentList &assignments = m_currentTask->assignments();
        if (identifier != QLatin1String("ResourceName") || row >= assignments.size())
            return {};
        return assignments[row]->description();
    }
    const VLLinkList &links
        = which == Table::Predecessors ? m_currentTask->predecessorLinks() : m_currentTask->successorLinks();
    if (row >= links.size() || !links[row])
        return {};
    const VLLink &link = *links[row];
    const VLTask *other = which == Table::Predecessors ? link.predecessor() : link.successor();
    if (identifier == QLatin1String("taskId"))
        return other ? QVariant(QString::number(other->taskId())) : QVariant();
    if (identifier == QLatin1String("taskName"))
        return other ? QVariant(other->name()) : QVariant();
    if (identifier == QLatin1String("linkLag"))
        return link.linkDescription();
    return {};
}

bool VLTaskInspectorController::validateResourceDrop(
    const QMimeData *data, QList<std::shared_ptr<VLResource>> *resourcesToAdd) const
{
    if (!m_currentTask || !data || !data->hasFormat(VLResourcePBoardType))
        return false;
    const QList<std::shared_ptr<VLResource>> dragged
        = VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType));
    QList<std::shared_ptr<VLResource>> accepted;
    if (!m_currentTask->acceptResourceDrop(dragged, &accepted) || accepted.isEmpty())
        return false;
    if (resourcesToAdd)
        *resourcesToAdd = accepted;
    return true;
}

bool VLTaskInspectorController::acceptResourceDrop(const QMimeData *data)
{
    QList<std::shared_ptr<VLResource>> toAdd;
    toAdd.reserve(10);
    if (!host() || !validateResourceDrop(data, &toAdd))
        return false;
    VLInspectorHost *window = host();
    m_currentTask->assignNewResources(toAdd,
        [window](VLTask *task, const QList<std::shared_ptr<VLResource>> &resources) {
            window->inspectorShowNewAssignments(task, resources);
        });
    return true;
}

bool VLTaskInspectorController::outlineValidateDrop(const QMimeData *data, VLInspectorTreeNode *node)
{
    return node && node->item() && node->item()->pBoardType() == VLResourcePBoardType
        && validateResourceDrop(data, nullptr);
}

bool VLTaskInspectorController::outlineAcceptDrop(const QMimeData *data, VLInspectorTreeNode *node)
{
    return outlineValidateDrop(data, node) && acceptResourceDrop(data);
}

void VLTaskInspectorController::onAddLinkClicked(Table which)
{
    // Nothing comes before or after the plan's own summary task; and with
    // several tasks selected there is no one task to link.
    VLProject *plan = project();
    const TablePanel &panel = m_tables[int(which)];
    if (!m_currentTask || !plan || m_currentTask == plan->projectTask() || which == Table::Assignments)
        return;
    VLLinkPropsViewController *popover = VLLinkPropsViewController::sharedController();
    if (which == Table::Predecessors)
        popover->newPredecessorForTask(m_currentTask, panel.footer->rect(), panel.footer);
    else
        popover->newSuccessorForTask(m_currentTask, panel.footer->rect(), panel.footer);
}

void VLTaskInspectorController::onRemoveClicked(Table which)
{
    VLProject *plan = project();
    const std::set<qint64> rows = selectedRows(which);
    if (!plan || !m_currentTask || rows.empty())
        return;
    switch (which) {
    case Table::Predecessors:
        plan->removePredecessorLinks(rows, m_currentTask);
        return;
    case Table::Successors:
        plan->removeSuccessorLinks(rows, m_currentTask);
        return;
    case Table::Assignments:
        break;
    }
    // Last row first, as the rows were before any went.
    QList<std::shared_ptr<VLAssignment>> assignments;
    const VLAssignmentList &all = m_currentTask->assignments();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < all.size())
            assignments.append(all[*row]);
    }
    plan->removeAssignments(assignments, m_currentTask);
}

void VLTaskInspectorController::onLinksTableDblClick(Table which)
{
    const std::set<qint64> rows = selectedRows(which);
    QTableView *view = table(which);
    if (!m_currentTask || rows.empty() || !view)
        return;
    const qint64 row = *rows.begin();
    const VLLinkList &links
        = which == Table::Predecessors ? m_currentTask->predecessorLinks() : m_currentTask->successorLinks();
    if (row >= links.size())
        return;
    const QRect rect = view->visualRect(view->model()->index(int(row), 0)).united(
        view->visualRect(view->model()->index(int(row), view->model()->columnCount() - 1)));
    VLLinkPropsViewController::sharedController()->editLink(links[row].get(), m_currentTask, rect, view->viewport());
}

void VLTaskInspectorController::onResourcesBtnAddClicked()
{
    if (m_currentTask && host())
        host()->inspectorShowNewAssignments(m_currentTask, {});
}

void VLTaskInspectorController::onResourcesBtnGearClicked()
{
    VLProject *plan = project();
    if (!plan || !m_currentTask || m_currentTask->assignments().isEmpty() || !host())
        return;
    const std::set<qint64> rows = selectedRows(Table::Assignments);
    VLAssignment *assignment = nullptr;
    if (!rows.empty() && *rows.begin() < m_currentTask->assignments().size())
        assignment = m_currentTask->assignments()[*rows.begin()].get();
    VLReplaceResourceAssignmentSheetController::runModalSheetWithProject(
        host()->inspectorWindow(), plan, m_currentTask, assignment);
}

void VLTaskInspectorController::onAssignmentsTableDblClick(int clickedRow)
{
    QTableView *view = table(Table::Assignments);
    std::set<qint64> rows = selectedRows(Table::Assignments);
    if (!m_currentTask || !view || rows.empty())
        return;
    if (rows.size() > 1 && clickedRow >= 0) {
        view->selectionModel()->select(view->model()->index(clickedRow, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        rows = selectedRows(Table::Assignments);
    }
    const qint64 row = *rows.begin();
    if (row >= m_currentTask->assignments().size())
        return;
    VLAssignmentPropsViewController::sharedController()->showRelativeToRect(
        view->visualRect(view->model()->index(int(row), 0)), view->viewport(), m_currentTask->assignments()[row].get());
}

void VLTaskInspectorController::onButtonEditNotesClicked()
{
    showNotesPopover(m_btnNotes);
}

void VLTaskInspectorController::setValue(const QVariant &value, const QString &column)
{
    VLProject *plan = project();
    const QList<VLEntry *> entries = selectedTasks();
    if (!plan || entries.isEmpty())
        return;
    VLInspectorCommit::Convert convert;
    if (column == VLTaskDurationFormat) {
        // Each task keeps its own estimated and elapsed states; only the
        // unit changes.
        convert = [](VLEntry *entry, const QVariant &index) -> QVariant {
            const auto *task = dynamic_cast<const VLTask *>(entry);
            if (!task)
                return index;
            return durationFormatForIndex(index.toInt(), task->estimated(), task->durationEnumerated());
        };
    }
    QVariantMap userInfo;
    if (selectedEntries().size() == 1)
        userInfo.insert(VLEntryKey, QVariant::fromValue(entries.first()));
    QPointer<QObject> guard(this);
    VLInspectorCommit::runAndPost(plan, entries, value, column, VLUpdateMode::MultipleTasks, convert,
        VLTaskDidChangeNotification, userInfo, [this, guard] {
            // Nothing changed: the controls show the tasks' values again.
            if (guard)
                updateData();
        });
}

QString VLTaskInspectorController::columnForControl(const QWidget *control) const
{
    struct Mapping {
        const QWidget *control;
        const QString &column;
    };
    const Mapping mappings[] = {
        { m_edtTaskName, VLTaskName },
        { m_edtDuration, VLTaskDurationString },
        { m_dpStart, VLTaskStart },
        { m_dpFinish, VLTaskFinish },
        { m_dpDeadline, VLTaskDeadline },
        { m_dpConstraintDate, VLTaskConstraintDate },
        { m_edtFixedCost, VLTaskFixedCost },
        { m_edtPercentComplete, VLTaskPercentComplete },
        { m_pbConstraintType, VLTaskConstraintType },
    };
    for (const Mapping &mapping : mappings) {
        if (mapping.control == control)
            return mapping.column;
    }
    return QString();
}

QVariant VLTaskInspectorController::valueForControl(QWidget *control, const QVariant &given) const
{
    if (control == m_edtFixedCost) {
        const QString text = given.toString().trimmed();
        const VLICUNumberFormat *currency = project() ? project()->formatters().sharedCurrencyFormatter() : nullptr;
        if (currency) {
            if (const std::optional<double> number = currency->parse(text))
                return *number;
        }
        double number = 0;
        return VLTask::scanLeadingNumber(text, &number) ? QVariant(number) : QVariant(text);
    }
    if (control == m_edtPercentComplete) {
        double percent = 0;
        return VLTask::scanLeadingNumber(given.toString(), &percent) ? QVariant(percent / 100.0) : given;
    }
    if (control == m_pbConstraintType)
        return popUpIndex(m_pbConstraintType);
    return given;
}

bool VLTaskInspectorController::isValidValue(const QVariant &given, QWidget *control)
{
    const QString column = columnForControl(control);
    if (column.isEmpty())
        return true;
    QVariant value = valueForControl(control, given);
    // The check reads a percentage where the setter takes a fraction.
    if (control == m_edtPercentComplete && value.typeId() == QMetaType::Double)
        value = value.toDouble() * 100.0;
    QString error;
    const bool valid = m_currentTask ? m_currentTask->isValidValue(value, column, &error)
                                     : VLTask::isValidValue(value, column, &error, project());
    if (valid)
        return true;
    showRefusal(control, error);
    return false;
}

void VLTaskInspectorController::showRefusal(QWidget *control, const QString &message)
{
    VLInspectorShowRefusal(control, message);
}

void VLTaskInspectorController::commitText(QLineEdit *field, ChangeFlag flag)
{
    // Leaving a field untouched commits nothing.
    if (m_showingData || !(m_didChangeFlags & flag))
        return;
    QString text = field->text();
    if (field == m_edtFixedCost && text.trimmed().isEmpty()) {
        const VLICUNumberFormat *currency = project() ? project()->formatters().sharedCurrencyFormatter() : nullptr;
        text = currency ? currency->format(0.0) : QStringLiteral("0");
        field->setText(text);
    }
    if (!isValidValue(text, field)) {
        // The user stays in the field with the text as typed.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        return;
    }
    VLErrorPopover::closePopover();
    m_didChangeFlags &= ~quint32(flag);
    setValue(field == m_edtTaskName || field == m_edtDuration ? QVariant(text) : valueForControl(field, text),
        columnForControl(field));
}

void VLTaskInspectorController::commitDate(VLDatePicker *picker, ChangeFlag flag)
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
    setValue(value, columnForControl(picker));
}

void VLTaskInspectorController::commitCheckBox(QCheckBox *box, const QString &column)
{
    // Out of the mixed state a click sets the value for all.
    box->setTristate(false);
    setValue(box->isChecked(), column);
}

bool VLTaskInspectorController::areEntriesValid()
{
    QWidget *focus = childView() ? childView()->focusWidget() : nullptr;
    struct Typed {
        QLineEdit *field;
        ChangeFlag flag;
    };
    for (const Typed &typed : { Typed { m_edtTaskName, TaskName }, Typed { m_edtDuration, TaskDuration },
             Typed { m_edtFixedCost, TaskFixedCost }, Typed { m_edtPercentComplete, TaskPercentComplete } }) {
        if (typed.field && typed.field == focus && (m_didChangeFlags & typed.flag))
            return isValidValue(typed.field->text(), typed.field);
    }
    return true;
}

void VLTaskInspectorController::viewDidShow()
{
    VLInspectorController::viewDidShow();
    observeDocument();
}

void VLTaskInspectorController::viewWillHide()
{
    VLInspectorController::viewWillHide();
    stopObserving();
    clearData();
}

void VLTaskInspectorController::observeDocument()
{
    stopObserving();
    if (!document())
        return;
    VLDocumentSignals &signals_ = document()->documentSignals();
    // Inside a batch every entry posts its own change (the undo of a commit
    // to a thousand tasks, one record a task), and redisplaying the
    // selection for each would read it a thousand times: the redisplay
    // waits for the change the batch's end posts, or for the next turn of
    // the event loop when none comes.
    auto pending = std::make_shared<bool>(false);
    const auto refresh = [this, pending] {
        VLProject *plan = project();
        if (plan && plan->modes().isMultipleTasks()) {
            if (!std::exchange(*pending, true)) {
                QTimer::singleShot(0, this, [this, pending] {
                    if (std::exchange(*pending, false))
                        updateData();
                });
            }
            return;
        }
        *pending = false;
        updateData();
    };
    m_observations = {
        QObject::connect(&signals_, &VLDocumentSignals::taskChanged, this, refresh),
        QObject::connect(&signals_, &VLDocumentSignals::entryStyleChanged, this, refresh),
        QObject::connect(&signals_, &VLDocumentSignals::linksChanged, this, refresh),
        QObject::connect(&signals_, &VLDocumentSignals::resourceChanged, this, refresh),
        QObject::connect(&signals_, &VLDocumentSignals::assignmentChanged, this, refresh),
        QObject::connect(&signals_, &VLDocumentSignals::assignmentListChanged, this, refresh),
        QObject::connect(&signals_, &VLDocumentSignals::calendarsChanged, this, [this] {
            updateCalendars();
            updateData();
        }),
        QObject::connect(&signals_, &VLDocumentSignals::calendarListChanged, this, [this] {
            updateCalendars();
            updateData();
        }),
    };
}

void VLTaskInspectorController::stopObserving()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        QObject::disconnect(connection);
    m_observations.clear();
}
