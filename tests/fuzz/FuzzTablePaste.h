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

#include "VLCopiedEntries.h"
#include "VLUndoManager.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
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

// The small plan in a document, with a user who accepts what a paste or a
// drop asks; the views of the targets show it.
struct PlanDocument {
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent installed { &user };
    VLPlanDocument document;
    VLProject *const project = &document.plan();
    SmallPlanEntries entries;

    PlanDocument()
    {
        user.setDefaultAnswer({ true, 0, false });
        entries = fillSmallPlan(*project);
    }
    // Forgets what setting up the views registered for undo.
    void settle()
    {
        document.undoManager().runLoopPassEnded();
        document.undoManager().removeAllActions();
    }
};

// The plan a paste or drop goes into and a second open plan, with every
// task and resource of both in the application's list of copied or dragged
// entries, so that pasteboard identifiers in the data name entries of this
// plan, of another one or of none.
struct PlanWithNeighbour {
    PlanDocument other;
    PlanDocument plan;

    // "$PLAN" and "$OTHER" in the data become the plans' identifiers (new
    // for every plan).
    void nameThePlans(QByteArray &data) const
    {
        data.replace("$PLAN", plan.project->guid().toUtf8());
        data.replace("$OTHER", other.project->guid().toUtf8());
    }
    void listEntries() const
    {
        QList<std::weak_ptr<VLEntry>> listed;
        for (const PlanDocument *document : { &plan, &other }) {
            for (const auto &task : document->project->tasks())
                listed.append(task);
            for (const auto &resource : document->project->resources())
                listed.append(resource);
        }
        VLCopiedEntries::setEntries(listed);
    }
    ~PlanWithNeighbour() { VLCopiedEntries::clear(); }
};

// After a paste or drop into the document: lets it finish (a paste of many
// values goes on in later passes of the event loop) and recalculates, then
// undoes every step, which must bring the plan back (restored() names what
// is missing, empty when nothing is), and redoes them.
inline void undoAndRedo(PlanDocument &plan, const std::function<QString()> &restored)
{
    VLUndoManager &undo = plan.document.undoManager();
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
    undo.runLoopPassEnded();
    plan.project->recalcProjectWithRootTask(nullptr, true);
    undo.runLoopPassEnded();
    if (!undo.canUndo())
        return;
    while (undo.canUndo())
        undo.undo();
    QCoreApplication::processEvents();
    const QString missing = restored();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "undoing left %s\n", qPrintable(missing));
        abort();
    }
    undo.redo();
    QCoreApplication::processEvents();
}

struct TablePastePlan : PlanDocument {
    VLScrollView scrollView;
    VLTableView *table = nullptr;
    VLTasksView *taskTable = nullptr;
    VLResourcesView *resourceTable = nullptr;

    explicit TablePastePlan(bool resources, bool usage = false)
    {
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
        settle();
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
