// The summary-graph area below the Gantt chart of sample.xml, offscreen: rows
// and their edge bands, the tile widths of coarser summary units, the tile
// layout of bars, lines and numbers (side by side, variance baseline, only
// zeros), the selection outline, the resource usage drawing (100 % line and
// over-allocation above it), the value popover under the pointer, the
// row-height drag with its undo, clicks handed to the legend, and drops of
// resources and tasks.

#include "GraphViewTestSupport.h"
#include "VLAssignment.h"
#include "VLCopiedEntries.h"
#include "VLGraphValuePopover.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimelineGeometry.h"
#include "VLUndoManager.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString graphViewTestSample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");

class GraphViewTest : public ::testing::Test
{
protected:
    GraphViewTestWindow w;

    void SetUp() override
    {
        if (!QFileInfo::exists(graphViewTestSample))
            GTEST_SKIP() << "no ../shared corpus (sample.xml) here";
        QString failure;
        ASSERT_TRUE(w.openWithGraphs(graphViewTestSample, &failure)) << failure.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        ASSERT_NE(w.timelineConfig, nullptr);
    }

    void TearDown() override
    {
        VLGraphValuePopover::sharedPopover()->showValuesOfSummaryGraph(nullptr, nullDate, QRectF(), nullptr,
                                                                       VLGraphView::noColumn);
        VLCopiedEntries::clear();
    }

    const VLTimelineGeometry &timeline() const { return w.bars->timelineView()->geometry(); }

    void endUndoStep() { w.document.undoManager().runLoopPassEnded(); }

    // A tile of the series well inside the project range (not cut at its
    // start or finish).
    std::size_t innerTile(VLSummaryGraphValue &series) const
    {
        const double xs = timeline().posForDate(w.project.effectivStartDate()) - 1;
        const double xf = timeline().posForDate(w.project.effectivFinishDate()) - 1;
        for (std::size_t i = 1; i < series.values().size(); ++i) {
            const QRectF span = series.values()[i].tileRect;
            if (span.width() > 0 && span.x() > xs + 1 && span.right() < xf - 1)
                return i;
        }
        ADD_FAILURE() << "no inner tile";
        return 0;
    }

    // Gives every tile of the series the value, and the graph the extremes
    // of its sums, without the project's update (which would compute them
    // anew).
    static void fill(VLSummaryGraphValue &series, double value)
    {
        for (VLSummaryGraphTileValue &tile : series.values()) {
            tile.hasValue = true;
            tile.summary = value;
        }
    }
    static void extremes(VLSummaryGraph &graph, double maximum, double minimum)
    {
        graph.maxValues().summary = maximum;
        graph.minValues().summary = minimum;
    }

    // A drag of the entries' rows: listed as the application's dragged
    // entries, named on the pasteboard under the type.
    static void drag(QMimeData &data, const QString &type, const QList<std::shared_ptr<VLEntry>> &entries)
    {
        QStringList names;
        for (const auto &entry : entries)
            names << entry->pasteboardIdentifier();
        QList<std::weak_ptr<VLEntry>> weak(entries.begin(), entries.end());
        VLCopiedEntries::setEntries(weak);
        data.setData(type, names.join(QLatin1Char('\n')).toUtf8());
    }

    void sendMove(QWidget *view, const QPointF &local, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
};

TEST_F(GraphViewTest, RowsStackByHeightWithBandsAcrossTheirTopEdges)
{
    auto first = w.addGraph(VLSummaryGraph::TaskGraph);
    auto second = w.addGraph(VLSummaryGraph::ResourceGraph);
    first->setLineHeight(60);
    second->setLineHeight(70);
    w.showArea();
    const double width = w.graphs->canvasSize().width();
    EXPECT_GE(width, timeline().frameWidth());
    EXPECT_EQ(w.graphs->rectOfRow(0), QRectF(0, 0, width, 60));
    EXPECT_EQ(w.graphs->rectOfRow(1), QRectF(0, 60, width, 70));
    EXPECT_EQ(w.graphs->rectOfRow(2), QRectF());
    EXPECT_EQ(second->graphTrackingRect, QRectF(0, 59, width, 3));

    struct Case {
        double y;
        qsizetype row;
        qsizetype band;
    };
    // The band of a row starts a point above its top, so it reaches into
    // the row above.
    for (const Case &c : { Case { 0, 0, 0 }, Case { 30, 0, -1 }, Case { 59.5, 0, 1 }, Case { 60, 1, 1 },
                           Case { 61.9, 1, 1 }, Case { 62, 1, -1 }, Case { 129, 1, -1 }, Case { -1, -1, -1 } }) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(w.graphs->rowUnderPoint(QPointF(10, c.y)), c.row);
        EXPECT_EQ(w.graphs->trackingGraphIndexForPoint(QPointF(10, c.y)), c.band);
    }
}

