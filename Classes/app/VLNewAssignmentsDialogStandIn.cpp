#include "VLNewAssignmentsDialogStandIn.h"

#include "VLAssignment.h"
#include "VLAssignmentTableView.h"
#include "VLDocument.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceAssignmentsDisplayConfig.h"
#include "VLScrollView.h"
#include "VLSharedColors.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString newAssignmentsStrings = QStringLiteral("VLNewAssignmentsStrings");

QString newAssignmentsText(const char *key, const char *fallback)
{
    return VLLocalizedString(newAssignmentsStrings, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The four tables, top to bottom: their column set and title.
struct NewAssignmentsTable {
    const char *columns;
    const char *titleKey;
    const char *titleFallback;
};
const NewAssignmentsTable newAssignmentsTables[4] = {
    { "AssignmentTableColumns", "VLNewAssignmentsCurrent", "Current Assignments" },
    { "WorkAssignmentTableColumns", "VLNewAssignmentsWork", "New Work Assignments" },
    { "MaterialAssignmentTableColumns", "VLNewAssignmentsMaterial", "New Material Assignments" },
    { "CostAssignmentTableColumns", "VLNewAssignmentsCost", "New Cost Assignments" },
};

// The assignment's own values become the defaults its row shows.
void newAssignmentsShowOwnValues(VLAssignment &assignment)
{
    assignment.setDefaultStart(assignment.start());
    assignment.setDefaultFinish(assignment.finish());
    assignment.setDefaultUnits(assignment.units());
    assignment.setDefaultUnitAccrual(assignment.unitAccrual());
    assignment.setDefaultWork(assignment.work());
    assignment.setDefaultCost(assignment.cost());
    assignment.setDefaultResourceType(assignment.resourceType());
}

// Each table shows a few rows; more scroll.
constexpr int newAssignmentsTableHeight = 104;

} // namespace

VLNewAssignmentsDialogStandIn *VLNewAssignmentsDialogStandIn::showForTask(QWidget *window, VLDocument *document,
    VLTask *task, const QList<std::shared_ptr<VLResource>> &resourcesToAdd)
{
    if (!window || !document || !task || !task->project())
        return nullptr;
    auto *dialog = new VLNewAssignmentsDialogStandIn(window, document, task);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto &resource : resourcesToAdd)
        dialog->addResource(resource);
    dialog->open();
    return dialog;
}

