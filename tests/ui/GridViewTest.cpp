// The grid bound to a real plan: its rows follow the current table's
// entries through every document notification, its selection is pruned to
// the rows a reload leaves, and notifications of other documents pass it by.
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLContentViewHost.h"
#include "VLFilterDescription.h"
#include "VLStyleManager.h"
#include "VLNotificationCenter.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

struct GridViewSelectionHost : VLContentViewHost {
    int selectionChanges = 0;
    void setActiveView(QWidget *) override {}
    void selectionDidChange(QWidget *) override { ++selectionChanges; }
};

// The grid's rows are the plan's visible tasks in order, then 100 empty ones.
void expectRowsFollowPlan(const GridTestTable &grid, const VLProject &project)
{
    const auto &tasks = project.visibleTasks();
    ASSERT_EQ(grid.rowCount(), tasks.size() + VLGridView::emptyRowCount);
    EXPECT_EQ(grid.entryCount(), tasks.size());
    EXPECT_EQ(grid.numberOfEntries(), grid.rowCount());
    for (qint64 row = 0; row < grid.rowCount(); ++row) {
        VLEntry *expected = row < tasks.size() ? tasks.at(row).get() : nullptr;
        ASSERT_EQ(grid.entryAtIndex(row), expected) << "row " << row;
        ASSERT_EQ(grid.rowInfoForRow(row)->rowIndex(), quint64(row));
    }
    EXPECT_EQ(grid.entryAtIndex(grid.rowCount()), nullptr);
    EXPECT_EQ(grid.entryAtIndex(-1), nullptr);
}

// The column that shows the task names (with the outline in the sheets that
// have a disclosure column).
qint64 gridViewNameColumn(const GridTestTable &grid)
{
    const qint64 plain = grid.indexOfColumnWithIdentifier(VLTaskName);
    return plain != VLGridNotFound ? plain : grid.indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
}

} // namespace

TEST(GridView, FreshGridHasNoRowsColumnsOrEntries)
{
    GridTestTable grid;
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.columnCount(), 0);
    EXPECT_EQ(grid.entryAtIndex(0), nullptr);
    EXPECT_EQ(grid.headerHeight(), 17);
    EXPECT_EQ(grid.indikatorWidth(), 33);
    EXPECT_EQ(grid.rowIndexAtPoint(QPointF(0, 1)), VLGridNotFound);
    EXPECT_EQ(grid.firstVisibleRowIndex(), VLGridNotFound);
}

TEST(GridView, ShowsTheCurrentTableOfAnImportedPlan)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    GridTestTable grid;
    grid.setDocument(&plan.document);
    EXPECT_EQ(grid.project(), plan.project);
    grid.documentDidFinishLoading();

    ASSERT_NE(grid.displayConfig(), nullptr);
    EXPECT_EQ(grid.displayConfig(), VLPresentation::of(*plan.project).currentConfig());
    const auto columns = grid.displayConfig()->columnsForTableWithName(grid.currentTableName());
    ASSERT_TRUE(columns.has_value());
    ASSERT_EQ(grid.columnCount(), columns->size());
    ASSERT_GT(grid.columnCount(), 0);
    for (qint64 column = 0; column < grid.columnCount(); ++column) {
        EXPECT_EQ(grid.headerCells()[size_t(column)]->identifier(), columns->at(column)->identifier());
        EXPECT_EQ(grid.dataCellAtIndex(column)->columnDescription(), columns->at(column));
    }
    EXPECT_GT(plan.project->outline().numberOfVisibleTasks(), 1);
    expectRowsFollowPlan(grid, *plan.project);
    // The name column shows each task's name.
    const qint64 nameColumn = gridViewNameColumn(grid);
    ASSERT_NE(nameColumn, VLGridNotFound);
    const QString identifier = grid.headerCells()[size_t(nameColumn)]->identifier();
    for (qint64 row = 0; row < grid.entryCount(); ++row)
        EXPECT_EQ(grid.valueForCellAtRow(row, nameColumn), grid.entryAtIndex(row)->valueForColumn(identifier));
    EXPECT_FALSE(grid.valueForCellAtRow(grid.entryCount(), nameColumn).isValid());
    EXPECT_FALSE(grid.valueForCellAtRow(0, -1).isValid());
}

