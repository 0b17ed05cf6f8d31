#include "VLMppTimephasedDataReader.h"

#include "VLBaseline.h"
#include "VLEntry.h"
#include "VLMppUtility.h"
#include "VLTimephasedDataCalendar.h"

#include <algorithm>
#include <cmath>

namespace {

// Overtime below this is what rounding leaves of a fully distributed amount.
constexpr double VLMppOvertimeTolerance = 1e-6;

// Starts and ends of the work blocks count 1/80 minute.
qint32 mppTimephasedMinutes(const uchar *data, int position)
{
    return getInt(data, position) / 80;
}

qint32 mppTimephasedClamp(qint64 minutes)
{
    return qint32(std::clamp<qint64>(minutes, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

bool mppTimephasedBlockPresent(const VLMppTimephasedBlock &block)
{
    return block.data && block.size > 0;
}

// The record count at 0, or 0 when the block cannot hold it.
int mppTimephasedRecordCount(const VLMppTimephasedBlock &block)
{
    return mppTimephasedBlockPresent(block) && block.size >= 2 ? getShort(block.data, 0) : 0;
}

// Whether the word the planned block holds where overtime record k ends marks
// that record as edited; unknown (NO) when the planned block is too short.
bool mppOvertimeRecordModified(const VLMppTimephasedBlock &planned, int k)
{
    const qint64 position = 52 + 20 * qint64(k);
    if (!mppTimephasedBlockPresent(planned) || position + 2 > planned.size)
        return false;
    const int word = getShort(planned.data, int(position));
    return (word & 0x3000) != 0 || (k > 0 && word == 0);
}

// The records of the actual work block or, with overtime, of the actual
// overtime block: 20 bytes each from 32, the end of the last at 24.
QList<VLMppTimephasedWorkDataItem> mppActualWorkRecords(const VLMppTimephasedBlocks &blocks, bool overtime)
{
    QList<VLMppTimephasedWorkDataItem> records;
    const VLMppTimephasedBlock &block
        = blocks[overtime ? VLMppTimephasedDataReader::ActualOvertimeWorkBlock : VLMppTimephasedDataReader::ActualWorkBlock];
    const int count = mppTimephasedRecordCount(block);
    double previousCumulative = 0.0;
    for (int k = 0; k < count; ++k) {
        const qint64 position = 32 + 20 * qint64(k);
        if (position + 20 > block.size)
            break;
        const int at = int(position);
        VLMppTimephasedWorkDataItem record;
        record.offset = mppTimephasedMinutes(block.data, at);
        record.cumulativeWork = getDouble(block.data, at + 4) / 1000.0;
        record.workPerDay = getDouble(block.data, at + 12) / 125.0 * 6.0;
        const double work = record.cumulativeWork - previousCumulative;
        if (overtime) {
            record.actualOvertimeWork = work;
            record.actualRegularWork = work;
            record.modified = mppOvertimeRecordModified(blocks[VLMppTimephasedDataReader::PlannedWorkBlock], k);
        } else {
            record.regularWork = work;
            record.actualRegularWork = work;
            record.modified = work != 0.0;
        }
        if (!records.isEmpty())
            records.last().duration = mppTimephasedClamp(qint64(record.offset) - records.last().offset);
        previousCumulative = record.cumulativeWork;
        records.append(record);
    }
    // Any record read lies beyond position 28, so the end is inside the block.
    if (!records.isEmpty())
        records.last().duration = mppTimephasedClamp(qint64(mppTimephasedMinutes(block.data, 24)) - records.last().offset);
    return records;
}

// The planned records, 28 bytes each from 40, shifted by base minutes.
void mppAppendPlannedWorkRecords(const VLMppTimephasedBlock &block, int count, qint64 base,
                                 QList<VLMppTimephasedWorkDataItem> *list)
{
    double previousCumulative = 0.0;
    qsizetype last = -1;
    for (int k = 0; k < count; ++k) {
        const qint64 position = 40 + 28 * qint64(k);
        if (position + 28 > block.size)
            break;
        const int at = int(position);
        VLMppTimephasedWorkDataItem record;
        record.offset = mppTimephasedClamp(mppTimephasedMinutes(block.data, at) + base);
        record.cumulativeWork = getDouble(block.data, at + 4) / 1000.0;
        record.workPerDay = getDouble(block.data, at + 12) / 2000.0 * 6.0;
        record.regularWork = record.cumulativeWork - previousCumulative;
        record.modified = record.regularWork != 0.0;
        if (last >= 0)
            (*list)[last].duration = mppTimephasedClamp(qint64(record.offset) - (*list)[last].offset);
        previousCumulative = record.cumulativeWork;
        list->append(record);
        last = list->size() - 1;
    }
    if (last >= 0) {
        VLMppTimephasedWorkDataItem &record = (*list)[last];
        record.duration = mppTimephasedClamp(mppTimephasedMinutes(block.data, 24) + base - record.offset);
    }
}

// The planned work block without period records (a count of 0) still holds
// the remaining work of a plain distribution in its header: work per day at
// 8, the remaining work at 16 and its working duration at 24. Behind actual
// records that work follows them as one period from where they end;
// without actual records the plain contour makes the periods itself.
void mppAppendPlainRemainder(const VLMppTimephasedBlock &block, qint64 base, QList<VLMppTimephasedWorkDataItem> *list)
{
    if (list->isEmpty() || block.size < 28)
        return;
    const double work = getDouble(block.data, 16) / 1000.0;
    const qint32 duration = mppTimephasedMinutes(block.data, 24);
    if (!(work > 0.0) || duration <= 0)
        return;
    VLMppTimephasedWorkDataItem record;
    record.offset = mppTimephasedClamp(base);
    record.duration = duration;
    record.workPerDay = getDouble(block.data, 8) / 2000.0 * 6.0;
    record.regularWork = work;
    list->append(record);
}

// A piece of a record cut at a period boundary: the regular work in
// proportion to its duration, actual when the record's was.
VLMppTimephasedWorkDataItem mppTimephasedPiece(qint64 offset, qint64 duration, double rate, bool actual)
{
    VLMppTimephasedWorkDataItem piece;
    piece.offset = mppTimephasedClamp(offset);
    piece.duration = mppTimephasedClamp(duration);
    piece.regularWork = double(duration) * rate;
    piece.actualRegularWork = actual ? piece.regularWork : 0.0;
    return piece;
}

// Lays one actual overtime record over the list, cutting the records it
// covers in part at its start and end.
void mppLayOvertime(const VLMppTimephasedWorkDataItem &overtime, QList<VLMppTimephasedWorkDataItem> *list)
{
    const qint64 from = overtime.offset;
    const qint64 duration = overtime.duration;
    const qint64 to = from + duration;
    double remaining = overtime.actualOvertimeWork;
    if (duration <= 0) {
        // No period to spread it over: the record under its start takes it all.
        auto covering = std::find_if(list->begin(), list->end(), [from](const VLMppTimephasedWorkDataItem &record) {
            return record.offset <= from && from < qint64(record.offset) + record.duration;
        });
        (covering == list->end() ? list->last() : *covering).actualOvertimeWork += remaining;
        return;
    }
    const double rate = remaining / double(duration);
    qsizetype i = 0;
    bool passedEnd = false;
    while (i < list->size()) {
        const VLMppTimephasedWorkDataItem original = (*list)[i];
        const qint64 originalEnd = qint64(original.offset) + original.duration;
        if (originalEnd <= from) {
            ++i;
            continue;
        }
        if (original.offset >= to) {
            passedEnd = true;
            break;
        }
        const double workRate = original.duration != 0 ? original.regularWork / original.duration : 0.0;
        const bool actual = original.actualRegularWork > 0.0;
        qsizetype current = i;
        if (original.offset < from) {
            VLMppTimephasedWorkDataItem &head = (*list)[i];
            head.duration = mppTimephasedClamp(from - original.offset);
            head.regularWork = head.duration * workRate;
            head.actualRegularWork = actual ? head.regularWork : 0.0;
            head.actualOvertimeWork = 0.0;
            list->insert(i + 1, mppTimephasedPiece(from, originalEnd - from, workRate, actual));
            current = i + 1;
        }
        qsizetype next = current + 1;
        VLMppTimephasedWorkDataItem &record = (*list)[current];
        const qint64 recordEnd = qint64(record.offset) + record.duration;
        if (recordEnd > to) {
            const VLMppTimephasedWorkDataItem tail
                = mppTimephasedPiece(to, recordEnd - to, workRate, record.actualRegularWork > 0.0);
            record.duration = mppTimephasedClamp(record.duration - (recordEnd - to));
            record.regularWork -= tail.regularWork;
            record.actualRegularWork -= tail.actualRegularWork;
            list->insert(current + 1, tail);
            ++next;
        }
        if (remaining <= VLMppOvertimeTolerance)
            return;
        VLMppTimephasedWorkDataItem &covered = (*list)[current];
        covered.actualOvertimeWork = covered.duration * rate;
        remaining -= covered.actualOvertimeWork;
        if (remaining <= VLMppOvertimeTolerance)
            return;
        i = next;
    }
    if (passedEnd || list->isEmpty())
        return;
    const VLMppTimephasedWorkDataItem &last = list->last();
    const qint64 lastEnd = qint64(last.offset) + last.duration;
    if (lastEnd >= to)
        return;
    VLMppTimephasedWorkDataItem rest;
    rest.offset = mppTimephasedClamp(lastEnd);
    rest.duration = mppTimephasedClamp(to - lastEnd);
    rest.actualRegularWork = remaining;
    rest.actualOvertimeWork = remaining;
    list->append(rest);
}

// The calendar and dates the baseline periods are measured with.
struct VLMppBaselineFrame {
    const VLBaseline *baseline = nullptr;
    VLTimephasedDataCalendar calendar{nullptr, true};
};

bool mppBaselineFrame(const VLMppTimephasedBlocks &blocks, int block, int baselineIndex, const VLEntry *entry,
                      int minimumSize, VLMppBaselineFrame *frame)
{
    if (baselineIndex < 0 || baselineIndex >= VLMppTimephasedDataReader::BaselineCount || !entry)
        return false;
    const VLMppTimephasedBlock &bytes = blocks[block + baselineIndex];
    if (!mppTimephasedBlockPresent(bytes) || bytes.size < minimumSize)
        return false;
    frame->baseline = entry->baselineAtIndex(quint64(baselineIndex));
    if (!frame->baseline)
        return false;
    frame->calendar = VLTimephasedDataCalendar(entry->calcCalendar(), frame->baseline->durationEnumerated());
    return true;
}

} // namespace

QList<VLMppTimephasedWorkDataItem> VLMppTimephasedDataReader::timephasedActualWorkWithData(
    const VLMppTimephasedBlocks &blocks, double)
{
    // The units do not bear on the records of any finite assignment.
    return mppActualWorkRecords(blocks, false);
}

QList<VLMppTimephasedWorkDataItem> VLMppTimephasedDataReader::timephasedActualOvertimeWorkWithData(
    const VLMppTimephasedBlocks &blocks)
{
    return mppActualWorkRecords(blocks, true);
}

QList<VLMppTimephasedWorkDataItem> VLMppTimephasedDataReader::timephasedWorkWithData(
    const VLMppTimephasedBlocks &blocks, const QList<VLMppTimephasedWorkDataItem> &actualWork,
    const QList<VLMppTimephasedWorkDataItem> &actualOvertimeWork, double, bool *custom)
{
    bool isCustom = false;
    QList<VLMppTimephasedWorkDataItem> list;
    const VLMppTimephasedBlock &planned = blocks[PlannedWorkBlock];
    if (mppTimephasedBlockPresent(planned)) {
        list = actualWork;
        const int count = mppTimephasedRecordCount(planned);
        const qint64 base = actualWork.isEmpty() ? 0 : qint64(actualWork.last().offset) + actualWork.last().duration;
        if (count > 0)
            mppAppendPlannedWorkRecords(planned, count, base, &list);
        else
            mppAppendPlainRemainder(planned, base, &list);
    }
    if (!actualOvertimeWork.isEmpty()) {
        isCustom = true;
        if (list.isEmpty()) {
            list = actualOvertimeWork;
        } else {
            for (const VLMppTimephasedWorkDataItem &overtime : actualOvertimeWork)
                mppLayOvertime(overtime, &list);
        }
    }
    double sum = 0.0;
    for (VLMppTimephasedWorkDataItem &record : list) {
        sum += record.regularWork + record.actualOvertimeWork;
        record.cumulativeWork = sum;
        isCustom = isCustom || record.modified;
    }
    if (custom)
        *custom = isCustom;
    return list;
}

QList<VLMppTimephasedWorkDataItem> VLMppTimephasedDataReader::timephasedBaselineWorkWithData(
    const VLMppTimephasedBlocks &blocks, int baselineIndex, const VLEntry *entry)
{
    QList<VLMppTimephasedWorkDataItem> records;
    VLMppBaselineFrame frame;
    if (!mppBaselineFrame(blocks, FirstBaselineWorkBlock, baselineIndex, entry, 88, &frame))
        return records;
    const VLMppTimephasedBlock &block = blocks[FirstBaselineWorkBlock + baselineIndex];
    const VLDateTime baselineStart = frame.baseline->start();
    const VLDateTime baselineFinish = frame.baseline->finish();
    VLDateTime start = getTimestamp(block.data, 44);
    double previousCumulative = 0.0;
    for (qint64 position = 48; position + 40 <= block.size; position += 40) {
        const int at = int(position);
        const double cumulative = getDouble(block.data, at + 20) / 1000.0;
        if (cumulative != previousCumulative) {
            VLMppTimephasedWorkDataItem record;
            record.start = start == nullDate ? baselineStart : start;
            const VLDateTime finish = getTimestamp(block.data, at + 16);
            record.finish = finish == nullDate ? baselineFinish : finish;
            record.offset = mppTimephasedClamp(frame.calendar.durationFor(baselineStart, record.start));
            record.duration = mppTimephasedClamp(frame.calendar.durationFor(record.start, record.finish));
            record.cumulativeWork = cumulative;
            record.regularWork = cumulative - previousCumulative;
            records.append(record);
            previousCumulative = cumulative;
        }
        start = getTimestamp(block.data, at + 36);
    }
    return records;
}

QList<VLMppTimephasedCostDataItem> VLMppTimephasedDataReader::timephasedBaselineCostWithData(
    const VLMppTimephasedBlocks &blocks, int baselineIndex, const VLEntry *entry)
{
    QList<VLMppTimephasedCostDataItem> records;
    VLMppBaselineFrame frame;
    if (!mppBaselineFrame(blocks, FirstBaselineCostBlock, baselineIndex, entry, 56, &frame))
        return records;
    const VLMppTimephasedBlock &block = blocks[FirstBaselineCostBlock + baselineIndex];
    const VLDateTime baselineStart = frame.baseline->start();
    const VLDateTime baselineFinish = frame.baseline->finish();
    VLDateTime start = getTimestamp(block.data, 32);
    double previousCumulative = 0.0;
    for (qint64 position = 36; position + 20 <= block.size; position += 20) {
        const int at = int(position);
        const double cumulative = getDouble(block.data, at + 8) / 100.0;
        if (cumulative == previousCumulative)
            continue;
        VLMppTimephasedCostDataItem record;
        record.start = start == nullDate ? baselineStart : start;
        const VLDateTime finish = getTimestamp(block.data, at + 16);
        record.finish = finish == nullDate ? baselineFinish : finish;
        record.offset = mppTimephasedClamp(frame.calendar.durationFor(baselineStart, record.start));
        record.duration = mppTimephasedClamp(frame.calendar.durationFor(record.start, record.finish));
        record.cumulativeCost = cumulative;
        record.cost = cumulative - previousCumulative;
        records.append(record);
        previousCumulative = cumulative;
        start = record.finish;
    }
    return records;
}
