#include "VLNewAssignmentsController.h"

#include "VLAssignmentColumns.h"
#include "VLAssignmentTableView.h"
#include "VLCommons.h"
#include "VLDatePickerGridCell.h"
#include "VLDocument.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLPlanFormatters.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceAssignmentsDisplayConfig.h"
#include "VLResourceList.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString newAssignmentsStrings = QStringLiteral("VLNewAssignmentsStrings");

// The four tables, top to bottom.
struct NewAssignmentsSection {
    const char *configName;
    const char *tableName;
    const char *labelKey;
    VLResourceKind type; // of the new rows (none for the first table)
};
const NewAssignmentsSection newAssignmentsSections[4] = {
    { "VLWorkAssignments", "AssignmentTableColumns", "CurrentResources", VLResourceKind::Work },
    { "VLWorkAssignments", "WorkAssignmentTableColumns", "NewWorkResources", VLResourceKind::Work },
    { "VLMaterialAssignments", "MaterialAssignmentTableColumns", "NewMaterialResources", VLResourceKind::Material },
    { "VLCostAssignments", "CostAssignmentTableColumns", "NewCostResources", VLResourceKind::Cost },
};

int sectionOfType(VLResourceKind type)
{
    switch (type) {
    case VLResourceKind::Work:
        return 1;
    case VLResourceKind::Material:
        return 2;
    case VLResourceKind::Cost:
        return 3;
    }
    return -1;
}

// Each table shows a few rows; more scroll.
constexpr int newAssignmentsTableHeight = 92;

// The stored widths of the date columns suit a date alone; here a date
// shows with its time (a default in grey too), which a person must read
// whole.
void widenDateColumnsToWholeDates(VLAssignmentTableView *table)
{
    // The rows' style gives the font the dates are drawn in.
    VLStyleManager *styles = table->styleManager();
    const std::shared_ptr<VLStyle> rows = styles ? styles->standardStyleWithName(table->contentStyleName()) : nullptr;
    const auto &cells = table->dataCells();
    for (size_t column = 0; column < cells.size(); ++column) {
        auto *date = dynamic_cast<VLDatePickerGridCell *>(cells[column].get());
        if (!date)
            continue;
        const auto style = rows ? rows->cellStyleForColumnWithIdentifier(date->identifier()) : nullptr;
        const double whole = date->widthForWholeDates(style.get()) * table->scaleFactor();
        if (table->getColWidth(qint64(column)) < whole)
            table->setColWidth(whole, qint64(column));
    }
}

} // namespace

VLNewAssignmentsController *VLNewAssignmentsController::showForTask(
    QWidget *window, VLDocument *document, VLTask *task, const QList<std::shared_ptr<VLResource>> &resourcesToAdd)
{
    if (!window || !document || !task || !dynamic_cast<VLProject *>(task->project()))
        return nullptr;
    auto *sheet = new VLNewAssignmentsController(window, document, task);
    for (const auto &resource : resourcesToAdd)
        sheet->addResource(resource);
    sheet->updateDefaultAssignmentValues();
    if (!beginSheet(sheet))
        return nullptr;
    return sheet;
}

