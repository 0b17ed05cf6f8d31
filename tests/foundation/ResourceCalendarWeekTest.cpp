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

} // namespace
