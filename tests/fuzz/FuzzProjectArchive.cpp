// The native file's keyed archive read into a project, as the document reader
// does: the project's unarchiver decodes the column families, the custom
// columns, the entity lists, the views with their display configurations and
// print settings (and whatever object the root names), then the tasks finish
// their load. Inputs of odd length are read as templates, whose
// dates move to the new project's start.
// Damaged data must end in VLArchiveException and nothing else.
#include "FuzzSupport.h"

#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLKeyedUnarchiver.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUndoManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    std::vector<std::shared_ptr<VLTask>> tasks;
    std::vector<std::shared_ptr<VLResource>> resources;
    std::vector<std::shared_ptr<VLAssignment>> assignments;
    std::vector<std::shared_ptr<VLLink>> links;
    VLCodingPtr root;
    project.modes().setInFileLoad(true);
    try {
        VLKeyedUnarchiver unarchiver(VLFuzz::bytes(data, size), &project);
        if (size % 2) {
            unarchiver.setTemplate(true);
            unarchiver.setOffset(7 * 24 * 60);
        }
        // The column families come first in the file, the custom columns
        // before the entries that hold values in them.
        VLPresentation::of(project).loadColumnsWithCoder(unarchiver);
        VLPresentation::of(project).loadCustomColumnsWithCoder(unarchiver);
        unarchiver.decodeObjectList<VLCalendar>(QStringLiteral("calendars"));
        tasks = unarchiver.decodeObjectList<VLTask>(QStringLiteral("tasks"));
        resources = unarchiver.decodeObjectList<VLResource>(QStringLiteral("resources"));
        assignments = unarchiver.decodeObjectList<VLAssignment>(QStringLiteral("assignments"));
        links = unarchiver.decodeObjectList<VLLink>(QStringLiteral("links"));
        // The view registry, display configurations and print settings come
        // last, after the entries their saved selections refer to.
        VLPresentation::of(project).loadViewsWithCoder(unarchiver);
        root = unarchiver.decodeObject(VLArchiveEncoder::rootKey);
        unarchiver.finishDecoding();
    } catch (const VLArchiveException &) {
        project.modes().setInFileLoad(false);
        return 0;
    }
    project.modes().setInFileLoad(false);
    for (const auto &task : tasks) {
        task->loadComplete();
        task->sortAllArrays();
    }
    return 0;
}
