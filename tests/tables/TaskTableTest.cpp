// The task table on a real plan: its rows are the plan's visible tasks (they
// follow collapsing and filters), the partner beside it hears one report per
// task row, and its commands, typing, pastes and drops change the plan
// through the project, each as one undo step.
#include "TaskTableTestPlan.h"

#include "VLClipView.h"
#include "VLCopiedEntries.h"
#include "VLLink.h"
#include "VLRowInfo.h"
#include "VLTableViewPartner.h"
#include "VLFilterDescription.h"
#include "VLImportExportOptions.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtGui/QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A partner that records the reload protocol.
class TaskTableRecordingPartner : public VLTableViewPartner
{
public:
    QStringList calls;
    QList<qint64> processedRows;
    QList<bool> barFlags;

    void setScaleFactor(double) override {}
    double scaleFactor() const override { return 1; }
    double headerHeight() const override { return 30; }
    double scaledHeaderHeight() const override { return 30; }
    double scaledDefaultRowHeightForRowHeight(double scaledHeight) override
    {
        calls.append(QStringLiteral("defaultHeight"));
        return scaledHeight;
    }
    void scrollEntryAtRowIntoView(qint64 row) override { calls.append(QStringLiteral("scroll %1").arg(row)); }
    qint64 focusedRow() const override { return -1; }
    double tableRowHeightWillChange(double height, qint64) override { return height; }
    double scaledRowHeightForRowHeight(double height, qint64) override { return height; }
    void tableRowHeightDidChange(double, qint64) override {}
    void tableRowHeightChangedFromHeight(double, double, double, qint64) override {}
    double getScaledMinimumLineHeight(qint64) override { return 0; }
    void tableViewSelectionMovedFromRect(const QRectF &, const QRectF &) override {}
    bool needsSelectionPathUpdate() const override { return false; }
    void updateSelectionPath() override {}
    void tableViewDidUnselectAll() override {}
    void tableViewWillReloadDataWithCount(qint64 count) override { calls.append(QStringLiteral("will %1").arg(count)); }
    void tableDidProcessRowData(VLRowInfo *rowInfo, qint64 rowIndex) override
    {
        if (calls.isEmpty() || calls.constLast() != QLatin1String("row"))
            calls.append(QStringLiteral("row"));
        processedRows.append(rowIndex);
        barFlags.append(rowInfo->isBarViewVisible());
    }
    void tableViewDidReloadData() override { calls.append(QStringLiteral("did")); }
};

} // namespace

TEST(TaskTable, RowsAreTheVisibleTasksAndFollowCollapseAndFilter)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    VLTasksView &table = *f.table;
    const auto checkRows = [&f, &table](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(f.rowNames(), f.visibleNames());
        EXPECT_EQ(table.rowCount(), f.project->visibleTasks().size() + VLGridView::emptyRowCount);
        // Every task row knows its own row (with or without a partner); the
        // empty rows all carry the first empty row.
        for (qint64 row = 0; row < table.rowCount(); ++row)
            ASSERT_EQ(table.rowInfoForRow(row)->rowIndex(), quint64(std::min(row, table.entryCount())));
    };
    checkRows("loaded");
    ASSERT_NE(f.rowOfTask(QStringLiteral("Second Task")), VLGridNotFound);

    // The disclosure triangle of a summary collapses and expands it.
    const qint64 summary = f.rowOfTask(QStringLiteral("First Task"));
    table.didClickInButtonOfCell(nullptr, summary, f.column(VLTaskName));
    checkRows("collapsed");
    EXPECT_EQ(f.rowOfTask(QStringLiteral("Second Task")), VLGridNotFound);
    table.didClickInButtonOfCell(nullptr, summary, f.column(VLTaskName));
    checkRows("expanded");
    EXPECT_EQ(f.rowOfTask(QStringLiteral("Second Task")), summary + 1);

    // A filter leaves the milestones (with their summaries).
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*f.project).currentConfig());
    ASSERT_NE(config, nullptr);
    config->setCurrentFilterName(VLTaskFilterMilestones);
    checkRows("filtered");
    EXPECT_NE(f.rowOfTask(QStringLiteral("Third task")), VLGridNotFound);
    EXPECT_EQ(f.rowOfTask(QStringLiteral("Second Task")), VLGridNotFound);
}

