// The Gantt chart's links and recurring rows as the view paints them, on the
// tests' own plan: a link line stands out from the chart's background by the
// 3:1 that shapes need and stays in sight where it passes a summary's bar,
// and a recurring task's row shows its occurrences.
#include "BarViewTestSupport.h"
#include "ContrastRatio.h"
#include "FixturePlan.h"
#include "VLBarLayout.h"
#include "VLDrawingRecord.h"
#include "VLLink.h"
#include "VLRecurringTaskData.h"

#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ChartLinksDrawingTest : public ::testing::Test
{
protected:
    BarViewTestWindow w;

    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(w.open(fixturePlanXML(), VLTaskGanttViewName, &failure)) << failure.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        w.bars->setHideSelection(true);
        ASSERT_FALSE(w.config->indicateCriticalTasks());
    }

    VLTask *task(const char *name) const
    {
        const qint64 row = w.rowOfTaskNamed(QString::fromLatin1(name));
        EXPECT_GE(row, 0) << name;
        return row >= 0 ? w.bars->taskAtRow(row) : nullptr;
    }

    // The chart as it shows, one pixel a point.
    QImage picture() const { return w.bars->grab().toImage(); }
    QColor pixelAt(const QImage &image, const QPointF &canvasPoint) const
    {
        return image.pixelColor(w.bars->mapFromCanvas(canvasPoint).toPoint());
    }
};

TEST_F(ChartLinksDrawingTest, LinkLinesStandOutAndStayInSightOverSummaryBars)
{
    // A link from the milestone down to a task two days on: its last
    // vertical leg passes the bar of the summary "Task Relationships".
    VLTask *from = task("Third task");
    VLTask *to = task("Related Task 2b");
    VLTask *summary = task("Task Relationships");
    ASSERT_TRUE(from && to && summary);
    w.project.linkTask(from, to, VLLinkType::FinishToStart);
    QTest::qWait(20);
    const VLLink *link = nullptr;
    for (const auto &candidate : w.project.links())
        if (candidate->predecessor() == from && candidate->successor() == to)
            link = candidate.get();
    ASSERT_TRUE(link);
    const QColor background = w.config->effectiveBackgroundColor();
    const QColor linkColour = VLBarLayout::plainLinkColor(background);

    // The leg that runs down to the successor's row.
    const QPainterPath path = linkDrawing(*link, w.bars->barPositions(), w.bars->scaleFactor(), linkColour).figures.first().path;
    ASSERT_GE(path.elementCount(), 6);
    const QPointF legTop = path.elementAt(path.elementCount() - 3);
    const QPointF legBottom = path.elementAt(path.elementCount() - 2);
    ASSERT_EQ(legTop.x(), legBottom.x());
    const QRectF bar = w.bars->barRectsOf(summary).barRect;
    ASSERT_TRUE(bar.left() < legTop.x() && legTop.x() < bar.right()) << "the leg passes the summary's bar";
    ASSERT_TRUE(legTop.y() < bar.center().y() && bar.center().y() < legBottom.y());

    const QImage image = picture();
    // Where it crosses the summary's bar, and in an empty row further down.
    const VLTask *emptyRow = task("Related Task 2a");
    ASSERT_TRUE(emptyRow && !w.bars->barRectsOf(emptyRow).barRect.contains(QPointF(legTop.x(), w.bars->barRectsOf(emptyRow).barRect.center().y())));
    for (const qreal y : { bar.center().y(), w.bars->barRectsOf(emptyRow).rowRect.center().y() }) {
        QColor drawn;
        for (const qreal dx : { -1.0, 0.0, 1.0 }) {
            const QColor colour = pixelAt(image, QPointF(std::floor(legTop.x()) + dx, y));
            if (colour.rgb() == linkColour.rgb())
                drawn = colour;
        }
        EXPECT_TRUE(drawn.isValid()) << "the link's colour shows at y " << y;
    }
    EXPECT_GE(contrastRatio(linkColour, background), 3.0);
}

