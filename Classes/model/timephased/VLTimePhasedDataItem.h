// One interval of a timephased distribution: a span of the owner's working
// time with the regular, overtime, actual and actual overtime work that falls
// into it. An interval without work is a split: the time passes, nothing is
// done.
//
// A plain value record: its fields are read and written directly, without side
// effects, and a copy is independent of the original. Durations and offsets are
// signed working minutes (never negative in a consistent list) so that a
// difference of two of them cannot wrap around.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

inline const QString VLTimephasedDataItemStartKey = QStringLiteral("VLTimephasedDataItemStart");
inline const QString VLTimephasedDataItemFinishKey = QStringLiteral("VLTimephasedDataItemFinish");
inline const QString VLTimephasedDataItemOffsetKey = QStringLiteral("VLTimephasedDataItemOffset");
inline const QString VLTimephasedDataItemDurationKey = QStringLiteral("VLTimephasedDataItemDuration");
// Holds the regular work only; overtime is stored on its own.
inline const QString VLTimephasedDataItemWorkKey = QStringLiteral("VLTimephasedDataItemWork");
inline const QString VLTimephasedDataItemOvertimeWorkKey = QStringLiteral("VLTimephasedDataItemOvertimeWork");
inline const QString VLTimephasedDataItemActualWorkKey = QStringLiteral("VLTimephasedDataItemActualWork");
inline const QString VLTimephasedDataItemActualOvertimeWorkKey
    = QStringLiteral("VLTimephasedDataItemActualOvertimeWork");
inline const QString VLTimephasedDataItemCummulativeWorkKey = QStringLiteral("VLTimephasedDataItemCummulativeWork");
inline const QString VLTimephasedDataItemModifiedKey = QStringLiteral("VLTimephasedDataItemModified");

class VLTimePhasedDataItem : public VLCoding
{
public:
    // First minute of the interval and its end.
    VLDateTime start = 0;
    VLDateTime finish = 0;
    // Working minutes from the data start to start.
    qint64 offset = 0;
    qint64 duration = 0;
    double regularWork = 0.0;
    double overtimeWork = 0.0;
    // Work of this and all earlier intervals.
    double cummulativeWork = 0.0;
    // Made by a hand edit of the distribution (a usage edit or a split) or read
    // as such; never merged with a neighbour.
    bool modified = false;
    // Actual work, regular and overtime together.
    double actualWork = 0.0;
    // The overtime part of actualWork.
    double actualOvertimeWork = 0.0;

    double work() const { return regularWork + overtimeWork; }
    double remainingWork() const { return work() - actualWork; }
    // The working minutes already done: all of them when the actual work is the
    // whole work, else the actual regular work at the interval's regular rate.
    // An interval without regular rate has done none; the result never leaves
    // 0 ... duration.
    qint64 actualDuration() const;
    qint64 remainingDuration() const { return duration - actualDuration(); }
    double peakUnits() const { return duration != 0 ? regularWork / double(duration) : 0.0; }
    // Whether two neighbours may be merged into one interval.
    bool areUnitsEqual(const VLTimePhasedDataItem &other) const;
    // Takes the following interval in: its duration and its work join this
    // one's. The dates and the running sum are left to the caller.
    void merge(const VLTimePhasedDataItem &next)
    {
        duration += next.duration;
        regularWork += next.regularWork;
        overtimeWork += next.overtimeWork;
        actualWork += next.actualWork;
        actualOvertimeWork += next.actualOvertimeWork;
    }

    QString description() const;

    QString archiveClassName() const override { return QStringLiteral("VLTimePhasedDataItem"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
};

// A distribution's intervals. Nearly every distribution holds a single
// interval (flat work from start to finish), so that one is kept inside the
// list itself and only longer lists take memory of their own. A copy is a
// deep copy.
class VLTimePhasedDataItemList : public QVarLengthArray<VLTimePhasedDataItem, 1>
{
public:
    using QVarLengthArray::QVarLengthArray;

    const VLTimePhasedDataItem &constFirst() const { return first(); }
    const VLTimePhasedDataItem &constLast() const { return last(); }
    void removeAt(qsizetype index) { remove(index); }
};

Q_DECLARE_METATYPE(VLTimePhasedDataItemList)
