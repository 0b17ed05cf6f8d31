// Row layout records: the lowest height the styles allow with and without the
// Gantt bar, the cap on style heights, custom heights, the scaled height of
// task rows beside the chart, the style a cell draws with, and copies.
#include "GridTestTable.h"

#include "VLBarStyle.h"
#include "VLCellStyle.h"
#include "VLResource.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLTaskColumns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::shared_ptr<VLCellStyle> rowInfoCellStyle(qreal pointSize)
{
    auto style = std::make_shared<VLCellStyle>();
    QFont font = smallSystemFont();
    font.setPointSizeF(pointSize);
    style->setFont(font);
    return style;
}

quint32 rowInfoWhole(double height)
{
    return quint32(std::min(std::floor(height), 30000.0));
}

// A task of a real plan with cell styles of three sizes in a view and table,
// a row style of another size and a bar style.
struct RowInfoFixture {
    GridTestPlan plan;
    VLTask *task = nullptr;
    std::shared_ptr<VLStyle> rowStyle = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    std::shared_ptr<VLCellStyle> small = rowInfoCellStyle(9);
    std::shared_ptr<VLCellStyle> large = rowInfoCellStyle(24);
    std::shared_ptr<VLCellStyle> medium = rowInfoCellStyle(14);
    const QString table = QStringLiteral("Entry");
    const QString view = QStringLiteral("View");

    RowInfoFixture()
    {
        task = plan.project->outline().taskAtRow(1);
        rowStyle->cellStyle()->setFont(convertFontToSize(smallSystemFont(), 18));
        rowStyle->updateMinimumRowHeight();
    }
    VLRowInfo record(bool barView)
    {
        VLRowInfo info;
        info.setEntry(task);
        info.setIsBarViewVisible(barView);
        info.setScaleFactor(1);
        info.setBarStyle(rowStyle->barStyle());
        info.setStyle(small, QStringLiteral("A"), table, view);
        info.setStyle(large, QStringLiteral("B"), table, view);
        info.setStyle(medium, QStringLiteral("C"), table, view);
        info.setRowStyle(rowStyle);
        return info;
    }
};

} // namespace

TEST(RowInfo, MinimumHeightsComeFromCellRowAndBarStyles)
{
    RowInfoFixture fixture;
    ASSERT_NE(fixture.task, nullptr);
    const quint32 cells = std::max({ rowInfoWhole(fixture.small->minimumRowHeight()),
        rowInfoWhole(fixture.large->minimumRowHeight()), rowInfoWhole(fixture.medium->minimumRowHeight()) });
    const quint32 table = std::max(cells, rowInfoWhole(fixture.rowStyle->minimumTableRowHeight()));
    ASSERT_GT(rowInfoWhole(fixture.large->minimumRowHeight()), rowInfoWhole(fixture.small->minimumRowHeight()));

    const VLRowInfo plain = fixture.record(false);
    EXPECT_EQ(plain.cellStyles().size(), 3);
    EXPECT_EQ(plain.minTableRowHeight(), table);
    EXPECT_EQ(plain.minRowHeight(), table);
    EXPECT_EQ(plain.minimumRowHeight(), table);
    EXPECT_EQ(plain.rowHeight(), table);

    const VLRowInfo beside = fixture.record(true);
    const quint32 bar = std::max({ table, rowInfoWhole(fixture.rowStyle->barStyle()->minimumRowHeight()),
        rowInfoWhole(fixture.rowStyle->minimumRowHeight()) });
    EXPECT_EQ(beside.minTableRowHeight(), table);
    EXPECT_EQ(beside.minRowHeight(), bar);
    EXPECT_EQ(beside.minimumRowHeight(), bar);

    // Removing a style gives its height back.
    VLRowInfo fewer = fixture.record(false);
    fewer.setStyle(nullptr, QStringLiteral("B"), fixture.table, fixture.view);
    EXPECT_EQ(fewer.cellStyles().size(), 2);
    EXPECT_EQ(fewer.minRowHeight(), std::max({ rowInfoWhole(fixture.small->minimumRowHeight()),
                                        rowInfoWhole(fixture.medium->minimumRowHeight()),
                                        rowInfoWhole(fixture.rowStyle->minimumTableRowHeight()) }));
}

TEST(RowInfo, CustomHeightCountsOnlyAboveTheMinimum)
{
    RowInfoFixture fixture;
    VLRowInfo info = fixture.record(false);
    const quint32 minimum = info.minRowHeight();
    const struct {
        quint32 custom;
        quint32 height;
    } cases[] = { { 0, minimum }, { minimum - 5, minimum }, { minimum + 23, minimum + 23 } };
    for (const auto &testCase : cases) {
        info.setCustomRowHeight(testCase.custom);
        info.updateRowHeights();
        EXPECT_EQ(info.rowHeight(), testCase.height) << testCase.custom;
    }
}