VLNewAssignmentsController::VLNewAssignmentsController(QWidget *window, VLDocument *document, VLTask *task)
    : VLSheetController(window, QStringLiteral("VLNewAssignments"), newAssignmentsStrings)
    , m_document(document)
    , m_task(task->shared_from_this())
    , m_taskType(task->taskType())
    , m_effortDriven(task->effortDriven())
    , m_menu(std::make_unique<VLMenu>())
    , m_menuType(VLResourceKind::Work)
{
    setSheetTitle(localized(QStringLiteral("NewAssignmentTitle")) + task->name().toUpper());

    // Task type, effort driven and the complete-through date on one line.
    auto *options = new QHBoxLayout;
    options->setSpacing(8);
    auto *typeLabel = new QLabel(localized(QStringLiteral("TaskType")));
    m_pbTaskType = new QComboBox;
    m_pbTaskType->setObjectName(QStringLiteral("pbTaskType"));
    for (const char *key : { "VLFixedUnits", "VLFixedDuration", "VLFixedWork" })
        m_pbTaskType->addItem(VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key)));
    m_pbTaskType->setCurrentIndex(int(m_taskType));
    m_pbTaskType->setAccessibleName(typeLabel->text());
    typeLabel->setBuddy(m_pbTaskType);
    m_cbEffortDriven = new QCheckBox(localized(QStringLiteral("EffortDriven")));
    m_cbEffortDriven->setObjectName(QStringLiteral("cbEffortDriven"));
    m_cbEffortDriven->setChecked(m_effortDriven || m_taskType == VLTaskKind::FixedWork);
    m_cbEffortDriven->setEnabled(m_taskType != VLTaskKind::FixedWork);
    auto *completeLabel = new QLabel(localized(QStringLiteral("CompleteThrought")));
    m_edtCompleteThrought = new QLineEdit;
    m_edtCompleteThrought->setObjectName(QStringLiteral("edtCompleteThrought"));
    m_edtCompleteThrought->setReadOnly(true);
    m_edtCompleteThrought->setAccessibleName(completeLabel->text());
    completeLabel->setBuddy(m_edtCompleteThrought);
    VLProject *plan = this->plan();
    const VLDateTime completeThrough = task->completeThrough();
    if (plan && plan->formatters().sharedLongDateFormatter() && completeThrough != nullDate && completeThrough != 0)
        m_edtCompleteThrought->setText(
            plan->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(completeThrough)));
    m_edtCompleteThrought->setMinimumWidth(
        m_edtCompleteThrought->fontMetrics().horizontalAdvance(m_edtCompleteThrought->text()) + 16);
    m_edtCompleteThrought->setCursorPosition(0);
    if (task->summary()) {
        m_pbTaskType->setEnabled(false);
        m_cbEffortDriven->setEnabled(false);
    }
    options->addWidget(typeLabel);
    options->addWidget(m_pbTaskType);
    options->addSpacing(8);
    options->addWidget(m_cbEffortDriven);
    options->addStretch(1);
    options->addWidget(completeLabel);
    options->addWidget(m_edtCompleteThrought);
    contentLayout()->addLayout(options);

    buildTables();
    for (int i = 0; i < 4; ++i)
        contentLayout()->addWidget(buildSection(i));

    connect(m_pbTaskType, &QComboBox::activated, this, [this](int index) { taskTypeChanged(index); });
    connect(m_cbEffortDriven, &QCheckBox::clicked, this, [this](bool checked) { effortDrivenChanged(checked); });

    // The menu's search field narrows the resources as the user types.
    auto *searchView = new QWidget;
    auto *searchLayout = new QHBoxLayout(searchView);
    searchLayout->setContentsMargins(6, 4, 6, 4);
    m_menuSearchField = new QLineEdit;
    m_menuSearchField->setObjectName(QStringLiteral("menuSearchField"));
    m_menuSearchField->setClearButtonEnabled(true);
    m_menuSearchField->setPlaceholderText(localized(QStringLiteral("SearchResources")));
    m_menuSearchField->setAccessibleName(localized(QStringLiteral("SearchResources")));
    searchLayout->addWidget(m_menuSearchField);
    m_menu->setHeaderView(searchView);
    connect(m_menuSearchField, &QLineEdit::textChanged, this,
        [this](const QString &text) { buildResourcesMenu(m_menuType, text); });

    // Wide enough for every column of the tables beside their scroll bar.
    int columnsWidth = 0;
    for (VLAssignmentTableView *table : m_tables) {
        if (table->columnCount() > 0)
            columnsWidth = std::max(columnsWidth, int(std::ceil(table->rectForColumn(table->columnCount() - 1).right())));
    }
    setMinimumWidth(std::max(620, columnsWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 48));

    // The task's work assignments, as they would be afterwards.
    VLAssignmentTableView *current = assignmentsTable();
    for (const auto &assignment : m_task->assignments()) {
        if (assignment->resourceType() == VLResourceKind::Work)
            current->entries().append(assignment);
    }
}

VLNewAssignmentsController::~VLNewAssignmentsController()
{
    // A row outlives the sheet in an undo record or the plan: it tells the
    // sheet nothing any more.
    for (int i = 1; i < 4; ++i) {
        for (const auto &row : m_tables[i]->entries())
            row->setEditingDelegate(nullptr);
    }
    // The tables read their configurations to the end.
    for (QWidget *&frame : m_tableFrames) {
        delete frame;
        frame = nullptr;
    }
}

