// Pictures of the entry inspector in a document window on the tests' own
// plan, for people to look at: `app_inspector_screenshot OUTDIR` writes the
// inspector side with nothing selected, one task, three tasks with mixed values and a summary
// task selected, then scrolled down to the assignments and links tables of a
// task with assignments and of a linked task, each at scale 1, 1.5 and 2, and
// the whole window once.
#include "DocumentWindowTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLEntryInspectorController.h"
#include "VLInspectorOutlineView.h"
#include "VLTask.h"
#include "VLTaskInspectorController.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>

#include <cstdio>

namespace {

qint64 rowOfTask(VLGridView *grid, const QString &name)
{
    for (qint64 row = 0; row < grid->entryCount(); ++row) {
        if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row)); task && task->name() == name)
            return row;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folderPath = screenshotOutputFolder(argc, argv, "app_inspector_screenshot OUTDIR");
    if (folderPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(folderPath);
    OpenWindow window;
    window.controller->window()->resize(1280, 800);
    window.controller->showEntryInspector();
    // The library below would leave the inspector a third of the height.
    window.controller->hideLibraryContainer();
    // Extras open too, so that every row shows.
    window.defaults().setBool(true, QStringLiteral("VLTaskExtrasExpanded"));
    window.defaults().setBool(true, QStringLiteral("VLTaskSuccessorsExpanded"));
    struct Shot {
        const char *name;
        QStringList tasks;
        bool tables = false; // scrolled down to the tables
    };
    const Shot shots[] = {
        { "inspector-no-selection", {} },
        { "inspector-one-task", { QStringLiteral("Second Task") } },
        { "inspector-mixed-tasks",
            { QStringLiteral("Second Task"), QStringLiteral("Related Task 1a"), QStringLiteral("Recurring Task 1") } },
        { "inspector-summary-task", { QStringLiteral("First Task") } },
        { "inspector-assignments", { QStringLiteral("Second Task") }, true },
        { "inspector-links", { QStringLiteral("Related Task 2a") }, true },
        { "inspector-tables-mixed", { QStringLiteral("Second Task"), QStringLiteral("Related Task 2a") }, true },
    };
    bool ok = true;
    for (const Shot &shot : shots) {
        VLGridView *grid = window.grid();
        if (shot.tasks.isEmpty())
            grid->unselectAll();
        for (qsizetype i = 0; i < shot.tasks.size(); ++i)
            grid->selectRow(rowOfTask(grid, shot.tasks[i]), i > 0);
        QApplication::processEvents();
        auto *entry = dynamic_cast<VLEntryInspectorController *>(window.controller->entryInspector());
        if (auto *inspector = entry ? entry->currentInspectorController() : nullptr) {
            inspector->reloadLayout();
            inspector->updateData();
            QApplication::processEvents();
            if (QScrollBar *bar = inspector->outlineView()->verticalScrollBar())
                bar->setValue(shot.tables ? bar->maximum() : 0);
        }
        QApplication::processEvents();
        ok = saveWidgetAtBothScales(window.controller->inspectorSplitView(), folder, QString::fromLatin1(shot.name),
                 "app_inspector_screenshot")
            && ok;
    }
    ok = saveWidgetPicture(window.controller->window(), folder.filePath(QStringLiteral("inspector-window@1.png")), 1.0)
        && ok;
    return ok ? 0 : 1;
}
