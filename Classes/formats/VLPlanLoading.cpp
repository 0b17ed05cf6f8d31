#include "VLPlanLoading.h"

#include "VLCalendar.h"
#include "VLProject.h"

quint64 VLPlanLoading::lastCalendarUID() const
{
    return m_plan.m_lastCalendarUID;
}

quint64 VLPlanLoading::lastTaskUID() const
{
    return m_plan.m_lastTaskUID;
}

quint64 VLPlanLoading::lastResourceUID() const
{
    return m_plan.m_lastResourceUID;
}

quint64 VLPlanLoading::lastAssignmentUID() const
{
    return m_plan.m_lastAssignmentUID;
}

void VLPlanLoading::setLastCalendarUID(quint64 uid)
{
    m_plan.m_lastCalendarUID = uid;
}

void VLPlanLoading::setLastTaskUID(quint64 uid)
{
    m_plan.m_lastTaskUID = uid;
}

void VLPlanLoading::setLastResourceUID(quint64 uid)
{
    m_plan.m_lastResourceUID = uid;
}

void VLPlanLoading::setLastAssignmentUID(quint64 uid)
{
    m_plan.m_lastAssignmentUID = uid;
}

bool VLPlanLoading::hasTemplate() const
{
    return m_plan.m_hasTemplate;
}

void VLPlanLoading::setHasTemplate(bool hasTemplate)
{
    m_plan.m_hasTemplate = hasTemplate;
}

void VLPlanLoading::removeAllCalendarsForLoad()
{
    m_plan.m_calendars.clear();
}

void VLPlanLoading::appendLoadedCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    m_plan.m_calendars.append(calendar);
}

void VLPlanLoading::createStandardCalendarsForLoad()
{
    VLCalendar::createStandartCalendarsForProject(&m_plan, m_plan.m_calendars);
}

void VLPlanLoading::removeTaskRowsAndLinksForLoad()
{
    m_plan.m_visibleTasks.clear();
    m_plan.m_links.clear();
}

void VLPlanLoading::removeAllResourcesForLoad()
{
    m_plan.m_resources.clear();
    m_plan.m_visibleResources.clear();
}

void VLPlanLoading::removeAllAssignmentsForLoad(qsizetype expected)
{
    m_plan.m_assignments.clear();
    m_plan.m_assignments.reserve(expected);
}

void VLPlanLoading::trimAssignmentsAfterLoad()
{
    if (m_plan.m_assignments.capacity() > 2 * m_plan.m_assignments.size() + 16)
        m_plan.m_assignments.squeeze();
}

void VLPlanLoading::appendLoadedAssignment(const std::shared_ptr<VLAssignment> &assignment)
{
    m_plan.m_assignments.append(assignment);
}

const QStringList &VLPlanLoading::loadNotes() const
{
    return m_plan.m_loadNotes;
}

void VLPlanLoading::addLoadNote(const QString &note)
{
    m_plan.m_loadNotes.append(note);
}
