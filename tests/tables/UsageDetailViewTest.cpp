// The usage detail grid beside the task usage table on the tests' own plan:
// detail rows as entry row × n + detail index, row heights fitted to whole
// detail rows, cell indexes over the timeline's columns, the point under
// the pointer, the periods of the columns, drawing of work-free days and of
// the focused row, the selection mirrored with the table, and the
// tab-separated text of an entry row.
#include "FixturePlan.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLClipView.h"
#include "VLContentViews.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLTextGridCell.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageCornerView.h"
#include "VLUsageDetailValue.h"
#include "VLUsageDetailView.h"
#include "VLUsageIndikatorView.h"
#include "VLUndoManager.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct UsageGridFixture {
    VLPlanDocument document;
    VLUsageViewDisplayConfig *config = nullptr;
    std::unique_ptr<VLContentViewTaskUsage> view;
    VLUsageDetailView *grid = nullptr;
    VLTableView *table = nullptr;

    // The detail types shown, set before the view is made; prepare changes
    // the plan before that.
    explicit UsageGridFixture(const QStringList &details = {}, const std::function<void(VLProject &)> &prepare = {})
    {
        VLError error;
        EXPECT_TRUE(VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error));
        if (prepare)
            prepare(document.plan());
        VLPresentation &presentation = VLPresentation::of(document.plan());
        presentation.setCurrentViewName(VLTaskUsageViewName);
        config = dynamic_cast<VLUsageViewDisplayConfig *>(presentation.currentConfig());
        if (!config)
            return;
        config->setRegisterUndo(false);
        for (const QString &identifier : details)
            config->addDetailColumn(config->detailColumnWithName(identifier));
        config->setRegisterUndo(true);
        view = std::make_unique<VLContentViewTaskUsage>(QRect(0, 0, 1100, 600), &document, config, nullptr);
        view->documentDidFinishLoading();
        view->show();
        grid = dynamic_cast<VLUsageDetailView *>(view->rightView());
        table = dynamic_cast<VLTableView *>(view->leftView());
    }
};

// The first row whose entry has a work value in some column, and that column.
std::pair<qint64, qint64> usageTestWorkedCell(VLUsageDetailView &grid)
{
    for (qint64 row = 0; row < grid.rowCount(); ++row) {
        VLEntry *entry = grid.rowInfos()[size_t(row)].entry();
        if (!entry || !(entry->work() > 0))
            continue;
        const qint64 first = qint64(grid.timelineGeometry().columnForDate(entry->start()));
        for (qint64 column = std::max<qint64>(0, first); column < first + 14; ++column)
            if (!grid.valueForCellAtRow(grid.getRowIndexForTableRowIndex(row, 0), column).toString().isEmpty())
                return { row, column };
    }
    return { -1, -1 };
}

} // namespace

TEST(UsageDetailView, DetailRowsCountEntryRowsTimesTheShownDetailTypes)
{
    UsageGridFixture f({ QStringLiteral("VLUsageDetailActualWork"), QStringLiteral("VLUsageDetailCost") });
    ASSERT_NE(f.grid, nullptr);
    ASSERT_EQ(f.grid->detailCount(), 3);
    ASSERT_GE(f.grid->rowCount(), 3);
    EXPECT_EQ(f.grid->shownDetailIdentifiers(),
        (QStringList { VLUsageDetailWork, QStringLiteral("VLUsageDetailActualWork"), QStringLiteral("VLUsageDetailCost") }));
    struct Case {
        qint64 detailRow;
        qint64 entryRow;
        qint64 detail;
        bool found;
    };
    const qint64 past = f.grid->rowCount() * 3;
    const Case cases[] = { { 7, 2, 1, true }, { 0, 0, 0, true }, { 5, 1, 2, true }, { past - 1, past / 3 - 1, 2, true },
        { past, VLGridNotFound, VLGridNotFound, false }, { -1, VLGridNotFound, VLGridNotFound, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.detailRow);
        qint64 entryRow = 0;
        qint64 detail = 0;
        EXPECT_EQ(f.grid->getTableRowIndex(&entryRow, &detail, c.detailRow), c.found);
        EXPECT_EQ(entryRow, c.entryRow);
        EXPECT_EQ(detail, c.detail);
        if (c.found) {
            EXPECT_EQ(f.grid->getRowIndexForTableRowIndex(entryRow, detail), c.detailRow);
        }
    }
    // The grid's rows are the table's entry rows, in line with them and
    // each holding three whole detail rows.
    for (qint64 row = 0; row < f.grid->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(f.grid->rowInfos()[size_t(row)].entry(), f.table->entryAtIndex(row));
        const QRectF mine = f.grid->rectForRow(row);
        EXPECT_EQ(mine.y(), f.table->rectForRow(row).y());
        EXPECT_EQ(mine.height(), f.table->rectForRow(row).height());
        const quint32 d = f.grid->detailRowHeightForRowHeight(quint32(mine.height()));
        EXPECT_GE(double(d), f.grid->scaledDefaultRowHeight() - 2) << "a detail row holds a line of text";
    }
}

