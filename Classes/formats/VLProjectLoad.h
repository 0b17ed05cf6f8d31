// One read of a file into a project, from its first byte to the plan on the
// screen, the same for every reader that makes a whole project (MS Project
// XML, MPP, the native and the legacy files): whatever differs between the
// formats is what the file means, never how a load ends.
//
// Made before the reader starts, the load holds the clock at one moment (all
// a file leaves to the current time carries the same) and keeps the project
// quiet (no undo, no notifications) and in a file load, every collection
// filling as a batch. finish() then ends the batch, derives what the file
// does not store, recalculates with the leaf bars made once from the final
// dates, and shows the rows of the current view's task and resource filters.
// abandon() leaves a new project instead: a plan made of part of a file
// looks complete and is not. Either way the former switches come back when
// the load goes, an exception included.
#pragma once

#include "VLClock.h"
#include "VLUpdateScope.h"

class VLProject;

class VLProjectLoad
{
public:
    enum class Source {
        // A file of this program: it stores the values the program
        // computed, so the entries take them as they are.
        NativeArchive,
        // A file of the program's earlier generation: it stores the entered
        // values, from which tasks and assignments derive the rest.
        LegacyArchive,
        // A plan another program saved (MS Project XML, MPP): tasks derive
        // their values from the file's, and a plan scheduled from its finish
        // keeps its tasks where the file put them.
        ForeignPlan,
    };

    VLProjectLoad(VLProject &project, Source source);
    ~VLProjectLoad();
    VLProjectLoad(const VLProjectLoad &) = delete;
    VLProjectLoad &operator=(const VLProjectLoad &) = delete;

    // The file was read whole: the plan as the user is to see it.
    void finish();
    // The file could not be read: the project is a new one again.
    void abandon();

private:
    void pinFinishScheduledTasks();
    void deriveValuesAfterLoad();
    void rebuildLeafSections();

    VLProject &m_project;
    Source m_source;
    // finish() or abandon() has run.
    bool m_ended = false;
    const VLClockPin m_oneMoment;
    VLUpdateScope m_quiet;
    VLUpdateScope m_batch;
};
