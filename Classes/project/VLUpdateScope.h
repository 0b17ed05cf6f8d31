// Update modes switched for the lifetime of a scope. A batch of tasks,
// assignments, resources or links recalculates once at its end; a file load
// or a change made on behalf of another one registers no undo and posts
// nothing of its own; a style, a view's configuration or a graph being built,
// read or copied registers no undo for its own steps. The scope puts back what each mode was before on every
// way out (an exception and an early return included), so scopes nest and a
// batch inside a batch leaves the outer one in force.
#pragma once

#include <QtCore/QFlags>

class VLContentViewDisplayConfig;
class VLEntry;
class VLPlanServices;
class VLProject;
class VLStyle;
class VLStyleComponent;
class VLStyleManager;
class VLSummaryGraph;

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

class VLUpdateScope
{
public:
    // Every mode applies to a project. The other targets have only their own
    // undo and notification switches (NoUndo, NoNotify): an entry, a view's
    // display configuration, a named style, a cell, bar or box style, the
    // style manager and a summary graph. A null target switches nothing.
    VLUpdateScope(VLProject *project, VLUpdateModes modes);
    // The project behind an entity's plan.
    VLUpdateScope(VLPlanServices *plan, VLUpdateModes modes);
    VLUpdateScope(VLEntry *entry, VLUpdateModes modes);
    VLUpdateScope(VLContentViewDisplayConfig *config, VLUpdateModes modes);
    VLUpdateScope(VLStyle *style, VLUpdateModes modes);
    VLUpdateScope(VLStyleComponent *style, VLUpdateModes modes);
    VLUpdateScope(VLStyleManager *manager, VLUpdateModes modes);
    VLUpdateScope(VLSummaryGraph *graph, VLUpdateModes modes);
    ~VLUpdateScope() { restore(); }
    VLUpdateScope(const VLUpdateScope &) = delete;
    VLUpdateScope &operator=(const VLUpdateScope &) = delete;

    // Puts the former modes back now, for code after the batch that must
    // already run outside it; the end of the scope then changes nothing.
    void restore();

private:
    using Leave = void (*)(void *target, VLUpdateModes modes, VLUpdateModes former);
    template<class Target> void begin(Target *target);

    void *m_target = nullptr;
    Leave m_leave = nullptr;
    VLUpdateModes m_modes;
    // Those of the modes that were in force already.
    VLUpdateModes m_former;
};
