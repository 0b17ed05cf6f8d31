// Worked examples of the working-time arithmetic, mostly on the standard
// calendar (Monday to Friday 08:00-12:00, 13:00-17:00). 2024-01-01 is a Monday.
#include "CalendarTestProject.h"

#include "VLCommons.h"
#include "VLSideBySide.h"

#include <gtest/gtest.h>

#include <QtCore/QThreadPool>

#include <future>
#include <latch>
#include <set>
#include <thread>
#include <vector>

namespace
{

enum class Kind { Standard, AllDay, NightShift, NoWorkingTime };
enum class Op { Finish, Start, Duration, StartForDate, FinishForDate, ValidateStartForward, ValidateStartBackward };

struct Case {
    const char *name;
    Kind kind;
    Op op;
    VLDateTime date; // start, finish or the date moved
    VLDateTime other; // finish for Duration
    qint64 value; // duration or offset
    VLDateTime expected; // a date, or minutes for Duration
    qint64 split = 0;
    bool elapsed = false;
    bool milestone = false;
};

VLDateTime d(qint64 day, qint64 hour, qint64 minute = 0)
{
    return testDate(2024, 1, day, hour, minute);
}

const Case cases[] = {
    { "finishFullDay", Kind::Standard, Op::Finish, d(1, 8), 0, 480, d(1, 17) },
    { "finishAtIntervalEnd", Kind::Standard, Op::Finish, d(1, 8), 0, 240, d(1, 12) },
    { "finishNextMorning", Kind::Standard, Op::Finish, d(1, 8), 0, 481, d(2, 8, 1) },
    { "finishOverWeekend", Kind::Standard, Op::Finish, d(5, 16), 0, 120, d(8, 9) },
    { "finishFromSaturday", Kind::Standard, Op::Finish, d(6, 10), 0, 60, d(8, 9) },
    { "finishFromBreak", Kind::Standard, Op::Finish, d(1, 12, 30), 0, 60, d(1, 14) },
    { "finishZeroDuration", Kind::Standard, Op::Finish, d(1, 10), 0, 0, d(1, 10) },
    { "finishNegativeDuration", Kind::Standard, Op::Finish, d(1, 10), 0, -5, d(1, 10) },
    { "finishElapsedWithSplit", Kind::Standard, Op::Finish, d(5, 16), 0, 120, d(5, 18, 30), 30, true },
    { "startFullDay", Kind::Standard, Op::Start, d(1, 17), 0, 480, d(1, 8) },
    { "startFromBreak", Kind::Standard, Op::Start, d(1, 12, 30), 0, 240, d(1, 8) },
    { "startPreviousDay", Kind::Standard, Op::Start, d(2, 9), 0, 120, d(1, 16) },
    { "startZeroDuration", Kind::Standard, Op::Start, d(1, 10), 0, 0, d(1, 10) },
    // A finish at 00:00 stands for the end of the previous day, whose whole
    // working time lies before it (the day ends at 17:00, not at 24:00).
    { "startFromMidnightTwoDays", Kind::Standard, Op::Start, d(3, 0), 0, 960, d(1, 8) },
    { "startFromMidnightOneMinuteMore", Kind::Standard, Op::Start, d(3, 0), 0, 481, d(1, 16, 59) },
    { "startFromMidnightAfterWeekend", Kind::Standard, Op::Start, d(8, 0), 0, 480, d(5, 8) },
    { "durationMorning", Kind::Standard, Op::Duration, d(1, 8), d(1, 12, 30), 0, 240 },
    { "durationFromNine", Kind::Standard, Op::Duration, d(1, 9), d(1, 12, 30), 0, 180 },
    { "durationToMidnight", Kind::Standard, Op::Duration, d(1, 10), d(2, 0), 0, 360 },
    { "durationThreeWeeks", Kind::Standard, Op::Duration, d(1, 8), d(19, 17), 0, 7200 },
    { "durationSplitLongerThanSpan", Kind::Standard, Op::Duration, d(1, 8), d(1, 9), 0, 0, 100 },
    // The split that calculateFinish added comes off again, elapsed or not.
    { "durationElapsedWithSplit", Kind::Standard, Op::Duration, d(5, 16), d(5, 18, 30), 0, 120, 30, true },
    { "startForDateSameDay", Kind::Standard, Op::StartForDate, d(8, 10), 0, -60, d(8, 9) },
    { "startForDatePreviousFriday", Kind::Standard, Op::StartForDate, d(8, 10), 0, -180, d(5, 16) },
    { "startForDateForward", Kind::Standard, Op::StartForDate, d(1, 11), 0, 60, d(1, 13) },
    { "finishForDateWholeDayBack", Kind::Standard, Op::FinishForDate, d(3, 17), 0, -480, d(3, 0) },
    { "finishForDateTwoDaysBack", Kind::Standard, Op::FinishForDate, d(3, 17), 0, -960, d(2, 0) },
    { "finishForDateForward", Kind::Standard, Op::FinishForDate, d(1, 10), 0, 180, d(1, 14) },
    { "finishForDateUsesUpDay", Kind::Standard, Op::FinishForDate, d(5, 10), 0, 360, d(8, 0) },
    { "validateStartForward", Kind::Standard, Op::ValidateStartForward, d(1, 12, 30), 0, 0, d(1, 13) },
    { "validateStartBackward", Kind::Standard, Op::ValidateStartBackward, d(1, 12, 30), 0, 0, d(1, 8) },
    { "validateMilestoneAtIntervalEnd", Kind::Standard, Op::ValidateStartForward, d(1, 12), 0, 0, d(1, 12), 0, false,
        true },
    { "validateMilestoneAfterIntervalEnd", Kind::Standard, Op::ValidateStartForward, d(1, 17, 1), 0, 0, d(2, 8), 0,
        false, true },
    { "nightShiftFinishAtMidnight", Kind::NightShift, Op::Finish, d(5, 23), 0, 60, d(6, 0) },
    { "nightShiftStartFromMidnight", Kind::NightShift, Op::Start, d(6, 0), 0, 60, d(5, 23) },
    { "nightShiftAcrossBreak", Kind::NightShift, Op::Finish, d(2, 2), 0, 120, d(2, 5) },
    { "allDayFinish", Kind::AllDay, Op::Finish, d(6, 23), 0, 120, d(7, 1) },
    { "allDayStartAt2359", Kind::AllDay, Op::Start, d(6, 23, 59), 0, 59, d(6, 23) },
    { "noWorkingTimeFinish", Kind::NoWorkingTime, Op::Finish, d(1, 8), 0, 480, d(1, 8) },
    { "noWorkingTimeStart", Kind::NoWorkingTime, Op::Start, d(1, 8), 0, 480, d(1, 8) },
    { "noWorkingTimeFinishForDate", Kind::NoWorkingTime, Op::FinishForDate, d(1, 8), 0, -60, d(1, 8) },
    { "noWorkingTimeValidate", Kind::NoWorkingTime, Op::ValidateStartForward, d(1, 8), 0, 0, d(1, 8) },
};

class CalendarArithmeticTest : public ::testing::TestWithParam<Case>
{
protected:
    std::shared_ptr<VLCalendar> calendarOf(Kind kind)
    {
        QList<std::shared_ptr<VLCalendar>> standard;
        VLCalendar::createStandartCalendarsForProject(&project, standard);
        switch (kind) {
        case Kind::Standard:
            return standard[0];
        case Kind::AllDay:
            return standard[1];
        case Kind::NightShift:
            return standard[2];
        case Kind::NoWorkingTime: {
            auto calendar = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Closed"));
            for (const auto &day : calendar->weekDays())
                day->setIsWorkingDay(false);
            calendar->updateSummaries();
            return calendar;
        }
        }
        return nullptr;
    }
    CalendarTestProject project;
};

TEST_P(CalendarArithmeticTest, workedExample)
{
    const Case &c = GetParam();
    auto calendar = calendarOf(c.kind);
    _VLDateData data;
    initDateData(&data);
    data.duration = c.value;
    data.splitDuration = c.split;
    data.durationEnumerated = c.elapsed;
    switch (c.op) {
    case Op::Finish:
        data.start = c.date;
        calendar->calculateFinish(&data);
        EXPECT_EQ(data.finish, c.expected);
        break;
    case Op::Start:
        data.finish = c.date;
        calendar->calculateStart(&data);
        EXPECT_EQ(data.start, c.expected);
        break;
    case Op::Duration:
        data.start = c.date;
        data.finish = c.other;
        data.duration = -1;
        calendar->calculateDuration(&data);
        EXPECT_EQ(data.duration, c.expected);
        break;
    case Op::StartForDate:
        EXPECT_EQ(calendar->startForDate(c.date, c.value, c.milestone, c.elapsed), c.expected);
        break;
    case Op::FinishForDate:
        EXPECT_EQ(calendar->finishForDate(c.date, c.value, c.milestone, c.elapsed), c.expected);
        break;
    case Op::ValidateStartForward:
        EXPECT_EQ(calendar->validateStartForDate(c.date, true, c.milestone, c.elapsed), c.expected);
        break;
    case Op::ValidateStartBackward:
        EXPECT_EQ(calendar->validateStartForDate(c.date, false, c.milestone, c.elapsed), c.expected);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, CalendarArithmeticTest, ::testing::ValuesIn(cases),
    [](const auto &info) { return std::string(info.param.name); });

class CalendarArithmeticFixture : public ::testing::Test
{
protected:
    void SetUp() override { VLCalendar::createStandartCalendarsForProject(&project, calendars); }
    CalendarTestProject project;
    QList<std::shared_ptr<VLCalendar>> calendars;
};

TEST_F(CalendarArithmeticFixture, exceptionInsideLongSpanIsCounted)
{
    VLCalendar &standard = *calendars[0];
    standard.addException(*testRange(d(10, 0), d(10, 0), false));
    _VLDateData data;
    initDateData(&data);
    data.start = d(1, 8);
    data.finish = d(19, 17);
    standard.calculateDuration(&data);
    EXPECT_EQ(data.duration, 6720);
}

TEST_F(CalendarArithmeticFixture, elapsedSplitDurationDoesNotGrowOnRecomputation)
{
    VLCalendar &standard = *calendars[0];
    _VLDateData data;
    initDateData(&data);
    data.durationEnumerated = true;
    data.start = d(5, 16);
    data.duration = 120;
    data.splitDuration = 30;
    for (int round = 0; round < 5; ++round) {
        standard.calculateFinish(&data);
        standard.calculateDuration(&data);
    }
    EXPECT_EQ(data.duration, 120);
    EXPECT_EQ(data.finish, d(5, 18, 30));
}

TEST_F(CalendarArithmeticFixture, validDates)
{
    VLCalendar &standard = *calendars[0];
    EXPECT_TRUE(standard.isValidFinishDate(d(1, 10), false, false));
    EXPECT_FALSE(standard.isValidFinishDate(d(1, 8), false, false));
    EXPECT_TRUE(standard.isValidFinishDate(d(1, 12), false, false));
    EXPECT_FALSE(standard.isValidStartDate(d(6, 10), false, false));
    EXPECT_TRUE(standard.isValidStartDate(d(6, 10), false, true));
    EXPECT_FALSE(standard.isValidStartDate(nullDate, false, true));
    for (qint64 minute = 0; minute < 1440; minute += 7)
        EXPECT_TRUE(calendars[1]->isValidStartDate(d(6, 0) + minute, false, false));
    // The end of Friday's last night interval, written as Saturday 00:00.
    EXPECT_TRUE(calendars[2]->isValidFinishDate(d(6, 0), false, false));
}

TEST_F(CalendarArithmeticFixture, nearestStartsAndFinishes)
{
    VLCalendar &standard = *calendars[0];
    EXPECT_EQ(standard.nextStartForDate(d(5, 17, 30)), d(8, 8));
    EXPECT_EQ(standard.prevStartForDate(d(8, 7)), d(5, 13));
    EXPECT_EQ(standard.nextFinishForDate(d(1, 12, 30)), d(1, 17));
    EXPECT_EQ(standard.prevFinishForDate(d(8, 0)), d(5, 17));
    EXPECT_EQ(standard.finishForStartDate(d(1, 0)), d(1, 17));
    EXPECT_EQ(standard.finishForStartDate(d(6, 0)), d(6, 0));
    // 23:59 is a time of its own, not the end of its day: the nearest interval
    // end at or before it is the end of the day before.
    EXPECT_EQ(calendars[1]->prevFinishForDate(d(6, 23, 59)), d(6, 0));
}

TEST_F(CalendarArithmeticFixture, workingMinutesOfDayParts)
{
    VLCalendar &standard = *calendars[0];
    EXPECT_EQ(standard.workingTimeInMinutesForDate(d(1, 15)), 480);
    EXPECT_EQ(standard.workingTimeInMinutesForDate(d(6, 15)), 0);
    EXPECT_EQ(standard.workingTimeInMinutesForDate(lastDate), 0);
    EXPECT_EQ(standard.workingTimeInMinutesUntilDate(d(1, 12, 30)), 240);
    EXPECT_EQ(standard.workingTimeInMinutesUntilDate(d(1, 0)), 0);
    EXPECT_EQ(standard.workingTimeInMinutesSinceDate(d(1, 12, 30)), 240);
    EXPECT_EQ(standard.workingTimeInMinutesFromDate(d(1, 9), d(1, 14)), 240);
    EXPECT_EQ(standard.calculateVarianzFrom(d(2, 9), d(1, 9)), 480);
    EXPECT_EQ(standard.calculateVarianzFrom(d(1, 9), d(2, 9)), -480);
    EXPECT_EQ(standard.calculateVarianzFrom(d(1, 9), d(1, 9)), 0);
}

TEST_F(CalendarArithmeticFixture, calendarWithoutWorkingTimeAnswersAtOnce)
{
    auto closed = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Closed"));
    EXPECT_TRUE(closed->hasWorkingTime());
    for (const auto &day : closed->weekDays())
        day->setIsWorkingDay(false);
    closed->updateSummaries();
    EXPECT_FALSE(closed->hasWorkingTime());
    EXPECT_EQ(closed->nextStartForDate(d(1, 8)), d(1, 8));
    EXPECT_EQ(closed->prevFinishForDate(d(1, 8)), d(1, 8));
    EXPECT_EQ(closed->startForDate(d(1, 8), -60, false, false), d(1, 8));
    EXPECT_EQ(closed->finishForDate(d(1, 8), 60, false, false), d(1, 8));
    // One working exception day is all the time there is.
    closed->addException(*testRange(d(3, 0), d(3, 0), true));
    EXPECT_TRUE(closed->hasWorkingTime());
    _VLDateData data;
    initDateData(&data);
    data.start = d(1, 8);
    data.duration = 240;
    closed->calculateFinish(&data);
    EXPECT_EQ(data.finish, d(3, 12));
    data.duration = 600;
    closed->calculateFinish(&data);
    EXPECT_EQ(data.finish, d(1, 8));
    closed->setUsesPlainDayWalk(true);
    closed->calculateFinish(&data);
    EXPECT_EQ(data.finish, d(1, 8));
}

} // namespace

// Threads side by side may ask the same calendar: each keeps its own place
// in the exception days, so each gets the answers the calling thread gets
// alone, whatever order the questions come in.
TEST_F(CalendarArithmeticFixture, threadsSideBySideAskTheSameCalendarAlike)
{
    VLCalendar &standard = *calendars[0];
    // A holiday every eleventh day over two years, and a working Saturday
    // every seventh week.
    for (qint64 day = 3; day < 730; day += 11)
        standard.addException(*testRange(d(1, 0) + day * 1440, d(1, 0) + day * 1440, false));
    for (qint64 week = 1; week < 104; week += 7)
        standard.addException(*testRange(d(6, 0) + week * 7 * 1440, d(6, 0) + week * 7 * 1440, true));
    struct Answer {
        VLDateTime finish;
        qint64 duration;
        bool operator==(const Answer &) const = default;
    };
    const auto ask = [&standard](size_t question) {
        _VLDateData data;
        initDateData(&data);
        data.start = d(1, 8) + qint64(question % 600) * 1440 + qint64(question % 7) * 60;
        data.duration = 60 + qint64(question % 37) * 480;
        standard.calculateFinish(&data);
        _VLDateData back;
        initDateData(&back);
        back.start = data.start;
        back.finish = data.finish + qint64(question % 5) * 1440;
        standard.calculateDuration(&back);
        return Answer { data.finish, back.duration };
    };
    constexpr size_t questions = 6000;
    std::vector<Answer> alone(questions);
    for (size_t i = 0; i < questions; ++i)
        alone[i] = ask(i);
    // Each job walks the questions from its own start, so that the threads'
    // places in the calendar lie far apart.
    constexpr size_t jobs = 64;
    std::vector<std::vector<Answer>> sideBySide(jobs, std::vector<Answer>(questions));
    VLRunSideBySide(8, jobs, [&](size_t job) {
        for (size_t k = 0; k < questions; ++k) {
            const size_t i = (k + job * 997) % questions;
            sideBySide[job][i] = ask(i);
        }
    });
    for (size_t job = 0; job < jobs; ++job)
        EXPECT_TRUE(sideBySide[job] == alone) << "job " << job;
}

// A pool thread keeps its place in a calendar between jobs: once the
// calendar changes, or dies and another one takes its address, that place
// is not its any more, and the thread answers for the calendar as it now
// stands.
TEST_F(CalendarArithmeticFixture, aThreadThatAskedBeforeAChangeAnswersAsTheCalendarNowStands)
{
    // One thread that stays for all the questions (waitForDone would end
    // it).
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    std::set<std::thread::id> threads;
    const auto finishOnPool = [&](VLCalendar &calendar, VLDateTime start, qint64 duration) {
        std::promise<VLDateTime> finish;
        pool.start([&] {
            threads.insert(std::this_thread::get_id());
            _VLDateData data;
            initDateData(&data);
            data.start = start;
            data.duration = duration;
            calendar.calculateFinish(&data);
            finish.set_value(data.finish);
        });
        return finish.get_future().get();
    };
    VLCalendar &standard = *calendars[0];
    EXPECT_EQ(finishOnPool(standard, d(2, 8), 60), d(2, 9));
    // The Tuesday the thread looked at last becomes a holiday.
    standard.addException(*testRange(d(2, 0), d(2, 0), false));
    EXPECT_EQ(finishOnPool(standard, d(2, 8), 60), d(3, 9));

    for (int round = 0; round < 20; ++round) {
        auto made = std::make_shared<VLCalendar>(nullptr, QStringLiteral("Made"));
        const VLDateTime day = d(2 + round % 3, 0);
        EXPECT_EQ(finishOnPool(*made, day + 8 * 60, 60), day + 9 * 60);
        made.reset();
        // Likely at the same address: a holiday where the last one worked.
        auto closed = std::make_shared<VLCalendar>(nullptr, QStringLiteral("Closed"));
        closed->addException(*testRange(day, day, false));
        EXPECT_EQ(finishOnPool(*closed, day + 8 * 60, 60), day + 1440 + 9 * 60) << "round " << round;
    }
    EXPECT_EQ(threads.size(), 1u);
}

// What a calendar makes on first use while only read (the shared copy handed
// to assignments, the default week, a resource calendar's own week) is made
// once however many threads ask for it at the same moment: every thread gets
// the same copy and the same days.
TEST_F(CalendarArithmeticFixture, threadsAskingAtOnceGetWhatTheCalendarMadeOnce)
{
    constexpr int threads = 8;
    for (int round = 0; round < 50; ++round) {
        const auto resource = VLCalendar::withBaseCalendar(calendars[0].get(), QStringLiteral("Resource"));
        const QString copyName = QStringLiteral("Copy");
        std::vector<const VLCalendar *> copies(threads);
        std::vector<const VLCalendarWeekday *> firstDefaultDays(threads);
        std::vector<const VLCalendarWeekday *> firstOwnDays(threads);
        std::vector<qsizetype> ownDayCounts(threads);
        std::latch start(threads);
        std::vector<std::thread> running;
        for (int i = 0; i < threads; ++i) {
            running.emplace_back([&, i] {
                start.arrive_and_wait();
                copies[i] = resource->sharedCopy(copyName).get();
                firstDefaultDays[i] = resource->defaultWeekDays().value(0).get();
                const VLCalendarWeekdayList &own = resource->resourceWeekDays();
                ownDayCounts[i] = own.size();
                firstOwnDays[i] = own.value(0).get();
            });
        }
        for (std::thread &thread : running)
            thread.join();
        for (int i = 0; i < threads; ++i) {
            EXPECT_EQ(copies[i], copies[0]) << "round " << round << " thread " << i;
            EXPECT_EQ(firstDefaultDays[i], firstDefaultDays[0]) << "round " << round << " thread " << i;
            EXPECT_EQ(firstOwnDays[i], firstOwnDays[0]) << "round " << round << " thread " << i;
            EXPECT_EQ(ownDayCounts[i], 7) << "round " << round << " thread " << i;
        }
        EXPECT_EQ(resource->sharedCopy(copyName).get(), copies[0]);
    }
}
