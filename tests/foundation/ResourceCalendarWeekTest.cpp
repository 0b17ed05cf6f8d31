// A resource calendar makes its own week only when someone asks for it or
// something changes its effective week by itself; whenever that happens, the
// calendar must read and archive as one that made its week at once.
#include "CalendarTestProject.h"

#include "VLArchiveEncoder.h"

#include <gtest/gtest.h>

namespace
{

class ResourceCalendarWeekTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VLCalendar::registerArchiveClasses();
        VLCalendar::createStandartCalendarsForProject(&project, project.calendars);
        // early asks for its own week at once, late never does until archived.
        early = VLCalendar::withBaseCalendar(&base(), QStringLiteral("R"));
        late = VLCalendar::withBaseCalendar(&base(), QStringLiteral("R"));
        project.resources = { early, late };
        EXPECT_EQ(early->resourceWeekDays().size(), 7);
    }
    VLCalendar &base() { return *project.calendars[0]; }
    static QByteArray archived(const std::shared_ptr<VLCalendar> &calendar)
    {
        return VLArchiveEncoder::archivedDataWithRootObject(calendar);
    }

    CalendarTestProject project;
    std::shared_ptr<VLCalendar> early;
    std::shared_ptr<VLCalendar> late;
};

TEST_F(ResourceCalendarWeekTest, followsItsBaseUntilEdited)
{
    // The base gives up Tuesdays and works Saturday mornings.
    base().weekDayWithDayType(2)->setIsWorkingDay(false);
    VLCalendarWeekday *saturday = base().weekDayWithDayType(6);
    saturday->setIsWorkingDay(true);
    saturday->clearWorkingTimes();
    saturday->setFromTime(480, 0);
    saturday->setToTime(720, 0);
    base().updateSummaries();
    base().updateChildCalendars();
    EXPECT_EQ(archived(late), archived(early));

    for (const auto &calendar : { early, late }) {
        const VLCalendarWeekdayList &own = calendar->resourceWeekDays();
        ASSERT_EQ(own.size(), 7);
        EXPECT_FALSE(own[1]->isWorkingDay());
        EXPECT_EQ(own[5]->workingTime(), 240);
        EXPECT_FALSE(own[5]->isEdited());
        EXPECT_EQ(calendar->workingTimePerWeek(), 4 * 480 + 240);
    }

    // An own Friday off stays when the base changes again.
    for (const auto &calendar : { early, late }) {
        VLCalendarWeekday *friday = calendar->resourceWeekDays()[4].get();
        friday->setIsWorkingDay(false);
        friday->setIsEdited(true);
        calendar->mergeBaseCalendar();
    }
    base().weekDayWithDayType(2)->setIsWorkingDay(true);
    base().updateSummaries();
    base().updateChildCalendars();
    EXPECT_EQ(archived(late), archived(early));
    EXPECT_EQ(late->workingTimePerWeek(), 4 * 480 + 240);
}

TEST_F(ResourceCalendarWeekTest, copiesAndCombinedCalendarsArchiveAlike)
{
    const std::shared_ptr<VLCalendar> earlyCopy = early->copy();
    const std::shared_ptr<VLCalendar> lateCopy = late->copy();
    EXPECT_EQ(archived(lateCopy), archived(earlyCopy));

    // Widening a copy changes its effective week by itself: its own week is
    // the one from before.
    VLCalendar &allDay = *project.calendars[1];
    earlyCopy->addCalendar(allDay);
    lateCopy->addCalendar(allDay);
    EXPECT_EQ(archived(lateCopy), archived(earlyCopy));
    EXPECT_EQ(lateCopy->resourceWeekDays()[0]->workingTime(), 480);
    EXPECT_EQ(lateCopy->weekDayWithDayType(1)->workingTime(), 1440);

    // Taking over another calendar's days takes its own week as it stands.
    const std::shared_ptr<VLCalendar> earlyTarget = VLCalendar::withBaseCalendar(&allDay, QStringLiteral("R"));
    const std::shared_ptr<VLCalendar> lateTarget = VLCalendar::withBaseCalendar(&allDay, QStringLiteral("R"));
    earlyTarget->copyCalendar(*early);
    lateTarget->copyCalendar(*late);
    EXPECT_EQ(archived(lateTarget), archived(earlyTarget));
    EXPECT_EQ(lateTarget->resourceWeekDays()[6]->workingTime(), 0);
}

// Until it changes them, a resource calendar may use its base's days: a
// change in place or a widened copy must leave the base and its other
// calendars as they were.
TEST_F(ResourceCalendarWeekTest, changesInPlaceStayWithTheCalendar)
{
    const VLDateTime monday = testDate(2024, 1, 1);
    late->weekDayWithDayType(1)->setIsWorkingDay(false);
    late->updateSummaries();
    EXPECT_FALSE(late->isWorkday(monday));
    EXPECT_TRUE(base().isWorkday(monday));
    EXPECT_TRUE(early->isWorkday(monday));
    EXPECT_TRUE(late->resourceWeekDays()[0]->isWorkingDay());

    const std::shared_ptr<VLCalendar> other = VLCalendar::withBaseCalendar(&base(), QStringLiteral("R"));
    const std::shared_ptr<VLCalendar> widened = other->copy();
    widened->addCalendar(*project.calendars[1]);
    EXPECT_EQ(widened->workingTimeInMinutesForDate(monday), 1440);
    for (VLCalendar *calendar : { &base(), other.get(), early.get() }) {
        EXPECT_EQ(calendar->workingTimeInMinutesForDate(monday), 480);
        EXPECT_EQ(calendar->workingTimePerWeek(), 5 * 480);
    }
    EXPECT_EQ(base().weekDayWithDayType(1)->workingTime(), 480);
}

