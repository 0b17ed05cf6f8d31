// Copied rows, their paste, the undo values of column writes and their
// restoration, the task snapshot, and the grid's one-call commit.
#include "CoreTestSupport.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLColumnPasteboardData.h"
#include "VLEntryPasteboardData.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTaskUndoObject.h"

#include <QtCore/QMimeData>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

std::shared_ptr<VLEntryPasteboardData> row(qint32 entryType, const QList<std::pair<QString, QVariant>> &cells)
{
    auto data = std::make_shared<VLEntryPasteboardData>();
    data->setEntryType(entryType);
    for (const auto &[column, value] : cells) {
        auto cell = std::make_shared<VLColumnPasteboardData>();
        cell->setColumnIdentifier(column);
        cell->setValue(value);
        data->columnData().append(cell);
    }
    return data;
}

QMimeData *mimeWith(const QByteArray &bytes)
{
    auto *mime = new QMimeData;
    mime->setData(VLTaskPBoardType, bytes);
    return mime;
}

QByteArray archivedRows(const QList<std::shared_ptr<VLEntryPasteboardData>> &rows)
{
    QVariantList list;
    for (const auto &data : rows)
        list.append(VLCoding::toVariant(data));
    return VLArchiveEncoder::archivedDataWithRootObject(QVariant(list));
}

} // namespace

TEST(TaskPasteboard, SnapshotPutsBackEveryRestorableField)
{
    TestProject fixture(2);
    VLTask *task = fixture.task(1);
    task->setPercentComplete(30);
    task->setFixedCost(12.5);
    task->setHideBar(true);
    const VLTaskUndoObject before = task->undoObject();

    task->setStart(task->start() + 1440);
    task->setFinish(task->finish() + 2880);
    task->setDuration(960);
    task->setPercentComplete(80);
    task->setFixedCost(99);
    task->setHideBar(false);
    task->setMilestone(true);
    task->setPriority(10);
    task->setIsNull(true);
    ASSERT_NE(task->undoObject(), before);

    task->setUndoObject(before);
    EXPECT_EQ(task->undoObject(), before);
    EXPECT_EQ(task->percentComplete(), 30);
    EXPECT_FALSE(task->isNull());
}

TEST(TaskPasteboard, PasteOrderNeverDependsOnTheKeysOrder)
{
    QStringList columns { VLTaskName, VLTaskNotes, VLTaskDuration, VLTaskFinish, VLTaskContact, VLTaskStart,
        VLTaskConstraintType, VLTaskPercentComplete, VLTaskPriority };
    const QStringList expected { VLTaskStart, VLTaskFinish, VLTaskDuration, VLTaskConstraintType, VLTaskPercentComplete,
        VLTaskContact, VLTaskName, VLTaskNotes, VLTaskPriority };
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(columns.begin(), columns.end(), random);
        EXPECT_EQ(VLTask::pasteOrder(columns), expected) << qPrintable(columns.join(u','));
    }
}

