// Where a printed table breaks into page columns and page rows: columns and
// rows are never split, one wider or taller than the page stands alone, and
// the page items start out empty.
#include "VLPageDataItems.h"
#include "VLPrintInfo.h"
#include "VLPrintTableView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace
{

using Ranges = std::vector<std::pair<qint64, qint64>>;

Ranges columnRanges(const std::vector<VLHorizontalPageDataItem> &pages)
{
    Ranges ranges;
    for (const auto &page : pages)
        ranges.emplace_back(page.firstColumn, page.lastColumn);
    return ranges;
}

Ranges rowRanges(const std::vector<VLVerticalPageDataItem> &pages)
{
    Ranges ranges;
    for (const auto &page : pages)
        ranges.emplace_back(page.firstRowIndex, page.lastRowIndex);
    return ranges;
}

} // namespace

TEST(PrintTablePagination, NewPageItemsAreEmpty)
{
    const VLHorizontalPageDataItem column;
    EXPECT_TRUE(column.headerCells.empty());
    EXPECT_TRUE(column.dataCells.empty());
    EXPECT_NE(&column.headerCells, &column.dataCells);
    EXPECT_EQ(column.firstColumn, 0);
    EXPECT_EQ(column.lastColumn, 0);
    EXPECT_EQ(column.tableWidth, 0);
    EXPECT_EQ(column.timelineWidth, 0);
    EXPECT_EQ(column.unitWidth, 0);
    EXPECT_EQ(column.startColumnIndex, (std::array<qint64, 3> { 0, 0, 0 }));
    const VLVerticalPageDataItem row;
    EXPECT_EQ(row.firstRowIndex, 0);
    EXPECT_EQ(row.lastRowIndex, 0);
    EXPECT_EQ(row.tableHeight, 0);
    EXPECT_EQ(row.graphHeight, 0);
}

TEST(PrintTablePagination, ColumnsAcrossPages)
{
    struct Case {
        const char *name;
        std::vector<double> taken;
        double contentWidth;
        Ranges pages;
        std::vector<double> widths;
    };
    const Case cases[] = {
        { "all fit on one page", { 33, 100, 100, 80 }, 500, { { 0, 3 } }, { 313 } },
        { "exactly full", { 50, 200, 250 }, 500, { { 0, 2 } }, { 500 } },
        { "breaks before the column that overflows", { 33, 200, 200, 150, 90 }, 500, { { 0, 2 }, { 3, 4 } },
            { 433, 240 } },
        { "a column wider than the page stands alone", { 33, 100, 900, 100 }, 500, { { 0, 1 }, { 2, 2 }, { 3, 3 } },
            { 133, 900, 100 } },
        { "a first column wider than the page", { 700, 10 }, 500, { { 0, 0 }, { 1, 1 } }, { 700, 10 } },
        { "no columns", {}, 500, { { 0, 0 } }, { 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = printTableColumnPages(c.taken, c.contentWidth);
        EXPECT_EQ(columnRanges(pages), c.pages);
        std::vector<double> widths;
        for (const auto &page : pages)
            widths.push_back(page.tableWidth);
        EXPECT_EQ(widths, c.widths);
    }
}

TEST(PrintTablePagination, RowsDownPages)
{
    struct Case {
        const char *name;
        std::vector<double> heights;
        double header, contentHeight;
        Ranges pages;
        std::vector<double> tableHeights;
    };
    const Case cases[] = {
        { "all fit", { 20, 20, 20 }, 18, 100, { { 0, 2 } }, { 78 } },
        { "break when the next row overflows", { 30, 30, 30, 30 }, 18, 100, { { 0, 1 }, { 2, 3 } }, { 78, 78 } },
        { "a tall row stands alone", { 20, 200, 20 }, 18, 100, { { 0, 0 }, { 1, 1 }, { 2, 2 } },
            { 38, 218, 38 } },
        // The first row does not fit under the header: the first page row
        // holds the header alone.
        { "a tall first row", { 200, 20 }, 18, 100, { { 0, -1 }, { 0, 0 }, { 1, 1 } }, { 18, 218, 38 } },
        { "no rows: the header alone", {}, 18, 100, { { 0, -1 } }, { 18 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = printTableRowPages(c.heights, c.header, c.contentHeight);
        EXPECT_EQ(rowRanges(pages), c.pages);
        std::vector<double> heights;
        for (const auto &page : pages)
            heights.push_back(page.tableHeight);
        EXPECT_EQ(heights, c.tableHeights);
        for (const auto &page : pages)
            EXPECT_EQ(page.hasRows(), page.lastRowIndex >= page.firstRowIndex);
    }
}

TEST(PrintTablePagination, HundredThousandRowsCountPagesWithoutDrawing)
{
    // 100,000 rows of 20 points under an 18-point header on 500 points of
    // content: 24 rows per page (18 + 24 × 20 = 498).
    const std::vector<double> heights(100000, 20);
    const auto pages = printTableRowPages(heights, 18, 500);
    ASSERT_EQ(pages.size(), size_t((100000 + 23) / 24));
    EXPECT_EQ(pages.back().lastRowIndex, 99999);
    for (size_t i = 1; i < pages.size(); ++i)
        ASSERT_EQ(pages[i].firstRowIndex, pages[i - 1].lastRowIndex + 1);
}

TEST(PrintTablePagination, WithoutAGridOneEmptyPage)
{
    VLPrintTableView view(nullptr);
    view.setConfig(std::make_shared<VLPrintInfo>());
    EXPECT_FALSE(view.hadError());
    EXPECT_EQ(view.pageCount(), 1u);
    ASSERT_EQ(view.horizontalPageData().size(), 1u);
    EXPECT_TRUE(view.horizontalPageData()[0].headerCells.empty());
    EXPECT_TRUE(view.repeatingColumns().isEmpty());
    // Changes of the repeating list go nowhere without a column family.
    view.addRepeatingColumn(QStringLiteral("VLTaskName"));
    EXPECT_TRUE(view.config()->arrayForEntryType(VLPrintInfo::TaskColumns).isEmpty());
    QImage page(842, 595, QImage::Format_ARGB32);
    QPainter painter(&page);
    view.drawRect(painter);
}