// The base's holidays are the resource calendars' until one of them changes
// its own in place: that change, a widened copy and an archive leave the
// base and the other calendars as they were.
TEST_F(ResourceCalendarWeekTest, holidaysOfTheBaseStayTheBasesWhenOneCalendarChangesThem)
{
    const auto day = [](qint64 n) { return testDate(2024, 1, n); };
    base().addException(*testRange(day(2), day(2), false));
    base().addException(*testRange(day(4), day(5), false));
    base().updateChildCalendars();
    const std::shared_ptr<VLCalendar> fresh = VLCalendar::withBaseCalendar(&base(), QStringLiteral("R"));
    project.resources.append(fresh);
    const QByteArray baseBefore = archived(project.calendars[0]);
    const QByteArray lateBefore = archived(late);
    for (const auto &calendar : { early, late, fresh }) {
        EXPECT_FALSE(calendar->isWorkday(day(2)));
        EXPECT_FALSE(calendar->isWorkday(day(5)));
        EXPECT_EQ(calendar->workingTimeInMinutesForDate(day(3)), 480);
    }

    fresh->resetExceptionFromDate(day(2), day(2));
    fresh->resetExceptionFromDate(day(5), day(5));
    fresh->addException(*testRange(day(3), day(3), false));
    EXPECT_TRUE(fresh->isWorkday(day(2)));
    EXPECT_FALSE(fresh->isWorkday(day(3)));
    EXPECT_FALSE(fresh->isWorkday(day(4)));
    EXPECT_TRUE(fresh->isWorkday(day(5)));
    project.calendars[1]->addException(*testRange(day(4), day(4), true, { { 0, 1440 } }));
    const std::shared_ptr<VLCalendar> widened = early->copy();
    widened->addCalendar(*project.calendars[1]);
    EXPECT_EQ(widened->workingTimeInMinutesForDate(day(4)), 1440);

    for (const auto &calendar : { project.calendars[0], early, late }) {
        EXPECT_FALSE(calendar->isWorkday(day(2)));
        EXPECT_TRUE(calendar->isWorkday(day(3)));
        EXPECT_FALSE(calendar->isWorkday(day(4)));
        EXPECT_FALSE(calendar->isWorkday(day(5)));
    }
    EXPECT_EQ(archived(project.calendars[0]), baseBefore);
    EXPECT_EQ(archived(late), lateBefore);
    EXPECT_EQ(archived(early), lateBefore);
}

// Resource calendars and their copies share their base's holidays, and with
// them its sums over the holidays while their week is the base's. Sums over
// several weeks must equal a walk day by day for every calendar, whichever of
// them changed its week or its holidays.
TEST_F(ResourceCalendarWeekTest, sumsOverHolidaysFollowEachCalendarsOwnWeekAndHolidays)
{
    const auto day = [](qint64 n) { return testDate(2024, 1, n); };
    // Tuesday the 2nd, Tuesday and Wednesday the 16th and 17th, Friday the
    // 19th and Tuesday the 30th off; Saturday the 13th works a morning.
    base().addExceptions({ testRange(day(2), day(2), false), testRange(day(13), day(13), true, { { 480, 720 } }),
        testRange(day(16), day(17), false), testRange(day(19), day(19), false), testRange(day(30), day(30), false) });
    base().updateChildCalendars();
    // early takes Fridays off: the holiday of the 19th changes nothing for it.
    VLCalendarWeekday *friday = early->resourceWeekDays()[4].get();
    friday->setIsWorkingDay(false);
    friday->setIsEdited(true);
    early->mergeBaseCalendar();
    const std::shared_ptr<VLCalendar> lateCopy = late->sharedCopy(QStringLiteral("Calc"));
    const std::shared_ptr<VLCalendar> earlyCopy = early->copy();

    // Five weeks from Monday the 1st.
    const qint64 first = VLCalendar::dayNumberOfDate(day(1));
    const qint64 end = VLCalendar::dayNumberOfDate(testDate(2024, 2, 5));
    const auto minutes = [&](VLCalendar &calendar) {
        calendar.setUsesPlainDayWalk(true);
        const qint64 walked = calendar.workingMinutesOfDays(first, end);
        calendar.setUsesPlainDayWalk(false);
        EXPECT_EQ(calendar.workingMinutesOfDays(first, end), walked);
        return walked;
    };
    const qint64 plainWeeks = 25 * 480;
    for (VLCalendar *calendar : { &base(), late.get(), lateCopy.get() })
        EXPECT_EQ(minutes(*calendar), plainWeeks - 5 * 480 + 240);
    for (VLCalendar *calendar : { early.get(), earlyCopy.get() })
        EXPECT_EQ(minutes(*calendar), plainWeeks - 5 * 480 - 4 * 480 + 240);

    // The base works the 30th again; its resource calendars follow.
    base().resetExceptionFromDate(day(30), day(30));
    base().updateChildCalendars();
    EXPECT_EQ(minutes(base()), plainWeeks - 4 * 480 + 240);
    EXPECT_EQ(minutes(*late), plainWeeks - 4 * 480 + 240);
    EXPECT_EQ(minutes(*early), plainWeeks - 5 * 480 - 3 * 480 + 240);

    // late works the 16th and 17th: only late changes.
    late->resetExceptionFromDate(day(16), day(17));
    EXPECT_EQ(minutes(*late), plainWeeks - 2 * 480 + 240);
    EXPECT_EQ(minutes(base()), plainWeeks - 4 * 480 + 240);
    EXPECT_EQ(minutes(*early), plainWeeks - 5 * 480 - 3 * 480 + 240);
    EXPECT_EQ(minutes(*lateCopy), plainWeeks - 5 * 480 + 240);
}

} // namespace
