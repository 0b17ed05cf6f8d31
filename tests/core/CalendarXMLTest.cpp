// Calendars as MS Project XML <Calendar> elements: written, and read by
// their element reader under a small stand-in of the document's reader,
// including damaged input. 2024-01-01 is a Monday.
#include "../foundation/CalendarTestProject.h"

#include "VLCalendarXMLElement.h"
#include "VLXMLEventReader.h"

#include <gtest/gtest.h>

namespace
{

class CalendarXMLTest : public ::testing::Test
{
protected:
    void SetUp() override { VLCalendar::createStandartCalendarsForProject(&project, project.calendars); }
    VLCalendar &standard() { return *project.calendars[0]; }
    CalendarTestProject project;
};

TEST_F(CalendarXMLTest, standardCalendarAsXML)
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
    EXPECT_EQ(VLCalendarXMLElement::xmlRepresentation(standard(), QStringLiteral("    ")), expected);

    const QString allDay = VLCalendarXMLElement::xmlRepresentation(*project.calendars[1], QString());
    EXPECT_EQ(allDay.count(QStringLiteral("<FromTime>00:00:00</FromTime>")), 7);
    EXPECT_EQ(allDay.count(QStringLiteral("<ToTime>00:00:00</ToTime>")), 7);

    auto resource = VLCalendar::withBaseCalendar(&standard(), QStringLiteral("Ann"));
    resource->setCalendarId(0);
    const QString resourceXML = VLCalendarXMLElement::xmlRepresentation(*resource, QString());
    EXPECT_FALSE(resourceXML.contains(QStringLiteral("<WeekDays>")));
    // Resource calendars are numbered after the three base calendars.
    EXPECT_TRUE(resourceXML.contains(QStringLiteral("<UID>4</UID>")));
    EXPECT_TRUE(resourceXML.contains(QStringLiteral("<BaseCalendarUID>1</BaseCalendarUID>")));
}

// The project's XML reader as far as the calendar sees it: it hands each
// <Calendar> element to the element reader of a new calendar and gets the
// parse back at its end.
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
        element = std::make_unique<VLCalendarXMLElement>(*calendar, this);
        parser->setDelegate(element.get());
    }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        if (name == QStringLiteral("Calendar"))
            ++calendarsEnded;
    }
    std::shared_ptr<VLCalendar> calendar;
    std::unique_ptr<VLCalendarXMLElement> element;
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

TEST_F(CalendarXMLTest, readingXML)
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

TEST_F(CalendarXMLTest, readingDamagedXML)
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
