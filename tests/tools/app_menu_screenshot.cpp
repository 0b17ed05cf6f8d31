// Opens a plan through the document controller as File > Open does and
// saves PNGs of its window's menu bar and menus as they open: each menu of
// the bar and every submenu within two levels of it, each at scale 1, 1.5
// and 2, and the Edit menu once more after an edit, its Undo named:
// `app_menu_screenshot OUTDIR [FILE]` (the tests' own plan when no file is
// named). Runs offscreen.
#include "MenuItems.h"
#include "ScreenshotSession.h"
#include "VLPresentation.h"
#include "VLSheetItemModel.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

namespace
{

// Opens the menu as the bar opens it (its items validated and titled) and
// saves it.
bool saveOpenMenu(QMenu *menu, const QString &folder, const QString &name)
{
    if (!menu)
        return false;
    menu->popup(QPoint(0, 0));
    QTest::qWait(20);
    const bool ok = saveAtScales(menu, folder, name, Qt::magenta);
    menu->hide();
    return ok;
}

// Saves the menu as NAME, then its submenus as NAME-1, NAME-2, ... down to
// the given depth.
bool saveMenuTree(QMenu *menu, const QString &folder, const QString &name, int depth)
{
    bool ok = saveOpenMenu(menu, folder, name);
    if (depth <= 0)
        return ok;
    // Opening fills the menu; its submenus are known once it has opened.
    int index = 0;
    for (QAction *item : menu->actions()) {
        // A submenu without items (Share with no service) opens as nothing.
        if (item->menu() && item->isVisible() && !item->menu()->isEmpty())
            ok = saveMenuTree(item->menu(), folder, QStringLiteral("%1-%2").arg(name).arg(++index), depth - 1) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString folder = screenshotOutputFolder(argc, argv, "app_menu_screenshot OUTDIR [FILE]");
    if (folder.isEmpty())
        return argc < 2 ? 2 : 1;
    ScreenshotSession session;
    const QString file = session.planFile(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    VLProjectDocument *document = file.isEmpty() ? nullptr : session.open(file, "app_menu_screenshot");
    if (!document)
        return 1;
    auto *window = qobject_cast<QMainWindow *>(document->windowForSheet());
    if (!window)
        return 1;
    window->resize(1024, 700);
    QTest::qWait(50);
    QMenuBar *bar = window->menuBar();
    bool ok = saveAtScales(bar, folder, QStringLiteral("menu-bar"), Qt::magenta);
    int index = 0;
    for (QAction *top : bar->actions()) {
        if (top->menu())
            ok = saveMenuTree(top->menu(), folder, QStringLiteral("menu-%1").arg(++index), 2) && ok;
    }
    // The Edit menu after an edit: Undo named after it, Redo not offered.
    VLSheetItemModel sheet(&document->documentSignals(), VLTaskSheetViewName);
    for (int column = 0; column < sheet.columnCount(); ++column) {
        if (sheet.headerData(column, Qt::Horizontal, VLSheetItemModel::ColumnIdentifierRole).toString()
            == VLTaskNameForDisclosure) {
            sheet.setData(sheet.index(1, column), QStringLiteral("Renamed task"));
            document->undoManager().runLoopPassEnded();
        }
    }
    if (QAction *undo = findMenuItem(bar->actions(), QStringLiteral("VLUndo")))
        ok = saveOpenMenu(menuOf(undo), folder, QStringLiteral("menu-edit-named-undo")) && ok;
    return ok ? 0 : 1;
}
