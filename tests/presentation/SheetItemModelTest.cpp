// The sheet models over the tests' own plan: rows and columns are what the
// sheet shows, texts what the grid has for the cells, edits go through the
// core with undo, and every change of the plan reaches the model as the
// row, column or data change it is, under QAbstractItemModelTester.
#include "PresentationTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLChangeOptions.h"
#include "VLColumnDescription.h"
#include "VLEntry.h"
#include "VLFilterDescription.h"
#include "VLTaskColumns.h"
#include "VLTextGridCell.h"
#include "VLPresentation.h"

#include <QtTest/QSignalSpy>

#include <set>

namespace {

struct SheetCase {
    const char *name;
    QString viewName;
    VLSheetItemModel::Kind kind;
};

const SheetCase sheetCases[] = {
    { "TaskSheet", VLTaskSheetViewName, VLSheetItemModel::Kind::Tasks },
    { "ResourceSheet", VLResourceSheetViewName, VLSheetItemModel::Kind::Resources },
};

class EachSheet : public ::testing::TestWithParam<SheetCase>
{
};

QList<VLEntry *> visibleEntries(const VLProject &project, VLSheetItemModel::Kind kind)
{
    QList<VLEntry *> entries;
    if (kind == VLSheetItemModel::Kind::Tasks) {
        for (const auto &task : project.visibleTasks())
            entries.append(task.get());
    } else {
        for (const auto &resource : project.visibleResources())
            entries.append(resource.get());
    }
    return entries;
}

QList<VLEntry *> modelEntries(const VLSheetItemModel &model)
{
    QList<VLEntry *> entries;
    for (int row = 0; row < model.rowCount(); ++row)
        entries.append(model.index(row, 0).data(VLSheetItemModel::EntryRole).value<VLEntry *>());
    return entries;
}

// The rows dataChanged named.
std::set<int> changedRows(const QSignalSpy &spy, const QAbstractItemModel &model)
{
    std::set<int> rows;
    for (const QList<QVariant> &arguments : spy) {
        const auto topLeft = arguments.at(0).value<QModelIndex>();
        const auto bottomRight = arguments.at(1).value<QModelIndex>();
        EXPECT_EQ(topLeft.column(), 0);
        EXPECT_EQ(bottomRight.column(), model.columnCount() - 1);
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            rows.insert(row);
    }
    return rows;
}

int nameColumn(const VLSheetItemModel &model)
{
    for (const QString &identifier : { VLTaskNameForDisclosure, VLTaskName, VLResourceName }) {
        if (const int column = columnOf(model, identifier); column >= 0)
            return column;
    }
    return -1;
}

} // namespace

// Rows are the plan's visible entries, columns the current table's, titles
// the grid's header texts, and every row reads as the grid's text of it.
TEST_P(EachSheet, ShowsTheSheetsVisibleEntriesAndTableAsTheGridDoes)
{
    const SheetCase &test = GetParam();
    OpenSheet sheet(test.viewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    ASSERT_EQ(model.kind(), test.kind);

    const QList<VLEntry *> entries = visibleEntries(*plan.project, test.kind);
    ASSERT_GT(entries.size(), 1);
    EXPECT_EQ(modelEntries(model), entries);

    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(
        VLPresentation::of(*plan.project).displayConfigForViewWithName(test.viewName));
    const auto columns = config->columnsForTableWithName(config->currentTableName()).value();
    ASSERT_EQ(model.columnCount(), columns.size());
    SheetTestGrid grid(&plan.document, test.viewName);
    ASSERT_EQ(grid.columnCount(), model.columnCount());
    for (int column = 0; column < model.columnCount(); ++column) {
        EXPECT_EQ(model.columnAt(column), columns.at(column).get());
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), grid.headerCells()[column]->stringValue());
    }

    ASSERT_EQ(grid.rowCount(), model.rowCount());
    const QStringList texts = modelRowTexts(model);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(texts.at(row), grid.tabSeparatedStringForRow(row)) << "row " << row;

    // The name column is plain text: the grid's cell paints the very text.
    const int name = nameColumn(model);
    ASSERT_GE(name, 0);
    VLTextGridCell *cell = grid.dataCellAtIndex(name);
    for (int row = 0; row < model.rowCount(); ++row) {
        cell->setObjectValue(grid.valueForCellAtRow(row, name));
        EXPECT_EQ(model.index(row, name).data().toString(), cell->stringValue()) << "row " << row;
    }
}

