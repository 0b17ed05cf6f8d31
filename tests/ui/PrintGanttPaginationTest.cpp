// The Gantt print's pure measures: how the timeline's columns spread over
// page columns after the table's, and where the legend's picture and text
// go in the legend strip.
#include "VLPrintGanttView.h"
#include "VLPrintTimelinePages.h"

#include <gtest/gtest.h>

TEST(PrintTimelinePages, ColumnsSpreadOverPageColumns)
{
    struct Span {
        quint64 first, last;
        double width, columnWidth;
        double lead = 0;
    };
    const struct Case {
        const char *name;
        quint64 columns;
        double planned, free, page;
        bool fitAll, fitTimeline;
        bool onLastTablePage;
        std::vector<Span> spans;
        // The usage print's detail-name column before the first span.
        double lead = 0;
    } cases[] = {
        { "the table's page takes what fits, later pages the rest, the last at the planned width", 10, 20, 50, 100,
            false, true, true, { { 0, 1, 50, 25 }, { 2, 6, 100, 20 }, { 7, 9, 60, 20 } } },
        { "without fitting every page column keeps the planned width", 10, 20, 50, 90, false, false, true,
            { { 0, 1, 40, 20 }, { 2, 5, 80, 20 }, { 6, 9, 80, 20 } } },
        { "no room beside the table: the timeline starts on a new page column", 3, 20, 19, 100, false, true, false,
            { { 0, 2, 60, 20 } } },
        { "exactly one page's worth left is stretched like a full page", 7, 20, 20, 100, false, true, true,
            { { 0, 0, 20, 20 }, { 1, 5, 100, 20 }, { 6, 6, 20, 20 } } },
        { "fit to the page puts every column beside the table", 40, 20, 300, 100, true, false, true,
            { { 0, 39, 300, 7.5 } } },
        // No whole column beside the repeating columns: one column a page
        // column, so that the pagination ends.
        { "a page too narrow for a column still moves on", 3, 50, 0, 30, false, true, false,
            { { 0, 0, 50, 50 }, { 1, 1, 50, 50 }, { 2, 2, 50, 50 } } },
        { "beside repeating columns that leave nothing", 2, 20, 0, -5, false, false, false,
            { { 0, 0, 20, 20 }, { 1, 1, 20, 20 } } },
        { "no columns, no timeline pages", 0, 20, 100, 100, false, true, false, {} },
        { "a lead beside the table takes its width before the columns", 10, 20, 80, 100, false, true, true,
            { { 0, 2, 80, 20, 20 }, { 3, 7, 100, 20 }, { 8, 9, 40, 20 } }, 20 },
        { "no room for the lead and a column: the first new page column carries the lead", 6, 20, 35, 100, false,
            false, false, { { 0, 3, 100, 20, 20 }, { 4, 5, 40, 20 } }, 20 },
        { "fit to the page shares the free width with the lead", 4, 20, 100, 100, true, false, true,
            { { 0, 3, 100, 20, 20 } }, 20 },
        { "a lead as wide as the page still leaves one column a page", 2, 20, 0, 30, false, false, false,
            { { 0, 0, 50, 20, 30 }, { 1, 1, 20, 20 } }, 30 },
    };
    for (const Case &c : cases) {
        const VLPrintTimelinePagination result =
            printTimelinePages(c.columns, c.planned, c.free, c.page, c.fitAll, c.fitTimeline, c.lead);
        EXPECT_EQ(result.startsOnLastTablePage, c.onLastTablePage) << c.name;
        ASSERT_EQ(result.spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(result.spans[i].firstColumn, c.spans[i].first) << c.name << " span " << i;
            EXPECT_EQ(result.spans[i].lastColumn, c.spans[i].last) << c.name << " span " << i;
            EXPECT_DOUBLE_EQ(result.spans[i].timelineWidth, c.spans[i].width) << c.name << " span " << i;
            EXPECT_DOUBLE_EQ(result.spans[i].columnWidth, c.spans[i].columnWidth) << c.name << " span " << i;
            EXPECT_DOUBLE_EQ(result.spans[i].leadWidth, c.spans[i].lead) << c.name << " span " << i;
        }
    }
}

TEST(PrintGanttLegend, TextKeepsToTheStripBesideThePicture)
{
    const struct Case {
        const char *name;
        QRectF strip;
        QSizeF image;
        QRectF imageRect, textRect;
    } cases[] = {
        { "no picture: the text takes the strip", QRectF(10, 500, 40, 30), QSizeF(), QRectF(),
            QRectF(10, 500, 40, 30) },
        { "a picture as high as the strip moves the text right and narrows it", QRectF(10, 500, 100, 30),
            QSizeF(60, 30), QRectF(10, 500, 60, 30), QRectF(72, 500, 38, 30) },
        { "a tall picture is scaled to the height", QRectF(0, 0, 100, 20), QSizeF(20, 40), QRectF(0, 0, 10, 20),
            QRectF(12, 0, 88, 20) },
        { "a picture wider than the strip leaves the text no width", QRectF(0, 0, 40, 30), QSizeF(200, 30),
            QRectF(0, 0, 40, 6), QRectF(42, 0, 0, 30) },
    };
    for (const Case &c : cases) {
        QRectF image;
        QRectF text;
        VLPrintGanttView::legendTextAndImageRects(c.strip, c.image, &image, &text);
        EXPECT_EQ(image, c.imageRect) << c.name;
        EXPECT_EQ(text, c.textRect) << c.name;
        EXPECT_LE(text.right(), std::max(c.strip.right(), text.left())) << c.name << ": the text overruns the strip";
    }
}
