// The plan's update scope: every mode is one of the project's modes().
#include "VLUpdateScope.h"

#include "VLProject.h"

VLUpdateScope::VLUpdateScope(VLProject *project, VLUpdateModes modes)
    : VLUpdateScope(project ? &project->modes() : nullptr, modes)
{
}

VLUpdateScope::VLUpdateScope(VLPlanServices *plan, VLUpdateModes modes)
    : VLUpdateScope(VLProject::fromPlan(plan), modes)
{
}
