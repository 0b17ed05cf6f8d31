// Recurrence rules of iCalendar events: the examples of the iCalendar
// standard that use the rule parts we read, expanded to the dates the
// standard lists, and rules that must stop although they say nothing of an
// end.

#include "TestDates.h"
#include "VLICalRule.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace
{

// "19970902" or a daily run "19970902..19970930".
QList<VLDateTime> icalRuleExpectedDays(const QStringList &texts)
{
    QList<VLDateTime> days;
    for (const QString &text : texts) {
        const QStringList ends = text.split(QStringLiteral(".."));
        const VLDateTime first = VLICalRule::dateFromICalString(ends.first());
        const VLDateTime last = VLICalRule::dateFromICalString(ends.last());
        for (VLDateTime day = first; day <= last; day += VLMinutesPerDay)
            days.append(day);
    }
    return days;
}

// The rule's occurrences from 09:00 of the start day are the days given, at
// 09:00; a complete rule must stop by itself, well before the bound, the
// others are asked for as many as given.
void expectOccurrencesAtNine(const char *startDay, const char *text, const QStringList &days, bool complete)
{
    VLICalRule rule;
    ASSERT_TRUE(rule.setRuleString(QLatin1String(text)));
    const VLDateTime start = VLICalRule::dateFromICalString(QLatin1String(startDay)) + 9 * 60;
    QList<VLDateTime> expected;
    for (const VLDateTime day : icalRuleExpectedDays(days))
        expected.append(day + 9 * 60);
    const qint64 limit = complete ? VLICalRule::VLICalMaxOccurrences : expected.size();
    EXPECT_EQ(rule.occurrences(start, lastDate - 1, limit), expected);
}

TEST(ICalendarRule, ExpandsTheStandardsExamples)
{
    const struct {
        const char *name;
        const char *start; // at 09:00
        const char *rule;
        QStringList days;
        bool complete; // false: the rule goes on, the days are its first ones
    } rows[] = {
        { "daily, 10 times", "19970902", "FREQ=DAILY;COUNT=10", { "19970902..19970911" }, true },
        { "daily until 24 December", "19970902", "FREQ=DAILY;UNTIL=19971224T000000Z", { "19970902..19971223" }, true },
        { "every other day", "19970902", "FREQ=DAILY;INTERVAL=2",
            { "19970902", "19970904", "19970906", "19970908", "19970910" }, false },
        { "every 10 days, 5 times", "19970902", "FREQ=DAILY;INTERVAL=10;COUNT=5",
            { "19970902", "19970912", "19970922", "19971002", "19971012" }, true },
        { "every day in January, yearly", "19980101", "FREQ=YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA",
            { "19980101..19980131", "19990101..19990131", "20000101..20000131" }, true },
        { "every day in January, daily", "19980101", "FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1",
            { "19980101..19980131", "19990101..19990131", "20000101..20000131" }, true },
        { "weekly, 10 times", "19970902", "FREQ=WEEKLY;COUNT=10",
            { "19970902", "19970909", "19970916", "19970923", "19970930", "19971007", "19971014", "19971021",
                "19971028", "19971104" },
            true },
        { "every other week", "19970902", "FREQ=WEEKLY;INTERVAL=2;WKST=SU",
            { "19970902", "19970916", "19970930", "19971014", "19971028", "19971111", "19971125", "19971209",
                "19971223", "19980106" },
            false },
        { "Tuesday and Thursday for five weeks", "19970902", "FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH",
            { "19970902", "19970904", "19970909", "19970911", "19970916", "19970918", "19970923", "19970925",
                "19970930", "19971002" },
            true },
        { "Monday, Wednesday, Friday every other week", "19970901",
            "FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR",
            { "19970901", "19970903", "19970905", "19970915", "19970917", "19970919", "19970929", "19971001",
                "19971003", "19971013", "19971015", "19971017", "19971027", "19971029", "19971031", "19971110",
                "19971112", "19971114", "19971124", "19971126", "19971128", "19971208", "19971210", "19971212",
                "19971222" },
            true },
        { "Tuesday and Thursday every other week, 8 times", "19970902",
            "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH",
            { "19970902", "19970904", "19970916", "19970918", "19970930", "19971002", "19971014", "19971016" }, true },
        { "week starting Monday", "19970805", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO",
            { "19970805", "19970810", "19970819", "19970824" }, true },
        { "week starting Sunday", "19970805", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU",
            { "19970805", "19970817", "19970819", "19970831" }, true },
        { "first Friday, 10 times", "19970905", "FREQ=MONTHLY;COUNT=10;BYDAY=1FR",
            { "19970905", "19971003", "19971107", "19971205", "19980102", "19980206", "19980306", "19980403",
                "19980501", "19980605" },
            true },
        { "first Friday until 24 December", "19970905", "FREQ=MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR",
            { "19970905", "19971003", "19971107", "19971205" }, true },
        { "first and last Sunday every other month", "19970907", "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU",
            { "19970907", "19970928", "19971102", "19971130", "19980104", "19980125", "19980301", "19980329",
                "19980503", "19980531" },
            true },
        { "second to last Monday", "19970922", "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO",
            { "19970922", "19971020", "19971117", "19971222", "19980119", "19980216" }, true },
        { "third to last day", "19970928", "FREQ=MONTHLY;BYMONTHDAY=-3",
            { "19970928", "19971029", "19971128", "19971229", "19980129", "19980226" }, false },
        { "2nd and 15th", "19970902", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15",
            { "19970902", "19970915", "19971002", "19971015", "19971102", "19971115", "19971202", "19971215",
                "19980102", "19980115" },
            true },
        { "first and last day", "19970930", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1",
            { "19970930", "19971001", "19971031", "19971101", "19971130", "19971201", "19971231", "19980101",
                "19980131", "19980201" },
            true },
        { "10th to 15th every 18 months", "19970910", "FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15",
            { "19970910..19970915", "19990310..19990313" }, true },
        { "every Tuesday every other month", "19970902", "FREQ=MONTHLY;INTERVAL=2;BYDAY=TU",
            { "19970902", "19970909", "19970916", "19970923", "19970930", "19971104", "19971111", "19971118",
                "19971125", "19980106", "19980113", "19980120", "19980127", "19980303" },
            false },
        { "June and July, 10 times", "19970610", "FREQ=YEARLY;COUNT=10;BYMONTH=6,7",
            { "19970610", "19970710", "19980610", "19980710", "19990610", "19990710", "20000610", "20000710",
                "20010610", "20010710" },
            true },
        { "January to March every other year", "19970310", "FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3",
            { "19970310", "19990110", "19990210", "19990310", "20010110", "20010210", "20010310", "20030110",
                "20030210", "20030310" },
            true },
        { "20th Monday of the year", "19970519", "FREQ=YEARLY;BYDAY=20MO", { "19970519", "19980518", "19990517" },
            false },
        { "every Thursday in March", "19970313", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH",
            { "19970313", "19970320", "19970327", "19980305", "19980312", "19980319", "19980326", "19990304",
                "19990311", "19990318", "19990325" },
            false },
        { "Saturday after the first Sunday", "19970913", "FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13",
            { "19970913", "19971011", "19971108", "19971213", "19980110", "19980207", "19980307", "19980411",
                "19980509", "19980613" },
            false },
        { "election day", "19961105", "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8",
            { "19961105", "20001107", "20041102" }, false },
        { "third of Tuesday to Thursday", "19970904", "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3",
            { "19970904", "19971007", "19971106" }, true },
        { "second to last weekday", "19970929", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2",
            { "19970929", "19971030", "19971127", "19971230", "19980129", "19980226", "19980330" }, false },
        { "days that do not exist are skipped", "20070115", "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5",
            { "20070115", "20070130", "20070215", "20070315", "20070330" }, true },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        expectOccurrencesAtNine(row.start, row.rule, row.days, row.complete);
    }
}

// Whatever a rule says, its expansion ends, and soon.
TEST(ICalendarRule, EndlessAndAbsurdRulesStop)
{
    const struct {
        const char *name;
        const char *rule;
        qint64 occurrences; // of a start on 1 January 2024, with no end given
    } rows[] = {
        { "no end at all", "FREQ=DAILY", VLICalRule::VLICalMaxOccurrences },
        { "far UNTIL", "FREQ=DAILY;UNTIL=99991231", VLICalRule::VLICalMaxOccurrences },
        { "vast COUNT", "FREQ=WEEKLY;COUNT=999999999999", VLICalRule::VLICalMaxOccurrences },
        { "interval beyond every date", "FREQ=YEARLY;INTERVAL=999999999999", 1 },
        { "zero and negative intervals read as one", "FREQ=MONTHLY;INTERVAL=-3;COUNT=3", 3 },
        { "a day no month has", "FREQ=MONTHLY;BYMONTHDAY=31;BYMONTH=2", 1 },
        { "a weekday ordinal no month has", "FREQ=MONTHLY;BYDAY=5FR;BYMONTH=2;COUNT=2", 2 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        VLICalRule rule;
        ASSERT_TRUE(rule.setRuleString(QLatin1String(row.rule)));
        const QList<VLDateTime> dates = rule.occurrences(at(2024, 1, 1, 9), lastDate - 1);
        EXPECT_EQ(dates.size(), row.occurrences);
        EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
        EXPECT_TRUE(std::adjacent_find(dates.begin(), dates.end()) == dates.end());
    }
}

// vCalendar 1.0 rules give the dates their iCalendar twins give: "#n"
// occurrences, an end date, or two occurrences when neither is written.
TEST(ICalendarRule, ReadsVCalendarRules)
{
    const struct {
        const char *start; // at 09:00
        const char *rule;
        QStringList days;
    } rows[] = {
        { "20240101", "D2 #3", { "20240101", "20240103", "20240105" } },
        { "20240101", "D1", { "20240101", "20240102" } },
        { "20240101", "W1 MO TH #4", { "20240101", "20240104", "20240108", "20240111" } },
        { "20240102", "W2 TU 20240131T000000Z", { "20240102", "20240116", "20240130" } },
        { "20240101", "MP1 1+ MO 1- FR #4", { "20240101", "20240126", "20240205", "20240223" } },
        { "20240101", "MD1 1 15 #3", { "20240101", "20240115", "20240201" } },
        { "20240131", "MD1 LD #3", { "20240131", "20240229", "20240331" } },
        { "20240131", "md1 1- #2", { "20240131", "20240229" } },
        { "20240610", "YM1 6 7 #3", { "20240610", "20240710", "20250610" } },
        { "20240301", "YD1 60 #2", { "20240301", "20250301" } },
        { "20240520", "YD1 141 #3", { "20240520", "20250521", "20260521" } },
        { "20240101", "YD2 1 1- #3", { "20240101", "20241231", "20260101" } },
        { "20240101", "YD1 LD #2", { "20240101", "20241231" } },
        { "20240101", "D1 #2 W1 MO", { "20240101", "20240102" } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rule);
        expectOccurrencesAtNine(row.start, row.rule, row.days, true);
    }
}

// What is no rule: unknown frequencies, seconds a plan cannot hold, and
// parts with values the part does not allow (followed without them, the
// rule would give other dates). Parts without "=", parts of unknown names,
// seconds other than the full minute and a trailing ";" do not spoil a
// rule: they are passed over, and an end past every year a plan holds is
// no end.
TEST(ICalendarRule, ReadsOnlyRulesItUnderstands)
{
    const struct {
        const char *text;
        bool valid;
    } rows[] = {
        { "D1 #10", true },
        { "W1 MO TH #10", true },
        { "X1 #10", false },
        { "D #3", false },
        { "FREQ=HOURLY;COUNT=3", true },
        { "FREQ=SECONDLY;INTERVAL=120", true },
        { "FREQ=SECONDLY;INTERVAL=10", false },
        { "COUNT=3", false },
        { "", false },
        { "freq=daily;count=2;", true },
        { "FREQ=WEEKLY;junk;BYDAY=MO;X-NAME=1;BYSECOND=15", true },
        { "FREQ=WEEKLY;BYDAY=MO,XX", false },
        { "FREQ=MONTHLY;BYDAY=26", false },
        { "FREQ=MONTHLY;BYDAY=0MO", false },
        { "FREQ=YEARLY;BYDAY=54MO", false },
        { "FREQ=YEARLY;BYDAY=-53MO", true },
        { "FREQ=YEARLY;BYMONTH=13", false },
        { "FREQ=MONTHLY;BYMONTHDAY=0", false },
        { "FREQ=WEEKLY;WKST=XX", false },
        { "FREQ=DAILY;COUNT=ten", false },
        { "FREQ=DAILY;UNTIL=2024-05-07", false },
        { "FREQ=DAILY;UNTIL=99991231", true },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        VLICalRule rule;
        EXPECT_EQ(rule.setRuleString(QLatin1String(row.text)), row.valid);
    }
}

} // namespace
