// Seeded property checks of the working-time arithmetic on four calendars:
// finishes and starts round-trip, the working time between computed dates is
// the duration used, and skipping whole weeks gives the dates of a plain walk
// through every day. The reference counts working minutes by scanning each
// day's intervals without the calendar's cache or week arithmetic.
#include "CalendarTestProject.h"

#include "VLCommons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

constexpr int kCases = 2500;

// Working minutes in [from, to), day by day through the uncached lookup.
qint64 referenceMinutes(const VLCalendar &calendar, VLDateTime from, VLDateTime to)
{
    qint64 minutes = 0;
    for (VLDateTime day = stripTime(from); day < to; day += 1440) {
        const VLCalendarWeekday *weekday = calendar.getCalendarDay(day);
        if (!weekday || !weekday->isWorkingDay())
            continue;
        for (int i = 0; i < weekday->validWorkingTimesCount(); ++i) {
            const VLDateTime start = std::max(from, day + weekday->fromTimeAtIndex(i));
            const VLDateTime end = std::min(to, day + weekday->toTimeAtIndex(i));
            if (end > start)
                minutes += end - start;
        }
    }
    return minutes;
}

// A record of work minutes starting (and, before it is computed, finishing) at date.
_VLDateData workFromDate(VLDateTime date, qint64 work)
{
    _VLDateData record;
    initDateData(&record);
    record.start = date;
    record.finish = date;
    record.duration = work;
    return record;
}

struct Fixture {
    const char *name;
    std::shared_ptr<VLCalendar> calendar;
};

class CalendarPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VLCalendar::createStandartCalendarsForProject(&project, project.calendars);
        const auto &standard = project.calendars[0];
        fixtures.push_back({ "standard", standard });
        fixtures.push_back({ "allDay", project.calendars[1] });
        fixtures.push_back({ "nightShift", project.calendars[2] });

        // A base with holidays, a working Saturday and a short day, and a
        // resource layer on it with its own week and exceptions.
        auto base = VLCalendar::calendarBasedOn(*standard, QStringLiteral("Company"));
        project.calendars.append(base);
        std::mt19937_64 random(20240101);
        for (int i = 0; i < 40; ++i) {
            const VLDateTime first = testDate(2023, 1, 1) + qint64(random() % 1400) * 1440;
            const VLDateTime last = first + qint64(random() % 6) * 1440;
            switch (random() % 3) {
            case 0:
                base->addException(*testRange(first, last, false));
                break;
            case 1:
                base->addException(*testRange(first, last, true, { { 540, 780 } }));
                break;
            default:
                base->addException(*testRange(first, last, true, { { 360, 600 }, { 660, 900 }, { 1200, 1440 } }));
                break;
            }
        }
        auto resource = VLCalendar::withBaseCalendar(base.get(), QStringLiteral("Resource"));
        project.resources.append(resource);
        auto tuesday = resource->resourceWeekDays()[1];
        tuesday->clearWorkingTimes();
        tuesday->setFromTime(600, 0);
        tuesday->setToTime(720, 0);
        tuesday->setFromTime(840, 1);
        tuesday->setToTime(1140, 1);
        tuesday->setIsEdited(true);
        resource->resourceWeekDays()[4]->setIsWorkingDay(false);
        resource->resourceWeekDays()[4]->setIsEdited(true);
        resource->resourceWeekDays()[6]->setIsWorkingDay(true);
        resource->resourceWeekDays()[6]->setIsEdited(true);
        for (int i = 0; i < 15; ++i) {
            const VLDateTime first = testDate(2023, 1, 1) + qint64(random() % 1400) * 1440;
            const VLDateTime last = first + qint64(random() % 10) * 1440;
            resource->addResourceException(*testRange(first, last, random() % 2 == 0, { { 0, 300 } }), false);
        }
        resource->mergeBaseCalendar();
        fixtures.push_back({ "layered", resource });
    }

    CalendarTestProject project;
    std::vector<Fixture> fixtures;
};

VLDateTime randomDate(std::mt19937_64 &random)
{
    return testDate(2023, 1, 1) + qint64(random() % (1400 * 1440));
}

