// Find in a table: the find text is one piece per searchable, non-empty cell
// of the entry rows, abutting in row and column order; the find bar opens on
// Ctrl+F in the table's scroll view, selects the cell of each match in turn
// and closes on Escape.
#include "TableViewTestSupport.h"

#include "VLSearchField.h"
#include "VLTableViewTextFinder.h"
#include "VLTextGridCell.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

TEST(TableViewFind, TheFindTextHasOnePiecePerNonEmptyCell)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.rebuildTextFindIndex();
    const auto &index = table.textFinderIndex();
    ASSERT_FALSE(index.empty());
    qint64 expectedLocation = 0;
    qint64 previousRow = -1;
    qint64 previousColumn = -1;
    for (const VLTextFinderIndexEntry &entry : index) {
        // Abutting, never empty, in row then column order, entry rows only.
        EXPECT_EQ(entry.location, expectedLocation);
        EXPECT_GT(entry.length, 0);
        EXPECT_EQ(entry.length, entry.string.size());
        EXPECT_TRUE(entry.rowIndex > previousRow || (entry.rowIndex == previousRow && entry.colIndex > previousColumn));
        ASSERT_LT(entry.rowIndex, table.entryCount());
        // The name shows as it is; other cells as their cell shows them.
        if (entry.colIndex == 1)
            EXPECT_EQ(entry.string, table.textForCellAtRow(entry.rowIndex, entry.colIndex));
        expectedLocation = entry.end();
        previousRow = entry.rowIndex;
        previousColumn = entry.colIndex;
    }
    EXPECT_EQ(table.stringLength(), expectedLocation);

    // Every position finds its own piece; none past the end.
    const VLTextFinderIndexEntry &second = index[1];
    EXPECT_EQ(table.indexEntryForCharacterIndex(second.location), &second);
    EXPECT_EQ(table.indexEntryForCharacterIndex(second.end() - 1), &second);
    EXPECT_EQ(table.indexEntryForCharacterIndex(table.stringLength()), nullptr);
    EXPECT_EQ(table.indexEntryForCharacterIndex(-1), nullptr);
    VLTextRange range;
    bool boundary = false;
    EXPECT_EQ(table.stringAtIndex(second.location + 1, &range, &boundary), second.string);
    EXPECT_EQ(range, (VLTextRange { second.location, second.length }));
    EXPECT_TRUE(boundary);
    EXPECT_TRUE(table.stringAtIndex(table.stringLength() + 3, nullptr, nullptr).isEmpty());
    EXPECT_TRUE(table.rectsForCharacterRange({ table.stringLength(), 2 }).isEmpty());
    EXPECT_FALSE(table.rectsForCharacterRange({ second.location, 1 }).isEmpty());

    // The visible part is one range from the first visible cell on.
    const VLTextRange visible = table.visibleCharacterRange();
    EXPECT_EQ(visible.location, 0);
    EXPECT_GT(visible.length, 0);
    EXPECT_LE(visible.location + visible.length, table.stringLength());
}

TEST(TableViewFind, FindBarSelectsTheCellOfEachMatch)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(fixture.scrollView.isFindBarVisible());
    VLTableViewTextFinder *finder = table.textFinder();
    ASSERT_TRUE(finder->isBarVisible());
    auto *field = fixture.scrollView.findBarView()->findChild<VLSearchField *>();
    ASSERT_TRUE(field);

    // "related task" is in the names of several tasks, never across cells.
    QTest::keyClicks(field, QStringLiteral("related task"));
    ASSERT_GE(finder->matches().size(), 2);
    const auto cellOf = [&](qint64 match) {
        const VLTextFinderIndexEntry *entry = table.indexEntryForCharacterIndex(finder->matches()[match].location);
        return table.cellIndexForRow(entry->rowIndex, entry->colIndex);
    };
    EXPECT_EQ(table.selectedCells(), VLGridIndexSet({ cellOf(0) }));
    const VLGridCoord first = table.focusedCell();
    EXPECT_TRUE(table.textForCellAtRow(first.y, first.x).contains(QStringLiteral("Related Task")));

    // F3 on the table, Return in the field: the next matches.
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_F3);
    EXPECT_EQ(table.selectedCells(), VLGridIndexSet({ cellOf(1) }));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(finder->currentMatchIndex(), 2 % finder->matches().size());
    QTest::keyClick(&table, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(table.selectedCells(), VLGridIndexSet({ cellOf(1) }));

    // Nothing matches: nothing is found, the selection stays.
    field->setText(QStringLiteral("no such text anywhere"));
    EXPECT_TRUE(finder->matches().isEmpty());
    EXPECT_FALSE(finder->foundRange());

    // Escape on the table closes the bar; a second Escape is the grid's.
    QTest::keyClick(&table, Qt::Key_Escape);
    EXPECT_FALSE(fixture.scrollView.isFindBarVisible());
}

TEST(TableViewFind, AMatchNeverSpansTwoCells)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.performTextFinderAction(VLTextFinderActionShowFindInterface);
    const auto &index = table.textFinderIndex();
    ASSERT_GE(index.size(), 2u);
    // The end of one cell and the start of the next, run together.
    const QString across = index[0].string.right(2) + index[1].string.left(2);
    table.textFinder()->setSearchString(across);
    for (const VLTextRange &match : table.textFinder()->matches()) {
        const VLTextFinderIndexEntry *entry = table.indexEntryForCharacterIndex(match.location);
        ASSERT_TRUE(entry);
        EXPECT_LE(match.location + match.length, entry->end());
    }
}

TEST(TableViewFind, AnOpenFindBarFollowsAReloadWithoutMovingTheSelection)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.performTextFinderAction(VLTextFinderActionShowFindInterface);
    VLTableViewTextFinder *finder = table.textFinder();
    finder->setSearchString(QStringLiteral("renamed"));
    EXPECT_TRUE(finder->matches().isEmpty());

    // A task gets the name while the bar is open; the rows reload.
    table.selectRow(2, false);
    fixture.project->visibleTasks()[9]->setName(QStringLiteral("Renamed task"));
    table.reloadData();
    ASSERT_EQ(finder->matches().size(), 1);
    EXPECT_EQ(table.selectedRows(), VLGridIndexSet({ 2 }));
    // The next match is the new one.
    table.performTextFinderAction(VLTextFinderActionNextMatch);
    EXPECT_EQ(table.focusedCell().y, 9);

    // Escape in the search field closes the bar.
    auto *field = fixture.scrollView.findBarView()->findChild<VLSearchField *>();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(fixture.scrollView.isFindBarVisible());
}
