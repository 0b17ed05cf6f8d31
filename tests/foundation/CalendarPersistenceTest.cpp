// Calendars through the keyed archive and the legacy dictionary form,
// including damaged input. 2024-01-01 is a Monday.
#include "CalendarTestProject.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCalendarException.h"

#include <gtest/gtest.h>

namespace
{

class ProjectDecoder : public VLArchiveDecoder, public VLCalendarProjectProvider
{
public:
    ProjectDecoder(const QByteArray &data, VLCalendarProject *project)
        : VLArchiveDecoder(data)
        , m_project(project)
    {
    }
    VLCalendarProject *calendarProject() const override { return m_project; }

private:
    VLCalendarProject *m_project;
};

// Writes what an older or damaged file holds under the calendar's class name.
class ArchivedCalendar : public VLCoding
{
public:
    QString archiveClassName() const override { return QStringLiteral("VLCalendar"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInteger(VLCalendarObjectVersionKey, version);
        coder.encodeBool(VLCalendarIsBaseCalendarKey, true);
        coder.encodeString(VLCalendarNameKey, QStringLiteral("Old"));
        coder.encodeInteger(VLCalendarDefaultTaskStartTimeKey, 300);
        coder.encodeInteger(VLCalendarDefaultTaskFinishTimeKey, 900);
        if (!weekDays.isEmpty())
            coder.encodeObjectList(VLCalendarWeekDaysKey, weekDays);
    }
    qint64 version = 2;
    VLCalendarWeekdayList weekDays;
};

std::shared_ptr<VLCalendar> roundTrip(const VLCodingPtr &object, VLCalendarProject *project)
{
    VLCalendar::registerArchiveClasses();
    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(object);
    ProjectDecoder decoder(data, project);
    return decoder.decodeObject<VLCalendar>(VLArchiveEncoder::rootKey);
}

class CalendarPersistenceTest : public ::testing::Test
{
protected:
    void SetUp() override { VLCalendar::createStandartCalendarsForProject(&project, project.calendars); }
    VLCalendar &standard() { return *project.calendars[0]; }
    CalendarTestProject project;
};

TEST_F(CalendarPersistenceTest, keyedArchiveRoundTrip)
{
    auto calendar = VLCalendar::calendarBasedOn(standard(), QStringLiteral("Plant"));
    calendar->addException(*testRange(testDate(2024, 1, 1), testDate(2024, 1, 3), false));
    auto working = testRange(testDate(2024, 1, 6), testDate(2024, 1, 6), true, { { 600, 720 } });
    working->setExceptionName(QStringLiteral("Stocktaking"));
    calendar->addException(*working);
    auto definition = std::make_shared<VLCalendarException>(calendar.get(), testDate(2024, 1, 17));
    definition->name = QStringLiteral("Inventory");
    definition->recurrenceType = 2;
    definition->setFromTime(540, 0);
    definition->setToTime(600, 0);
    calendar->exceptionDefs().append(definition);
    calendar->setDefaultTaskStartTime(420);
    calendar->setDefaultTaskFinishTime(960);

    const auto read = roundTrip(calendar, &project);
    ASSERT_TRUE(read);
    EXPECT_NE(read->uid(), calendar->uid());
    EXPECT_EQ(read->identifier(), QStringLiteral("Plant"));
    EXPECT_TRUE(read->isEqualToCalendar(*calendar));
    ASSERT_EQ(read->exceptions().size(), 2);
    EXPECT_EQ(read->exceptions()[1]->exceptionName(), QStringLiteral("Stocktaking"));
    EXPECT_EQ(read->exceptions()[1]->calendar(), read.get());
    EXPECT_EQ(read->workingTimeInMinutesForDate(testDate(2024, 1, 6)), 120);
    ASSERT_EQ(read->exceptionDefs().size(), 1);
    EXPECT_EQ(read->exceptionDefs()[0]->name, QStringLiteral("Inventory"));
    EXPECT_EQ(read->exceptionDefs()[0]->recurrenceType, 2);
    EXPECT_EQ(read->exceptionDefs()[0]->toTimeAtIndex(0), 600);
    EXPECT_EQ(read->exceptionDefs()[0]->calendar(), read.get());
    EXPECT_EQ(read->defaultTaskStartTime(), 420);
    EXPECT_EQ(read->defaultTaskFinishTime(), 960);
}

TEST_F(CalendarPersistenceTest, olderAndDamagedArchives)
{
    auto old = std::make_shared<ArchivedCalendar>();
    old->version = 1;
    auto read = roundTrip(old, &project);
    EXPECT_EQ(read->defaultTaskStartTime(), 0);
    EXPECT_EQ(read->defaultTaskFinishTime(), 1440);
    EXPECT_EQ(read->workingTimePerWeek(), 2400);

    // A week of three days cannot stand for seven: the standard week is used.
    auto shortWeek = std::make_shared<ArchivedCalendar>();
    for (qint32 type = 1; type <= 3; ++type)
        shortWeek->weekDays.append(VLCalendarWeekday::standartWeekdayOfType(type));
    read = roundTrip(shortWeek, &project);
    ASSERT_EQ(read->weekDays().size(), 7);
    EXPECT_EQ(read->workingTimePerWeek(), 2400);
    EXPECT_EQ(read->defaultTaskStartTime(), 300);
}

TEST_F(CalendarPersistenceTest, dictionaryForm)
{
    standard().addException(*testRange(testDate(2024, 1, 1), testDate(2024, 1, 2), false));
    const QVariantMap dictionary = standard().dictionaryRepresentation();
    auto read = std::make_shared<VLCalendar>(&project);
    read->loadDictionaryRepresentation(dictionary);
    EXPECT_EQ(read->identifier(), VLStandartCalendarName);
    EXPECT_TRUE(read->isEqualToCalendar(standard()));

    // Damaged entries: six weekdays, a range with a time of day, a slot past midnight.
    QVariantMap damaged = dictionary;
    QVariantList week = damaged.value(VLCalendarWeekDaysKey).toList();
    week.removeLast();
    damaged.insert(VLCalendarWeekDaysKey, week);
    QVariantMap range = damaged.value(VLCalendarExceptionsKey).toList().first().toMap();
    range.insert(VLCalendarWeekdayFromDateKey, testDate(2024, 1, 8, 10));
    range.insert(VLCalendarWeekdayToDateKey, testDate(2024, 1, 8, 10));
    range.insert(VLCalendarWeekdayDayWorkingKey, true);
    range.insert(VLCalendarWeekdayWorkingTimesKey,
        QVariantList { QVariantMap { { "FromTime", 600 }, { "ToTime", 5000 } },
            QVariantMap { { "FromTime", 900 }, { "ToTime", 960 } } });
    damaged.insert(VLCalendarExceptionsKey, QVariantList { range });
    auto repaired = std::make_shared<VLCalendar>(&project);
    repaired->loadDictionaryRepresentation(damaged);
    EXPECT_EQ(repaired->weekDays().size(), 7);
    // 600-5000 is cut to the day's end and swallows 900-960.
    EXPECT_EQ(repaired->workingTimeInMinutesForDate(testDate(2024, 1, 8)), 840);
    EXPECT_EQ(repaired->exceptions()[0]->fromDate(), testDate(2024, 1, 8));
}

} // namespace
