// The task usage and resource usage tables on the tests' own plan, where
// "Second Task" has two assignments: the assignment rows under their task
// or resource, the mapping between table rows and plan rows, the one-kind
// selection, insertion and removal of rows, commands that act on the tasks
// of a mixed table, copy and paste, and the refused drops.
#include "TaskTableTestPlan.h"

#include "VLCopiedEntries.h"
#include "VLImportExportOptions.h"
#include "VLProjectStyleEnvironment.h"
#include "VLStyle.h"
#include "VLStyleManager.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

const QString usageSecond = QStringLiteral("Second Task");
const QString usageFirstAssignment = QStringLiteral("Second Task: First Resource");
const QString usageSecondAssignment = QStringLiteral("Second Task: Second Resource");

} // namespace

TEST(TaskUsageTable, EachTaskRowIsFollowedByItsAssignmentRowsThenTheEmptyRows)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    ASSERT_NE(f.config(), nullptr);
    QStringList expected;
    for (const auto &task : f.project->visibleTasks()) {
        expected.append(task->name());
        for (const auto &assignment : task->assignments())
            expected.append(QStringLiteral("%1: %2").arg(task->name(), assignment->resource()->name()));
    }
    EXPECT_EQ(f.rowNames(), expected);
    EXPECT_EQ(f.rowOf(usageFirstAssignment), f.rowOf(usageSecond) + 1);
    EXPECT_EQ(f.rowOf(usageSecondAssignment), f.rowOf(usageSecond) + 2);
    EXPECT_EQ(f.table->rowCount(), expected.size() + VLGridView::emptyRowCount);
    EXPECT_TRUE(f.table->showAssignments());
    // Task and assignment rows are numbered alike; the empty rows carry
    // the number of the first of them.
    for (qint64 row = 0; row < f.table->rowCount(); ++row)
        EXPECT_EQ(f.table->rowInfoForRow(row)->rowIndex(), quint64(std::min(row, f.table->entryCount())));
}

TEST(TaskUsageTable, HidingAssignmentsMakesTableRowsThePlanRows)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    ASSERT_NE(f.config(), nullptr);
    f.config()->setShowAssignments(false);
    EXPECT_FALSE(f.table->showAssignments());
    ASSERT_EQ(f.table->entryCount(), f.project->visibleTasks().size());
    for (qint64 row = 0; row < f.table->entryCount(); ++row) {
        EXPECT_EQ(f.table->taskAtRow(row), f.project->visibleTasks().at(row).get());
        EXPECT_EQ(f.table->taskRowIndexForTaskAtRow(row), row);
    }
    f.config()->setShowAssignments(true);
    EXPECT_TRUE(f.table->showAssignments());
    EXPECT_EQ(f.table->entryCount(), f.project->visibleTasks().size() + 2);
}