TEST(RowInfo, TaskRowsAtTheirMinimumBesideTheChartTakeTheBarsScaledHeight)
{
    RowInfoFixture fixture;
    const auto barHeight = [&](const VLRowInfo &info) {
        return quint32(std::trunc(
            fixture.rowStyle->barStyle()->minimumRowHeightForScaleFactor(2, info.minTableRowHeight())));
    };
    VLRowInfo beside = fixture.record(true);
    beside.setScaleFactor(2);
    beside.setScaledRowHeight(beside.rowHeight() * 2);
    EXPECT_EQ(beside.scaledRowHeight(), barHeight(beside));

    struct Case {
        const char *name;
        std::function<void(VLRowInfo &)> change;
    };
    const Case kept[] = {
        { "plain table", [](VLRowInfo &info) { info.setIsBarViewVisible(false); } },
        { "empty row", [](VLRowInfo &info) { info.setEntry(nullptr); } },
        { "resource row",
            [&](VLRowInfo &info) {
                info.setEntry(fixture.plan.project->resources().isEmpty()
                        ? nullptr
                        : fixture.plan.project->resources().first().get());
            } },
        { "taller than its minimum", [](VLRowInfo &info) { info.setRowHeight(info.minRowHeight() + 10); } },
        { "no bar style", [](VLRowInfo &info) { info.setBarStyle(nullptr); } },
    };
    for (const Case &testCase : kept) {
        SCOPED_TRACE(testCase.name);
        VLRowInfo info = fixture.record(true);
        info.setScaleFactor(2);
        testCase.change(info);
        info.setScaledRowHeight(123);
        EXPECT_EQ(info.scaledRowHeight(), 123u);
    }
}

TEST(RowInfo, CellStyleFallsBackToTheRowStyle)
{
    RowInfoFixture fixture;
    auto columnStyle = rowInfoCellStyle(30);
    fixture.rowStyle->setColumnStyle(columnStyle, QStringLiteral("E"));
    const VLRowInfo info = fixture.record(false);
    EXPECT_EQ(info.styleForCell(QStringLiteral("B"))->minimumRowHeight(), fixture.large->minimumRowHeight());
    EXPECT_EQ(info.styleForCell(QStringLiteral("E")), fixture.rowStyle->cellStyleForColumnWithIdentifier(
                                                          QStringLiteral("E")));
    EXPECT_EQ(info.styleForCell(QStringLiteral("F")), fixture.rowStyle->cellStyle());
}

TEST(RowInfo, HeightForTextIgnoresTheColumnAskedAbout)
{
    RowInfoFixture fixture;
    const VLRowInfo info = fixture.record(false);
    const quint32 others = std::max({ rowInfoWhole(fixture.small->minimumRowHeight()),
        rowInfoWhole(fixture.medium->minimumRowHeight()), rowInfoWhole(fixture.rowStyle->minimumRowHeight()) });
    EXPECT_EQ(info.minHeightForTextHeight(1, QStringLiteral("B")), others);
    EXPECT_EQ(info.minHeightForTextHeight(others + 40.5, QStringLiteral("B")), others + 41);
    EXPECT_EQ(info.minHeightForTextHeight(30000.5, QStringLiteral("B")), VLRowInfo::maximumRowHeight);
}

TEST(RowInfo, CopyBesideTheChartKeepsItsScaledHeightButNotTheBar)
{
    RowInfoFixture fixture;
    VLRowInfo beside = fixture.record(true);
    beside.setScaleFactor(2);
    beside.setRowOriginY(44);
    beside.setRowIndex(1);
    beside.setScaledRowHeight(beside.rowHeight() * 2);
    const VLRowInfo copied = beside.copy();
    EXPECT_EQ(copied.scaledRowHeight(), beside.scaledRowHeight());
    EXPECT_EQ(copied.rowOriginY(), 44u);
    EXPECT_EQ(copied.rowIndex(), 1u);
    EXPECT_EQ(copied.entry(), beside.entry());
    EXPECT_EQ(copied.barStyle(), nullptr);
    EXPECT_EQ(copied.scaleFactor(), 0);
    const quint32 withoutBar = std::max(beside.minTableRowHeight(), rowInfoWhole(fixture.rowStyle->minimumRowHeight()));
    EXPECT_EQ(copied.minRowHeight(), withoutBar);
}

// A reload builds each entry row from the entry's styles and stored heights
// for the grid's table and view.
TEST(RowInfo, GridBuildsEntryRowsFromStoredHeights)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    GridTestTable grid;
    grid.showDocument(&plan.document);
    VLTask *task = plan.project->outline().taskAtRow(2);
    const QString view = grid.displayConfig()->name();
    task->setCustomRowHeight(60, grid.currentTableName(), view, VLChange::Notify);
    EXPECT_EQ(grid.rowInfoForRow(2)->rowHeight(), 60u);
    EXPECT_EQ(grid.rowInfoForRow(2)->customRowHeight(), 60u);
    EXPECT_EQ(grid.rectForRow(2).height(), 60);
    EXPECT_EQ(grid.rectForRow(3).y(), grid.rectForRow(2).y() + 61);
    task->setCustomRowHeight(0, grid.currentTableName(), view, VLChange::Notify);
    EXPECT_EQ(grid.rowInfoForRow(2)->rowHeight(), grid.rowInfoForRow(2)->minimumRowHeight());
}