TEST(TaskTable, APartnerHearsTheReloadWithOneReportPerTaskRow)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    TaskTableRecordingPartner partner;
    f.table->setPartnerView(&partner);
    partner.calls.clear();
    f.table->reloadData();
    const qint64 tasks = f.project->visibleTasks().size();
    EXPECT_EQ(partner.calls, QStringList({ QStringLiteral("will %1").arg(tasks), QStringLiteral("defaultHeight"),
                                 QStringLiteral("row"), QStringLiteral("did") }));
    QList<qint64> expected;
    for (qint64 row = 0; row < tasks; ++row)
        expected.append(row);
    EXPECT_EQ(partner.processedRows, expected);
    // Beside the bar view every task row is drawn as a bar too.
    EXPECT_FALSE(partner.barFlags.contains(false));
    // Going to a task scrolls the partner to it.
    f.selectRows({ 3 });
    partner.calls.clear();
    EXPECT_TRUE(f.table->validateAction(QStringLiteral("taskGotoTask"), 0));
    f.table->performAction(QStringLiteral("taskGotoTask"), 0);
    EXPECT_EQ(partner.calls, QStringList({ QStringLiteral("scroll 3") }));
    f.table->setPartnerView(nullptr);
}

TEST(TaskTable, ATypedDurationMovesTheTaskAndItsSuccessorInOneUndoStep)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    VLTask *task = f.task(QStringLiteral("Related Task 1a"));
    VLTask *successor = f.task(QStringLiteral("Related Task 1b"));
    ASSERT_TRUE(task && successor);
    const qint64 duration = task->duration();
    const VLDateTime successorStart = successor->start();
    const qint64 column = f.column(VLTaskDuration);
    ASSERT_NE(column, VLGridNotFound);
    f.table->editColumn(column, f.rowOfTask(QStringLiteral("Related Task 1a")), nullptr, true);
    ASSERT_TRUE(f.table->isEditing());
    QWidget *editor = f.editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("3d"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(task->duration(), 3 * 8 * 60);
    EXPECT_GT(successor->start(), successorStart);
    f.undo();
    EXPECT_EQ(task->duration(), duration);
    EXPECT_EQ(successor->start(), successorStart);
}

