// Columns by the mouse and from the column menus: resizing a column by its
// header border (stored in its description, one undo step, within the
// limits), moving columns by dragging their headers (stored in the display
// configuration, one undo step, in the right order either way), the header
// menu's button and commands, the "Columns" submenus and the validation.
#include "TableViewTestSupport.h"

#include "VLColumnDescription.h"
#include "VLHeaderGridCell.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

QAction *tableColumnsItem(QMenu *menu, const QString &name)
{
    for (QAction *item : menu->actions()) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

QAction *tableColumnsSubmenuItem(QMenu *menu, const QString &identifier)
{
    QAction *columns = tableColumnsItem(menu, QStringLiteral("ColumnsMenuItemColumns"));
    if (!columns || !columns->menu())
        return nullptr;
    for (QAction *item : columns->menu()->actions()) {
        const auto description = item->data().value<std::shared_ptr<VLColumnDescription>>();
        if (description && description->identifier() == identifier)
            return item;
    }
    return nullptr;
}

// Presses on the header at x, moves to each x in turn and releases there.
void tableColumnsDragHeader(QWidget *header, double from, std::initializer_list<double> moves, int y = 6)
{
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(int(from), y));
    double last = from;
    for (const double x : moves) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), header->mapToGlobal(QPointF(x, y)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header, &move);
        last = x;
    }
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(int(last), y));
}

} // namespace

TEST(TableViewColumns, ResizingByTheBorderStoresTheWidthWithOneUndo)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    fixture.endEvent();
    const qint64 column = 1;
    const QRectF r = table.rectForColumn(column);
    const auto description = table.headerCells()[column]->columnDescription();
    ASSERT_TRUE(description);
    const qint64 oldWidth = description->width();

    // From 1 point left of the right border, 40 points further right.
    tableColumnsDragHeader(fixture.header(), r.right() - 1, { r.right() + 10, r.right() + 40 });
    fixture.endEvent();
    EXPECT_FALSE(table.inColSizing());
    EXPECT_EQ(description->width(), qint64(r.width() + 40));
    EXPECT_EQ(table.getColWidth(column), r.width() + 40);
    ASSERT_TRUE(fixture.undoManager().canUndo());
    fixture.undoManager().undo();
    EXPECT_EQ(description->width(), oldWidth);
    EXPECT_EQ(table.getColWidth(column), r.width());
}

TEST(TableViewColumns, ResizeStaysWithinTheLimitsAndAnUnchangedWidthRecordsNothing)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    fixture.endEvent();
    const qint64 column = 2;
    const QRectF r = table.rectForColumn(column);
    const auto description = table.headerCells()[column]->columnDescription();

    // Far to the left: the minimum width.
    tableColumnsDragHeader(fixture.header(), r.right() - 1, { r.x() - 50 });
    EXPECT_EQ(table.getColWidth(column), table.getMinimunColWidth(column));
    EXPECT_EQ(description->width(), qint64(table.getMinimunColWidth(column)));
    fixture.endEvent();

    // Out and back to where it started: no undo step.
    fixture.undoManager().removeAllActions();
    const QRectF now = table.rectForColumn(column);
    tableColumnsDragHeader(fixture.header(), now.right() - 1, { now.right() + 30, now.right() });
    EXPECT_EQ(table.getColWidth(column), now.width());
    EXPECT_FALSE(fixture.undoManager().canUndo());

    // A press within 1 point right of a column's left edge resizes the one
    // before it.
    const QRectF left = table.rectForColumn(column - 1);
    const QRectF right = table.rectForColumn(column);
    tableColumnsDragHeader(fixture.header(), right.x() + 1, { right.x() + 19 });
    EXPECT_EQ(table.getColWidth(column - 1), left.width() + 20);
    EXPECT_EQ(table.getColWidth(column), right.width());
}

TEST(TableViewColumns, DraggingAHeaderMovesTheColumnWithOneUndo)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    fixture.endEvent();
    const QStringList before = fixture.columnIdentifiers();
    ASSERT_GE(before.size(), 5);

    // The drag that the press starts carries the column; the test drops it
    // over column 4 as the header's drag feedback and drop would (the header
    // hands its drops to the table).
    QByteArray carried;
    bool hadPicture = false;
    table.columnDrag = [&](QDrag *drag) {
        carried = drag->mimeData()->data(VLColumnMovingPBoardType);
        hadPicture = !drag->pixmap().isNull();
        table.setDraggedColIndex(4);
        QDropEvent drop(QPointF(table.rectForColumn(4).center().x(), 5), Qt::MoveAction, drag->mimeData(),
            Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(table.performDragOperation(&drop));
        delete drag;
    };
    const QRectF r = table.rectForColumn(1);
    tableColumnsDragHeader(fixture.header(), r.center().x(), { r.center().x() + 3, r.center().x() + 20 });
    fixture.endEvent();
    EXPECT_EQ(carried, QByteArray("1"));
    EXPECT_TRUE(hadPicture);

    QStringList expected = before;
    expected.move(1, 4);
    EXPECT_EQ(fixture.columnIdentifiers(), expected);
    EXPECT_EQ(table.headerCells()[4]->identifier(), before[1]);
    EXPECT_EQ(table.selectedCols(), VLGridIndexSet({ 4 }));

    fixture.undoManager().undo();
    EXPECT_EQ(fixture.columnIdentifiers(), before);
    EXPECT_EQ(table.headerCells()[1]->identifier(), before[1]);
}

