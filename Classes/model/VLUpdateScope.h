// Update modes switched for the lifetime of a scope. A batch of tasks,
// assignments, resources or links recalculates once at its end; a file load
// or a change made on behalf of another one registers no undo and posts
// nothing of its own; a style, a view's configuration or a graph being built,
// read or copied registers no undo for its own steps. The scope puts back what each mode was before on every
// way out (an exception and an early return included), so scopes nest and a
// batch inside a batch leaves the outer one in force.
#pragma once

#include "VLPlanModes.h"

#include <QtCore/QFlags>
#include <QtCore/QtGlobal>

#include <type_traits>

class VLPlanServices;
class VLProject;

enum class VLUpdateMode {
    NoUndo = 0x01,
    NoNotify = 0x02,
    FileLoad = 0x04,
    MultipleTasks = 0x08,
    MultipleAssignments = 0x10,
    MultipleResources = 0x20,
    MultipleLinks = 0x40,
};
Q_DECLARE_FLAGS(VLUpdateModes, VLUpdateMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(VLUpdateModes)

// A mode of a target: the switch behind it and the switch's value while the
// mode is in force.
template<class Target> struct VLUpdateSwitch {
    VLUpdateMode mode;
    bool (Target::*get)() const;
    void (Target::*set)(bool);
    bool inMode;
};

// The switches of a target: by default only its own undo and notification
// switches (registerUndo() and notify() with their setters). The plan's
// modes have every mode.
template<class Target> struct VLUpdateSwitches {
    static constexpr VLUpdateSwitch<Target> list[] = {
        { VLUpdateMode::NoUndo, &Target::registerUndo, &Target::setRegisterUndo, false },
        { VLUpdateMode::NoNotify, &Target::notify, &Target::setNotify, false },
    };
};

template<> struct VLUpdateSwitches<VLPlanModes> {
    static constexpr VLUpdateSwitch<VLPlanModes> list[] = {
        { VLUpdateMode::NoUndo, &VLPlanModes::registerUndo, &VLPlanModes::setRegisterUndo, false },
        { VLUpdateMode::NoNotify, &VLPlanModes::notify, &VLPlanModes::setNotify, false },
        { VLUpdateMode::FileLoad, &VLPlanModes::inFileLoad, &VLPlanModes::setInFileLoad, true },
        { VLUpdateMode::MultipleTasks, &VLPlanModes::isMultipleTasks, &VLPlanModes::setMultipleTasks, true },
        { VLUpdateMode::MultipleAssignments, &VLPlanModes::isMultipleAssignments,
            &VLPlanModes::setMultipleAssignments, true },
        { VLUpdateMode::MultipleResources, &VLPlanModes::isMultipleResources, &VLPlanModes::setMultipleResources,
            true },
        { VLUpdateMode::MultipleLinks, &VLPlanModes::isMultipleLinks, &VLPlanModes::setMultipleLinks, true },
    };
};

class VLUpdateScope
{
public:
    // Every mode applies to a project: it switches the project's modes(). A
    // null target switches nothing.
    VLUpdateScope(VLProject *project, VLUpdateModes modes);
    // The project behind an entity's plan.
    VLUpdateScope(VLPlanServices *plan, VLUpdateModes modes);
    // Any other target has only its own undo and notification switches
    // (NoUndo, NoNotify): an entry, a view's display configuration, a named
    // style, a cell, bar or box style, the style manager and a summary graph.
    template<class Target>
    VLUpdateScope(Target *target, VLUpdateModes modes)
        : m_modes(modes)
    {
        static_assert(!std::is_base_of_v<VLPlanServices, Target>, "a plan takes the plan's own constructor");
        begin(target);
    }
    ~VLUpdateScope() { restore(); }
    VLUpdateScope(const VLUpdateScope &) = delete;
    VLUpdateScope &operator=(const VLUpdateScope &) = delete;

    // Puts the former modes back now, for code after the batch that must
    // already run outside it; the end of the scope then changes nothing.
    void restore()
    {
        if (!m_target)
            return;
        m_leave(m_target, m_modes, m_former);
        m_target = nullptr;
    }

private:
    using Leave = void (*)(void *target, VLUpdateModes modes, VLUpdateModes former);

    template<class Target> void begin(Target *target)
    {
        if (!target)
            return;
        m_target = target;
        m_leave = &leave<Target>;
        VLUpdateModes known;
        for (const VLUpdateSwitch<Target> &item : VLUpdateSwitches<Target>::list) {
            known |= item.mode;
            if (!m_modes.testFlag(item.mode))
                continue;
            if ((target->*item.get)() == item.inMode)
                m_former |= item.mode;
            (target->*item.set)(item.inMode);
        }
        Q_ASSERT_X((m_modes & ~known) == VLUpdateModes(), "VLUpdateScope", "a mode the target does not have");
    }

    template<class Target> static void leave(void *target, VLUpdateModes modes, VLUpdateModes former)
    {
        Target &held = *static_cast<Target *>(target);
        for (const VLUpdateSwitch<Target> &item : VLUpdateSwitches<Target>::list) {
            if (modes.testFlag(item.mode))
                (held.*item.set)(former.testFlag(item.mode) ? item.inMode : !item.inMode);
        }
    }

    void *m_target = nullptr;
    Leave m_leave = nullptr;
    VLUpdateModes m_modes;
    // Those of the modes that were in force already.
    VLUpdateModes m_former;
};
