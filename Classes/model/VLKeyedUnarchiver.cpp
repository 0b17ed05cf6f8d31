#include "VLKeyedUnarchiver.h"

#include "VLArchiveEncoder.h"
#include "VLPlanServices.h"

VLKeyedUnarchiver::VLKeyedUnarchiver(const QByteArray &data, VLPlanServices *plan)
    : VLArchiveDecoder(data)
    , m_plan(plan)
{
    if (plan) {
        m_oldStart = plan->startDate();
        m_document = plan->document();
    }
}

VLKeyedUnarchiver::VLKeyedUnarchiver(VLPlanServices *plan)
    : m_plan(plan)
{
    if (plan)
        m_oldStart = plan->startDate();
}

VLKeyedUnarchiver::~VLKeyedUnarchiver() = default;

VLCodingPtr VLKeyedUnarchiver::unarchiveObjectWithData(const QByteArray &data, VLPlanServices *plan)
{
    VLKeyedUnarchiver unarchiver(data, plan);
    VLCodingPtr root = unarchiver.decodeObject(VLArchiveEncoder::rootKey);
    unarchiver.finishDecoding();
    return root;
}

VLCalendarProject *VLKeyedUnarchiver::calendarProject() const
{
    return m_plan;
}
