#include "VLMPPFormat.h"

#include "VLError.h"
#include "VLMPPParser.h"
#include "VLPlanLoading.h"
#include "VLProject.h"

bool VLMPPFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    return readFile(project, path, error);
}

bool VLMPPFormat::readFile(VLProject &project, const QString &path, VLError *error)
{
    // The file's UIDs are taken as they are: the counters start from nothing
    // and move past each UID read.
    VLPlanLoading loading(project);
    loading.setLastTaskUID(0);
    loading.setLastResourceUID(0);
    loading.setLastAssignmentUID(0);
    VLMPPParser parser(&project);
    if (parser.parseFile(path, false))
        return true;
    if (error)
        *error = VLError::withReason(parser.lastError());
    return false;
}
