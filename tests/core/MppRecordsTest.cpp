// The small var-data records of MPP files: recurrence patterns, resource
// availability, cost rate tables and the timephased work and cost blocks of
// assignments, decoded from built values.
#include "CoreTestSupport.h"
#include "TestDates.h"
#include "VLBaseline.h"
#include "VLMppRecurringTaskDataReader.h"
#include "VLMppResourceAvailabilityReader.h"
#include "VLMppResourceCostRateTableReader.h"
#include "VLMppTimephasedDataReader.h"
#include "VLMppUtility.h"
#include "VLRecurringTaskData.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A value of `size` zero bytes written at given positions.
struct RecordBytes {
    QByteArray bytes;
    explicit RecordBytes(int size)
        : bytes(size, '\0')
    {
    }
    RecordBytes &u16(int at, quint16 value)
    {
        qToLittleEndian(value, bytes.data() + at);
        return *this;
    }
    RecordBytes &i32(int at, qint32 value)
    {
        qToLittleEndian(value, bytes.data() + at);
        return *this;
    }
    RecordBytes &real(int at, double value)
    {
        qToLittleEndian(value, bytes.data() + at);
        return *this;
    }
    // A date as the files' 32-bit timestamp (tenths of minutes).
    RecordBytes &stamp(int at, VLDateTime date)
    {
        return i32(at, date == nullDate ? 0 : qint32((date + VLMppDateOriginOffsetMinutes) * 10));
    }
    // A date as a time word and a day word.
    RecordBytes &dayTime(int at, VLDateTime date)
    {
        const qint64 minutes = date + VLMppDateOriginOffsetMinutes;
        u16(at, quint16(minutes % 1440 * 10));
        return u16(at + 2, quint16(minutes / 1440));
    }
    const uchar *data() const { return reinterpret_cast<const uchar *>(bytes.constData()); }
    int size() const { return int(bytes.size()); }
};

// ---- Recurrence patterns ----

RecordBytes recurringValue()
{
    RecordBytes value(VLMppRecurringTaskDataReader::ValueSize);
    value.dayTime(4, at(2024, 3, 4, 8)).dayTime(8, at(2024, 6, 28, 17)).i32(12, 4800).u16(16, 7).u16(18, 12);
    value.u16(20, 4).u16(24, 1).u16(26, 2).u16(30, 1).u16(38, 1).u16(42, 1).u16(46, 3).u16(48, 2);
    value.u16(50, 3).u16(52, 5).u16(54, 6).u16(56, 15).u16(58, 9).u16(60, 0).u16(62, 4).u16(64, 11);
    return value.dayTime(68, at(2024, 12, 24));
}

TEST(MppRecurringTaskData, DecodesEveryField)
{
    const RecordBytes value = recurringValue();
    const auto pattern = VLMppRecurringTaskDataReader::recurringTaskDataWithData(value.data(), value.size());
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->start(), at(2024, 3, 4, 8));
    EXPECT_EQ(pattern->finish(), at(2024, 6, 28, 17));
    EXPECT_EQ(pattern->duration(), 480);
    EXPECT_EQ(pattern->durationFormat(), 7);
    EXPECT_EQ(pattern->occurrences(), 12);
    EXPECT_EQ(pattern->recurrenceType(), 2);
    EXPECT_TRUE(pattern->useEndDate());
    EXPECT_FALSE(pattern->dailyWorkday()) << "only a stored 1 is a set flag";
    EXPECT_FALSE(pattern->weeklySunday());
    EXPECT_TRUE(pattern->weeklyMonday());
    EXPECT_TRUE(pattern->weeklyFriday());
    EXPECT_FALSE(pattern->weeklySaturday());
    EXPECT_TRUE(pattern->monthlyRelative());
    EXPECT_FALSE(pattern->yearlyAbsolute());
    EXPECT_EQ(pattern->dailyFrequency(), 3);
    EXPECT_EQ(pattern->weeklyFrequency(), 2);
    EXPECT_EQ(pattern->monthlyRelativeOrdinal(), 2);
    EXPECT_EQ(pattern->monthlyRelativeDay(), 5);
    EXPECT_EQ(pattern->monthlyAbsoluteFrequency(), 6);
    EXPECT_EQ(pattern->monthlyAbsoluteDay(), 15);
    EXPECT_EQ(pattern->monthlyRelativeFrequency(), 9);
    EXPECT_EQ(pattern->yearlyRelativeOrdinal(), -1);
    EXPECT_EQ(pattern->yearlyRelativeDay(), 4);
    EXPECT_EQ(pattern->yearlyRelativeMonth(), 11);
    EXPECT_EQ(pattern->yearlyAbsoluteDate(), at(2024, 12, 24));
}

