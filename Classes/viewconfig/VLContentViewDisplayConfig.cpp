#include "VLContentViewDisplayConfig.h"

#include "VLProject.h"

VLContentViewDisplayConfig::VLContentViewDisplayConfig(const QString &name, VLProject *project)
    : m_project(project)
    , m_name(name)
    , m_standardViewName(name)
{
}

VLContentViewDisplayConfig::~VLContentViewDisplayConfig() = default;

VLDocument *VLContentViewDisplayConfig::document() const
{
    return m_project ? m_project->document() : nullptr;
}
