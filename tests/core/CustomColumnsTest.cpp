// The project's user-defined columns: creating, adopting, renaming, changing
// the kind of value and removing them, each with undo, and their archive.
#include "CoreTestSupport.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnDescription.h"
#include "VLGridColumn.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace {

// Counts the column notifications of the test document by action.
struct ColumnNotifications {
    QStringList customColumns;
    QStringList columns;
    VLNotificationObserverToken customToken = VLNotificationCenter::defaultCenter().addObserver(
        VLNumberOfCustomColumnsDidChangeNotification, testDocument(),
        [this](const VLNotification &n) { customColumns.append(n.userInfo.value(VLActionKey).toString()); });
    VLNotificationObserverToken columnsToken = VLNotificationCenter::defaultCenter().addObserver(
        VLNumberOfColumnsDidChangeNotification, testDocument(),
        [this](const VLNotification &n) { columns.append(n.userInfo.value(VLActionKey).toString()); });
    ~ColumnNotifications()
    {
        VLNotificationCenter::defaultCenter().removeObserver(customToken);
        VLNotificationCenter::defaultCenter().removeObserver(columnsToken);
    }
};

QStringList identifiersOf(const std::optional<VLGridViewDisplayConfig::ColumnList> &columns)
{
    QStringList identifiers;
    for (const auto &column : columns.value_or(VLGridViewDisplayConfig::ColumnList()))
        identifiers.append(column->identifier());
    return identifiers;
}

