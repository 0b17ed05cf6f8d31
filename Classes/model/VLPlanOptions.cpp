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
