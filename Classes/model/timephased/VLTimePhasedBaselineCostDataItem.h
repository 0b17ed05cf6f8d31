// One interval of baseline cost, as imported files deliver it: the cost that a
// baseline planned for a span of time. A baseline reads these for its cost over
// a date range.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QString>

inline const QString VLTimephasedBaselineCostDataItemStartKey = QStringLiteral("VLTimephasedBaselineCostDataItemStart");
inline const QString VLTimephasedBaselineCostDataItemFinishKey
    = QStringLiteral("VLTimephasedBaselineCostDataItemFinish");
inline const QString VLTimephasedBaselineCostDataItemOffsetKey
    = QStringLiteral("VLTimephasedBaselineCostDataItemOffset");
inline const QString VLTimephasedBaselineCostDataItemDurationKey
    = QStringLiteral("VLTimephasedBaselineCostDataItemDuration");
inline const QString VLTimephasedBaselineCostDataItemCostKey = QStringLiteral("VLTimephasedBaselineCostDataItemCost");
inline const QString VLTimephasedBaselineCostDataItemCummulativeCostKey
    = QStringLiteral("VLTimephasedBaselineCostDataItemCummulativeCost");

class VLTimePhasedBaselineCostDataItem : public VLCoding
{
public:
    VLDateTime start = 0;
    VLDateTime finish = 0;
    qint64 offset = 0;
    qint64 duration = 0;
    double cost = 0.0;
    double cummulativeCost = 0.0;

    QString archiveClassName() const override { return QStringLiteral("VLTimePhasedBaselineCostDataItem"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    // Costs that are negative or not a number read as 0.
    void initWithCoder(VLArchiveDecoder &coder) override;
};
