// The row number a grid's row header shows for an entry, read without the
// column look-up, is the entry's value in the EntryId column.
#include "CoreTestSupport.h"
#include "FixturePlan.h"
#include "VLAssignment.h"
#include "VLError.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"

#include <gtest/gtest.h>

TEST(EntryRowNumber, IsTheEntryIdColumnsValueForEveryKindOfEntry)
{
    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, fixturePlanXML(), &error)) << error.failureReason().toStdString();
    ASSERT_FALSE(plan->resources().isEmpty());
    ASSERT_FALSE(plan->assignments().isEmpty());
    QList<VLEntry *> entries;
    for (const auto &task : plan->tasks())
        entries.append(task.get());
    for (const auto &resource : plan->resources())
        entries.append(resource.get());
    for (const auto &assignment : plan->assignments())
        entries.append(assignment.get());
    for (const VLEntry *entry : entries) {
        SCOPED_TRACE(entry->valueForColumn(VLEntryIdColumn).toString().toStdString());
        EXPECT_EQ(entry->rowNumber(), entry->valueForColumn(VLEntryIdColumn).toLongLong());
    }
    // Resources count from 1 in their rows.
    EXPECT_EQ(plan->resources().first()->rowNumber(), plan->resources().first()->resourceId() + 1);
}
