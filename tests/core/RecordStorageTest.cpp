// Where a plan's records live: the tasks, assignments, their distributions
// and links of a plan read from a file come from the record pool, and
// closing the plan gives every one of them back (a reference cycle between
// records would keep a closed plan's memory for the rest of the session).
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

#include "VLError.h"
#include "VLRecordPool.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <QtCore/QFile>

namespace
{

TEST(RecordStorageTest, ClosingAnImportedPlanGivesItsRecordsBack)
{
    SKIP_WITHOUT_CORPUS();
    const VLRecordPoolStatistics before = VLRecordPoolCurrentStatistics();
    {
        QFile file(corpusPath(QStringLiteral("assignment-assignments-project2013-mspdi.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TestProject plan;
        VLError error;
        ASSERT_TRUE(plan->loadXMLFile(file.readAll(), &error)) << qPrintable(error.failureReason());
        ASSERT_FALSE(plan->assignments().isEmpty());
        // Each task and assignment with its distribution, and each link.
        const qsizetype records = 2 * (plan->tasks().size() + plan->assignments().size()) + plan->links().size();
        EXPECT_GE(VLRecordPoolCurrentStatistics().liveRecords, before.liveRecords + size_t(records));

        // An edit with its undo step, and the usage records read.
        VLTask *task = plan->tasks().at(1).get();
        task->setName(QStringLiteral("Renamed"));
        plan.endUndoStep();
        EXPECT_GT(task->timephasedData()->usageDetailValuesCount(), 0u);
    }
    const VLRecordPoolStatistics after = VLRecordPoolCurrentStatistics();
    EXPECT_EQ(after.liveRecords, before.liveRecords);
    EXPECT_EQ(after.liveBytes, before.liveBytes);
}

} // namespace
