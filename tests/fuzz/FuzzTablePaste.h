// The task and resource tables (the sheets' or the usage views', with their
// assignment rows) of a small plan, as the fuzz target of their
// paste and its seed maker both need them: the plan in a document, the table
// in a scroll view shown offscreen, a user who accepts what the paste asks.
#pragma once

#include "FuzzSupport.h"

#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLResourceAssignmentsView.h"
#include "VLResourcesView.h"
#include "VLScriptedUserInteraction.h"
#include "VLScrollView.h"
#include "VLTask.h"
#include "VLTasksAssignmentsView.h"
#include "VLTasksView.h"

#include <QtWidgets/QApplication>

#include <memory>

namespace VLFuzz
{

// The QApplication that widgets need, made once and kept to the end of the
// process: destroyed among the exit handlers it would outlive the input
// devices its platform made.
inline void makeWidgetsApplication(int &argc, char **argv)
{
    static QApplication *application = new QApplication(argc, argv);
    (void)application;
}

struct TablePastePlan {
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent installed { &user };
    VLPlanDocument document;
    VLProject *const project = &document.plan();
    SmallPlanEntries entries;
    VLScrollView scrollView;
    VLTableView *table = nullptr;
    VLTasksView *taskTable = nullptr;
    VLResourcesView *resourceTable = nullptr;

    explicit TablePastePlan(bool resources, bool usage = false)
    {
        user.setDefaultAnswer({ true, 0, false });
        entries = fillSmallPlan(*project);
        VLPresentation::of(*project).setCurrentViewName(
            resources ? (usage ? VLResourceUsageViewName : VLResourceSheetViewName)
                      : (usage ? VLTaskUsageViewName : VLTaskSheetViewName));
        if (resources)
            table = resourceTable = usage ? new VLResourceAssignmentsView : new VLResourcesView;
        else
            table = taskTable = usage ? new VLTasksAssignmentsView : new VLTasksView;
        table->createEdgeViews();
        table->setDocument(&document);
        table->documentDidFinishLoading();
        scrollView.resize(900, 400);
        scrollView.setDocumentView(table);
        scrollView.show();
        document.undoManager().runLoopPassEnded();
        document.undoManager().removeAllActions();
    }
    // The table's command (paste, copy ...) with the tag.
    void perform(const QString &action, int tag)
    {
        if (taskTable)
            taskTable->performAction(action, tag);
        else
            resourceTable->performAction(action, tag);
    }
    // A drop of the data onto the row, from another window.
    bool drop(const QString &type, const QMimeData *data, qint64 row)
    {
        return taskTable ? taskTable->performDrop(type, data, false, true, row)
                         : resourceTable->performDrop(type, data, false, true, row);
    }
};

} // namespace VLFuzz
