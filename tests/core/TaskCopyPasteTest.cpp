// Copy and paste of task rows through a pasteboard item: the copies carry
// the originals' values, the links among them and their assignments; the
// paste is one undo step; damaged, hostile or stale pasteboard data is
// refused without a change.
#include "CoreTestSupport.h"

#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLColumnPasteboardData.h"
#include "VLEntryPasteboardData.h"
#include "VLLocalizedString.h"
#include "VLPlanPasteboard.h"
#include "VLResource.h"
#include "VLTaskColumns.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace
{

// Tasks A..E (IDs 1..5), links A-B, B-C and D-C, Ann on A and C.
struct CopyPlan : TestProject {
    std::shared_ptr<VLResource> ann;

    CopyPlan()
        : TestProject(0)
    {
        for (const char *name : { "A", "B", "C", "D", "E" })
            addTask(QString::fromLatin1(name));
        project->createLinkWithPredecessor(task(1), task(2));
        project->createLinkWithPredecessor(task(2), task(3));
        project->createLinkWithPredecessor(task(4), task(3));
        task(2)->setNotes(QStringLiteral("second"));
        task(3)->setPriority(700);
        ann = VLResource::resourceWithProject(project.get());
        ann->setName(QStringLiteral("Ann"));
        project->addResource(ann);
        for (const qint64 id : { 1, 3 })
            project->addAssignment(VLAssignment::assignmentWithProject(project.get(), task(id), ann.get(), 1.0));
        project->recalcProjectWithRootTask(nullptr, true);
        project->applyTaskFilter();
        endUndoStep();
        settleResumeDates(*project);
        undoManager->removeAllActions();
    }

    // Rows are IDs - 1: the project summary row is hidden.
    std::unique_ptr<QMimeData> copyRows(const std::set<qint64> &rows) const
    {
        auto mimeData = std::make_unique<QMimeData>();
        VLPlanPasteboard(*project).writeTasksAtRowsToPasteboard(rows, mimeData.get());
        return mimeData;
    }
};

QStringList successorNames(const VLTask *task)
{
    QStringList names;
    for (const auto &link : task->successorLinks())
        names.append(link->successor()->name() + QLatin1Char('@') + QString::number(link->successor()->taskId()));
    return names;
}

// The columns whose values differ between two tasks.
QStringList differingColumns(const VLTask &a, const VLTask &b)
{
    const QVariantMap left = a.pasteboardDataForColumns(VLTaskColumnIdentifiers());
    const QVariantMap right = b.pasteboardDataForColumns(VLTaskColumnIdentifiers());
    QStringList columns;
    for (const QString &column : left.keys()) {
        if (left.value(column) != right.value(column))
            columns.append(column);
    }
    return columns;
}

QByteArray archiveOfRows(const QList<std::shared_ptr<VLCoding>> &rows)
{
    QVariantList list;
    for (const auto &row : rows)
        list.append(VLCoding::toVariant(row));
    return VLArchiveEncoder::archivedDataWithRootObject(QVariant(list));
}

std::shared_ptr<VLEntryPasteboardData> record(const QList<std::pair<QString, QVariant>> &cells, qint32 entryType = 0)
{
    auto row = std::make_shared<VLEntryPasteboardData>();
    row->setEntryType(entryType);
    for (const auto &[column, value] : cells) {
        auto cell = std::make_shared<VLColumnPasteboardData>();
        cell->setColumnIdentifier(column);
        cell->setValue(value);
        row->columnData().append(cell);
    }
    return row;
}

} // namespace

