// Days, exception ranges, resource layers and the combining of calendars.
// 2024-01-01 is a Monday.
#include "CalendarTestProject.h"

#include "VLCalendarException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

VLDateTime jan(qint64 day)
{
    return testDate(2024, 1, day);
}

std::shared_ptr<VLCalendarWeekday> dayWith(std::initializer_list<std::pair<int, int>> intervals, qint32 type = 1)
{
    auto day = std::make_shared<VLCalendarWeekday>(nullDate, nullDate, type, intervals.size() > 0);
    day->clearWorkingTimes();
    int index = 0;
    for (const auto &[from, to] : intervals) {
        day->setFromTime(from, index);
        day->setToTime(to, index);
        ++index;
    }
    return day;
}

std::vector<std::pair<int, int>> intervalsOf(const VLCalendarWeekday &day)
{
    std::vector<std::pair<int, int>> list;
    if (!day.isWorkingDay())
        return list;
    for (int i = 0; i < day.validWorkingTimesCount(); ++i)
        list.emplace_back(day.fromTimeAtIndex(i), day.toTimeAtIndex(i));
    return list;
}

using Intervals = std::vector<std::pair<int, int>>;

TEST(CalendarWeekdayTest, slotSetters)
{
    VLCalendarWeekday &day = *dayWith({ { 480, 720 } });
    day.setToTime(0, 1);
    EXPECT_EQ(day.toTimeAtIndex(1), 1440);
    day.setFromTime(600, 2);
    day.setToTime(600, 2);
    EXPECT_EQ(day.workingTimeAtIndex(2), 1440);
    // The day has five slots; other indexes change nothing.
    day.setFromTime(100, 5);
    day.setToTime(100, -1);
    EXPECT_EQ(day.fromTimeAtIndex(5), -1);
    QVariantList seven;
    for (int i = 0; i < 7; ++i)
        seven.append(QVariantMap { { "FromTime", i * 100 }, { "ToTime", i * 100 + 50 } });
    day.setWorkingTimes(seven);
    EXPECT_EQ(day.validWorkingTimesCount(), 5);
    EXPECT_EQ(day.workingTime(), 250);
}

TEST(CalendarWeekdayTest, workingTimeWithinDay)
{
    const auto standardDay = dayWith({ { 480, 720 }, { 780, 1020 } });
    const VLCalendarWeekday &standard = *standardDay;
    const struct {
        qint64 time, until, since;
    } rows[] = { { 750, 240, 240 }, { 480, 0, 480 }, { 900, 360, 120 }, { 1440, 480, 0 }, { 1020, 480, 0 } };
    for (const auto &row : rows) {
        EXPECT_EQ(standard.workingTimeUntilTime(row.time), row.until) << row.time;
        EXPECT_EQ(standard.workingTimeSinceTime(row.time), row.since) << row.time;
    }
    EXPECT_EQ(standard.workingTimeFromTime(600, 840), 180);
    EXPECT_EQ(dayWith({ { 0, 1440 } })->workingTimeUntilTime(333), 333);
    EXPECT_TRUE(standard.isTimeInWorkingTimes(720));
    EXPECT_FALSE(standard.isTimeInWorkingTimes(750));
}

