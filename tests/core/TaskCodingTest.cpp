#include "CoreTestSupport.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLKeyedUnarchiver.h"
#include "VLLink.h"
#include "VLPlanLoading.h"
#include "VLTaskBaseline.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace
{

// A task record written key by key, as files of other versions hold it.
struct TaskRecord : VLCoding {
    QList<std::pair<QString, QVariant>> values;
    QList<std::pair<QString, std::vector<VLCodingPtr>>> lists;
    VLCodingPtr summary;

    TaskRecord &set(const QString &key, const QVariant &value)
    {
        values.append({ key, value });
        return *this;
    }
    QString archiveClassName() const override { return QStringLiteral("VLTask"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        for (const auto &[key, value] : values) {
            switch (value.metaType().id()) {
            case QMetaType::LongLong:
                coder.encodeInteger(key, value.toLongLong());
                break;
            case QMetaType::Int:
                coder.encodeInt32(key, value.toInt());
                break;
            case QMetaType::Float:
                coder.encodeFloat(key, value.toFloat());
                break;
            case QMetaType::Double:
                coder.encodeDouble(key, value.toDouble());
                break;
            case QMetaType::Bool:
                coder.encodeBool(key, value.toBool());
                break;
            default:
                coder.encodeString(key, value.toString());
            }
        }
        for (const auto &[key, objects] : lists)
            coder.encodeObjectList(key, objects);
        if (summary)
            coder.encodeObject(VLTaskSummaryTaskKey, summary);
    }
};

QByteArray archiveOf(const QList<VLCodingPtr> &tasks, const QList<VLCodingPtr> &links = {})
{
    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("tasks"), tasks);
    encoder.encodeObjectList(QStringLiteral("links"), links);
    return encoder.finishEncoding();
}

struct CodingFixture : ::testing::Test {
    TestProject target; // the project a file is read into
    VLDateTime start = 0;

    void SetUp() override
    {
        VLTask::registerArchiveClasses();
        VLLink::registerArchiveClasses();
        VLTimephasedData::registerArchiveClasses();
        VLBaseline::registerArchiveClasses();
        start = target->startDate();
    }

    // Reads every task of the archive as the project's file reader does.
    QList<VLTaskPtr> read(const QByteArray &data, bool isTemplate = false, VLDateTime oldStart = 0)
    {
        VLKeyedUnarchiver unarchiver(data, target.project.get());
        unarchiver.setTemplate(isTemplate);
        if (isTemplate)
            unarchiver.setOldStart(oldStart);
        target->modes().setInFileLoad(true);
        QList<VLTaskPtr> tasks;
        for (const auto &task : unarchiver.decodeObjectList<VLTask>(QStringLiteral("tasks")))
            tasks.append(task);
        unarchiver.decodeObjectList<VLLink>(QStringLiteral("links"));
        target->modes().setInFileLoad(false);
        for (const auto &task : std::as_const(tasks)) {
            task->loadComplete();
            task->sortAllArrays();
        }
        return tasks;
    }
    VLTaskPtr readOne(const std::shared_ptr<TaskRecord> &record, bool isTemplate = false, VLDateTime oldStart = 0)
    {
        return read(archiveOf({ record }), isTemplate, oldStart).first();
    }
    std::shared_ptr<TaskRecord> record(qint64 version) const
    {
        auto record = std::make_shared<TaskRecord>();
        record->set(VLTaskSaveVersionKey, version)
            .set(VLTaskUidKey, qint64(4711))
            .set(VLTaskNameKey, QStringLiteral("Read"))
            .set(VLTaskDurationFormatKey, qint64(7))
            .set(VLTaskCalendarKey, qint64(target->calendarList().projectCalendarIndex()))
            .set(VLTaskStartKey, qint64(start))
            .set(VLTaskFinishKey, qint64(start + 480))
            .set(VLTaskDurationKey, qint64(480));
        return record;
    }
};

TEST_F(CodingFixture, RoundTripGivesTheSameBytes)
{
    TestProject source;
    VLTask *summary = source.addTask(QStringLiteral("Summary"));
    VLTask *first = source.addTask(QStringLiteral("First"), summary, 960);
    VLTask *second = source.addTask(QStringLiteral("Second"), summary, 480);
    first->setRegisterUndo(false);
    first->addSplitFromDate(first->start() + 60, first->start() + 180);
    auto link = VLLink::linkWithProject(source.project.get(), first, second, VLLinkType::FinishToStart);
    source->addLink(link, VLChange::None);
    struct ConstrainedTask : VLTask {
        static void constrain(VLTask *task, VLDateTime date)
        {
            auto *self = static_cast<ConstrainedTask *>(task);
            self->m_constraintType = VLConstraintType::StartNoEarlierThan;
            self->m_constraintDate = date;
        }
    };
    ConstrainedTask::constrain(second, second->start() + 1440);

    QList<VLCodingPtr> tasks;
    for (const auto &task : source->tasks()) {
        // As after a recalculation: every bar has its sections.
        task->rebuildSections();
        tasks.append(task);
    }
    const QByteArray written = archiveOf(tasks, { link });

    const QList<VLTaskPtr> readTasks = read(written);
    ASSERT_EQ(readTasks.size(), 4);
    const VLTaskPtr &readSummary = readTasks.at(1);
    const VLTaskPtr &readFirst = readTasks.at(2);
    const VLTaskPtr &readSecond = readTasks.at(3);
    EXPECT_EQ(readFirst->summaryTask(), readSummary.get());
    EXPECT_EQ(readSummary->childTasks().size(), 2);
    ASSERT_EQ(readSecond->predecessorLinks().size(), 1);
    EXPECT_EQ(readSecond->predecessorLinks().first()->predecessor(), readFirst.get());
    EXPECT_EQ(readSecond->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(readSecond->constraintDate(), second->constraintDate());
    EXPECT_EQ(readFirst->splitDuration(), first->splitDuration());
    EXPECT_EQ(readFirst->taskSections().size(), 3);

    QList<VLCodingPtr> again;
    for (const auto &task : readTasks)
        again.append(task);
    const QByteArray rewritten = archiveOf(again, { readSecond->predecessorLinks().first() });
    EXPECT_EQ(rewritten, written);
}

// A task makes its GUID when first asked; from then on the GUID is the
// task's identity: the same on every read, in its copies and in its archive.
TEST_F(CodingFixture, GuidIsMadeOnceAndKept)
{
    TestProject source;
    VLTask *task = source.addTask(QStringLiteral("Task"));
    const VLTaskPtr copy = task->copy();
    const QString guid = task->guid();
    EXPECT_EQ(guid.size(), 36);
    EXPECT_EQ(task->guid(), guid);
    EXPECT_EQ(copy->guid(), guid);

    const QList<VLTaskPtr> readTasks = read(archiveOf({ task->shared_from_this() }));
    ASSERT_EQ(readTasks.size(), 1);
    EXPECT_EQ(readTasks.first()->guid(), guid);

    // A record without one keeps its empty GUID rather than making one.
    auto record = this->record(37);
    const VLTaskPtr withoutGuid = readOne(record);
    EXPECT_EQ(withoutGuid->guid(), QString());
    EXPECT_EQ(withoutGuid->guid(), QString());
}

TEST_F(CodingFixture, VersionsUidAndPriority)
{
    struct Row {
        const char *name;
        qint64 version;
        qint64 storedPriority;
        bool storesDeadline;
        bool keepsUid;
        qint64 priority;
        bool hasDeadline;
    } rows[] = {
        { "37 keeps its UID", 37, 700, true, true, 700, true },
        { "priority in hundredths", 37, 50000, true, true, 500, true },
        { "priority above the range", 37, 2000, true, true, 1000, true },
        { "negative priority", 37, -5, true, true, 0, true },
        { "35 gets a new UID", 35, 700, true, false, 700, true },
        { "34 reads its deadline, priority 500", 34, 700, true, false, 500, true },
        { "33 has no deadline", 33, 700, true, false, 500, false },
    };
    for (const Row &row : rows) {
        auto record = this->record(row.version);
        record->set(VLTaskPriorityKey, row.storedPriority);
        record->set(VLTaskDeadlineKey, qint64(start + 2880));
        const quint64 nextUid = VLPlanLoading(*target).lastTaskUID();
        const VLTaskPtr task = readOne(record);
        EXPECT_EQ(task->uid(), row.keepsUid ? 4711u : nextUid) << row.name;
        EXPECT_EQ(task->priority(), row.priority) << row.name;
        EXPECT_EQ(task->deadline(), row.hasDeadline ? start + 2880 : nullDate) << row.name;
        EXPECT_EQ(task->baselines().size(), 11) << row.name;
    }
    // A UID read from a file moves the project's counter past it.
    EXPECT_GT(VLPlanLoading(*target).lastTaskUID(), 4711u);
}

TEST_F(CodingFixture, Repairs)
{
    auto record = this->record(37);
    record->set(VLTaskCostKey, std::nan(""))
        .set(VLTaskOvertimeCostKey, -3.0)
        .set(VLTaskActualDurationKey, qint64(900))
        .set(VLTaskCompleteTroughKey, qint64(start - 600))
        .set(VLTaskConstraintTypeKey, qint64(1))
        .set(VLTaskConstraintDateKey, qint64(start));
    const VLTaskPtr task = readOne(record);
    EXPECT_EQ(task->cost(), 0.0);
    EXPECT_EQ(task->actualDuration(), task->duration());
    EXPECT_EQ(task->completeThrough(), start);
    EXPECT_EQ(task->constraintDate(), nullDate) << "no date for as-late-as-possible";
    EXPECT_EQ(task->resume(), start) << "no resume stored, nothing done";
    EXPECT_EQ(task->calendarField(), nullptr);

    auto beyond = this->record(37);
    beyond->values.removeIf([](const auto &value) { return value.first == VLTaskCalendarKey; });
    beyond->set(VLTaskCalendarKey, qint64(99));
    const VLTaskPtr other = readOne(beyond);
    EXPECT_EQ(other->calendarField(), nullptr);
    EXPECT_EQ(other->calendarIndex(), 0);
}

TEST_F(CodingFixture, StoredSectionsAreRebuilt)
{
    auto split = std::make_shared<VLTaskSection>();
    split->setIsSplit(true);
    split->setOffset(60);
    split->setDuration(60);
    auto record = this->record(37);
    record->lists.append({ VLTaskSectionsKey, { split } });
    const VLTaskPtr task = readOne(record);
    ASSERT_EQ(task->taskSections().size(), 1);
    EXPECT_FALSE(task->taskSections().first()->isSplit());
}

TEST_F(CodingFixture, TemplateKeepsWorkingTimeDistance)
{
    // The template was made for a project starting one week earlier; its
    // constraint lay two working days after that start.
    const VLDateTime oldStart = start - 7 * 1440;
    auto record = this->record(37);
    record->set(VLTaskConstraintTypeKey, qint64(4)).set(VLTaskConstraintDateKey, qint64(oldStart + 2 * 1440));
    record->set(VLTaskGuidKey, QStringLiteral("stored guid"));
    const VLTaskPtr task = readOne(record, true, oldStart);
    EXPECT_EQ(task->constraintDate(), target->projectCalendar()->startForDate(start, 960, false, false));
    EXPECT_NE(task->guid(), "stored guid");
    EXPECT_EQ(task->baselines().size(), 11);
}

TEST_F(CodingFixture, OldLayout)
{
    auto record = std::make_shared<TaskRecord>();
    record->set(VLTaskSaveVersionKey, qint64(32))
        .set(VLTaskNameKey, QStringLiteral("Old"))
        .set(VLTaskStartKey, qint64(start))
        .set(VLTaskFinishKey, qint64(start + 1440 + 480))
        .set(VLTaskDurationKey, 960)
        .set(VLTaskSplitDurationKey, 480)
        .set(VLTaskDurationFormatKey, 7)
        .set(VLTaskWorkKey, 960)
        .set(VLTaskCostKey, 12.5f)
        .set(VLTaskCalendarKey, -1)
        .set(VLTaskSplitStartKey, qint64(start + 240))
        .set(VLTaskSplitFinishKey, qint64(start + 1440 + 240))
        .set(VLTaskBaseStartKey, qint64(start))
        .set(VLTaskBaseFinishKey, qint64(start + 480))
        .set(VLTaskBaseDurationKey, 480)
        .set(VLTaskBaseDurationFormatKey, 0)
        .set(VLTaskBaseCostKey, 3.5f);
    const VLTaskPtr task = readOne(record);
    EXPECT_EQ(task->name(), "Old");
    EXPECT_EQ(task->priority(), 500);
    EXPECT_EQ(task->levelingDelayFormat(), VLDurationFormat::ElapsedDays);
    EXPECT_TRUE(task->wbsCode().isNull());
    EXPECT_EQ(task->cost(), 12.5);
    EXPECT_EQ(task->splitDuration(), 480);
    EXPECT_EQ(task->taskSections().size(), 3);
    const VLBaseline *baseline = task->baselineAtIndex(0);
    ASSERT_NE(baseline, nullptr);
    EXPECT_EQ(baseline->duration(), 480);
    EXPECT_EQ(baseline->durationFormat(), VLDurationFormat::Days) << "0 stands for the task's format";
    EXPECT_EQ(baseline->cost(), 3.5);
    EXPECT_EQ(task->resume(), task->completeThrough());
}

// Records of version 32 and below hold counts and durations as 32-bit
// integers and amounts as floats; later ones hold 64-bit integers and doubles
// under the same keys. Dates are 64-bit in every version.
TEST_F(CodingFixture, NumberWidthsFollowTheRecordVersion)
{
    const qint64 beyond32Bits = qint64(1) << 33;
    const auto fixedCost = [](const VLTask &task) { return task.fixedCost(); };
    const auto work = [](const VLTask &task) { return task.work(); };
    const auto percentWorkComplete = [](const VLTask &task) { return double(task.percentWorkComplete()); };
    const auto lateFinish = [](const VLTask &task) { return double(task.lateFinish()); };
    struct Row {
        const char *name;
        qint64 version;
        QString key;
        QVariant stored;
        std::function<double(const VLTask &)> field;
        std::optional<double> read; // none: the file is refused
    } rows[] = {
        { "amount as double", 37, VLTaskFixedCostKey, 0.1, fixedCost, 0.1 },
        { "old amount as float", 32, VLTaskFixedCostKey, 0.1, fixedCost, double(0.1f) },
        { "count beyond 32 bits", 37, VLTaskWorkKey, beyond32Bits, work, double(beyond32Bits) },
        { "old count beyond 32 bits", 32, VLTaskWorkKey, beyond32Bits, work, std::nullopt },
        { "old percent beyond 32 bits", 32, VLTaskPercentWorkCompleteKey, beyond32Bits, percentWorkComplete,
            std::nullopt },
        { "old date beyond 32 bits", 32, VLTaskLateFinishKey, beyond32Bits, lateFinish, double(beyond32Bits) },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto record = this->record(row.version);
        record->set(row.key, row.stored);
        const QByteArray data = archiveOf({ record });
        if (!row.read) {
            EXPECT_THROW(read(data), VLArchiveException);
            continue;
        }
        const QList<VLTaskPtr> tasks = read(data);
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_EQ(row.field(*tasks.first()), *row.read);
    }
}

// A record may hold any 64-bit number where a date, duration or work is
// kept. Reading computes with the bar's dates: one beyond the supported years
// refuses the file; a duration, delay or work longer than a plan holds reads
// as none.
TEST_F(CodingFixture, ValuesBeyondAPlan)
{
    const qint64 far = makeDate(6000, 1, 1);
    const qint64 huge = std::numeric_limits<qint64>::max() - 1;
    const auto duration = [](const VLTask &task) { return task.duration(); };
    const auto actualDuration = [](const VLTask &task) { return task.actualDuration(); };
    const auto splitDuration = [](const VLTask &task) { return task.splitDuration(); };
    const auto work = [](const VLTask &task) { return qint64(task.work()); };
    const auto levelingDelay = [](const VLTask &task) { return task.levelingDelay(); };
    const auto baseDuration = [](const VLTask &task) { return task.baselineAtIndex(0)->duration(); };
    struct Row {
        const char *name;
        qint64 version;
        QList<std::pair<QString, QVariant>> stored;
        std::function<qint64(const VLTask &)> field;
        std::optional<qint64> read; // none: the file is refused
    } rows[] = {
        { "start", 37, { { VLTaskStartKey, huge } }, nullptr, std::nullopt },
        { "finish", 37, { { VLTaskFinishKey, far } }, nullptr, std::nullopt },
        { "actual start", 37, { { VLTaskActualStartKey, -huge } }, nullptr, std::nullopt },
        { "complete through", 37, { { VLTaskCompleteTroughKey, huge } }, nullptr, std::nullopt },
        { "resume", 37, { { VLTaskResumeKey, far } }, nullptr, std::nullopt },
        { "deadline", 37, { { VLTaskDeadlineKey, huge } }, nullptr, std::nullopt },
        { "constraint date", 37, { { VLTaskConstraintTypeKey, qint64(2) }, { VLTaskConstraintDateKey, far } },
            nullptr, std::nullopt },
        { "summary constraint date", 37, { { VLTaskSummaryConstraintDateKey, huge } }, nullptr, std::nullopt },
        { "old record's split", 32,
            { { VLTaskSplitDurationKey, 60 }, { VLTaskSplitStartKey, huge }, { VLTaskSplitFinishKey, huge } },
            nullptr, std::nullopt },
        { "old record's baseline start", 32, { { VLTaskBaseStartKey, far } }, nullptr, std::nullopt },
        { "duration", 37, { { VLTaskDurationKey, huge } }, duration, 0 },
        { "negative duration", 37, { { VLTaskDurationKey, qint64(-480) } }, duration, 0 },
        { "actual duration", 37, { { VLTaskActualDurationKey, qint64(VLMaximumMinutes) + 1 } }, actualDuration, 0 },
        { "split duration", 37, { { VLTaskSplitDurationKey, huge } }, splitDuration, 0 },
        { "work", 37, { { VLTaskWorkKey, huge } }, work, 0 },
        { "negative work", 37, { { VLTaskWorkKey, -huge } }, work, 0 },
        { "leveling delay", 37, { { VLTaskLevelingDelayKey, -huge } }, levelingDelay, 0 },
        { "leveling delay kept", 37, { { VLTaskLevelingDelayKey, qint64(-960) } }, levelingDelay, -960 },
        { "old record's baseline duration", 32, { { VLTaskBaseDurationKey, std::numeric_limits<qint32>::max() } },
            baseDuration, 0 },
        { "a long duration stays", 37, { { VLTaskDurationKey, qint64(400000) } }, duration, 400000 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto record = this->record(row.version);
        for (const auto &[key, value] : row.stored)
            record->set(key, value);
        const QByteArray data = archiveOf({ record });
        if (!row.read) {
            try {
                read(data);
                ADD_FAILURE() << "read without error";
            } catch (const VLArchiveException &exception) {
                EXPECT_TRUE(exception.isBadFileFormat());
            }
            continue;
        }
        const QList<VLTaskPtr> tasks = read(data);
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_EQ(row.field(*tasks.first()), *row.read);
    }
}

TEST_F(CodingFixture, DamagedArchivesAreRefused)
{
    const auto expectBadFile = [this](const QByteArray &data, const char *name) {
        try {
            read(data);
            ADD_FAILURE() << name << ": read without error";
        } catch (const VLArchiveException &exception) {
            EXPECT_TRUE(exception.isBadFileFormat()) << name;
        }
    };

    auto a = record(37);
    auto b = record(37);
    a->summary = b;
    b->summary = a;
    expectBadFile(archiveOf({ a, b }), "parents in a cycle");

    auto self = record(37);
    self->summary = self;
    expectBadFile(archiveOf({ self }), "its own parent");

    for (int count : { 10, 12 }) {
        auto damaged = record(37);
        std::vector<VLCodingPtr> baselines;
        for (int i = 0; i < count; ++i)
            baselines.push_back(std::make_shared<VLTaskBaseline>());
        damaged->lists.append({ VLTaskBaselinesKey, baselines });
        expectBadFile(archiveOf({ damaged }), "baseline count");
    }
}

} // namespace
