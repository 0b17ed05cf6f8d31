// Opens a plan the way File > Open does (the document controller, a real
// document window with its toolbar and menus) and saves pictures of what a
// user sees: `app_window_screenshot OUTDIR [PLANFILE]` (the tests' own plan
// by default, any plan file the program reads when given). It writes the
// whole window with the registered panels, with the navigation panel on each
// of its pages, with each inspector and library page, with both sides hidden,
// each view of the plan (Gantt chart, tracking Gantt, network diagram, task
// sheet, task usage, resource sheet, resource usage), then the template chooser, the preferences window and the text import
// sheet over the window, each at scale 1, 1.5 and 2 (NN-name.png,
// NN-name@1.5x.png, NN-name@2x.png).
// Runs offscreen; the settings and support folder go to a temporary folder,
// not the user's.
#include "ScreenshotSession.h"

#include "VLDocumentWindowController.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLibrariesListController.h"
#include "VLPanelImages.h"
#include "VLSidePanelHost.h"
#include "VLTipsViewController.h"
#include "VLUserDefaults.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLPreferencesWindowController.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTextImportSheetController.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <iterator>

namespace {

// What a page alone on screen needs of a window: settings, and nothing else.
struct LonePageHost : VLSidePanelHost {
    explicit LonePageHost(const QString &settings)
        : defaults(settings)
    {
    }
    void focusCurrentView() override {}
    void showProjectStateEntry(VLEntry *) override {}
    bool windowShowsSheet() const override { return false; }
    VLUserDefaults &userDefaults() const override { return const_cast<VLUserDefaults &>(defaults); }
    VLUserDefaults defaults;
};

// A library page of the frame's own: two groups of rows and a separator.
void fillSampleLibrary(VLLibrariesListController &page)
{
    const struct {
        const char *group;
        const char *image;
        QStringList rows;
    } groups[] = {
        { "Work", "VLEntryResource", { QStringLiteral("Anna Berg"), QStringLiteral("Carl Dorn"), QStringLiteral("Eva Falk") } },
        { "Material", "VLEntryTask", { QStringLiteral("Concrete"), QStringLiteral("Timber") } },
    };
    for (const auto &group : groups) {
        if (!page.items().empty())
            VLAppendTopLevelItem(page.items(), VLLibraryListItem::separatorItem());
        auto item = std::make_unique<VLLibraryListItem>();
        item->caption = QString::fromLatin1(group.group);
        item->isGroupItem = true;
        item->expanded = true;
        for (const QString &name : group.rows) {
            auto row = std::make_unique<VLLibraryListItem>();
            row->caption = name;
            row->image = VLPanelImageNamed(QString::fromLatin1(group.image));
            item->addChild(std::move(row));
        }
        VLAppendTopLevelItem(page.items(), std::move(item));
    }
    page.reloadOutline();
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString outPath = screenshotOutputFolder(argc, argv, "app_window_screenshot OUTDIR [PLANFILE]");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);
    ScreenshotSession session;
    const ScreenshotSession::OpenedWindow opened = session.openWindow(argc, argv, "app_window_screenshot");
    VLProjectDocument *document = opened.document;
    VLDocumentWindowController *controller = opened.controller;
    if (!controller)
        return 1;
    QMainWindow *window = controller->window();
    controller->showView(3);
    settleEvents();