TEST(CalendarWeekdayTest, combiningIntervals)
{
    struct Row {
        const char *name;
        std::shared_ptr<VLCalendarWeekday> receiver;
        std::shared_ptr<VLCalendarWeekday> other;
        int operation; // 0 union of intervals, 1 intersection, 2 union of minutes
        Intervals expected;
    };
    Row rows[] = {
        { "unionBridgesBreak", dayWith({ { 480, 720 }, { 780, 1020 } }), dayWith({ { 720, 780 } }), 0,
            { { 480, 1020 } } },
        { "unionKeepsFirstFive", dayWith({ { 0, 60 }, { 120, 180 }, { 240, 300 } }),
            dayWith({ { 360, 420 }, { 480, 540 }, { 600, 660 } }), 0,
            { { 0, 60 }, { 120, 180 }, { 240, 300 }, { 360, 420 }, { 480, 540 } } },
        { "intersection", dayWith({ { 480, 1020 } }), dayWith({ { 600, 1440 } }), 1, { { 600, 1020 } } },
        { "intersectionWithDayOff", dayWith({ { 480, 1020 } }), dayWith({}), 1, {} },
        { "intersectionDisjoint", dayWith({ { 480, 720 } }), dayWith({ { 780, 1020 } }), 1, {} },
        { "mergeOfMinutes", dayWith({ { 480, 720 } }), dayWith({ { 700, 800 }, { 1380, 1440 } }), 2,
            { { 480, 800 }, { 1380, 1440 } } },
    };
    for (Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.operation == 0)
            row.receiver->addWorkingTimesFrom(*row.other);
        else if (row.operation == 1)
            row.receiver->makeDifWorkingTimesFrom(*row.other);
        else
            row.receiver->mergeWorkingTimesFrom(*row.other);
        EXPECT_EQ(intervalsOf(*row.receiver), row.expected);
        EXPECT_EQ(row.receiver->isWorkingDay(), !row.expected.empty());
    }
}

TEST(CalendarWeekdayTest, archivedIntervalsAreRepaired)
{
    struct Row {
        const char *name;
        qint32 dayType;
        std::array<_VLWorkingTimes, 5> stored;
        qint64 count;
        bool working;
        Intervals expected;
    };
    const _VLWorkingTimes none {};
    const Row rows[] = {
        { "workingMondayWithoutSlotIsOff", 1, { none, none, none, none, none }, 0, false, {} },
        { "workingSundayWithoutSlotGetsStandardDay", 7, { none, none, none, none, none }, 0, true,
            { { 480, 720 }, { 780, 1020 } } },
        { "endOfZeroMeansMidnight", 1, { _VLWorkingTimes { 600, 0, 0 }, none, none, none, none }, 0, true,
            { { 600, 1440 } } },
        { "backwardsSlotDropped", 1,
            { _VLWorkingTimes { 720, 480, 0 }, _VLWorkingTimes { 780, 900, 120 }, none, none, none }, 0, true,
            { { 780, 900 } } },
        { "countAboveFiveIsClamped", 3,
            { _VLWorkingTimes { 60, 120, 60 }, _VLWorkingTimes { 180, 240, 60 }, _VLWorkingTimes { 300, 360, 60 },
                _VLWorkingTimes { 420, 480, 60 }, _VLWorkingTimes { 540, 600, 60 } },
            9, true, { { 60, 120 }, { 180, 240 }, { 300, 360 }, { 420, 480 }, { 540, 600 } } },
        { "outOfDayAndUnsortedSlots", 2,
            { _VLWorkingTimes { 900, 960, 999 }, _VLWorkingTimes { 100, 3000, 1 }, _VLWorkingTimes { 480, 600, 7 },
                none, none },
            0, true, { { 480, 600 }, { 900, 960 } } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        VLCalendarWeekday day(nullDate, nullDate, row.dayType, true);
        day.loadArchivedWorkingTimes(row.stored, row.count);
        EXPECT_EQ(day.isWorkingDay(), row.working);
        EXPECT_EQ(intervalsOf(day), row.expected);
        qint64 sum = 0;
        for (const auto &[from, to] : row.expected)
            sum += to - from;
        EXPECT_EQ(day.workingTime(), sum);
    }
}

class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override { VLCalendar::createStandartCalendarsForProject(&project, project.calendars); }
    VLCalendar &standard() { return *project.calendars[0]; }
    CalendarTestProject project;
};

