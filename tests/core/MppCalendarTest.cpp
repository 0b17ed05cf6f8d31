// Calendars of MPP9, MPP12 and MPP14 files: the calendar data blocks (week
// days, exceptions, damaged blocks) and the whole calendar pass over built
// compound files and over the corpus, whose MS Project XML twins tell what
// each calendar must come out as.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestCompoundFile.h"
#include "TestDates.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLError.h"
#include "VLException.h"
#include "VLMppCalendarReader.h"
#include "VLMppFixedMeta.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProjectFiles.h"
#include "VLResource.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

QByteArray mppCalLE16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray mppCalLE32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A working period in minutes, stored in tenths of a minute.
struct MppCalPeriod {
    int start;
    int length;
};

// A 60-byte day record; `count` defaults to the number of periods given.
QByteArray mppCalDay(const std::vector<MppCalPeriod> &periods, quint16 flag = 0, int count = -1)
{
    QByteArray record(60, '\0');
    qToLittleEndian(flag, record.data());
    qToLittleEndian(quint16(count < 0 ? int(periods.size()) : count), record.data() + 2);
    for (size_t i = 0; i < periods.size() && i < 5; ++i) {
        qToLittleEndian(quint16(periods[i].start * 10), record.data() + 8 + 2 * i);
        qToLittleEndian(quint32(periods[i].length * 10), record.data() + 20 + 4 * i);
    }
    return record;
}

const std::vector<MppCalPeriod> mppCalStandardDay = {{480, 240}, {780, 240}};

// Seven records, Sunday first: the standard week unless replaced.
QByteArray mppCalWeek(const std::map<int, QByteArray> &replaced = {})
{
    QByteArray week;
    for (int k = 0; k < 7; ++k) {
        const auto found = replaced.find(k);
        week += found != replaced.end() ? found->second : mppCalDay(k == 0 || k == 6 ? std::vector<MppCalPeriod>{}
                                                                                      : mppCalStandardDay);
    }
    return week;
}

// Day numbers count from 1983-12-31: 11265 is Monday 2014-11-03.
constexpr quint16 MppCalMonday = 11265;

QByteArray mppCalException9(quint16 first, quint16 last, const QByteArray &day)
{
    return mppCalLE16(first) + mppCalLE16(last) + day;
}

QByteArray mppCalException12(quint16 first, quint16 last, const QByteArray &day, const QString &name,
                             int nameLength = -1)
{
    QByteArray text;
    for (QChar c : name)
        text += mppCalLE16(c.unicode());
    const int stated = nameLength < 0 ? int(text.size()) : nameLength;
    while (text.size() % 4 != 0)
        text += '\0';
    return mppCalLE16(first) + mppCalLE16(last) + QByteArray(8, '\0') + day + QByteArray(16, '\0')
        + mppCalLE32(stated) + text;
}

QByteArray mppCalBlock9(const QByteArray &week, const QList<QByteArray> &exceptions, int count = -1)
{
    QByteArray block = mppCalLE16(quint16(count < 0 ? exceptions.size() : count)) + QByteArray(2, '\0') + week;
    for (const QByteArray &exception : exceptions)
        block += exception;
    return block;
}

QByteArray mppCalBlock12(const QByteArray &week, const QList<QByteArray> &exceptions, int count = -1)
{
    QByteArray block = week + mppCalLE16(quint16(count < 0 ? exceptions.size() : count)) + QByteArray(2, '\0');
    for (const QByteArray &exception : exceptions)
        block += exception;
    return block;
}

// "type working from-to ..." for each day of a week or each exception.
std::string mppCalDescribe(const VLCalendarWeekday &day)
{
    QString text = QString::number(day.dayType()) + (day.isWorkingDay() ? QStringLiteral(" on") : QStringLiteral(" off"));
    if (day.dayType() == 0)
        text += QStringLiteral(" %1..%2").arg(day.fromDate()).arg(day.toDate());
    for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount && day.isWorkingDay(); ++i) {
        if (day.fromTimeAtIndex(i) >= 0)
            text += QStringLiteral(" %1-%2").arg(day.fromTimeAtIndex(i)).arg(day.toTimeAtIndex(i));
    }
    return text.toStdString();
}

std::vector<std::string> mppCalDescribe(const VLCalendarWeekdayList &days)
{
    std::vector<std::string> lines;
    for (const auto &day : days)
        lines.push_back(mppCalDescribe(*day));
    return lines;
}

std::vector<std::string> mppCalLines(const QStringList &lines)
{
    std::vector<std::string> result;
    for (const QString &line : lines)
        result.push_back(line.toStdString());
    return result;
}

// ---- Built compound files ---------------------------------------------------

struct MppCalStream {
    QByteArray name;
    QByteArray bytes;
};

