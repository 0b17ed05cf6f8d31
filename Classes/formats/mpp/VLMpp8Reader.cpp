#include "VLMpp8Reader.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLException.h"
#include "VLMppProps.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProject.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace
{

// The folder of everything MPP8 keeps; the error texts write it with two
// blanks.
constexpr const char *Mpp8Folder = "/   1";
constexpr const char *Mpp8CalendarFolder = "/   1/TBkndCal";
constexpr const char *Mpp8FixedStream = "FixFix   0";
constexpr const char *Mpp8VarDataStream = "FixDeferFix   0";

// Property ids the MPP8 property pass applies; every other item is passed over.
constexpr std::array<qint32, 18> Mpp8PropertyIds = {
    0x2400002,
    0x2400003,
    0x2400008,
    0x240000E,
    0x2400010,
    0x2400014,
    0x2400015,
    0x2400016,
    0x2400017,
    0x240001A,
    0x240001D,
    0x240001E,
    0x240001F,
    0x2400020,
    0x2400025,
    0x2400031,
    0x2400032,
    0x2400047,
};

// Largest property item kept; larger ones are stepped over.
constexpr qint64 Mpp8MaximumPropertySize = 512;

constexpr int Mpp8CalendarRecordSize = 36;
// The tagged-data entry type of a calendar's working-time block.
constexpr quint32 Mpp8WorkingTimeEntryType = 8;

// The working-time block: seven days of 40 bytes from 4, Sunday first, then
// 44-byte exceptions from 284; each with four interval slots.
constexpr int Mpp8DaySize = 40;
constexpr int Mpp8FirstException = 284;
constexpr int Mpp8ExceptionSize = 44;
constexpr int Mpp8BlockSlots = 4;

// An unsigned 16-bit value of the block, or nothing when it lies past its end.
std::optional<int> mpp8BlockShort(const QByteArray &block, qint64 offset)
{
    if (offset < 0 || offset + 2 > block.size())
        return std::nullopt;
    return getShort(reinterpret_cast<const uchar *>(block.constData()), int(offset));
}

// Working intervals as (from, to) minutes after midnight: starts at
// `startsAt` + 2 i, lengths at `lengthsAt` + 4 i, in tenths of minutes.
// Only the block's four slots are read, and only those inside the block.
std::vector<std::pair<qint64, qint64>> mpp8Intervals(
    const QByteArray &block, int count, qint64 startsAt, qint64 lengthsAt)
{
    std::vector<std::pair<qint64, qint64>> intervals;
    for (int i = 0; i < std::min(count, Mpp8BlockSlots); ++i) {
        const auto start = mpp8BlockShort(block, startsAt + 2 * i);
        const auto length = mpp8BlockShort(block, lengthsAt + 4 * i);
        if (!start || !length)
            break;
        const qint64 from = *start / 10;
        intervals.emplace_back(from, from + *length / 10);
    }
    return intervals;
}

void mpp8SetWorkingTimes(VLCalendarWeekday *day, int count, const std::vector<std::pair<qint64, qint64>> &intervals)
{
    day->setIsEdited(true);
    day->setIsWorkingDay(count > 0);
    for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i) {
        const bool used = size_t(i) < intervals.size();
        day->setFromTime(used ? intervals[size_t(i)].first : -1, i);
        day->setToTime(used ? intervals[size_t(i)].second : -1, i);
    }
}

} // namespace

std::unique_ptr<VLOleStream> VLMpp8Reader::openFolderStream(
    const char *folder, const char *name, const char *shownFolder) const
{
    std::unique_ptr<VLOleStream> stream;
    if (!file() || openOleStream(&stream, file(), folder, name, "r") != 0)
        throw VLException(VLMSOleFileError,
            QStringLiteral("Error opening \"%1/%2\"").arg(QLatin1String(shownFolder), QLatin1String(name)));
    return stream;
}