TEST_F(CalendarTest, standardCalendars)
{
    auto fresh = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("New"));
    EXPECT_EQ(fresh->workingTimePerWeek(), 2400);
    EXPECT_EQ(fresh->workingTimePerDay(), 342);
    EXPECT_EQ(fresh->workingTimeStart(), 480);
    EXPECT_EQ(fresh->workingTimeFinish(), 1020);
    EXPECT_EQ(fresh->defaultTaskStartTime(), 480);
    EXPECT_EQ(project.calendars[1]->workingTimePerWeek(), 10080);
    EXPECT_EQ(project.calendars[2]->workingTimePerWeek(), 5 * 480 + 420 + 60);
    EXPECT_EQ(project.calendars[2]->defaultTaskStartTime(), 1380);
    EXPECT_NE(standard().uid(), project.calendars[1]->uid());

    standard().setName(QStringLiteral("Renamed"));
    EXPECT_EQ(standard().identifier(), VLStandartCalendarName);
    EXPECT_EQ(standard().name(), QStringLiteral("Standard"));
    EXPECT_TRUE(standard().isStandardCalender());

    // Union with the 24-hour calendar leaves its weekdays as they are.
    auto allDay = project.calendars[1]->copy();
    allDay->addCalendar(standard());
    EXPECT_EQ(allDay->workingTimePerWeek(), 10080);
    // The standard day and the night shift share no minute.
    auto narrowed = standard().copy();
    narrowed->makeDiffCalendar(*project.calendars[2]);
    EXPECT_EQ(narrowed->workingTimePerWeek(), 0);
    EXPECT_FALSE(narrowed->hasWorkingTime());
}

TEST_F(CalendarTest, exceptionRangesCutAndMerge)
{
    standard().addException(*testRange(jan(1), jan(5), false));
    standard().addException(*testRange(jan(3), jan(3), true));
    ASSERT_EQ(standard().exceptions().size(), 3);
    EXPECT_EQ(standard().exceptions()[0]->toDate(), jan(2));
    EXPECT_EQ(standard().exceptions()[1]->fromDate(), jan(3));
    EXPECT_EQ(standard().exceptions()[2]->fromDate(), jan(4));
    EXPECT_TRUE(standard().isWorkday(jan(3)));
    EXPECT_FALSE(standard().isWorkday(jan(4)));

    auto &other = *project.calendars[1];
    auto first = testRange(jan(8), jan(9), false);
    first->setExceptionName(QStringLiteral("First"));
    other.addException(*first);
    other.addException(*testRange(jan(10), jan(11), false));
    ASSERT_EQ(other.exceptions().size(), 1);
    EXPECT_EQ(other.exceptions()[0]->toDate(), jan(11));
    EXPECT_EQ(other.exceptions()[0]->exceptionName(), QStringLiteral("First"));

    other.resetExceptionFromDate(jan(10), jan(10));
    ASSERT_EQ(other.exceptions().size(), 2);
    EXPECT_EQ(other.exceptions()[0]->toDate(), jan(9));
    EXPECT_EQ(other.exceptions()[1]->fromDate(), jan(11));
    EXPECT_EQ(other.indexOfExceptionForDate(jan(11) + 600), 1);
    EXPECT_EQ(other.indexOfExceptionForDate(jan(10)), VLCalendar::NSNotFound);
}

TEST_F(CalendarTest, lookupRestartsForEarlierDate)
{
    standard().addException(*testRange(jan(1), jan(1), false));
    EXPECT_TRUE(standard().isWorkday(jan(2)));
    EXPECT_FALSE(standard().isWorkday(jan(1)));
    EXPECT_EQ(standard().curDay(jan(1)), standard().exceptions()[0].get());
    EXPECT_EQ(standard().curDay(nullDate), nullptr);
    EXPECT_FALSE(standard().isWorkday(lastDate));
}

