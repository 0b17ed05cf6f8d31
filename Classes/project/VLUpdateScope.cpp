// The plan's update scope: every mode is one of the project's switches.
#include "VLUpdateScope.h"

#include "VLProject.h"

template<> struct VLUpdateSwitches<VLProject> {
    static constexpr VLUpdateSwitch<VLProject> list[] = {
        { VLUpdateMode::NoUndo, &VLProject::registerUndo, &VLProject::setRegisterUndo, false },
        { VLUpdateMode::NoNotify, &VLProject::notify, &VLProject::setNotify, false },
        { VLUpdateMode::FileLoad, &VLProject::inFileLoad, &VLProject::setInFileLoad, true },
        { VLUpdateMode::MultipleTasks, &VLProject::isMultipleTasks, &VLProject::setMultipleTasks, true },
        { VLUpdateMode::MultipleAssignments, &VLProject::isMultipleAssignments, &VLProject::setMultipleAssignments,
            true },
        { VLUpdateMode::MultipleResources, &VLProject::isMultipleResources, &VLProject::setMultipleResources, true },
        { VLUpdateMode::MultipleLinks, &VLProject::isMultipleLinks, &VLProject::setMultipleLinks, true },
    };
};

VLUpdateScope::VLUpdateScope(VLProject *project, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(project);
}

VLUpdateScope::VLUpdateScope(VLPlanServices *plan, VLUpdateModes modes)
    : VLUpdateScope(VLProject::fromPlan(plan), modes)
{
}
