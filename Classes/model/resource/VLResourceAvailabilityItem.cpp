#include "VLResourceAvailabilityItem.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

namespace
{

const VLStartupAction resourceAvailabilityItemArchiveClasses(
    [] { VLResourceAvailabilityItem::registerArchiveClasses(); });

} // namespace

VLResourceAvailabilityItem::VLResourceAvailabilityItem(VLDateTime from, VLDateTime to, double units)
    : m_from(from)
    , m_to(to)
    , m_units(units)
{
}

std::shared_ptr<VLResourceAvailabilityItem> VLResourceAvailabilityItem::copy() const
{
    return std::make_shared<VLResourceAvailabilityItem>(m_from, m_to, m_units);
}

void VLResourceAvailabilityItem::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt64(VLResourceAvailabilityItemFromKey, m_from);
    coder.encodeInt64(VLResourceAvailabilityItemToKey, m_to);
    coder.encodeDouble(VLResourceAvailabilityItemUnitsKey, m_units);
}

void VLResourceAvailabilityItem::initWithCoder(VLArchiveDecoder &coder)
{
    m_from = coder.decodeInt64(VLResourceAvailabilityItemFromKey);
    m_to = coder.decodeInt64(VLResourceAvailabilityItemToKey);
    m_units = coder.decodeDouble(VLResourceAvailabilityItemUnitsKey);
}

void VLResourceAvailabilityItem::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLResourceAvailabilityItem>(
        QStringLiteral("VLResourceAvailabilityItem"));
}