// The day lookup keeps a cursor into the ranges and searches them by halves;
// in any order of questions it must answer what a scan of all ranges answers.
TEST_F(CalendarTest, lookupInAnyOrderMatchesAScanOfTheRanges)
{
    const auto dayAt = [](qint64 day) { return jan(1) + day * 1440; };
    for (qint64 day = 0; day < 400; day += 9)
        standard().addException(*testRange(dayAt(day), dayAt(day + day % 4), day % 2 == 0));
    ASSERT_GT(standard().exceptions().size(), 20);
    std::mt19937 random(11);
    qint64 day = 0;
    for (int step = 0; step < 4000; ++step) {
        // Mostly short steps either way, now and then a long jump.
        day = step % 50 == 0 ? qint64(random() % 420) - 10
                             : std::clamp<qint64>(day + qint64(random() % 7) - 3, -10, 410);
        const VLDateTime date = dayAt(day) + qint64(random() % 1440);
        SCOPED_TRACE(day);
        ASSERT_EQ(standard().curDay(date), standard().getCalendarDay(date));
    }
}

// Calculation copies are handed out once per state of the calendar: every
// change gives later callers a fresh copy and leaves the earlier one as it was.
TEST_F(CalendarTest, sharedCopyFollowsChanges)
{
    const auto first = standard().sharedCopy(QStringLiteral("Calc"));
    EXPECT_EQ(standard().sharedCopy(QStringLiteral("Calc")), first);
    EXPECT_EQ(first->identifier(), QStringLiteral("Calc"));
    EXPECT_TRUE(first->isEqualToCalendar(standard()));
    EXPECT_NE(standard().sharedCopy(QStringLiteral("Other")), first);

    standard().addException(*testRange(jan(8), jan(8), false));
    const auto second = standard().sharedCopy(QStringLiteral("Calc"));
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isWorkday(jan(8) + 600));
    EXPECT_TRUE(first->isWorkday(jan(8) + 600));
    EXPECT_TRUE(first->exceptions().isEmpty());

    standard().setDefaultTaskStartTime(540);
    EXPECT_EQ(standard().sharedCopy(QStringLiteral("Calc"))->defaultTaskStartTime(), 540);
}

TEST_F(CalendarTest, workingExceptionFollowsDefaultWeekday)
{
    auto calendar = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Late Tuesdays"));
    VLCalendarWeekday *tuesday = calendar->defaultWeekDays()[1].get();
    tuesday->clearWorkingTimes();
    tuesday->setFromTime(600, 0);
    tuesday->setToTime(1200, 0);
    auto range = std::make_shared<VLCalendarWeekday>(jan(2), jan(2), 0, false);
    range->setCalendar(calendar.get());
    range->setIsWorkingDay(true);
    EXPECT_EQ(intervalsOf(*range), (Intervals { { 600, 1200 } }));
    auto saturday = std::make_shared<VLCalendarWeekday>(jan(6), jan(6), 0, false);
    saturday->setCalendar(calendar.get());
    saturday->setIsWorkingDay(true);
    EXPECT_EQ(intervalsOf(*saturday), (Intervals { { 480, 720 }, { 780, 1020 } }));
}

TEST_F(CalendarTest, resourceCalendarLayersOnItsBase)
{
    auto resource = VLCalendar::withBaseCalendar(&standard(), QStringLiteral("Ann"));
    project.resources.append(resource);
    EXPECT_FALSE(resource->isBaseCalendar());
    EXPECT_TRUE(standard().childCalendars().contains(resource.get()));

    VLCalendarWeekday *friday = resource->resourceWeekDays()[4].get();
    friday->setIsWorkingDay(false);
    friday->setIsEdited(true);
    resource->mergeBaseCalendar();
    EXPECT_FALSE(resource->isWorkday(jan(5)));

    VLCalendarWeekday *baseMonday = standard().weekDays()[0].get();
    baseMonday->clearWorkingTimes();
    baseMonday->setFromTime(420, 0);
    baseMonday->setToTime(900, 0);
    standard().updateSummaries();
    standard().updateChildCalendars();
    EXPECT_EQ(intervalsOf(*resource->curDay(jan(1))), (Intervals { { 420, 900 } }));
    EXPECT_FALSE(resource->isWorkday(jan(5)));

    // A resource exception wins over the base's on the same day.
    standard().addException(*testRange(jan(3), jan(3), false));
    standard().updateChildCalendars();
    EXPECT_FALSE(resource->isWorkday(jan(3)));
    resource->addResourceException(*testRange(jan(3), jan(3), true, { { 600, 660 } }), true);
    EXPECT_EQ(resource->workingTimeInMinutesForDate(jan(3)), 60);
    EXPECT_EQ(resource->resourceCalendarWeekDayForDate(jan(3))->workingTime(), 60);

    // A calendar cannot become its own base through its children.
    standard().setBaseCalendar(resource.get());
    EXPECT_TRUE(standard().isBaseCalendar());
}