void VLMpp8Reader::read()
{
    processPropertyData();
    processCalendarData();
    processResourceData();
    processTaskData();
    processConstraintData();
    processAssignmentData();
}

void VLMpp8Reader::processPropertyData()
{
    const std::unique_ptr<VLOleStream> stream = openFolderStream(Mpp8Folder, "Props   0", "/  1");
    const qint64 streamSize = stream->size();
    uchar header[16];
    if (!stream->readCopy(16, header))
        return;
    const quint32 count = quint32(getInt(header, 12));
    std::vector<VLMppPropsItem> items;
    for (quint32 n = 0; n < count; ++n) {
        uchar head[12];
        if (!stream->readCopy(12, head))
            break;
        const quint32 sizeAtEight = quint32(getInt(head, 8));
        qint64 size = sizeAtEight;
        if (sizeAtEight == 0x10000)
            size = 4;
        else if (head[6] == 0x40)
            size = quint32(getInt(head, 0));
        if (size == 0 || stream->tell() + size >= streamSize)
            break;
        const qint32 typeId = getInt(head, 4);
        const bool applied = std::find(Mpp8PropertyIds.begin(), Mpp8PropertyIds.end(), typeId) != Mpp8PropertyIds.end();
        if (applied && size <= Mpp8MaximumPropertySize) {
            VLMppPropsItem item;
            item.typeId = typeId;
            item.size = qint32(size);
            item.data = QByteArray(size, '\0');
            if (!stream->readCopy(size, item.data.data()))
                break;
            items.push_back(std::move(item));
        } else if (!stream->seekRelative(size)) {
            break;
        }
        // Odd sizes are padded to an even length.
        if (size % 2 != 0 && !stream->seekRelative(1))
            break;
    }
    readPropertyItems(items);
}

void VLMpp8Reader::processCalendarData()
{
    const std::unique_ptr<VLOleStream> fixed
        = openFolderStream(Mpp8CalendarFolder, Mpp8FixedStream, "/  1/TBkndCal");
    const std::unique_ptr<VLOleStream> varData
        = openFolderStream(Mpp8CalendarFolder, Mpp8VarDataStream, "/  1/TBkndCal");
    VLProject *plan = project();
    VLPlanLoading(*plan).removeAllCalendarsForLoad();

    const qint64 recordCount = fixed->size() / Mpp8CalendarRecordSize;
    uchar record[Mpp8CalendarRecordSize];
    auto nameAt = [&](const uchar *bytes) {
        return varDataGetUnicodeString(varData.get(), quint32(getComplementedInt(bytes, 20)));
    };
    auto dataOffsetOf = [](const uchar *bytes) { return quint32(getComplementedInt(bytes, 32)); };
    // The counter of new calendar UIDs stays past every UID the file uses.
    auto keepUID = [plan](qint64 uid) {
        if (quint64(uid) >= VLPlanLoading(*plan).lastCalendarUID())
            VLPlanLoading(*plan).setLastCalendarUID(quint64(uid) + 1);
    };

    // Base calendars first: the resource calendars need them.
    for (qint64 r = 0; r < recordCount && fixed->readCopy(Mpp8CalendarRecordSize, record); ++r) {
        const qint32 id = getInt(record, 0);
        if (id < 0 || getInt(record, 4) != -1)
            continue;
        QString name = nameAt(record);
        if (name.isEmpty())
            name = VLStandardText(QStringLiteral("VLBaseCalendarTitle")).arg(id);
        if (plan->calendarList().calendarWithName(name))
            name += QStringLiteral(" %1").arg(id);
        auto calendar = std::make_shared<VLCalendar>(plan, name);
        calendar->setUID(id);
        processCalendar(calendar.get(), varData.get(), dataOffsetOf(record));
        VLPlanLoading(*plan).appendLoadedCalendar(calendar);
        keepUID(id);
        calendarIdMap().insert(id, id);
    }

    if (recordCount > 0 && fixed->seek(0)) {
        for (qint64 r = 0; r < recordCount && fixed->readCopy(Mpp8CalendarRecordSize, record); ++r) {
            const qint32 id = getInt(record, 0);
            const qint32 baseId = getInt(record, 4);
            if (id < 0 || baseId < 0)
                continue;
            VLCalendar *base = plan->calendarWithUID(baseId);
            if (!base)
                continue;
            QString name = nameAt(record);
            if (name.isEmpty())
                name = QStringLiteral("Resource-Calendar%1").arg(id);
            auto calendar = VLCalendar::withBaseCalendar(base, name);
            calendar->setUID(id);
            processCalendar(calendar.get(), varData.get(), dataOffsetOf(record));
            keepUID(id);
            resourceCalendar().insert(id, calendar);
        }
    }

    if (plan->calendars().isEmpty())
        VLPlanLoading(*plan).createStandardCalendarsForLoad();
    const qint64 index = plan->indexOfCalendar(plan->calendarList().calendarWithName(calendarName()));
    if (index >= 0)
        plan->setProjectCalendar(plan->calendars().at(index));
    else
        plan->setProjectCalendarIndex(0);
}