TEST(TaskCopyPaste, PastedTasksCarryTheOriginalsValuesLinksAndAssignments)
{
    CopyPlan plan;
    const auto mimeData = plan.copyRows({ 0, 1, 2 });
    ASSERT_TRUE(mimeData->hasFormat(VLTaskPBoardType));
    ASSERT_EQ(VLPlanPasteboard::copiedTasks().size(), 3);

    const ProjectSnapshot before = projectSnapshot(*plan.project);
    ASSERT_TRUE(VLPlanPasteboard(*plan).pasteTasksFromPasteboard(mimeData.get(), 5));
    plan.endUndoStep();
    ASSERT_EQ(plan->outline().numberOfTasks(), 9);

    // The copies' identities, places and link texts are their own; every
    // other column reads as the original's.
    const QStringList ownColumns { VLTaskGuid, VLTaskId, VLEntryIdColumn, VLTaskUid, VLTaskOutlineNumber, VLTaskWBSCode,
        VLTaskPredecessors, VLTaskSuccessors };
    for (qint64 id = 1; id <= 3; ++id) {
        const VLTask *original = plan.task(id);
        const VLTask *copy = plan.task(id + 5);
        SCOPED_TRACE(original->name().toStdString());
        QStringList differing = differingColumns(*original, *copy);
        for (const QString &column : ownColumns)
            differing.removeAll(column);
        // The indicators answer fresh state records at every read: the
        // copies show as many.
        differing.removeAll(VLTaskInfo);
        EXPECT_EQ(
            copy->valueForColumn(VLTaskInfo).toList().size(), original->valueForColumn(VLTaskInfo).toList().size());
        EXPECT_TRUE(differing.isEmpty()) << differing.join(u' ').toStdString();
        EXPECT_NE(copy->guid(), original->guid());
        EXPECT_NE(copy->uid(), original->uid());
    }
    // Links among the copied tasks are copied between the copies; D-C stays
    // with the original C.
    EXPECT_EQ(successorNames(plan.task(6)), QStringList({ "B@7" }));
    EXPECT_EQ(successorNames(plan.task(7)), QStringList({ "C@8" }));
    EXPECT_TRUE(plan.task(8)->successorLinks().isEmpty());
    EXPECT_EQ(plan.task(8)->predecessorLinks().size(), 1);
    EXPECT_EQ(plan->links().size(), 5);
    for (const qint64 id : { 6, 8 }) {
        ASSERT_EQ(plan.task(id)->assignments().size(), 1) << id;
        EXPECT_EQ(plan.task(id)->assignments().first()->resource(), plan.ann.get());
    }
    EXPECT_TRUE(plan.task(7)->assignments().isEmpty());
    EXPECT_EQ(plan.ann->assignments().size(), 4);

    EXPECT_EQ(plan.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionInsertTasks")));
    plan.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*plan.project), before);
    EXPECT_EQ(plan.ann->assignments().size(), 2);
    EXPECT_FALSE(plan.undoManager->canUndo()) << "one step";
    plan.undoManager->redo();
    EXPECT_EQ(plan->outline().numberOfTasks(), 9);
    EXPECT_EQ(plan.ann->assignments().size(), 4);
}

TEST(TaskCopyPaste, SummaryRowsCopyTheirSubtreeIntoAnotherPlan)
{
    CopyPlan source;
    VLTask *s = source.addTask(QStringLiteral("S"));
    source.addTask(QStringLiteral("s1"), s);
    source.addTask(QStringLiteral("s2"), s);
    source->createLinkWithPredecessor(source.task(7), source.task(8));
    source->applyTaskFilter();
    const auto mimeData = source.copyRows({ 5 });

    CopyPlan target;
    ASSERT_TRUE(VLPlanPasteboard(*target).pasteTasksFromPasteboard(mimeData.get(), 1));
    target.endUndoStep();
    QStringList outline;
    for (const VLTaskPtr &task : target->tasks().mid(1))
        outline.append(QString(task->outlineLevel() - 1, u'>') + task->name());
    EXPECT_EQ(outline, QStringList({ "A", "S", ">s1", ">s2", "B", "C", "D", "E" }));
    EXPECT_EQ(successorNames(target.task(3)), QStringList({ "s2@4" }));
    EXPECT_EQ(target.task(3)->project(), target.project.get());
}