TEST(CustomColumns, NewColumnsAreRegisteredWithUndo)
{
    TestProject fixture;
    ColumnNotifications heard;
    const auto first = VLPresentation::of(*fixture).addNewTaskCustomColumn();
    fixture.endUndoStep();
    const auto second = VLPresentation::of(*fixture).addNewTaskCustomColumn();
    fixture.endUndoStep();
    const auto resource = VLPresentation::of(*fixture).addNewResourceCustomColumn();
    fixture.endUndoStep();
    for (const auto &column : { first, second }) {
        EXPECT_TRUE(column->identifier().startsWith(QStringLiteral("VLTaskCustomColumn")));
        EXPECT_EQ(column->caption(), VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLNewColumnName")));
        EXPECT_EQ(column->cellType(), 0);
        EXPECT_EQ(column->width(), 100);
        EXPECT_EQ(column->minimumWidth(), 20);
        EXPECT_EQ(VLPresentation::of(*fixture).customColumnDescriptionWithName(column->identifier()), column);
    }
    EXPECT_NE(first->identifier(), second->identifier());
    EXPECT_TRUE(resource->identifier().startsWith(QStringLiteral("VLResourceCustomColumn")));
    EXPECT_EQ(VLPresentation::of(*fixture).customResourceColumnNames(), QStringList { resource->identifier() });
    EXPECT_EQ(heard.customColumns, (QStringList { "add", "add", "add" }));
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionAddCustomColumn")));

    fixture.undoManager->undo();
    fixture.undoManager->undo();
    EXPECT_TRUE(VLPresentation::of(*fixture).customResourceColumns().isEmpty());
    EXPECT_EQ(VLPresentation::of(*fixture).customTaskColumnNames(), QStringList { first->identifier() });
    fixture.undoManager->redo();
    EXPECT_EQ(VLPresentation::of(*fixture).customColumnDescriptionWithName(second->identifier()), second);
    EXPECT_EQ(heard.customColumns, (QStringList { "add", "add", "add", "delete", "delete", "add" }));
}

TEST(CustomColumns, AdoptingAColumnFromElsewhere)
{
    TestProject fixture;
    const auto pasted = VLColumnDescription::customColumn(
        QStringLiteral("VLTaskCustomColumnPasted"), QStringLiteral("Pasted"), 100, 20, 1000, 100, 0, 0, 3);
    EXPECT_EQ(VLPresentation::of(*fixture).addTaskCustomColumn(pasted), pasted);
    fixture.endUndoStep();

    ColumnNotifications heard;
    const auto again = pasted->copy();
    EXPECT_EQ(VLPresentation::of(*fixture).addTaskCustomColumn(again), pasted);
    EXPECT_TRUE(heard.customColumns.isEmpty());
    EXPECT_FALSE(VLPresentation::of(*fixture).addResourceCustomColumn(again));
    EXPECT_FALSE(VLPresentation::of(*fixture).addTaskCustomColumn(
        VLPresentation::of(*fixture).taskColumns().column(QStringLiteral("VLTaskStart"))));
    EXPECT_EQ(fixture->customColumnCellType(QStringLiteral("VLTaskCustomColumnPasted")), 3);
    EXPECT_EQ(fixture->customColumnCellType(QStringLiteral("VLTaskStart")), -1);
}

TEST(CustomColumns, DisplayNames)
{
    TestProject fixture;
    const auto untitled = VLColumnDescription::customColumn(
        QStringLiteral("VLTaskCustomColumnEmpty"), QStringLiteral(""), 100, 20, 1000, 100, 0, 0, 0);
    VLPresentation::of(*fixture).addTaskCustomColumn(untitled);
    const auto named = VLPresentation::of(*fixture).addNewResourceCustomColumn();
    VLPresentation::of(*fixture).setColumnTitle(named, QStringLiteral("Skills"));
    VLPresentation::of(*fixture).setColumnTitle(
        VLPresentation::of(*fixture).taskColumns().column(QStringLiteral("VLTaskWork")), QStringLiteral("Effort"));
    const QString columnNames = QStringLiteral("VLColumnNamesStrings");
    struct Row {
        QString identifier;
        QString name;
    } rows[] = {
        { QStringLiteral("VLTaskDuration"),
            VLPresentation::of(*fixture).taskColumns().column(QStringLiteral("VLTaskDurationString"))->caption() },
        { QStringLiteral("VLTaskCustomColumnEmpty"), QString() },
        { named->identifier(), QStringLiteral("Skills") },
        { QStringLiteral("VLTaskWork"), QStringLiteral("Effort") },
        { QStringLiteral("VLAssignmentUnits"), VLLocalizedString(columnNames, QStringLiteral("VLAssignmentUnits")) },
        { QStringLiteral("VLTaskName"), VLLocalizedString(columnNames, QStringLiteral("VLTaskName")) },
        { QStringLiteral("Elsewhere"), QStringLiteral("Elsewhere") },
    };
    for (const Row &row : rows)
        EXPECT_EQ(VLPresentation::of(*fixture).localizedNameForColumnWithName(row.identifier), row.name)
            << row.identifier.toStdString();
    EXPECT_NE(VLPresentation::of(*fixture).localizedNameForColumnWithName(QStringLiteral("VLTaskDuration")),
        QStringLiteral("VLTaskDurationString"));

    const auto sorted = VLPresentation::of(*fixture).sortedTaskCustomColumns();
    ASSERT_EQ(sorted.size(), 1);
    EXPECT_EQ(sorted.first(), untitled);
}

// A task sheet showing a custom column in two of its tables, with values and
// a cell style in it.
struct CustomColumnPlan {
    TestProject fixture { 2 };
    std::shared_ptr<VLColumnDescription> column;
    VLGridViewDisplayConfig *sheet = nullptr;
    VLResource *resource = nullptr;

    CustomColumnPlan()
    {
        column = VLPresentation::of(*fixture).addNewTaskCustomColumn();
        VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
        sheet = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*fixture).currentConfig());
        const auto start = VLPresentation::of(*fixture).taskColumns().column(QStringLiteral("VLTaskStart"));
        const auto finish = VLPresentation::of(*fixture).taskColumns().column(QStringLiteral("VLTaskFinish"));
        sheet->setColumnsForTableWithName({ start, column, finish }, QStringLiteral("TaskTableEntryColumns"));
        sheet->setColumnsForTableWithName({ finish, start, column }, QStringLiteral("Mine"));
        sheet->setColumnsForTableWithName({ start }, QStringLiteral("Other"));
        fixture.task(1)->setValue(QStringLiteral("red"), column->identifier(), VLChange::None, nullptr);
        fixture.task(2)->setCellStyle(std::make_shared<TestStyle>(7), column->identifier(),
            QStringLiteral("Mine"), VLTaskSheetViewName);
        fixture.endUndoStep();
    }

    QVariant value(qint64 id) const { return fixture.task(id)->customColumnValues().value(column->identifier()); }
    int style() const
    {
        return TestStyle::valueOf(fixture.task(2)->cellStyle(column->identifier(), QStringLiteral("Mine"), VLTaskSheetViewName));
    }
};

