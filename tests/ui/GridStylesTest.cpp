// Cell, row and column styles set through the grid on an imported plan: what
// is drawn changes in exactly the cells the selection names, every change is
// one undo step that undo and redo take back and forth, changes that alter
// nothing leave no step, and a running edit takes the change in its text.
#include "GridTestTable.h"

#include "VLCellStyle.h"
#include "VLFontManager.h"
#include "VLShadow.h"
#include "VLTextView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GridStylesTable : public GridTestTable
{
public:
    using GridTestTable::GridTestTable;
    int rowHeightsChangedCount = 0;
    void rowHeightsChanged() override { ++rowHeightsChangedCount; }
};

// A sender that converts every font to none, as a panel with nothing chosen.
class GridStylesNoFontSender : public VLFontConverter
{
public:
    std::optional<QFont> convertFont(const QFont &) const override { return std::nullopt; }
    QVariantMap convertAttributes(const QVariantMap &attributes) const override { return attributes; }
};

struct GridStylesFixture {
    GridTestPlan plan;
    GridStylesTable grid;
    int styleNotifications = 0;

    GridStylesFixture()
    {
        grid.showDocument(&plan.document);
        grid.resize(int(grid.minimumViewSize().width()), int(grid.rectForRow(grid.entryCount() + 3).y()));
        VLNotificationCenter::defaultCenter().addObserver(VLGridEditStyleDidChangeNotification, &plan.document,
            [this](const VLNotification &) { ++styleNotifications; }, this);
        plan.undoManager.runLoopPassEnded();
        VLFontManager::sharedFontManager().clearFontRequest();
    }
    ~GridStylesFixture() { VLNotificationCenter::defaultCenter().removeObserversWithOwner(this); }

    // The grid as drawn without its selection outline and focus tint.
    QImage render()
    {
        grid.unselectAll();
        QImage image(grid.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        grid.render(&image);
        return image;
    }
    // A pixel just inside the cell's top left corner, which its text and
    // icons leave free.
    QPoint backgroundPoint(const QImage &image, qint64 row, qint64 column) const
    {
        const QRect rect = grid.rectForCellAtRow(row, column).toAlignedRect().intersected(image.rect());
        return QPoint(rect.left() + 1, rect.top() + 1);
    }
    // Whether some pixel of the cell is close to the colour (text drawn in it).
    bool cellShows(const QImage &image, qint64 row, qint64 column, const QColor &color) const
    {
        const QRect rect = grid.rectForCellAtRow(row, column).toAlignedRect().intersected(image.rect());
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - color.red()) < 40 && std::abs(pixel.green() - color.green()) < 40
                    && std::abs(pixel.blue() - color.blue()) < 40)
                    return true;
            }
        }
        return false;
    }
    std::shared_ptr<VLEntryStyle> ownStyle(qint64 row, qint64 column) const
    {
        const QString view = grid.displayConfig()->name();
        return grid.entryAtIndex(row)->cellStyle(
            grid.headerCells()[size_t(column)]->identifier(), grid.currentTableName(), view);
    }
    // Ends the event-loop pass the change was made in.
    void endPass() { plan.undoManager.runLoopPassEnded(); }
};

// Which cells a selection of each kind colours.
struct GridStylesSelectionCase {
    const char *name;
    std::function<void(GridStylesTable &)> select;
    std::function<bool(qint64 row, qint64 column)> touched;
};

void PrintTo(const GridStylesSelectionCase &testCase, std::ostream *os)
{
    *os << testCase.name;
}

class GridStylesSelectionTest : public ::testing::TestWithParam<GridStylesSelectionCase>
{
};