TEST(UsageDetailView, RowHeightsAreFittedToWholeDetailRows)
{
    UsageGridFixture f({ QStringLiteral("VLUsageDetailActualWork"), QStringLiteral("VLUsageDetailCost") });
    ASSERT_NE(f.grid, nullptr);
    ASSERT_EQ(f.grid->detailCount(), 3);
    EXPECT_EQ(f.grid->detailRowHeightForRowHeight(52), 16u);
    EXPECT_EQ(f.grid->tableRowHeightWillChange(52, 0), 50.0);
    EXPECT_EQ(f.grid->detailRowHeightForRowHeight(50), 16u);
    EXPECT_EQ(f.grid->detailRowHeightForRowHeight(1), 0u);
    // The detail row of index 2 starts two detail rows and two lines below
    // its entry row's top.
    const qint64 detailRow = f.grid->getRowIndexForTableRowIndex(1, 2);
    const QRectF row = f.grid->rectForRow(1);
    const double d = f.grid->detailRowHeightForRowHeight(quint32(row.height()));
    const QRectF cell = f.grid->rectForCellAtRow(detailRow, 0);
    EXPECT_EQ(cell.y(), row.y() + 2 * (d + 1));
    EXPECT_EQ(cell.height(), d);
}

TEST(UsageDetailView, CellIndexesAndPointsMapToDetailRowsAndPeriods)
{
    UsageGridFixture f({ QStringLiteral("VLUsageDetailActualWork"), QStringLiteral("VLUsageDetailCost") });
    ASSERT_NE(f.grid, nullptr);
    const qint64 columns = qint64(f.grid->timelineGeometry().columnCount());
    ASSERT_GT(columns, 4);
    EXPECT_EQ(f.grid->cellIndexForRow(0, 4), 4);
    EXPECT_EQ(f.grid->cellIndexForRow(2, 3), 3 + 2 * columns);
    qint64 row = -1;
    qint64 column = -1;
    EXPECT_TRUE(f.grid->getRowColumnForCellIndex(&row, &column, 3 + 2 * columns));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(f.grid->cellIndexForRow(0, columns), VLGridNotFound);
    EXPECT_EQ(f.grid->cellIndexForRow(f.grid->rowCount() * 3, 0), VLGridNotFound);

    // The last pixel of an entry row's band is its last detail row, never
    // the next entry row's first.
    const QRectF second = f.grid->rectForRow(1);
    EXPECT_EQ(f.grid->rowIndexAtPoint(QPointF(5, second.bottom() - 0.5)), f.grid->getRowIndexForTableRowIndex(1, 2));
    EXPECT_EQ(f.grid->rowIndexAtPoint(QPointF(5, second.top() + 1)), f.grid->getRowIndexForTableRowIndex(1, 0));
    EXPECT_EQ(f.grid->rowIndexAtPoint(QPointF(5, -1)), VLGridNotFound);
    const QRectF last = f.grid->rectForRow(f.grid->rowCount() - 1);
    EXPECT_EQ(f.grid->rowIndexAtPoint(QPointF(5, last.bottom() + 3)), VLGridNotFound);
    EXPECT_EQ(f.grid->columnIndexAtPoint(QPointF(-1, 5)), VLGridNotFound);
    const double w = f.grid->timelineGeometry().columnWidth();
    EXPECT_EQ(f.grid->columnIndexAtPoint(QPointF(w * 3 + 1, 5)), 3);
    EXPECT_EQ(f.grid->columnIndexAtPoint(QPointF(w * double(columns) + 1, 5)), VLGridNotFound);

    // A column covers its header column's period, one tile of the bottom
    // unit, and values are asked in that unit.
    const VLTimelineGeometry &timeline = f.grid->timelineGeometry();
    const auto [start, finish] = f.grid->periodOfColumn(3);
    EXPECT_EQ(start, timeline.dateForColumn(3));
    EXPECT_EQ(finish, addTimeUnits(start, qint64(timeline.tileFactor()), quint64(timeline.bottomUnit())));
    EXPECT_EQ(f.grid->timelineUnitType(), f.config->timelineUnitType()[2]);
}