// Each command changes the plan through the project; one undo puts the rows
// back as they were.
TEST(TaskTable, CommandsChangeThePlanAndUndoInOneStep)
{
    struct Case {
        const char *name;
        QStringList selected;
        const char *action;
        int tag;
        std::function<void(TaskTableTestPlan &, const QStringList &before)> check;
    };
    const Case cases[] = {
        { "new task without a selection goes to the first empty row", {}, "createNewTask", 0,
            [](TaskTableTestPlan &f, const QStringList &before) {
                ASSERT_EQ(f.rowNames().size(), before.size() + 1);
                EXPECT_EQ(f.rowNames().mid(0, before.size()), before);
                EXPECT_TRUE(f.table->isEditing());
                f.table->abortEditing();
            } },
        { "new task below the selected row", { QStringLiteral("Second Task") }, "createNewTask", 1,
            [](TaskTableTestPlan &f, const QStringList &before) {
                const qint64 row = before.indexOf(QStringLiteral("Second Task")) + 1;
                ASSERT_EQ(f.rowNames().size(), before.size() + 1);
                EXPECT_EQ(f.rowNames().at(row + 1), before.at(row));
                EXPECT_TRUE(f.table->taskAtRow(row) && !f.table->taskAtRow(row)->isNull());
                f.table->abortEditing();
            } },
        { "new milestone at the selected row", { QStringLiteral("Second Task") }, "createNewMilestone", 0,
            [](TaskTableTestPlan &f, const QStringList &before) {
                const qint64 row = before.indexOf(QStringLiteral("Second Task"));
                ASSERT_TRUE(f.table->taskAtRow(row));
                EXPECT_TRUE(f.table->taskAtRow(row)->milestone());
                EXPECT_EQ(f.rowNames().at(row + 1), QStringLiteral("Second Task"));
                f.table->abortEditing();
            } },
        { "delete", { QStringLiteral("Related Task 2a") }, "deleteItem", 0,
            [](TaskTableTestPlan &f, const QStringList &before) {
                EXPECT_EQ(f.rowNames().size(), before.size() - 1);
                EXPECT_FALSE(f.rowNames().contains(QStringLiteral("Related Task 2a")));
            } },
        { "indent under the task above", { QStringLiteral("Related Task 1b") }, "tasksIndent", 0,
            [](TaskTableTestPlan &f, const QStringList &) {
                EXPECT_EQ(f.task(QStringLiteral("Related Task 1b"))->summaryTask(),
                    f.task(QStringLiteral("Related Task 1a")));
            } },
        { "outdent", { QStringLiteral("Second Task") }, "tasksOutdent", 0,
            [](TaskTableTestPlan &f, const QStringList &) {
                EXPECT_EQ(f.task(QStringLiteral("Second Task"))->outlineLevel(), 1);
            } },
        { "finish-to-start link", { QStringLiteral("Related Task 2a"), QStringLiteral("Related Task 3a") },
            "tasksFSLink", 0,
            [](TaskTableTestPlan &f, const QStringList &) {
                const VLTask *predecessor = f.task(QStringLiteral("Related Task 2a"));
                const VLTask *successor = f.task(QStringLiteral("Related Task 3a"));
                EXPECT_GE(successor->start(), predecessor->finish());
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskTableTestPlan f;
        ASSERT_TRUE(f.loaded);
        const QStringList before = f.rowNames();
        f.table->unselectAll();
        for (const QString &name : c.selected)
            f.table->selectRow(f.rowOfTask(name), true);
        ASSERT_TRUE(f.table->validateAction(QString::fromLatin1(c.action), c.tag));
        const QString levels = [&f] {
            QStringList list;
            for (const auto &task : f.project->visibleTasks())
                list.append(QString::number(task->outlineLevel()));
            return list.join(QLatin1Char(','));
        }();
        EXPECT_TRUE(f.table->performAction(QString::fromLatin1(c.action), c.tag));
        c.check(f, before);
        f.undo();
        EXPECT_EQ(f.rowNames(), before);
        QStringList after;
        for (const auto &task : f.project->visibleTasks())
            after.append(QString::number(task->outlineLevel()));
        EXPECT_EQ(after.join(QLatin1Char(',')), levels);
    }
}

// What a command may do depends on the selected rows.
TEST(TaskTable, CommandsAreEnabledByTheSelection)
{
    struct Case {
        const char *action;
        QStringList selected;
        bool enabled;
    };
    const Case cases[] = {
        { "cut", { QStringLiteral("Second Task") }, false },
        { "copy", {}, false },
        { "copy", { QStringLiteral("Second Task") }, true },
        { "taskSplit", { QStringLiteral("First Task") }, false },
        { "taskSplit", { QStringLiteral("Third task") }, false },
        { "tasksIndent", { QStringLiteral("Second Task") }, false },
        { "tasksIndent", { QStringLiteral("Third task") }, true },
        { "tasksOutdent", { QStringLiteral("First Task") }, false },
        { "tasksLink", { QStringLiteral("Related Task 2a") }, false },
        { "tasksLink", { QStringLiteral("Related Task 1a"), QStringLiteral("Related Task 1b") }, false },
        { "tasksLink", { QStringLiteral("Related Task 2a"), QStringLiteral("Related Task 3a") }, true },
        { "tasksUnlink", { QStringLiteral("Related Task 1a") }, true },
        { "tasksUnlink", { QStringLiteral("Second Task") }, false },
        { "clearNotes", { QStringLiteral("First Task") }, true },
        { "clearNotes", { QStringLiteral("Second Task") }, false },
        { "deleteItem", {}, false },
        { "colapseChilds", { QStringLiteral("First Task") }, true },
        { "expandChilds", { QStringLiteral("First Task") }, false },
    };
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.action), c.selected.join(QLatin1Char('+'))).toStdString());
        f.table->unselectAll();
        for (const QString &name : c.selected)
            f.table->selectRow(f.rowOfTask(name), true);
        EXPECT_EQ(f.table->validateAction(QString::fromLatin1(c.action), 0), c.enabled);
    }
    // A command sent while disabled changes nothing.
    f.selectRows({ f.rowOfTask(QStringLiteral("Second Task")) });
    const QStringList before = f.rowNames();
    f.table->performAction(QStringLiteral("tasksIndent"), 0);
    EXPECT_EQ(f.task(QStringLiteral("Second Task"))->outlineLevel(), 2);
    EXPECT_EQ(f.rowNames(), before);
}