TEST(MppRecurringTaskData, CodesAndSignedDurations)
{
    const struct {
        quint16 code;
        qint32 type;
    } codes[] = {{1, 1}, {2, 0}, {4, 2}, {8, 3}, {16, 4}, {0, 0}, {0xFFFF, 0}};
    for (const auto &row : codes) {
        RecordBytes value = recurringValue();
        value.u16(20, row.code);
        EXPECT_EQ(VLMppRecurringTaskDataReader::recurringTaskDataWithData(value.data(), value.size())->recurrenceType(),
                  row.type)
            << "code " << row.code;
    }
    const struct {
        qint32 stored;
        qint64 minutes;
    } durations[] = {{4800, 480}, {-15, -1}, {9, 0}, {-4800, -480}};
    for (const auto &row : durations) {
        RecordBytes value = recurringValue();
        value.i32(12, row.stored);
        EXPECT_EQ(VLMppRecurringTaskDataReader::recurringTaskDataWithData(value.data(), value.size())->duration(),
                  row.minutes)
            << "stored " << row.stored;
    }
}

TEST(MppRecurringTaskData, ShortOrMissingValuesGiveNone)
{
    const RecordBytes value = recurringValue();
    EXPECT_FALSE(VLMppRecurringTaskDataReader::recurringTaskDataWithData(value.data(), 71));
    EXPECT_FALSE(VLMppRecurringTaskDataReader::recurringTaskDataWithData(value.data(), -72));
    EXPECT_FALSE(VLMppRecurringTaskDataReader::recurringTaskDataWithData(nullptr, 72));
}

// ---- Availability ----

RecordBytes availabilityValue(quint16 count, const QList<std::pair<VLDateTime, double>> &rows, VLDateTime end)
{
    RecordBytes value(12 + 20 * int(rows.size()) + 4);
    value.u16(0, count);
    for (int k = 0; k < rows.size(); ++k)
        value.stamp(12 + 20 * k, rows[k].first).real(16 + 20 * k, rows[k].second);
    return value.stamp(12 + 20 * int(rows.size()), end);
}

TEST(MppResourceAvailability, RowsEndWhereTheNextBegins)
{
    const RecordBytes value
        = availabilityValue(2, {{at(2024, 1, 1), 0.0}, {at(2024, 2, 1), 50.0}}, at(2024, 3, 1));
    const VLResourceAvailabilityList items
        = VLMppResourceAvailabilityReader::resourceAvailabilityWithData(value.data(), value.size());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(*items[0], VLResourceAvailabilityItem(at(2024, 2, 1), at(2024, 3, 1), 0.5));
}

TEST(MppResourceAvailability, DamagedValuesAreReadOnlyWithinTheirSize)
{
    const RecordBytes value = availabilityValue(
        2, {{at(2024, 1, 1), 100.0}, {at(2024, 2, 1), std::numeric_limits<double>::quiet_NaN()}}, at(2024, 3, 1));
    const struct {
        const char *name;
        quint16 count;
        int size;
        qsizetype items;
    } cases[] = {
        {"a not-a-number percentage is skipped", 2, value.size(), 1},
        {"a count beyond the value reads the rows that fit", 900, value.size(), 1},
        {"a row without the start that ends it is not read", 1, 12 + 20 + 3, 0},
        {"no count", 1, 1, 0},
        {"negative size", 1, -5, 0},
        {"count of zero", 0, value.size(), 0},
    };
    for (const auto &row : cases) {
        RecordBytes copy = value;
        copy.u16(0, row.count);
        EXPECT_EQ(VLMppResourceAvailabilityReader::resourceAvailabilityWithData(copy.data(), row.size).size(), row.items)
            << row.name;
    }
    EXPECT_TRUE(VLMppResourceAvailabilityReader::resourceAvailabilityWithData(nullptr, 100).isEmpty());
}