TEST(TaskUsageTable, TableRowsMapToPlanRows)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    const qint64 second = f.rowOf(usageSecond);
    const qint64 firstAssignment = second + 1;
    const qint64 secondAssignment = second + 2;
    const qint64 third = second + 3;
    const qint64 secondPlan = f.planRowOf(usageSecond);
    const qint64 entries = f.table->entryCount();
    const qint64 tasks = f.project->visibleTasks().size();
    ASSERT_GE(second, 0);
    ASSERT_EQ(f.planRowOf(QStringLiteral("Third task")), secondPlan + 1);

    struct Case {
        const char *what;
        qint64 got;
        qint64 expected;
    };
    const Case cases[] = {
        { "plan row of a task row", f.table->taskRowIndexForTaskAtRow(third), secondPlan + 1 },
        { "plan row of an assignment row", f.table->taskRowIndexForTaskAtRow(firstAssignment), -1 },
        { "plan row of an empty row", f.table->taskRowIndexForTaskAtRow(entries), -1 },
        { "next task row from an assignment", f.table->nextTaskIndexForAssignmentAtRow(firstAssignment), third },
        { "next task row from a task", f.table->nextTaskIndexForAssignmentAtRow(second), second },
        { "next task row past the entries", f.table->nextTaskIndexForAssignmentAtRow(entries + 2), entries + 2 },
        { "prior task row from an assignment", f.table->priorTaskIndexForAssignmentAtRow(secondAssignment), second },
        { "next plan row from an assignment", f.table->nextTaskRowIndexForAssignmentAtRow(secondAssignment),
            secondPlan + 1 },
        { "prior plan row from an assignment", f.table->priorTaskRowIndexForAssignmentAtRow(secondAssignment),
            secondPlan },
        { "next plan row past the entries", f.table->nextTaskRowIndexForAssignmentAtRow(entries + 2), tasks + 2 },
        { "prior plan row past the entries", f.table->priorTaskRowIndexForAssignmentAtRow(entries), tasks },
        { "entry of an assignment", f.table->rowIndexForEntry(f.table->entryAtIndex(secondAssignment)),
            secondAssignment },
        { "entry not listed", f.table->rowIndexForEntry(nullptr), -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(TaskUsageTable, SelectedEntriesKeepTheKindOfTheFirstSelectedRow)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    const qint64 second = f.rowOf(usageSecond);
    const qint64 assignment = f.rowOf(usageFirstAssignment);
    const qint64 third = f.rowOf(QStringLiteral("Third task"));

    f.selectRows({ second, assignment, third });
    EXPECT_EQ(f.table->selectedEntries(), (VLGridIndexSet { second, third }));
    EXPECT_EQ(f.table->selectedTasks(), (std::set<qint64> { f.planRowOf(usageSecond), f.planRowOf("Third task") }));

    f.selectRows({ assignment, third });
    EXPECT_EQ(f.table->selectedEntries(), (VLGridIndexSet { assignment }));
    EXPECT_EQ(f.table->selectedAssignmentsArray().size(), 1);
    // Both kinds stay in the selection sets that are not the entries'.
    EXPECT_EQ(f.table->selectedAssignmentsIndexes(), (std::set<qint64> { assignment }));
    EXPECT_EQ(f.table->selectedTasksIndexes(), (std::set<qint64> { third }));
}

TEST(TaskUsageTable, DeletingAssignmentRowsRemovesThemAndATaskRowWins)
{
    {
        TaskUsagePlan f;
        ASSERT_TRUE(f.loaded);
        VLTask *second = f.task(usageSecond);
        f.selectRows({ f.rowOf(usageFirstAssignment), f.rowOf(usageSecondAssignment) });
        EXPECT_TRUE(f.table->performAction(QStringLiteral("deleteItem"), 0));
        EXPECT_TRUE(second->assignments().isEmpty());
        EXPECT_EQ(f.rowOf(usageFirstAssignment), -1);
        f.undo();
        EXPECT_EQ(second->assignments().size(), 2);
        EXPECT_EQ(f.rowOf(usageSecondAssignment), f.rowOf(usageSecond) + 2);
    }
    {
        // The grid's Delete key hands over all selected rows: the task row
        // wins, its assignments go with it, the other task stays.
        TaskUsagePlan f;
        ASSERT_TRUE(f.loaded);
        const qsizetype tasks = f.project->visibleTasks().size();
        VLGridIndexSet rows { f.rowOf(usageFirstAssignment), f.rowOf(QStringLiteral("Third task")) };
        EXPECT_TRUE(f.table->removeEntryAtRows(rows));
        EXPECT_EQ(f.project->visibleTasks().size(), tasks - 1);
        EXPECT_EQ(f.rowOf(QStringLiteral("Third task")), -1);
        EXPECT_GE(f.rowOf(usageFirstAssignment), 0);
    }
}

TEST(TaskUsageTable, NewTasksGoInFrontOfTheTaskOrAfterTheOwningTasksAssignments)
{
    struct Case {
        const char *selected; // row name; nullptr for none
        int tag;
        // The task the new task comes in front of; nullptr: appended.
        const char *before;
    };
    const Case cases[] = {
        { "Second Task: Second Resource", 1, "Third task" },
        { "Second Task: First Resource", 0, "Second Task" },
        { "Third task", 1, "Third task" },
        { nullptr, 0, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.selected ? c.selected : "nothing") + " tag " + std::to_string(c.tag));
        TaskUsagePlan f;
        ASSERT_TRUE(f.loaded);
        const QList<std::shared_ptr<VLTask>> before = f.project->visibleTasks();
        f.table->unselectAll();
        if (c.selected)
            f.table->selectRow(f.rowOf(QString::fromLatin1(c.selected)), false);
        const qint64 expectedPlanRow = c.before ? f.planRowOf(QString::fromLatin1(c.before)) : before.size();
        EXPECT_TRUE(f.table->performAction(QStringLiteral("createNewTask"), c.tag));
        ASSERT_EQ(f.project->visibleTasks().size(), before.size() + 1);
        VLTask *created = f.project->visibleTasks().at(expectedPlanRow).get();
        EXPECT_FALSE(before.contains(f.project->visibleTasks().at(expectedPlanRow))) << qPrintable(created->name());
        // Editing starts in the new task's own row.
        EXPECT_TRUE(f.table->isEditing());
        EXPECT_EQ(f.table->taskAtRow(f.table->rowIndexForEntry(created)), created);
    }
}