// Typed text goes through the entry's column write: one undo step, and the
// model reports the row (and no other) as changed; undo reports it again.
TEST_P(EachSheet, EditingANameIsOneUndoStepThatChangesOnlyItsRow)
{
    OpenSheet sheet(GetParam().viewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    const int name = nameColumn(model);
    const int row = model.rowCount() - 1;
    const QModelIndex cell = model.index(row, name);
    ASSERT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    const QString before = cell.data().toString();

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model.setData(cell, QStringLiteral("Renamed entry")));
    plan.endCommand();
    EXPECT_EQ(plan.undoManager.undoCount(), 1);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("Renamed entry"));
    EXPECT_EQ(changedRows(changed, model), std::set<int> { row });

    changed.clear();
    plan.undoManager.undo();
    EXPECT_EQ(model.index(row, name).data().toString(), before);
    EXPECT_EQ(changedRows(changed, model), std::set<int> { row });
}

INSTANTIATE_TEST_SUITE_P(SheetItemModel, EachSheet, ::testing::ValuesIn(sheetCases),
    [](const ::testing::TestParamInfo<SheetCase> &info) { return std::string(info.param.name); });

// A new duration moves the task's successor and summary too: every row whose
// text changed is reported, rows whose entries the schedule left alone (below
// another summary, the project's finish kept) are not.
TEST(SheetItemModel, EditingADurationReportsTheRowsTheScheduleMoved)
{
    OpenSheet sheet(VLTaskSheetViewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    const int duration = columnOf(model, VLTaskDurationString);
    ASSERT_GE(duration, 0);
    const int row = model.rowOfEntry(plan.task("Related Task 1a"));
    ASSERT_GE(row, 0);
    const QStringList before = modelRowTexts(model);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model.setData(model.index(row, duration), QStringLiteral("2d")));
    plan.endCommand();
    EXPECT_EQ(plan.undoManager.undoCount(), 1);
    const QStringList after = modelRowTexts(model);
    const std::set<int> reported = changedRows(changed, model);
    EXPECT_TRUE(reported.count(row));
    EXPECT_TRUE(reported.count(model.rowOfEntry(plan.task("Related Task 1b"))));
    for (int other = 0; other < model.rowCount(); ++other) {
        if (before.at(other) != after.at(other)) {
            EXPECT_TRUE(reported.count(other)) << "row " << other << " changed unreported";
        }
    }
    for (const char *untouched : { "Second Task", "Recurring Task 1", "Related Task 2a" })
        EXPECT_FALSE(reported.count(model.rowOfEntry(plan.task(untouched)))) << untouched;

    plan.undoManager.undo();
    EXPECT_EQ(modelRowTexts(model), before);
}

// What the entry refuses is not written, leaves no undo step and is
// reported; a computed column takes no edit at all.
TEST(SheetItemModel, RefusesWhatTheEntryRefuses)
{
    const struct {
        const char *name;
        const QString &column;
        QVariant value;
    } cases[] = {
        { "duration that reads as none", VLTaskDurationString, QStringLiteral("not a duration") },
        { "read-only column", VLTaskInfo, QStringLiteral("x") },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        PresentationPlan plan;
        ASSERT_TRUE(plan.loaded);
        VLSheetItemModel model(plan.facade(), VLTaskSheetViewName);
        const int column = columnOf(model, test.column);
        ASSERT_GE(column, 0);
        const QModelIndex cell = model.index(model.rowOfEntry(plan.task("Second Task")), column);
        const QStringList before = modelRowTexts(model);
        EXPECT_FALSE(model.setData(cell, test.value));
        plan.endCommand();
        EXPECT_EQ(plan.undoManager.undoCount(), 0);
        EXPECT_EQ(modelRowTexts(model), before);
    }
    PresentationPlan plan;
    VLSheetItemModel model(plan.facade(), VLTaskSheetViewName);
    const QModelIndex cell = model.index(1, columnOf(model, VLTaskDurationString));
    QSignalSpy refused(&model, &VLSheetItemModel::editRefused);
    EXPECT_FALSE(model.setData(cell, QStringLiteral("not a duration")));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.first().at(0).value<QModelIndex>(), cell);
    EXPECT_FALSE(model.flags(model.index(1, columnOf(model, VLTaskInfo))) & Qt::ItemIsEditable);
}