// ---- Cost rate tables ----

struct CostRow {
    double standard;
    quint16 standardFormat;
    double overtime;
    quint16 overtimeFormat;
    double perUse;
    VLDateTime end;
};

RecordBytes costRateValue(const QList<CostRow> &rows)
{
    RecordBytes value(16 + 44 * int(rows.size()));
    for (int k = 0; k < rows.size(); ++k) {
        const int row = 16 + 44 * k;
        value.real(row, rows[k].standard).u16(row + 8, rows[k].standardFormat);
        value.real(row + 16, rows[k].overtime).u16(row + 24, rows[k].overtimeFormat);
        value.real(row + 32, rows[k].perUse).stamp(row + 40, rows[k].end);
    }
    return value;
}

TEST(MppResourceCostRateTable, RowsChainFromOneEndToTheNext)
{
    const RecordBytes value
        = costRateValue({{3000.0, 9, 4500.0, 3, 2500.0, at(2010, 1, 1)}, {6000.0, 0, 0.0, 8, 0.0, nullDate}});
    const VLResourceCostRateTable items
        = VLMppResourceCostRateTableReader::costRateTableWithData(value.data(), value.size());
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->startDate(), nullDate);
    EXPECT_EQ(items[0]->endDate(), at(2010, 1, 1));
    EXPECT_DOUBLE_EQ(items[0]->standardRate(), 50.0);
    EXPECT_EQ(items[0]->standardRateFormat(), VLUnitFormat::Hours);
    EXPECT_DOUBLE_EQ(items[0]->overtimeRate(), 75.0);
    EXPECT_EQ(items[0]->overtimeRateFormat(), VLUnitFormat::Days);
    EXPECT_DOUBLE_EQ(items[0]->costPerUse(), 25.0);
    EXPECT_EQ(items[1]->startDate(), at(2010, 1, 1));
    EXPECT_EQ(items[1]->endDate(), lastDate);
    EXPECT_DOUBLE_EQ(items[1]->standardRate(), 100.0);
    EXPECT_EQ(items[1]->standardRateFormat(), VLUnitFormat::Hours);
    EXPECT_EQ(items[1]->overtimeRateFormat(), VLUnitFormat::NoTimeUnit);
}

TEST(MppResourceCostRateTable, RowsAreSortedByEndAndReadOnlyWhole)
{
    const RecordBytes value = costRateValue({{60.0, 2, 0, 2, 0, nullDate},
                                             {120.0, 2, 0, 2, 0, at(2011, 1, 1)},
                                             {180.0, 2, 0, 2, 0, at(2011, 1, 1)},
                                             {240.0, 2, 0, 2, 0, at(2010, 1, 1)}});
    const VLResourceCostRateTable items
        = VLMppResourceCostRateTableReader::costRateTableWithData(value.data(), value.size());
    QList<double> rates;
    for (const auto &item : items)
        rates.append(item->standardRate());
    EXPECT_EQ(rates, (QList<double>{4.0, 2.0, 3.0, 1.0})) << "earlier ends first, equal ends in file order";

    const struct {
        int size;
        qsizetype rows;
    } sizes[] = {{59, 0}, {60, 1}, {103, 1}, {104, 2}, {-1, 0}, {0, 0}};
    for (const auto &row : sizes)
        EXPECT_EQ(VLMppResourceCostRateTableReader::costRateTableWithData(value.data(), row.size).size(), row.rows)
            << "size " << row.size;
    EXPECT_TRUE(VLMppResourceCostRateTableReader::costRateTableWithData(nullptr, 200).isEmpty());
}

// ---- Timephased work and cost ----

struct WorkRecord {
    qint32 start; // 1/80 minute
    double cumulative;
    double perDay;
};

// An actual (20-byte records from 32) or planned (28-byte records from 40) block.
RecordBytes workBlock(bool planned, const QList<WorkRecord> &records, qint32 end, int count = -1)
{
    const int first = planned ? 40 : 32;
    const int width = planned ? 28 : 20;
    RecordBytes block(first + width * int(records.size()));
    block.u16(0, quint16(count < 0 ? records.size() : count)).i32(24, end);
    for (int k = 0; k < records.size(); ++k)
        block.i32(first + width * k, records[k].start)
            .real(first + width * k + 4, records[k].cumulative)
            .real(first + width * k + 12, records[k].perDay);
    return block;
}