TEST(UsageDetailView, WorkFreeDaysAreShadedAndTheFocusedRowIsTinted)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    ASSERT_EQ(f.grid->timelineUnitType(), qint32(VLUsageUnitDay));
    VLCalendar *calendar = f.document.plan().projectCalendar();
    ASSERT_NE(calendar, nullptr);
    const qint64 columns = qint64(f.grid->timelineGeometry().columnCount());
    qint64 freeColumn = -1;
    qint64 workColumn = -1;
    for (qint64 c = 0; c < columns && (freeColumn < 0 || workColumn < 0); ++c) {
        const bool free = calendar->isWorkfree(f.grid->periodOfColumn(c).first);
        if (free && freeColumn < 0)
            freeColumn = c;
        if (!free && workColumn < 0 && c + 1 < columns && !calendar->isWorkfree(f.grid->periodOfColumn(c + 1).first))
            workColumn = c;
    }
    ASSERT_GE(freeColumn, 0);
    ASSERT_GE(workColumn, 0);
    const double w = f.grid->timelineGeometry().columnWidth();
    const QRectF row = f.grid->rectForRow(0);
    QImage image(f.grid->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    f.grid->render(&image);
    const auto pixelAt = [&](qint64 column, double y) {
        return image.pixelColor(QPoint(int(double(column) * w + 2), int(y)));
    };
    const QColor workfree = f.config->workfreeColor();
    // A free day is the row's own colour with the work-free colour over it.
    const auto shadedOver = [&](QRgb under) {
        QImage expected(1, 1, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(under));
        QPainter painter(&expected);
        painter.fillRect(QRect(0, 0, 1, 1), workfree);
        painter.end();
        return expected.pixel(0, 0);
    };
    const QRgb working = pixelAt(workColumn, row.top() + 2).rgb();
    EXPECT_EQ(pixelAt(freeColumn, row.top() + 2).rgb(), shadedOver(working));
    EXPECT_NE(shadedOver(working), working);
    // Below the last row the project calendar's free days are shaded too.
    const QRectF last = f.grid->rectForRow(f.grid->rowCount() - 1);
    if (last.bottom() + 6 < f.grid->height()) {
        const QRgb empty = pixelAt(workColumn, last.bottom() + 5).rgb();
        EXPECT_EQ(empty, QColor(f.config->effectiveBackgroundColor()).rgb());
        EXPECT_EQ(pixelAt(freeColumn, last.bottom() + 5).rgb(), shadedOver(empty));
    }

    // The focused entry row is tinted, except the focused cell itself when
    // it can be edited.
    ASSERT_TRUE(f.grid->moveFocusedCellToRow(0, workColumn, false));
    image.fill(Qt::black);
    f.grid->render(&image);
    const QColor tinted = pixelAt(workColumn + 1, row.top() + 2);
    EXPECT_NE(tinted.rgb(), pixelAt(workColumn + 1, f.grid->rectForRow(1).top() + 2).rgb());
}