TEST_P(GridStylesSelectionTest, BackgroundColourIsDrawnInTheSelectedCellsAndUndoesInOneStep)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    ASSERT_GE(fixture.grid.entryCount(), 3);
    ASSERT_GE(fixture.grid.columnCount(), 3);
    const GridStylesSelectionCase &param = GetParam();
    const QColor color(0, 160, 0);
    const QImage before = fixture.render();

    param.select(fixture.grid);
    fixture.grid.setColor(color, VLDocumentBackgroundColorAttributeName);
    fixture.endPass();

    EXPECT_EQ(fixture.styleNotifications, 1);
    EXPECT_EQ(fixture.plan.undoManager.undoActionName(), QStringLiteral("Set Cell Style"));
    const qint64 rows = fixture.grid.entryCount();
    const auto expectDrawn = [&](bool changed) {
        const QImage image = fixture.render();
        for (qint64 row = 0; row < rows; ++row) {
            for (qint64 column = 0; column < 3; ++column) {
                const QPoint point = fixture.backgroundPoint(before, row, column);
                const QColor expected = changed && param.touched(row, column) ? color : before.pixelColor(point);
                EXPECT_EQ(image.pixelColor(point), expected) << "row " << row << " column " << column;
            }
        }
    };
    expectDrawn(true);

    fixture.plan.undoManager.undo();
    expectDrawn(false);
    EXPECT_FALSE(fixture.plan.undoManager.canUndo());
    fixture.plan.undoManager.redo();
    expectDrawn(true);
    fixture.plan.undoManager.undo();
    expectDrawn(false);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridStylesSelectionTest,
    ::testing::Values(
        GridStylesSelectionCase { "cells",
            [](GridStylesTable &grid) {
                grid.selectCellAtRow(1, 1, false);
                grid.commandClickedCellAtRow(2, 2);
            },
            [](qint64 row, qint64 column) { return (row == 1 && column == 1) || (row == 2 && column == 2); } },
        GridStylesSelectionCase { "row", [](GridStylesTable &grid) { grid.selectRow(1, false); },
            [](qint64 row, qint64) { return row == 1; } },
        GridStylesSelectionCase { "column", [](GridStylesTable &grid) { grid.selectCol(2, false); },
            [](qint64, qint64 column) { return column == 2; } },
        // Columns win over rows selected at the same time.
        GridStylesSelectionCase { "columnsOverRows",
            [](GridStylesTable &grid) {
                grid.selectCols({ 1 });
                grid.selectRows({ 2 });
            },
            [](qint64, qint64 column) { return column == 1; } }),
    [](const ::testing::TestParamInfo<GridStylesSelectionCase> &info) { return std::string(info.param.name); });

TEST(GridStylesTest, TextColourIsDrawnAndAChangeToTheSameColourAddsNoStep)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    // The name column of the first task has text to colour.
    const QColor red(230, 0, 0);
    EXPECT_FALSE(fixture.cellShows(fixture.render(), 0, 1, red));
    fixture.grid.selectCellAtRow(0, 1, false);
    fixture.grid.changeColor(red);
    fixture.endPass();
    EXPECT_TRUE(fixture.cellShows(fixture.render(), 0, 1, red));
    EXPECT_EQ(fixture.styleNotifications, 1);

    fixture.grid.selectCellAtRow(0, 1, false);
    fixture.grid.changeColor(red);
    fixture.endPass();
    EXPECT_EQ(fixture.styleNotifications, 1);
    fixture.plan.undoManager.undo();
    EXPECT_FALSE(fixture.cellShows(fixture.render(), 0, 1, red));
    EXPECT_FALSE(fixture.plan.undoManager.canUndo());
}