TEST(TaskUsageTable, TypingIntoTheThirdEmptyRowMakesThreeTasks)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    const qsizetype tasks = f.project->visibleTasks().size();
    const qint64 row = f.table->entryCount() + 2;
    f.table->setValue(QStringLiteral("Typed"), row, f.column(VLTaskName));
    ASSERT_EQ(f.project->visibleTasks().size(), tasks + 3);
    EXPECT_EQ(f.project->visibleTasks().last()->name(), QStringLiteral("Typed"));
    EXPECT_EQ(usageRowName(*f.table, row), QStringLiteral("Typed"));
}

TEST(TaskUsageTable, TaskCommandsActOnThePlanRowsOfTheSelectedTasks)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    // "Third task" sits below the two assignment rows of "Second Task":
    // its table row is two past its plan row.
    VLTask *third = f.task(QStringLiteral("Third task"));
    VLTask *second = f.task(usageSecond);
    ASSERT_TRUE(third && second);
    const qint64 level = third->outlineLevel();
    f.table->selectRow(f.rowOf(QStringLiteral("Third task")), false);
    ASSERT_TRUE(f.table->validateAction(QStringLiteral("tasksOutdent"), 0));
    EXPECT_TRUE(f.table->performAction(QStringLiteral("tasksOutdent"), 0));
    EXPECT_EQ(third->outlineLevel(), level - 1);
    EXPECT_EQ(second->outlineLevel(), level);
    f.undo();
    EXPECT_EQ(third->outlineLevel(), level);
}

TEST(TaskUsageTable, TheDisclosureOfASummaryBelowAssignmentRowsCollapsesThatSummary)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    VLTask *recurring = f.task(QStringLiteral("Recurring Task"));
    ASSERT_TRUE(recurring && recurring->isExpanded());
    ASSERT_GE(f.rowOf(QStringLiteral("Recurring Task 1")), 0);
    f.table->didClickInButtonOfCell(nullptr, f.rowOf(QStringLiteral("Recurring Task")), f.column(VLTaskName));
    EXPECT_FALSE(recurring->isExpanded());
    EXPECT_EQ(f.rowOf(QStringLiteral("Recurring Task 1")), -1);
    EXPECT_TRUE(f.task(QStringLiteral("Task Relationships"))->isExpanded());
    // An assignment row has no disclosure.
    const QStringList before = f.rowNames();
    f.table->didClickInButtonOfCell(nullptr, f.rowOf(usageFirstAssignment), f.column(VLTaskName));
    EXPECT_EQ(f.rowNames(), before);
}

TEST(TaskUsageTable, CommandsFollowTheKindOfTheSelectedRows)
{
    struct Case {
        const char *selected;
        const char *action;
        bool enabled;
    };
    const Case cases[] = {
        { "Second Task: First Resource", "tasksOutdent", false },
        { "Second Task: First Resource", "taskRemoveResources", false },
        { "Second Task: First Resource", "deleteItem", true },
        { "Second Task: First Resource", "entryRemoveTimephasedData", true },
        { "Second Task: First Resource", "clearFormats", true },
        { "Second Task", "entryRemoveTimephasedData", true },
        { "Second Task", "taskRemoveResources", true },
        // A summary task's values are its subtasks'.
        { "First Task", "entryRemoveTimephasedData", false },
        { "First Task", "taskSplit", false },
    };
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    for (const Case &c : cases) {
        f.table->unselectAll();
        f.table->selectRow(f.rowOf(QString::fromLatin1(c.selected)), false);
        EXPECT_EQ(f.table->validateAction(QString::fromLatin1(c.action), 0), c.enabled) << c.selected << " " << c.action;
    }
}

TEST(TaskUsageTable, CopyTakesTaskRowsOnlyAndPasteGoesInFrontOfTheOwningTask)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    f.selectRows({ f.rowOf(QStringLiteral("Third task")), f.rowOf(usageFirstAssignment) });
    // The assignment row is not an entry of the selection: only the task
    // is copied.
    f.table->copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(VLTaskPBoardType));
    EXPECT_EQ(copied->data(VLTaskPBoardType).count('\n'), 0);

    const qsizetype tasks = f.project->visibleTasks().size();
    const qint64 secondPlan = f.planRowOf(usageSecond);
    f.selectRows({ f.rowOf(usageSecondAssignment) });
    f.table->paste(0, Qt::NoModifier);
    ASSERT_EQ(f.project->visibleTasks().size(), tasks + 1);
    EXPECT_EQ(f.project->visibleTasks().at(secondPlan)->name(), QStringLiteral("Third task"));
    EXPECT_EQ(f.project->visibleTasks().at(secondPlan + 1)->name(), usageSecond);
    f.undo();
    EXPECT_EQ(f.project->visibleTasks().size(), tasks);
}

