#include "VLTimePhasedDataItem.h"
#include "VLEntryCoding.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCommons.h"

#include <algorithm>
#include <cmath>

namespace
{

// Work read from a file that is not a number counts as none.

} // namespace

qint64 VLTimePhasedDataItem::actualDuration() const
{
    if (actualWork == work())
        return duration;
    if (duration == 0 || regularWork <= 0.0)
        return 0;
    const double minutes = (actualWork - actualOvertimeWork) / (regularWork / double(duration));
    if (!std::isfinite(minutes) || minutes <= 0.0)
        return 0;
    return std::min<qint64>(qint64(minutes), duration);
}

bool VLTimePhasedDataItem::areUnitsEqual(const VLTimePhasedDataItem &other) const
{
    if (modified || other.modified)
        return false;
    if (duration == 0)
        return other.duration == 0 && regularWork == other.regularWork;
    if (other.duration == 0)
        return false;
    const double d = double(duration);
    const double od = double(other.duration);
    return regularWork / d == other.regularWork / od && overtimeWork / d == other.overtimeWork / od
        && actualWork / d == other.actualWork / od && actualOvertimeWork / d == other.actualOvertimeWork / od;
}

QString VLTimePhasedDataItem::description() const
{
    return QStringLiteral("VLTimephasedDataItem:\n")
        + QStringLiteral("From: %1  to: %2\n").arg(dateTimeDescription(start), dateTimeDescription(finish))
        + QString::asprintf("Offset: %lu, Duration: %lu, Work: %f, RegWork: %f, OtWork: %f, AWork: %f, AOtWork: %f",
            (unsigned long)offset, (unsigned long)duration, work(), regularWork, overtimeWork, actualWork,
            actualOvertimeWork);
}

void VLTimePhasedDataItem::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt64(VLTimephasedDataItemStartKey, start);
    coder.encodeInt64(VLTimephasedDataItemFinishKey, finish);
    coder.encodeInteger(VLTimephasedDataItemOffsetKey, offset);
    coder.encodeInteger(VLTimephasedDataItemDurationKey, duration);
    coder.encodeDouble(VLTimephasedDataItemWorkKey, regularWork);
    coder.encodeDouble(VLTimephasedDataItemOvertimeWorkKey, overtimeWork);
    coder.encodeDouble(VLTimephasedDataItemActualWorkKey, actualWork);
    coder.encodeDouble(VLTimephasedDataItemActualOvertimeWorkKey, actualOvertimeWork);
    coder.encodeDouble(VLTimephasedDataItemCummulativeWorkKey, cummulativeWork);
    coder.encodeBool(VLTimephasedDataItemModifiedKey, modified);
}

void VLTimePhasedDataItem::initWithCoder(VLArchiveDecoder &coder)
{
    // Durations are counts of minutes: a damaged file must not bring negative
    // ones into the arithmetic.
    start = coder.decodeInt64(VLTimephasedDataItemStartKey);
    finish = coder.decodeInt64(VLTimephasedDataItemFinishKey);
    offset = std::max<qint64>(coder.decodeInteger(VLTimephasedDataItemOffsetKey), 0);
    duration = std::max<qint64>(coder.decodeInteger(VLTimephasedDataItemDurationKey), 0);
    regularWork = finiteOrZero(coder.decodeDouble(VLTimephasedDataItemWorkKey));
    overtimeWork = finiteOrZero(coder.decodeDouble(VLTimephasedDataItemOvertimeWorkKey));
    actualWork = finiteOrZero(coder.decodeDouble(VLTimephasedDataItemActualWorkKey));
    actualOvertimeWork = finiteOrZero(coder.decodeDouble(VLTimephasedDataItemActualOvertimeWorkKey));
    cummulativeWork = finiteOrZero(coder.decodeDouble(VLTimephasedDataItemCummulativeWorkKey));
    modified = coder.decodeBool(VLTimephasedDataItemModifiedKey);
}