struct TimephasedBlocks {
    VLMppTimephasedBlocks table{};
    QList<RecordBytes> kept;
    static constexpr int WholeBlock = std::numeric_limits<int>::min();
    TimephasedBlocks &set(int entry, const RecordBytes &block, int size = WholeBlock)
    {
        kept.append(block);
        table[entry] = {kept.last().data(), size == WholeBlock ? kept.last().size() : size};
        return *this;
    }
};

struct Period {
    qint32 offset;
    qint32 duration;
    double regular;
    double actualRegular;
    double actualOvertime;
    double cumulative;
};

QList<Period> periodsOf(const QList<VLMppTimephasedWorkDataItem> &records)
{
    QList<Period> periods;
    for (const auto &record : records)
        periods.append({record.offset, record.duration, record.regularWork, record.actualRegularWork,
                        record.actualOvertimeWork, record.cumulativeWork});
    return periods;
}

void expectPeriods(const QList<VLMppTimephasedWorkDataItem> &records, const QList<Period> &expected)
{
    const QList<Period> periods = periodsOf(records);
    ASSERT_EQ(periods.size(), expected.size());
    for (qsizetype i = 0; i < periods.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "period " << i);
        EXPECT_EQ(periods[i].offset, expected[i].offset);
        EXPECT_EQ(periods[i].duration, expected[i].duration);
        EXPECT_NEAR(periods[i].regular, expected[i].regular, 1e-9);
        EXPECT_NEAR(periods[i].actualRegular, expected[i].actualRegular, 1e-9);
        EXPECT_NEAR(periods[i].actualOvertime, expected[i].actualOvertime, 1e-9);
        EXPECT_NEAR(periods[i].cumulative, expected[i].cumulative, 1e-9);
    }
}

// The whole work list of an assignment, as the assignment reader asks for it.
QList<VLMppTimephasedWorkDataItem> assignmentWork(const VLMppTimephasedBlocks &blocks, bool *custom)
{
    const auto actual = VLMppTimephasedDataReader::timephasedActualWorkWithData(blocks, 1.0);
    const auto overtime = VLMppTimephasedDataReader::timephasedActualOvertimeWorkWithData(blocks);
    return VLMppTimephasedDataReader::timephasedWorkWithData(blocks, actual, overtime, 1.0, custom);
}

TEST(MppTimephasedWork, ActualRecordsThenPlannedOnes)
{
    TimephasedBlocks blocks;
    blocks.set(1, workBlock(false, {{0, 4800000, 120000}, {38400, 9600000, 120000}}, 76800));
    const auto actual = VLMppTimephasedDataReader::timephasedActualWorkWithData(blocks.table, 1.0);
    expectPeriods(actual, {{0, 480, 4800, 4800, 0, 4800}, {480, 480, 4800, 4800, 0, 9600}});
    EXPECT_DOUBLE_EQ(actual[0].workPerDay, 5760.0);
    EXPECT_TRUE(actual[0].modified);

    bool custom = true;
    EXPECT_TRUE(assignmentWork(blocks.table, &custom).isEmpty()) << "without a planned block the actual work is not listed";
    EXPECT_FALSE(custom);

    blocks.set(0, workBlock(true, {{0, 2400000, 2000}, {19200, 2400000, 0}}, 38400));
    const auto work = assignmentWork(blocks.table, &custom);
    expectPeriods(work, {{0, 480, 4800, 4800, 0, 4800},
                         {480, 480, 4800, 4800, 0, 9600},
                         {960, 240, 2400, 0, 0, 12000},
                         {1200, 240, 0, 0, 0, 12000}});
    EXPECT_DOUBLE_EQ(work[2].workPerDay, 6.0);
    EXPECT_FALSE(work[3].modified);
    EXPECT_TRUE(custom) << "the actual periods hold edited work";

    blocks.set(0, workBlock(true, {}, 0));
    expectPeriods(assignmentWork(blocks.table, &custom),
                  {{0, 480, 4800, 4800, 0, 4800}, {480, 480, 4800, 4800, 0, 9600}});
}

