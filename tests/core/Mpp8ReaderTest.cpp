// The MPP8 reader: project settings and calendars of the corpus files against
// their MS Project XML twins, and built compound files for the layout rules
// and for damaged streams.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "Mpp8TestBytes.h"
#include "MppTestFiles.h"
#include "TestDates.h"

#include "VLCalendar.h"
#include "VLError.h"
#include "VLException.h"
#include "VLMpp8Reader.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProjectFiles.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{

struct Mpp8Interval {
    int from, to; // minutes
};

struct Mpp8Day {
    int flag;
    int count; // as stored; intervals beyond the four slots are not stored
    std::vector<Mpp8Interval> intervals;
};

struct Mpp8Exception {
    quint16 first, last;
    std::vector<Mpp8Interval> intervals;
};

void mpp8PutIntervals(QByteArray &block, int at, const std::vector<Mpp8Interval> &intervals)
{
    for (size_t i = 0; i < intervals.size() && i < 4; ++i) {
        qToLittleEndian(quint16(intervals[i].from * 10), block.data() + at + 12 + 2 * int(i));
        qToLittleEndian(quint16((intervals[i].to - intervals[i].from) * 10), block.data() + at + 20 + 4 * int(i));
    }
}

// The working-time block: days from Sunday (missing days keep flag 1).
QByteArray mpp8WorkingTimes(const std::map<int, Mpp8Day> &days, const std::vector<Mpp8Exception> &exceptions = {})
{
    QByteArray block(284 + 44 * int(exceptions.size()), '\0');
    qToLittleEndian(quint16(exceptions.size()), block.data());
    for (int d = 0; d < 7; ++d) {
        const auto found = days.find(d);
        const Mpp8Day day = found == days.end() ? Mpp8Day { 1, 0, {} } : found->second;
        qToLittleEndian(quint16(day.flag), block.data() + 40 * d + 4);
        qToLittleEndian(quint16(day.count), block.data() + 40 * d + 6);
        mpp8PutIntervals(block, 40 * d, day.intervals);
    }
    for (size_t x = 0; x < exceptions.size(); ++x) {
        const int at = 284 + 44 * int(x);
        qToLittleEndian(exceptions[x].first, block.data() + at);
        qToLittleEndian(exceptions[x].last, block.data() + at + 2);
        qToLittleEndian(quint16(exceptions[x].intervals.size()), block.data() + at + 6);
        mpp8PutIntervals(block, at, exceptions[x].intervals);
    }
    return block;
}

// One 36-byte calendar record; offsets 0 mean none.
QByteArray mpp8CalendarRecord(qint32 id, qint32 base, quint32 nameOffset, quint32 dataOffset)
{
    QByteArray record(36, '\0');
    qToLittleEndian(id, record.data());
    qToLittleEndian(base, record.data() + 4);
    qToLittleEndian(~nameOffset, record.data() + 20);
    qToLittleEndian(~dataOffset, record.data() + 32);
    return record;
}

struct Mpp8File {
    QByteArray props = mpp8Props({ { 0x240000E, mppText(QStringLiteral("Standard")) } });
    QByteArray calendars;
    Mpp8VarData varData;
    bool withProps = true, withFixed = true, withVarData = true;

    std::unique_ptr<VLOleFile> open() const
    {
        std::map<QByteArray, QByteArray> streams;
        if (withProps)
            streams["   1/Props"] = props;
        if (withFixed)
            streams["   1/TBkndCal/FixFix   0"] = calendars;
        if (withVarData)
            streams["   1/TBkndCal/FixDeferFix   0"] = varData.bytes;
        // The entity passes find their streams empty.
        for (const char *entity : { "TBkndRsc", "TBkndTask", "TBkndCons", "TBkndAssn" }) {
            streams["   1/" + QByteArray(entity) + "/FixFix   0"] = QByteArray();
            streams["   1/" + QByteArray(entity) + "/FixDeferFix   0"] = QByteArray();
        }
        return VLOleFile::fromBytes(mppCompoundFile(streams));
    }
};