TEST_F(CalendarPropertyTest, finishAndStartRoundTrip)
{
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        VLCalendar &calendar = *fixture.calendar;
        std::mt19937_64 random(7);
        for (int i = 0; i < kCases; ++i) {
            _VLDateData data;
            initDateData(&data);
            const VLDateTime start = randomDate(random);
            data.start = start;
            data.duration = 1 + qint64(random() % (20 * 480));
            calendar.calculateFinish(&data);
            const VLDateTime finish = data.finish;
            ASSERT_EQ(referenceMinutes(calendar, start, finish), data.duration) << "start " << start;
            // The finish is the earliest such date: the minute before it works.
            ASSERT_EQ(referenceMinutes(calendar, finish - 1, finish), 1) << "start " << start;

            _VLDateData back = data;
            back.start = nullDate;
            calendar.calculateStart(&back);
            // The latest start with that much work before the finish: nothing
            // works between the original start and it, and it is working time.
            ASSERT_EQ(referenceMinutes(calendar, back.start, finish), data.duration) << "finish " << finish;
            ASSERT_GE(back.start, start);
            ASSERT_EQ(referenceMinutes(calendar, start, back.start), 0);
            ASSERT_EQ(referenceMinutes(calendar, back.start, back.start + 1), 1);

            _VLDateData measured = data;
            measured.duration = -1;
            calendar.calculateDuration(&measured);
            ASSERT_EQ(measured.duration, data.duration);
        }
    }
}

TEST_F(CalendarPropertyTest, durationMatchesReference)
{
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        VLCalendar &calendar = *fixture.calendar;
        std::mt19937_64 random(11);
        for (int i = 0; i < kCases; ++i) {
            _VLDateData data;
            initDateData(&data);
            data.start = randomDate(random);
            // Mostly short spans, some over a year to cross many ranges.
            const qint64 span = i % 10 == 0 ? qint64(random() % (500 * 1440)) : qint64(random() % (40 * 1440));
            data.finish = data.start + span;
            calendar.calculateDuration(&data);
            ASSERT_EQ(data.duration, referenceMinutes(calendar, data.start, data.finish))
                << data.start << " " << data.finish;
        }
    }
}

TEST_F(CalendarPropertyTest, weekSkippingAgreesWithPlainDayWalk)
{
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        VLCalendar &fast = *fixture.calendar;
        const std::shared_ptr<VLCalendar> plain = fast.copy();
        plain->setUsesPlainDayWalk(true);
        std::mt19937_64 random(13);
        for (int i = 0; i < kCases; ++i) {
            const VLDateTime date = randomDate(random);
            const qint64 work = 1 + qint64(random() % (i % 10 == 0 ? 200 * 480 : 15 * 480));
            _VLDateData a = workFromDate(date, work);
            _VLDateData b = a;
            fast.calculateFinish(&a);
            plain->calculateFinish(&b);
            ASSERT_EQ(a.finish, b.finish);
            fast.calculateStart(&a);
            plain->calculateStart(&b);
            ASSERT_EQ(a.start, b.start);
            a.finish = date + qint64(random() % (300 * 1440));
            b.finish = a.finish;
            fast.calculateDuration(&a);
            plain->calculateDuration(&b);
            ASSERT_EQ(a.duration, b.duration);
            const qint64 offset = qint64(random() % 4001) - 2000;
            const bool milestone = random() % 2 == 0;
            ASSERT_EQ(
                fast.startForDate(date, offset, milestone, false), plain->startForDate(date, offset, milestone, false))
                << date << " " << offset;
            ASSERT_EQ(fast.finishForDate(date, offset, milestone, false),
                plain->finishForDate(date, offset, milestone, false))
                << date << " " << offset;
            const qint64 firstDay = VLCalendar::dayNumberOfDate(date);
            const qint64 lastDay = firstDay + qint64(random() % 800);
            ASSERT_EQ(fast.workingMinutesOfDays(firstDay, lastDay), plain->workingMinutesOfDays(firstDay, lastDay));
        }
    }
}