TEST(UsageDetailView, SelectionIsSharedWithTheTableAndStoredInTheConfiguration)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    ASSERT_GE(f.grid->rowCount(), 3);
    // Two rows selected in the table are the grid's two entry rows; the
    // outline runs across the grid and the indicator strip.
    f.table->selectRow(1, false);
    f.table->selectRow(2, true);
    EXPECT_EQ(f.grid->selectedRows(), (VLGridIndexSet { 1, 2 }));
    EXPECT_EQ(f.grid->focusedCell(), VLGridCoord());
    EXPECT_FALSE(f.grid->usageSelectionPath().isEmpty());
    EXPECT_FALSE(f.grid->usageSelectionPathForIndikator().isEmpty());

    // A focused cell makes its entry row the table's only selection; the
    // configuration's usage fields keep the grid's selection.
    const qint64 detailRow = f.grid->getRowIndexForTableRowIndex(2, 0);
    ASSERT_TRUE(f.grid->moveFocusedCellToRow(detailRow, 3, false));
    EXPECT_EQ(f.table->focusedRow(), 2);
    EXPECT_EQ(f.table->selectedEntries(), (VLGridIndexSet { 2 }));
    EXPECT_TRUE(f.table->selectedRows().empty());
    EXPECT_EQ(f.config->focusedUsageCell(), (VLGridCoord { 3, detailRow }));
    EXPECT_EQ(f.config->selectedUsageCells(), (VLGridIndexSet { f.grid->cellIndexForRow(detailRow, 3) }));
    EXPECT_TRUE(f.grid->selectedRows().empty());
    // The same cell again, or one past the grid, changes nothing.
    EXPECT_FALSE(f.grid->moveFocusedCellToRow(detailRow, 3, false));
    EXPECT_FALSE(f.grid->moveFocusedCellToRow(detailRow, qint64(f.grid->timelineGeometry().columnCount()), false));
    EXPECT_FALSE(f.grid->moveFocusedCellToRow(f.grid->rowCount() * f.grid->detailCount(), 0, false));
    EXPECT_EQ(f.grid->focusedCell(), (VLGridCoord { 3, detailRow }));

    // Tab wraps from the last column to the next row and from the last cell
    // to the first; Shift+Tab from the first cell to the last.
    const qint64 columns = qint64(f.grid->timelineGeometry().columnCount());
    const qint64 lastRow = f.grid->rowCount() * f.grid->detailCount() - 1;
    EXPECT_TRUE(f.grid->selectNextCellAfterCell(VLGridCoord { columns - 1, 0 }));
    EXPECT_EQ(f.grid->focusedCell(), (VLGridCoord { 0, 1 }));
    EXPECT_TRUE(f.grid->selectNextCellAfterCell(VLGridCoord { columns - 1, lastRow }));
    EXPECT_EQ(f.grid->focusedCell(), (VLGridCoord { 0, 0 }));
    EXPECT_TRUE(f.grid->selectPreviousCellAfterCell(VLGridCoord { 0, 0 }));
    EXPECT_EQ(f.grid->focusedCell(), (VLGridCoord { columns - 1, lastRow }));

    // The view state carries the selection back.
    const QVariantMap state = f.grid->viewState();
    f.grid->unselectAll();
    EXPECT_TRUE(f.grid->selectedCells().empty());
    f.grid->setViewState(state);
    EXPECT_EQ(f.grid->focusedCell(), (VLGridCoord { columns - 1, lastRow }));
}