VLProject *VLNewAssignmentsController::plan() const
{
    return m_task ? dynamic_cast<VLProject *>(m_task->project()) : nullptr;
}

void VLNewAssignmentsController::buildTables()
{
    VLProject *plan = this->plan();
    for (int i = 0; i < 4; ++i) {
        const NewAssignmentsSection &section = newAssignmentsSections[i];
        auto config = std::make_unique<VLResourceAssignmentsDisplayConfig>(QString::fromLatin1(section.configName), plan);
        {
            const VLUpdateScope quiet(config.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            config->setCurrentTableName(QString::fromLatin1(section.tableName));
        }
        auto *table = new VLAssignmentTableView;
        table->setObjectName(QString::fromLatin1(section.tableName));
        table->setAccessibleName(localized(QString::fromLatin1(section.labelKey)));
        if (i == 0) {
            table->setAllowsEditing(false);
            table->setAllowsSelection(false);
            table->setHeaderStyleName(VLTaskAssignmentsStyleTypeKey);
            table->setContentStyleName(VLTaskAssignmentsStyleTypeKey);
        }
        table->setDocument(m_document);
        table->setDisplayConfig(config.get());
        widenDateColumnsToWholeDates(table);
        auto *scrollView = new VLScrollView;
        scrollView->setHasVerticalScroller(true);
        scrollView->setHasHorizontalScroller(false);
        scrollView->setHasBorder(true);
        scrollView->setDocumentView(table);
        scrollView->setFixedHeight(newAssignmentsTableHeight);
        m_tables[i] = table;
        m_tableFrames[i] = scrollView;
        m_configs[i] = std::move(config);
    }
}

QWidget *VLNewAssignmentsController::buildSection(int index)
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *header = new QHBoxLayout;
    auto *label = new QLabel(localized(QString::fromLatin1(newAssignmentsSections[index].labelKey)));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setBuddy(m_tables[index]);
    header->addWidget(label);
    header->addStretch(1);
    if (index > 0) {
        const VLResourceKind type = newAssignmentsSections[index].type;
        const auto makeButton = [&](const char *text, const char *tip, const QString &name) {
            auto *button = new QToolButton;
            button->setObjectName(name);
            button->setText(QString::fromLatin1(text));
            button->setToolTip(localized(QString::fromLatin1(tip)));
            button->setAccessibleName(button->toolTip());
            button->setFocusPolicy(Qt::StrongFocus);
            button->setAutoRaise(false);
            header->addWidget(button);
            return button;
        };
        const QString kind = QString::fromLatin1(newAssignmentsSections[index].tableName);
        QToolButton *add = makeButton("+", "AddAssignment", QStringLiteral("add") + kind);
        QToolButton *remove = makeButton("\xe2\x88\x92", "RemoveAssignment", QStringLiteral("remove") + kind);
        remove->setText(QString::fromUtf8("\xe2\x88\x92"));
        connect(add, &QToolButton::clicked, this, [this, type, add] { popUpResourceMenu(type, add); });
        connect(remove, &QToolButton::clicked, this, [this, type] { removeSelectedRows(type); });
        m_addButtons[index - 1] = add;
        m_removeButtons[index - 1] = remove;
    }
    if (index == 0) {
        // What the task would have afterwards: its row of the first table.
        m_lblTaskTotals = new QLabel;
        m_lblTaskTotals->setObjectName(QStringLiteral("lblTaskTotals"));
        m_lblTaskTotals->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        m_lblTaskTotals->setFocusPolicy(Qt::TabFocus);
        header->insertWidget(2, m_lblTaskTotals);
    }
    layout->addLayout(header);
    layout->addWidget(m_tableFrames[index]);
    return section;
}

VLAssignmentTableView *VLNewAssignmentsController::tableForType(VLResourceKind type) const
{
    const int section = sectionOfType(type);
    return section > 0 ? m_tables[section] : nullptr;
}

bool VLNewAssignmentsController::resourceInUse(const VLResource *resource) const
{
    if (!resource)
        return false;
    for (const auto &assignment : m_task->assignments()) {
        if (assignment->resource() == resource)
            return true;
    }
    for (int i = 1; i < 4; ++i) {
        for (const auto &row : m_tables[i]->entries()) {
            if (row->resource() == resource)
                return true;
        }
    }
    return false;
}