// Inserted and removed tasks are reported at their rows, and undo brings the
// rows back; the model's rows stay the plan's all along.
TEST(SheetItemModel, InsertedAndRemovedTasksAreReportedAtTheirRows)
{
    OpenSheet sheet(VLTaskSheetViewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const int rows = model.rowCount();

    const int at = model.rowOfEntry(plan.task("Third task"));
    ASSERT_TRUE(plan.project->createTaskAtRow(at));
    plan.endCommand();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), at);
    EXPECT_EQ(inserted.first().at(2).toInt(), at);
    EXPECT_EQ(model.rowCount(), rows + 1);
    EXPECT_EQ(modelEntries(model), visibleEntries(*plan.project, VLSheetItemModel::Kind::Tasks));

    // Two rows apart: two runs, the lower one first.
    const int first = model.rowOfEntry(plan.task("Related Task 1a"));
    const int second = model.rowOfEntry(plan.task("Related Task 2a"));
    ASSERT_TRUE(plan.project->removeTasksAtRows({ first, second }));
    plan.endCommand();
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed.at(0).at(1).toInt(), second);
    EXPECT_EQ(removed.at(1).at(1).toInt(), first);
    EXPECT_EQ(modelEntries(model), visibleEntries(*plan.project, VLSheetItemModel::Kind::Tasks));

    inserted.clear();
    plan.undoManager.undo();
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(model.rowCount(), rows + 1);
    EXPECT_EQ(model.rowOfEntry(plan.task("Related Task 1a")), first);
    plan.undoManager.undo();
    EXPECT_EQ(model.rowCount(), rows);
    EXPECT_EQ(modelEntries(model), visibleEntries(*plan.project, VLSheetItemModel::Kind::Tasks));
    EXPECT_EQ(reset.count(), 0);
}

// A filter and a collapsed summary change the rows; undo and expanding bring
// them back.
TEST(SheetItemModel, FilterAndCollapseChangeTheRows)
{
    OpenSheet sheet(VLTaskSheetViewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    // The filter applies to the current view's rows.
    VLPresentation::of(*plan.project).setCurrentViewName(VLTaskSheetViewName);
    const QList<VLEntry *> all = modelEntries(model);
    EXPECT_EQ(all, visibleEntries(*plan.project, VLSheetItemModel::Kind::Tasks));

    VLPresentation::of(*plan.project).setCurrentFilterName(VLTaskFilterMilestones);
    plan.endCommand();
    EXPECT_LT(model.rowCount(), all.size());
    EXPECT_EQ(modelEntries(model), visibleEntries(*plan.project, VLSheetItemModel::Kind::Tasks));
    EXPECT_TRUE(modelEntries(model).contains(plan.task("Third task")));
    plan.undoManager.undo();
    EXPECT_EQ(modelEntries(model), all);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const int summary = model.rowOfEntry(plan.task("First Task"));
    plan.project->collapseTasksAtRows({ summary });
    plan.endCommand();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), summary + 1);
    EXPECT_EQ(removed.first().at(2).toInt(), summary + 2);
    EXPECT_EQ(modelEntries(model), visibleEntries(*plan.project, VLSheetItemModel::Kind::Tasks));
    plan.project->expandTasksAtRows({ summary });
    EXPECT_EQ(modelEntries(model), all);
}