TEST(GraphViewTileWidthTest, CoarserSummaryUnitsSpanTheirTimelineUnits)
{
    enum { Year = 0, Quarter, Month, Week, Day, Hour, Minute };
    const qint64 day = 1440;
    struct Case {
        const char *name;
        qint32 bottom, unit;
        double columnWidth;
        quint64 tileFactor;
        qint64 days;
        double width;
    };
    const Case cases[] = {
        { "same unit: one column", Day, Day, 30, 2, 1, 30 },
        { "finer unit than the timeline: one column", Week, Day, 30, 1, 1, 30 },
        { "year on quarters", Quarter, Year, 20, 1, 365, 80 },
        { "quarter on months", Month, Quarter, 20, 1, 90, 60 },
        { "year on months", Month, Year, 20, 1, 365, 240 },
        { "month of 31 days on weeks", Week, Month, 28, 1, 31, std::floor(31 * 28.0 / 7) },
        { "week on days, two days a column", Day, Week, 40, 2, 7, 140 },
        { "day on hours", Hour, Day, 10, 1, 1, 240 },
        { "week on hours", Hour, Week, 10, 1, 7, 1680 },
        { "month of 30 days on hours", Hour, Month, 10, 1, 30, 7200 },
        { "hour on minutes", Minute, Hour, 2, 1, 1, 120 },
        { "day on minutes", Minute, Day, 2, 1, 1, 2880 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tile's finish is its last day.
        EXPECT_DOUBLE_EQ(graphPeriodWidth(0, (c.days - 1) * day, c.bottom, c.unit, c.tileFactor, c.columnWidth),
                         c.width);
    }
}

TEST_F(GraphViewTest, BarsShareTheirTileAndLinePointsSitInTheMiddle)
{
    auto graph = w.addGraph(VLSummaryGraph::TaskGraph);
    graph->setLineHeight(80);
    ASSERT_EQ(graph->values().size(), 1);
    auto bars = graph->values().at(0);
    auto line = graph->addNewValue();
    line->setDisplayType(VLSummaryGraphValue::Line);
    w.showArea();
    fill(*bars, 480);
    fill(*line, 240);
    extremes(*graph, 480, 0);
    w.graphs->updateRectsAndLinePaths();

    // One bar series and one line: the bar takes the whole tile and stands
    // on the row's bottom, the line point is at the tile's middle, half up.
    const std::size_t i = innerTile(*bars);
    const VLSummaryGraphTileValue &tile = bars->values()[i];
    const double bottom = graph->graphRect.bottom();
    EXPECT_EQ(graph->barCount, 1u);
    EXPECT_EQ(graph->lineCount, 1u);
    EXPECT_DOUBLE_EQ(graph->maxFloatValue, 480);
    const double area = graph->maxBarHeight;
    EXPECT_DOUBLE_EQ(area, 80 - w.graphs->fontHeight()); // the labels take one line
    EXPECT_EQ(tile.drawingRects[0], QRectF(tile.tileRect.x(), bottom - area, tile.tileRect.width(), area));
    EXPECT_DOUBLE_EQ(tile.drawingRects[1].bottom(), bottom - area); // the label stands on the bar
    const QPainterPath &path = line->linePath().path;
    bool found = false;
    for (int e = 0; e < path.elementCount(); ++e) {
        const QPointF point = path.elementAt(e);
        if (std::abs(point.x() - tile.tileRect.center().x()) < 0.01) {
            EXPECT_DOUBLE_EQ(point.y(), bottom - area / 2);
            found = true;
        }
    }
    EXPECT_TRUE(found);

    // Two bar series stand side by side, each half the tile, in list order.
    line->setDisplayType(VLSummaryGraphValue::Bar);
    fill(*bars, 480);
    fill(*line, 240);
    extremes(*graph, 480, 0);
    w.graphs->updateRectsAndLinePaths();
    const QRectF span = bars->values()[i].tileRect;
    EXPECT_EQ(graph->barCount, 2u);
    EXPECT_DOUBLE_EQ(bars->values()[i].drawingRects[0].width(), span.width() / 2);
    EXPECT_DOUBLE_EQ(bars->values()[i].drawingRects[0].x(), span.x());
    EXPECT_DOUBLE_EQ(line->values()[i].drawingRects[0].x(), span.x() + span.width() / 2);
    EXPECT_DOUBLE_EQ(line->values()[i].drawingRects[0].height(), area / 2);
}

TEST_F(GraphViewTest, VarianceMovesTheBaselineAndZerosGiveNoScale)
{
    auto graph = w.addGraph(VLSummaryGraph::TaskGraph);
    graph->setLineHeight(81);
    auto series = graph->values().at(0);
    series->setColumnDescription(
        VLSummaryGraphValue::usageDetailColumn(&w.project, QStringLiteral("VLUsageDetailWorkVariance")));
    ASSERT_EQ(series->columnIdentifier(), QStringLiteral("VLUsageDetailWorkVariance"));
    w.showArea();
    fill(*series, -120);
    extremes(*graph, 0, -120);
    w.graphs->updateRectsAndLinePaths();

    // The baseline is the row's middle (+ 0.5); negative bars hang below it
    // over at most half the row, their labels under them.
    const double top = graph->graphRect.top();
    const double baseline = top + 81 - std::floor(81 / 2.0) + 0.5;
    EXPECT_DOUBLE_EQ(graph->groundLinePos(), baseline);
    EXPECT_TRUE(graph->haveNegatives);
    const VLSummaryGraphTileValue &tile = series->values()[innerTile(*series)];
    const double h = 81 / 2.0 - w.graphs->fontHeight();
    EXPECT_DOUBLE_EQ(tile.drawingRects[0].y(), baseline);
    EXPECT_DOUBLE_EQ(tile.drawingRects[0].height(), h);
    EXPECT_DOUBLE_EQ(tile.drawingRects[1].y(), baseline + h);

    // Only zeros: scale 0, flat bars, line points on the baseline.
    series->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(&w.project, QStringLiteral("VLUsageDetailWork")));
    series->setDisplayType(VLSummaryGraphValue::Line);
    fill(*series, 0);
    extremes(*graph, 0, 0);
    w.graphs->updateRectsAndLinePaths();
    EXPECT_DOUBLE_EQ(graph->maxFloatValue, 0);
    const QPainterPath &path = series->linePath().path;
    ASSERT_GT(path.elementCount(), 2);
    for (int e = 0; e < path.elementCount(); ++e)
        EXPECT_DOUBLE_EQ(path.elementAt(e).y, graph->graphRect.bottom());
}

