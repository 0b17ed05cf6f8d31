// Opens the new-assignments dialog on the tests' own plan and saves what a
// person sees, at scale 1 and 2, as PNG files in OUTDIR:
// `app_assignments_screenshot OUTDIR` writes assignments-new@N.png (a task
// without assignments, a work resource added with typed units) and
// assignments-current@N.png (a task with two current assignments). Runs
// offscreen.
#include "FixturePlan.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLAssignmentColumns.h"
#include "VLAssignmentTableView.h"
#include "VLError.h"
#include "VLNewAssignmentsController.h"
#include "VLPlanDocument.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

VLTask *assignmentsShotTask(VLProject &plan, const QString &name)
{
    for (const auto &task : plan.tasks())
        if (task->name() == name)
            return task.get();
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outPath = screenshotOutputFolder(argc, argv, "app_assignments_screenshot OUTDIR");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);

    VLPlanDocument document;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error)) {
        std::fprintf(stderr, "app_assignments_screenshot: the plan did not load\n");
        return 1;
    }
    QWidget window;
    window.resize(900, 760);
    window.show();
    bool ok = true;

    VLTask *fresh = assignmentsShotTask(document.plan(), QStringLiteral("Related Task 1a"));
    auto *dialog = VLNewAssignmentsController::showForTask(&window, &document, fresh);
    if (!dialog)
        return 1;
    for (const auto &resource : document.plan().resources()) {
        if (resource->name() == QLatin1String("First Resource"))
            dialog->addResource(resource);
    }
    VLAssignmentTableView *work = dialog->workAssignmentsTable();
    const qint64 units = work->indexOfColumnWithIdentifier(VLAssignmentEditedUnits);
    if (work->rowCount() > 0 && units != VLGridNotFound)
        work->selectCellAtRow(0, units, false);
    dialog->adjustSize();
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(dialog, out, QStringLiteral("assignments-new"), "app_assignments_screenshot") && ok;
    dialog->reject();

    VLTask *assigned = assignmentsShotTask(document.plan(), QStringLiteral("Second Task"));
    dialog = VLNewAssignmentsController::showForTask(&window, &document, assigned);
    if (!dialog)
        return 1;
    dialog->adjustSize();
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(dialog, out, QStringLiteral("assignments-current"), "app_assignments_screenshot") && ok;
    dialog->reject();
    return ok ? 0 : 1;
}