// A file built with a standard project calendar name, then damaged.
std::unique_ptr<VLOleFile> mpp8DamagedFile(const std::function<void(Mpp8File &)> &damage)
{
    Mpp8File built;
    damage(built);
    return built.open();
}

struct Mpp8DayView {
    bool working;
    std::vector<std::pair<int, int>> times;
};

Mpp8DayView mpp8View(const VLCalendarWeekday &day)
{
    Mpp8DayView view { day.isWorkingDay(), {} };
    for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i)
        view.times.emplace_back(day.fromTimeAtIndex(i), day.toTimeAtIndex(i));
    return view;
}

// Field by field: working flag and the five slots, as a text for messages.
std::string mpp8Describe(const VLCalendarWeekday &day)
{
    const Mpp8DayView view = mpp8View(day);
    std::string text = view.working ? "working" : "off";
    for (const auto &[from, to] : view.times)
        text += " " + std::to_string(from) + "-" + std::to_string(to);
    if (day.dayType() == 0)
        text += " " + std::to_string(day.fromDate()) + ".." + std::to_string(day.toDate());
    return text;
}

void mpp8ExpectSameDays(const VLCalendarWeekdayList &mine, const VLCalendarWeekdayList &twin, const std::string &what)
{
    ASSERT_EQ(mine.size(), twin.size()) << what;
    for (qsizetype i = 0; i < mine.size(); ++i)
        EXPECT_EQ(mpp8Describe(*mine[i]), mpp8Describe(*twin[i])) << what << " day " << i;
}