TEST(TableViewColumns, MovingSeveralColumnsKeepsTheirOrderEitherWay)
{
    struct Case {
        const char *name;
        VLGridIndexSet selected;
        qint64 target;
        QList<int> order; // the former positions in their new order
        VLGridIndexSet selectedAfter;
    };
    const Case cases[] = {
        { "two columns to the right", { 2, 3 }, 5, { 0, 1, 4, 5, 2, 3 }, { 4, 5 } },
        { "two columns to the left", { 2, 3 }, 1, { 0, 2, 3, 1, 4, 5 }, { 1, 2 } },
        { "three columns to the front", { 3, 4, 5 }, 0, { 3, 4, 5, 0, 1, 2 }, { 0, 1, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture fixture;
        ASSERT_TRUE(fixture.loaded);
        TestTableView &table = *fixture.table;
        fixture.endEvent();
        const QStringList before = fixture.columnIdentifiers().mid(0, 6);
        ASSERT_EQ(before.size(), 6);
        for (const qint64 column : c.selected)
            table.selectCol(column, column != *c.selected.begin());
        ASSERT_EQ(table.selectedCols(), c.selected);
        EXPECT_TRUE(table.commitColumnMoveToIndex(c.target));
        fixture.endEvent();
        QStringList expected;
        for (const int former : c.order)
            expected << before[former];
        EXPECT_EQ(fixture.columnIdentifiers().mid(0, 6), expected);
        EXPECT_EQ(table.selectedCols(), c.selectedAfter);
        // One undo step puts every column back.
        fixture.undoManager().undo();
        EXPECT_EQ(fixture.columnIdentifiers().mid(0, 6), before);
    }
}

TEST(TableViewColumns, ShiftAndCtrlClicksInTheHeaderSelectColumns)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    QWidget *header = fixture.header();
    const auto click = [&](qint64 column, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(header, Qt::LeftButton, modifiers, QPoint(int(table.rectForColumn(column).center().x()), 6));
    };
    click(2, {});
    EXPECT_EQ(table.selectedCols(), VLGridIndexSet({ 2 }));
    click(4, Qt::ShiftModifier);
    EXPECT_EQ(table.selectedCols(), VLGridIndexSet({ 2, 3, 4 }));
    click(3, Qt::ControlModifier);
    EXPECT_EQ(table.selectedCols(), VLGridIndexSet({ 2, 4 }));
    // Not contiguous: a drag does not move columns.
    bool dragged = false;
    table.columnDrag = [&](QDrag *drag) {
        dragged = true;
        delete drag;
    };
    const double x = table.rectForColumn(2).center().x();
    tableColumnsDragHeader(header, x, { x + 30 });
    EXPECT_FALSE(dragged);
    // A plain click on a selected column of a run selects it alone.
    click(4, Qt::ShiftModifier);
    click(3, {});
    EXPECT_EQ(table.selectedCols(), VLGridIndexSet({ 3 }));
}

TEST(TableViewColumns, HeaderMenuButtonHidesTheHoveredColumn)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    fixture.endEvent();
    const QStringList before = fixture.columnIdentifiers();
    const qint64 column = 2;
    const QRectF r = table.rectForColumn(column, QRectF(0, 0, table.width(), table.headerHeight()));
    QTest::mouseMove(fixture.header(), QPoint(int(r.center().x()), 5));
    ASSERT_EQ(table.currentHeaderBtnIndex(), column);
    auto *cell = dynamic_cast<VLHeaderGridCell *>(table.headerCells()[column].get());
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->mouseInButton());
    const QRectF button = table.currentHeaderBtnRect();
    EXPECT_TRUE(r.contains(button));

    // The button's press opens the header menu; its Hide item hides the column.
    QTest::mousePress(fixture.header(), Qt::LeftButton, {}, button.center().toPoint());
    QMenu *menu = table.columnMenu();
    EXPECT_TRUE(menu->isVisible());
    QAction *hide = tableColumnsItem(menu, QStringLiteral("ColumnsMenuItemHide"));
    ASSERT_TRUE(hide);
    EXPECT_TRUE(hide->isEnabled());
    hide->trigger();
    menu->hide();
    fixture.endEvent();
    QStringList expected = before;
    expected.removeAt(column);
    EXPECT_EQ(fixture.columnIdentifiers(), expected);
    EXPECT_EQ(table.currentHeaderBtnIndex(), -1);
    // Both "Columns" submenus show it off.
    EXPECT_FALSE(tableColumnsSubmenuItem(table.columnMenu(), before[column])->isChecked());
    EXPECT_FALSE(tableColumnsSubmenuItem(table.cornerMenu(), before[column])->isChecked());
    fixture.undoManager().undo();
    EXPECT_EQ(fixture.columnIdentifiers(), before);
    EXPECT_TRUE(tableColumnsSubmenuItem(table.columnMenu(), before[column])->isChecked());
}