TEST(TaskCopyPaste, DamagedHostileOrStaleDataIsRefusedWithoutChange)
{
    CopyPlan plan;
    const auto copied = plan.copyRows({ 0, 1 });
    const QByteArray good = copied->data(VLTaskPBoardType);
    const QString guidA = plan.task(1)->guid();
    const QString guidE = plan.task(5)->guid();

    struct Case {
        const char *name;
        std::function<void(QMimeData &)> fill;
    };
    const Case cases[] = {
        { "no task item", [](QMimeData &data) { data.setText(QStringLiteral("A\tB")); } },
        { "not an archive", [](QMimeData &data) { data.setData(VLTaskPBoardType, QByteArray("bplist00 garbage")); } },
        { "truncated archive", [&](QMimeData &data) { data.setData(VLTaskPBoardType, good.left(good.size() / 2)); } },
        { "a class other than the row records",
            [&](QMimeData &data) { data.setData(VLTaskPBoardType, archiveOfRows({ plan->links().first() })); } },
        { "no rows", [](QMimeData &data) { data.setData(VLTaskPBoardType, archiveOfRows({})); } },
        { "a resource row",
            [&](QMimeData &data) {
                data.setData(VLTaskPBoardType, archiveOfRows({ record({ { VLTaskGuid, guidA } }, 1) }));
            } },
        { "a task that was never copied",
            [&](QMimeData &data) {
                data.setData(VLTaskPBoardType, archiveOfRows({ record({ { VLTaskGuid, guidE } }) }));
            } },
        { "one copied task named twice",
            [&](QMimeData &data) {
                data.setData(VLTaskPBoardType,
                    archiveOfRows({ record({ { VLTaskGuid, guidA } }), record({ { VLTaskGuid, guidA } }) }));
            } },
        { "an identifier that is no text",
            [&](QMimeData &data) {
                data.setData(VLTaskPBoardType, archiveOfRows({ record({ { VLTaskGuid, qint64(1) } }) }));
            } },
        { "a row without an identifier",
            [&](QMimeData &data) {
                data.setData(VLTaskPBoardType, archiveOfRows({ record({ { VLTaskName, QStringLiteral("A") } }) }));
            } },
        { "a nested map value",
            [&](QMimeData &data) {
                data.setData(VLTaskPBoardType,
                    archiveOfRows({ record({ { VLTaskGuid, guidA }, { VLTaskName, QVariantMap { { "k", 1 } } } }) }));
            } },
    };
    const ProjectSnapshot before = projectSnapshot(*plan.project);
    for (const Case &c : cases) {
        QMimeData data;
        c.fill(data);
        EXPECT_FALSE(VLPlanPasteboard(*plan).pasteTasksFromPasteboard(&data, 5)) << c.name;
        plan.endUndoStep();
        EXPECT_EQ(projectSnapshot(*plan.project), before) << c.name;
        EXPECT_FALSE(plan.undoManager->canUndo()) << c.name;
    }
    EXPECT_FALSE(VLPlanPasteboard(*plan).pasteTasksFromPasteboard(nullptr, 5));

    // The copied tasks are gone from their plan: the data names tasks that
    // no longer exist there.
    ASSERT_TRUE(plan->removeTasksAtRows({ 0 }));
    plan.endUndoStep();
    const ProjectSnapshot afterRemoval = projectSnapshot(*plan.project);
    EXPECT_FALSE(VLPlanPasteboard(*plan).pasteTasksFromPasteboard(copied.get(), 3));
    EXPECT_EQ(projectSnapshot(*plan.project), afterRemoval);
}

TEST(TaskCopyPaste, CopiesOfAClosedPlanAreRefused)
{
    std::unique_ptr<QMimeData> mimeData;
    {
        CopyPlan source;
        mimeData = source.copyRows({ 0 });
    }
    EXPECT_TRUE(VLPlanPasteboard::copiedTasks().isEmpty());
    CopyPlan target;
    const ProjectSnapshot before = projectSnapshot(*target.project);
    EXPECT_FALSE(VLPlanPasteboard(*target).pasteTasksFromPasteboard(mimeData.get(), 1));
    EXPECT_EQ(projectSnapshot(*target.project), before);
}