TEST(UsageDetailView, AnEntryRowsTextHasOneFieldPerColumnOfTheFirstDetailType)
{
    UsageGridFixture f({ QStringLiteral("VLUsageDetailCost") });
    ASSERT_NE(f.grid, nullptr);
    const auto [row, column] = usageTestWorkedCell(*f.grid);
    ASSERT_GE(row, 0);
    const QStringList fields = f.grid->tabSeparatedStringForRow(row).split(QLatin1Char('\t'));
    EXPECT_EQ(fields.size(), f.grid->columnCount());
    ASSERT_LT(column, fields.size());
    VLTextGridCell *cell = f.grid->valueCellForDetailRow(f.grid->getRowIndexForTableRowIndex(row, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->identifier(), VLUsageDetailWork);
    cell->setObjectValue(f.grid->valueForCellAtRow(f.grid->getRowIndexForTableRowIndex(row, 0), column));
    EXPECT_EQ(fields[column], cell->stringValue());
    EXPECT_FALSE(fields[column].isEmpty());
    EXPECT_TRUE(f.grid->tabSeparatedStringForRow(f.grid->rowCount()).isEmpty());
}

TEST(UsageDetailView, CornerAndIndicatorAreThinHostsOfTheGrid)
{
    // Alone they draw nothing and offer no menu.
    VLUsageCornerView corner(QRect(0, 0, 80, 54));
    EXPECT_EQ(corner.buttonRect(), QRectF(69, 43, 11, 11));
    EXPECT_FALSE(corner.pressAt(QPointF(75, 50), QPoint()));
    corner.resize(100, 54);
    EXPECT_EQ(corner.trackingRect(), QRectF(3, 0, 97, 54));
    VLUsageIndikatorView strip(QRect(0, 0, 60, 200));
    EXPECT_EQ(strip.usageView(), nullptr);

    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    VLUsageCornerView *own = f.grid->cornerView();
    ASSERT_EQ(own->menu(), f.grid->detailTypesMenu());
    EXPECT_EQ(f.grid->usageIndikatorView()->usageView(), f.grid);
    // Only a press in the button square opens the menu.
    EXPECT_FALSE(own->pressAt(QPointF(own->buttonRect().x() - 2, own->buttonRect().center().y()), QPoint()));
    EXPECT_TRUE(own->pressAt(own->buttonRect().center(), QPoint()));
    EXPECT_TRUE(QTest::qWaitFor([own] { return own->menu()->isVisible(); }));
    own->menu()->hide();
    // The indicator strip is 15 points wider than its widest name.
    EXPECT_GT(f.grid->usageIndikatorWidth(), 15);
    EXPECT_EQ(f.grid->usageIndikatorView()->width(), int(f.grid->usageIndikatorWidth()));
}

TEST(UsageDetailView, ABillionPointTimelineScrollsToItsEndWhereTheLastColumnDrawsAndTakesClicks)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    // Sixty years of minutes at 80 points a column.
    QAction *minutes = f.grid->timelineView()->contextMenu()->findChild<QAction *>(QStringLiteral("VLLongMinutesDesc"));
    ASSERT_NE(minutes, nullptr);
    minutes->trigger();
    f.config->setTimelineRangeFromDate(makeDate(2000, 1, 1), makeDate(2060, 1, 1));
    f.config->setDetailColumnWidth(80);
    f.document.undoManager().runLoopPassEnded();
    QApplication::processEvents();
    const VLTimelineGeometry &timeline = f.grid->timelineGeometry();
    ASSERT_EQ(timeline.bottomUnit(), qint32(VLTimeUnitMinute));
    const QSizeF canvas = f.grid->canvasSize();
    EXPECT_GT(canvas.width(), 2.5e9);
    EXPECT_EQ(canvas.height(), double(f.table->height()));
    // The widget stays the size of what shows.
    VLScrollView *scrollView = f.grid->enclosingScrollView();
    ASSERT_NE(scrollView, nullptr);
    VLClipView *clip = scrollView->contentClipView();
    EXPECT_EQ(f.grid->size(), clip->size());
    EXPECT_LT(f.grid->width(), QWIDGETSIZE_MAX);

    // The scroll bar's end is the canvas's end, for the grid and its header.
    QScrollBar *bar = scrollView->horizontalScroller();
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->maximum());
    const double end = std::floor(canvas.width() - clip->width());
    EXPECT_EQ(f.grid->canvasOrigin().x(), end);
    EXPECT_EQ(f.grid->timelineView()->canvasOrigin().x(), end);

    // A click on the last column's first cell focuses it.
    const qint64 lastColumn = qint64(timeline.columnCount()) - 1;
    EXPECT_EQ(f.grid->periodOfColumn(lastColumn).second, makeDate(2060, 1, 1));
    const QRectF cell = f.grid->rectForCellAtRow(0, lastColumn);
    ASSERT_FALSE(cell.isNull());
    const QPointF shown = f.grid->mapFromCanvas(cell.center());
    ASSERT_TRUE(QRectF(f.grid->rect()).contains(shown));
    QTest::mouseClick(f.grid, Qt::LeftButton, {}, shown.toPoint());
    EXPECT_EQ(f.grid->focusedCell(), (VLGridCoord { lastColumn, 0 }));
    EXPECT_EQ(f.table->focusedRow(), 0);
    // Assistive tools find that cell where it shows, and it there.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(f.grid);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->tableInterface(), nullptr);
    QAccessibleInterface *focusedCell = accessible->tableInterface()->cellAt(0, int(lastColumn));
    ASSERT_NE(focusedCell, nullptr);
    const QRect onScreen(f.grid->mapToGlobal(shown.toPoint() - QPoint(2, 2)), QSize(5, 5));
    EXPECT_TRUE(focusedCell->rect().intersects(onScreen)) << "the accessible cell lies where the cell shows";
    EXPECT_FALSE(focusedCell->state().invisible);
    const QPoint centre = f.grid->mapToGlobal(shown.toPoint());
    EXPECT_EQ(accessible->childAt(centre.x(), centre.y()), focusedCell);

    // There the grid draws the column's lines and the focused cell's outline.
    QImage image(f.grid->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    f.grid->render(&image);
    const QRectF row = f.grid->rectForRow(1);
    // The line left of the column before the last.
    const int lineX = int(f.grid->mapFromCanvas(QPointF(cell.x() - 1 - timeline.columnWidth(), 0)).x());
    const int rowY = int(f.grid->mapFromCanvas(row.center()).y());
    EXPECT_LT(qGray(image.pixel(lineX, rowY)), qGray(image.pixel(lineX + 2, rowY)));
    const QRect outline = f.grid->mapRectFromCanvas(cell).toAlignedRect().adjusted(-2, -2, 2, 2);
    int outlined = 0;
    for (int y = outline.top(); y <= outline.bottom(); ++y)
        for (int x = outline.left(); x <= outline.right(); ++x)
            outlined += image.rect().contains(x, y) && image.pixelColor(x, y).rgb() == VLGridView::selectionColor().rgb();
    EXPECT_GT(outlined, int(cell.width()));
    for (const QPoint corner : { QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1) })
        EXPECT_NE(image.pixelColor(corner), QColor(Qt::magenta));

    // A copied row holds a bounded number of its periods.
    EXPECT_EQ(f.grid->tabSeparatedStringForRow(0).count(QLatin1Char('\t')), 100000 - 1);

    // The table and the grid still scroll together vertically.
    QScrollBar *vertical = scrollView->verticalScroller();
    ASSERT_NE(vertical, nullptr);
    ASSERT_GT(vertical->maximum(), 0);
    vertical->setValue(vertical->maximum() / 2);
    VLClipView *tableClip = f.table->enclosingScrollView()->contentClipView();
    EXPECT_GT(f.grid->canvasOrigin().y(), 0);
    EXPECT_EQ(tableClip->scrollOrigin().y(), f.grid->canvasOrigin().y());
    EXPECT_EQ(f.grid->canvasOrigin().x(), end);
}

