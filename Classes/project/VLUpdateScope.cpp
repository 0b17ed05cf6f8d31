#include "VLUpdateScope.h"

#include "VLContentViewDisplayConfig.h"
#include "VLEntry.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleComponent.h"
#include "VLStyleManager.h"
#include "VLSummaryGraph.h"

namespace
{

// A mode of a target: the switch behind it and the switch's value while the
// mode is in force.
template<class Target> struct Switch {
    VLUpdateMode mode;
    bool (Target::*get)() const;
    void (Target::*set)(bool);
    bool inMode;
};

// Targets with only an undo and a notification switch of their own.
template<class Target> struct Switches {
    static constexpr Switch<Target> list[] = {
        { VLUpdateMode::NoUndo, &Target::registerUndo, &Target::setRegisterUndo, false },
        { VLUpdateMode::NoNotify, &Target::notify, &Target::setNotify, false },
    };
};

template<> struct Switches<VLProject> {
    static constexpr Switch<VLProject> list[] = {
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

template<class Target> VLUpdateModes enter(Target &target, VLUpdateModes modes)
{
    VLUpdateModes former;
    VLUpdateModes known;
    for (const Switch<Target> &item : Switches<Target>::list) {
        known |= item.mode;
        if (!modes.testFlag(item.mode))
            continue;
        if ((target.*item.get)() == item.inMode)
            former |= item.mode;
        (target.*item.set)(item.inMode);
    }
    Q_ASSERT_X((modes & ~known) == VLUpdateModes(), "VLUpdateScope", "a mode the target does not have");
    return former;
}

template<class Target> void leave(void *target, VLUpdateModes modes, VLUpdateModes former)
{
    Target &held = *static_cast<Target *>(target);
    for (const Switch<Target> &item : Switches<Target>::list) {
        if (modes.testFlag(item.mode))
            (held.*item.set)(former.testFlag(item.mode) ? item.inMode : !item.inMode);
    }
}

} // namespace

template<class Target> void VLUpdateScope::begin(Target *target)
{
    if (!target)
        return;
    m_target = target;
    m_leave = &leave<Target>;
    m_former = enter(*target, m_modes);
}

VLUpdateScope::VLUpdateScope(VLProject *project, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(project);
}

VLUpdateScope::VLUpdateScope(VLPlanServices *plan, VLUpdateModes modes)
    : VLUpdateScope(static_cast<VLProject *>(plan), modes)
{
}

VLUpdateScope::VLUpdateScope(VLEntry *entry, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(entry);
}

VLUpdateScope::VLUpdateScope(VLContentViewDisplayConfig *config, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(config);
}

VLUpdateScope::VLUpdateScope(VLStyle *style, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(style);
}

VLUpdateScope::VLUpdateScope(VLStyleComponent *style, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(style);
}

VLUpdateScope::VLUpdateScope(VLStyleManager *manager, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(manager);
}

VLUpdateScope::VLUpdateScope(VLSummaryGraph *graph, VLUpdateModes modes)
    : m_modes(modes)
{
    begin(graph);
}

void VLUpdateScope::restore()
{
    if (!m_target)
        return;
    m_leave(m_target, m_modes, m_former);
    m_target = nullptr;
}
