// The new-assignments sheet on the sample plan in its window, opened by the
// task table's Assign Resources command: the resource menu offers what the
// task can still take, edits clear the value the task type recomputes, OK
// hands every row to the plan in one undo step that undo takes back
// exactly, Cancel and an OK without rows change nothing.
#include "VLLocalizedString.h"
#include "DocumentTestSupport.h"
#include "VLLocalizedString.h"
#include "../core/PlanStateSnapshot.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLAssignmentTableView.h"
#include "VLContentView.h"
#include "VLDatePickerGridCell.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLNewAssignmentsController.h"
#include "VLResource.h"
#include "VLTasksView.h"
#include "VLTextView.h"
#include "VLUndoManager.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtCore/QTimeZone>

using namespace documenttest;

namespace {

struct SheetWindow : SamplePlanWindow {
    VLUndoManager &undo() const { return *plan().undoManager(); }
    std::shared_ptr<VLResource> addResource(const QString &name, VLResourceKind type, bool budget = false) const
    {
        auto resource = VLResource::resourceWithProject(&plan());
        resource->setName(name);
        resource->setType(type);
        resource->setBudget(budget);
        EXPECT_TRUE(plan().addResource(resource));
        return resource;
    }
    std::shared_ptr<VLResource> resource(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                return resource;
        return nullptr;
    }
    // The sheet as the task table's command opens it on the task.
    VLNewAssignmentsController *openSheet(const QString &taskName) const
    {
        choose(VLTaskSheetViewName);
        VLGridView *grid = window->currentView()->gridView();
        for (qint64 r = 0; r < grid->entryCount(); ++r) {
            if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(r)); task && task->name() == taskName)
                grid->selectRow(r, false);
        }
        auto *tasks = dynamic_cast<VLTasksView *>(grid);
        if (!tasks || !tasks->performAction(QStringLiteral("taskAssignResources"), 0))
            return nullptr;
        for (auto *sheet : window->window()->findChildren<VLNewAssignmentsController *>())
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }
    static QStringList menuTitles(VLMenu *menu)
    {
        QStringList titles;
        for (VLMenuItem *item : menu->itemArray()) {
            if (!item->isSeparatorItem())
                titles.append(item->isEnabled() ? item->title() : QLatin1Char('(') + item->title() + QLatin1Char(')'));
        }
        return titles;
    }
    static void finish(VLNewAssignmentsController *sheet, const char *button)
    {
        QTest::mouseClick(sheet->findChild<QAbstractButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(NewAssignmentsSheet, TheMenuOffersTheResourcesTheTaskCanStillTake)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SheetWindow, w);
    w.addResource(QStringLiteral("Anna Banks"), VLResourceKind::Work);
    w.addResource(QStringLiteral("Concrete"), VLResourceKind::Material);
    w.addResource(QStringLiteral("Budget"), VLResourceKind::Cost, true);
    VLNewAssignmentsController *sheet = w.openSheet(QStringLiteral("Related Task 1a"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), w.window->window());
    ASSERT_TRUE(sheet->addResource(w.resource(QStringLiteral("First Resource"))));
    EXPECT_FALSE(sheet->addResource(w.resource(QStringLiteral("First Resource")))) << "one row per resource";

    const QString newResource = VLLocalizedString(QStringLiteral("VLNewAssignmentsStrings"), QStringLiteral("NewResource"));
    const QString none = VLLocalizedString(QStringLiteral("VLNewAssignmentsStrings"), QStringLiteral("NoResources"));
    struct Case {
        const char *name;
        VLResourceKind type;
        const char *search;
        QStringList titles;
    };
    const Case cases[] = {
        { "work: the resource in a row is left out", VLResourceKind::Work, "",
            { QStringLiteral("Anna Banks"), QStringLiteral("Second Resource"), newResource } },
        { "search without regard to case", VLResourceKind::Work, "AN", { QStringLiteral("Anna Banks"), newResource } },
        { "material", VLResourceKind::Material, "", { QStringLiteral("Concrete"), newResource } },
        { "budget resources only for the project summary task", VLResourceKind::Cost, "",
            { QLatin1Char('(') + none + QLatin1Char(')'), newResource } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sheet->buildResourcesMenu(c.type, QString::fromLatin1(c.search));
        EXPECT_EQ(SheetWindow::menuTitles(sheet->resourceMenu()), c.titles);
    }

    // Choosing from the menu makes a row in the table of the type.
    sheet->buildResourcesMenu(VLResourceKind::Material, QString());
    VLMenuItem *concrete = sheet->resourceMenu()->itemAtIndex(0);
    concrete->action()(concrete);
    ASSERT_EQ(sheet->materialAssignmentsTable()->entries().size(), 1);
    EXPECT_EQ(sheet->materialAssignmentsTable()->entries().first()->resource()->name(), QStringLiteral("Concrete"));
    SheetWindow::finish(sheet, "cancel");
}

TEST(NewAssignmentsSheet, TaskTypeAndEditsChooseWhatIsComputedAgain)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SheetWindow, w);
    VLNewAssignmentsController *sheet = w.openSheet(QStringLiteral("Related Task 1a"));
    ASSERT_NE(sheet, nullptr);
    QComboBox *type = sheet->taskTypeButton();
    QCheckBox *effort = sheet->effortDrivenBox();
    type->setCurrentIndex(2);
    emit type->activated(2);
    EXPECT_TRUE(effort->isChecked());
    EXPECT_FALSE(effort->isEnabled()) << "fixed work is effort driven";
    type->setCurrentIndex(0);
    emit type->activated(0);
    EXPECT_TRUE(effort->isEnabled());

    ASSERT_TRUE(sheet->addResource(w.resource(QStringLiteral("First Resource"))));
    VLAssignment &row = *sheet->workAssignmentsTable()->entries().first();
    struct Case {
        int taskType;
        const QString *column;
        const char *cleared; // units, work or finish
    };
    const Case cases[] = {
        { 0, &VLAssignmentEditedUnits, "finish" },
        { 0, &VLAssignmentEditedWork, "units" },
        { 0, &VLAssignmentEditedStart, "work" },
        { 1, &VLAssignmentEditedUnits, "work" },
        { 1, &VLAssignmentEditedWork, "finish" },
        { 2, &VLAssignmentEditedFinish, "units" },
        { 2, &VLAssignmentEditedUnits, "finish" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(QString::number(c.taskType) + QLatin1Char(' ') + *c.column));
        type->setCurrentIndex(c.taskType);
        emit type->activated(c.taskType);
        row.setEditedUnits(QStringLiteral("50%"));
        row.setEditedWork(QStringLiteral("1d"));
        row.setEditedFinish(dateFromVLDateTime(row.defaultFinish()));
        sheet->assignmentDidChangeValue(&row, *c.column);
        EXPECT_EQ(row.editedUnits().isEmpty(), QLatin1String(c.cleared) == QLatin1String("units"));
        EXPECT_EQ(row.editedWork().isEmpty(), QLatin1String(c.cleared) == QLatin1String("work"));
        EXPECT_EQ(!row.editedFinish().isValid(), QLatin1String(c.cleared) == QLatin1String("finish"));
    }

    // Overtime above the work raises the work to it.
    row.setEditedWork(QStringLiteral("2h"));
    row.setEditedOvertimeWork(QStringLiteral("6h"));
    type->setCurrentIndex(0);
    emit type->activated(0);
    sheet->assignmentDidChangeValue(&row, VLAssignmentEditedOvertimeWork);
    EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(row.editedWork(), &w.plan(), VLResourceKind::Work), 360.0);
    SheetWindow::finish(sheet, "cancel");
}