TEST(UsageDetailView, ANewHeaderStyleWidensTheIndicatorStripForTheCornersTitle)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    VLStyleManager *styles = f.grid->styleManager();
    ASSERT_NE(styles, nullptr);
    const std::shared_ptr<VLStyle> header = styles->standardStyleWithName(VLHeaderStyleTypeKey);
    ASSERT_TRUE(header && header->cellStyle());
    const double before = f.grid->usageIndikatorWidth();
    QFont font = header->cellStyle()->font().value_or(smallSystemFont());
    font.setPointSizeF(font.pointSizeF() * 4);
    header->cellStyle()->setFont(font);
    EXPECT_GT(f.grid->usageIndikatorWidth(), before);
    EXPECT_EQ(f.grid->usageIndikatorView()->width(), int(f.grid->usageIndikatorWidth()));
    EXPECT_EQ(f.grid->headerStyle(), header);
}

TEST(UsageDetailView, BelowTheLastEntryRowTheGridAndItsStripLineUpWithTheTablesEmptyRows)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    ASSERT_EQ(f.grid->detailCount(), 1);
    ASSERT_EQ(f.grid->canvasOrigin(), QPointF());
    const qint64 firstEmpty = f.grid->rowCount();
    ASSERT_GT(qint64(f.table->rowInfos().size()), firstEmpty + 3);
    QImage grid(f.grid->size(), QImage::Format_ARGB32_Premultiplied);
    f.grid->render(&grid);
    VLUsageIndikatorView *strip = f.grid->usageIndikatorView();
    QImage indicator(strip->size(), QImage::Format_ARGB32_Premultiplied);
    strip->render(&indicator);
    // Inside a column, away from its vertical lines.
    const int x = int(f.grid->timelineGeometry().columnWidth() / 2);
    const auto lineAt = [](const QImage &image, int x, int y) {
        return qGray(image.pixel(x, y)) < qGray(image.pixel(x, y - 2));
    };
    for (qint64 row = firstEmpty; row < firstEmpty + 3; ++row) {
        SCOPED_TRACE(row);
        const QRectF band = f.table->rectForRow(row);
        const int bottom = int(band.bottom());
        if (bottom >= grid.height())
            break;
        // The line under each of the table's empty rows, and none within.
        EXPECT_TRUE(lineAt(grid, x, bottom));
        EXPECT_FALSE(lineAt(grid, x, bottom - 1));
        EXPECT_TRUE(lineAt(indicator, indicator.width() / 2, bottom));
        EXPECT_FALSE(lineAt(indicator, indicator.width() / 2, bottom - 1));
    }
}

