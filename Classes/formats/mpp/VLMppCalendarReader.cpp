#include "VLMppCalendarReader.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLMppUtility.h"
#include "VLMppVarData.h"
#include "VLMppVarMeta.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProject.h"

#include <algorithm>

namespace {

// The project property holding the default week, a block of the file's layout.
constexpr qint32 MppCalDefaultWeekProperty = 0x2401388;
// Variable data types of a calendar.
constexpr int MppCalNameType = 1;
constexpr int MppCalBlockType9 = 3;
constexpr int MppCalBlockType12 = 8;

// A day record: flag at 0, period count at 2, five 16-bit starts at 8, five
// 32-bit lengths at 20 (of which the low 16 bits count); times in tenths of
// a minute after midnight.
constexpr int MppCalDayRecordSize = 60;
constexpr int MppCalWeekSize = 7 * MppCalDayRecordSize;
// MPP9 blocks: exception count at 0, days from 4, exceptions from 424.
constexpr int MppCalDays9 = 4;
constexpr int MppCalExceptions9 = 424;
constexpr int MppCalExceptionSize9 = 64;
// MPP12 and MPP14 blocks: days from 0, exception count at 420, exceptions
// from 424; an exception record holds its day record at 12 and its name's
// length at 88, the name following at 92.
constexpr int MppCalExceptionCount12 = 420;
constexpr int MppCalExceptions12 = 424;
constexpr int MppCalExceptionDay12 = 12;
constexpr int MppCalExceptionNameLength12 = 88;
constexpr int MppCalExceptionHead12 = 92;

const QString MppCalApplication14 = QStringLiteral("Microsoft.Project 14.0");

QString mppCalendarTitle(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key), QStringLiteral(""));
}

// Sets the periods of a day from the day record at `record`: the first n
// from the record, the rest of the five emptied. The caller has made sure
// that the record lies within the data.
void mppCalendarSetPeriods(VLCalendarWeekday *day, const uchar *data, int record)
{
    const int count = std::min(getShort(data, record + 2), int(VLCalendarWeekday::VLWorkingTimesCount));
    if (count <= 0)
        return;
    for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i) {
        if (i < count) {
            const qint64 start = getShort(data, record + 8 + 2 * i) / 10;
            const qint64 length = getShort(data, record + 20 + 4 * i) / 10;
            day->setFromTime(start, i);
            day->setToTime(start + length, i);
        } else {
            day->setFromTime(-1, i);
            day->setToTime(-1, i);
        }
    }
}

// The seven day records from `first` on, Sunday first; records that do not
// fit within `size` are not read.
void mppCalendarApplyWeek(VLCalendar *calendar, const uchar *data, int size, int first, bool isDefault)
{
    for (int k = 0; k < 7; ++k) {
        const int record = first + k * MppCalDayRecordSize;
        if (record + MppCalDayRecordSize > size)
            break;
        if (!isDefault && getShort(data, record) == 1)
            continue;
        const qint32 dayType = k == 0 ? 7 : k;
        VLCalendarWeekday *day = calendar->ownWeekDayForLoad(dayType);
        if (!day)
            continue;
        if (isDefault)
            day->setIsEdited(false);
        day->setIsWorkingDay(getShort(data, record + 2) > 0);
        mppCalendarSetPeriods(day, data, record);
        if (!isDefault) {
            const VLCalendarWeekday *standard = calendar->standartWeekDayOfDayType(dayType);
            day->setIsEdited(!standard || !day->isEqualToCalendarWeekday(*standard));
        }
    }
}

// An exception range from its first and last day numbers and the day record
// at `record`, appended to the calendar's own list in file order.
VLCalendarWeekday *mppCalendarAppendException(VLCalendar *calendar, const uchar *data, int dates, int record)
{
    auto exception = VLCalendarWeekday::calendarWeekdayFrom(
        getDate(data, dates), getDate(data, dates + 2), VLCalendarWeekday::VLExceptionDayType,
        getShort(data, record + 2) > 0);
    exception->setIsEdited(true);
    calendar->appendExceptionForLoad(exception);
    mppCalendarSetPeriods(exception.get(), data, record);
    return exception.get();
}

void mppCalendarFinish(VLCalendar *calendar)
{
    if (calendar->isBaseCalendar())
        calendar->updateSummaries();
    else
        calendar->mergeCalendar(calendar->baseCalendar());
}