TEST(TaskPasteboard, CopiedRowsTravelThroughMimeData)
{
    TestProject fixture(2);
    VLTask *first = fixture.task(1);
    first->setNotes(QStringLiteral("copied"));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    first->setImage(image);
    const QStringList columns { VLTaskName, VLTaskStart, VLTaskDuration, VLTaskNotes, VLTaskActualStart, VLTaskImage };

    QMimeData mime;
    VLTask::writeCopiedTasksToPasteboard(&mime, { first, fixture.task(2) }, columns);
    EXPECT_TRUE(mime.hasFormat(VLTaskPBoardType));
    bool ok = false;
    const QList<QVariantMap> rows = VLTask::copiedTasksFromPasteboard(&mime, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap expected = first->pasteboardDataForColumns(columns);
    EXPECT_EQ(rows.at(0).keys(), expected.keys());
    for (const QString &column : columns) {
        if (column == VLTaskImage)
            continue;
        EXPECT_EQ(rows.at(0).value(column), expected.value(column)) << qPrintable(column);
    }
    EXPECT_EQ(rows.at(0).value(VLTaskImage).value<QImage>().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(rows.at(1).value(VLTaskName).toString(), QStringLiteral("Task 2"));
    EXPECT_EQ(VLTask::readableTypesForPasteboard(), QStringList { VLTaskPBoardType });
}

TEST(TaskPasteboard, ForeignOrDamagedDataIsRefused)
{
    TestProject fixture(2);
    const auto link
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart);
    QList<std::shared_ptr<VLEntryPasteboardData>> tooWide { row(0, {}) };
    for (int i = 0; i <= VLTask::VLTaskPasteboardMaxColumns; ++i) {
        tooWide.first()->columnData().append(row(0, { { QStringLiteral("C%1").arg(i), 1 } })->columnData().first());
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "not an archive", QByteArrayLiteral("bplist00 garbage") },
        { "empty", QByteArray() },
        { "another class at the root", VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(link)) },
        { "another class in the list",
            VLArchiveEncoder::archivedDataWithRootObject(QVariant(QVariantList { VLCoding::toVariant(link) })) },
        { "a plain value", VLArchiveEncoder::archivedDataWithRootObject(QVariant(QStringLiteral("text"))) },
        { "resource rows", archivedRows({ row(1, { { VLTaskName, QStringLiteral("x") } }) }) },
        { "row without columns", archivedRows({ row(0, {}) }) },
        { "column twice",
            archivedRows({ row(0, { { VLTaskName, QStringLiteral("a") }, { VLTaskName, QStringLiteral("b") } }) }) },
        { "column without identifier", archivedRows({ row(0, { { QString(""), 1 } }) }) },
        { "too many columns", archivedRows(tooWide) },
        { "an object as value", archivedRows({ row(0, { { VLTaskName, VLCoding::toVariant(row(0, {})) } }) }) },
    };
    for (const auto &entry : cases) {
        std::unique_ptr<QMimeData> mime(mimeWith(entry.bytes));
        bool ok = true;
        EXPECT_TRUE(VLTask::copiedTasksFromPasteboard(mime.get(), &ok).isEmpty()) << entry.name;
        EXPECT_FALSE(ok) << entry.name;
    }

    std::unique_ptr<QMimeData> good(mimeWith(archivedRows({ row(0, { { VLTaskName, QStringLiteral("a") } }) })));
    bool ok = false;
    EXPECT_EQ(VLTask::copiedTasksFromPasteboard(good.get(), &ok).size(), 1);
    EXPECT_TRUE(ok);
}

// Rows whose column value points back into the archive's own graph: at the
// row the column belongs to, at the column record itself, or at the row from
// inside a list. Decoded as they stand, each would be a pair of records
// holding each other for good.
TEST(TaskPasteboard, ValueReferringBackIntoItsRowIsRefusedAndFreed)
{
    const struct {
        const char *name;
        QVariant (*value)(const std::shared_ptr<VLEntryPasteboardData> &, const std::shared_ptr<VLColumnPasteboardData> &);
    } cases[] = {
        { "its own row", [](const auto &row, const auto &) { return VLCoding::toVariant(row); } },
        { "the column record itself", [](const auto &, const auto &cell) { return VLCoding::toVariant(cell); } },
        { "its row in a list",
            [](const auto &row, const auto &) { return QVariant(QVariantList { 1, VLCoding::toVariant(row) }); } },
    };
    for (const auto &entry : cases) {
        const auto row = std::make_shared<VLEntryPasteboardData>();
        const auto cell = std::make_shared<VLColumnPasteboardData>();
        cell->setColumnIdentifier(VLTaskNotes);
        row->columnData().append(cell);
        cell->setValue(entry.value(row, cell));
        const QByteArray bytes = VLArchiveEncoder::archivedDataWithRootObject(QVariant(QVariantList { VLCoding::toVariant(row) }));
        cell->setValue(QVariant());

        std::unique_ptr<QMimeData> mime(mimeWith(bytes));
        bool ok = true;
        EXPECT_TRUE(VLTask::copiedTasksFromPasteboard(mime.get(), &ok).isEmpty()) << entry.name;
        EXPECT_FALSE(ok) << entry.name;

        // The same records, each one watched as the decoder makes it: once
        // the decode is over, refused or not, none may be left alive.
        std::vector<std::weak_ptr<VLCoding>> made;
        VLArchiveClassRegistry watching;
        const auto watch = [&made](VLCodingPtr object) {
            made.push_back(object);
            return object;
        };
        watching.registerClass(QStringLiteral("VLEntryPasteboardData"),
            [&](VLArchiveDecoder &) { return watch(std::make_shared<VLEntryPasteboardData>()); });
        watching.registerClass(QStringLiteral("VLColumnPasteboardData"),
            [&](VLArchiveDecoder &) { return watch(std::make_shared<VLColumnPasteboardData>()); });
        try {
            VLArchiveDecoder decoder(bytes);
            decoder.setClassRegistry(&watching);
            decoder.decodeVariant(VLArchiveEncoder::rootKey);
            decoder.finishDecoding();
        } catch (const VLArchiveException &) {
        }
        EXPECT_FALSE(made.empty()) << entry.name;
        for (const auto &object : made)
            EXPECT_TRUE(object.expired()) << entry.name;
    }
}