TEST(UsageDetailView, AClickOnTheFocusedCellEditsItAndTabCommitsOnlyATextTheEntryTakes)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    VLUsageDetailView &grid = *f.grid;
    // A work cell a task takes work in, scrolled a little to the right so
    // that the canvas origin is not the widget's.
    qint64 detailRow = -1;
    qint64 column = -1;
    for (qint64 row = 0; row < grid.rowCount() && detailRow < 0; ++row) {
        VLEntry *entry = grid.rowInfos()[size_t(row)].entry();
        if (!entry)
            continue;
        const qint64 first = qint64(grid.timelineGeometry().columnForDate(entry->start()));
        for (qint64 c = std::max<qint64>(1, first); c < first + 10 && detailRow < 0; ++c) {
            if (grid.shouldEditCellAtRow(grid.getRowIndexForTableRowIndex(row, 0), c)
                && grid.shouldEditCellAtRow(grid.getRowIndexForTableRowIndex(row, 0), c + 1)) {
                detailRow = grid.getRowIndexForTableRowIndex(row, 0);
                column = c;
            }
        }
    }
    ASSERT_GE(detailRow, 0);
    grid.scrollToCanvasPoint(QPointF(grid.rectForColumn(column).x() - 30, 0));
    const QRectF cell = grid.rectForCellAtRow(detailRow, column);
    const QPoint at = grid.mapFromCanvas(cell.center()).toPoint();
    ASSERT_TRUE(grid.rect().contains(at));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, at);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { column, detailRow }));
    EXPECT_FALSE(grid.isEditingUsageCell());
    // The second click opens the editor over the cell with the cell's text.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, at);
    ASSERT_TRUE(grid.isEditingUsageCell());
    QLineEdit *editor = grid.usageEditor();
    EXPECT_TRUE(QRectF(editor->geometry()).intersects(grid.mapRectFromCanvas(cell)));
    EXPECT_LE(std::abs(editor->geometry().center().x() - at.x()), 2);
    VLTextGridCell *edited = grid.currentUsageTextCell();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, grid.valueCellForDetailRow(detailRow)) << "an edit works on a copy";
    EXPECT_EQ(editor->text(), edited->stringValue());

    // A text the entry refuses stays, Tab moves nowhere and nothing is written.
    const int undoSteps = f.document.undoManager().undoCount();
    editor->setText(QStringLiteral("no work"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(grid.isEditingUsageCell());
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { column, detailRow }));
    EXPECT_EQ(f.document.undoManager().undoCount(), undoSteps);
    // A taken one is written as one step and Tab goes on to the next period
    // without editing it.
    editor->setText(QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Tab);
    f.document.undoManager().runLoopPassEnded();
    EXPECT_FALSE(grid.isEditingUsageCell());
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { column + 1, detailRow }));
    EXPECT_EQ(f.document.undoManager().undoCount(), undoSteps + 1);
    EXPECT_EQ(grid.currentUsageTextCell(), nullptr);
}