TEST(TableViewColumns, ColumnsSubmenusAddAfterTheHoveredColumnOrAtTheFront)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    const QStringList shown = fixture.columnIdentifiers();
    // A standard column the table does not show.
    QString hidden;
    for (const auto &description : fixture.config()->sortedStandardColumns()) {
        if (!shown.contains(description->identifier())) {
            hidden = description->identifier();
            break;
        }
    }
    ASSERT_FALSE(hidden.isEmpty());
    QAction *item = tableColumnsSubmenuItem(table.columnMenu(), hidden);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isChecked());

    // From the header menu of column 1: right after it.
    QTest::mouseMove(fixture.header(), QPoint(int(table.rectForColumn(1).center().x()), 5));
    ASSERT_EQ(table.currentHeaderBtnIndex(), 1);
    item->trigger();
    EXPECT_EQ(fixture.columnIdentifiers().indexOf(hidden), 2);
    EXPECT_TRUE(tableColumnsSubmenuItem(table.columnMenu(), hidden)->isChecked());
    EXPECT_TRUE(tableColumnsSubmenuItem(table.cornerMenu(), hidden)->isChecked());

    // Chosen again from the corner menu: it goes; once more: at the front.
    tableColumnsSubmenuItem(table.cornerMenu(), hidden)->trigger();
    EXPECT_FALSE(fixture.columnIdentifiers().contains(hidden));
    tableColumnsSubmenuItem(table.cornerMenu(), hidden)->trigger();
    EXPECT_EQ(fixture.columnIdentifiers().indexOf(hidden), 0);
}

TEST(TableViewColumns, SortingFromTheMenus)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    const qint64 nameColumn = 1;
    const QString name = table.headerCells()[nameColumn]->identifier();
    QTest::mouseMove(fixture.header(), QPoint(int(table.rectForColumn(nameColumn).center().x()), 5));
    QAction *descending = tableColumnsItem(table.columnMenu(), QStringLiteral("ColumnsMenuSortDescending"));
    ASSERT_TRUE(table.validateSelector("columnSortDescending", descending));
    descending->trigger();
    EXPECT_EQ(fixture.config()->orderByColumnNames(), QStringList({ name + QStringLiteral("|desc") }));

    // The corner menu sorts by the table's ID column.
    tableColumnsItem(table.cornerMenu(), QStringLiteral("ColumnsMenuSortAscending"))->trigger();
    EXPECT_EQ(fixture.config()->orderByColumnNames(), QStringList({ VLTaskId + QStringLiteral("|asc") }));

    // Without a hovered column the header sort is refused.
    table.mouseExitedFromHeader();
    EXPECT_FALSE(table.validateSelector("columnSortAscending", nullptr));
}

TEST(TableViewColumns, ValidationOfRowCommands)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    EXPECT_FALSE(table.validateSelector("selectPriorEntry", nullptr));
    EXPECT_FALSE(table.validateSelector("fitHeightsOfSelectedRows", nullptr));
    EXPECT_TRUE(table.validateSelector("fitHeightsOfAllRows", nullptr));
    table.selectRow(0, false);
    EXPECT_FALSE(table.validateSelector("selectPriorEntry", nullptr));
    EXPECT_TRUE(table.validateSelector("selectNextEntry", nullptr));
    EXPECT_TRUE(table.validateSelector("fitHeightsOfSelectedRows", nullptr));
    table.selectCellAtRow(table.rowCount() - 1, 0, false);
    EXPECT_TRUE(table.validateSelector("selectPriorEntry", nullptr));
    EXPECT_FALSE(table.validateSelector("selectNextEntry", nullptr));
}
