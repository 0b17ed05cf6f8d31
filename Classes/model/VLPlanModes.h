// The plan's transient modes: whether its commands register undo and post
// notifications, whether a file is being read, what a recalculation still has
// to do, and which batches of edits run (their recalculation waits for the
// batch's end). Plain values that only read and store; the plan's commands
// and VLUpdateScope switch them, and nothing of them is saved with a file.
#pragma once

class VLPlanModes
{
public:
    // The plan's commands register undo and post notifications.
    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    // While a file is read: no undo, no notification, no recalculation.
    bool inFileLoad() const { return m_inFileLoad; }
    void setInFileLoad(bool inFileLoad) { m_inFileLoad = inFileLoad; }

    // The schedule is due for a recalculation; with needsRebuild its
    // scheduling order is rebuilt first.
    bool needsRecalc() const { return m_needsRecalc; }
    void setNeedsRecalc(bool needsRecalc) { m_needsRecalc = needsRecalc; }
    bool needsRebuild() const { return m_needsRebuild; }
    void setNeedsRebuild(bool needsRebuild) { m_needsRebuild = needsRebuild; }
    // While set, tasks without children leave their bars to be rebuilt
    // afterwards: a file's read rebuilds them all once after its
    // recalculation, which would otherwise rebuild each bar as it moves it.
    bool leafSectionsDeferred() const { return m_leafSectionsDeferred; }
    void setLeafSectionsDeferred(bool deferred) { m_leafSectionsDeferred = deferred; }

    // Batches of edits under way: each recalculates once at its end.
    bool isMultipleTasks() const { return m_multipleTasks; }
    void setMultipleTasks(bool multiple) { m_multipleTasks = multiple; }
    bool isMultipleAssignments() const { return m_multipleAssignments; }
    void setMultipleAssignments(bool multiple) { m_multipleAssignments = multiple; }
    bool isMultipleResources() const { return m_multipleResources; }
    void setMultipleResources(bool multiple) { m_multipleResources = multiple; }
    bool isMultipleLinks() const { return m_multipleLinks; }
    void setMultipleLinks(bool multiple) { m_multipleLinks = multiple; }

private:
    bool m_registerUndo = true;
    bool m_notify = true;
    bool m_inFileLoad = false;
    bool m_needsRecalc = false;
    bool m_leafSectionsDeferred = false;
    bool m_needsRebuild = false;
    bool m_multipleTasks = false;
    bool m_multipleAssignments = false;
    bool m_multipleResources = false;
    bool m_multipleLinks = false;
};