TEST(CustomColumns, RemovalTakesTheColumnOutOfEverythingAndUndoPutsItBack)
{
    CustomColumnPlan plan;
    ASSERT_TRUE(plan.sheet);
    const QString identifier = plan.column->identifier();
    const QStringList entryTable = identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("TaskTableEntryColumns")));
    const QStringList mine = identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("Mine")));
    ASSERT_EQ(plan.value(1), QVariant(QStringLiteral("red")));
    ASSERT_EQ(plan.style(), 7);

    ColumnNotifications heard;
    VLPresentation::of(*plan.fixture).removeCustomColumnWithName(identifier);
    plan.fixture.endUndoStep();
    EXPECT_FALSE(VLPresentation::of(*plan.fixture).customColumnDescriptionWithName(identifier));
    EXPECT_FALSE(identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("TaskTableEntryColumns")))
                     .contains(identifier));
    EXPECT_FALSE(identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("Mine"))).contains(identifier));
    EXPECT_FALSE(plan.value(1).isValid());
    EXPECT_EQ(plan.style(), -1);
    EXPECT_EQ(heard.customColumns, QStringList { "delete" });
    EXPECT_EQ(heard.columns, QStringList { "delete" });
    EXPECT_EQ(plan.fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionRemoveCustomColumn")));

    plan.fixture.undoManager->undo();
    EXPECT_EQ(VLPresentation::of(*plan.fixture).customColumnDescriptionWithName(identifier), plan.column);
    EXPECT_EQ(identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("TaskTableEntryColumns"))), entryTable);
    EXPECT_EQ(identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("Mine"))), mine);
    EXPECT_EQ(identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("Other"))), QStringList { "VLTaskStart" });
    EXPECT_EQ(plan.value(1), QVariant(QStringLiteral("red")));
    EXPECT_EQ(plan.style(), 7);
    EXPECT_EQ(heard.customColumns, (QStringList { "delete", "add" }));
    EXPECT_EQ(heard.columns, (QStringList { "delete", "add" }));

    plan.fixture.undoManager->redo();
    EXPECT_FALSE(VLPresentation::of(*plan.fixture).customColumnDescriptionWithName(identifier));
    EXPECT_FALSE(plan.value(1).isValid());
    plan.fixture.undoManager->undo();
    EXPECT_EQ(identifiersOf(plan.sheet->columnsForTableWithName(QStringLiteral("Mine"))), mine);
    EXPECT_EQ(plan.value(1), QVariant(QStringLiteral("red")));

    // Nothing to remove: no change, no undo step.
    const int steps = plan.fixture.undoManager->undoCount();
    VLPresentation::of(*plan.fixture).removeCustomColumnWithName(QStringLiteral("VLTaskCustomColumnNone"));
    VLPresentation::of(*plan.fixture).removeCustomColumnWithName(QStringLiteral("VLTaskStart"));
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.fixture.undoManager->undoCount(), steps);
    EXPECT_TRUE(VLPresentation::of(*plan.fixture).taskColumns().column(QStringLiteral("VLTaskStart")));
}

TEST(CustomColumns, RemovalWithoutUndoKeepsNoRecord)
{
    CustomColumnPlan plan;
    plan.fixture->modes().setRegisterUndo(false);
    const int steps = plan.fixture.undoManager->undoCount();
    VLPresentation::of(*plan.fixture).removeCustomColumnWithName(plan.column->identifier());
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.fixture.undoManager->undoCount(), steps);
    EXPECT_FALSE(plan.value(1).isValid());
    EXPECT_FALSE(VLPresentation::of(*plan.fixture).customColumnDescriptionWithName(plan.column->identifier()));
}

TEST(CustomColumns, ChangingTheKindOfValueEmptiesTheColumnAndUndoRefillsIt)
{
    CustomColumnPlan plan;
    const QString identifier = plan.column->identifier();
    plan.fixture.task(2)->setValue(QStringLiteral("blue"), identifier, VLChange::None, nullptr);
    plan.fixture.endUndoStep();

    VLPresentation::of(*plan.fixture).changeCustomColumnCellType(identifier, 1);
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.column->cellType(), 1);
    // Filters now treat the column as dates.
    EXPECT_EQ(plan.column->filterDataType(), 6);
    EXPECT_FALSE(plan.value(1).isValid());
    EXPECT_FALSE(plan.value(2).isValid());

    plan.fixture.undoManager->undo();
    EXPECT_EQ(plan.column->cellType(), 0);
    EXPECT_EQ(plan.column->filterDataType(), 1);
    EXPECT_EQ(plan.value(1), QVariant(QStringLiteral("red")));
    EXPECT_EQ(plan.value(2), QVariant(QStringLiteral("blue")));

    // Redo leaves no text behind in a date column.
    plan.fixture.undoManager->redo();
    EXPECT_EQ(plan.column->cellType(), 1);
    EXPECT_FALSE(plan.value(1).isValid());
    EXPECT_FALSE(plan.value(2).isValid());
    plan.fixture.undoManager->undo();
    EXPECT_EQ(plan.value(2), QVariant(QStringLiteral("blue")));

    // Standard columns and unknown identifiers have no kind to change.
    const int steps = plan.fixture.undoManager->undoCount();
    VLPresentation::of(*plan.fixture).changeCustomColumnCellType(QStringLiteral("VLTaskStart"), 1);
    VLPresentation::of(*plan.fixture).changeCustomColumnCellType(QStringLiteral("VLResourceCustomColumnNone"), 1);
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.fixture.undoManager->undoCount(), steps);
}

