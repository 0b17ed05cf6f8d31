#include "VLKeyedUnarchiver.h"

#include "VLArchiveEncoder.h"
#include "VLProject.h"

VLKeyedUnarchiver::VLKeyedUnarchiver(const QByteArray &data, VLProject *project)
    : VLArchiveDecoder(data)
    , m_project(project)
{
    if (project) {
        m_oldStart = project->startDate();
        m_document = project->document();
    }
}

VLKeyedUnarchiver::VLKeyedUnarchiver(VLProject *project)
    : m_project(project)
{
    if (project)
        m_oldStart = project->startDate();
}

VLKeyedUnarchiver::~VLKeyedUnarchiver() = default;

VLCodingPtr VLKeyedUnarchiver::unarchiveObjectWithData(const QByteArray &data, VLProject *project)
{
    VLKeyedUnarchiver unarchiver(data, project);
    VLCodingPtr root = unarchiver.decodeObject(VLArchiveEncoder::rootKey);
    unarchiver.finishDecoding();
    return root;
}

VLCalendarProject *VLKeyedUnarchiver::calendarProject() const
{
    return m_project;
}

VLPlanServices *VLKeyedUnarchiver::plan() const
{
    return m_project;
}