    const auto finish = [controller] {
        while (controller->isAnimating())
            settleEvents(20);
        settleEvents();
    };
    int index = 0;
    bool ok = true;
    const auto save = [&](QWidget *widget, const char *name) {
        ++index;
        for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
            const QString suffix = ratio > 1.75 ? QStringLiteral("@2x") : ratio > 1 ? QStringLiteral("@1.5x") : QString();
            const QString path = out.filePath(QStringLiteral("%1-%2%3.png")
                    .arg(index, 2, 10, QLatin1Char('0'))
                    .arg(QLatin1String(name), suffix));
            if (!saveWidgetPicture(widget, path, ratio, Qt::magenta)) {
                std::fprintf(stderr, "app_window_screenshot: cannot write %s\n", qPrintable(path));
                ok = false;
            }
        }
    };

    struct Shot {
        const char *name;
        std::function<void()> arrange;
    };
    const Shot shots[] = {
        { "window", [] {} },
        { "navigation-views", [&] { controller->showNavigationContainer(); controller->navigationContainer()->setSelectedIndex(0); } },
        { "navigation-messages", [&] { controller->onShowMessages(); } },
        { "navigation-custom-views", [&] {
             // A custom copy of the task sheet and a table of the user's own.
             VLPresentation &views = VLPresentation::of(document->plan());
             views.addCustomView(views.displayConfigWithStandardView(VLTaskSheetViewName), QStringLiteral("Weekly Review"));
             if (auto *sheet = dynamic_cast<VLGridViewDisplayConfig *>(views.displayConfigForViewWithName(VLTaskSheetViewName)))
                 sheet->addCustomTable(QStringLiteral("Costs by Phase"));
             controller->navigationContainer()->setSelectedIndex(0);
         } },
        { "navigation-messages-warnings", [&] {
             // Deadlines missed by the first plain tasks: a warning each.
             VLProject &plan = document->plan();
             int missed = 0;
             for (const auto &task : plan.visibleTasks()) {
                 if (task->summary() || task->duration() <= 0 || task.get() == plan.projectTask() || missed == 3)
                     continue;
                 task->setDeadline(task->start());
                 ++missed;
             }
             plan.recalcProjectWithRootTask(nullptr, true);
             controller->onShowMessages();
             controller->reloadProjectStates();
         } },
        { "inspector-entry", [&] { controller->showEntryInspector(); } },
        { "inspector-format", [&] { controller->showFormatInspector(); } },
        { "library-resources", [&] { controller->libraryContainer()->setSelectedIndex(0); } },
        { "library-columns", [&] { controller->libraryContainer()->setSelectedIndex(2); } },
        { "library-hidden", [&] { controller->hideLibraryContainer(); } },
        { "resource-sheet", [&] { controller->showLibraryContainer(); controller->showView(5); } },
        { "network-stand-in", [&] { controller->showView(2); } },
        { "sides-hidden", [&] { controller->showView(0); controller->hideNavigationContainer(); finish(); controller->hideInspectorContainer(); } },
    };
    for (const Shot &shot : shots) {
        shot.arrange();
        finish();
        save(window, shot.name);
    }
    // Each view of the plan as its content view shows it, the sides hidden.
    const char *const viewShots[] = { "view-gantt", "view-tracking-gantt", "view-network", "view-task-sheet",
        "view-task-usage", "view-resource-sheet", "view-resource-usage" };
    for (int view = 0; view < int(std::size(viewShots)); ++view) {
        controller->showView(view);
        finish();
        save(window, viewShots[view]);
    }
    controller->showView(0);
    controller->showInspectorContainer();
    finish();

    // The library frame with sample rows and the guide page, each alone at
    // a side panel's size.
    {
        LonePageHost host(session.scratchPath(QStringLiteral("lone-page.conf")));
        VLLibrariesListController library(&host);
        fillSampleLibrary(library);
        VLContainerChildView *libraryPage = library.childView();
        libraryPage->resize(250, 320);
        libraryPage->show();
        library.viewWillShow();
        library.viewDidShow();
        settleEvents();
        save(libraryPage, "library-frame");
        VLTipsViewController guide;
        VLContainerChildView *guidePage = guide.childView();
        guidePage->resize(250, 320);
        guidePage->show();
        settleEvents();
        save(guidePage, "guide-page");
    }

    // The template chooser, as File > New shows it.
    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    chooser->resize(860, 620);
    settleEvents();
    save(chooser, "template-chooser");
    VLTemplateChooserWindowController::closeChooser();

    // The preferences window.
    VLPreferencesWindowController *preferences = VLPreferencesWindowController::sharedController();
    preferences->showWindow();
    preferences->adjustSize();
    settleEvents();
    save(preferences, "preferences");
    preferences->close();

    // The text import sheet over the window, as importing a CSV file of
    // tasks opens it.
    const QString csv = session.scratchPath(QStringLiteral("tasks.csv"));
    QFile csvFile(csv);
    if (csvFile.open(QIODevice::WriteOnly))
        csvFile.write( "Task Name;Duration;Start;Finish;Remarks\r\n"
                   "Survey the site;3d;06.01.2025 08:00;08.01.2025 17:00;with the architect\r\n"
                   "Pour the foundations;5d;09.01.2025 08:00;15.01.2025 17:00;\r\n"
                   "Raise the walls;10d;16.01.2025 08:00;29.01.2025 17:00;two crews\r\n");
    csvFile.close();
    if (VLTextImportSheetController *sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(csv, controller->project(), 1, window)) {
        settleEvents();
        save(sheet, "text-import-sheet");
        sheet->reject();
    } else {
        std::fprintf(stderr, "app_window_screenshot: the text import sheet did not open\n");
        ok = false;
    }
    settleEvents();
    document->close();
    settleEvents();
    return ok ? 0 : 1;
}
