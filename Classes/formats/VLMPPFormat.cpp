#include "VLMPPFormat.h"

#include "VLError.h"
#include "VLMPPParser.h"
#include "VLProject.h"

bool VLMPPFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    return readFile(project, path, error);
}

bool VLMPPFormat::readFile(VLProject &project, const QString &path, VLError *error)
{
    // The file's UIDs are taken as they are: the counters start from nothing
    // and move past each UID read.
    project.m_lastTaskUID = 0;
    project.m_lastResourceUID = 0;
    project.m_lastAssignmentUID = 0;
    VLMPPParser parser(&project);
    if (parser.parseFile(path, false))
        return true;
    if (error)
        *error = VLError::withReason(parser.lastError());
    return false;
}