void VLNewAssignmentsController::buildResourcesMenu(VLResourceKind type, const QString &searchString)
{
    m_menuType = type;
    VLProject *plan = this->plan();
    m_menu->beginUpdate();
    m_menu->removeAllItems();
    const bool projectSummary = m_task->isProjectSummaryTask();
    bool any = false;
    if (plan) {
        for (VLResource *resource : plan->resourceList().resourcesSortedByName()) {
            if (!resource || resource->type() != type || resourceInUse(resource))
                continue;
            // Budget resources belong to the project summary task alone.
            if (resource->budget() != projectSummary)
                continue;
            if (!searchString.isEmpty() && !resource->name().contains(searchString, Qt::CaseInsensitive))
                continue;
            VLMenuItem *item = m_menu->addItemWithTitle(resource->name(), this, [this](VLMenuItem *chosen) {
                auto *picked = static_cast<VLResource *>(chosen->representedObject().value<void *>());
                if (picked)
                    addResource(picked->shared_from_this());
            });
            item->setRepresentedObject(QVariant::fromValue(static_cast<void *>(resource)));
            any = true;
        }
    }
    if (!any) {
        VLMenuItem *none = m_menu->addItemWithTitle(localized(QStringLiteral("NoResources")), nullptr, nullptr);
        none->setEnabled(false);
    }
    m_menu->addItem(VLMenuItem::separatorItem());
    VLMenuItem *create = m_menu->addItemWithTitle(
        localized(QStringLiteral("NewResource")), this, [this](VLMenuItem *chosen) { newResource(VLResourceKind(chosen->tag())); });
    create->setTag(qint64(type));
    m_menu->endUpdate();
}

void VLNewAssignmentsController::popUpResourceMenu(VLResourceKind type, QWidget *button)
{
    buildResourcesMenu(type, QString());
    {
        const QSignalBlocker quiet(m_menuSearchField);
        m_menuSearchField->clear();
    }
    m_menu->popUpMenuPositioningItem(nullptr, button->geometry().bottomLeft(), button->parentWidget());
}

bool VLNewAssignmentsController::addResource(const std::shared_ptr<VLResource> &resource)
{
    VLProject *plan = this->plan();
    VLAssignmentTableView *table = resource ? tableForType(resource->type()) : nullptr;
    if (!plan || !table || resourceInUse(resource.get()))
        return false;
    std::shared_ptr<VLAssignment> row = VLAssignment::assignmentWithProject(plan, m_task.get(), resource.get(), 1.0);
    if (!row)
        return false;
    row->setDefaultResourceType(resource->type());
    row->setEditingDelegate(this);
    table->entries().append(row);
    updateDefaultAssignmentValues();
    return true;
}

void VLNewAssignmentsController::newResource(VLResourceKind type)
{
    VLProject *plan = this->plan();
    if (!plan)
        return;
    std::shared_ptr<VLResource> resource = VLResource::resourceWithProject(plan);
    resource->setName(plan->resourceList().validResourceNameWithName(
        VLLocalizedString(VLStandardStringTable, QStringLiteral("Resource"))));
    resource->setType(type);
    if (m_task->isProjectSummaryTask())
        resource->setBudget(true);
    // The resource joins the plan now, as a step of its own: it stays
    // when the sheet is cancelled.
    if (!plan->addResource(resource))
        return;
    addResource(resource);
}

void VLNewAssignmentsController::removeSelectedRows(VLResourceKind type)
{
    VLAssignmentTableView *table = tableForType(type);
    if (!table)
        return;
    const VLGridIndexSet selected = table->selectedRows();
    if (selected.empty())
        return;
    // From the highest index down, so the lower ones stay where they are.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (*it < 0 || *it >= table->entries().size())
            continue;
        table->entries().at(*it)->setEditingDelegate(nullptr);
        table->entries().removeAt(*it);
    }
    table->selectRow(-1, false);
    updateDefaultAssignmentValues();
}

