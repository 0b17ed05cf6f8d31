// The entry table on the tests' own plan (FixturePlan.h) with its header,
// indicator and corner, saved at scale 1 and 2 for people to look at:
// `tables_screenshot OUTDIR`. The pictures: the table with the hovered
// column's menu button, the sort mark and a selected row
// ("table"); the table zoomed to 1.5 with the find bar open on a match
// ("table-find"); the header menu with its "Columns" submenu
// ("column-menu", "columns-submenu"); the picture a dragged column travels
// with ("dragged-column").
#include "TableViewTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLCellStyle.h"
#include "VLSearchField.h"
#include "VLStyle.h"
#include "VLTableViewTextFinder.h"
#include "VLTextGridCell.h"
#include "WidgetPicture.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cstdio>

namespace {

bool tablesScreenshotSave(QWidget *widget, const QString &folder, const QString &name)
{
    bool ok = true;
    for (const int scale : { 1, 2 }) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(name).arg(scale));
        ok = saveWidgetPicture(widget, path, scale, Qt::magenta) && ok;
        std::printf("%s\n", qPrintable(path));
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "tables_screenshot OUTDIR");
    if (folder.isEmpty())
        return 2;
    bool ok = true;
    {
        TableFixture fixture(QSize(900, 360));
        if (!fixture.loaded) {
            std::fprintf(stderr, "tables_screenshot: the built plan could not be read\n");
            return 1;
        }
        TestTableView &table = *fixture.table;
        if (const auto &headerStyle = table.headerStyle())
            headerStyle->cellStyle()->setCellColor(QColor(236, 238, 242));
        table.selectRow(3, false);
        fixture.config()->setOrderByColumnNames({ table.headerCells()[1]->identifier() + QStringLiteral("|asc") });
        // The pointer over the third column's header shows its menu button.
        QTest::mouseMove(fixture.header(), QPoint(int(table.rectForColumn(2).center().x()), 6));
        QTest::qWait(20);
        ok = tablesScreenshotSave(&fixture.scrollView, folder, QStringLiteral("table")) && ok;

        // The header menu of that column and its "Columns" submenu.
        QMenu *menu = table.columnMenu();
        menu->popup(QPoint(100, 40));
        QTest::qWait(20);
        ok = tablesScreenshotSave(menu, folder, QStringLiteral("column-menu")) && ok;
        for (QAction *item : menu->actions()) {
            if (item->menu()) {
                item->menu()->popup(QPoint(300, 40));
                QTest::qWait(20);
                ok = tablesScreenshotSave(item->menu(), folder, QStringLiteral("columns-submenu")) && ok;
                item->menu()->hide();
            }
        }
        menu->hide();

        // The picture of a dragged column: header and rows of column 2.
        const QRectF column = table.rectForColumn(2);
        QImage dragged(QSize(int(column.width()), 200), QImage::Format_ARGB32_Premultiplied);
        dragged.fill(Qt::magenta);
        {
            QPainter painter(&dragged);
            table.drawDragColumn(painter, 2, QRectF(0, 0, column.width(), 200));
        }
        const QString draggedPath = QDir(folder).filePath(QStringLiteral("dragged-column@1x.png"));
        ok = dragged.save(draggedPath, "PNG") && ok;
        std::printf("%s\n", qPrintable(draggedPath));
    }
    {
        TableFixture fixture(QSize(900, 360));
        TestTableView &table = *fixture.table;
        table.setScaleFactor(1.5);
        table.performTextFinderAction(VLTextFinderActionShowFindInterface);
        table.textFinder()->setSearchString(QStringLiteral("related"));
        table.performTextFinderAction(VLTextFinderActionNextMatch);
        QTest::qWait(20);
        ok = tablesScreenshotSave(&fixture.scrollView, folder, QStringLiteral("table-find")) && ok;
    }
    return ok ? 0 : 1;
}