TEST(TaskPasteboard, UndoValuesHoldWhatTheWriteMayChange)
{
    TestProject fixture(3);
    VLTask *task = fixture.task(2);
    fixture->addLink(
        VLLink::linkWithProject(fixture.project.get(), fixture.task(1), task, VLLinkType::FinishToStart), VLChange::None);
    const auto keys = [](const QStringList &list) {
        QStringList sorted = list;
        sorted.sort();
        return sorted;
    };
    const struct {
        const char *name;
        QString column;
        QStringList keys;
    } cases[] = {
        { "start", VLTaskStart,
            { VLTaskStart, VLTaskConstraintType, VLTaskConstraintDate, VLTaskPredecessorLinksKey,
                VLTaskPredecessorLinkPositionsKey } },
        { "actual start", VLTaskActualStart, { VLTaskActualStart, VLTaskStart } },
        { "finish", VLTaskFinish,
            { VLTaskFinish, VLTaskStart, VLTaskConstraintType, VLTaskConstraintDate, VLTaskPredecessorLinksKey,
                VLTaskPredecessorLinkPositionsKey } },
        { "constraint date", VLTaskConstraintDate,
            { VLTaskStart, VLTaskConstraintType, VLTaskConstraintDate, VLTaskSummaryConstraintTypeKey,
                VLTaskSummaryConstraintDateKey } },
        { "calendar", VLTaskInspectorCalendar, { VLTaskCalendar, VLTaskIgnoreResourceCalendar, VLTaskDurationFormat } },
        { "successors", VLTaskSuccessors, { VLTaskSuccessors, VLTaskSuccessorLinksKey } },
        { "percent complete", VLTaskPercentComplete, { VLTaskUndoSnapshotKey, VLTaskTimephasedDataKey } },
        { "duration text", VLTaskDurationString, { VLTaskUndoSnapshotKey, VLTaskTimephasedDataKey } },
        { "wbs code", VLTaskWBSCode, { VLTaskWBSCode, VLTaskWBSLevelKey } },
        { "contact alone", VLTaskContact, { VLTaskContact } },
        { "name alias", VLTaskNameForDisclosure, { VLTaskName } },
    };
    for (const auto &entry : cases)
        EXPECT_EQ(keys(task->undoValuesForColumn(entry.column).keys()), keys(entry.keys)) << entry.name;

    // A blank row is read as a filled one and stays blank.
    task->setIsNull(true);
    const QVariantMap values = task->undoValuesForColumn(VLTaskStart);
    EXPECT_TRUE(task->isNull());
    EXPECT_EQ(values.value(VLTaskStart).toDateTime(), dateFromVLDateTime(task->start()));
    EXPECT_EQ(values.value(VLTaskPredecessorLinksKey).toList().size(), 1);
}

TEST(TaskPasteboard, RestoringAStartBringsRemovedLinksBackOnceAndInPlace)
{
    TestProject fixture(4);
    VLTask *task = fixture.task(4);
    for (qint64 id : { 1, 2, 3 })
        fixture->addLink(
            VLLink::linkWithProject(fixture.project.get(), fixture.task(id), task, VLLinkType::FinishToStart), VLChange::None);
    fixture->recalcProjectWithRootTask(nullptr, true);
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    const QVariantMap undoValues = task->undoValuesForColumn(VLTaskStart);

    // The edit: a pinned start, and the middle link taken away.
    const auto removed = fixture->links().at(1);
    fixture->removeLink(removed.get(), VLChange::None);
    task->setStart(task->start() + 2 * 1440);
    task->setConstraintType(VLConstraintType::MustStartOn);
    task->setConstraintDate(task->start());

    bool recalc = false;
    EXPECT_TRUE(task->restoreUndoValues(undoValues, VLTaskStart, &recalc, nullptr));
    EXPECT_TRUE(recalc);
    // A second restore (another record of the same undo step) adds nothing.
    EXPECT_TRUE(task->restoreUndoValues(undoValues, VLTaskStart, &recalc, nullptr));
    fixture->recalcProjectWithRootTask(nullptr, true);
    EXPECT_EQ(fixture->links().size(), 3);
    EXPECT_EQ(fixture->links().at(1), removed);
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
}

