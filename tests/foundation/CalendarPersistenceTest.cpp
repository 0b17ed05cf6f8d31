// Calendars through the keyed archive, the legacy dictionary form and MS
// Project XML, including damaged input. 2024-01-01 is a Monday.
#include "CalendarTestProject.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCalendarException.h"
#include "VLXMLEventReader.h"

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

TEST_F(CalendarPersistenceTest, standardCalendarAsXML)
{
    QString expected = QStringLiteral("    <Calendar>\r\n"
                                      "      <UID>1</UID>\r\n"
                                      "      <Name>Standard</Name>\r\n"
                                      "      <IsBaseCalendar>1</IsBaseCalendar>\r\n"
                                      "      <BaseCalendarUID>-1</BaseCalendarUID>\r\n"
                                      "      <WeekDays>\r\n");
    for (int type = 2; type <= 8; ++type) {
        const int xmlType = type == 8 ? 1 : type;
        const bool working = xmlType >= 2 && xmlType <= 6;
        expected += QStringLiteral("        <WeekDay>\r\n          <DayType>%1</DayType>\r\n"
                                   "          <DayWorking>%2</DayWorking>\r\n")
                        .arg(xmlType)
                        .arg(working ? 1 : 0);
        if (working) {
            expected += QStringLiteral("          <WorkingTimes>\r\n");
            for (const char *interval : { "08:00:00</FromTime>\r\n              <ToTime>12:00:00",
                     "13:00:00</FromTime>\r\n              <ToTime>17:00:00" }) {
                expected += QStringLiteral("            <WorkingTime>\r\n              <FromTime>%1</ToTime>\r\n"
                                           "            </WorkingTime>\r\n")
                                .arg(QLatin1String(interval));
            }
            expected += QStringLiteral("          </WorkingTimes>\r\n");
        }
        expected += QStringLiteral("        </WeekDay>\r\n");
    }
    expected += QStringLiteral("      </WeekDays>\r\n    </Calendar>\r\n");
    EXPECT_EQ(standard().xmlRepresentationWithIndentation(QStringLiteral("    ")), expected);

    const QString allDay = project.calendars[1]->xmlRepresentationWithIndentation(QString());
    EXPECT_EQ(allDay.count(QStringLiteral("<FromTime>00:00:00</FromTime>")), 7);
    EXPECT_EQ(allDay.count(QStringLiteral("<ToTime>00:00:00</ToTime>")), 7);

    auto resource = VLCalendar::withBaseCalendar(&standard(), QStringLiteral("Ann"));
    resource->setCalendarId(0);
    const QString resourceXML = resource->xmlRepresentationWithIndentation(QString());
    EXPECT_FALSE(resourceXML.contains(QStringLiteral("<WeekDays>")));
    // Resource calendars are numbered after the three base calendars.
    EXPECT_TRUE(resourceXML.contains(QStringLiteral("<UID>4</UID>")));
    EXPECT_TRUE(resourceXML.contains(QStringLiteral("<BaseCalendarUID>1</BaseCalendarUID>")));
}

// The project's XML reader as far as the calendar sees it: it hands each
// <Calendar> element to a new calendar and gets the parse back at its end.
class CalendarReader : public VLXMLParserDelegate
{
public:
    explicit CalendarReader(VLCalendarProject *project)
        : m_project(project)
    {
    }
    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &, const QString &,
        const VLXMLAttributes &) override
    {
        if (name != QStringLiteral("Calendar"))
            return;
        calendar = VLCalendar::baseCalendarWithProject(m_project, QStringLiteral("Calendar"));
        calendar->setXmlParser(this);
        parser->setDelegate(calendar.get());
    }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        if (name == QStringLiteral("Calendar"))
            ++calendarsEnded;
    }
    std::shared_ptr<VLCalendar> calendar;
    int calendarsEnded = 0;

private:
    VLCalendarProject *m_project;
};

QString weekDayXML(int dayType, bool working, const QString &times, const QString &period = QString())
{
    return QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>%3%4</WeekDay>")
        .arg(dayType)
        .arg(working ? 1 : 0)
        .arg(period, times);
}

QString slotXML(const char *from, const char *to)
{
    return QStringLiteral("<WorkingTime><FromTime>%1</FromTime><ToTime>%2</ToTime></WorkingTime>")
        .arg(QLatin1String(from), QLatin1String(to));
}

std::shared_ptr<VLCalendar> readCalendar(VLCalendarProject *project, const QString &weekDays, int *ended = nullptr)
{
    const QString document = QStringLiteral("<Project><Calendars><Calendar><UID>7</UID><Name>Read</Name>"
                                            "<IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID>"
                                            "<WeekDays>%1</WeekDays></Calendar></Calendars></Project>")
                                 .arg(weekDays);
    CalendarReader reader(project);
    VLXMLEventReader parser(&reader);
    EXPECT_TRUE(parser.parse(document.toUtf8()));
    if (ended)
        *ended = reader.calendarsEnded;
    return reader.calendar;
}

