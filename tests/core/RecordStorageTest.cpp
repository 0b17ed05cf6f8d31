// Where a plan's records live: closing a plan read from a file gives back
// every task, assignment, their distributions, bars and links (a reference
// cycle between records would keep a closed plan's memory for the rest of
// the session).
// Values few records have (a task's contact, an entry's image) live in blocks
// that reading a plan makes only for the records that have them, and a
// distribution of one interval keeps it in its own record. Notes, a task's
// physical progress and its row before a deletion are such values too.
#include "CoreTestSupport.h"
#include "FixturePlan.h"

#include "VLAssignment.h"
#include "VLError.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{

TEST(RecordStorageTest, ClosingAnImportedPlanGivesItsRecordsBack)
{
    std::vector<std::weak_ptr<const void>> records;
    {
        TestProject plan;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, fixturePlanXML(), &error)) << qPrintable(error.failureReason());
        ASSERT_FALSE(plan->assignments().isEmpty());
        // An edit with its undo step, and the usage records read.
        VLTask *edited = plan->tasks().at(1).get();
        edited->setName(QStringLiteral("Renamed"));
        plan.endUndoStep();
        EXPECT_GT(edited->timephasedData()->usageDetailValuesCount(), 0u);

        // Each task and assignment with its distribution, each task's bar,
        // each link and resource.
        for (const VLTaskPtr &task : plan->tasks()) {
            records.push_back(task);
            records.push_back(task->timephasedDataPtr());
            for (const auto &section : task->taskSections())
                records.push_back(section);
        }
        for (const auto &assignment : plan->assignments()) {
            records.push_back(assignment);
            records.push_back(assignment->timephasedDataPtr());
        }
        for (const auto &link : plan->links())
            records.push_back(link);
        for (const auto &resource : plan->resources())
            records.push_back(resource);
        ASSERT_GT(records.size(), size_t(2 * (plan->tasks().size() + plan->assignments().size())));
    }
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(records[i].expired()) << "record " << i;
}

// Two tasks, one with a contact, and one assignment.
QByteArray recordStoragePlan()
{
    return QByteArray("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                      "<StartDate>2026-03-02T08:00:00</StartDate><Tasks>"
                      "<Task><UID>1</UID><ID>1</ID><Name>Plain</Name><OutlineNumber>1</OutlineNumber>"
                      "<OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
                      "<Duration>PT8H0M0S</Duration></Task>"
                      "<Task><UID>2</UID><ID>2</ID><Name>Contacted</Name><OutlineNumber>2</OutlineNumber>"
                      "<OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
                      "<Duration>PT8H0M0S</Duration><Contact>Dana Wells</Contact></Task>"
                      "</Tasks><Resources><Resource><UID>1</UID><ID>1</ID><Name>Worker</Name>"
                      "<Type>1</Type></Resource></Resources><Assignments><Assignment><UID>1</UID>"
                      "<TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units>"
                      "<Work>PT8H0M0S</Work></Assignment></Assignments></Project>");
}

TEST(RecordStorageTest, ReadingAPlanMakesRareValueBlocksOnlyForRecordsWithSuchValues)
{
    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, recordStoragePlan(), &error)) << qPrintable(error.failureReason());
    VLTaskPtr plain;
    VLTaskPtr contacted;
    for (const VLTaskPtr &task : plan->tasks()) {
        if (task->name() == QLatin1String("Plain"))
            plain = task;
        else if (task->name() == QLatin1String("Contacted"))
            contacted = task;
    }
    ASSERT_TRUE(plain && contacted);
    ASSERT_EQ(plan->assignments().size(), 1);
    ASSERT_EQ(plan->resources().size(), 1);

    EXPECT_FALSE(plain->hasRareValues());
    EXPECT_TRUE(plain->contact().isEmpty());
    EXPECT_TRUE(plain->tags().isEmpty());
    EXPECT_EQ(plain->linkData(), nullptr);
    EXPECT_TRUE(contacted->hasRareValues());
    EXPECT_EQ(contacted->contact(), QStringLiteral("Dana Wells"));
    for (const VLEntry *entry :
        { static_cast<const VLEntry *>(plain.get()), static_cast<const VLEntry *>(contacted.get()),
            static_cast<const VLEntry *>(plan->assignments().first().get()),
            static_cast<const VLEntry *>(plan->resources().first().get()) })
        EXPECT_FALSE(entry->hasAttachments());

    // Editing a value of the block makes it, and clearing a value it never
    // had makes none.
    plain->setTags({ QStringLiteral("urgent") });
    EXPECT_TRUE(plain->hasRareValues());
    EXPECT_EQ(plain->tags(), QStringList { QStringLiteral("urgent") });
    VLAssignment *assignment = plan->assignments().first().get();
    assignment->setICalIdentifier(QString());
    EXPECT_FALSE(assignment->hasAttachments());
    assignment->setNotes(QStringLiteral("Notes"), QByteArray("{\\rtf1 Notes}"));
    EXPECT_TRUE(assignment->hasAttachments());
    EXPECT_EQ(assignment->notesRichText(), QByteArray("{\\rtf1 Notes}"));
}