TEST(Mpp8Reader, CorpusSettingsAndCalendarsAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    using Field = std::function<QString(const VLProject &)>;
    const std::pair<const char *, Field> fields[] = {
        { "currency", [](const VLProject &p) { return p.options().currencySymbol(); } },
        { "critical slack", [](const VLProject &p) { return QString::number(p.options().criticalSlackLimit()); } },
        { "duration format", [](const VLProject &p) { return QString::number(qint32(p.options().durationFormat())); } },
        { "work format", [](const VLProject &p) { return QString::number(qint32(p.options().workFormat())); } },
        { "new tasks start", [](const VLProject &p) { return QString::number(qint32(p.options().newTasksStartDate())); } },
        { "split in progress", [](const VLProject &p) { return QString::number(p.options().splitInProgressTasks()); } },
        { "minutes per day", [](const VLProject &p) { return QString::number(p.options().minutesPerDay()); } },
        { "minutes per week", [](const VLProject &p) { return QString::number(p.options().minutesPerWeek()); } },
        { "standard rate", [](const VLProject &p) { return QString::number(p.options().defaultStandartRate()); } },
        { "overtime rate", [](const VLProject &p) { return QString::number(p.options().defaultOvertimeRate()); } },
        { "week start", [](const VLProject &p) { return QString::number(p.weekStartDay()); } },
        { "task type", [](const VLProject &p) { return QString::number(qint32(p.options().newTaskType())); } },
        { "fixed cost accrual",
            [](const VLProject &p) { return QString::number(qint32(p.options().defaultFixedCostAccrual())); } },
        { "project calendar", [](const VLProject &p) { return p.projectCalendar()->name(); } },
    };
    struct File {
        const char *mpp, *xmlName;
        qsizetype baseCalendars, resourceCalendars; // in the twin
    };
    const File files[] = {
        { "task-dates-project98-mpp8.mpp", "task-dates-project2013-mspdi.xml", 1, 0 },
        { "task-durations-project98-mpp8.mpp", "task-durations-project2013-mspdi.xml", 1, 0 },
        { "task-links-project98-mpp8.mpp", "task-links-project2013-mspdi.xml", 1, 0 },
        { "sample98.mpp", "sample.xml", 2, 2 },
    };
    for (const auto &[mpp, xmlName, baseCalendars, resourceCalendars] : files) {
        QFile twin(corpusPath(QString::fromLatin1(xmlName)));
        ASSERT_TRUE(twin.open(QIODevice::ReadOnly)) << xmlName;
        TestProject xml;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*xml, twin.readAll(), &error)) << qPrintable(error.failureReason());

        Mpp8Import import(VLOleFile::open(QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/") + QLatin1String(mpp)));
        ASSERT_TRUE(import.file) << mpp;
        import.read();
        const TestProject &plan = import.plan;
        VLMpp8Reader &reader = import.reader;

        for (const auto &[field, value] : fields)
            EXPECT_EQ(value(*plan.project).toStdString(), value(*xml.project).toStdString()) << mpp << ": " << field;

        // Every base calendar of the twin, by UID.
        for (const auto &twinCalendar : xml->calendars()) {
            const std::string what = std::string(mpp) + " calendar " + twinCalendar->name().toStdString();
            const VLCalendar *mine = plan->calendarWithUID(twinCalendar->uid());
            ASSERT_TRUE(mine) << what;
            EXPECT_EQ(mine->name(), twinCalendar->name()) << what;
            EXPECT_TRUE(mine->isBaseCalendar()) << what;
            mpp8ExpectSameDays(mine->weekDays(), twinCalendar->weekDays(), what);
            mpp8ExpectSameDays(mine->exceptions(), twinCalendar->exceptions(), what);
            EXPECT_EQ(reader.calendarIdMap().value(twinCalendar->uid()), twinCalendar->uid()) << what;
        }
        // Every resource calendar of the twin's resources, by UID.
        EXPECT_EQ(xml->calendars().size(), baseCalendars) << xmlName;
        EXPECT_EQ(xml->resourceCalendars().size(), resourceCalendars) << xmlName;
        for (const VLCalendar *twinCalendar : xml->resourceCalendars()) {
            const std::string what = std::string(mpp) + " resource calendar " + twinCalendar->name().toStdString();
            const auto mine = reader.resourceCalendar().value(twinCalendar->uid());
            ASSERT_TRUE(mine) << what;
            EXPECT_EQ(mine->name(), twinCalendar->name()) << what;
            EXPECT_FALSE(mine->isBaseCalendar()) << what;
            ASSERT_TRUE(mine->baseCalendar()) << what;
            EXPECT_EQ(mine->baseCalendar()->uid(), twinCalendar->baseCalendar()->uid()) << what;
            EXPECT_EQ(plan->indexOfCalendar(mine.get()), -1) << what << " is no project calendar";
            mpp8ExpectSameDays(mine->weekDays(), twinCalendar->weekDays(), what);
            mpp8ExpectSameDays(mine->exceptions(), twinCalendar->exceptions(), what);
        }
        EXPECT_GT(qint64(VLPlanLoading(*plan).lastCalendarUID()), plan->calendars().constLast()->uid()) << mpp;
    }
}