// Text from a spreadsheet goes to the paste sheet; the sheet's result makes
// one task a line, all in one undo step.
TEST(TaskTable, PastedTabSeparatedLinesBecomeTasksInOneUndoStep)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    QString sheetText;
    f.table->setTextPasteHandler([&sheetText](const QString &text) { sheetText = text; });
    const QString lines = QStringLiteral("Alpha\t2d\nBeta\t3d\nGamma\t1d\n");
    f.setClipboardText(lines);
    f.table->unselectAll();
    ASSERT_TRUE(f.table->validateAction(QStringLiteral("paste"), 0));
    f.table->performAction(QStringLiteral("paste"), 0);
    EXPECT_EQ(sheetText, lines);

    const QStringList before = f.rowNames();
    QVariantMap options;
    options.insert(VLMappingInfoFieldMappingListKey, QVariantList({ VLTaskName, VLTaskDuration }));
    options.insert(VLMappingInfoTextDelimiterKey, QStringLiteral("\t"));
    options.insert(VLMappingInfoIsPasteKey, true);
    f.table->peformPasteOfTabularData(sheetText, options);
    ASSERT_EQ(f.rowNames().size(), before.size() + 3);
    EXPECT_EQ(f.rowNames().mid(before.size()),
        QStringList({ QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma") }));
    EXPECT_EQ(f.task(QStringLiteral("Beta"))->duration(), 3 * 8 * 60);
    f.undo();
    EXPECT_EQ(f.rowNames(), before);

    // Without the window's sheet the fields go to the table's columns in
    // their order: the lines still become tasks, in one step.
    f.table->setTextPasteHandler({});
    const qint64 nameColumn = f.column(VLTaskName);
    QString shifted;
    for (const char *name : { "Delta", "Epsilon", "Zeta" })
        shifted += QString(nameColumn, QLatin1Char('\t')) + QLatin1String(name) + QLatin1Char('\n');
    f.setClipboardText(shifted);
    f.table->performAction(QStringLiteral("paste"), 0);
    EXPECT_EQ(f.rowNames().mid(before.size()),
        QStringList({ QStringLiteral("Delta"), QStringLiteral("Epsilon"), QStringLiteral("Zeta") }));
    f.undo();
    EXPECT_EQ(f.rowNames(), before);
}

// Copied rows paste below the selected row; copied cells of one row go into
// every selected row; each paste is one undo step.
TEST(TaskTable, CopiedRowsAndCellsPasteIntoTheSelectionInOneUndoStep)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    const QStringList before = f.rowNames();

    f.selectRows({ f.rowOfTask(QStringLiteral("Second Task")) });
    f.table->performAction(QStringLiteral("copy"), 0);
    const qint64 target = f.rowOfTask(QStringLiteral("Related Task 1a"));
    f.selectRows({ target });
    f.table->performAction(QStringLiteral("paste"), 1);
    ASSERT_EQ(f.rowNames().size(), before.size() + 1);
    EXPECT_EQ(f.rowNames().at(target + 1), QStringLiteral("Second Task"));
    f.undo();
    EXPECT_EQ(f.rowNames(), before);

    // One row's duration cell into three selected rows.
    const qint64 column = f.column(VLTaskDuration);
    const qint64 source = f.rowOfTask(QStringLiteral("Recurring Task 1"));
    f.table->unselectAll();
    f.table->selectCellAtRow(source, column, false);
    f.table->performAction(QStringLiteral("copy"), 0);
    const QStringList targets
        = { QStringLiteral("Related Task 2a"), QStringLiteral("Related Task 3a"), QStringLiteral("Related Task 4a") };
    QList<qint64> durations;
    f.table->unselectAll();
    for (const QString &name : targets) {
        f.table->selectRow(f.rowOfTask(name), true);
        durations.append(f.task(name)->duration());
    }
    f.task(QStringLiteral("Recurring Task 1"))->setDuration(0);
    f.table->performAction(QStringLiteral("paste"), 0);
    for (const QString &name : targets)
        EXPECT_EQ(f.task(name)->duration(), 8 * 60) << name.toStdString();
    f.undo();
    for (qsizetype i = 0; i < targets.size(); ++i)
        EXPECT_EQ(f.task(targets.at(i))->duration(), durations.at(i));
}

// Rows dragged by the table's own indicator move; rows from elsewhere are
// copied; nothing goes above the project summary task.
TEST(TaskTable, RowDropsMoveOrCopyTheDraggedTasks)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    const QStringList before = f.rowNames();
    const qint64 dragged = f.rowOfTask(QStringLiteral("Related Task 2a"));
    const qint64 target = f.rowOfTask(QStringLiteral("Related Task 1a"));
    f.selectRows({ dragged });
    VLCopiedEntries::clear();
    // As the grid's row drag writes its items.
    QByteArray items;
    {
        QDataStream stream(&items, QIODevice::WriteOnly);
        stream << QList<QByteArray>({ f.table->dragItemForEntryAtRowIndex(dragged) });
    }
    QMimeData data;
    data.setData(VLTaskPBoardType, items);

    Qt::DropAction operation = Qt::MoveAction;
    EXPECT_EQ(f.table->acceptDrop(VLTaskPBoardType, &data, true, operation, target), VLTableDropMark::InsertionLine);
    EXPECT_EQ(operation, Qt::MoveAction);
    EXPECT_EQ(f.table->acceptDrop(VLTaskPBoardType, &data, false, operation, target), VLTableDropMark::InsertionLine);
    EXPECT_EQ(operation, Qt::CopyAction);

    ASSERT_TRUE(f.table->performDrop(VLTaskPBoardType, &data, true, false, target));
    EXPECT_EQ(f.rowNames().size(), before.size());
    EXPECT_EQ(f.rowNames().at(target), QStringLiteral("Related Task 2a"));
    EXPECT_EQ(f.rowNames().at(target + 1), QStringLiteral("Related Task 1a"));
    // The moved task stays selected.
    EXPECT_TRUE(f.table->selectedEntries().count(f.rowOfTask(QStringLiteral("Related Task 2a"))));
    f.undo();
    EXPECT_EQ(f.rowNames(), before);

    f.selectRows({ dragged });
    ASSERT_TRUE(f.table->performDrop(VLTaskPBoardType, &data, false, true, target));
    ASSERT_EQ(f.rowNames().size(), before.size() + 1);
    EXPECT_EQ(f.rowNames().at(target), QStringLiteral("Related Task 2a"));
    EXPECT_EQ(f.rowNames().at(dragged + 1), QStringLiteral("Related Task 2a"));
    f.undo();
    EXPECT_EQ(f.rowNames(), before);

    // With the project summary row shown nothing goes above it.
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*f.project).currentConfig());
    config->setShowsProjectSummary(true);
    ASSERT_TRUE(f.table->showsProjectSummary());
    EXPECT_EQ(f.table->acceptDrop(VLTaskPBoardType, &data, true, operation, 0), VLTableDropMark::Refused);
    EXPECT_FALSE(f.table->performDrop(VLTaskPBoardType, &data, true, false, 0));
}