TEST(UsageDetailView, ACostTypedAsTheCellShowsItIsParsedByTheCellAndWrittenInOneStep)
{
    // A cost resource on a task, in a plan whose money has its own sign.
    VLAssignment *fee = nullptr;
    UsageGridFixture f({ QStringLiteral("VLUsageDetailCost") }, [&fee](VLProject &plan) {
        plan.setCurrencySymbol(QStringLiteral("Fr."));
        auto resource = VLResource::resourceWithProject(&plan);
        resource->setName(QStringLiteral("Fee"));
        resource->setType(VLResourceKind::Cost);
        plan.addResource(resource);
        for (const auto &task : plan.visibleTasks()) {
            if (task->name() == QLatin1String("Related Task 1a")) {
                auto assignment = VLAssignment::assignmentWithProject(&plan, task.get(), resource.get(), 1.0);
                fee = assignment.get();
                plan.addAssignment(assignment);
            }
        }
        plan.recalcProjectWithRootTask(nullptr, true);
    });
    ASSERT_NE(f.grid, nullptr);
    ASSERT_NE(fee, nullptr);
    VLUsageDetailView &grid = *f.grid;
    const qint64 cost = grid.shownDetailIdentifiers().indexOf(QStringLiteral("VLUsageDetailCost"));
    ASSERT_GE(cost, 0);
    qint64 detailRow = -1;
    for (qint64 row = 0; row < grid.rowCount(); ++row) {
        if (grid.rowInfos()[size_t(row)].entry() == fee)
            detailRow = grid.getRowIndexForTableRowIndex(row, cost);
    }
    ASSERT_GE(detailRow, 0);
    const qint64 column = qint64(grid.timelineGeometry().columnForDate(fee->task()->start()));
    ASSERT_TRUE(grid.shouldEditCellAtRow(detailRow, column));
    ASSERT_TRUE(grid.moveFocusedCellToRow(detailRow, column, true));
    ASSERT_TRUE(grid.editFocusedCell());
    // The amount as the cell shows money: with the plan's sign.
    std::unique_ptr<VLTextGridCell> shown = grid.currentUsageTextCell()->copy();
    shown->setObjectValue(12.5);
    const QString typed = shown->stringValue();
    ASSERT_TRUE(typed.contains(QStringLiteral("Fr."))) << typed.toStdString();
    const int undoSteps = f.document.undoManager().undoCount();
    grid.usageEditor()->setText(typed);
    QTest::keyClick(grid.usageEditor(), Qt::Key_Return);
    f.document.undoManager().runLoopPassEnded();
    EXPECT_FALSE(grid.isEditingUsageCell()) << grid.lastEditError().toStdString();
    EXPECT_DOUBLE_EQ(grid.valueForCellAtRow(detailRow, column).toDouble(), 12.5);
    EXPECT_EQ(f.document.undoManager().undoCount(), undoSteps + 1);
}

TEST(UsageDetailView, TheViewsPictureHasEveryPeriodOfTheGridBesideTheTable)
{
    UsageGridFixture f;
    ASSERT_NE(f.grid, nullptr);
    const auto [row, column] = usageTestWorkedCell(*f.grid);
    ASSERT_GE(row, 0);
    const QRectF periods = f.grid->contentBounds();
    ASSERT_GT(periods.width(), double(f.grid->width())) << "more periods than show";
    const QImage picture = f.view->imageRepresentationWithMaxSize(QSizeF());
    ASSERT_FALSE(picture.isNull());
    const double scale = double(picture.width()) / std::ceil(picture.width() / picture.devicePixelRatio());
    // The grid's periods end the picture on the right, below its timeline.
    const double left = picture.width() / scale - periods.width();
    EXPECT_GT(left, f.grid->usageIndikatorWidth());
    const QRectF cell = f.grid->rectForCellAtRow(f.grid->getRowIndexForTableRowIndex(row, 0), column)
                            .translated(left, f.grid->scaledHeaderHeight());
    int ink = 0;
    for (int y = int(cell.top()) + 1; y < int(cell.bottom()); ++y)
        for (int x = int(cell.left()) + 1; x < int(cell.right()); ++x)
            ink += qGray(picture.pixel(int(x * scale), int(y * scale))) < 128;
    EXPECT_GT(ink, 3) << "the period's value is drawn";
}
