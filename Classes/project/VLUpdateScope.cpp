#include "VLUpdateScope.h"

#include "VLContentViewDisplayConfig.h"
#include "VLEntry.h"
#include "VLProject.h"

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

template<class Target> struct Switches;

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

template<> struct Switches<VLEntry> {
    static constexpr Switch<VLEntry> list[] = {
        { VLUpdateMode::NoUndo, &VLEntry::registerUndo, &VLEntry::setRegisterUndo, false },
        { VLUpdateMode::NoNotify, &VLEntry::notify, &VLEntry::setNotify, false },
    };
};

template<> struct Switches<VLContentViewDisplayConfig> {
    static constexpr Switch<VLContentViewDisplayConfig> list[] = {
        { VLUpdateMode::NoUndo, &VLContentViewDisplayConfig::registerUndo, &VLContentViewDisplayConfig::setRegisterUndo,
            false },
        { VLUpdateMode::NoNotify, &VLContentViewDisplayConfig::notify, &VLContentViewDisplayConfig::setNotify, false },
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

void VLUpdateScope::restore()
{
    if (!m_target)
        return;
    m_leave(m_target, m_modes, m_former);
    m_target = nullptr;
}