// The table's commands have keys; commands whose dialog is the window's wait
// for the window.
TEST(TaskTable, KeysRunTheCommandsAndSheetsNeedTheWindow)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    f.selectRows({ f.rowOfTask(QStringLiteral("Third task")) });
    QTest::keyClick(f.table, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.task(QStringLiteral("Third task"))->summaryTask(), f.task(QStringLiteral("Second Task")));
    QTest::keyClick(f.table, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.task(QStringLiteral("Third task"))->summaryTask(), f.task(QStringLiteral("First Task")));

    // Ctrl+F2 links the selected tasks, Ctrl+Shift+F2 unlinks them.
    VLTask *successor = f.task(QStringLiteral("Related Task 3a"));
    const auto linkedFrom2a = [&f, successor] {
        const auto &links = successor->predecessorLinks();
        return std::any_of(links.begin(), links.end(),
            [&f](const auto &link) { return link->predecessor() == f.task(QStringLiteral("Related Task 2a")); });
    };
    f.selectRows({ f.rowOfTask(QStringLiteral("Related Task 2a")), f.rowOfTask(QStringLiteral("Related Task 3a")) });
    ASSERT_FALSE(linkedFrom2a());
    QTest::keyClick(f.table, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(linkedFrom2a());
    QTest::keyClick(f.table, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(linkedFrom2a());

    // Copy and paste by the keys: the copied row goes in at the selection.
    const qsizetype before = f.rowNames().size();
    f.selectRows({ f.rowOfTask(QStringLiteral("Second Task")) });
    QTest::keyClick(f.table, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f.table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.rowNames().size(), before + 1);
    EXPECT_EQ(f.rowNames().count(QStringLiteral("Second Task")), 2);

    f.selectRows({ f.rowOfTask(QStringLiteral("Related Task 1a")) });
    EXPECT_FALSE(f.table->validateAction(QStringLiteral("taskAssignResources"), 0));
    QStringList asked;
    f.table->setSheetHandler([&asked](const QString &action, int) { asked.append(action); });
    EXPECT_TRUE(f.table->validateAction(QStringLiteral("taskAssignResources"), 0));
    f.table->performAction(QStringLiteral("taskAssignResources"), 0);
    f.table->performAction(QStringLiteral("taskSplit"), 0);
    EXPECT_EQ(asked, QStringList({ QStringLiteral("taskAssignResources"), QStringLiteral("taskSplit") }));
}

// A resource dropped onto a task is assigned to it (through the window's
// new-assignments dialog when there is one); empty rows take none.
TEST(TaskTable, AResourceDroppedOntoATaskIsAssignedInOneUndoStep)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    VLResource *resource = f.project->resourceList().resourceWithName(QStringLiteral("First Resource"));
    ASSERT_NE(resource, nullptr);
    VLCopiedEntries::clear();
    VLCopiedEntries::append(resource);
    QMimeData data;
    data.setData(VLResourcePBoardType, resource->pasteboardIdentifier().toUtf8());
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    VLTask *task = f.table->taskAtRow(row);
    ASSERT_TRUE(task->assignments().isEmpty());

    Qt::DropAction operation = Qt::MoveAction;
    EXPECT_EQ(f.table->acceptDrop(VLResourcePBoardType, &data, true, operation, row), VLTableDropMark::OnRow);
    EXPECT_EQ(operation, Qt::CopyAction);
    EXPECT_EQ(f.table->acceptDrop(VLResourcePBoardType, &data, true, operation, f.table->entryCount() + 2),
        VLTableDropMark::Refused);

    EXPECT_TRUE(f.table->performDrop(VLResourcePBoardType, &data, false, true, row));
    ASSERT_EQ(task->assignments().size(), 1);
    f.undo();
    EXPECT_TRUE(task->assignments().isEmpty());

    // With the window's dialog the task and the resources go to it instead.
    QList<VLResource *> offered;
    f.table->setNewAssignmentsHandler([&offered](VLTask *, const QList<std::shared_ptr<VLResource>> &resources) {
        for (const auto &entry : resources)
            offered.append(entry.get());
    });
    EXPECT_TRUE(f.table->performDrop(VLResourcePBoardType, &data, false, true, row));
    EXPECT_EQ(offered, QList<VLResource *>({ resource }));
    EXPECT_TRUE(task->assignments().isEmpty());
}

