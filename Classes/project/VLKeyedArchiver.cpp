#include "VLKeyedArchiver.h"

#include "VLProject.h"

VLKeyedArchiver::VLKeyedArchiver(VLProject *project)
    : m_project(project)
    , m_document(project ? project->document() : nullptr)
{
}