// A calendar asked thousands of times lays the days of its ranges out in a
// table and answers from it: the same dates as before it did and as a plain
// walk, at the table's edges (dates before the first range and after the
// last) and across them.
TEST_F(CalendarPropertyTest, calendarAskedOftenAgreesWithPlainDayWalk)
{
    // Ranges more than a century apart are not laid out: the ranges answer.
    const auto company = std::find_if(project.calendars.cbegin(), project.calendars.cend(),
        [](const auto &calendar) { return calendar->name() == QStringLiteral("Company"); });
    ASSERT_NE(company, project.calendars.cend());
    auto farApart = VLCalendar::calendarBasedOn(**company, QStringLiteral("Far apart"));
    farApart->addException(*testRange(testDate(2150, 3, 2), testDate(2150, 3, 4), false));
    fixtures.push_back({ "farApart", farApart });
    for (const Fixture &fixture : fixtures) {
        if (fixture.calendar->exceptions().isEmpty())
            continue;
        SCOPED_TRACE(fixture.name);
        const std::shared_ptr<VLCalendar> asked = fixture.calendar->copy();
        for (qint64 day = 0; day < 10000; ++day)
            asked->workingMinutesOfDays(8400 + day % 1500, 8400 + day % 1500 + day % 40);
        const std::shared_ptr<VLCalendar> fresh = fixture.calendar->copy();
        const std::shared_ptr<VLCalendar> plain = fixture.calendar->copy();
        plain->setUsesPlainDayWalk(true);
        std::mt19937_64 random(23);
        for (int i = 0; i < kCases; ++i) {
            const VLDateTime date = testDate(2022, 1, 1) + qint64(random() % (2000 * 1440));
            const qint64 work = 1 + qint64(random() % (i % 10 == 0 ? 300 * 480 : 15 * 480));
            const qint64 offset = qint64(random() % 8001) - 4000;
            const bool milestone = random() % 2 == 0;
            const qint64 firstDay = VLCalendar::dayNumberOfDate(date);
            const qint64 lastDay = firstDay + qint64(random() % 900);
            struct Answers {
                VLDateTime finish, start, startFor, finishFor;
                qint64 duration, days;
            };
            const auto answersOf = [&](VLCalendar &calendar) {
                _VLDateData data = workFromDate(date, work);
                calendar.calculateFinish(&data);
                const VLDateTime finish = data.finish;
                calendar.calculateStart(&data);
                data.finish = date + work * 3;
                calendar.calculateDuration(&data);
                return Answers { finish, data.start, calendar.startForDate(date, offset, milestone, false),
                    calendar.finishForDate(date, offset, milestone, false), data.duration,
                    calendar.workingMinutesOfDays(firstDay, lastDay) };
            };
            const Answers expected = answersOf(*plain);
            for (VLCalendar *calendar : { asked.get(), fresh.get() }) {
                const Answers got = answersOf(*calendar);
                ASSERT_EQ(got.finish, expected.finish) << date << " " << work;
                ASSERT_EQ(got.start, expected.start) << date << " " << work;
                ASSERT_EQ(got.startFor, expected.startFor) << date << " " << offset;
                ASSERT_EQ(got.finishFor, expected.finishFor) << date << " " << offset;
                ASSERT_EQ(got.duration, expected.duration) << date << " " << work;
                ASSERT_EQ(got.days, expected.days) << firstDay << " " << lastDay;
                ASSERT_EQ(calendar->curDay(date)->workingTime(), plain->curDay(date)->workingTime()) << date;
            }
        }
    }
}

// Searches that count whole weeks between exception ranges and step through
// the ranges themselves: a closed week where only ranges work (the search
// runs out past the last one), and a week with one working day under ranges
// every few weeks, with short and very long work either way.
TEST_F(CalendarPropertyTest, rangeCountingAgreesWithPlainDayWalk)
{
    std::mt19937_64 random(17);
    auto closed = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Closed weeks"));
    for (const auto &day : closed->weekDays())
        day->setIsWorkingDay(false);
    closed->updateSummaries();
    auto sparse = VLCalendar::calendarBasedOn(*project.calendars[0], QStringLiteral("Sparse"));
    for (int i = 0; i < 7; ++i) {
        if (i != 2)
            sparse->weekDays()[i]->setIsWorkingDay(false);
    }
    sparse->updateSummaries();
    for (qint64 i = 0; i < 60; ++i) {
        const VLDateTime first = testDate(2023, 1, 1) + i * 23 * 1440 + qint64(random() % 5) * 1440;
        const VLDateTime last = first + qint64(random() % 9) * 1440;
        closed->addException(*testRange(first, last, true, { { 480, 720 } }));
        sparse->addException(
            *testRange(first, last, random() % 3 != 0, { { 300, 360 }, { 600, 1000 } }));
    }
    for (const auto &calendar : { closed, sparse }) {
        SCOPED_TRACE(calendar->name().toStdString());
        const std::shared_ptr<VLCalendar> plain = calendar->copy();
        plain->setUsesPlainDayWalk(true);
        for (int i = 0; i < 400; ++i) {
            const VLDateTime date = testDate(2022, 12, 20) + qint64(random() % (1420 * 1440));
            const qint64 work = 1 + qint64(random() % (i % 4 == 0 ? 40000 : 3000));
            _VLDateData a = workFromDate(date, work);
            _VLDateData b = a;
            calendar->calculateFinish(&a);
            plain->calculateFinish(&b);
            ASSERT_EQ(a.finish, b.finish) << date << " " << work;
            a.finish = b.finish = date;
            calendar->calculateStart(&a);
            plain->calculateStart(&b);
            ASSERT_EQ(a.start, b.start) << date << " " << work;
        }
    }
}

