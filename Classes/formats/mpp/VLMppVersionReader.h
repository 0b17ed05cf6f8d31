// What the readers of MPP9, MPP12 and MPP14 files share: the order of their
// passes over the file, the project pass (the project settings of the
// project and root property streams, the password check and the WBS code
// definition) and the check for tasks of sub-projects. Each version keeps
// its data in a top folder of its own ("/   19", "/   112", "/   114") with
// a root property stream of its own ("Props9", ...); the subclasses give
// them, with the property class that reads them, as the reader's layout.
#pragma once

#include "VLMppCalendarReader.h"
#include "VLMppReader.h"

#include <QtCore/QList>

#include <memory>

class VLMppProps;
class VLTask;

// The exception name of plans that hold tasks of sub-projects.
inline const QString VLMppExternalTaskException = QStringLiteral("External task");

class VLMppVersionReader : public VLMppReader
{
public:
    // Where a version keeps its data and which property class reads it.
    struct Layout {
        const char *topFolder;
        const char *rootPropertyStreamName;
        std::unique_ptr<VLMppProps> (*makeProps)(std::unique_ptr<VLOleStream> stream);
        VLMppCalendarFormat calendarFormat;
    };
    template<class Props> static std::unique_ptr<VLMppProps> makePropsOf(std::unique_ptr<VLOleStream> stream)
    {
        return std::make_unique<Props>(std::move(stream));
    }

    VLMppVersionReader(VLProject *project, const VLOleFile *file, const Layout &layout)
        : VLMppReader(project, file)
        , m_layout(layout)
    {
    }

    // The passes in their order: project, sub-projects, calendars,
    // resources, tasks, constraints, assignments. Raises what they raise;
    // what earlier passes set in the project stays set.
    void read() override;

    // Reads the project property stream (kept as projectProps()) and the
    // root property stream into the project; raises VLMSOleFileError with
    // "File is password protected!" for a protected file, before anything
    // but the project settings was read.
    void processPropertyData();
    // Raises "External task" when the plan holds tasks of sub-projects,
    // which the import does not take.
    void processSubProjectData();

    // The calendar pass (VLMppCalendarReader of the version's layout).
    virtual void processCalendarData();
    // The resource pass (VLMppResourceReader of the version's layout).
    virtual void processResourceData();
    // The task pass (VLMppTaskReader of the version's layout).
    virtual void processTaskData();
    // The constraint pass (VLMppConstraintReader): the links between tasks.
    virtual void processConstraintData();
    // The assignment pass (VLMppAssignmentReader of the version's layout).
    virtual void processAssignmentData();

    // The tasks of the task pass, in file order; empty outside read().
    QList<std::shared_ptr<VLTask>> &loadedTasks() { return m_loadedTasks; }

    const Layout &layout() const { return m_layout; }

private:
    Layout m_layout;
    QList<std::shared_ptr<VLTask>> m_loadedTasks;
};