TEST_F(ChartLinksDrawingTest, ArrowHeadsAreSeenAtEveryZoom)
{
    const VLLink *link = w.project.links().first().get();
    for (const double scale : { 1.0, 1.5, 2.0 }) {
        const VLDrawing drawing = linkDrawing(*link, w.bars->barPositions(), scale, Qt::black);
        const QRectF head = drawing.figuresOf(VLDrawnPart::LinkArrow).first().bounds();
        EXPECT_GE(head.height(), 6 * scale - 0.5) << scale;
        EXPECT_GE(head.width(), 5 * scale - 0.5) << scale;
    }
}

TEST_F(ChartLinksDrawingTest, ARecurringTasksRowShowsItsOccurrences)
{
    VLRecurringTaskData data;
    data.setName(QStringLiteral("Weekly review"));
    data.setStart(w.project.startDate());
    data.setDuration(480);
    data.setDurationFormat(7);
    data.setRecurrenceType(2);
    for (int i = 0; i < 3; ++i)
        data.startDates().append(w.project.startDate() + VLDateTime(i) * 7 * VLMinutesPerDay);
    ASSERT_TRUE(w.project.addRecurringTasks(data, w.table->entryCount()));
    w.table->reloadData();
    QTest::qWait(20);
    VLTask *series = task("Weekly review");
    ASSERT_TRUE(series && series->recurringSummary());
    ASSERT_EQ(series->childTasks().size(), 3);

    const QColor background = w.config->effectiveBackgroundColor();
    // Collapsed, as made, and expanded to show the occurrences' own rows.
    for (const bool expanded : { false, true }) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        if (expanded) {
            w.project.expandTasksAtRows({ w.rowOfTaskNamed(series->name()) });
            w.table->reloadData();
            QTest::qWait(20);
            ASSERT_TRUE(series->isExpanded());
        }
        const QImage image = picture();
        for (const auto &occurrence : series->childTasks()) {
            // Its occurrences rolled up into its row, or its own bar over them.
            const QRectF bar = expanded ? w.bars->barRectsOf(series).barRect : w.bars->barRectsOf(occurrence.get()).barRect;
            ASSERT_TRUE(w.bars->barRectsOf(series).rowRect.contains(bar.center())) << qPrintable(occurrence->name());
            // Some of the bar's height is drawn above the occurrence.
            int drawn = 0;
            for (qreal y = bar.top(); y < bar.bottom(); ++y)
                drawn += pixelAt(image, QPointF(w.bars->barRectsOf(occurrence.get()).barRect.center().x(), y)).rgb() != background.rgb();
            EXPECT_GT(drawn, 0) << qPrintable(occurrence->name());
        }
    }
}

TEST(ChartRecurringSeriesDrawing, AnImportedSeriesShowsItsBarOverItsOccurrences)
{
    // The file marks the series' summary recurring with its bar hidden, as
    // the program that wrote it does; its occurrences show in their rows.
    QByteArray xml = fixturePlanXML();
    const QByteArray name = "<Name>Recurring Task</Name>";
    ASSERT_EQ(xml.count(name), 1);
    xml.replace(name, name + "<Recurring>1</Recurring><HideBar>1</HideBar>");
    BarViewTestWindow w;
    QString failure;
    ASSERT_TRUE(w.open(xml, VLTaskGanttViewName, &failure)) << failure.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.bars->setHideSelection(true);
    const VLTask *series = w.bars->taskAtRow(w.rowOfTaskNamed(QStringLiteral("Recurring Task")));
    ASSERT_TRUE(series && series->summary() && series->recurring() && series->hideBar() && series->isExpanded());

    const QImage image = w.bars->grab().toImage();
    const QColor background = w.config->effectiveBackgroundColor();
    const QRectF bar = w.bars->barRectsOf(series).barRect;
    ASSERT_TRUE(w.bars->barRectsOf(series).rowRect.contains(bar.center()));
    int drawn = 0;
    for (qreal y = bar.top(); y < bar.bottom(); ++y)
        drawn += image.pixelColor(w.bars->mapFromCanvas(QPointF(bar.center().x(), y)).toPoint()).rgb() != background.rgb();
    EXPECT_GT(drawn, 0);
}

} // namespace