// The empty rows after the entries are as tall as the entry rows of the
// normal style: one row height, the one the text needs.
TEST(GridView, EmptyRowsAreAsTallAsEntryRows)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    for (const double scale : { 1.0, 1.5 }) {
        SCOPED_TRACE(scale);
        GridTestTable grid;
        grid.setScaleFactor(scale);
        grid.showDocument(&plan.document);
        ASSERT_GT(grid.entryCount(), 1);
        const VLRowInfo *empty = grid.rowInfoForRow(grid.entryCount());
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(double(empty->scaledRowHeight()), grid.scaledDefaultRowHeight());
        for (qint64 row = 0; row < grid.entryCount(); ++row) {
            const VLRowInfo *info = grid.rowInfoForRow(row);
            EXPECT_EQ(info->rowHeight(), empty->rowHeight()) << row;
            EXPECT_EQ(grid.rectForRow(row).height(), grid.rectForRow(grid.entryCount()).height()) << row;
        }
    }
}

// Every change of the plan reaches the grid as a notification of its
// document, and the grid reloads from the plan.
TEST(GridView, ReloadKeepsRowsInStepWithThePlan)
{
    struct Case {
        const char *name;
        std::function<void(VLProject &)> change;
    };
    const Case cases[] = {
        { "task added", [](VLProject &project) { project.createTaskAtRow(1); } },
        { "tasks added at the end",
            [](VLProject &project) { project.createTasks(3, project.outline().numberOfVisibleTasks()); } },
        { "task removed", [](VLProject &project) { project.removeTasksAtRows({ 2 }); } },
        { "task renamed",
            [](VLProject &project) {
                project.outline().taskAtRow(1)->setValue(QStringLiteral("Renamed"), VLTaskName,
                    VLChange::Notify | VLChange::RegisterUndo, nullptr);
            } },
        { "change undone",
            [](VLProject &project) {
                project.removeTasksAtRows({ 1 });
                project.undoManager()->undo();
            } },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        GridTestPlan plan;
        ASSERT_TRUE(plan.loaded);
        GridTestTable grid;
        grid.showDocument(&plan.document);
        const int reloads = grid.reloadCount;
        plan.undoManager.removeAllActions();
        testCase.change(*plan.project);
        EXPECT_GT(grid.reloadCount, reloads);
        expectRowsFollowPlan(grid, *plan.project);
        const qint64 nameColumn = gridViewNameColumn(grid);
        ASSERT_NE(nameColumn, VLGridNotFound);
        for (qint64 row = 0; row < grid.entryCount(); ++row)
            EXPECT_TRUE(grid.valueForCellAtRow(row, nameColumn).toString().endsWith(
                plan.project->outline().taskAtRow(row)->name()))
                << row;
    }
}

TEST(GridView, FollowsOnlyItsOwnDocumentOnce)
{
    GridTestPlan plan;
    GridTestPlan other;
    ASSERT_TRUE(plan.loaded && other.loaded);
    GridTestTable grid;
    grid.setDocument(&plan.document);
    grid.showDocument(&plan.document);

    const QString counts[] = { VLNumberOfTasksDidChangeNotification, VLTaskDidChangeNotification,
        VLProjectInfoDidChangeNotification, VLStylesDidChangeNotification, VLCurrentFilterDidChangeNotification };
    for (const QString &name : counts) {
        SCOPED_TRACE(qPrintable(name));
        int reloads = grid.reloadCount;
        VLNotificationCenter::defaultCenter().postNotification(name, &other.document);
        EXPECT_EQ(grid.reloadCount, reloads);
        VLNotificationCenter::defaultCenter().postNotification(name, &plan.document);
        EXPECT_EQ(grid.reloadCount, reloads + 1);
    }
    grid.setDocument(nullptr);
    const int reloads = grid.reloadCount;
    plan.project->createTaskAtRow(0);
    EXPECT_EQ(grid.reloadCount, reloads);
}