// A compound file holding streams in one storage path ("   112/TBkndCal").
std::unique_ptr<VLOleFile> mppCalCompoundFile(const QList<QByteArray> &storages, const QList<MppCalStream> &streams)
{
    QByteArray folder;
    for (const QByteArray &storage : storages)
        folder += '/' + storage;
    QList<MppTestStream> list;
    for (const MppCalStream &stream : streams)
        list.append({ folder + '/' + stream.name, stream.bytes });
    return VLOleFile::fromBytes(mppTestCompoundFile(list));
}

// A calendar folder: items of three integers in the file's order, and the
// variable data by (unique id, type).
struct MppCalFolder {
    QList<QByteArray> items;
    std::vector<std::tuple<qint32, int, QByteArray>> values;
};

QByteArray mppCalItem(qint32 a, qint32 b, qint32 c)
{
    return mppCalLE32(a) + mppCalLE32(b) + mppCalLE32(c);
}

// `damage` may change the four streams before they are stored.
std::unique_ptr<VLOleFile> mppCalFolderFile(VLMppCalendarFormat format, const MppCalFolder &folder,
                                            const std::function<void(QList<MppCalStream> &)> &damage = {})
{
    const bool mpp9 = format == VLMppCalendarFormat::Mpp9;
    QByteArray fixedMeta = mppCalLE32(qint32(VLMppMetaMagic)) + QByteArray(12, '\0');
    QByteArray fixedData;
    for (const QByteArray &item : folder.items) {
        fixedMeta += mppCalLE32(0) + mppCalLE32(qint32(fixedData.size())) + QByteArray(2, '\0');
        fixedData += item;
    }
    QByteArray varMeta = mppCalLE32(qint32(VLMppMetaMagic)) + mppCalLE32(0) + mppCalLE32(qint32(folder.values.size()))
        + QByteArray(12, '\0');
    QByteArray varData;
    for (const auto &[id, type, bytes] : folder.values) {
        if (mpp9)
            varMeta += mppCalLE32((id & 0xFFFFFF) | (type << 24)) + mppCalLE32(qint32(varData.size()));
        else
            varMeta += mppCalLE32(id) + mppCalLE32(qint32(varData.size())) + mppCalLE16(quint16(type)) + mppCalLE16(0);
        varData += mppCalLE32(qint32(bytes.size())) + bytes;
    }
    const QByteArray version = mpp9 ? "   19" : (format == VLMppCalendarFormat::Mpp12 ? "   112" : "   114");
    QList<MppCalStream> streams = {
        {"FixedMeta", fixedMeta}, {"FixedData", fixedData}, {"VarMeta", varMeta}, {"Var2Data", varData}};
    if (damage)
        damage(streams);
    return mppCalCompoundFile({version, "TBkndCal"}, streams);
}

QByteArray mppCalName(const QString &name)
{
    QByteArray bytes;
    for (QChar c : name)
        bytes += mppCalLE16(c.unicode());
    return bytes + mppCalLE16(0);
}

// A project property stream with the given items (type id → bytes).
std::unique_ptr<VLMppProps> mppCalProps(const std::vector<std::pair<qint32, QByteArray>> &items)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(quint32(items.size()), bytes.data() + 12);
    for (const auto &[typeId, data] : items) {
        bytes += mppCalLE32(qint32(data.size())) + mppCalLE32(typeId) + QByteArray(4, '\0') + data;
        if (data.size() % 2 != 0)
            bytes += '\0';
    }
    return std::make_unique<VLMppProps14>(VLOleStream::fromBytes(bytes));
}

constexpr qint32 MppCalDefaultWeek = 0x2401388;
constexpr qint32 MppCalProjectCalendarName = 0x240000E;

std::vector<std::string> mppCalNames(const VLProject &project)
{
    std::vector<std::string> names;
    for (const auto &calendar : project.calendars())
        names.push_back(QStringLiteral("%1:%2").arg(calendar->uid()).arg(calendar->name()).toStdString());
    return names;
}

} // namespace

// ---- Blocks ------------------------------------------------------------------

