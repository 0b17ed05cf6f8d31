#include "VLMPPFormat.h"

#include "VLProject.h"

bool VLMPPFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    return project.loadMPPFile(path, error);
}