TEST(TaskPasteboard, RestoringAConstraintGivesTheSummaryItsConstraintBack)
{
    TestProject fixture(0);
    VLTask *summary = fixture.addTask(QStringLiteral("Summary"));
    VLTask *child = fixture.addTask(QStringLiteral("Child"), summary);
    summary->setConstraintType(VLConstraintType::StartNoEarlierThan);
    summary->setConstraintDate(summary->start());
    const QVariantMap undoValues = child->undoValuesForColumn(VLTaskConstraintType);
    summary->setConstraintType(VLConstraintType::AsSoonAsPossible);
    summary->setConstraintDate(nullDate);
    child->setConstraintType(VLConstraintType::FinishNoEarlierThan);

    bool recalc = false;
    EXPECT_TRUE(child->restoreUndoValues(undoValues, VLTaskConstraintType, &recalc, nullptr));
    EXPECT_EQ(summary->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(summary->constraintDate(), summary->start());
    EXPECT_EQ(child->constraintType(), VLConstraintType::AsSoonAsPossible);
}

TEST(TaskPasteboard, RestoringAWbsCodeDoesNotRecalculate)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setWbsCode(QStringLiteral("A.1"));
    task->setWbsLevelString(QStringLiteral("1"));
    const QVariantMap undoValues = task->undoValuesForColumn(VLTaskWBSCode);
    task->setWbsCode(QStringLiteral("B.7"));
    bool recalc = true;
    EXPECT_TRUE(task->restoreUndoValues(undoValues, VLTaskWBSCode, &recalc, nullptr));
    EXPECT_FALSE(recalc);
    EXPECT_EQ(task->wbsCode(), QStringLiteral("A.1"));
    EXPECT_EQ(task->wbsLevelString(), QStringLiteral("1"));
}

TEST(TaskPasteboard, DurationCustomColumnUndoBringsTheFormatBack)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    const QString column = QStringLiteral("VLTaskCustomColumnDuration");
    fixture.addCustomColumn(column, VLProject::VLCustomColumnCellTypeDuration);
    task->setDurationFormat(VLDurationFormat::Days);
    task->setCustomColumnValue(QStringLiteral("2 d"), column);
    const QVariantMap undoValues = task->undoValuesForColumn(column);
    ASSERT_TRUE(undoValues.contains(VLTaskDurationFormat));

    // Typing hours switches the task's own format.
    task->setCustomColumnValue(QStringLiteral("5 h"), column);
    ASSERT_EQ(task->durationFormat(), VLDurationFormat::Hours);
    bool recalc = false;
    task->restoreUndoValues(undoValues, column, &recalc, nullptr);
    EXPECT_EQ(task->durationFormat(), VLDurationFormat::Days);
    EXPECT_EQ(task->customColumnValueForKey(column), undoValues.value(column));
}

TEST(TaskPasteboard, PasteIsOneUndoStepAndGivesTheCopiedSchedule)
{
    ScriptedUser user;
    user.user.setDefaultAnswer({ true, 1, false });
    TestProject fixture(2);
    VLTask *source = fixture.task(1);
    VLTask *target = fixture.task(2);
    // The source is scheduled as an edit leaves it: a day later, three days long.
    fixture->options().setShowShedulingMessages(true);
    ASSERT_TRUE(
        source->setValue(dateFromVLDateTime(source->start() + 1440), VLTaskStart, VLChange::RegisterUndo, nullptr));
    ASSERT_TRUE(source->setValue(qint64(3 * 480), VLTaskDuration, VLChange::RegisterUndo, nullptr));
    source->setNotes(QStringLiteral("copied notes"));
    source->setContact(QStringLiteral("Kim"));
    fixture->recalcProjectWithRootTask(nullptr, true);
    settleResumeDates(*fixture.project);
    fixture.endUndoStep();
    fixture.undoManager->removeAllActions();
    ASSERT_EQ(source->duration(), 3 * 480);
    ASSERT_EQ(source->start(), target->start() + 1440);
    ASSERT_GT(source->finish(), target->finish());
    const QStringList columns { VLTaskNotes, VLTaskContact, VLTaskFinish, VLTaskDuration, VLTaskName, VLTaskStart,
        VLTaskPriority };
    const QVariantMap copied = source->pasteboardDataForColumns(columns);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);

    target->setPasteboardData(copied);
    fixture.endUndoStep();
    EXPECT_FALSE(fixture->modes().isMultipleTasks());
    EXPECT_EQ(target->name(), source->name());
    EXPECT_EQ(target->notes(), source->notes());
    EXPECT_EQ(target->contact(), source->contact());
    EXPECT_EQ(target->start(), source->start());
    EXPECT_EQ(target->finish(), source->finish());
    EXPECT_EQ(target->duration(), source->duration());
    EXPECT_EQ(target->constraintType(), source->constraintType());
    EXPECT_EQ(target->constraintDate(), source->constraintDate());
    settleResumeDates(*fixture.project);
    const ProjectSnapshot after = projectSnapshot(*fixture.project);

    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    EXPECT_FALSE(fixture.undoManager->canUndo());
    fixture.undoManager->redo();
    EXPECT_EQ(projectSnapshot(*fixture.project), after);
    EXPECT_EQ(target->start(), source->start());
    EXPECT_EQ(target->finish(), source->finish());
}

