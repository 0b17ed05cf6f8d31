// One period in which a resource is available at some units (1.0 = 100 %).
// The file readers fill a resource's list of them; the model keeps, copies
// and archives them but does not compute with them.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

inline const QString VLResourceAvailabilityItemFromKey = QStringLiteral("VLResourceAvailabilityItemFrom");
inline const QString VLResourceAvailabilityItemToKey = QStringLiteral("VLResourceAvailabilityItemTo");
inline const QString VLResourceAvailabilityItemUnitsKey = QStringLiteral("VLResourceAvailabilityItemUnits");

class VLResourceAvailabilityItem : public VLCoding
{
public:
    VLResourceAvailabilityItem() = default;
    VLResourceAvailabilityItem(VLDateTime from, VLDateTime to, double units);

    VLDateTime from() const { return m_from; }
    void setFrom(VLDateTime from) { m_from = from; }
    VLDateTime to() const { return m_to; }
    void setTo(VLDateTime to) { m_to = to; }
    double units() const { return m_units; }
    void setUnits(double units) { m_units = units; }

    std::shared_ptr<VLResourceAvailabilityItem> copy() const;
    bool operator==(const VLResourceAvailabilityItem &other) const
    {
        return m_from == other.m_from && m_to == other.m_to && m_units == other.m_units;
    }

    QString archiveClassName() const override { return QStringLiteral("VLResourceAvailabilityItem"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

private:
    VLDateTime m_from = 0;
    VLDateTime m_to = 0;
    double m_units = 0.0;
};

using VLResourceAvailabilityItemPtr = std::shared_ptr<VLResourceAvailabilityItem>;
using VLResourceAvailabilityList = QList<VLResourceAvailabilityItemPtr>;