TEST(NewAssignmentsSheet, OKIsOneUndoStepCancelAndEmptyOKChangeNothing)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SheetWindow, w);
    w.addResource(QStringLiteral("Concrete"), VLResourceKind::Material);
    w.addResource(QStringLiteral("Travel"), VLResourceKind::Cost);
    w.undo().runLoopPassEnded();
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    const VLTaskKind typeBefore = task->taskType();
    const PlanStateSnapshot before = planStateSnapshot(w.plan());
    const int steps = w.undo().undoCount();

    enum class End { OK, Cancel, EmptyOK };
    for (End end : { End::Cancel, End::EmptyOK, End::OK }) {
        SCOPED_TRACE(int(end));
        VLNewAssignmentsController *sheet = w.openSheet(task->name());
        ASSERT_NE(sheet, nullptr);
        // Another task type chosen in the sheet goes with the rows only.
        const int otherType = typeBefore == VLTaskKind::FixedDuration ? 0 : 1;
        sheet->taskTypeButton()->setCurrentIndex(otherType);
        emit sheet->taskTypeButton()->activated(otherType);
        if (end != End::EmptyOK) {
            for (const char *name : { "First Resource", "Second Resource", "Concrete", "Travel" })
                ASSERT_TRUE(sheet->addResource(w.resource(QString::fromLatin1(name))));
            // Two work rows selected and removed, the higher first: one
            // remains after adding it again.
            VLAssignmentTableView *work = sheet->workAssignmentsTable();
            work->selectRow(0, false);
            work->selectRow(1, true);
            sheet->removeSelectedRows(VLResourceKind::Work);
            EXPECT_EQ(work->entries().size(), 0);
            ASSERT_TRUE(sheet->addResource(w.resource(QStringLiteral("First Resource"))));
            sheet->costAssignmentsTable()->entries().first()->setEditedCost(100.0);
            sheet->updateDefaultAssignmentValues();
        }
        SheetWindow::finish(sheet, end == End::Cancel ? "cancel" : "ok");
        w.undo().runLoopPassEnded();
        if (end != End::OK) {
            EXPECT_EQ(planStateSnapshot(w.plan()), before);
            EXPECT_EQ(w.undo().undoCount(), steps);
            continue;
        }
        EXPECT_EQ(w.undo().undoCount(), steps + 1) << "the sheet is one undo step";
        EXPECT_EQ(int(task->taskType()), otherType);
        QStringList assigned;
        for (const auto &assignment : task->assignments()) {
            assigned.append(assignment->resource()->name());
            for (double value : { assignment->work(), assignment->units(), assignment->cost() })
                EXPECT_TRUE(std::isfinite(value));
            if (assignment->resource()->name() == QLatin1String("Travel")) {
                EXPECT_DOUBLE_EQ(assignment->cost(), 100.0);
            }
        }
        assigned.sort();
        EXPECT_EQ(assigned, QStringList({ QStringLiteral("Concrete"), QStringLiteral("First Resource"),
                                QStringLiteral("Travel") }));
        w.undo().undo();
        EXPECT_EQ(planStateSnapshot(w.plan()), before) << "undo brings the plan back exactly";
        EXPECT_EQ(task->taskType(), typeBefore);
    }
}