TEST_F(CalendarTest, referencesDoNotDangle)
{
    auto base = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Base"));
    auto resource = VLCalendar::withBaseCalendar(base.get(), QStringLiteral("Res"));
    auto copy = resource->copy();
    EXPECT_EQ(copy->baseCalendar(), base.get());
    EXPECT_EQ(copy->uid(), resource->uid());
    copy.reset();
    EXPECT_EQ(base->childCalendars().size(), 1);
    base.reset();
    EXPECT_EQ(resource->baseCalendar(), nullptr);
    resource->mergeBaseCalendar();
    EXPECT_TRUE(resource->isWorkday(jan(1)));
}

TEST_F(CalendarTest, equalityCopiesAndRestore)
{
    auto copy = VLCalendar::calendarBasedOn(standard(), QStringLiteral("Copy"));
    EXPECT_NE(copy->uid(), standard().uid());
    EXPECT_TRUE(copy->isEqualToCalendar(standard()));
    // Hours alone make a different calendar.
    copy->weekDays()[0]->setToTime(1000, 1);
    copy->updateSummaries();
    EXPECT_FALSE(copy->isEqualToCalendar(standard()));

    standard().saveCalendar();
    standard().addException(*testRange(jan(1), jan(31), false));
    EXPECT_FALSE(standard().isWorkday(jan(2)));
    standard().restoreCalendar();
    EXPECT_TRUE(standard().isWorkday(jan(2)));
    EXPECT_EQ(standard().savedCalendar(), nullptr);
}

TEST(CalendarExceptionTest, definitionDefaults)
{
    CalendarTestProject project;
    auto calendar = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Holidays"));
    VLCalendarException definition(calendar.get(), jan(17) + 600);
    EXPECT_EQ(definition.start, jan(17));
    EXPECT_TRUE(definition.weeklyWendsday);
    EXPECT_FALSE(definition.weeklyMonday || definition.weeklySunday || definition.weeklyThursday);
    EXPECT_EQ(definition.monthlyRelativeDay, 3);
    EXPECT_EQ(definition.yearlyRelativeDay, 3);
    EXPECT_EQ(definition.monthlyAbsoluteDay, 17);
    EXPECT_EQ(definition.yearlyRelativeMonth, 1);
    EXPECT_TRUE(definition.yearlyAbsolute);
    EXPECT_EQ(definition.occurrences, 1);
    EXPECT_EQ(definition.name, QStringLiteral("New Exception"));
    EXPECT_EQ(definition.project(), &project);

    definition.dayWorking = true;
    definition.setFromTime(540, 0);
    definition.setToTime(0, 0);
    const auto copy = definition.copy();
    EXPECT_EQ(copy->calendar(), nullptr);
    EXPECT_TRUE(copy->dayWorking);
    EXPECT_EQ(copy->toTimeAtIndex(0), 1440);
    EXPECT_EQ(copy->name, definition.name);
    EXPECT_EQ(copy->finish, definition.finish);
}

} // namespace