TEST(MppTimephasedWork, OvertimeIsLaidOverThePeriodsItCovers)
{
    TimephasedBlocks blocks;
    blocks.set(0, workBlock(true, {{0, 480000, 0}}, 38400));
    blocks.set(2, workBlock(false, {{19200, 120000, 0}}, 28800));
    bool custom = false;
    expectPeriods(assignmentWork(blocks.table, &custom),
                  {{0, 240, 240, 0, 0, 240}, {240, 120, 120, 0, 120, 480}, {360, 120, 120, 0, 0, 600}});
    EXPECT_TRUE(custom);

    // Overtime reaching past the last period leaves its rest at the end.
    blocks.set(2, workBlock(false, {{28800, 240000, 0}}, 48000));
    expectPeriods(assignmentWork(blocks.table, &custom),
                  {{0, 360, 360, 0, 0, 360}, {360, 120, 120, 0, 120, 600}, {480, 120, 0, 120, 120, 720}});

    // Without any planned periods the overtime records are the list.
    blocks.table[0] = {};
    expectPeriods(assignmentWork(blocks.table, &custom), {{360, 240, 0, 240, 240, 240}});
    EXPECT_TRUE(custom);
}

TEST(MppTimephasedWork, OvertimeModifiedFlagFollowsThePlannedBlock)
{
    const struct {
        quint16 first;
        quint16 second;
        bool firstModified;
        bool secondModified;
    } cases[] = {{0x1000, 0x0000, true, true}, {0x0000, 0x0001, false, false}, {0x2000, 0x3000, true, true}};
    for (const auto &row : cases) {
        RecordBytes planned = workBlock(true, {{0, 480000, 0}}, 38400);
        planned.bytes.resize(80);
        planned.u16(52, row.first).u16(72, row.second);
        TimephasedBlocks blocks;
        blocks.set(0, planned).set(2, workBlock(false, {{0, 60000, 0}, {4800, 120000, 0}}, 9600));
        const auto overtime = VLMppTimephasedDataReader::timephasedActualOvertimeWorkWithData(blocks.table);
        ASSERT_EQ(overtime.size(), 2);
        EXPECT_EQ(overtime[0].modified, row.firstModified) << row.first;
        EXPECT_EQ(overtime[1].modified, row.secondModified) << row.second;
    }
    TimephasedBlocks unknown;
    unknown.set(2, workBlock(false, {{0, 60000, 0}}, 4800));
    EXPECT_FALSE(VLMppTimephasedDataReader::timephasedActualOvertimeWorkWithData(unknown.table)[0].modified);
}

TEST(MppTimephasedWork, DamagedBlocksAreReadWithinTheirSize)
{
    const RecordBytes actual = workBlock(false, {{0, 4800000, 0}, {38400, 9600000, 0}}, 76800);
    const struct {
        const char *name;
        int count;
        int size;
        qsizetype records;
    } cases[] = {
        {"whole", 2, actual.size(), 2},
        {"count beyond the block", 60000, actual.size(), 2},
        {"last record cut short", 2, actual.size() - 1, 1},
        {"only the header", 2, 28, 0},
        {"no count", 2, 1, 0},
        {"negative size", 2, -20, 0},
        {"count of zero", 0, actual.size(), 0},
    };
    for (const auto &row : cases) {
        RecordBytes block = actual;
        block.u16(0, quint16(row.count));
        TimephasedBlocks blocks;
        blocks.set(1, block, row.size).set(0, block, row.size).set(2, block, row.size);
        EXPECT_EQ(VLMppTimephasedDataReader::timephasedActualWorkWithData(blocks.table, 1.0).size(), row.records)
            << row.name;
        bool custom = false;
        assignmentWork(blocks.table, &custom); // must stay within the blocks as well
    }
    bool custom = true;
    EXPECT_TRUE(assignmentWork(VLMppTimephasedBlocks{}, &custom).isEmpty());
    EXPECT_FALSE(custom);
}

struct BaselineBlocks : testing::Test {
    void SetUp() override
    {
        task = fixture.addTask(QStringLiteral("Build"), nullptr, 5 * Day);
        baseline = task->baselineAtIndex(2);
        baseline->setStart(task->start());
        baseline->setFinish(task->finish());
        baseline->setDuration(5 * Day);
    }
    // The task's start on the standard calendar plus whole working days.
    VLDateTime workday(int days) const { return task->calcCalendar()->finishForDate(task->start(), days * Day, false, false); }