// The sort items order the rows by one column, ascending; tag 0 is the ID,
// a tag past the last column does nothing.
TEST(TaskTable, SortItemsOrderTheRowsByOneColumn)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*f.project).currentConfig());
    ASSERT_NE(config, nullptr);
    const QStringList byId = f.rowNames();
    f.table->performAction(QStringLiteral("sortEntries"), 3);
    EXPECT_EQ(config->orderByColumnNames(), QStringList({ QStringLiteral("VLTaskStart|asc") }));
    EXPECT_EQ(f.rowNames(), f.visibleNames());
    // Among the siblings the earlier start comes first.
    EXPECT_LT(f.rowOfTask(QStringLiteral("Related Task 2a")), f.rowOfTask(QStringLiteral("Related Task 1b")));
    f.table->performAction(QStringLiteral("sortEntries"), 7);
    EXPECT_EQ(config->orderByColumnNames(), QStringList({ QStringLiteral("VLTaskStart|asc") }));
    f.table->performAction(QStringLiteral("sortEntries"), 0);
    EXPECT_EQ(config->orderByColumnNames(), QStringList({ QStringLiteral("VLTaskId|asc") }));
    EXPECT_EQ(f.rowNames(), byId);
}

// A task without a stored height gets the height its text needs, kept with
// the task without an undo step (0 while it is the minimum).
TEST(TaskTable, RowHeightsFollowTheTextWithoutUndo)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    auto *config = VLPresentation::of(*f.project).currentConfig();
    const QString table = f.table->currentTableName();
    const qint64 row = f.rowOfTask(QStringLiteral("Second Task"));
    VLTask *task = f.table->taskAtRow(row);
    EXPECT_EQ(task->rowHeightForTable(table, config->name()), 0u);
    const quint32 minimum = f.table->rowInfoForRow(row)->minimumRowHeight();
    EXPECT_EQ(f.table->rowInfoForRow(row)->rowHeight(), minimum);

    task->setName(QStringLiteral("Second Task\nwith a second line\nand a third"));
    f.table->reloadData();
    f.endOfEvent();
    const quint32 height = f.table->rowInfoForRow(row)->rowHeight();
    EXPECT_GT(height, minimum);
    EXPECT_EQ(task->rowHeightForTable(table, config->name()), height);
    EXPECT_FALSE(f.undoManager.canUndo());
}

