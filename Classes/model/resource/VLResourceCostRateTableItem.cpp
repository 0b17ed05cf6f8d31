#include "VLResourceCostRateTableItem.h"
#include "VLEntryCoding.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <cmath>

namespace
{

const VLStartupAction resourceCostRateTableItemArchiveClasses(
    [] { VLResourceCostRateTableItem::registerArchiveClasses(); });


} // namespace

std::shared_ptr<VLResourceCostRateTableItem> VLResourceCostRateTableItem::costRateTableItem()
{
    return std::make_shared<VLResourceCostRateTableItem>();
}

std::shared_ptr<VLResourceCostRateTableItem> VLResourceCostRateTableItem::copy() const
{
    auto row = std::make_shared<VLResourceCostRateTableItem>();
    row->m_startDate = m_startDate;
    row->m_endDate = m_endDate;
    row->m_standardRate = m_standardRate;
    row->m_overtimeRate = m_overtimeRate;
    row->m_costPerUse = m_costPerUse;
    row->m_standardRateFormat = m_standardRateFormat;
    row->m_overtimeRateFormat = m_overtimeRateFormat;
    return row;
}

int VLResourceCostRateTableItem::compare(const VLResourceCostRateTableItem &other) const
{
    if (m_endDate < other.m_endDate)
        return -1;
    return m_endDate > other.m_endDate ? 1 : 0;
}

bool VLResourceCostRateTableItem::isEqualTo(const VLResourceCostRateTableItem &other) const
{
    return m_startDate == other.m_startDate && m_endDate == other.m_endDate && m_standardRate == other.m_standardRate
        && m_overtimeRate == other.m_overtimeRate && m_costPerUse == other.m_costPerUse
        && m_standardRateFormat == other.m_standardRateFormat && m_overtimeRateFormat == other.m_overtimeRateFormat;
}

void VLResourceCostRateTableItem::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt64(VLResourceCostRateTableItemStartDateKey, m_startDate);
    coder.encodeInt64(VLResourceCostRateTableItemEndDateKey, m_endDate);
    coder.encodeDouble(VLResourceCostRateTableItemStandardRateKey, m_standardRate);
    coder.encodeDouble(VLResourceCostRateTableItemOvertimeRateKey, m_overtimeRate);
    coder.encodeDouble(VLResourceCostRateTableItemCostPerUseKey, m_costPerUse);
    coder.encodeInt32(VLResourceCostRateTableItemStandardRateFormatKey, qint32(m_standardRateFormat));
    coder.encodeInt32(VLResourceCostRateTableItemOvertimeRateFormatKey, qint32(m_overtimeRateFormat));
}

void VLResourceCostRateTableItem::initWithCoder(VLArchiveDecoder &coder)
{
    m_startDate = coder.decodeInt64(VLResourceCostRateTableItemStartDateKey);
    m_endDate = coder.decodeInt64(VLResourceCostRateTableItemEndDateKey);
    m_standardRate = finiteOrZero(coder.decodeDouble(VLResourceCostRateTableItemStandardRateKey));
    m_overtimeRate = finiteOrZero(coder.decodeDouble(VLResourceCostRateTableItemOvertimeRateKey));
    m_costPerUse = finiteOrZero(coder.decodeDouble(VLResourceCostRateTableItemCostPerUseKey));
    m_standardRateFormat
        = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceCostRateTableItemStandardRateFormatKey));
    m_overtimeRateFormat
        = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceCostRateTableItemOvertimeRateFormatKey));
}

void VLResourceCostRateTableItem::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLResourceCostRateTableItem>(
        QStringLiteral("VLResourceCostRateTableItem"));
}