TEST_F(GraphViewTest, SelectionOutlineHasALineAtTheTopAndBottomOfEachRun)
{
    for (int i = 0; i < 4; ++i)
        w.addGraph(VLSummaryGraph::TaskGraph);
    w.showArea();
    struct Case {
        std::set<qsizetype> rows;
        int lines;
    };
    for (const Case &c : { Case { {}, 0 }, Case { { 1 }, 2 }, Case { { 0, 2 }, 4 }, Case { { 0, 1, 2 }, 2 },
                           Case { { 0, 1, 3 }, 4 } }) {
        w.legend->selection = c.rows;
        w.graphs->legendViewSelectionChanged(QRectF());
        const QPainterPath &outline = w.graphs->selectionPath();
        EXPECT_EQ(outline.elementCount(), 2 * c.lines) << c.rows.size();
        // Every line runs across the whole view.
        for (int e = 0; e + 1 < outline.elementCount(); e += 2)
            EXPECT_DOUBLE_EQ(std::abs(outline.elementAt(e + 1).x - outline.elementAt(e).x),
                             w.graphs->canvasSize().width());
    }
    w.legend->selection = { 1 };
    w.graphs->legendViewSelectionChanged(QRectF());
    const QRectF row = w.graphs->rectOfRow(1);
    EXPECT_DOUBLE_EQ(w.graphs->selectionPath().elementAt(0).y, row.top() + 1);
    EXPECT_DOUBLE_EQ(w.graphs->selectionPath().elementAt(2).y, row.bottom());
}

