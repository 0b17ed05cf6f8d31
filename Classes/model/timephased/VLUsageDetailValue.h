// The usage record of one calendar day or one date range: working duration,
// work split into its regular, overtime and actual parts, the running total of
// work, cost and actual cost, and the over-allocation flag.
//
// A plain value, passed and returned by copy. A record that is all zero means
// "no value"; readers recompute hasValue as work above 0, a duration other
// than 0 or a cost above 0. Durations are signed minutes like every duration of
// the timephased data, so that a subtraction can never wrap.
#pragma once

#include <QtGlobal>

struct VLUsageDetailValue {
    bool hasValue = false;
    bool overAllocated = false;
    qint64 duration = 0;
    double maxWorkPerDay = 0.0;
    double cumulativeWork = 0.0;
    double work = 0.0;
    double overtimeWork = 0.0;
    double actualWork = 0.0;
    double actualOvertimeWork = 0.0;
    double cost = 0.0;
    double actualCost = 0.0;
};

#include <QtCore/QString>

// Detail identifiers of the usage views and keys of the multi-detail answers.
inline const QString VLUsageDetailWork = QStringLiteral("VLUsageDetailWork");
inline const QString VLUsageDetailRegularWork = QStringLiteral("VLUsageDetailRegularWork");
inline const QString VLUsageDetailOvertimeWork = QStringLiteral("VLUsageDetailOvertimeWork");
inline const QString VLUsageDetailActualWork = QStringLiteral("VLUsageDetailActualWork");
inline const QString VLUsageDetailActualOvertimeWork = QStringLiteral("VLUsageDetailActualOvertimeWork");
inline const QString VLUsageDetailPeakUnits = QStringLiteral("VLUsageDetailPeakUnits");
inline const QString VLUsageDetailCost = QStringLiteral("VLUsageDetailCost");
inline const QString VLUsageDetailActualCost = QStringLiteral("VLUsageDetailActualCost");
inline const QString VLUsageDetailBaseWork = QStringLiteral("VLUsageDetailBaseWork");
inline const QString VLUsageDetailBaseCost = QStringLiteral("VLUsageDetailBaseCost");
inline const QString VLUsageDetailWorkVariance = QStringLiteral("VLUsageDetailWorkVariance");
inline const QString VLUsageDetailCostVariance = QStringLiteral("VLUsageDetailCostVariance");
inline const QString VLUsageDetailOverallocated = QStringLiteral("VLUsageDetailOverallocated");

// Timescale units of the values per period. Year to day sum day records;
// hour and minute are computed from the intervals.
enum VLUsageUnitType : qint32 {
    VLUsageUnitYear = 0,
    VLUsageUnitQuarter = 1,
    VLUsageUnitMonth = 2,
    VLUsageUnitWeek = 3,
    VLUsageUnitDay = 4,
    VLUsageUnitHour = 5,
    VLUsageUnitMinute = 6,
};