TEST(GridStylesTest, LargerFontInARowMakesItTallerAndUndoTakesTheOwnStylesAway)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    fixture.grid.setScaleFactor(1.5);
    fixture.grid.reloadData();
    const qint64 row = 1;
    const double oldHeight = fixture.grid.rectForRow(row).height();
    const double nextRowTop = fixture.grid.rectForRow(row + 1).top();
    ASSERT_FALSE(fixture.ownStyle(row, 0));

    fixture.grid.selectRow(row, false);
    VLFontManager::sharedFontManager().modifyFontSize(20);
    fixture.grid.changeFont(VLFontManager::sharedFontManager());
    fixture.endPass();

    const VLRowInfo *info = fixture.grid.rowInfoForRow(row);
    EXPECT_GT(fixture.grid.rectForRow(row).height(), oldHeight);
    EXPECT_EQ(info->scaledRowHeight(), quint32(std::ceil(info->rowHeight() * 1.5)));
    EXPECT_GT(fixture.grid.rectForRow(row + 1).top(), nextRowTop);
    EXPECT_GE(fixture.grid.rowHeightsChangedCount, 1);
    for (qint64 column = 0; column < fixture.grid.columnCount(); ++column) {
        const auto own = std::dynamic_pointer_cast<VLCellStyle>(fixture.ownStyle(row, column));
        ASSERT_TRUE(own) << column;
        EXPECT_GT(own->font()->pointSizeF(), 20);
    }
    EXPECT_FALSE(fixture.ownStyle(row + 1, 0));

    fixture.plan.undoManager.undo();
    EXPECT_EQ(fixture.grid.rectForRow(row).height(), oldHeight);
    EXPECT_EQ(fixture.grid.rectForRow(row + 1).top(), nextRowTop);
    for (qint64 column = 0; column < fixture.grid.columnCount(); ++column)
        EXPECT_FALSE(fixture.ownStyle(row, column)) << column;

    fixture.plan.undoManager.redo();
    EXPECT_GT(fixture.grid.rectForRow(row).height(), oldHeight);
    EXPECT_TRUE(fixture.ownStyle(row, 0));
}

TEST(GridStylesTest, FontRequestsThatChangeNothingLeaveNoStep)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    fixture.grid.selectCol(1, false);
    // No request pending: every font converts to itself.
    fixture.grid.changeFont(VLFontManager::sharedFontManager());
    fixture.grid.changeFont(GridStylesNoFontSender());
    fixture.endPass();
    EXPECT_FALSE(fixture.plan.undoManager.canUndo());
    EXPECT_EQ(fixture.styleNotifications, 0);
    EXPECT_FALSE(fixture.ownStyle(0, 1));
}

TEST(GridStylesTest, TextAttributesComeFromTheSenderAndReachOnlyTheDelegateGrid)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridStylesTable other;
    other.showDocument(&fixture.plan.document);
    fixture.grid.selectCellAtRow(0, 1, false);
    const QString underline = QStringLiteral("NSUnderline");
    VLFontManager::sharedFontManager().setAttributeChanges({ { underline, 1 } });
    // The panel acts on the grid whose selection moved last.
    other.changeAttributes(VLFontManager::sharedFontManager());
    VLFontManager::sharedFontManager().setAttributeChanges({});
    fixture.endPass();
    const auto own = std::dynamic_pointer_cast<VLCellStyle>(fixture.ownStyle(0, 1));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->textAttributes().value(underline).toInt(), 1);
    EXPECT_EQ(fixture.styleNotifications, 1);
}

TEST(GridStylesTest, ShadowRemovalChangesOnlyCellsThatHadOne)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    VLShadow shadow;
    shadow.offset = QPointF(1, 1);
    fixture.grid.selectCellAtRow(0, 1, false);
    fixture.grid.setTextShadow(shadow);
    fixture.endPass();
    const auto shadowed = std::dynamic_pointer_cast<VLCellStyle>(fixture.ownStyle(0, 1));
    ASSERT_TRUE(shadowed);
    EXPECT_EQ(shadowed->shadow(), shadow);

    fixture.grid.selectCellAtRow(0, 1, false);
    fixture.grid.shiftClickedCellAtRow(0, 2);
    fixture.grid.setTextShadow(std::nullopt);
    fixture.endPass();
    const auto cleared = std::dynamic_pointer_cast<VLCellStyle>(fixture.ownStyle(0, 1));
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared->shadow());
    EXPECT_FALSE(fixture.ownStyle(0, 2));
    EXPECT_EQ(fixture.styleNotifications, 2);

    fixture.plan.undoManager.undo();
    EXPECT_EQ(std::dynamic_pointer_cast<VLCellStyle>(fixture.ownStyle(0, 1))->shadow(), shadow);
}