namespace {

// New tasks at the top push the plan's own tasks past the first screens;
// the additions leave no undo step behind.
void addRowsAtTop(TaskTableTestPlan &f, qint64 count)
{
    ASSERT_TRUE(f.table->addEntries(count, 0));
    f.endOfEvent();
    f.undoManager.removeAllActions();
}

// Whether each row lies just below the row above it.
bool rowsPlacedInOrder(const VLTasksView &table)
{
    for (qint64 row = 1; row < table.rowCount(); ++row) {
        const VLRowInfo &above = *table.rowInfoForRow(row - 1);
        if (table.rowInfoForRow(row)->rowOriginY()
            != above.rowOriginY() + above.scaledRowHeight() + table.horizontalLineWidth())
            return false;
    }
    return true;
}

} // namespace

// A large table measures the texts of the rows it can show at once and the
// others in later turns, those in view first: every row ends with the height
// its text needs, placed below the row above it, without an undo step.
TEST(TaskTable, RowsPastTheFirstScreensAreMeasuredInLaterTurns)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    addRowsAtTop(f, VLGridView::eagerlyMeasuredRows + 300);
    const QString threeLines = QStringLiteral("Second Task\nwith a second line\nand a third");
    const qint64 last = f.table->entryCount() - 1;
    f.table->taskAtRow(last)->setName(threeLines);
    f.task(QStringLiteral("Second Task"))->setName(threeLines);
    f.table->reloadData();
    const qint64 shown = f.rowOfTask(threeLines);
    ASSERT_GT(shown, VLGridView::eagerlyMeasuredRows);
    const quint32 minimum = f.table->rowInfoForRow(last)->minimumRowHeight();
    ASSERT_TRUE(f.table->hasRowsToMeasure());
    EXPECT_EQ(f.table->rowInfoForRow(last)->rowHeight(), minimum);

    // The rows in view are measured in the first slice, wherever they are.
    f.table->scrollRowToVisible(shown);
    QCoreApplication::processEvents();
    EXPECT_GT(f.table->rowInfoForRow(shown)->rowHeight(), minimum);
    QTRY_VERIFY(!f.table->hasRowsToMeasure());
    EXPECT_GT(f.table->rowInfoForRow(last)->rowHeight(), minimum);
    const auto *config = VLPresentation::of(*f.project).currentConfig();
    EXPECT_EQ(f.table->taskAtRow(last)->rowHeightForTable(f.table->currentTableName(), config->name()),
        f.table->rowInfoForRow(last)->rowHeight());
    EXPECT_TRUE(rowsPlacedInOrder(*f.table));
    f.endOfEvent();
    EXPECT_FALSE(f.undoManager.canUndo());
}

