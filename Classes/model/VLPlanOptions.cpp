#include "VLPlanOptions.h"

#include "VLEntry.h"
#include "VLTask.h"

// The enumerations' values are known here, not to the header's readers.
VLPlanOptions::VLPlanOptions()
    : m_durationFormat(VLDurationFormat::Days)
    , m_workFormat(VLUnitFormat::Hours)
    , m_defaultTaskType(VLTaskKind::FixedUnits)
    , m_defaultFixedCostAccrual(VLCostAccrual::Prorated)
    , m_standardRateFormat(VLUnitFormat::Hours)
    , m_overtimeRateFormat(VLUnitFormat::Hours)
{
}

qint64 VLPlanOptions::optionsDurationFormat() const
{
    const VLDurationFormat format = m_durationFormat;
    qint32 offset = 0;
    if (format >= VLDurationFormat::Minutes && format <= VLDurationFormat::ElapsedMonths)
        offset = qint32(format) - qint32(VLDurationFormat::Minutes);
    else if (format >= VLDurationFormat::EstimatedMinutes && format <= VLDurationFormat::EstimatedElapsedMonths)
        offset = qint32(format) - qint32(VLDurationFormat::EstimatedMinutes);
    else
        return 2;
    // Each unit has a working and an elapsed code; both give the unit.
    return offset / 2;
}

void VLPlanOptions::setOptionsDurationFormat(qint64 unitIndex)
{
    m_durationFormat = quint64(unitIndex) <= 4
        ? static_cast<VLDurationFormat>(2 * unitIndex + qint64(VLDurationFormat::Minutes))
        : VLDurationFormat::Days;
}
