#include "CoreTestSupport.h"
#include "VLAssignment.h"
#include "VLEntry.h"
#include "VLResource.h"

#include <gtest/gtest.h>

namespace
{

TEST(EntryTest, NotesAreNeverNull)
{
    VLResource entry;
    EXPECT_EQ(entry.notes(), QString(""));
    EXPECT_FALSE(entry.notes().isNull());
    entry.setNotes(QStringLiteral("call the supplier"));
    entry.setNotes(QString());
    EXPECT_EQ(entry.notes(), QString(""));
    EXPECT_FALSE(entry.notes().isNull());
}

TEST(EntryTest, PasteboardIdentifierJoinsProjectGuidAndRowId)
{
    TestProject fixture;
    VLResource entry;
    entry.setProject(fixture.project.get());
    entry.setEntryId(7);
    EXPECT_EQ(entry.pasteboardIdentifier(), fixture->guid() + QStringLiteral("|7"));
}

TEST(EntryTest, NeutralDefaultsOfRowsThatDoNotOverride)
{
    VLResource resource;
    VLAssignment assignment;
    EXPECT_EQ(resource.duration(), 0);
    EXPECT_EQ(resource.completeThrough(), nullDate);
    EXPECT_EQ(resource.taskType(), VLTaskKind::FixedUnits);
    EXPECT_FALSE(assignment.critical());
    EXPECT_EQ(resource.entryType(), VLEntryTypeResource);
    EXPECT_EQ(assignment.entryType(), VLEntryTypeAssignment);
    EXPECT_EQ(assignment.durationFormat(), VLDurationFormat::EstimatedDays);
    EXPECT_DOUBLE_EQ(assignment.units(), 1.0);
}

// The styles library lists one style per key, in this order.
TEST(EntryTest, EachKindOfRowNamesItsStyles)
{
    EXPECT_TRUE(VLEntry::entryStyles().isEmpty());
    EXPECT_EQ(VLTask::entryStyles(),
        QStringList({ QStringLiteral("VLTaskTypeNormal"), QStringLiteral("VLTaskTypeMilestone"),
            QStringLiteral("VLTaskTypeSummary"), QStringLiteral("VLTaskTypeProjectSummary") }));
    EXPECT_EQ(VLResource::entryStyles(),
        QStringList({ QStringLiteral("VLResourceTypeWork"), QStringLiteral("VLResourceTypeMaterial"),
            QStringLiteral("VLResourceTypeCost") }));
    EXPECT_EQ(VLAssignment::entryStyles(), QStringList { QStringLiteral("VLAssignmentType") });
}

class CustomColumnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        task = fixture.addTask(QStringLiteral("Design"));
        fixture.addCustomColumn(durationColumn, VLProject::VLCustomColumnCellTypeDuration);
        fixture.addCustomColumn(textColumn, 0);
    }

    const QString durationColumn = QStringLiteral("VLTaskCustomColumn1");
    const QString textColumn = QStringLiteral("VLTaskCustomColumn2");
    TestProject fixture;
    VLTask *task = nullptr;
};

TEST_F(CustomColumnTest, DurationTypedWithUnitIsStoredAsMinutesAndSwitchesTheFormat)
{
    ASSERT_EQ(task->durationFormat(), VLDurationFormat::EstimatedDays);
    task->setCustomColumnValue(QStringLiteral("2 w"), durationColumn);
    EXPECT_EQ(task->customColumnValues().value(durationColumn).toLongLong(), 2 * fixture->options().minutesPerWeek());
    EXPECT_EQ(task->durationFormat(), VLDurationFormat::Weeks);
    EXPECT_EQ(task->customColumnValueForKey(durationColumn).toString(),
        VLTask::durationStringValue(2 * 2400, VLDurationFormat::Weeks, fixture.project.get()));
}

TEST_F(CustomColumnTest, ValuesOfOtherColumnsAndRemoval)
{
    struct Row {
        const char *name;
        QString column;
        QVariant stored;
        QVariant expected;
    } rows[] = {
        { "text column keeps text", textColumn, QStringLiteral("red"), QStringLiteral("red") },
        { "unknown column keeps number", QStringLiteral("Other"), 42, 42 },
    };
    for (const Row &row : rows) {
        task->setCustomColumnValue(row.stored, row.column);
        EXPECT_EQ(task->customColumnValueForKey(row.column), row.expected) << row.name;
        task->setCustomColumnValue(QVariant(), row.column);
        EXPECT_TRUE(task->customColumnValueForKey(row.column).isNull()) << row.name;
    }
}

TEST_F(CustomColumnTest, TextStoredBeforeTheColumnBecameDurationIsReturnedUnchanged)
{
    const QString column = QStringLiteral("VLTaskCustomColumn3");
    task->setCustomColumnValue(QStringLiteral("soon"), column);
    fixture.addCustomColumn(column, VLProject::VLCustomColumnCellTypeDuration);
    EXPECT_EQ(task->customColumnValueForKey(column).toString(), QStringLiteral("soon"));
}

} // namespace
