// The notes, link and assignment popovers over a document window on the
// tests' own plan, at scale 1, 1.5 and 2, for people to look at:
// `app_popovers_screenshot OUTDIR`. The link popover is shown once for a new
// predecessor and once for an existing link, the notes popover for one task
// and for several, and the assignment popover for a work assignment with a
// refused value and its message. The hover popover of a Gantt bar and the
// popovers of a task summary graph and a resource usage graph follow.
#include "DocumentWindowTestSupport.h"
#include "LiveWindowCheck.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLAssignment.h"
#include "VLAssignmentPropsViewController.h"
#include "VLErrorPopover.h"
#include "VLLink.h"
#include "VLLinkPropsViewController.h"
#include "VLNotesEditController.h"
#include "VLPlaceholderTextView.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLResourceUsagePropsController.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphPropsController.h"
#include "VLTaskPropsViewController.h"
#include "VLTooltipPopover.h"
#include "VLTask.h"
#include "VLTextField.h"

#include <QtWidgets/QPushButton>

#include <QtWidgets/QApplication>

#include <cstdio>

namespace
{

VLTask *screenshotTask(VLProject &plan, const char *name)
{
    for (const auto &task : plan.tasks())
        if (task->name() == QLatin1String(name))
            return task.get();
    return nullptr;
}

bool savePopover(VLPopover *popover, const QDir &folder, const char *name, QWidget *documentWindow)
{
    QTest::qWait(50);
    QWidget *window = popover->popoverWindow();
    if (!window) {
        std::fprintf(stderr, "app_popovers_screenshot: %s is not shown\n", name);
        return false;
    }
    const bool saved
        = saveWidgetAtBothScales(window, folder, QString::fromLatin1(name), "app_popovers_screenshot", Qt::transparent);
    liveCheck(window, documentWindow, QString::fromLatin1(name));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString out = screenshotOutputFolder(argc, argv, "app_popovers_screenshot OUTDIR");
    if (out.isEmpty())
        return 2;
    const QDir folder(out);
    OpenWindow w;
    if (!w.plan.loaded || !w.grid()) {
        std::fprintf(stderr, "app_popovers_screenshot: the plan did not open\n");
        return 1;
    }
    VLProject &plan = w.plan.plan();
    VLGridView *grid = w.grid();
    const QRect anchor(160, 60, 120, 18);
    bool saved = true;

    VLNotesEditController *notes = VLNotesEditController::sharedController();
    notes->popover()->setAnimates(false);
    const auto rowOf = [grid](const VLTask *task) {
        for (qint64 row = 0; row < grid->entryCount(); ++row)
            if (grid->entryAtIndex(row) == task)
                return row;
        return qint64(-1);
    };
    const auto entryAtRow = [grid](qint64 row) { return grid->entryAtIndex(row); };
    VLTask *first = screenshotTask(plan, "First Task");
    VLTask *second = screenshotTask(plan, "Second Task");
    notes->showRelativeToRect(anchor, grid, &plan, { rowOf(first) }, VLPopoverEdgeBelow, entryAtRow);
    saved = savePopover(notes->popover(), folder, "notes-one-task", grid->window()) && saved;
    notes->hidePopover();
    notes->showRelativeToRect(anchor, grid, &plan, { rowOf(first), rowOf(second) }, VLPopoverEdgeBelow, entryAtRow);
    // The placeholder shows while the text does not have the keyboard.
    notes->doneButton()->setFocus();
    saved = savePopover(notes->popover(), folder, "notes-several-tasks", grid->window()) && saved;
    notes->hidePopover();

    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    links->popover()->setAnimates(false);
    links->newPredecessorForTask(screenshotTask(plan, "Related Task 2a"), anchor, grid);
    saved = savePopover(links->popover(), folder, "link-new-predecessor", grid->window()) && saved;
    links->popover()->close();
    VLTask *successor = screenshotTask(plan, "Related Task 2b");
    links->editLink(successor->predecessorLinks().first().get(), successor, anchor, grid);
    saved = savePopover(links->popover(), folder, "link-existing", grid->window()) && saved;
    links->popover()->close();

    VLAssignmentPropsViewController *props = VLAssignmentPropsViewController::sharedController();
    props->popover()->setAnimates(false);
    props->showRelativeToRect(anchor, grid, second->assignments().first().get());
    saved = savePopover(props->popover(), folder, "assignment-work", grid->window()) && saved;
    props->unitsField()->setFocus();
    props->unitsField()->selectAll();
    QTest::keyClicks(props->unitsField(), QStringLiteral("many"));
    QTest::keyClick(props->unitsField(), Qt::Key_Return);
    saved = savePopover(VLErrorPopover::sharedPopover(), folder, "assignment-refused-units-message", grid->window()) && saved;
    props->initControls();
    props->popover()->close();
    VLErrorPopover::closePopover();

    VLTaskPropsViewController &taskProps = VLTaskPropsViewController::sharedController();
    taskProps.popover()->setAnimates(false);
    second->setPercentComplete(40);
    taskProps.showForTask(second, grid, anchor);
    taskProps.popover()->onDisplayTooltip();
    saved = savePopover(taskProps.popover(), folder, "task-properties-hover", grid->window()) && saved;
    taskProps.hideAnimated(false);

    auto taskGraph = std::make_shared<VLSummaryGraph>(&plan, VLSummaryGraph::TaskGraph);
    taskGraph->addNewValue();
    taskGraph->addNewValue();
    VLSummaryGraphPropsController &graphProps = VLSummaryGraphPropsController::sharedController();
    graphProps.popover()->setAnimates(false);
    graphProps.showRelativeToRect(anchor, grid, taskGraph.get());
    saved = savePopover(graphProps.popover(), folder, "summary-graph", grid->window()) && saved;
    graphProps.hidePopover();

    auto usageGraph = std::make_shared<VLSummaryGraph>(&plan, VLSummaryGraph::ResourceUsageGraph);
    usageGraph->addNewValue();
    VLResourceUsagePropsController &usageProps = VLResourceUsagePropsController::sharedController();
    usageProps.popover()->setAnimates(false);
    usageProps.showRelativeToRect(anchor, grid, usageGraph.get());
    saved = savePopover(usageProps.popover(), folder, "resource-usage-graph", grid->window()) && saved;
    usageProps.hidePopover();
    return saved ? 0 : 1;
}