VLNewAssignmentsDialogStandIn::VLNewAssignmentsDialogStandIn(QWidget *window, VLDocument *document, VLTask *task)
    : QDialog(window)
    , m_document(document)
    , m_task(task ? task->shared_from_this() : nullptr)
{
    setObjectName(QStringLiteral("VLNewAssignmentsDialogStandIn"));
    setWindowModality(Qt::WindowModal);
    const QString title = newAssignmentsText("VLNewAssignmentsTitle", "Assign Resources");
    setWindowTitle(title);
    setAccessibleName(title);

    auto *heading = new QLabel(title);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *taskLabel = new QLabel(newAssignmentsText("VLNewAssignmentsTask", "Task: %1").arg(m_task ? m_task->name() : QString()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(6);
    layout->addWidget(heading);
    layout->addWidget(taskLabel);

    buildTables();
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(newAssignmentsText(newAssignmentsTables[i].titleKey, newAssignmentsTables[i].titleFallback));
        label->setBuddy(m_tables[i]);
        layout->addSpacing(4);
        layout->addWidget(label);
        layout->addWidget(m_tableFrames[i]);
    }

    // The resource chooser: a row for the chosen resource goes to the table
    // of its kind.
    auto *chooserRow = new QHBoxLayout;
    auto *chooserLabel = new QLabel(newAssignmentsText("VLNewAssignmentsResource", "&Resource:"));
    m_chooser = new QComboBox;
    m_chooser->setObjectName(QStringLiteral("resourceChooser"));
    m_chooser->setMinimumContentsLength(24);
    chooserLabel->setBuddy(m_chooser);
    m_addButton = new QPushButton(newAssignmentsText("VLNewAssignmentsAdd", "&Add"));
    m_addButton->setObjectName(QStringLiteral("addResource"));
    m_addButton->setAutoDefault(false);
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        const int index = m_chooser->currentIndex();
        VLProject *plan = this->plan();
        if (index < 0 || !plan)
            return;
        const quint64 uid = m_chooser->itemData(index).toULongLong();
        for (const auto &resource : plan->resources()) {
            if (resource && resource->uid() == uid) {
                addResource(resource);
                return;
            }
        }
    });
    chooserRow->addWidget(chooserLabel);
    chooserRow->addWidget(m_chooser, 1);
    chooserRow->addWidget(m_addButton);
    layout->addSpacing(6);
    layout->addLayout(chooserRow);

    auto *note = new QLabel(newAssignmentsText("VLNewAssignmentsNote",
        "Type the units of a new assignment in its row; the other values follow from the task."));
    note->setWordWrap(true);
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::WindowText, VLSecondaryTextColor());
    note->setPalette(notePalette);
    layout->addWidget(note);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(newAssignmentsText("VLNewAssignmentsOK", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(newAssignmentsText("VLNewAssignmentsCancel", "Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Wide enough for every column of the tables, beside their scroll bar.
    int columnsWidth = 0;
    for (VLAssignmentTableView *table : m_tables) {
        if (table->columnCount() > 0)
            columnsWidth = std::max(columnsWidth, int(std::ceil(table->rectForColumn(table->columnCount() - 1).right())));
    }
    const QMargins margins = layout->contentsMargins();
    setMinimumWidth(std::max(560, columnsWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 + margins.left()
            + margins.right()));

    fillChooser();
}

VLNewAssignmentsDialogStandIn::~VLNewAssignmentsDialogStandIn()
{
    // The tables read their configurations to the end.
    for (QWidget *&frame : m_tableFrames) {
        delete frame;
        frame = nullptr;
    }
}

VLProject *VLNewAssignmentsDialogStandIn::plan() const
{
    return m_task ? dynamic_cast<VLProject *>(m_task->project()) : nullptr;
}

void VLNewAssignmentsDialogStandIn::buildTables()
{
    VLProject *plan = this->plan();
    for (int i = 0; i < 4; ++i) {
        auto config = std::make_unique<VLResourceAssignmentsDisplayConfig>(
            QString::fromLatin1(newAssignmentsTables[i].columns), plan);
        {
            const VLUpdateScope quiet(config.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            config->setCurrentTableName(QString::fromLatin1(newAssignmentsTables[i].columns));
        }
        auto *table = new VLAssignmentTableView;
        table->setObjectName(QString::fromLatin1(newAssignmentsTables[i].columns));
        // The current assignments are shown, not edited.
        if (i == 0) {
            table->setAllowsEditing(false);
            table->setAllowsSelection(false);
            table->setHeaderStyleName(VLTaskAssignmentsStyleTypeKey);
            table->setContentStyleName(VLTaskAssignmentsStyleTypeKey);
        }
        table->setDocument(m_document);
        table->setDisplayConfig(config.get());
        if (i == 0 && m_task) {
            // What each has now is what its row shows.
            for (const auto &assignment : m_task->assignments()) {
                newAssignmentsShowOwnValues(*assignment);
                table->entries().append(assignment);
            }
        }
        auto *scrollView = new VLScrollView;
        scrollView->setHasVerticalScroller(true);
        scrollView->setHasHorizontalScroller(true);
        scrollView->setHasBorder(true);
        scrollView->setDocumentView(table);
        scrollView->setFixedHeight(newAssignmentsTableHeight);
        table->reloadData();
        m_tables[i] = table;
        m_tableFrames[i] = scrollView;
        m_configs[i] = std::move(config);
    }
}

void VLNewAssignmentsDialogStandIn::fillChooser()
{
    m_chooser->clear();
    VLProject *plan = this->plan();
    if (plan) {
        for (const auto &resource : plan->resources()) {
            if (!resource || hasRowFor(resource.get()) || !m_task->acceptResourceDrop({ resource }, nullptr))
                continue;
            m_chooser->addItem(resource->name(), QVariant::fromValue(quint64(resource->uid())));
        }
    }
    m_chooser->setEnabled(m_chooser->count() > 0);
    if (m_addButton)
        m_addButton->setEnabled(m_chooser->count() > 0);
}

VLAssignmentTableView *VLNewAssignmentsDialogStandIn::tableForResource(const VLResource &resource) const
{
    switch (resource.resourceType()) {
    case VLResourceKind::Work:
        return workAssignmentsTable();
    case VLResourceKind::Material:
        return materialAssignmentsTable();
    case VLResourceKind::Cost:
        return costAssignmentsTable();
    }
    return workAssignmentsTable();
}

bool VLNewAssignmentsDialogStandIn::hasRowFor(const VLResource *resource) const
{
    for (int i = 1; i < 4; ++i) {
        for (const auto &row : m_tables[i]->entries()) {
            if (row->resource() == resource)
                return true;
        }
    }
    return false;
}

bool VLNewAssignmentsDialogStandIn::addResource(const std::shared_ptr<VLResource> &resource)
{
    VLProject *plan = this->plan();
    if (!plan || !resource || hasRowFor(resource.get()) || !m_task->acceptResourceDrop({ resource }, nullptr))
        return false;
    std::shared_ptr<VLAssignment> row = VLAssignment::assignmentWithProject(plan, m_task.get(), resource.get(), 1.0);
    if (!row)
        return false;
    // What the row gets unless its cells say otherwise (its values from the
    // task); the placeholders show it.
    newAssignmentsShowOwnValues(*row);
    VLAssignmentTableView *table = tableForResource(*resource);
    table->entries().append(row);
    table->reloadData();
    fillChooser();
    return true;
}

void VLNewAssignmentsDialogStandIn::forgetRowEdits()
{
    VLUndoManager *undo = m_tables[1] ? m_tables[1]->undoManager() : nullptr;
    if (!undo)
        return;
    for (int i = 1; i < 4; ++i) {
        for (const auto &row : m_tables[i]->entries())
            undo->removeAllActionsWithTarget(row.get());
    }
}

std::shared_ptr<VLAssignment> VLNewAssignmentsDialogStandIn::assignmentForRow(
    const std::shared_ptr<VLAssignment> &row) const
{
    const QString units = row->editedUnits().trimmed();
    if (units.isEmpty() || !row->resource())
        return row;
    // Typed units make the assignment anew with them, so its work follows.
    VLResource *resource = row->resource();
    VLUnitFormat accrual = row->unitAccrual();
    const double typed = VLAssignment::unitFromStringValue(units, &accrual, resource->resourceType(), resource->materialLabel());
    if (!(typed > 0))
        return row;
    return VLAssignment::assignmentWithProject(plan(), m_task.get(), resource, typed);
}

void VLNewAssignmentsDialogStandIn::accept()
{
    // A typed value still in an editor counts.
    for (VLAssignmentTableView *table : m_tables) {
        if (table && table->isEditing())
            table->validateEditing();
    }
    forgetRowEdits();
    VLProject *plan = this->plan();
    QList<std::shared_ptr<VLAssignment>> made;
    for (int i = 1; i < 4; ++i) {
        for (const auto &row : m_tables[i]->entries()) {
            if (std::shared_ptr<VLAssignment> assignment = assignmentForRow(row))
                made.append(assignment);
        }
    }
    if (plan && !made.isEmpty()) {
        // The commit gives the current assignments their pending values:
        // they keep what they have.
        for (const auto &current : m_task->assignments()) {
            current->setNewStart(current->start());
            current->setNewFinish(current->finish());
            current->setNewDelay(current->delay());
            current->setNewUnits(current->units());
            current->setNewWork(current->work());
            current->setNewOvertimeWork(current->overtimeWork());
            current->setNewCost(current->cost());
        }
        plan->addAssignments(made, m_task->taskType(), m_task->effortDriven(), m_task.get());
    }
    QDialog::accept();
}

void VLNewAssignmentsDialogStandIn::reject()
{
    for (VLAssignmentTableView *table : m_tables) {
        if (table)
            table->abortEditing();
    }
    forgetRowEdits();
    QDialog::reject();
}