struct MppCalendarItem {
    qint32 calendarId = -1;
    qint32 baseId = -1;
    qint32 resourceId = -1;
};

} // namespace

VLMppCalendarReader::VLMppCalendarReader(VLMppReader &reader, VLMppCalendarFormat format)
    : m_reader(reader)
    , m_format(format)
{
}

void VLMppCalendarReader::processCalendar(VLCalendar *calendar, const uchar *varData, int size, bool isDefault)
{
    if (!calendar || !varData || size <= 0)
        return;
    mppCalendarApplyWeek(calendar, varData, size, MppCalDays9, isDefault);
    const int count = size >= 2 ? getShort(varData, 0) : 0;
    const QString title = mppCalendarTitle("VLCalendarExceptionTitle");
    for (int i = 0; i < count; ++i) {
        const qint64 record = MppCalExceptions9 + qint64(MppCalExceptionSize9) * i;
        if (record + MppCalExceptionSize9 > size)
            break;
        VLCalendarWeekday *exception = mppCalendarAppendException(calendar, varData, int(record), int(record) + 4);
        exception->setExceptionName(QStringLiteral("%1 %2").arg(title).arg(i + 1));
    }
    mppCalendarFinish(calendar);
}

void VLMppCalendarReader::processMPP12Calendar(
    VLCalendar *calendar, const uchar *varData, qint32 length, bool isDefault)
{
    if (!calendar || !varData || length <= 0)
        return;
    mppCalendarApplyWeek(calendar, varData, length, 0, isDefault);
    // A block that ends after its days holds no exceptions.
    if (length < MppCalExceptionCount12 + 2)
        return;
    const int count = getShort(varData, MppCalExceptionCount12);
    const QString title = mppCalendarTitle("VLCalendarExceptionTitle");
    int unnamed = 0;
    qint64 record = MppCalExceptions12;
    for (int i = 0; i < count; ++i) {
        if (record + MppCalExceptionHead12 > length)
            break;
        const int at = int(record);
        VLCalendarWeekday *exception = mppCalendarAppendException(calendar, varData, at, at + MppCalExceptionDay12);
        // The name's length is rounded up to whole 4 bytes; only what lies
        // within the block is read.
        const qint32 nameLength = getInt(varData, at + MppCalExceptionNameLength12);
        const qint64 padded = nameLength > 0 ? (qint64(nameLength) + 3) / 4 * 4 : 0;
        const qint64 nameStart = record + MppCalExceptionHead12;
        const int available = int(std::min<qint64>(padded, length - nameStart));
        QString name = available >= 2 ? getUnicodeString(varData, int(nameStart), available & ~1) : QString();
        if (name.isEmpty())
            name = QStringLiteral("%1 %2").arg(title).arg(++unnamed);
        exception->setExceptionName(name);
        record = nameStart + padded;
    }
    mppCalendarFinish(calendar);
}

void VLMppCalendarReader::processBlock(VLCalendar *calendar, const uchar *data, int size, bool isDefault) const
{
    if (m_format == VLMppCalendarFormat::Mpp9)
        processCalendar(calendar, data, size, isDefault);
    else
        processMPP12Calendar(calendar, data, size, isDefault);
}