TEST(MppCalendar, BlocksSetTheWeekAndAppendNamedExceptions)
{
    const QByteArray twoShifts = mppCalDay({{480, 240}, {780, 240}});
    const QByteArray week = mppCalWeek({{1, mppCalDay({{420, 300}}, 0)},  // Monday 07:00-12:00
                                        {2, mppCalDay({}, 0)},           // Tuesday off
                                        {3, mppCalDay({{600, 60}}, 1)},  // Wednesday flagged: kept
                                        {6, mppCalDay({{540, 180}})}});  // Saturday 09:00-12:00
    const QByteArray holiday = mppCalDay({});
    const QByteArray shortDay = mppCalDay({{600, 120}});
    struct Case {
        const char *label;
        VLMppCalendarFormat format;
        QByteArray block;
        QStringList names;
    };
    const Case cases[] = {
        {"MPP9", VLMppCalendarFormat::Mpp9,
         mppCalBlock9(week, {mppCalException9(MppCalMonday + 7, MppCalMonday + 8, holiday),
                             mppCalException9(MppCalMonday + 1, MppCalMonday + 1, shortDay)}),
         {"Exception 1", "Exception 2"}},
        {"MPP12", VLMppCalendarFormat::Mpp12,
         mppCalBlock12(week, {mppCalException12(MppCalMonday + 7, MppCalMonday + 8, holiday, QString()),
                              mppCalException12(MppCalMonday + 1, MppCalMonday + 1, shortDay, "Half day"),
                              mppCalException12(MppCalMonday + 20, MppCalMonday + 20, holiday, QString())}),
         {"Exception 1", "Half day", "Exception 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestProject plan;
        auto calendar = VLCalendar::baseCalendarWithProject(plan.project.get(), "Shifts");
        const auto *data = reinterpret_cast<const uchar *>(c.block.constData());
        if (c.format == VLMppCalendarFormat::Mpp9)
            VLMppCalendarReader::processCalendar(calendar.get(), data, int(c.block.size()), false);
        else
            VLMppCalendarReader::processMPP14Calendar(calendar.get(), data, qint32(c.block.size()), false);

        EXPECT_EQ(mppCalDescribe(calendar->weekDays()),
                  mppCalLines({"1 on 420-720", "2 off", "3 on 480-720 780-1020", "4 on 480-720 780-1020",
                               "5 on 480-720 780-1020", "6 on 540-720", "7 off"}));
        QStringList edited;
        for (const auto &day : calendar->weekDays())
            edited += day->isEdited() ? QStringLiteral("E") : QStringLiteral("-");
        EXPECT_EQ(edited.join(QString()), QStringLiteral("EE---E-"));
        // In the file's order, not merged or sorted.
        QStringList expected = {QStringLiteral("0 off %1..%2").arg(at(2014, 11, 10)).arg(at(2014, 11, 11)),
                                QStringLiteral("0 on %1..%2 600-720").arg(at(2014, 11, 4)).arg(at(2014, 11, 4))};
        if (c.names.size() == 3)
            expected += QStringLiteral("0 off %1..%2").arg(at(2014, 11, 23)).arg(at(2014, 11, 23));
        EXPECT_EQ(mppCalDescribe(calendar->exceptions()), mppCalLines(expected));
        QStringList names;
        for (const auto &exception : calendar->exceptions()) {
            names += exception->exceptionName();
            EXPECT_TRUE(exception->isEdited());
        }
        EXPECT_EQ(mppCalLines(names), mppCalLines(c.names));
        // Summed up: the calendar's arithmetic sees the exceptions.
        EXPECT_EQ(calendar->workingTimeInMinutesForDate(at(2014, 11, 10)), 0);
        EXPECT_EQ(calendar->workingTimeInMinutesForDate(at(2014, 11, 4)), 120);
        EXPECT_EQ(calendar->workingTimeInMinutesForDate(at(2014, 11, 3)), 300);
    }
}

TEST(MppCalendar, DefaultWeekAppliesFlaggedDaysAndLeavesThemUnedited)
{
    TestProject plan;
    auto calendar = VLCalendar::baseCalendarWithProject(plan.project.get(), "Default");
    const QByteArray block = mppCalBlock12(mppCalWeek({{3, mppCalDay({{600, 60}}, 1)}}), {});
    VLMppCalendarReader::processMPP12Calendar(calendar.get(), reinterpret_cast<const uchar *>(block.constData()),
                                              qint32(block.size()), true);
    EXPECT_EQ(mppCalDescribe(*calendar->weekDays()[2]), std::string("3 on 600-660"));
    for (const auto &day : calendar->weekDays())
        EXPECT_FALSE(day->isEdited()) << mppCalDescribe(*day);
}

// Damaged blocks: counts and lengths beyond the block are read only as far as
// the block goes; a day never gets more than five periods.
TEST(MppCalendar, DamagedBlocksStayWithinTheirBytes)
{
    const QByteArray sixPeriods = mppCalDay({{60, 60}, {180, 60}, {300, 60}, {420, 60}, {540, 60}}, 0, 9);
    const QByteArray exception12 = mppCalException12(MppCalMonday, MppCalMonday, mppCalDay({}), "Closed");
    struct Case {
        const char *label;
        VLMppCalendarFormat format;
        QByteArray block;
        QString monday;
        int exceptions;
        QString firstName;
    };
    const QString standard = QStringLiteral("1 on 480-720 780-1020");
    const QString fivePeriods = QStringLiteral("1 on 60-120 180-240 300-360 420-480 540-600");
    const Case cases[] = {
        {"MPP12 of 420 bytes: days only", VLMppCalendarFormat::Mpp12,
         mppCalWeek({{1, mppCalDay({{60, 60}})}}), "1 on 60-120", 0, {}},
        {"MPP12 count past the data", VLMppCalendarFormat::Mpp12, mppCalBlock12(mppCalWeek(), {exception12}, 40),
         standard, 1, "Closed"},
        {"MPP12 record cut short", VLMppCalendarFormat::Mpp12,
         mppCalBlock12(mppCalWeek(), {exception12.left(80)}), standard, 0, {}},
        {"MPP12 name length past the block", VLMppCalendarFormat::Mpp12,
         mppCalBlock12(mppCalWeek(), {mppCalException12(MppCalMonday, MppCalMonday, mppCalDay({}), "Abc", 0x7FFFFFF0),
                                      exception12}),
         standard, 1, "Abc"},
        {"MPP12 negative name length", VLMppCalendarFormat::Mpp12,
         mppCalBlock12(mppCalWeek(), {mppCalException12(MppCalMonday, MppCalMonday, mppCalDay({}), "", -8)}),
         standard, 1, "Exception 1"},
        {"MPP12 week cut short", VLMppCalendarFormat::Mpp12, mppCalWeek({{1, mppCalDay({{60, 60}})}}).left(130),
         "1 on 60-120", 0, {}},
        {"MPP12 nine periods", VLMppCalendarFormat::Mpp12, mppCalBlock12(mppCalWeek({{1, sixPeriods}}), {}),
         fivePeriods, 0, {}},
        {"MPP9 count past the data", VLMppCalendarFormat::Mpp9,
         mppCalBlock9(mppCalWeek(), {mppCalException9(MppCalMonday, MppCalMonday, mppCalDay({}))}, 65535), standard,
         1, "Exception 1"},
        {"MPP9 record cut short", VLMppCalendarFormat::Mpp9,
         mppCalBlock9(mppCalWeek(), {mppCalException9(MppCalMonday, MppCalMonday, mppCalDay({})).left(63)}),
         standard, 0, {}},
        {"MPP9 week cut short", VLMppCalendarFormat::Mpp9, mppCalBlock9(mppCalWeek({{1, sixPeriods}}), {}).left(130),
         fivePeriods, 0, {}},
        {"MPP9 two bytes", VLMppCalendarFormat::Mpp9, mppCalLE16(500), standard, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestProject plan;
        auto calendar = VLCalendar::baseCalendarWithProject(plan.project.get(), "Damaged");
        const auto *data = reinterpret_cast<const uchar *>(c.block.constData());
        if (c.format == VLMppCalendarFormat::Mpp9)
            VLMppCalendarReader::processCalendar(calendar.get(), data, int(c.block.size()), false);
        else
            VLMppCalendarReader::processMPP12Calendar(calendar.get(), data, qint32(c.block.size()), false);
        EXPECT_EQ(mppCalDescribe(*calendar->weekDays()[0]), c.monday.toStdString());
        ASSERT_EQ(calendar->exceptions().size(), c.exceptions);
        if (c.exceptions > 0)
            EXPECT_EQ(calendar->exceptions()[0]->exceptionName().toStdString(), c.firstName.toStdString());
    }
}

TEST(MppCalendar, ResourceCalendarBlocksKeepOwnDaysAndMergeWithTheBase)
{
    TestProject plan;
    auto base = VLCalendar::baseCalendarWithProject(plan.project.get(), "Base");
    auto own = VLCalendar::withBaseCalendar(base.get(), "Own");
    const QByteArray block = mppCalBlock9(
        mppCalWeek({{5, mppCalDay({{480, 240}})}, {1, mppCalDay({{480, 240}, {780, 240}}, 1)}}),
        {mppCalException9(MppCalMonday, MppCalMonday, mppCalDay({}))});
    VLMppCalendarReader::processCalendar(own.get(), reinterpret_cast<const uchar *>(block.constData()),
                                         int(block.size()), false);
    EXPECT_EQ(mppCalDescribe(*own->weekDays()[4]), std::string("5 on 480-720"));
    EXPECT_TRUE(own->resourceWeekDays()[4]->isEdited());
    EXPECT_FALSE(own->resourceWeekDays()[0]->isEdited());
    ASSERT_EQ(own->resourceExceptions().size(), 1);
    EXPECT_TRUE(base->exceptions().isEmpty());
    EXPECT_EQ(own->workingTimeInMinutesForDate(at(2014, 11, 3)), 0);
    EXPECT_EQ(own->workingTimeInMinutesForDate(at(2014, 11, 7)), 240);
    EXPECT_EQ(base->workingTimeInMinutesForDate(at(2014, 11, 7)), 480);
}

// ---- The pass ------------------------------------------------------------------

TEST(MppCalendar, PassMakesBaseAndResourceCalendars)
{
    struct Case {
        const char *label;
        VLMppCalendarFormat format;
        QString application;
        // (calendar, base, resource) → the file's order of the three.
        std::function<QByteArray(qint32, qint32, qint32)> item;
        int blockType;
        QString resourceName;
    };
    auto ordered = [](qint32 u, qint32 b, qint32 r) { return mppCalItem(u, b, r); };
    auto calendarLast = [](qint32 u, qint32 b, qint32 r) { return mppCalItem(b, r, u); };
    const Case cases[] = {
        {"MPP9", VLMppCalendarFormat::Mpp9, {}, ordered, 3, "Resource Calendar 10"},
        {"MPP12", VLMppCalendarFormat::Mpp12, {}, ordered, 8, "Resource-Calendar5"},
        {"MPP14 of 14.0", VLMppCalendarFormat::Mpp14, "Microsoft.Project 14.0", ordered, 8, "Resource-Calendar5"},
        {"MPP14 of later versions", VLMppCalendarFormat::Mpp14, "Microsoft.Project 15.0", calendarLast, 8,
         "Resource-Calendar5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Both blocks in the layout of the file's version.
        auto block = [&c](const QByteArray &week) {
            return c.format == VLMppCalendarFormat::Mpp9 ? mppCalBlock9(week, {}) : mppCalBlock12(week, {});
        };
        const QByteArray defaultWeek = block(mppCalWeek({{6, mppCalDay({{540, 180}})}}));
        // Own block: Monday 07:00-12:00; the other days flagged to stay as they are.
        std::map<int, QByteArray> kept;
        for (int k = 0; k < 7; ++k)
            kept[k] = k == 1 ? mppCalDay({{420, 300}}) : mppCalDay({}, 1);
        const QByteArray ownWeek = block(mppCalWeek(kept));
        MppCalFolder folder;
        folder.items = {c.item(1, -1, -1),    // base "Standard"
                        c.item(2, -1, -1),    // base without a name
                        c.item(7, -1, -1),    // base named as the first one
                        c.item(10, 1, 5),     // resource calendar on 1
                        c.item(11, 99, 6),    // resource calendar on a missing base
                        c.item(-4, -1, -1),   // no calendar
                        c.item(9, -1, -1).left(8)}; // cut short by the stream's end
        folder.values = {{1, 1, mppCalName("Standard")},
                         {7, 1, mppCalName("STANDARD")},
                         {2, c.blockType, ownWeek},
                         {10, c.blockType, ownWeek}};
        const auto file = mppCalFolderFile(c.format, folder);
        ASSERT_TRUE(file);
        TestProject plan;
        plan->modes().setInFileLoad(true);
        VLMppReader reader(plan.project.get(), file.get());
        reader.setApplicationName(c.application);
        reader.setProjectProps(mppCalProps({{MppCalDefaultWeek, defaultWeek},
                                            {MppCalProjectCalendarName, mppCalName("calendar 2")}}));
        reader.readPropertyData(*reader.projectProps());
        VLMppCalendarReader(reader, c.format).processCalendarData();

        EXPECT_EQ(mppCalNames(*plan.project), mppCalLines({"1:Standard", "2:Calendar 2", "7:STANDARD 7"}));
        ASSERT_TRUE(plan->projectCalendar());
        EXPECT_EQ(plan->projectCalendar()->uid(), 2);
        for (qint64 id : {1, 2, 7})
            EXPECT_EQ(reader.calendarIdMap().value(id, -1), id);
        EXPECT_EQ(reader.calendarIdMap().size(), 3);
        // The last base calendar's id; the resource calendar drew it once more.
        EXPECT_EQ(VLPlanLoading(*plan).lastCalendarUID(), 8u);

        VLCalendar *standard = plan->calendarWithUID(1);
        VLCalendar *second = plan->calendarWithUID(2);
        ASSERT_TRUE(standard && second);
        // The default week on every base calendar, the own block over it.
        EXPECT_EQ(mppCalDescribe(*standard->weekDays()[5]), std::string("6 on 540-720"));
        EXPECT_EQ(mppCalDescribe(*standard->defaultWeekDays()[5]), std::string("6 on 540-720"));
        EXPECT_FALSE(standard->weekDays()[5]->isEdited());
        EXPECT_EQ(mppCalDescribe(*second->weekDays()[0]), std::string("1 on 420-720"));
        EXPECT_TRUE(second->weekDays()[0]->isEdited());
        EXPECT_EQ(mppCalDescribe(*second->weekDays()[5]), std::string("6 on 540-720"));

        ASSERT_EQ(reader.resourceCalendar().size(), 1);
        const auto resource = reader.resourceCalendar().value(10);
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->name().toStdString(), c.resourceName.toStdString());
        EXPECT_EQ(resource->uid(), 10);
        EXPECT_EQ(resource->resUID(), 5);
        EXPECT_FALSE(resource->isBaseCalendar());
        EXPECT_EQ(resource->baseCalendar(), standard);
        EXPECT_EQ(mppCalDescribe(*resource->weekDays()[0]), std::string("1 on 420-720"));
        EXPECT_EQ(mppCalDescribe(*resource->weekDays()[5]), std::string("6 on 540-720"));
    }
}

// Items that are all resource calendars: MPP9 and MPP12 make none (their bases
// are missing) and add the standard calendars afterwards; MPP14 adds them
// first, so that the resource calendars rest on two of them.
TEST(MppCalendar, PassWithoutBaseCalendarsAddsTheStandardCalendars)
{
    const QByteArray defaultWeek = mppCalBlock12(mppCalWeek({{6, mppCalDay({{540, 180}})}}), {});
    for (VLMppCalendarFormat format :
         {VLMppCalendarFormat::Mpp9, VLMppCalendarFormat::Mpp12, VLMppCalendarFormat::Mpp14}) {
        const bool mpp14 = format == VLMppCalendarFormat::Mpp14;
        SCOPED_TRACE(int(format));
        MppCalFolder folder;
        folder.items = {mppCalItem(20, 1, 3), mppCalItem(21, 2, 4)};
        const auto file = mppCalFolderFile(format, folder);
        ASSERT_TRUE(file);
        TestProject plan;
        plan->modes().setInFileLoad(true);
        VLPlanLoading(*plan).setLastCalendarUID(40);
        VLMppReader reader(plan.project.get(), file.get());
        reader.setApplicationName(QStringLiteral("Microsoft.Project 14.0"));
        if (mpp14)
            reader.setProjectProps(mppCalProps({{MppCalDefaultWeek, defaultWeek}}));
        VLMppCalendarReader(reader, format).processCalendarData();

        ASSERT_EQ(plan->calendars().size(), 3);
        EXPECT_TRUE(plan->calendars()[0]->isStandardCalender());
        EXPECT_EQ(plan->projectCalendar(), plan->calendars()[0].get());
        EXPECT_TRUE(reader.calendarIdMap().isEmpty());
        if (!mpp14) {
            EXPECT_TRUE(reader.resourceCalendar().isEmpty());
            EXPECT_EQ(plan->calendars()[0]->uid(), 40);
            continue;
        }
        for (qint64 k = 0; k < 3; ++k)
            EXPECT_EQ(plan->calendars()[k]->uid(), k);
        EXPECT_EQ(mppCalDescribe(*plan->calendars()[0]->weekDays()[5]), std::string("6 on 540-720"));
        ASSERT_EQ(reader.resourceCalendar().size(), 2);
        EXPECT_EQ(reader.resourceCalendar().value(20)->baseCalendar(), plan->calendars()[1].get());
        EXPECT_EQ(reader.resourceCalendar().value(21)->baseCalendar(), plan->calendars()[2].get());
    }
}

TEST(MppCalendar, PassWithoutItemsKeepsTheProjectCalendars)
{
    TestProject plan;
    plan->modes().setInFileLoad(true);
    const std::vector<std::string> before = mppCalNames(*plan.project);
    const auto file = mppCalFolderFile(VLMppCalendarFormat::Mpp12, {});
    VLMppReader reader(plan.project.get(), file.get());
    VLMppCalendarReader(reader, VLMppCalendarFormat::Mpp12).processCalendarData();
    EXPECT_EQ(mppCalNames(*plan.project), before);
    EXPECT_EQ(plan->projectCalendar(), plan->calendars()[0].get());
}

// Missing or damaged streams raise before the project's calendars change.
TEST(MppCalendar, DamagedStreamsRaiseAndKeepTheProjectCalendars)
{
    using Streams = QList<MppCalStream>;
    struct Case {
        const char *label;
        VLMppCalendarFormat readAs;
        std::function<void(Streams &)> damage;
        const char *exception;
    };
    const Case cases[] = {
        {"folder of another version", VLMppCalendarFormat::Mpp14, {}, "VLMSOleFileError"},
        {"no Var2Data", VLMppCalendarFormat::Mpp12, [](Streams &s) { s.removeLast(); }, "VLMSOleFileError"},
        {"FixedMeta of a wrong magic", VLMppCalendarFormat::Mpp12, [](Streams &s) { s[0].bytes[0] = 'x'; },
         "VLBadMagicNumber"},
        {"VarMeta cut in its header", VLMppCalendarFormat::Mpp12, [](Streams &s) { s[2].bytes.truncate(10); },
         "VLEOFException"},
        {"VarMeta count past its entries", VLMppCalendarFormat::Mpp12,
         [](Streams &s) { qToLittleEndian(qint32(5000), s[2].bytes.data() + 8); }, "VLEOFException"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MppCalFolder folder;
        folder.items = {mppCalItem(1, -1, -1)};
        folder.values = {{1, 1, mppCalName("Own")}};
        const auto file = mppCalFolderFile(VLMppCalendarFormat::Mpp12, folder, c.damage);
        ASSERT_TRUE(file);
        TestProject plan;
        plan->modes().setInFileLoad(true);
        const std::vector<std::string> before = mppCalNames(*plan.project);
        VLMppReader reader(plan.project.get(), file.get());
        try {
            VLMppCalendarReader(reader, c.readAs).processCalendarData();
            ADD_FAILURE() << c.exception << " not raised";
        } catch (const VLException &exception) {
            EXPECT_EQ(exception.name().toStdString(), std::string(c.exception));
        }
        EXPECT_EQ(mppCalNames(*plan.project), before);
        EXPECT_TRUE(reader.calendarIdMap().isEmpty());
        EXPECT_TRUE(reader.resourceCalendar().isEmpty());
    }
}

// A resource calendar is made only on a base calendar that the project has;
// under the MPP14 tests an item naming itself as its base is a base calendar,
// and one on base 0 is both.
TEST(MppCalendar, PassFollowsOnlyBaseReferencesThatExist)
{
    struct Case {
        VLMppCalendarFormat format;
        std::vector<std::string> calendars;
        std::vector<std::pair<qint32, qint64>> resourceCalendars; // id → base id
    };
    const Case cases[] = {
        {VLMppCalendarFormat::Mpp9, {"0:Calendar 0", "3:Calendar 3"}, {{6, 3}, {7, 0}}},
        {VLMppCalendarFormat::Mpp12, {"0:Calendar 0", "3:Calendar 3"}, {{6, 3}, {7, 0}}},
        {VLMppCalendarFormat::Mpp14, {"0:Calendar 0", "3:Calendar 3", "4:Calendar 4", "7:Calendar 7"},
         {{6, 3}, {7, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.format));
        MppCalFolder folder;
        folder.items = {mppCalItem(0, -1, -1), mppCalItem(3, -1, -1),
                        mppCalItem(4, 4, 1),  // its own base
                        mppCalItem(5, 8, 2),  // a base that is not there
                        mppCalItem(6, 3, 3),  // on calendar 3
                        mppCalItem(7, 0, 4)}; // on calendar 0
        const auto file = mppCalFolderFile(c.format, folder);
        ASSERT_TRUE(file);
        TestProject plan;
        plan->modes().setInFileLoad(true);
        VLMppReader reader(plan.project.get(), file.get());
        reader.setApplicationName(QStringLiteral("Microsoft.Project 14.0"));
        VLMppCalendarReader(reader, c.format).processCalendarData();
        EXPECT_EQ(mppCalNames(*plan.project), c.calendars);
        ASSERT_EQ(reader.resourceCalendar().size(), qsizetype(c.resourceCalendars.size()));
        for (const auto &[id, baseId] : c.resourceCalendars) {
            const auto calendar = reader.resourceCalendar().value(id);
            ASSERT_TRUE(calendar && calendar->baseCalendar()) << id;
            EXPECT_EQ(calendar->baseCalendar(), plan->calendarWithUID(baseId));
            EXPECT_TRUE(calendar->baseCalendar()->isBaseCalendar());
        }
    }
}

// ---- The corpus ------------------------------------------------------------------

namespace {

// The application name of a compound file's CompObj stream.
QString mppCalApplicationName(const VLOleFile &file)
{
    std::unique_ptr<VLOleStream> stream;
    if (openOleStream(&stream, &file, "/", "\001CompObj", "r") != 0)
        return {};
    QByteArray bytes(int(stream->size()), '\0');
    stream->readCopy(bytes.size(), reinterpret_cast<uchar *>(bytes.data()));
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("Microsoft\\.Project [0-9.]+")).match(QString::fromLatin1(bytes));
    return match.captured(0);
}

std::unique_ptr<VLMppProps> mppCalCorpusProps(VLMppCalendarFormat format, const VLMppReader &reader)
{
    if (format == VLMppCalendarFormat::Mpp9)
        return std::make_unique<VLMppProps9>(reader.oleStreamWithPath("/   19", "Props"));
    if (format == VLMppCalendarFormat::Mpp12)
        return std::make_unique<VLMppProps12>(reader.oleStreamWithPath("/   112", "Props"));
    return std::make_unique<VLMppProps14>(reader.oleStreamWithPath("/   114", "Props"));
}

// What must agree between the two imports of one calendar.
std::vector<std::string> mppCalCorpusFields(const VLCalendar &calendar)
{
    // Resource calendars are named by the resource pass.
    QStringList fields = {calendar.isBaseCalendar() ? calendar.name() : QStringLiteral("resource calendar"),
                          QStringLiteral("base %1").arg(calendar.isBaseCalendar() || !calendar.baseCalendar()
                                                            ? QStringLiteral("none")
                                                            : calendar.baseCalendar()->name())};
    std::vector<std::string> result = mppCalLines(fields);
    for (const std::string &day : mppCalDescribe(calendar.weekDays()))
        result.push_back(day);
    std::vector<std::string> exceptions = mppCalDescribe(calendar.exceptions());
    std::sort(exceptions.begin(), exceptions.end());
    result.insert(result.end(), exceptions.begin(), exceptions.end());
    return result;
}

} // namespace

TEST(MppCalendar, CorpusCalendarsAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    struct Twin {
        QString xml;
        std::vector<std::pair<VLMppCalendarFormat, QString>> mpp;
    };
    std::vector<Twin> twins;
    for (const char *name : {"calendar-calendars", "resource-type", "assignment-assignments", "task-dates"}) {
        const QString stem = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/") + QLatin1String(name);
        twins.push_back({QStringLiteral("%1-project2013-mspdi.xml").arg(QLatin1String(name)),
                         {{VLMppCalendarFormat::Mpp9, stem + "-project2003-mpp9.mpp"},
                          {VLMppCalendarFormat::Mpp12, stem + "-project2007-mpp12.mpp"},
                          {VLMppCalendarFormat::Mpp14, stem + "-project2013-mpp14.mpp"}}});
    }
    twins.push_back({"sample.xml", {{VLMppCalendarFormat::Mpp9, VELARO_SHARED_DIR "/corpus/mpp/sample.mpp"}}});
    for (const Twin &twinFiles : twins) {
        QFile twin(corpusPath(twinFiles.xml));
        ASSERT_TRUE(twin.open(QIODevice::ReadOnly)) << qPrintable(twinFiles.xml);
        TestProject xml;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*xml, twin.readAll(), &error)) << qPrintable(error.failureReason());

        for (const auto &[format, path] : twinFiles.mpp) {
            SCOPED_TRACE(qPrintable(path));
            const auto file = VLOleFile::open(path);
            ASSERT_TRUE(file);
            TestProject plan;
            plan->modes().setInFileLoad(true);
            VLMppReader reader(plan.project.get(), file.get());
            reader.setApplicationName(mppCalApplicationName(*file));
            reader.setProjectProps(mppCalCorpusProps(format, reader));
            reader.readPropertyData(*reader.projectProps());
            VLMppCalendarReader(reader, format).processCalendarData();

            // Our XML import numbers the calendars anew: base calendars are
            // matched by their place in the list, resource calendars by
            // their resource.
            ASSERT_EQ(plan->calendars().size(), xml->calendars().size());
            for (qsizetype k = 0; k < xml->calendars().size(); ++k) {
                const VLCalendar &read = *plan->calendars()[k];
                EXPECT_EQ(mppCalCorpusFields(read), mppCalCorpusFields(*xml->calendars()[k]));
                EXPECT_EQ(reader.calendarIdMap().value(read.uid(), -1), read.uid());
            }
            EXPECT_EQ(reader.calendarIdMap().size(), xml->calendars().size());
            ASSERT_TRUE(plan->projectCalendar());
            EXPECT_EQ(plan->projectCalendar()->name().toStdString(), xml->projectCalendar()->name().toStdString());

            // Our XML import numbers resources anew too, and a file may keep
            // calendars for resources that its XML leaves out: every resource
            // calendar of the XML must be one of those read, each read one
            // standing for one of the XML.
            std::vector<std::vector<std::string>> read;
            for (const auto &calendar : std::as_const(reader.resourceCalendar()))
                read.push_back(mppCalCorpusFields(*calendar));
            for (const auto &resource : xml->resources()) {
                const VLCalendar *expected = resource->calendar();
                if (!expected || expected->isBaseCalendar())
                    continue;
                const auto found = std::find(read.begin(), read.end(), mppCalCorpusFields(*expected));
                if (found == read.end()) {
                    ADD_FAILURE() << "no calendar read like that of " << resource->name().toStdString() << ": "
                                  << ::testing::PrintToString(mppCalCorpusFields(*expected));
                    continue;
                }
                read.erase(found);
            }
        }
    }
}