// A resource at 150 % in a column with peak units 2: the bar reaches three
// quarters of the bar area, the red 100 % line lies at half of it, and the
// part above the line is red.
TEST_F(GraphViewTest, ResourceUsageDrawsTheFullLineAndTheOverAllocationAboveIt)
{
    auto resource = VLResource::resourceWithProject(&w.project);
    resource->setName(QStringLiteral("Over"));
    resource->setType(VLResourceKind::Work);
    w.project.addResource(resource);
    auto graph = w.addGraph(VLSummaryGraph::ResourceUsageGraph);
    graph->setResource(resource.get());
    graph->setLineHeight(120);
    w.showArea();
    ASSERT_FALSE(graph->values().isEmpty());
    VLSummaryGraphValue &series = *graph->values().first();
    const quint64 busy = timeline().columnForDate(w.project.effectivStartDate() + 2 * 1440);
    ASSERT_LT(busy + 3, graph->detailValuesCount());
    for (VLSummaryGraphTileValue &tile : series.values())
        tile = VLSummaryGraphTileValue();
    series.values()[busy].summary = 720; // work
    series.values()[busy].maximum = 480; // working time
    graph->setPeakUnits(2);

    const QRectF row = w.graphs->rectOfRow(0);
    const QRectF column = timeline().rectForColumn(busy);
    const QRectF area(column.x() - 3 * column.width(), row.y(), 7 * column.width(), row.height());
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        w.graphs->drawCanvasRect(painter, area);
    }
    const double labelH = w.graphs->fontHeight();
    const double barArea = row.height() - 2 * labelH;
    const double bottomY = row.bottom() - labelH;
    const double fullLine = bottomY - barArea / 2;
    EXPECT_DOUBLE_EQ(graph->groundLinePos(), fullLine);
    const auto pixel = [&](double x, double y) { return image.pixelColor(int(x - area.x()), int(y - area.y())); };
    const auto isRed = [](const QColor &c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; };
    const double mid = column.center().x();
    const double barTop = bottomY - std::floor(barArea * 0.75);
    // The red line where no bar covers it.
    EXPECT_TRUE(isRed(pixel(column.x() - 2 * column.width() + 2, fullLine))) << pixel(column.x() - column.width(), fullLine).name().toStdString();
    // Above the line the over-allocation is red; below it the series' colour.
    EXPECT_TRUE(isRed(pixel(mid, fullLine - 3)));
    EXPECT_TRUE(isRed(pixel(mid, barTop + 2)));
    const QColor below = pixel(mid, fullLine + 4);
    EXPECT_FALSE(isRed(below)) << below.name().toStdString();
    EXPECT_GT(below.green(), below.red());
    // Above the bar, the background.
    EXPECT_FALSE(isRed(pixel(mid, barTop - 3)));
    EXPECT_NE(pixel(mid, barTop - 3), below);
}

TEST_F(GraphViewTest, PointingAtAPeriodShowsItsValuesInThePopover)
{
    auto graph = w.addGraph(VLSummaryGraph::TaskGraph);
    w.showArea();
    VLGraphValuePopover *popover = VLGraphValuePopover::sharedPopover();
    VLSummaryGraphValue &series = *graph->values().first();
    const quint64 column = timeline().columnForDate(w.project.effectivStartDate() + 1440);
    const QRectF cell = timeline().rectForColumn(column);
    const QPointF point = QPointF(cell.center().x(), 25) - w.graphs->canvasOrigin();
    QTest::mouseMove(w.graphs, point.toPoint());
    EXPECT_EQ(w.graphs->currentColumnUnderMouse(), column);
    EXPECT_EQ(w.graphs->currentRowUnderMouse(), 0);

    // Waiting a second: the title names the period, one line per series
    // with a value.
    const VLDateTime date = timeline().dateForColumn(column);
    const VLSummaryGraphTileValue tile = series.usageDetailForDate(date);
    ASSERT_TRUE(tile.hasValue);
    const QList<VLGraphValue> &lines = popover->graphValueView()->values();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines.at(0).label.isEmpty());
    EXPECT_EQ(lines.at(1).value, VLTask::workStringValue(tile.summary, &w.project));
    EXPECT_TRUE(lines.at(1).label.contains(series.localizedSummaryType()));
    EXPECT_TRUE(popover->displayTimer()->isActive());
    EXPECT_FALSE(popover->isShown());
    popover->onDisplayTooltip();
    EXPECT_TRUE(popover->isShown());
    EXPECT_TRUE(popover->hideTimer()->isActive());

    // The next column moves the shown popover at once; the same column
    // again changes nothing.
    QTest::mouseMove(w.graphs, (point + QPointF(cell.width(), 0)).toPoint());
    EXPECT_EQ(w.graphs->currentColumnUnderMouse(), column + 1);
    EXPECT_TRUE(popover->isShown());
    // It points at the next tile's span, which starts a point left of the
    // date's position.
    const VLDateTime next = timeline().dateForColumn(column + 1);
    EXPECT_DOUBLE_EQ(popover->currentDisplayRectInGraphView().x(), timeline().posForDate(next) - 1);

    // A period in which no series has a value shows nothing and closes the
    // shown popover.
    popover->showValuesOfSummaryGraph(graph.get(), timeline().rangeEnd() + 400 * 1440, cell, w.graphs, column);
    EXPECT_FALSE(popover->graphValueView()->haveValues());
    EXPECT_TRUE(QTest::qWaitFor([popover] { return !popover->isShown(); }));
    EXPECT_FALSE(popover->displayTimer()->isActive());
    QTest::mouseMove(w.graphs, point.toPoint());
    ASSERT_TRUE(popover->displayTimer()->isActive());

    // Leaving the area closes it and empties it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.graphs, &leave);
    EXPECT_TRUE(QTest::qWaitFor([popover] { return !popover->isShown(); }));
    EXPECT_FALSE(popover->graphValueView()->haveValues());
    EXPECT_EQ(w.graphs->currentColumnUnderMouse(), VLGraphView::noColumn);
}