TEST(TaskUsageTable, OnlyTaskRowsAreDraggedAndTasksDropInFrontOfTheNextTask)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    EXPECT_TRUE(f.table->shouldStartDraggingOfRowAtIndex(f.rowOf(usageSecond)));
    EXPECT_FALSE(f.table->shouldStartDraggingOfRowAtIndex(f.rowOf(usageFirstAssignment)));
    EXPECT_FALSE(f.table->shouldStartDraggingOfRowAtIndex(f.table->entryCount()));

    // "Related Task 1a" dragged within the table onto the first assignment
    // row of "Second Task": it lands after that task's assignments.
    const qint64 dragged = f.rowOf(QStringLiteral("Related Task 1a"));
    f.table->selectRow(dragged, false);
    QMimeData data;
    data.setData(VLTaskPBoardType, f.table->dragItemForEntryAtRowIndex(dragged));
    ASSERT_TRUE(f.table->performDrop(VLTaskPBoardType, &data, true, false, f.rowOf(usageFirstAssignment)));
    const qint64 thirdPlan = f.planRowOf(QStringLiteral("Third task"));
    EXPECT_EQ(f.planRowOf(QStringLiteral("Related Task 1a")), thirdPlan - 1);
    EXPECT_EQ(f.planRowOf(usageSecond), thirdPlan - 2);
    // The moved task is selected again in its new row.
    EXPECT_EQ(f.table->selectedEntries(), (VLGridIndexSet { f.rowOf(QStringLiteral("Related Task 1a")) }));
}

TEST(TaskUsageTable, ResourcesDroppedOnAnAssignmentRowGoToItsTask)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    VLTask *second = f.task(usageSecond);
    ASSERT_TRUE(f.project->createResources(1, VLResourceKind::Work, f.project->visibleResources().size()));
    VLResource *fresh = f.project->visibleResources().last().get();
    VLResource *assigned = f.project->resourceList().resourceWithName(QStringLiteral("First Resource"));
    ASSERT_TRUE(fresh && assigned && fresh != assigned);
    const auto dragOf = [](VLResource *resource) {
        VLCopiedEntries::clear();
        VLCopiedEntries::append(resource);
        auto *data = new QMimeData;
        data->setData(VLResourcePBoardType, resource->pasteboardIdentifier().toUtf8());
        return std::unique_ptr<QMimeData>(data);
    };
    const qint64 row = f.rowOf(usageFirstAssignment);
    Qt::DropAction operation = Qt::MoveAction;
    // The task has that resource already.
    EXPECT_EQ(f.table->acceptDrop(VLResourcePBoardType, dragOf(assigned).get(), true, operation, row),
        VLTableDropMark::Refused);
    const auto data = dragOf(fresh);
    EXPECT_EQ(f.table->acceptDrop(VLResourcePBoardType, data.get(), true, operation, row), VLTableDropMark::OnRow);
    EXPECT_TRUE(f.table->performDrop(VLResourcePBoardType, data.get(), false, true, row));
    ASSERT_EQ(second->assignments().size(), 3);
    EXPECT_EQ(second->assignments().last()->resource(), fresh);
    // The new assignment row joins the task's rows.
    EXPECT_EQ(f.table->entryAtIndex(f.rowOf(usageSecond) + 3), second->assignments().last().get());
}