TEST(NewAssignmentsSheet, AResourceMadeFromTheMenuStaysWhenTheSheetIsCancelled)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SheetWindow, w);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    const qsizetype resources = w.plan().resources().size();
    const qsizetype assignments = task->assignments().size();
    VLNewAssignmentsController *sheet = w.openSheet(task->name());
    ASSERT_NE(sheet, nullptr);
    sheet->buildResourcesMenu(VLResourceKind::Cost, QString());
    VLMenuItem *create = sheet->resourceMenu()->itemAtIndex(sheet->resourceMenu()->numberOfItems() - 1);
    create->action()(create);
    ASSERT_EQ(sheet->costAssignmentsTable()->entries().size(), 1);
    EXPECT_EQ(sheet->costAssignmentsTable()->entries().first()->resource()->type(), VLResourceKind::Cost);
    SheetWindow::finish(sheet, "cancel");
    EXPECT_EQ(w.plan().resources().size(), resources + 1);
    EXPECT_EQ(task->assignments().size(), assignments);
}

TEST(NewAssignmentsSheet, ARefusedCellKeepsTheSheetOpen)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SheetWindow, w);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    const qsizetype assignments = task->assignments().size();
    VLNewAssignmentsController *sheet = w.openSheet(task->name());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->addResource(w.resource(QStringLiteral("First Resource"))));
    VLAssignmentTableView *work = sheet->workAssignmentsTable();
    const qint64 startColumn = work->indexOfColumnWithIdentifier(VLAssignmentEditedStart);
    work->selectCellAtRow(0, startColumn, false);
    work->editColumn(startColumn, 0, nullptr, true);
    ASSERT_NE(work->currentEditor(), nullptr);
    work->currentEditor()->setPlainText(QStringLiteral("no date at all"));
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet->isVisible()) << "the refused date keeps the sheet open";
    EXPECT_EQ(task->assignments().size(), assignments);
    work->abortEditing();
    SheetWindow::finish(sheet, "cancel");
    EXPECT_EQ(task->assignments().size(), assignments);
}

// The sheet's dates show with their time; each date column is wide enough
// in its table's font for the widest month, day and time of day, so neither
// a typed date nor the grey default is cut. The sheet is as wide as its
// columns.
TEST(NewAssignmentsSheet, DateColumnsShowWholeDatesWithTheirTime)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SheetWindow, w);
    VLNewAssignmentsController *sheet = w.openSheet(QStringLiteral("Related Task 1a"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->addResource(w.resource(QStringLiteral("First Resource"))));
    int dateColumns = 0;
    QList<VLAssignmentTableView *> tables;
    for (QWidget *child : sheet->findChildren<QWidget *>())
        if (auto *table = dynamic_cast<VLAssignmentTableView *>(child))
            tables.append(table);
    ASSERT_EQ(tables.size(), 4);
    for (VLAssignmentTableView *table : std::as_const(tables)) {
        // Drawn once, the cells have the rows' style and the table's scale.
        table->repaint();
        double right = 0;
        for (qint64 column = 0; column < table->columnCount(); ++column) {
            const QRectF rect = table->rectForColumn(column);
            right = std::max(right, rect.right());
            auto *cell = dynamic_cast<VLDatePickerGridCell *>(table->dataCellAtIndex(column));
            if (!cell)
                continue;
            ++dateColumns;
            EXPECT_TRUE(cell->showsTime());
            const QRectF cellRect(rect.x(), 0, rect.width(), 20);
            for (int month = 1; month <= 12; ++month) {
                SCOPED_TRACE(qPrintable(table->objectName() + QLatin1Char(' ') + cell->identifier()));
                cell->setObjectValue(QDateTime(QDate(2003, month, 28), QTime(22, 58), QTimeZone::utc()));
                const QString full = cell->stringValue();
                ASSERT_FALSE(full.isEmpty());
                EXPECT_EQ(cell->shownStringForCellRect(cellRect), full) << "the time stays";
                const auto lines = cell->layoutLinesForSize(cell->containerSizeForCellRect(cellRect));
                ASSERT_FALSE(lines.isEmpty());
                EXPECT_EQ(lines.first().shown, full) << "nothing is cut";
            }
        }
        EXPECT_LE(std::ceil(right), table->parentWidget()->width()) << "every column in view: "
                                                                     << qPrintable(table->objectName());
    }
    EXPECT_GE(dateColumns, 2);
    SheetWindow::finish(sheet, "cancel");
}