    TestProject fixture;
    VLTask *task = nullptr;
    VLBaseline *baseline = nullptr;
};

TEST_F(BaselineBlocks, WorkPeriodsSkipRepeatedTotals)
{
    // {finish, cumulative work, next start}; the second record repeats the first total.
    RecordBytes block(48 + 40 * 3);
    block.i32(44, 0); // no date: the baseline's start
    const VLDateTime nextStarts[] = {workday(1), workday(2), workday(3)};
    const double totals[] = {480000, 480000, 1440000};
    const VLDateTime finishes[] = {workday(1), workday(2), workday(4)};
    for (int k = 0; k < 3; ++k)
        block.stamp(48 + 40 * k + 16, finishes[k]).real(48 + 40 * k + 20, totals[k]).stamp(48 + 40 * k + 36, nextStarts[k]);
    TimephasedBlocks blocks;
    blocks.set(3 + 2, block);
    const auto records = VLMppTimephasedDataReader::timephasedBaselineWorkWithData(blocks.table, 2, task);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].start, baseline->start());
    EXPECT_EQ(records[0].finish, workday(1));
    EXPECT_EQ(records[0].offset, 0);
    EXPECT_EQ(records[0].duration, Day);
    EXPECT_DOUBLE_EQ(records[0].regularWork, 480.0);
    EXPECT_EQ(records[1].start, nextStarts[1]) << "the block, not the previous finish, says where it starts";
    EXPECT_EQ(records[1].offset, 2 * Day);
    EXPECT_EQ(records[1].duration, 2 * Day);
    EXPECT_DOUBLE_EQ(records[1].regularWork, 960.0);
    EXPECT_DOUBLE_EQ(records[1].cumulativeWork, 1440.0);

    EXPECT_TRUE(VLMppTimephasedDataReader::timephasedBaselineWorkWithData(blocks.table, 1, task).isEmpty());
    EXPECT_TRUE(VLMppTimephasedDataReader::timephasedBaselineWorkWithData(blocks.table, 11, task).isEmpty());
    EXPECT_TRUE(VLMppTimephasedDataReader::timephasedBaselineWorkWithData(blocks.table, 2, nullptr).isEmpty());
    blocks.set(3 + 2, block, 87);
    EXPECT_TRUE(VLMppTimephasedDataReader::timephasedBaselineWorkWithData(blocks.table, 2, task).isEmpty());
    blocks.set(3 + 2, block, 127);
    EXPECT_EQ(VLMppTimephasedDataReader::timephasedBaselineWorkWithData(blocks.table, 2, task).size(), 1);
}

TEST_F(BaselineBlocks, CostPeriodsStartAtTheLastFinish)
{
    RecordBytes block(36 + 20 * 3);
    block.stamp(32, task->start());
    const double totals[] = {10000, 10000, 35000};
    const VLDateTime finishes[] = {workday(1), workday(2), workday(5)};
    for (int k = 0; k < 3; ++k)
        block.real(36 + 20 * k + 8, totals[k]).stamp(36 + 20 * k + 16, finishes[k]);
    TimephasedBlocks blocks;
    blocks.set(14 + 2, block);
    const auto records = VLMppTimephasedDataReader::timephasedBaselineCostWithData(blocks.table, 2, task);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].start, task->start());
    EXPECT_EQ(records[0].duration, Day);
    EXPECT_DOUBLE_EQ(records[0].cost, 100.0);
    EXPECT_EQ(records[1].start, workday(1));
    EXPECT_EQ(records[1].offset, Day);
    EXPECT_EQ(records[1].finish, workday(5));
    EXPECT_EQ(records[1].duration, 4 * Day);
    EXPECT_DOUBLE_EQ(records[1].cost, 250.0);
    EXPECT_DOUBLE_EQ(records[1].cumulativeCost, 350.0);

    blocks.set(14 + 2, block, 55);
    EXPECT_TRUE(VLMppTimephasedDataReader::timephasedBaselineCostWithData(blocks.table, 2, task).isEmpty());
    blocks.set(14 + 2, block, 95);
    EXPECT_EQ(VLMppTimephasedDataReader::timephasedBaselineCostWithData(blocks.table, 2, task).size(), 1);
}

} // namespace