// A reload keeps the selected rows and cells that still exist; when none is
// left the selection goes and nothing is reported.
TEST(GridView, ReloadPrunesTheSelection)
{
    struct Case {
        const char *name;
        VLGridIndexSet rows;
        VLGridIndexSet cells;
        VLGridIndexSet keptRows;
        VLGridIndexSet keptCells;
        int reported;
    };
    // 108 rows become 105 in a grid of two columns.
    const Case cases[] = {
        { "rows partly kept", { 103, 104, 105, 106, 107 }, {}, { 103, 104 }, {}, 1 },
        { "rows all gone", { 106, 107 }, {}, {}, {}, 0 },
        { "rows all kept", { 3, 4 }, {}, { 3, 4 }, {}, 0 },
        { "cells partly kept", {}, { 2 * 104 + 1, 2 * 105, 2 * 107 + 1 }, {}, { 2 * 104 + 1 }, 1 },
        { "cells all gone", {}, { 2 * 105, 2 * 106 }, {}, {}, 0 },
    };
    const auto column = [](const QString &identifier) {
        return VLColumnDescription::columnDescription(identifier, QStringLiteral("VLTextGridCell"), false, 100,
            20, 1000, 100, 0, 0, 0);
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        GridTestTable grid;
        GridViewSelectionHost host;
        grid.setContentView(&host);
        grid.setColumns({ column(QStringLiteral("A")), column(QStringLiteral("B")) });
        grid.setRowHeights(QList<quint32>(108, 17));
        grid.selectRows(testCase.rows);
        grid.selectCells(testCase.cells);
        grid.setRowHeights(QList<quint32>(105, 17));
        EXPECT_EQ(grid.selectedRows(), testCase.keptRows);
        EXPECT_EQ(grid.selectedCells(), testCase.keptCells);
        EXPECT_EQ(host.selectionChanges, testCase.reported);
        if (testCase.keptCells.size() == 1) {
            // The one cell left becomes the focused cell.
            EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 1, 104 }));
            EXPECT_EQ(grid.focusedRow(), 104);
        }
    }
}

TEST(GridView, SelectedColumnDescriptionsFollowTheSelection)
{
    GridTestTable grid;
    QList<std::shared_ptr<VLColumnDescription>> columns;
    for (const char *name : { "A", "B", "C" })
        columns.append(VLColumnDescription::columnDescription(QString::fromLatin1(name),
            QStringLiteral("VLTextGridCell"), false, 100, 20, 1000, 100, 0, 0, 0));
    grid.setColumns(columns);
    grid.setRowHeights(QList<quint32>(5, 17));
    EXPECT_TRUE(grid.selectedColumnDescs().isEmpty());
    grid.selectCols({ 0, 2 });
    EXPECT_EQ(grid.selectedColumnDescs(), (QList { columns[0], columns[2] }));
    // Cells: the columns of the first row that has a selected cell.
    grid.selectCols({});
    grid.selectCells({ 3 * 1 + 1, 3 * 1 + 2, 3 * 2 + 0 });
    EXPECT_EQ(grid.selectedColumnDescs(), (QList { columns[1], columns[2] }));
    grid.selectRows({ 4 });
    EXPECT_EQ(grid.selectedColumnDescs(), columns);
}

// Drawn at device pixel ratio 1 and 2 and at scale 1 and 2, the grid paints
// its entries' text inside their rows and nothing in the empty rows.
TEST(GridView, PaintsEntryTextOnlyInEntryRows)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    for (const double scale : { 1.0, 2.0 }) {
        for (const qreal dpr : { 1.0, 2.0 }) {
            SCOPED_TRACE(QStringLiteral("scale %1 dpr %2").arg(scale).arg(dpr).toStdString());
            GridTestTable grid;
            grid.setScaleFactor(scale);
            grid.showDocument(&plan.document);
            const qint64 nameColumn = gridViewNameColumn(grid);
            const QRectF lastEntry = grid.rectForRow(grid.entryCount() - 1);
            const QSize size(int(grid.minimumViewSize().width()), int(lastEntry.bottom() + 5 * lastEntry.height()));
            QImage image(size * dpr, QImage::Format_ARGB32);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::red);
            grid.render(&image, QPoint(), QRegion(QRect(QPoint(), size)));
            const QPointF emptyCell = grid.rectForCellAtRow(grid.entryCount() + 1, nameColumn).center();
            const QColor background = image.pixelColor(int(emptyCell.x() * dpr), int(emptyCell.y() * dpr));
            const auto inkIn = [&](const QRectF &rect) {
                int ink = 0;
                for (int y = int(rect.top() * dpr); y < int(rect.bottom() * dpr); ++y)
                    for (int x = int(rect.left() * dpr); x < int(rect.right() * dpr); ++x)
                        ink += image.pixelColor(x, y) != background;
                return ink;
            };
            EXPECT_NE(background, QColor(Qt::red));
            for (qint64 row = 0; row < grid.entryCount(); ++row)
                EXPECT_GT(inkIn(grid.rectForCellAtRow(row, nameColumn)), 0) << row;
            // Empty rows show their grid lines only.
            for (qint64 row = grid.entryCount(); row < grid.entryCount() + 3; ++row) {
                for (qint64 column = 0; column < grid.columnCount(); ++column)
                    EXPECT_EQ(inkIn(grid.rectForCellAtRow(row, column)), 0) << row << " " << column;
            }
        }
    }
}