TEST_F(GraphViewTest, ResourceUsagePopoverShowsUtilisationAvailableWorkAndWork)
{
    auto resource = VLResource::resourceWithProject(&w.project);
    resource->setName(QStringLiteral("Busy"));
    resource->setType(VLResourceKind::Work);
    w.project.addResource(resource);
    VLTask *task = w.bars->taskAtRow(w.rowOfTaskNamed(QStringLiteral("Second Task")));
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(w.project.addAssignments({ VLAssignment::assignmentWithProject(&w.project, task, resource.get(), 1.5) },
                                         VLTaskKind::FixedUnits, false, task));
    w.project.recalcProjectWithRootTask(nullptr, false);
    auto graph = w.addGraph(VLSummaryGraph::ResourceUsageGraph);
    graph->setResource(resource.get());
    w.showArea();

    // The first working day after the start: 12 hours of work in 8 hours.
    VLDateTime day = stripTime(task->start()) + 1440;
    const quint64 column = timeline().columnForDate(day);
    VLGraphValueView *view = VLGraphValuePopover::sharedPopover()->graphValueView();
    view->showValuesOfSummaryGraph(graph.get(), timeline().dateForColumn(column), w.graphs, column, QRectF());
    ASSERT_EQ(view->values().size(), 4);
    EXPECT_EQ(view->values().at(1).value, QStringLiteral("150%"));
    EXPECT_EQ(view->values().at(2).value, VLResource::workStringValueWithWork(480, &w.project, resource.get()));
    EXPECT_EQ(view->values().at(3).value, VLResource::workStringValueWithWork(720, &w.project, resource.get()));
    // The columns line up: labels right-aligned before the values.
    EXPECT_DOUBLE_EQ(view->values().at(1).labelRect.right() + 5, view->values().at(1).valueRect.x());
    EXPECT_GE(view->newFrameSize().width(), view->values().at(0).labelRect.width() + 10);
    // Every text shows, the widest label and value too, although each is
    // exactly as wide as its column.
    view->resize(view->newFrameSize().toSize());
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const auto inked = [&image](const QRectF &rect) {
        for (int y = int(rect.top()); y < int(std::ceil(rect.bottom())) && y < image.height(); ++y)
            for (int x = int(rect.left()); x < int(std::ceil(rect.right())) && x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    for (qsizetype i = 0; i < view->values().size(); ++i) {
        SCOPED_TRACE(i);
        const VLGraphValue &line = view->values().at(i);
        EXPECT_TRUE(inked(line.labelRect)) << qPrintable(line.label);
        if (i > 0)
            EXPECT_TRUE(inked(line.valueRect)) << qPrintable(line.value);
    }

    // A weekend day has no work: nothing to show.
    const VLDateTime sunday = stripTime(task->start()) + 5 * 1440; // the plan starts on a Tuesday
    view->showValuesOfSummaryGraph(graph.get(), sunday, w.graphs, column, QRectF());
    EXPECT_FALSE(view->haveValues());
}

TEST_F(GraphViewTest, DraggingARowEdgeResizesItInOneUndoStep)
{
    auto first = w.addGraph(VLSummaryGraph::TaskGraph);
    auto second = w.addGraph(VLSummaryGraph::TaskGraph);
    w.showArea();
    endUndoStep();
    const double before = second->lineHeight();
    const double x = 40;
    // The top edge of the second row, dragged up by 20 points.
    QTest::mousePress(w.graphs, Qt::LeftButton, Qt::NoModifier, QPoint(int(x), int(before)));
    EXPECT_TRUE(w.graphs->isResizingRow());
    sendMove(w.graphs, QPointF(x, before - 20), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(second->lineHeight(), before + 20);
    EXPECT_EQ(w.legend->height(), int(first->lineHeight() + before + 20));
    QTest::mouseRelease(w.graphs, Qt::LeftButton, Qt::NoModifier, QPoint(int(x), int(before - 20)));
    EXPECT_FALSE(w.graphs->isResizingRow());
    EXPECT_DOUBLE_EQ(second->lineHeight(), before + 20);
    EXPECT_DOUBLE_EQ(w.graphs->rectOfRow(1).height(), before + 20);
    endUndoStep();
    EXPECT_EQ(w.document.undoManager().undoActionName(), QStringLiteral("Change Graph Height"));
    w.document.undoManager().undo();
    EXPECT_DOUBLE_EQ(second->lineHeight(), before);

    // Dragged far up, the row takes the room the area has left below its
    // maximum height (17 points kept free), and never less than before.
    const double area = first->lineHeight() + before;
    const double room = w.chartScroll->maximumAuxAreaHeight() - area - 17;
    QTest::mousePress(w.graphs, Qt::LeftButton, Qt::NoModifier, QPoint(int(x), int(first->lineHeight())));
    sendMove(w.graphs, QPointF(x, first->lineHeight() - 2000), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(second->lineHeight(), std::max(before + room, second->minimumLineHeight()));
    QTest::mouseRelease(w.graphs, Qt::LeftButton);
    endUndoStep();
    w.document.undoManager().undo();
    ASSERT_DOUBLE_EQ(second->lineHeight(), before);

    // Dragged down past its minimum, a row keeps the minimum.
    QTest::mousePress(w.graphs, Qt::LeftButton, Qt::NoModifier, QPoint(int(x), int(first->lineHeight())));
    sendMove(w.graphs, QPointF(x, first->lineHeight() + 400), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(second->lineHeight(), second->minimumLineHeight());
    QTest::mouseRelease(w.graphs, Qt::LeftButton);
    // A click in a row's middle goes to the legend and resizes nothing.
    const int clicks = w.legend->clicks;
    QTest::mouseClick(w.graphs, Qt::LeftButton, Qt::NoModifier, QPoint(int(x), 20));
    EXPECT_EQ(w.legend->clicks, clicks + 1);
    EXPECT_EQ(w.legend->selection, std::set<qsizetype>({ 0 }));
    EXPECT_FALSE(w.graphs->isResizingRow());
}

TEST_F(GraphViewTest, DroppedResourcesAddGraphsOrBecomeTheRowsResource)
{
    auto makeResource = [this](const char *name, VLResourceKind type) {
        auto resource = VLResource::resourceWithProject(&w.project);
        resource->setName(QString::fromLatin1(name));
        resource->setType(type);
        w.project.addResource(resource);
        return resource;
    };
    auto ann = makeResource("Ann", VLResourceKind::Work);
    auto bob = makeResource("Bob", VLResourceKind::Work);
    auto steel = makeResource("Steel", VLResourceKind::Material);
    auto usage = w.addGraph(VLSummaryGraph::ResourceUsageGraph);
    w.showArea();
    endUndoStep();
    QMimeData data;
    const QRectF row = w.graphs->rectOfRow(0);

    // The middle of a resource usage row takes a work resource, not a
    // material one.
    drag(data, VLResourcePBoardType, { steel });
    EXPECT_EQ(w.graphs->dropOperation(&data, row.center()), Qt::IgnoreAction);
    drag(data, VLResourcePBoardType, { ann });
    EXPECT_EQ(w.graphs->dropOperation(&data, row.center()), Qt::LinkAction);
    EXPECT_TRUE(w.legend->dragging());
    EXPECT_TRUE(w.graphs->performDrop(&data, row.center(), false));
    EXPECT_EQ(usage->resource(), ann.get());
    EXPECT_FALSE(w.legend->dragging());

    // The top band inserts before the row: two work resources dragged with
    // copy only become two resource graphs, in the order dragged; undone,
    // both go.
    endUndoStep();
    drag(data, VLResourcePBoardType, { bob, ann });
    const QPointF top(row.center().x(), row.top() + 1);
    EXPECT_EQ(w.graphs->dropOperation(&data, top), Qt::CopyAction);
    EXPECT_DOUBLE_EQ(w.graphs->draggingRect().height(), 2);
    EXPECT_TRUE(w.graphs->performDrop(&data, top, true));
    const auto &graphs = w.timelineConfig->summaryGraphs();
    ASSERT_EQ(graphs.size(), 3);
    EXPECT_EQ(graphs.at(0)->summaryGraphType(), VLSummaryGraph::ResourceGraph);
    EXPECT_EQ(graphs.at(0)->resource(), bob.get());
    EXPECT_EQ(graphs.at(1)->resource(), ann.get());
    EXPECT_EQ(graphs.at(2), usage);
    endUndoStep();
    w.document.undoManager().undo();
    EXPECT_EQ(w.timelineConfig->summaryGraphs().size(), 1);

    // Without room for more graphs the band assigns like the middle.
    w.legend->canAdd = false;
    drag(data, VLResourcePBoardType, { bob });
    EXPECT_EQ(w.graphs->dropOperation(&data, top), Qt::LinkAction);

    // A task that is no summary offers nothing.
    QMimeData tasks;
    VLTask *plain = w.bars->taskAtRow(w.rowOfTaskNamed(QStringLiteral("Second Task")));
    ASSERT_NE(plain, nullptr);
    drag(tasks, VLTaskPBoardType, { plain->shared_from_this() });
    EXPECT_EQ(w.graphs->dropOperation(&tasks, row.center()), Qt::IgnoreAction);
    // Nor does a pasteboard naming no entry alive in the application.
    QMimeData stale;
    stale.setData(VLResourcePBoardType, QByteArray("no-such-plan|42"));
    EXPECT_EQ(w.graphs->dropOperation(&stale, row.center()), Qt::IgnoreAction);
    EXPECT_FALSE(w.graphs->performDrop(&stale, row.center(), true));
    w.graphs->draggingEnded();
    EXPECT_FALSE(w.graphs->dragging());
}

TEST_F(GraphViewTest, DroppedSummaryTasksBecomeTaskGraphs)
{
    auto graph = w.addGraph(VLSummaryGraph::TaskGraph);
    w.showArea();
    endUndoStep();
    VLTask *summary = w.bars->taskAtRow(w.rowOfTaskNamed(QStringLiteral("First Task")));
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(summary->summary());
    QMimeData data;
    drag(data, VLTaskPBoardType, { summary->shared_from_this() });
    const QRectF row = w.graphs->rectOfRow(0);
    EXPECT_EQ(w.graphs->dropOperation(&data, row.center()), Qt::LinkAction);
    EXPECT_TRUE(w.graphs->performDrop(&data, row.center(), false));
    EXPECT_EQ(graph->summaryTask(), summary);
    // The bottom band adds a graph after the row.
    const QPointF bottom(row.center().x(), row.bottom() - 1);
    EXPECT_EQ(w.graphs->dropOperation(&data, bottom), Qt::CopyAction);
    EXPECT_TRUE(w.graphs->performDrop(&data, bottom, false));
    ASSERT_EQ(w.timelineConfig->summaryGraphs().size(), 2);
    EXPECT_EQ(w.timelineConfig->summaryGraphs().at(1)->summaryTask(), summary);
}

TEST_F(GraphViewTest, WithoutLegendOrTimelineTheAreaIsWhite)
{
    VLGraphView bare(QRectF(0, 0, 100, 40), &w.document, w.timelineConfig);
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        bare.drawCanvasRect(painter, QRectF(0, 0, 100, 40));
    }
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));
    EXPECT_EQ(bare.rowUnderPoint(QPointF(5, 5)), VLGraphView::noRow);
}

} // namespace
