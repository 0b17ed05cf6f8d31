// Saves pictures of the plan's sheets on the tests' own plan: update
// project, update tasks, save baseline, replace resource, the delete
// warning (one and several resources), an information sheet and the
// scheduling question with three answers: `app_plan_sheets_screenshot
// OUTDIR`, each at scale 1, 1.5 and 2 (NAME@1.png, NAME@1.5.png, NAME@2.png).
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"
#include "LiveWindowCheck.h"
#include "SheetPicture.h"

#include "VLApplicationStyle.h"
#include "VLDeleteWarningController.h"
#include "VLReplaceResourceAssignmentSheetController.h"
#include "VLResource.h"
#include "VLSaveBaselineController.h"
#include "VLSchedulingMessagesController.h"
#include "VLTask.h"
#include "VLUpdateProjectController.h"
#include "VLUpdateTaskController.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

const char *const planSheetsProgram = "app_plan_sheets_screenshot";

bool planSheetsSave(QDialog *sheet, const QDir &folder, const QString &name, bool close = true)
{
    return saveSheetPicture(sheet, folder, name, planSheetsProgram, close);
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_plan_sheets_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(outDir);
    WindowTestServices services;
    WindowTestPlan plan;
    if (!plan.loaded)
        return 1;
    VLProject &project = plan.plan();
    project.createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Third Resource"));
    VLDocumentWindowController controller(plan.document);
    controller.showWindow();
    controller.window()->setGeometry(40, 40, 1100, 700);
    screenshotSettle();
    QWidget *window = controller.window();
    VLTask *task = nullptr;
    for (const auto &candidate : project.tasks())
        if (candidate->name() == QLatin1String("Second Task"))
            task = candidate.get();
    const std::set<qint64> rows { 2 };

    bool ok = true;
    ok &= planSheetsSave(VLUpdateProjectController::runModalSheetWithProject(window, &project, rows), folder,
        QStringLiteral("update-project"));
    ok &= planSheetsSave(VLUpdateTaskController::runModalSheetWithProject(window, &project, rows), folder,
        QStringLiteral("update-tasks"));
    ok &= planSheetsSave(VLSaveBaselineController::runModalSheetWithProject(window, &project, rows), folder,
        QStringLiteral("save-baseline"));
    ok &= planSheetsSave(VLReplaceResourceAssignmentSheetController::runModalSheetWithProject(window, &project, task,
                             task ? task->assignments().constFirst().get() : nullptr),
        folder, QStringLiteral("replace-resource"));
    ok &= planSheetsSave(VLDeleteWarningController::showConfirmWithTitel(window,
                             QStringLiteral("Delete the resource (1) \"First Resource\"?"),
                             QStringLiteral("The resource is assigned to tasks. Deleting it removes its assignments as well."),
                             true, {}),
        folder, QStringLiteral("delete-warning-several"));
    ok &= planSheetsSave(VLDeleteWarningController::showConfirmWithTitel(window,
                             QStringLiteral("Delete the resource (2) \"Second Resource\"?"),
                             QStringLiteral("The resource is assigned to tasks. Deleting it removes its assignments as well."),
                             false, {}),
        folder, QStringLiteral("delete-warning-one"));
    ok &= planSheetsSave(VLDeleteWarningController::showInfoWithTitel(
                             window, QStringLiteral("Nothing to delete"), QStringLiteral("The selected rows are empty.")),
        folder, QStringLiteral("info-sheet"));

    VLSchedulingMessagesController *question = VLSchedulingMessagesController::freeController();
    question->showMessageOfType(2,
        QStringLiteral("Task 7 would start on Saturday, 11 January 2003, a non-working day of its calendar."),
        { QStringLiteral("Cancel the change."), QStringLiteral("Start on the next working day."),
            QStringLiteral("Make this day a working day.") });
    question->beginSheet(window, {});
    ok &= planSheetsSave(question, folder, QStringLiteral("scheduling-question"));
    question = VLSchedulingMessagesController::freeController();
    question->showGeneralErrorWithTitle(QStringLiteral("Task 3 cannot be linked to task 1."),
        QStringLiteral("A summary task cannot be linked to one of its own subtasks."));
    question->beginSheet(window, {});
    ok &= planSheetsSave(question, folder, QStringLiteral("scheduling-plain-error"));
    return ok ? 0 : 1;
}