// Each rarely set value of a task: writing its initial value to a task
// without the block makes none, and any other value is kept in the block.
TEST(RecordStorageTest, RarelySetTaskValuesMakeTheirBlockOnlyWhenSet)
{
    struct Case {
        const char *name;
        std::function<void(VLTask &)> writeInitial;
        std::function<void(VLTask &)> writeOther;
        std::function<bool(const VLTask &)> hasOther;
        std::function<bool(const VLTask &)> hasBlock;
    };
    const auto rare = [](const VLTask &task) { return task.hasRareValues(); };
    const auto attached = [](const VLTask &task) { return task.hasAttachments(); };
    const Case cases[] = {
        { "notes", [](VLTask &task) { task.setNotes(QString()); },
            [](VLTask &task) { task.setNotes(QStringLiteral("Call the site")); },
            [](const VLTask &task) { return task.notes() == QStringLiteral("Call the site"); }, attached },
        { "empty notes", [](VLTask &task) { task.setNotes(QStringLiteral("")); },
            [](VLTask &task) { task.setNotes(QStringLiteral("x")); },
            [](const VLTask &task) { return task.notes() == QStringLiteral("x"); }, attached },
        { "row before deletion", [](VLTask &task) { task.setPreDeleteIndexForUndo(0); },
            [](VLTask &task) { task.setPreDeleteIndexForUndo(41); },
            [](const VLTask &task) { return task.preDeleteIndexForUndo() == 41; }, rare },
        { "physical percent complete", [](VLTask &task) { task.setPhysicalPercentComplete(0); },
            [](VLTask &task) { task.setPhysicalPercentComplete(35); },
            [](const VLTask &task) { return task.physicalPercentComplete() == 35; }, rare },
    };
    for (const Case &c : cases) {
        const VLTaskPtr task = std::make_shared<VLTask>();
        c.writeInitial(*task);
        EXPECT_FALSE(c.hasBlock(*task)) << c.name;
        // A note is never null, set or not: the archives write it as it reads.
        EXPECT_FALSE(task->notes().isNull()) << c.name;
        EXPECT_TRUE(task->notes().isEmpty()) << c.name;
        EXPECT_EQ(task->preDeleteIndexForUndo(), 0u) << c.name;
        EXPECT_EQ(task->physicalPercentComplete(), 0) << c.name;
        c.writeOther(*task);
        EXPECT_TRUE(c.hasBlock(*task)) << c.name;
        EXPECT_TRUE(c.hasOther(*task)) << c.name;
        c.writeInitial(*task);
        EXPECT_FALSE(c.hasOther(*task)) << c.name;
        EXPECT_FALSE(task->notes().isNull()) << c.name;
    }
}

// The drawn-cell state (view, bounds, highlight) that no plain entry uses.
TEST(RecordStorageTest, DrawnCellStateReadsAsUnsetUntilWritten)
{
    const VLTaskPtr task = std::make_shared<VLTask>();
    EXPECT_FALSE(task->isHighlighted());
    EXPECT_EQ(task->controlView(), nullptr);
    EXPECT_TRUE(task->bounds().isNull());
    EXPECT_FALSE(task->boundsValid());
    task->invalidateBounds();
    EXPECT_FALSE(task->boundsValid());
    task->setBounds(QRectF(2, 3, 40, 16));
    EXPECT_TRUE(task->boundsValid());
    task->setHighlighted(true);
    EXPECT_TRUE(task->isHighlighted());
    task->invalidateBounds();
    EXPECT_FALSE(task->boundsValid());
    EXPECT_EQ(task->bounds(), QRectF(2, 3, 40, 16));
    task->setHighlighted(false);
    EXPECT_FALSE(task->isHighlighted());
}

TEST(RecordStorageTest, AFlatDistributionKeepsItsIntervalInItsOwnRecord)
{
    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, recordStoragePlan(), &error)) << qPrintable(error.failureReason());
    ASSERT_EQ(plan->assignments().size(), 1);
    const VLAssignment *assignment = plan->assignments().first().get();
    for (const VLTimephasedData *data : { assignment->task()->timephasedData(), assignment->timephasedData() }) {
        ASSERT_EQ(data->data().size(), 1);
        const auto *record = reinterpret_cast<const char *>(data);
        const auto *interval = reinterpret_cast<const char *>(data->data().constData());
        EXPECT_TRUE(interval >= record && interval < record + sizeof(VLTimephasedData));
        EXPECT_EQ(data->data().first().duration, 480);
    }
}

} // namespace