TEST_F(CalendarPersistenceTest, readingXML)
{
    int ended = 0;
    auto calendar = readCalendar(&project,
        weekDayXML(1, true, QStringLiteral("<WorkingTimes>%1</WorkingTimes>").arg(slotXML("09:00:00", "18:00:00")))
            + weekDayXML(2, true,
                QStringLiteral("<WorkingTimes>%1%2</WorkingTimes>")
                    .arg(slotXML("08:00:00", "12:00:00"), slotXML("13:00:00", "17:00:00")))
            + weekDayXML(0, false, QString(),
                QStringLiteral("<TimePeriod><FromDate>2024-01-03T00:00:00</FromDate>"
                               "<ToDate>2024-01-04T00:00:00</ToDate></TimePeriod>")),
        &ended);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(calendar->uid(), 7);
    EXPECT_EQ(calendar->identifier(), QStringLiteral("Read"));
    const VLCalendarWeekday &sunday = *calendar->weekDays()[6];
    EXPECT_EQ(sunday.fromTimeAtIndex(0), 540);
    EXPECT_EQ(sunday.toTimeAtIndex(0), 1080);
    EXPECT_TRUE(sunday.isEdited());
    EXPECT_FALSE(calendar->weekDays()[0]->isEdited());
    ASSERT_EQ(calendar->exceptions().size(), 1);
    EXPECT_EQ(calendar->exceptions()[0]->exceptionName(), QStringLiteral("Exception 1"));
    EXPECT_FALSE(calendar->isWorkday(testDate(2024, 1, 4)));
    EXPECT_TRUE(calendar->isWorkday(testDate(2024, 1, 5)));
}

TEST_F(CalendarPersistenceTest, readingDamagedXML)
{
    const struct {
        const char *name;
        QString weekDay;
        int index; // weekday index checked (Monday 0)
        bool working;
        qint64 minutes;
    } rows[] = {
        { "emptySundayGetsStandardDay", weekDayXML(1, true, QStringLiteral("<WorkingTimes></WorkingTimes>")), 6, true,
            480 },
        { "emptyMondayIsOff", weekDayXML(2, true, QStringLiteral("<WorkingTimes></WorkingTimes>")), 0, false, 0 },
        { "sevenIntervalsKeepFive",
            weekDayXML(3, true,
                QStringLiteral("<WorkingTimes>%1%2%3%4%5%6%7</WorkingTimes>")
                    .arg(slotXML("01:00:00", "02:00:00"), slotXML("03:00:00", "04:00:00"),
                        slotXML("05:00:00", "06:00:00"), slotXML("07:00:00", "08:00:00"),
                        slotXML("09:00:00", "10:00:00"), slotXML("11:00:00", "12:00:00"),
                        slotXML("13:00:00", "14:00:00"))),
            1, true, 300 },
        { "backwardsIntervalDropped",
            weekDayXML(4, true,
                QStringLiteral("<WorkingTimes>%1%2</WorkingTimes>")
                    .arg(slotXML("15:00:00", "09:00:00"), slotXML("10:00:00", "11:00:00"))),
            2, true, 60 },
        { "wholeDayInterval",
            weekDayXML(2, true, QStringLiteral("<WorkingTimes>%1</WorkingTimes>").arg(slotXML("00:00:00", "00:00:00"))),
            0, true, 1440 },
        { "dayTypeOutOfRangeIgnored",
            weekDayXML(
                12, true, QStringLiteral("<WorkingTimes>%1</WorkingTimes>").arg(slotXML("00:00:00", "00:00:00"))),
            0, true, 480 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto calendar = readCalendar(&project, row.weekDay);
        ASSERT_TRUE(calendar);
        ASSERT_EQ(calendar->weekDays().size(), 7);
        EXPECT_EQ(calendar->weekDays()[row.index]->isWorkingDay(), row.working);
        EXPECT_EQ(calendar->weekDays()[row.index]->workingTime(), row.minutes);
    }

    // Overlapping ranges are cut so that every day has one answer.
    auto overlapping = readCalendar(&project,
        weekDayXML(0, false, QString(),
            QStringLiteral("<TimePeriod><FromDate>2024-01-01T00:00:00</FromDate>"
                           "<ToDate>2024-01-10T00:00:00</ToDate></TimePeriod>"))
            + weekDayXML(0, true, QString(),
                QStringLiteral("<TimePeriod><FromDate>2024-01-05T00:00:00</FromDate>"
                               "<ToDate>2024-01-12T00:00:00</ToDate></TimePeriod>")));
    ASSERT_EQ(overlapping->exceptions().size(), 2);
    EXPECT_EQ(overlapping->exceptions()[1]->fromDate(), testDate(2024, 1, 11));
    EXPECT_FALSE(overlapping->isWorkday(testDate(2024, 1, 8)));
}

} // namespace