TEST(CustomColumns, RenamingThroughTheProject)
{
    TestProject fixture;
    const auto column = VLPresentation::of(*fixture).addNewTaskCustomColumn();
    fixture.endUndoStep();
    VLPresentation::of(*fixture).setColumnTitle(column, QStringLiteral("Budget code"));
    fixture.endUndoStep();
    EXPECT_EQ(VLPresentation::of(*fixture).localizedNameForColumnWithName(column->identifier()),
        QStringLiteral("Budget code"));
    // A blank title leaves a custom column without a caption.
    VLPresentation::of(*fixture).setColumnTitle(column, QStringLiteral(" "));
    fixture.endUndoStep();
    EXPECT_EQ(column->caption(), QString());
    fixture.undoManager->undo();
    fixture.undoManager->undo();
    EXPECT_EQ(column->caption(), VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLNewColumnName")));
}

TEST(CustomColumns, ArchiveReplacesTheRegistriesAndDropsStrangers)
{
    TestProject saved;
    const auto task = VLPresentation::of(*saved).addNewTaskCustomColumn();
    VLPresentation::of(*saved).setColumnTitle(task, QStringLiteral("Budget code"));
    VLPresentation::of(*saved).changeCustomColumnCellType(task->identifier(), 4);
    const auto resource = VLPresentation::of(*saved).addNewResourceCustomColumn();
    VLArchiveEncoder encoder;
    VLPresentation::of(*saved).saveCustomColumnsWithCoder(encoder);
    const QByteArray data = encoder.finishEncoding();

    TestProject loaded;
    const auto dropped = VLPresentation::of(*loaded).addNewTaskCustomColumn();
    VLArchiveDecoder coder(data);
    VLPresentation::of(*loaded).loadCustomColumnsWithCoder(coder);
    EXPECT_FALSE(VLPresentation::of(*loaded).customColumnDescriptionWithName(dropped->identifier()));
    const auto loadedTask = VLPresentation::of(*loaded).customColumnDescriptionWithName(task->identifier());
    ASSERT_TRUE(loadedTask);
    EXPECT_TRUE(loadedTask->hasSameValues(*task));
    ASSERT_TRUE(VLPresentation::of(*loaded).customColumnDescriptionWithName(resource->identifier()));

    // A file that files columns under the wrong kind, with a foreign cell
    // class or as read-only: the wrong kind is dropped, the rest repaired.
    const auto tampered = std::make_shared<VLColumnDescription>(QStringLiteral("VLTaskCustomColumnT"),
        QStringLiteral("T"), QStringLiteral("VLDatePickerGridCell"), true, 100, 20, 1000, 100, 0, 0, 6, 0);
    VLArchiveEncoder strange;
    strange.encodeVariant(QStringLiteral("CustomTaskColumns"),
        QVariantMap { { tampered->identifier(), VLCoding::toVariant(tampered) },
            { resource->identifier(), VLCoding::toVariant(resource) } });
    VLArchiveDecoder strangeCoder(strange.finishEncoding());
    TestProject repaired;
    const auto kept = VLPresentation::of(*repaired).addNewResourceCustomColumn();
    VLPresentation::of(*repaired).loadCustomColumnsWithCoder(strangeCoder);
    EXPECT_EQ(VLPresentation::of(*repaired).customTaskColumnNames(), QStringList { "VLTaskCustomColumnT" });
    const auto column
        = VLPresentation::of(*repaired).customColumnDescriptionWithName(QStringLiteral("VLTaskCustomColumnT"));
    EXPECT_EQ(column->cellClass(), VLCustomGridCellClass);
    EXPECT_FALSE(column->readOnly());
    EXPECT_EQ(column->filterDataType(), 1);
    // The resource registry was not in the file and stays.
    EXPECT_EQ(VLPresentation::of(*repaired).customColumnDescriptionWithName(kept->identifier()), kept);
}

} // namespace