// A table of many rows makes full records for its first screens and light
// ones for the rest, completed in later turns: a row past the first screens
// has its own height and style when it is scrolled to and painted, its text
// is found, the accessibility table reads it, End reaches it, and once every
// record is complete each row lies below the row above it.
TEST(TaskTable, RowsPastTheFirstScreensGetTheirRecordsInLaterTurns)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    addRowsAtTop(f, VLGridView::eagerlyCompletedRows + 200);
    const qint64 last = f.table->entryCount() - 1;
    VLTask *far = f.table->taskAtRow(last);
    ASSERT_NE(far, nullptr);
    const QString tableName = f.table->currentTableName();
    const QString viewName = VLPresentation::of(*f.project).currentConfig()->name();
    far->setName(QStringLiteral("Far down the plan"));
    far->setCustomRowHeight(quint64(90), tableName, viewName, VLChange::None);

    // Scrolled to and painted: the row has its own height where it is drawn.
    f.table->reloadData();
    ASSERT_TRUE(f.table->hasRowsToComplete());
    f.table->scrollRowToVisible(last);
    f.scrollView.grab();
    EXPECT_EQ(f.table->rowInfoForRow(last)->rowHeight(), 90u);
    EXPECT_TRUE(f.table->visibleRect().intersects(f.table->rectForRow(last)));

    // Found by find, read by the accessibility table.
    f.table->reloadData();
    ASSERT_TRUE(f.table->hasRowsToComplete());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(f.table);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->tableInterface(), nullptr);
    EXPECT_EQ(accessible->tableInterface()->rowCount(), f.table->rowCount());
    const qint64 nameColumn = f.column(VLTaskName);
    ASSERT_NE(nameColumn, VLGridNotFound);
    QAccessibleInterface *cell = accessible->tableInterface()->cellAt(int(last), int(nameColumn));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), far->name());
    f.table->rebuildTextFindIndex();
    EXPECT_FALSE(f.table->hasRowsToComplete());
    const auto &index = f.table->textFinderIndex();
    EXPECT_TRUE(std::any_of(index.begin(), index.end(), [&](const VLTextFinderIndexEntry &entry) {
        return entry.rowIndex == last && entry.string == far->name();
    }));
    EXPECT_TRUE(rowsPlacedInOrder(*f.table));

    // End reaches the end of every row at its own height.
    f.table->reloadData();
    ASSERT_TRUE(f.table->hasRowsToComplete());
    f.table->selectCellAtRow(0, nameColumn, false);
    QTest::keyClick(f.table, Qt::Key_End);
    EXPECT_FALSE(f.table->hasRowsToComplete());
    EXPECT_TRUE(rowsPlacedInOrder(*f.table));
    EXPECT_EQ(f.table->focusedCell().y, f.table->rowCount() - 1);
    EXPECT_TRUE(QRectF(f.scrollView.contentClipView()->documentVisibleRect())
            .intersects(f.table->rectForRow(f.table->rowCount() - 1)));

    // Left alone, the later turns complete every row.
    f.table->reloadData();
    ASSERT_TRUE(f.table->hasRowsToComplete());
    QTRY_VERIFY(!f.table->hasRowsToComplete());
    EXPECT_EQ(f.table->rowInfoForRow(last)->rowHeight(), 90u);
    EXPECT_EQ(f.table->rowInfoForRow(last)->customRowHeight(), 90u);
    EXPECT_TRUE(rowsPlacedInOrder(*f.table));
    f.endOfEvent();
    EXPECT_FALSE(f.undoManager.canUndo());
}

TEST(TaskTable, TheIndicatorColumnIsFiftyPointsWide)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    const qint64 column = f.table->indexOfColumnWithIdentifier(QStringLiteral("VLTaskInfo"));
    ASSERT_NE(column, VLGridNotFound);
    // 50 points at the view's scale.
    EXPECT_EQ(f.table->getColWidth(column), std::floor(50 * f.table->scaleFactor()));
}

// Shift+Alt+Return on the project summary row adds the task below it and
// edits the new task, not the project summary.
TEST(TaskTable, ANewTaskAskedForAboveTheProjectSummaryIsEditedBelowIt)
{
    TaskTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*f.project).currentConfig());
    ASSERT_TRUE(config);
    config->setShowsProjectSummary(true);
    ASSERT_TRUE(f.table->showsProjectSummary());
    const qsizetype tasks = f.project->visibleTasks().size();
    f.table->selectRow(0, false);
    f.table->setFocus();
    QTest::keyClick(f.table, Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(f.project->visibleTasks().size(), tasks + 1);
    ASSERT_TRUE(f.table->isEditing());
    EXPECT_EQ(f.table->focusedCell().y, 1);
    EXPECT_TRUE(f.table->taskAtRow(1)->isNull());
}