void VLNewAssignmentsController::assignmentDidChangeValue(VLAssignment *assignment, const QString &column)
{
    if (!assignment)
        return;
    VLProject *plan = this->plan();
    const VLResourceKind type = assignment->defaultResourceType();
    const QString label = assignment->resource() ? assignment->resource()->materialLabel() : QString();
    const auto clearFor = [&](const QString &edited) {
        const bool dates = edited == VLAssignmentEditedStart || edited == VLAssignmentEditedFinish;
        const bool units = edited == VLAssignmentEditedUnits;
        const bool work = edited == VLAssignmentEditedWork || edited == VLAssignmentEditedOvertimeWork;
        if (!dates && !units && !work)
            return;
        // Which value the edit makes the sheet compute again, by task type.
        enum { Work, Units, Finish } cleared;
        switch (m_taskType) {
        case VLTaskKind::FixedUnits:
            cleared = dates ? Work : units ? Finish : Units;
            break;
        case VLTaskKind::FixedDuration:
            cleared = dates ? Work : units ? Work : Finish;
            break;
        case VLTaskKind::FixedWork:
        default:
            cleared = dates ? Units : units ? Finish : Units;
            break;
        }
        if (cleared == Work)
            assignment->setEditedWork(QString());
        else if (cleared == Units)
            assignment->setEditedUnits(QString());
        else
            assignment->setEditedFinish(QDateTime());
    };
    if (column == VLAssignmentEditedOvertimeWork) {
        const QString workText = assignment->editedWork();
        const QString overtimeText = assignment->editedOvertimeWork();
        const double work = workText.isEmpty() ? assignment->defaultWork()
                                               : VLAssignment::workFromStringValue(workText, plan, type);
        const double overtime = overtimeText.isEmpty()
            ? assignment->defaultOvertimeWork()
            : VLAssignment::workFromStringValue(overtimeText, plan, type);
        if (work > 0.0 && overtime > work)
            assignment->setEditedWork(VLAssignment::workStringValue(overtime, plan, type, label));
    }
    clearFor(column);
    updateDefaultAssignmentValues();
}

void VLNewAssignmentsController::updateDefaultAssignmentValues()
{
    VLNewAssignmentRows rows;
    rows.task = m_task.get();
    rows.taskType = m_taskType;
    rows.effortDriven = m_effortDriven;
    QList<std::shared_ptr<VLAssignment>> *lists[3] = { &rows.work, &rows.material, &rows.cost };
    for (int i = 1; i < 4; ++i) {
        lists[i - 1]->append(m_tables[i]->entries());
    }
    m_totals = ::updateDefaultAssignmentValues(rows);
    if (m_lblTaskTotals) {
        VLProject *plan = this->plan();
        const VLICUDateFormat *dates = plan ? plan->formatters().sharedLongDateFormatter() : nullptr;
        const auto dateText = [dates](VLDateTime date) {
            return dates && date != nullDate && date != lastDate ? dates->format(dateFromVLDateTime(date)) : QString();
        };
        m_lblTaskTotals->setText(localized(QStringLiteral("TaskTotals"))
                .arg(dateText(m_totals.taskStart), dateText(m_totals.taskFinish),
                    VLTask::workStringValue(m_totals.taskWork, plan)));
        m_lblTaskTotals->setAccessibleName(m_lblTaskTotals->text());
    }
    // The first table shows what the update gave the existing assignments.
    for (VLAssignmentTableView *table : m_tables) {
        if (!table->isEditing())
            table->reloadData();
        else
            table->update();
    }
}

void VLNewAssignmentsController::taskTypeChanged(int index)
{
    m_taskType = VLTaskKind(std::clamp(index, 0, 2));
    if (m_taskType == VLTaskKind::FixedWork) {
        m_cbEffortDriven->setChecked(true);
        // Fixed work spreads the work over the resources: it is effort
        // driven, and the model is told so.
        m_effortDriven = true;
    }
    m_cbEffortDriven->setEnabled(m_taskType != VLTaskKind::FixedWork && !m_task->summary());
    updateDefaultAssignmentValues();
}

void VLNewAssignmentsController::effortDrivenChanged(bool checked)
{
    m_effortDriven = checked;
    updateDefaultAssignmentValues();
}

void VLNewAssignmentsController::forgetRowEdits()
{
    VLUndoManager *undo = m_tables[1] ? m_tables[1]->undoManager() : nullptr;
    if (!undo)
        return;
    for (int i = 1; i < 4; ++i) {
        for (const auto &row : m_tables[i]->entries())
            undo->removeAllActionsWithTarget(row.get());
    }
}