void VLMppCalendarReader::processCalendarData()
{
    const bool mpp9 = m_format == VLMppCalendarFormat::Mpp9;
    const bool mpp14 = m_format == VLMppCalendarFormat::Mpp14;
    const char *folder = mpp9 ? "/   19/TBkndCal" : (mpp14 ? "/   114/TBkndCal" : "/   112/TBkndCal");
    const int blockType = mpp9 ? MppCalBlockType9 : MppCalBlockType12;

    // Every stream is open before the project changes; they go with the pass,
    // also when a step raises.
    const VLMppFixedMeta fixedMeta(m_reader.oleStreamWithPath(folder, "FixedMeta"), 10);
    const std::unique_ptr<VLMppFixedData> fixedData
        = VLMppFixedData::withItemSize(fixedMeta, m_reader.encryptableOleStreamWithPath(folder, "FixedData"), 12);
    std::shared_ptr<const VLMppVarMeta> varMeta;
    if (mpp9)
        varMeta = std::make_shared<VLMppVarMeta9>(m_reader.oleStreamWithPath(folder, "VarMeta"));
    else
        varMeta = std::make_shared<VLMppVarMeta12>(m_reader.oleStreamWithPath(folder, "VarMeta"));
    const VLMppVarData varData(varMeta, m_reader.encryptableOleStreamWithPath(folder, "Var2Data"));
    if (fixedData->itemCount() <= 0)
        return;

    VLProject *project = m_reader.project();
    int defaultSize = 0;
    const VLMppProps *props = m_reader.projectProps();
    const uchar *defaultWeek = props ? props->byteArrayValueOfType(MppCalDefaultWeekProperty, &defaultSize) : nullptr;
    VLPlanLoading(*project).removeAllCalendarsForLoad();

    // Later MPP14 files put the calendar's own id last.
    const bool calendarIdLast = mpp14 && m_reader.applicationName() != MppCalApplication14;
    auto itemAt = [&](int index, MppCalendarItem *item) {
        int size = 0;
        const uchar *data = fixedData->byteArrayValueAtIndex(index, &size);
        if (!data || size < 12)
            return false;
        const qint32 first = getInt(data, 0);
        const qint32 second = getInt(data, 4);
        const qint32 third = getInt(data, 8);
        *item = calendarIdLast ? MppCalendarItem { third, first, second } : MppCalendarItem { first, second, third };
        return true;
    };
    auto ownBlock = [&](VLCalendar *calendar, qint32 uniqueId) {
        int size = 0;
        if (const uchar *block = varData.byteArrayValueWithId(uniqueId, blockType, &size))
            processBlock(calendar, block, size, false);
    };

    for (int index = 0; index < fixedData->itemCount(); ++index) {
        MppCalendarItem item;
        if (!itemAt(index, &item) || item.calendarId < 0)
            continue;
        const qint32 u = item.calendarId;
        const qint32 b = item.baseId;
        const bool isBase = mpp14 ? (b == u || b == -1 || b == 0) : b == -1;
        if (!isBase)
            continue;
        QString name = varData.unicodeStringWithId(u, MppCalNameType);
        if (name.isEmpty())
            name = mppCalendarTitle("VLBaseCalendarTitle").arg(u);
        if (project->calendarList().calendarWithName(name))
            name += QStringLiteral(" %1").arg(u);
        const std::shared_ptr<VLCalendar> calendar = VLCalendar::baseCalendarWithProject(project, name);
        calendar->setUID(u);
        if (defaultWeek) {
            processBlock(calendar.get(), defaultWeek, defaultSize, true);
            calendar->setWeekdaysAsDefault();
        }
        ownBlock(calendar.get(), u);
        VLPlanLoading(*project).appendLoadedCalendar(calendar);
        VLPlanLoading(*project).setLastCalendarUID(quint64(u));
        m_reader.calendarIdMap().insert(u, u);
    }

    if (mpp14 && project->calendars().isEmpty()) {
        VLPlanLoading(*project).setLastCalendarUID(0);
        VLPlanLoading(*project).createStandardCalendarsForLoad();
        if (defaultWeek && !project->calendars().isEmpty())
            processBlock(project->calendars().constFirst().get(), defaultWeek, defaultSize, true);
    }

    for (int index = 0; index < fixedData->itemCount(); ++index) {
        MppCalendarItem item;
        if (!itemAt(index, &item) || item.calendarId < 0 || item.baseId < 0)
            continue;
        const qint32 u = item.calendarId;
        if (mpp14 && item.baseId == u)
            continue;
        VLCalendar *base = project->calendarWithUID(item.baseId);
        if (!base)
            continue;
        const QString name = mpp9 ? mppCalendarTitle("VLResourceCalendarTitle").arg(u)
                                  : QStringLiteral("Resource-Calendar%1").arg(item.resourceId);
        const std::shared_ptr<VLCalendar> calendar = VLCalendar::withBaseCalendar(base, name);
        calendar->setUID(u);
        calendar->setResUID(item.resourceId);
        ownBlock(calendar.get(), u);
        m_reader.resourceCalendar().insert(u, calendar);
    }

    if (!mpp14 && project->calendars().isEmpty())
        VLPlanLoading(*project).createStandardCalendarsForLoad();

    const qint64 named = project->indexOfCalendar(project->calendarList().calendarWithName(m_reader.calendarName()));
    project->setProjectCalendarIndex(named >= 0 ? named : 0);
}