TEST(TaskPasteboard, PastingNoValueClearsTheColumn)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setContact(QStringLiteral("Kim"));
    task->setPasteboardData({ { VLTaskContact, QVariant::fromValue(nullptr) } });
    fixture.endUndoStep();
    EXPECT_TRUE(task->contact().isEmpty());
}

TEST(TaskPasteboard, CellCommitKeepsStyleValueAndHeightInOneStep)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    const QString table = QStringLiteral("Table");
    const QString view = QStringLiteral("Gantt");
    task->setCellStyle(std::make_shared<TestStyle>(1), VLTaskContact, table, view);
    task->setRowHeight(20, table, view, VLChange::None);
    fixture.endUndoStep();

    // Only the style changes: applied, but nothing to undo.
    task->setValue(task->valueForColumn(VLTaskContact), std::make_shared<TestStyle>(2), 30, VLTaskContact, table, view,
        VLChange::RegisterUndo | VLChange::Notify);
    fixture.endUndoStep();
    EXPECT_EQ(TestStyle::valueOf(task->cellStyleForColumn(VLTaskContact, table, view)), 2);
    EXPECT_EQ(task->rowHeightForTable(table, view), 20u);
    EXPECT_FALSE(fixture.undoManager->canUndo());

    task->setValue(QStringLiteral("Kim"), std::make_shared<TestStyle>(3), 40, VLTaskContact, table, view,
        VLChange::RegisterUndo | VLChange::Notify);
    fixture.endUndoStep();
    EXPECT_EQ(task->contact(), QStringLiteral("Kim"));
    EXPECT_EQ(TestStyle::valueOf(task->cellStyleForColumn(VLTaskContact, table, view)), 3);
    EXPECT_EQ(task->rowHeightForTable(table, view), 40u);

    fixture.undoManager->undo();
    EXPECT_TRUE(task->contact().isEmpty());
    EXPECT_EQ(TestStyle::valueOf(task->cellStyleForColumn(VLTaskContact, table, view)), 2);
    EXPECT_EQ(task->rowHeightForTable(table, view), 20u);
    EXPECT_FALSE(fixture.undoManager->canUndo());
    fixture.undoManager->redo();
    EXPECT_EQ(task->contact(), QStringLiteral("Kim"));
    EXPECT_EQ(TestStyle::valueOf(task->cellStyleForColumn(VLTaskContact, table, view)), 3);
    EXPECT_EQ(task->rowHeightForTable(table, view), 40u);
}

TEST(TaskPasteboard, UndoOfAProgressEditRestoresSnapshotDistributionAndAssignments)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    resource->setName(QStringLiteral("Worker"));
    fixture->addResource(resource);
    auto assignment = VLAssignment::assignmentWithProject(fixture.project.get(), task, resource.get(), 1.0);
    fixture->addAssignment(assignment);
    fixture->recalcProjectWithRootTask(nullptr, true);
    settleResumeDates(*fixture.project);
    fixture.endUndoStep();
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    const QByteArray assignmentBefore = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(assignment));

    ASSERT_TRUE(task->setValue(0.5, VLTaskPercentComplete, VLChange::RegisterUndo | VLChange::Notify, nullptr));
    fixture.endUndoStep();
    ASSERT_EQ(task->percentComplete(), 50);
    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(assignment)), assignmentBefore);
}
