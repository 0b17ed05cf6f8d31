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