void VLMpp8Reader::processCalendar(VLCalendar *calendar, VLOleStream *varDataStream, quint32 offset)
{
    std::unique_ptr<QByteArray> block;
    if (const std::unique_ptr<VLMppExtData> tagged = getExtData(varDataStream, offset)) {
        if (!tagged->entries.empty() && tagged->entries.front().type == Mpp8WorkingTimeEntryType
            && tagged->entries.front().size >= 4) {
            const qint32 reference = getInt(
                reinterpret_cast<const uchar *>(tagged->data.constData()), int(tagged->entries.front().offset));
            if (reference < 0)
                block = getVarDataBlock(varDataStream, quint32(~reference));
        }
    }

    if (block) {
        for (int d = 0; d < 7; ++d) {
            const qint64 dayAt = qint64(Mpp8DaySize) * d;
            const auto flag = mpp8BlockShort(*block, dayAt + 4);
            const auto count = mpp8BlockShort(*block, dayAt + 6);
            if (!flag || !count)
                break;
            if (*flag == 1)
                continue;
            // The block starts on Sunday, the calendar's week on Monday.
            VLCalendarWeekday *day = calendar->ownWeekDayForLoad(d == 0 ? 7 : d);
            if (day)
                mpp8SetWorkingTimes(day, *count, mpp8Intervals(*block, *count, dayAt + 12, dayAt + 20));
        }

        const int exceptionCount = mpp8BlockShort(*block, 0).value_or(0);
        const QString title = VLStandardText(QStringLiteral("VLCalendarExceptionTitle"));
        VLCalendarWeekdayList exceptions;
        for (int x = 0; x < exceptionCount; ++x) {
            const qint64 at = Mpp8FirstException + qint64(Mpp8ExceptionSize) * x;
            const auto count = mpp8BlockShort(*block, at + 6);
            if (!count)
                break; // the count runs past the block
            const uchar *bytes = reinterpret_cast<const uchar *>(block->constData());
            auto day = VLCalendarWeekday::calendarWeekdayFrom(getDate(bytes, int(at)), getDate(bytes, int(at + 2)),
                VLCalendarWeekday::VLExceptionDayType, *count > 0);
            day->setCalendar(calendar);
            mpp8SetWorkingTimes(day.get(), *count, mpp8Intervals(*block, *count, at + 12, at + 20));
            day->setExceptionName(QStringLiteral("%1 %2").arg(title).arg(x + 1));
            exceptions.append(day);
        }
        if (calendar->isBaseCalendar())
            calendar->addExceptions(exceptions);
        else
            calendar->addResourceExceptions(exceptions, false);
    }

    if (calendar->isBaseCalendar())
        calendar->updateSummaries();
    else
        calendar->mergeCalendar(calendar->baseCalendar());
}