bool VLNewAssignmentsController::validateSheet()
{
    // A cell the table refuses to leave keeps the sheet open, its reason
    // shown at the cell.
    for (int i = 1; i < 4; ++i) {
        VLAssignmentTableView *table = m_tables[i];
        if (!table->isEditing())
            continue;
        if (!table->textShouldEndEditing())
            return false;
        table->textDidEndEditing(std::nullopt);
    }
    for (VLAssignmentTableView *table : m_tables)
        table->reloadData();
    return true;
}

void VLNewAssignmentsController::finishRows(QList<std::shared_ptr<VLAssignment>> *made) const
{
    VLProject *plan = this->plan();
    VLTimephasedData *taskData = m_task->timephasedData();
    const bool taskHasWork = [this] {
        for (const auto &assignment : m_task->assignments())
            if (assignment->resourceType() == VLResourceKind::Work)
                return true;
        return false;
    }();
    for (int i = 1; i < 4; ++i) {
        const VLResourceKind type = newAssignmentsSections[i].type;
        for (const auto &row : m_tables[i]->entries()) {
            const QString label = row->resource() ? row->resource()->materialLabel() : QString();
            const VLDateTime start = type == VLResourceKind::Work || !row->editedStart().isValid()
                ? row->defaultStart()
                : VLDateTimeFromDate(row->editedStart());
            const VLDateTime finish = type == VLResourceKind::Work || !row->editedFinish().isValid()
                ? row->defaultFinish()
                : VLDateTimeFromDate(row->editedFinish());
            row->setStartValue(start);
            row->setFinishValue(std::max(start, finish));
            row->setDelayValue(row->defaultDelay());
            double calcUnits = row->defaultCalcUnits();
            if (type == VLResourceKind::Work) {
                row->setUnitsValue(row->defaultUnits());
                row->setUnitAccrual(row->defaultUnitAccrual());
                row->setWorkValue(row->defaultWork());
                row->setOvertimeWorkValue(row->defaultOvertimeWork());
            } else if (type == VLResourceKind::Material) {
                calcUnits = 0.0;
                if (!row->editedUnits().trimmed().isEmpty()) {
                    VLUnitFormat accrual = row->defaultUnitAccrual();
                    row->setUnitsValue(VLAssignment::unitFromStringValue(row->editedUnits(), &accrual, type, label));
                    row->setUnitAccrual(accrual);
                } else {
                    row->setUnitsValue(row->defaultUnits());
                    row->setUnitAccrual(row->defaultUnitAccrual());
                }
                row->setWorkValue(row->editedWork().trimmed().isEmpty()
                        ? row->defaultWork()
                        : VLAssignment::workFromStringValue(row->editedWork(), plan, type));
            } else {
                row->setUnitsValue(row->defaultUnits());
                row->setPeakUnits(row->defaultUnits());
                bool ok = false;
                const double typed = row->editedCost().isValid() ? row->editedCost().toDouble(&ok) : 0.0;
                const double cost = ok && std::isfinite(typed) ? typed : row->defaultCost();
                row->setCostValue(cost);
                row->setWorkValue(row->defaultUnits() * cost);
            }
            VLCalendar *calendar = row->calcCalendar();
            if (taskData && calendar)
                row->setSplitDuration(taskData->splitDurationInMinutesFromDate(row->start(), row->finish(), calendar));
            row->calculateDuration();
            const bool onlySplits = type != VLResourceKind::Work || taskHasWork || !row->editedWork().trimmed().isEmpty();
            if (taskData)
                row->initTimephasedDataWithTimephasedData(*taskData, calcUnits, onlySplits);
            row->timephasedDataDidChange(false);
            row->setEditingDelegate(nullptr);
            made->append(row);
        }
    }
}

void VLNewAssignmentsController::applySheet()
{
    VLProject *plan = this->plan();
    if (!plan)
        return;
    // Before the plan's own step, which may name the rows as its target.
    forgetRowEdits();
    QList<std::shared_ptr<VLAssignment>> made;
    finishRows(&made);
    // With no new row nothing changes, not even the task type.
    if (made.isEmpty())
        return;
    plan->addAssignments(made, m_taskType, m_effortDriven, m_task.get());
}

void VLNewAssignmentsController::sheetDidEnd(int code)
{
    if (code == Accepted)
        return;
    for (VLAssignmentTableView *table : m_tables) {
        if (table && table->isEditing())
            table->abortEditing();
    }
    forgetRowEdits();
}
