// The task table and the resource table on the tests' own plan, each under
// its mini toolbar, and the tables' menus (new item, link, entry menu with
// its Alt alternates shown and hidden, the header's "Columns" submenu), at
// device pixel ratios 1 and 2:
// `entry_tables_screenshot OUTDIR`. Runs offscreen.
#include "../tables/TaskTableTestPlan.h"

#include "VLApplicationStyle.h"
#include "VLMiniToolbarView.h"
#include "WidgetPicture.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>

namespace {

// The table under its toolbar, as a content view stacks them.
template<class Plan>
bool entryTablesShot(Plan &plan, const QString &path, qreal ratio, qint64 selectedRow = 2, int width = 900)
{
    QWidget frame;
    frame.resize(width, 360);
    auto *layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolbar = new VLMiniToolbarView(QRect(0, 0, width, VLMiniToolbarView::barHeight()));
    toolbar->setFixedHeight(VLMiniToolbarView::barHeight());
    plan.table->fillToolbar(toolbar);
    plan.scrollView.setParent(nullptr);
    layout->addWidget(toolbar);
    layout->addWidget(&plan.scrollView);
    frame.show();
    plan.table->selectRow(selectedRow, false);
    const bool saved = saveWidgetPicture(&frame, path, ratio, Qt::magenta);
    plan.scrollView.setParent(nullptr);
    return saved;
}

bool entryTablesMenuShot(QMenu *menu, const QString &path, qreal ratio, bool alternates)
{
    menu->popup(QPoint(0, 0));
    if (alternates) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(menu, &press);
    }
    const bool saved = saveWidgetPicture(menu, path, ratio, Qt::magenta);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(menu, &release);
    menu->hide();
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "entry_tables_screenshot OUTDIR");
    if (folder.isEmpty())
        return 2;
    bool ok = true;
    for (const qreal ratio : { 1.0, 2.0 }) {
        const QString suffix = QStringLiteral("@%1x.png").arg(int(ratio));
        // The task usage and resource usage tables with their assignment
        // rows, an assignment row selected, and their entry menus.
        {
            TaskUsagePlan taskUsage;
            ResourceUsagePlan resourceUsage;
            if (!taskUsage.loaded || !resourceUsage.loaded) {
                std::fprintf(stderr, "entry_tables_screenshot: the built plan could not be read\n");
                return 1;
            }
            ok = entryTablesShot(taskUsage, folder + QStringLiteral("/task-usage-table") + suffix, ratio,
                     taskUsage.rowOf(QStringLiteral("Second Task: First Resource"))) && ok;
            ok = entryTablesShot(resourceUsage, folder + QStringLiteral("/resource-usage-table") + suffix, ratio,
                     resourceUsage.rowOf(QStringLiteral("Second Task: First Resource"))) && ok;
            ok = entryTablesMenuShot(taskUsage.table->entryMenu(),
                     folder + QStringLiteral("/task-usage-entry-menu") + suffix, ratio, false) && ok;
            ok = entryTablesMenuShot(resourceUsage.table->entryMenu(),
                     folder + QStringLiteral("/resource-usage-entry-menu") + suffix, ratio, false) && ok;
        }
        TaskTableTestPlan tasks;
        ResourceTableTestPlan resources;
        if (!tasks.loaded || !resources.loaded) {
            std::fprintf(stderr, "entry_tables_screenshot: the built plan could not be read\n");
            return 1;
        }
        ok = entryTablesShot(tasks, folder + QStringLiteral("/task-table") + suffix, ratio) && ok;
        ok = entryTablesShot(resources, folder + QStringLiteral("/resource-table") + suffix, ratio) && ok;
        // A narrow pane: the buttons that do not fit are behind the chevron.
        {
            TaskTableTestPlan narrow;
            ok = entryTablesShot(narrow, folder + QStringLiteral("/task-table-narrow") + suffix, ratio, 2, 340) && ok;
            VLMiniToolbarView *toolbar = narrow.table->miniToolbarView();
            if (toolbar && toolbar->overflowMenu())
                ok = entryTablesMenuShot(toolbar->overflowMenu(),
                         folder + QStringLiteral("/task-toolbar-overflow-menu") + suffix, ratio, false) && ok;
        }
        // The pictures of dragged rows: a task, two tasks, a resource.
        {
            const auto dragShot = [&](VLGridView &grid, const QList<qint64> &rows, const char *name) {
                QLabel label;
                label.setPixmap(grid.dragImageForRows(rows));
                label.adjustSize();
                label.show();
                return saveWidgetPicture(&label, folder + QLatin1Char('/') + QLatin1String(name) + suffix, ratio,
                    Qt::magenta);
            };
            ok = dragShot(*tasks.table, { 2 }, "task-row-drag") && ok;
            ok = dragShot(*tasks.table, { 1, 2 }, "task-rows-drag") && ok;
            ok = dragShot(*resources.table, { 1 }, "resource-row-drag") && ok;
        }
        ok = entryTablesMenuShot(tasks.table->entryMenu(), folder + QStringLiteral("/task-entry-menu") + suffix, ratio,
                 false) && ok;
        ok = entryTablesMenuShot(tasks.table->newItemMenu(),
                 folder + QStringLiteral("/task-new-item-menu-alt") + suffix, ratio, true) && ok;
        ok = entryTablesMenuShot(tasks.table->linkMenu(), folder + QStringLiteral("/task-link-menu") + suffix, ratio,
                 false) && ok;
        ok = entryTablesMenuShot(resources.table->entryMenu(),
                 folder + QStringLiteral("/resource-entry-menu") + suffix, ratio, false) && ok;
        // The header menu's "Columns" submenu: every field of the view.
        if (QMenu *columns = tasks.table->columnMenu()->findChild<QMenu *>(QStringLiteral("Columns")))
            ok = entryTablesMenuShot(columns, folder + QStringLiteral("/task-columns-submenu") + suffix, ratio, false) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "entry_tables_screenshot: a picture could not be written\n");
        return 1;
    }
    return 0;
}
