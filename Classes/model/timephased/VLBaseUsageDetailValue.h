// One calendar day of a baseline's per-day usage buffer, saved with the
// baseline so that its usage survives without the intervals it came from.
#pragma once

#include "VLCoding.h"

#include <QtCore/QString>

inline const QString VLBaseUsageDetailValueDurationKey = QStringLiteral("VLBaseUsageDetailValueDuration");
inline const QString VLBaseUsageDetailValueWorkKey = QStringLiteral("VLBaseUsageDetailValueWork");
inline const QString VLBaseUsageDetailValueCostKey = QStringLiteral("VLBaseUsageDetailValueCost");

class VLBaseUsageDetailValue : public VLCoding
{
public:
    qint64 _duration = 0;
    double _baseWork = 0.0;
    double _baseCost = 0.0;

    QString description() const;

    QString archiveClassName() const override { return QStringLiteral("VLBaseUsageDetailValue"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
};