TEST(GridStylesTest, MakeAndClearOwnStylesSkipTheEmptyRowsAndRepeatAsNothing)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    // Nothing to clear yet.
    fixture.grid.selectCol(0, false);
    fixture.grid.clearCellStyles();
    fixture.endPass();
    EXPECT_FALSE(fixture.plan.undoManager.canUndo());

    fixture.grid.selectCol(0, false);
    fixture.grid.makeCellStyles();
    fixture.endPass();
    for (qint64 row = 0; row < fixture.grid.entryCount(); ++row)
        EXPECT_TRUE(fixture.ownStyle(row, 0)) << row;
    EXPECT_FALSE(fixture.ownStyle(0, 1));
    fixture.grid.makeCellStyles();
    fixture.endPass();
    EXPECT_EQ(fixture.styleNotifications, 1);

    fixture.grid.clearCellStyles();
    fixture.endPass();
    for (qint64 row = 0; row < fixture.grid.entryCount(); ++row)
        EXPECT_FALSE(fixture.ownStyle(row, 0)) << row;
    fixture.plan.undoManager.undo();
    EXPECT_TRUE(fixture.ownStyle(0, 0));
    fixture.plan.undoManager.undo();
    EXPECT_FALSE(fixture.ownStyle(0, 0));
}

TEST(GridStylesTest, LookupFallsBackToTheNormalStyleAndBackgroundsComposite)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    EXPECT_FALSE(fixture.grid.styleForCellAtRow(0, fixture.grid.columnCount()));
    // The empty rows have no row style of their own.
    const qint64 empty = fixture.grid.entryCount() + 1;
    EXPECT_TRUE(fixture.grid.styleForRow(empty));
    EXPECT_TRUE(fixture.grid.styleForCellAtRow(empty, 0));
    qint64 row = -1;
    EXPECT_EQ(fixture.grid.rowInfoWithEntry(fixture.grid.entryAtIndex(2), &row), fixture.grid.rowInfoForRow(2));
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(fixture.grid.rowInfoWithEntry(nullptr, &row));
    EXPECT_EQ(row, 0);

    const QColor view = fixture.grid.displayConfig()->effectiveBackgroundColor();
    EXPECT_EQ(fixture.grid.cellBgColorForColor(Qt::transparent, VLGridNotFound), view);
    EXPECT_EQ(fixture.grid.cellBgColorForColor(QColor(255, 0, 0), VLGridNotFound), QColor(255, 0, 0));
    EXPECT_EQ(fixture.grid.cellBgColorForColor(QColor(255, 0, 0, 128), VLGridNotFound),
        compositedColor(view, QColor(255, 0, 0, 128)));
}

TEST(GridStylesTest, WhileEditingTheEditorTextTakesTheColourAndItsOwnUndo)
{
    GridStylesFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    fixture.grid.editColumn(1, 0, nullptr, true);
    ASSERT_TRUE(fixture.grid.isEditing());
    VLTextView *editor = fixture.grid.currentEditor();
    const QColor red(200, 0, 0);
    fixture.grid.setColor(red, VLForegroundColorAttributeName);
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(cursor.charFormat().foreground().color(), red);
    EXPECT_FALSE(fixture.ownStyle(0, 1));
    EXPECT_FALSE(fixture.plan.undoManager.canUndo());

    VLUndoManager *editing = fixture.grid.editingUndoManager();
    ASSERT_TRUE(editing);
    editing->runLoopPassEnded();
    editing->undo();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_NE(cursor.charFormat().foreground().color(), red);
    fixture.grid.abortEditing();
    EXPECT_FALSE(fixture.grid.editingUndoManager());
}

} // namespace

namespace {

TEST(GridStylesTest, AStepOutlivingItsGridUndoesNothing)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    auto grid = std::make_unique<GridStylesTable>();
    grid->showDocument(&plan.document);
    grid->selectCellAtRow(0, 1, false);
    grid->setColor(QColor(0, 0, 255), VLDocumentBackgroundColorAttributeName);
    plan.undoManager.runLoopPassEnded();
    VLEntry *entry = grid->entryAtIndex(0);
    const QString identifier = grid->headerCells()[1]->identifier();
    const QString table = grid->currentTableName();
    const QString view = grid->displayConfig()->name();
    ASSERT_TRUE(entry->cellStyle(identifier, table, view));
    grid.reset();
    ASSERT_TRUE(plan.undoManager.canUndo());
    plan.undoManager.undo();
    EXPECT_TRUE(entry->cellStyle(identifier, table, view));
}

} // namespace