// The grid's column commands reach the model as column changes at their
// places, and undo as their inverses.
TEST(SheetItemModel, ColumnCommandsAreReportedAsColumnChanges)
{
    OpenSheet sheet(VLTaskSheetViewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(
        VLPresentation::of(*plan.project).displayConfigForViewWithName(VLTaskSheetViewName));
    const QString table = config->currentTableName();
    const auto columns = [&] { return config->columnsForTableWithName(table).value(); };
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::columnsMoved);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    std::shared_ptr<VLColumnDescription> extra;
    for (const auto &column : config->sortedStandardColumns()) {
        if (!columns().contains(column)) {
            extra = column;
            break;
        }
    }
    ASSERT_TRUE(extra);
    config->addColumn(extra, 1, table);
    plan.endCommand();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
    EXPECT_EQ(model.columnAt(1), extra.get());

    config->moveColumnAtIndex(1, 3, table);
    plan.endCommand();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(model.columnAt(3), extra.get());

    const QString before = model.headerData(3, Qt::Horizontal).toString();
    VLColumnChange retitle;
    retitle.project = plan.project.get();
    retitle.caption = QStringLiteral("Extra");
    extra->undoValues(retitle);
    plan.endCommand();
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.first().at(1).toInt(), 3);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Extra"));

    config->hideColumnWithName(extra->identifier(), table);
    plan.endCommand();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 3);

    // Undo: back at 3, titled as before, at 1, gone.
    for (int step = 0; step < 3; ++step)
        plan.undoManager.undo();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), before);
    plan.undoManager.undo();
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(reset.count(), 0);
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(model.columnAt(column), columns().at(column).get());
}

// The resource sheet follows the resource commands.
TEST(SheetItemModel, ResourceRowsFollowTheResourceCommands)
{
    OpenSheet sheet(VLResourceSheetViewName);
    ASSERT_TRUE(sheet.plan.loaded);
    auto &[plan, model, consistency] = sheet;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const int rows = model.rowCount();

    ASSERT_TRUE(plan.project->createResources(1, VLResourceKind::Work, rows));
    plan.endCommand();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), rows);
    EXPECT_EQ(modelEntries(model), visibleEntries(*plan.project, VLSheetItemModel::Kind::Resources));
    plan.undoManager.undo();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), rows);
    EXPECT_EQ(model.rowCount(), rows);
}

// A model that outlives its plan answers nothing rather than reading freed
// entries, and reloads empty.
TEST(SheetItemModel, OutlivingItsPlanAnswersNothing)
{
    PresentationPlan plan;
    ASSERT_TRUE(plan.loaded);
    VLSheetItemModel model(plan.facade(), VLTaskSheetViewName);
    ASSERT_GT(model.rowCount(), 0);
    plan.presentation.reset();
    plan.project.reset();
    EXPECT_FALSE(model.index(0, 0).data().isValid());
    EXPECT_EQ(model.entryAtRow(0), nullptr);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
    model.reload();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

// An assignment shows in its task's and its resource's rows: a change of it
// reports those rows of both sheets, and no other row.
TEST(SheetItemModel, AnAssignmentChangeReportsItsTaskAndResourceRows)
{
    OpenSheet tasks(VLTaskSheetViewName);
    ASSERT_TRUE(tasks.plan.loaded);
    VLSheetItemModel resources(tasks.plan.facade(), VLResourceSheetViewName);
    ModelConsistency consistency(&resources);
    VLTask *task = tasks.plan.task("Second Task");
    ASSERT_FALSE(task->assignments().isEmpty());
    VLAssignment *assignment = task->assignments().first().get();
    QSignalSpy taskRows(&tasks.model, &QAbstractItemModel::dataChanged);
    QSignalSpy resourceRows(&resources, &QAbstractItemModel::dataChanged);

    assignment->setValue(QStringLiteral("Bring the crane"), VLAssignmentNotes,
        VLChange::Notify | VLChange::RegisterUndo, nullptr);
    EXPECT_EQ(changedRows(taskRows, tasks.model), std::set<int> { tasks.model.rowOfEntry(task) });
    EXPECT_EQ(changedRows(resourceRows, resources), std::set<int> { resources.rowOfEntry(assignment->resource()) });
}