TEST_F(CalendarPropertyTest, weekdayNumberingMatchesDateLibrary)
{
    for (VLDateTime date = testDate(1999, 12, 1); date < testDate(2000, 2, 1); date += 1440)
        ASSERT_EQ(VLCalendar::weekdayIndexOfDayNumber(VLCalendar::dayNumberOfDate(date)), gerDayOfWeek(date));
    EXPECT_EQ(VLCalendar::dayNumberOfDate(-1), -1);
}

} // namespace

// Adding many exception ranges at once gives every day the working time that
// adding them one by one gives, on a base calendar and on a resource layer,
// also where the ranges overlap each other and the ones already there.
TEST(CalendarBatchExceptions, agreeWithAddingOneByOne)
{
    for (const bool resourceLayer : { false, true }) {
        SCOPED_TRACE(resourceLayer ? "resource layer" : "base calendar");
        CalendarTestProject project;
        VLCalendar::createStandartCalendarsForProject(&project, project.calendars);
        auto oneByOneBase = VLCalendar::calendarBasedOn(*project.calendars[0], QStringLiteral("One by one"));
        auto batchBase = VLCalendar::calendarBasedOn(*project.calendars[0], QStringLiteral("Batch"));
        std::shared_ptr<VLCalendar> oneByOne = oneByOneBase, batch = batchBase;
        if (resourceLayer) {
            oneByOne = VLCalendar::withBaseCalendar(oneByOneBase.get(), QStringLiteral("R1"));
            batch = VLCalendar::withBaseCalendar(batchBase.get(), QStringLiteral("R2"));
        }
        std::mt19937_64 random(99);
        auto randomRanges = [&](int count) {
            VLCalendarWeekdayList ranges;
            for (int i = 0; i < count; ++i) {
                const VLDateTime first = testDate(2024, 1, 1) + qint64(random() % 300) * 1440;
                const VLDateTime last = first + qint64(random() % 12) * 1440;
                const auto kind = random() % 3;
                ranges.append(kind == 0 ? testRange(first, last, false)
                        : kind == 1     ? testRange(first, last, true, { { 540, 780 } })
                                        : testRange(first, last, true, { { 0, 300 } }));
            }
            return ranges;
        };
        auto add = [&](VLCalendar &calendar, const VLCalendarWeekday &day) {
            if (resourceLayer)
                calendar.addResourceException(day, false);
            else
                calendar.addException(day);
        };
        for (const auto &day : randomRanges(20)) {
            add(*oneByOne, *day);
            add(*batch, *day);
        }
        const VLCalendarWeekdayList added = randomRanges(200);
        for (const auto &day : added)
            add(*oneByOne, *day);
        if (resourceLayer)
            batch->addResourceExceptions(added, false);
        else
            batch->addExceptions(added);
        oneByOne->mergeBaseCalendar();
        batch->mergeBaseCalendar();
        for (VLDateTime day = testDate(2023, 12, 1); day < testDate(2025, 2, 1); day += 1440) {
            ASSERT_EQ(referenceMinutes(*batch, day, day + 1440), referenceMinutes(*oneByOne, day, day + 1440))
                << "day " << day;
            ASSERT_EQ(referenceMinutes(*batch, day + 540, day + 600), referenceMinutes(*oneByOne, day + 540, day + 600))
                << "day " << day;
        }
        for (qsizetype i = 1; i < batch->exceptions().size(); ++i)
            ASSERT_GT(batch->exceptions()[i]->fromDate(), batch->exceptions()[i - 1]->toDate());
    }
}