TEST(Mpp8Reader, PropertyItems)
{
    struct Case {
        const char *name;
        QByteArray props;
        std::function<void(const VLProject &, const VLMpp8Reader &)> check;
    };
    const QByteArray monday8am = mppLE16(4800) + mppLE16(mpp8Day(2014, 11, 3));
    QByteArray longItem
        = mpp8Props({ { 0x2400008, QByteArray(600, 'x') }, { 0x2400010, mppText(QStringLiteral("$")) } });
    // Byte 6 other than 0x40: the size at 8 counts.
    QByteArray sizeAtEight(16, '\0');
    sizeAtEight[12] = 2;
    sizeAtEight += mppLE32(99) + mppLE32(0x1000008) + mppLE32(6) + mppText(QStringLiteral("ab"));
    sizeAtEight += mppLE32(4) + mppLE32(0x240001D) + mppLE32(0x10000) + mppLE32(300) + QByteArray(8, '\0');
    const Case cases[] = {
        { "settings",
            mpp8Props({ { 0x2400002, monday8am }, { 0x2400008, mppText(QStringLiteral("Odd")) },
                { 0x2400010, QByteArray("\xa3\0", 2) + QByteArray(1, '\0') }, // odd size, padded
                { 0x2400014, mppLE32(5) }, { 0x2400015, mppLE16(5) }, { 0x240001A, mppLE16(1) },
                { 0x240001D, mppLE32(420) }, { 0x240001F, QByteArray::fromHex("0000000000c0a240") }, // 2400 per hour
                { 0x2400032, mppLE16(1) }, { 0x2400047, mppLE16(1) },
                { 0x2400045, monday8am } }), // the status date is not an MPP8 setting
            [](const VLProject &p, const VLMpp8Reader &) {
                EXPECT_EQ(p.startDate(), at(2014, 11, 3, 8, 0));
                EXPECT_EQ(p.info().title(), QStringLiteral("Odd"));
                EXPECT_EQ(p.options().currencySymbol(), QStringLiteral("£"));
                EXPECT_EQ(p.options().criticalSlackLimit(), 5);
                EXPECT_EQ(qint32(p.options().durationFormat()), 5);
                EXPECT_TRUE(p.options().splitInProgressTasks());
                EXPECT_EQ(p.options().minutesPerDay(), 420);
                EXPECT_EQ(p.options().defaultStandartRate(), 40.0);
                EXPECT_TRUE(p.options().newTaskEffortDriven());
                EXPECT_EQ(p.options().defaultFixedCostAccrual(), VLCostAccrual::Start);
                EXPECT_EQ(p.info().statusDate(), nullDate);
            } },
        { "an item longer than the buffer is stepped over", longItem,
            [](const VLProject &p, const VLMpp8Reader &) {
                EXPECT_NE(p.info().title(), QString(600, 'x'));
                EXPECT_EQ(p.options().currencySymbol(), QStringLiteral("$"));
            } },
        { "sizes from offset 8", sizeAtEight,
            [](const VLProject &p, const VLMpp8Reader &) { EXPECT_EQ(p.options().minutesPerDay(), 300); } },
        { "more items announced than held",
            mpp8Props({ { 0x240000E, mppText(QStringLiteral("Night")) }, { 0x240001E, mppLE32(1234) } }, 40000),
            [](const VLProject &p, const VLMpp8Reader &reader) {
                EXPECT_EQ(reader.calendarName(), QStringLiteral("Night"));
                EXPECT_EQ(p.options().minutesPerWeek(), 1234);
            } },
        { "data reaching the end of the stream is not read",
            mpp8Props({ { 0x240001E, mppLE32(1234) } }).left(16 + 12 + 4),
            [](const VLProject &p, const VLMpp8Reader &) { EXPECT_NE(p.options().minutesPerWeek(), 1234); } },
        { "item size past the end",
            mppLE32(0).repeated(3) + mppLE32(1) + mppLE32(0x7FFFFFF0) + mppLE32(0x2400008) + mppLE32(0x7FFFFFF0)
                + QByteArray(40, 'x'),
            [](const VLProject &p, const VLMpp8Reader &) {
                EXPECT_FALSE(p.info().title().startsWith(QStringLiteral("xx")));
            } },
        { "header cut short", QByteArray(10, '\1'), [](const VLProject &, const VLMpp8Reader &) {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8File built;
        built.props = c.props;
        Mpp8Import import(built.open());
        ASSERT_TRUE(import.file);
        TestProject &plan = import.plan;
        VLMpp8Reader &reader = import.reader;
        reader.processPropertyData();
        c.check(*plan.project, reader);
    }
}

TEST(Mpp8Reader, CalendarsWithTheirWeeksExceptionsAndNames)
{
    Mpp8File built;
    Mpp8VarData &var = built.varData;
    const quint32 standard = var.add(mppText(QStringLiteral("Standard")));
    const quint32 empty = var.add(mppText(QString()));
    const quint32 own = var.add(mppText(QStringLiteral("Own hours")));
    const quint32 baseWeek = var.addWorkingTimes(mpp8WorkingTimes(
        {
            { 0, { 0, 1, { { 600, 720 } } } }, // Sunday
            { 1, { 0, 1, { { 540, 900 } } } }, // Monday
            { 2, { 0, 0, {} } }, // Tuesday off
            { 4, { 0, 6, { { 0, 60 }, { 120, 180 }, { 240, 300 }, { 360, 420 } } } }, // more than four slots claimed
            { 6, { 0, 1, { { 1380, 1440 } } } }, // Saturday to midnight
        },
        { { mpp8Day(2014, 12, 25), mpp8Day(2014, 12, 26), {} },
            { mpp8Day(2015, 1, 3), mpp8Day(2015, 1, 3), { { 600, 840 } } } }));
    const quint32 resourceWeek = var.addWorkingTimes(mpp8WorkingTimes(
        { { 5, { 0, 0, {} } } }, { { mpp8Day(2014, 12, 29), mpp8Day(2014, 12, 30), { { 480, 600 } } } }));
    built.calendars = mpp8CalendarRecord(-65536, 0x3FC2740, 7, 0) // negative ids are not calendars
        + mpp8CalendarRecord(1, -1, standard, baseWeek) + mpp8CalendarRecord(4, 1, empty, resourceWeek)
        + mpp8CalendarRecord(2, -1, standard, 0) + mpp8CalendarRecord(3, -1, empty, 0)
        + mpp8CalendarRecord(5, 9, own, 0) // its base is missing
        + mpp8CalendarRecord(6, 2, own, 0) + QByteArray(20, '\x7f'); // a remainder is ignored
    Mpp8Import import(built.open());
    ASSERT_TRUE(import.file);
    TestProject &plan = import.plan;
    VLMpp8Reader &reader = import.reader;
    import.read();

    ASSERT_EQ(plan->calendars().size(), 3);
    QStringList names;
    for (const auto &calendar : plan->calendars())
        names << QStringLiteral("%1:%2").arg(calendar->uid()).arg(calendar->name());
    EXPECT_EQ(names.join(u','), QStringLiteral("1:Standard,2:Standard 2,3:Calendar 3"));
    EXPECT_EQ(plan->projectCalendar(), plan->calendarWithUID(1));
    EXPECT_GT(VLPlanLoading(*plan).lastCalendarUID(), 6u);

    const VLCalendar &base = *plan->calendarWithUID(1);
    struct DayCase {
        qint32 dayType;
        const char *expected;
    };
    const DayCase days[] = {
        { 1, "working 540-900 -1--1 -1--1 -1--1 -1--1" },
        { 2, "off -1--1 -1--1 -1--1 -1--1 -1--1" },
        { 3, "working 480-720 780-1020 -1--1 -1--1 -1--1" }, // flag 1: as the new calendar made it
        { 4, "working 0-60 120-180 240-300 360-420 -1--1" },
        { 6, "working 1380-1440 -1--1 -1--1 -1--1 -1--1" },
        { 7, "working 600-720 -1--1 -1--1 -1--1 -1--1" },
    };
    for (const DayCase &d : days) {
        EXPECT_EQ(mpp8Describe(*base.weekDays().at(d.dayType - 1)), d.expected) << "day type " << d.dayType;
        EXPECT_EQ(base.weekDays().at(d.dayType - 1)->isEdited(), d.dayType != 3) << "day type " << d.dayType;
    }
    ASSERT_EQ(base.exceptions().size(), 2);
    EXPECT_EQ(mpp8Describe(*base.exceptions().at(0)),
        "off -1--1 -1--1 -1--1 -1--1 -1--1 " + std::to_string(at(2014, 12, 25)) + ".."
            + std::to_string(at(2014, 12, 26)));
    EXPECT_EQ(mpp8Describe(*base.exceptions().at(1)),
        "working 600-840 -1--1 -1--1 -1--1 -1--1 " + std::to_string(at(2015, 1, 3)) + ".."
            + std::to_string(at(2015, 1, 3)));
    EXPECT_EQ(base.exceptions().at(1)->exceptionName(), QStringLiteral("Exception 2"));
    EXPECT_EQ(base.workingTimePerWeek(), 360 + 0 + 480 + 240 + 480 + 60 + 120);

    // Resource calendars: kept by the reader on their base, with their own days.
    EXPECT_FALSE(reader.resourceCalendar().contains(5));
    ASSERT_TRUE(reader.resourceCalendar().contains(4));
    ASSERT_TRUE(reader.resourceCalendar().contains(6));
    const VLCalendar &resource = *reader.resourceCalendar().value(4);
    EXPECT_EQ(resource.name(), QStringLiteral("Resource-Calendar4"));
    EXPECT_EQ(resource.uid(), 4);
    EXPECT_EQ(resource.baseCalendar(), &base);
    EXPECT_EQ(reader.resourceCalendar().value(6)->baseCalendar(), plan->calendarWithUID(2));
    EXPECT_EQ(reader.resourceCalendar().value(6)->name(), QStringLiteral("Own hours"));
    EXPECT_FALSE(resource.weekDays().at(4)->isWorkingDay()); // its Friday
    EXPECT_EQ(mpp8Describe(*resource.weekDays().at(0)), mpp8Describe(*base.weekDays().at(0)));
    ASSERT_EQ(resource.resourceExceptions().size(), 1);
    EXPECT_EQ(resource.exceptions().size(), 3);
}

TEST(Mpp8Reader, ProjectCalendarChoice)
{
    struct Case {
        const char *name;
        QString calendarName;
        bool withCalendars;
        QString expected;
    };
    const Case cases[] = {
        { "by name", QStringLiteral("Night"), true, QStringLiteral("Night") },
        { "a name of no calendar", QStringLiteral("Nowhere"), true, QStringLiteral("Day") },
        { "no calendars in the file", QStringLiteral("Night"), false, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8File built;
        built.props = mpp8Props({ { 0x240000E, mppText(c.calendarName) } });
        if (c.withCalendars) {
            built.calendars = mpp8CalendarRecord(7, -1, built.varData.add(mppText(QStringLiteral("Day"))), 0)
                + mpp8CalendarRecord(8, -1, built.varData.add(mppText(QStringLiteral("Night"))), 0);
        }
        Mpp8Import import(built.open());
        ASSERT_TRUE(import.file);
        TestProject &plan = import.plan;
        import.read();
        ASSERT_FALSE(plan->calendars().isEmpty());
        ASSERT_TRUE(plan->projectCalendar());
        if (c.withCalendars)
            EXPECT_EQ(plan->projectCalendar()->name(), c.expected);
        else
            EXPECT_EQ(plan->projectCalendar(), plan->calendars().constFirst().get());
    }
}

TEST(Mpp8Reader, DamagedCalendarStreamsAreReadAsFarAsTheyHold)
{
    struct Case {
        const char *name;
        std::function<void(Mpp8File &)> damage;
    };
    auto withBlock = [](const QByteArray &block) {
        return [block](Mpp8File &f) { f.calendars = mpp8CalendarRecord(1, -1, 0, f.varData.addWorkingTimes(block)); };
    };
    QByteArray manyExceptions = mpp8WorkingTimes({}, { { mpp8Day(2015, 1, 5), mpp8Day(2015, 1, 5), {} } });
    qToLittleEndian(quint16(60000), manyExceptions.data());
    QByteArray manyIntervals = mpp8WorkingTimes({ { 1, { 0, 0, { { 60, 120 } } } } });
    qToLittleEndian(quint16(65535), manyIntervals.data() + 40 + 6);
    const Case cases[] = {
        { "exception count past the block", withBlock(manyExceptions) },
        { "interval count past the slots", withBlock(manyIntervals) },
        { "block cut inside the week", withBlock(mpp8WorkingTimes({ { 1, { 0, 1, { { 60, 120 } } } } }).left(46)) },
        { "exception dates missing", withBlock(mpp8WorkingTimes({}, { { 0, 0xFFFF, { { 60, 120 } } } })) },
        { "exception ending before it starts",
            withBlock(mpp8WorkingTimes({}, { { mpp8Day(2015, 2, 2), mpp8Day(2015, 1, 2), {} } })) },
        { "offsets past the var data",
            [](Mpp8File &f) { f.calendars = mpp8CalendarRecord(1, -1, 0x7FFFFFF0, 0x7FFFFFF0); } },
        { "tagged data of another type",
            [](Mpp8File &f) {
                f.calendars = mpp8CalendarRecord(1, -1, 0, f.varData.add(mppLE32(4) + mppLE32(3) + mppLE32(~40u)));
            } },
        { "tagged entry too short",
            [](Mpp8File &f) {
                f.calendars = mpp8CalendarRecord(1, -1, 0, f.varData.add(mppLE32(2) + mppLE32(8) + mppLE16(0xFFFF)));
            } },
        { "block reference not negative",
            [](Mpp8File &f) {
                f.calendars = mpp8CalendarRecord(1, -1, 0, f.varData.add(mppLE32(4) + mppLE32(8) + mppLE32(12)));
            } },
        { "looping chain",
            [](Mpp8File &f) {
                const quint32 block = f.varData.add(mpp8WorkingTimes({ { 1, { 0, 0, {} } } }));
                // The second block of the chain links back to the first.
                qToLittleEndian(block, f.varData.bytes.data() + block + 36);
                f.calendars = mpp8CalendarRecord(1, -1, 0, f.varData.add(mppLE32(4) + mppLE32(8) + mppLE32(~block)));
            } },
        { "record cut short", [](Mpp8File &f) { f.calendars = mpp8CalendarRecord(1, -1, 0, 0).left(35); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8Import import(mpp8DamagedFile(c.damage));
        ASSERT_TRUE(import.file);
        TestProject &plan = import.plan;
        import.read();
        ASSERT_FALSE(plan->calendars().isEmpty());
        const VLCalendar &calendar = *plan->calendars().constFirst();
        EXPECT_LE(calendar.exceptions().size(), 1);
        for (const auto &day : calendar.weekDays()) {
            for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i)
                EXPECT_LE(day->toTimeAtIndex(i), 1440);
        }
        // The calendar still answers dates.
        EXPECT_NE(plan->calendars().constFirst()->nextStartForDate(at(2015, 1, 5)), nullDate);
    }
}

TEST(Mpp8Reader, MissingStreamsRaiseTheStreamError)
{
    struct Case {
        const char *name;
        std::function<void(Mpp8File &)> damage;
        const char *reason;
    };
    const Case cases[] = {
        { "property stream", [](Mpp8File &f) { f.withProps = false; }, "Error opening \"/  1/Props   0\"" },
        { "calendar records", [](Mpp8File &f) { f.withFixed = false; }, "Error opening \"/  1/TBkndCal/FixFix   0\"" },
        { "calendar var data", [](Mpp8File &f) { f.withVarData = false; },
            "Error opening \"/  1/TBkndCal/FixDeferFix   0\"" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8Import import(mpp8DamagedFile(c.damage));
        ASSERT_TRUE(import.file);
        VLMpp8Reader &reader = import.reader;
        try {
            reader.read();
            ADD_FAILURE() << "no exception";
        } catch (const VLException &exception) {
            EXPECT_EQ(exception.name(), QStringLiteral("VLMSOleFileError"));
            EXPECT_EQ(exception.reason(), QString::fromUtf8(c.reason));
        }
    }
}

} // namespace
