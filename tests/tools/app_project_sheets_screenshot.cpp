// Saves pictures of the plan-wide sheets and the project page on the tests'
// own plan: the project options (each of its pages), the WBS code definition
// and renumbering sheets, the split, move-tasks and move-project sheets, the
// inspector's project page and the statistics popover:
// `app_project_sheets_screenshot OUTDIR`, each at scale 1, 1.5 and 2.
#include "DocumentWindowTestSupport.h"
#include "LiveWindowCheck.h"
#include "SheetPicture.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLMoveProjectSheetController.h"
#include "VLMoveTaskSheetController.h"
#include "VLPopover.h"
#include "VLProjectInspectorController.h"
#include "VLProjectOptionsController.h"
#include "VLProjectStatsController.h"
#include "VLSplitTaskSheetController.h"
#include "VLTask.h"
#include "VLWBSCodeRegenerateSheetController.h"
#include "VLWBSCodeSheetController.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <cstdio>

namespace {

const char *const projectSheetsProgram = "app_project_sheets_screenshot";

bool projectSheetsSave(QDialog *sheet, const QDir &folder, const QString &name, bool close = true)
{
    return saveSheetPicture(sheet, folder, name, projectSheetsProgram, close);
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_project_sheets_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(outDir);
    OpenWindow w;
    if (!w.plan.loaded || !w.grid()) {
        std::fprintf(stderr, "%s: the plan did not open\n", projectSheetsProgram);
        return 1;
    }
    w.controller->window()->resize(1280, 800);
    VLProject &project = w.plan.document.plan();
    QWidget *window = w.controller->window();
    VLTask *task = nullptr;
    for (const auto &candidate : project.tasks())
        if (candidate->name() == QLatin1String("Second Task"))
            task = candidate.get();
    const std::set<qint64> rows { 2 };

    bool ok = true;
    VLProjectOptionsController *options = VLProjectOptionsController::runModalSheetWithProject(window, &project);
    const char *const pages[] = { "project-options-schedule", "project-options-calculation", "project-options-calendar" };
    for (int page = 0; page < 3 && options; ++page) {
        options->tabHeader()->onButtonClicked(page);
        ok &= projectSheetsSave(options, folder, QString::fromLatin1(pages[page]), page == 2);
    }
    VLWBSCodeSheetController *wbs = VLWBSCodeSheetController::runModalSheetWithProject(window, &project);
    if (wbs) {
        wbs->setLevelValue(0, VLWBSCodeSheetController::SequenceColumn, 0);
        wbs->setLevelValue(1, VLWBSCodeSheetController::SequenceColumn, 1);
        wbs->setLevelValue(1, VLWBSCodeSheetController::LengthColumn, 2);
        wbs->setLevelValue(1, VLWBSCodeSheetController::SeparatorColumn, 2);
    }
    ok &= projectSheetsSave(wbs, folder, QStringLiteral("wbs-code-definition"));
    ok &= projectSheetsSave(VLWBSCodeRegenerateSheetController::runModalSheetWithProject(window, &project, rows), folder,
        QStringLiteral("wbs-renumber"));
    ok &= projectSheetsSave(VLSplitTaskSheetController::runModalSheetWithTask(window, task), folder,
        QStringLiteral("split-task"));
    ok &= projectSheetsSave(VLMoveTaskSheetController::runModalSheetWithProject(
                                window, &project, VLMoveTaskSheetController::MoveForward, rows),
        folder, QStringLiteral("move-tasks"));
    ok &= projectSheetsSave(VLMoveProjectSheetController::runModalSheetWithProject(window, &project), folder,
        QStringLiteral("move-project"));

    // The project page, the library below it out of the way.
    w.controller->showProjectInfoInspector();
    w.controller->hideLibraryContainer();
    screenshotSettle();
    ok &= saveWidgetAtBothScales(w.controller->inspectorSplitView(), folder, QStringLiteral("project-inspector"),
        projectSheetsProgram);
    VLProjectInspectorController *page = nullptr;
    for (QObject *child : w.controller->children()) {
        if (auto *found = dynamic_cast<VLProjectInspectorController *>(child))
            page = found;
    }
    if (page) {
        page->statisticsButton()->click();
        QTest::qWait(400);
        VLProjectStatsController *stats = VLProjectStatsController::sharedController();
        if (QWidget *popover = stats->popover()->popoverWindow()) {
            ok &= saveWidgetAtBothScales(popover, folder, QStringLiteral("project-statistics"), projectSheetsProgram,
                Qt::transparent);
            liveCheck(popover, window, QStringLiteral("project-statistics"));
        } else {
            std::fprintf(stderr, "%s: the statistics popover did not show\n", projectSheetsProgram);
            ok = false;
        }
        ok &= saveWidgetPicture(window, folder.filePath(QStringLiteral("project-statistics-window@1.png")), 1.0);
        stats->hidePopover();
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