TEST(ResourceUsageTable, EachResourceRowIsFollowedByItsAssignmentRows)
{
    ResourceUsagePlan f;
    ASSERT_TRUE(f.loaded);
    QStringList expected;
    for (const auto &resource : f.project->visibleResources()) {
        expected.append(resource->name());
        for (const auto &assignment : resource->assignments())
            expected.append(QStringLiteral("%1: %2").arg(assignment->task()->name(), resource->name()));
    }
    EXPECT_EQ(f.rowNames(), expected);
    const qint64 first = f.rowOf(QStringLiteral("First Resource"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(usageRowName(*f.table, first + 1), usageFirstAssignment);
    EXPECT_EQ(f.table->rowCount(), expected.size() + VLGridView::emptyRowCount);
    EXPECT_EQ(f.table->nextResourceIndexForAssignmentAtRow(first + 1), f.rowOf(QStringLiteral("Second Resource")));
    EXPECT_EQ(f.table->priorResourceRowIndexForAssignmentAtRow(first + 1),
        f.project->resourceList().rowForResource(f.table->resourceAtRow(first)));
}

TEST(ResourceUsageTable, AWorkResourceAddedBelowAnAssignmentRowFollowsTheResourcesAssignments)
{
    ResourceUsagePlan f;
    ASSERT_TRUE(f.loaded);
    const qsizetype resources = f.project->visibleResources().size();
    const qint64 second = f.project->resourceList().rowForResource(f.table->resourceAtRow(f.rowOf("Second Resource")));
    f.table->selectRow(f.rowOf(usageFirstAssignment), false);
    EXPECT_TRUE(f.table->performAction(QStringLiteral("createNewWorkResource"), 1));
    ASSERT_EQ(f.project->visibleResources().size(), resources + 1);
    EXPECT_EQ(f.project->visibleResources().at(second)->resourceType(), VLResourceKind::Work);
    EXPECT_EQ(f.project->visibleResources().at(second + 1)->name(), QStringLiteral("Second Resource"));
    EXPECT_TRUE(f.table->isEditing());
}

TEST(ResourceUsageTable, DeletingAnAssignmentRowKeepsTheResourceAndUndoBringsItBack)
{
    ResourceUsagePlan f;
    ASSERT_TRUE(f.loaded);
    VLResource *firstResource = f.table->resourceAtRow(f.rowOf("First Resource"));
    ASSERT_TRUE(firstResource);
    f.table->selectRow(f.rowOf(usageFirstAssignment), false);
    ASSERT_TRUE(f.table->validateAction(QStringLiteral("deleteItem"), 0));
    EXPECT_TRUE(f.table->performAction(QStringLiteral("deleteItem"), 0));
    EXPECT_TRUE(firstResource->assignments().isEmpty());
    EXPECT_GE(f.rowOf("First Resource"), 0);
    f.undo();
    EXPECT_EQ(firstResource->assignments().size(), 1);
    EXPECT_EQ(f.rowOf(usageFirstAssignment), f.rowOf("First Resource") + 1);
}

TEST(ResourceUsageTable, TasksAreRefusedAndResourcesGoInFrontOfTheNextResource)
{
    ResourceUsagePlan f;
    ASSERT_TRUE(f.loaded);
    QMimeData data;
    data.setData(VLTaskPBoardType, "whatever|1");
    Qt::DropAction operation = Qt::CopyAction;
    EXPECT_EQ(f.table->acceptDrop(VLTaskPBoardType, &data, true, operation, f.rowOf(usageFirstAssignment)),
        VLTableDropMark::Refused);
    EXPECT_FALSE(f.table->shouldStartDraggingOfRowAtIndex(f.rowOf(usageFirstAssignment)));

    // "Second Resource" moved onto the assignment row of "First Resource":
    // it goes in front of the next resource, that is, it stays put; moved
    // onto "First Resource" itself it goes in front of it.
    const qint64 dragged = f.rowOf(QStringLiteral("Second Resource"));
    f.table->selectRow(dragged, false);
    QMimeData rows;
    rows.setData(VLResourcePBoardType, f.table->dragItemForEntryAtRowIndex(dragged));
    ASSERT_TRUE(f.table->performDrop(VLResourcePBoardType, &rows, true, false, f.rowOf(QStringLiteral("First Resource"))));
    EXPECT_LT(f.rowOf(QStringLiteral("Second Resource")), f.rowOf(QStringLiteral("First Resource")));
    EXPECT_EQ(f.table->selectedEntries(), (VLGridIndexSet { f.rowOf(QStringLiteral("Second Resource")) }));
}

TEST(TaskUsageTable, AssignmentRowsTakeImagesAndImageFilesAndOnlyTaskRowsTakeOtherFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    enum class Payload { ImageData, UnreadableImage, PictureFile, OtherFile, WebAddress };
    struct Case {
        const char *what;
        const char *row;
        QString type;
        Payload payload;
        bool accepted;
    };
    const Case cases[] = {
        { "image data on an assignment", "Second Task: First Resource", VLImagePBoardType, Payload::ImageData, true },
        { "picture file on an assignment", "Second Task: First Resource", VLUrlPBoardType, Payload::PictureFile, true },
        { "other file on an assignment", "Second Task: First Resource", VLUrlPBoardType, Payload::OtherFile, false },
        { "other file on a task", "Third task", VLUrlPBoardType, Payload::OtherFile, true },
        { "web address on a task", "Third task", VLUrlPBoardType, Payload::WebAddress, false },
        { "unreadable image on an assignment", "Second Task: First Resource", VLImagePBoardType,
            Payload::UnreadableImage, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TaskUsagePlan f;
        ASSERT_TRUE(f.loaded);
        const qint64 row = f.rowOf(QString::fromLatin1(c.row));
        ASSERT_GE(row, 0);
        VLEntry *entry = f.table->entryAtIndex(row);
        QMimeData data;
        switch (c.payload) {
        case Payload::ImageData:
            data.setImageData(image);
            break;
        case Payload::UnreadableImage:
            data.setData(QStringLiteral("image/tiff"), "no picture");
            break;
        case Payload::PictureFile:
            data.setUrls({ QUrl::fromLocalFile(picture) });
            break;
        case Payload::OtherFile:
            data.setUrls({ QUrl::fromLocalFile(notes) });
            break;
        case Payload::WebAddress:
            data.setUrls({ QUrl(QStringLiteral("https://example.org/picture.png")) });
            break;
        }
        Qt::DropAction operation = Qt::MoveAction;
        EXPECT_EQ(f.table->acceptDrop(c.type, &data, true, operation, row),
            c.accepted ? VLTableDropMark::OnRow : VLTableDropMark::Refused);
        const bool dropped = f.table->performDrop(c.type, &data, false, true, row);
        switch (c.payload) {
        case Payload::ImageData:
        case Payload::PictureFile:
            EXPECT_TRUE(dropped);
            EXPECT_EQ(operation, Qt::CopyAction);
            EXPECT_EQ(entry->image().size(), image.size());
            f.undo();
            EXPECT_TRUE(entry->image().isNull());
            break;
        case Payload::OtherFile:
            EXPECT_EQ(dropped, c.accepted);
            if (auto *task = dynamic_cast<VLTask *>(entry))
                EXPECT_NE(task->linkData(), nullptr);
            EXPECT_TRUE(entry->image().isNull());
            break;
        case Payload::UnreadableImage:
            // Offered but unreadable: refused with a beep.
            EXPECT_FALSE(dropped);
            EXPECT_EQ(f.user.beepCount(), 1);
            break;
        case Payload::WebAddress:
            // Never fetched.
            EXPECT_FALSE(dropped);
            break;
        }
    }
}

namespace {

// The formatting side of a document whose user drags a style.
struct DraggingStyleEnvironment : VLProjectStyleEnvironment {
    DraggingStyleEnvironment(VLPlanDocument &document)
        : VLProjectStyleEnvironment(document.plan())
        , m_document(document)
    {
        setEnvironmentForDocument(&m_document, this);
    }
    ~DraggingStyleEnvironment() override { setEnvironmentForDocument(&m_document, nullptr); }
    VLEntryStylePtr styleForDrop(const QByteArray &) const override { return dragged; }
    std::shared_ptr<VLStyle> dragged;

private:
    VLPlanDocument &m_document;
};

} // namespace

TEST(TaskUsageTable, AStyleDroppedOnAnAssignmentRowKeepsItsOwnLooksUnderAKeyOfThisPlan)
{
    enum class Dragged { Local, ForeignWithTakenKey, Keyless };
    for (const Dragged dragged : { Dragged::Local, Dragged::ForeignWithTakenKey, Dragged::Keyless }) {
        SCOPED_TRACE(int(dragged));
        TaskUsagePlan f;
        ASSERT_TRUE(f.loaded);
        DraggingStyleEnvironment environment(f.document);
        VLStyleManager *styles = f.table->styleManager();
        ASSERT_TRUE(styles);
        // A custom style of this plan; another plan's style under the same
        // key looks otherwise.
        const std::shared_ptr<VLStyle> local = styles->addNewCustomStyle();
        environment.dragged = local;
        if (dragged != Dragged::Local) {
            environment.dragged = local->copy();
            environment.dragged->setName(QStringLiteral("Dropped"));
            if (dragged == Dragged::Keyless)
                environment.dragged->setKey(QString());
        }
        f.endOfEvent();
        const qint64 row = f.rowOf(usageFirstAssignment);
        VLEntry *assignment = f.table->entryAtIndex(row);
        const QString view = f.table->displayConfig()->name();
        QMimeData data;
        data.setData(VLEntryStylePBoardType, QByteArray());
        Qt::DropAction operation = Qt::CopyAction;
        ASSERT_EQ(f.table->acceptDrop(VLEntryStylePBoardType, &data, true, operation, row), VLTableDropMark::OnRow);
        EXPECT_EQ(operation, Qt::LinkAction);
        ASSERT_TRUE(f.table->performDrop(VLEntryStylePBoardType, &data, false, false, row));
        const QString key = assignment->customStyleNameForView(view);
        ASSERT_FALSE(key.isEmpty());
        ASSERT_TRUE(styles->styleWithName(key));
        EXPECT_EQ(styles->styleWithName(key)->name(), environment.dragged->name());
        EXPECT_EQ(key == local->key(), dragged == Dragged::Local);
        // The plan's own style stays as it was, and the dragged one stays
        // its own plan's.
        EXPECT_EQ(styles->styleWithName(local->key()), local);
        if (dragged != Dragged::Local)
            EXPECT_NE(styles->styleWithName(key), environment.dragged);
        f.undo();
        EXPECT_TRUE(assignment->customStyleNameForView(view).isEmpty());
    }
}

TEST(TaskUsageTable, AltReturnEditsTheNewTaskWhereverItLands)
{
    struct Case {
        const char *selected;
        Qt::KeyboardModifiers modifiers;
        // The task the new task comes in front of; nullptr: the one after
        // the project summary task.
        const char *before;
    };
    const Case cases[] = {
        // Below a task with assignments: after its assignment rows.
        { "Second Task", Qt::AltModifier, "Third task" },
        // Above an assignment row: still after the owning task's rows.
        { "Second Task: First Resource", Qt::AltModifier | Qt::ShiftModifier, "Third task" },
        { "Third task", Qt::AltModifier | Qt::ShiftModifier, "Third task" },
        { nullptr, Qt::AltModifier | Qt::ShiftModifier, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected ? c.selected : "first row");
        TaskUsagePlan f;
        ASSERT_TRUE(f.loaded);
        // On the first row: the project summary task's, which nothing
        // goes in front of.
        if (!c.selected) {
            f.config()->setShowsProjectSummary(true);
            ASSERT_TRUE(f.table->showsProjectSummary());
        }
        const QList<std::shared_ptr<VLTask>> tasks = f.project->visibleTasks();
        const VLTask *before = c.before ? f.task(QString::fromLatin1(c.before)) : tasks.at(1).get();
        ASSERT_TRUE(before);
        const qint64 row = c.selected ? f.rowOf(QString::fromLatin1(c.selected)) : 0;
        f.table->selectRow(row, false);
        f.table->setFocus();
        QTest::keyClick(f.table, Qt::Key_Return, c.modifiers);
        ASSERT_EQ(f.project->visibleTasks().size(), tasks.size() + 1);
        const qint64 planRow = f.project->outline().rowForTask(before);
        ASSERT_GT(planRow, 0);
        const VLTask *created = f.project->visibleTasks().at(planRow - 1).get();
        EXPECT_FALSE(tasks.contains(f.project->visibleTasks().at(planRow - 1)));
        // The edit runs in the new task's row, not in the row the key
        // aimed at.
        ASSERT_TRUE(f.table->isEditing());
        EXPECT_EQ(f.table->entryAtIndex(f.table->focusedCell().y), created);
    }
}

TEST(TaskUsageTable, CopiedCellsGoToTheTasksOfAssignmentRowsAndCopiedAssignmentRowsAreLeftOut)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    const qint64 name = f.column(VLTaskName);
    const auto copyNameCells = [&f, name](std::initializer_list<const char *> rows) {
        f.table->unselectAll();
        for (const char *row : rows)
            f.table->selectCellAtRow(f.rowOf(QString::fromLatin1(row)), name, true);
        f.table->copy();
        ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(VLGridCellValuesPBoardType));
    };
    const qsizetype tasks = f.project->visibleTasks().size();
    VLTask *second = f.task(usageSecond);
    const qint64 secondPlan = f.planRowOf(usageSecond);

    // Plain: the first copied row goes to the task of the selected
    // assignment cell, the next to a new task at the end.
    copyNameCells({ "Third task", "Related Task 1a" });
    f.endOfEvent();
    f.table->unselectAll();
    f.table->selectCellAtRow(f.rowOf(usageFirstAssignment), name, false);
    f.table->paste(0, Qt::NoModifier);
    EXPECT_EQ(second->name(), QStringLiteral("Third task"));
    ASSERT_EQ(f.project->visibleTasks().size(), tasks + 1);
    EXPECT_EQ(f.project->visibleTasks().last()->name(), QStringLiteral("Related Task 1a"));
    f.undo();
    EXPECT_EQ(second->name(), usageSecond);
    EXPECT_EQ(f.project->visibleTasks().size(), tasks);

    // Below, from an assignment row: new tasks directly after the owning
    // task's rows, one for each copied task row (the assignment rows among
    // them have no task to go to).
    VLTask *third = f.task(QStringLiteral("Third task"));
    copyNameCells({ "Second Task: First Resource", "Third task", "Second Task: Second Resource", "Related Task 1a" });
    f.endOfEvent();
    f.selectRows({ f.rowOf(usageSecondAssignment) });
    f.table->paste(1, Qt::NoModifier);
    ASSERT_EQ(f.project->visibleTasks().size(), tasks + 2);
    const QList<std::shared_ptr<VLTask>> &visible = f.project->visibleTasks();
    EXPECT_EQ(visible.at(secondPlan).get(), second);
    EXPECT_EQ(visible.at(secondPlan + 1)->name(), QStringLiteral("Third task"));
    EXPECT_EQ(visible.at(secondPlan + 2)->name(), QStringLiteral("Related Task 1a"));
    EXPECT_EQ(visible.at(secondPlan + 3).get(), third);
    // In the table: after the assignment rows of "Second Task".
    EXPECT_EQ(f.table->entryAtIndex(f.rowOf(usageSecondAssignment) + 1), visible.at(secondPlan + 1).get());
    f.undo();
    EXPECT_EQ(f.project->visibleTasks().size(), tasks);
}

TEST(ResourceUsageTable, PastedCellsMakeResourcesOfTheCopiedResourcesKindsPastCopiedAssignmentRows)
{
    ResourceUsagePlan f;
    ASSERT_TRUE(f.loaded);
    VLResource *second = f.table->resourceAtRow(f.rowOf(QStringLiteral("Second Resource")));
    ASSERT_TRUE(second);
    second->setType(VLResourceKind::Material);
    f.endOfEvent();
    const qint64 name = f.column(VLResourceName);
    ASSERT_GE(name, 0);
    // A resource row, an assignment row, a resource row.
    f.table->unselectAll();
    for (const qint64 row : { f.rowOf(QStringLiteral("First Resource")), f.rowOf(usageFirstAssignment),
             f.rowOf(QStringLiteral("Second Resource")) })
        f.table->selectCellAtRow(row, name, true);
    f.table->copy();
    f.endOfEvent();
    f.table->unselectAll();
    const qsizetype resources = f.project->visibleResources().size();
    f.table->paste(0, Qt::NoModifier);
    ASSERT_EQ(f.project->visibleResources().size(), resources + 2);
    const VLResource *firstCopy = f.project->visibleResources().at(resources).get();
    const VLResource *secondCopy = f.project->visibleResources().at(resources + 1).get();
    EXPECT_EQ(firstCopy->resourceType(), VLResourceKind::Work);
    EXPECT_EQ(secondCopy->resourceType(), VLResourceKind::Material);
    // Names taken already are made unique.
    EXPECT_NE(firstCopy->name(), QStringLiteral("First Resource"));
    EXPECT_TRUE(firstCopy->name().startsWith(QStringLiteral("First Resource")));
    f.undo();
    EXPECT_EQ(f.project->visibleResources().size(), resources);
}

TEST(ResourceUsageTable, AnAssignmentRowTakesAnImage)
{
    ResourceUsagePlan f;
    ASSERT_TRUE(f.loaded);
    const qint64 row = f.rowOf(usageFirstAssignment);
    VLEntry *assignment = f.table->entryAtIndex(row);
    QImage image(3, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QMimeData data;
    data.setImageData(image);
    Qt::DropAction operation = Qt::MoveAction;
    EXPECT_EQ(f.table->acceptDrop(VLImagePBoardType, &data, true, operation, row), VLTableDropMark::OnRow);
    ASSERT_TRUE(f.table->performDrop(VLImagePBoardType, &data, false, true, row));
    EXPECT_EQ(assignment->image().size(), image.size());
}

TEST(TaskUsageTable, TextDroppedOnAnAssignmentRowGoesIntoTheTaskTheDropMarks)
{
    TaskUsagePlan f;
    ASSERT_TRUE(f.loaded);
    VLTask *third = f.task(QStringLiteral("Third task"));
    qint64 row = f.rowOf(usageFirstAssignment);
    Qt::DropAction operation = Qt::CopyAction;
    EXPECT_EQ(f.table->acceptDropWithType(VLTabularTextPBoardType, nullptr, operation, row), VLTableDropMark::OnRow);
    EXPECT_EQ(row, f.rowOf(QStringLiteral("Third task")));
    EXPECT_EQ(operation, Qt::MoveAction);
    // The paste sheet answers with its mapping of the fields.
    QString sheetText;
    f.table->setTextPasteHandler([&sheetText](const QString &text) { sheetText = text; });
    QMimeData data;
    data.setData(VLTabularTextPBoardType, "Renamed");
    ASSERT_TRUE(f.table->performDrop(VLTabularTextPBoardType, &data, false, false, f.rowOf(usageFirstAssignment)));
    QVariantMap options;
    options.insert(VLMappingInfoFieldMappingListKey, QVariantList({ VLTaskName }));
    options.insert(VLMappingInfoTextDelimiterKey, QStringLiteral("\t"));
    options.insert(VLMappingInfoIsPasteKey, true);
    f.table->peformPasteOfTabularData(sheetText, options);
    EXPECT_EQ(third->name(), QStringLiteral("Renamed"));
    EXPECT_EQ(f.task(usageSecond)->name(), usageSecond);
}
