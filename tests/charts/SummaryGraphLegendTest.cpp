// The legend of the summary-graph area on the fixture plan's Gantt view:
// rows stacked from the top with their border strips, the selection with
// Shift and Ctrl and its outline open to the right, the selection pruned on
// reload, the commands with their undo (one notification for a delete of
// several rows, move down past a resource graph), the row-height drag with
// one undo step, drops of tasks and resources that insert graphs or give a
// graph its source, the keys, and the grid lines drawn between rows.

#include "FixturePlan.h"
#include "VLCopiedEntries.h"
#include "VLError.h"
#include "VLGraphView.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphLegendView.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class SummaryGraphLegendTest : public ::testing::Test
{
protected:
    VLPlanDocument document;
    VLProject &project = document.plan();
    VLTimelineClientDisplayConfig *config = nullptr;
    std::unique_ptr<VLLegendView> legend;
    // The graph view beside the legend, whose drop rules the legend follows.
    std::unique_ptr<VLGraphView> graphs;
    QList<QRectF> editedRows;

    void SetUp() override
    {
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(project, fixturePlanXML(), &error))
            << error.failureReason().toStdString();
        document.presentation().setCurrentViewName(VLTaskGanttViewName);
        config = dynamic_cast<VLTimelineClientDisplayConfig *>(document.presentation().currentConfig());
        ASSERT_NE(config, nullptr);
        while (!config->summaryGraphs().isEmpty())
            config->removeSummaryGraphAtIndex(0);
        undo()->removeAllActions();
        legend = std::make_unique<VLLegendView>(QRectF(0, 0, 300, config->summaryGraphAreaHeight()), &document, config);
        legend->setGraphEditor([this](VLLegendView *, const QRectF &row, VLSummaryGraph *) { editedRows.append(row); });
        graphs = std::make_unique<VLGraphView>(QRectF(0, 0, 600, config->summaryGraphAreaHeight()), &document, config);
        legend->setGraphView(graphs.get());
        graphs->setLegendView(legend.get());
    }

    void TearDown() override
    {
        graphs.reset();
        legend.reset();
    }

    VLUndoManager *undo() const { return project.undoManager(); }

    // Graphs of the kinds, with the given heights, laid out anew.
    void makeGraphs(const QList<qint32> &types, const QList<double> &heights = {})
    {
        const bool notified = config->notify();
        config->setNotify(false);
        for (qsizetype i = 0; i < types.size(); ++i) {
            auto graph = config->addSummaryGraphOfType(types.at(i), config->summaryGraphs().size());
            graph->setRegisterUndo(false);
            graph->setNotify(false);
            graph->setLineHeight(i < heights.size() ? heights.at(i) : 50.0);
            graph->setRegisterUndo(true);
            graph->setNotify(true);
        }
        config->setNotify(notified);
        undo()->runLoopPassEnded();
        undo()->removeAllActions();
        legend->reloadData();
        // As the scroll views size both areas alike.
        graphs->setFrameSize(QSize(600, legend->height()));
    }

    QList<qint32> kinds() const
    {
        QList<qint32> result;
        for (const auto &graph : config->summaryGraphs())
            result.append(graph->summaryGraphType());
        return result;
    }

    template <typename T>
    std::shared_ptr<T> entryNamed(const QString &name) const
    {
        if constexpr (std::is_same_v<T, VLTask>) {
            for (const auto &task : project.tasks())
                if (task->name() == name)
                    return task;
        } else {
            for (const auto &resource : project.resources())
                if (resource->name() == name)
                    return resource;
        }
        return nullptr;
    }

    // A drag of the entries as the tables write it: their pasteboard names,
    // the entries kept in the application's list of dragged entries.
    static std::unique_ptr<QMimeData> dragOf(const QString &type, const QList<VLEntry *> &entries)
    {
        VLCopiedEntries::clear();
        QStringList names;
        for (VLEntry *entry : entries) {
            VLCopiedEntries::append(entry);
            names.append(entry->pasteboardIdentifier());
        }
        auto data = std::make_unique<QMimeData>();
        data->setData(type, names.join(QLatin1Char('\n')).toUtf8());
        return data;
    }
};

using Kind = VLSummaryGraph::Type;

} // namespace

TEST_F(SummaryGraphLegendTest, RowsStackFromTheTopWithTheirBorderStrips)
{
    EXPECT_EQ(legend->height(), 50) << "no graph: one empty 50-point band";
    EXPECT_EQ(legend->rowUnderPoint(QPointF(5, 10)), VLLegendView::notFound);

    makeGraphs({ Kind::TaskGraph, Kind::ResourceUsageGraph, Kind::TaskGraph }, { 60, 40, 80 });
    EXPECT_EQ(legend->height(), 180);
    EXPECT_EQ(legend->rectOfRow(0), QRectF(0, 0, 300, 60));
    EXPECT_EQ(legend->rectOfRow(1), QRectF(0, 60, 300, 40));
    EXPECT_EQ(legend->rectOfRow(2), QRectF(0, 100, 300, 80));
    EXPECT_EQ(legend->rectOfRow(3), QRectF()) << "beyond the last graph";
    EXPECT_EQ(config->summaryGraphAtIndex(1)->legendTrackingRect, QRectF(0, 59, 300, 3));

    struct Case {
        double y;
        qsizetype row;
        qsizetype border;
    };
    const Case cases[] = {
        { -0.5, VLLegendView::notFound, VLLegendView::notFound }, // above the view: nothing, not even row 0's strip
        { 0, 0, 0 },
        { 1.5, 0, 0 },
        { 2.5, 0, VLLegendView::notFound },
        { 58.5, 0, VLLegendView::notFound },
        { 59, 0, 1 }, // a point above row 1's top still resizes row 1
        { 61.5, 1, 1 },
        { 99.5, 1, 2 },
        { 179.5, 2, VLLegendView::notFound },
        { 180.5, VLLegendView::notFound, VLLegendView::notFound },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(legend->rowUnderPoint(QPointF(40, c.y)), c.row) << "y " << c.y;
        EXPECT_EQ(legend->trackingGraphIndexForPoint(QPointF(40, c.y)), c.border) << "y " << c.y;
    }

    // A wider host widens the rows, heights kept.
    legend->setFrameSize(QSize(420, legend->height()));
    EXPECT_EQ(legend->rectOfRow(2), QRectF(0, 100, 420, 80));
}

TEST_F(SummaryGraphLegendTest, MoreGraphsFitWhileFiftyPointRowsFitInTheTable)
{
    EXPECT_FALSE(VLLegendView::canAddMoreGraphs(4, 240));
    EXPECT_TRUE(VLLegendView::canAddMoreGraphs(4, 250));
    EXPECT_TRUE(VLLegendView::canAddMoreGraphs(0, 50));
    EXPECT_FALSE(VLLegendView::canAddMoreGraphs(0, 49));
}

TEST_F(SummaryGraphLegendTest, SelectionFollowsShiftAndCtrl)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph });
    using Rows = std::set<qsizetype>;
    legend->selectRow(5, Qt::NoModifier);
    EXPECT_EQ(legend->selectedRows(), Rows({ 5 }));
    legend->selectRow(0, Qt::ControlModifier);
    EXPECT_EQ(legend->selectedRows(), Rows({ 0, 5 }));
    // Shift reaches from the first selected row and keeps the others.
    legend->selectRow(2, Qt::ShiftModifier);
    EXPECT_EQ(legend->selectedRows(), Rows({ 0, 1, 2, 5 }));
    legend->selectRow(5, Qt::ControlModifier);
    EXPECT_EQ(legend->selectedRows(), Rows({ 0, 1, 2 })) << "Ctrl on a selected row deselects it";
    legend->selectRow(6, Qt::NoModifier);
    EXPECT_EQ(legend->selectedRows(), Rows({ 0, 1, 2 })) << "a row beyond the last graph changes nothing";
    legend->selectRow(3, Qt::NoModifier);
    EXPECT_EQ(legend->selectedRows(), Rows({ 3 }));
    EXPECT_EQ(legend->selectedRect(), QRectF(0, 150, 300, 52));
    legend->selectRow(4, Qt::ShiftModifier);
    EXPECT_EQ(legend->selectedRect(), QRectF(0, 150, 300, 102));
    legend->selectAll();
    EXPECT_EQ(legend->selectedRows().size(), 6u);
    legend->unselectAll();
    EXPECT_TRUE(legend->selectedRows().empty());
    EXPECT_EQ(legend->selectedRect(), QRectF());
}

TEST_F(SummaryGraphLegendTest, OutlineIsOpenToTheRight)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph });
    // The horizontal strokes of the outline, as (y, from x, to x).
    const auto horizontals = [this] {
        QList<QList<double>> lines;
        const QPainterPath &path = legend->selectionPath();
        for (int i = 1; i < path.elementCount(); ++i) {
            const QPainterPath::Element a = path.elementAt(i - 1);
            const QPainterPath::Element b = path.elementAt(i);
            if (b.isLineTo() && a.y == b.y)
                lines.append({ a.y, std::min(a.x, b.x), std::max(a.x, b.x) });
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    legend->selectRow(1, Qt::NoModifier);
    const QPainterPath &one = legend->selectionPath();
    ASSERT_EQ(one.elementCount(), 4) << "bottom, left and top edges in one stroke";
    EXPECT_EQ(QPointF(one.elementAt(0)), QPointF(300, 100));
    EXPECT_EQ(QPointF(one.elementAt(1)), QPointF(0, 100));
    EXPECT_EQ(QPointF(one.elementAt(2)), QPointF(0, 51));
    EXPECT_EQ(QPointF(one.elementAt(3)), QPointF(300, 51));

    legend->selectRow(2, Qt::ControlModifier);
    legend->selectRow(4, Qt::ControlModifier);
    // Rows 1-2 and row 4: a top and a bottom edge each, nothing between 1
    // and 2, and no edge on the right.
    EXPECT_EQ(horizontals(), (QList<QList<double>> { { 51, 0, 300 }, { 150, 0, 300 }, { 201, 0, 300 }, { 250, 0, 300 } }));
    const QRectF bounds = legend->selectionPath().boundingRect();
    EXPECT_EQ(bounds.left(), 0);
    EXPECT_EQ(bounds.right(), 300);
}

TEST_F(SummaryGraphLegendTest, ReloadDropsSelectedRowsBeyondTheLastGraph)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph });
    legend->selectRow(1, Qt::NoModifier);
    legend->selectRow(3, Qt::ControlModifier);
    config->removeSummaryGraphAtIndex(3);
    legend->reloadData();
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 1 }));

    legend->selectRow(2, Qt::NoModifier);
    config->removeSummaryGraphAtIndex(2);
    legend->reloadData();
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 1 })) << "emptied: the last graph becomes selected";
    EXPECT_EQ(legend->height(), 100);
}

TEST_F(SummaryGraphLegendTest, CommandsChangeTheGraphsWithUndo)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph, Kind::ResourceUsageGraph });

    legend->addTaskSummaryGraph();
    legend->addResourceSummaryGraph();
    undo()->runLoopPassEnded();
    EXPECT_EQ(kinds(), (QList<qint32> { Kind::TaskGraph, Kind::TaskGraph, Kind::ResourceUsageGraph, Kind::TaskGraph,
                                        Kind::ResourceUsageGraph }));
    undo()->undo();
    EXPECT_EQ(kinds().size(), 3) << "both additions were one step";

    // Move down counts every row: a task graph moves below a resource
    // usage graph, and the selection stays where it was.
    const auto second = config->summaryGraphAtIndex(1);
    legend->selectRow(1, Qt::NoModifier);
    legend->moveDownGraph();
    undo()->runLoopPassEnded();
    EXPECT_EQ(config->summaryGraphAtIndex(2), second);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 1 }));
    legend->selectRow(2, Qt::NoModifier);
    legend->moveDownGraph();
    EXPECT_EQ(config->summaryGraphAtIndex(2), second) << "the last row stays";
    legend->moveUpGraph();
    undo()->runLoopPassEnded();
    EXPECT_EQ(config->summaryGraphAtIndex(1), second);
    legend->selectRow(0, Qt::NoModifier);
    legend->moveUpGraph();
    EXPECT_EQ(config->summaryGraphAtIndex(1), second) << "the first row stays";
    undo()->undo();
    undo()->undo();
    EXPECT_EQ(config->summaryGraphAtIndex(1), second);

    legend->selectRow(1, Qt::NoModifier);
    legend->editGraph();
    ASSERT_EQ(editedRows.size(), 1);
    EXPECT_EQ(editedRows.first(), QRectF(0, 50, 300, 50));

    EXPECT_TRUE(legend->validateSelector("moveUpGraph", nullptr));
    EXPECT_TRUE(legend->validateSelector("editGraph", nullptr));
    EXPECT_TRUE(legend->validateSelector("deleteGraph", nullptr));
    legend->selectRow(2, Qt::ShiftModifier);
    EXPECT_FALSE(legend->validateSelector("moveDownGraph", nullptr)) << "two rows";
    EXPECT_TRUE(legend->validateSelector("deleteGraph", nullptr));
    legend->unselectAll();
    EXPECT_FALSE(legend->validateSelector("deleteGraph", nullptr));
    EXPECT_TRUE(legend->validateSelector("addTaskSummaryGraph", nullptr));
}

TEST_F(SummaryGraphLegendTest, DeletingRowsPostsOneNotificationAndUndoesAtOnce)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph });
    QList<std::shared_ptr<VLSummaryGraph>> before = config->summaryGraphs();
    int posted = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(VLNumberOfSummaryGraphsDidChangeNotifictaion,
        project.notificationObject(), [&posted](const VLNotification &) { ++posted; });
    legend->selectRow(1, Qt::NoModifier);
    legend->selectRow(3, Qt::ControlModifier);
    legend->deleteGraph();
    undo()->runLoopPassEnded();
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(config->summaryGraphs(),
              (QList<std::shared_ptr<VLSummaryGraph>> { before.at(0), before.at(2), before.at(4) }));
    legend->reloadData();
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 1 }));
    undo()->undo();
    EXPECT_EQ(config->summaryGraphs(), before);
}

TEST_F(SummaryGraphLegendTest, DraggingATopBorderResizesTheRowWithOneUndoStep)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph }, { 60, 60 });
    legend->show();
    const auto graph = config->summaryGraphAtIndex(1);
    const double minimum = graph->minimumLineHeight();
    ASSERT_LT(minimum, 60);

    // Up by 25: the row grows, the legend with it.
    QTest::mousePress(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    QTest::mouseMove(legend.get(), QPoint(100, 35));
    QTest::mouseRelease(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 35));
    undo()->runLoopPassEnded();
    EXPECT_EQ(graph->lineHeight(), 85);
    EXPECT_EQ(legend->height(), 145);
    EXPECT_TRUE(legend->selectedRows().empty()) << "a border drag selects nothing";
    ASSERT_EQ(undo()->undoCount(), 1);
    undo()->undo();
    EXPECT_EQ(graph->lineHeight(), 60);

    // Far down: held at the minimum.
    QTest::mousePress(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    QTest::mouseMove(legend.get(), QPoint(100, 115));
    QTest::mouseRelease(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 115));
    EXPECT_EQ(graph->lineHeight(), minimum);
    undo()->runLoopPassEnded();
    undo()->undo();

    // A press and release without moving changes nothing and records nothing.
    const int steps = undo()->undoCount();
    QTest::mouseClick(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    undo()->runLoopPassEnded();
    EXPECT_EQ(graph->lineHeight(), 60);
    EXPECT_EQ(undo()->undoCount(), steps);
    EXPECT_TRUE(graph->registerUndo());
    EXPECT_TRUE(graph->notify());
}

TEST_F(SummaryGraphLegendTest, ClicksSelectAndDoubleClicksEditOrAdd)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph });
    legend->resize(300, 200);
    legend->show();
    QTest::mouseClick(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 1 }));
    QTest::mouseDClick(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 25));
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 0 }));
    ASSERT_EQ(editedRows.size(), 1);
    EXPECT_EQ(editedRows.first(), QRectF(0, 0, 300, 50));
    // Below the last row a double click adds a task summary graph.
    QTest::mouseDClick(legend.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
    EXPECT_EQ(kinds(), (QList<qint32> { Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph }));
}

TEST_F(SummaryGraphLegendTest, KeysSelectMoveAddAndDelete)
{
    makeGraphs({ Kind::TaskGraph, Kind::ResourceUsageGraph, Kind::TaskGraph });
    legend->show();
    legend->setFocus();
    QTest::keyClick(legend.get(), Qt::Key_Down);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 0 }));
    QTest::keyClick(legend.get(), Qt::Key_Down);
    QTest::keyClick(legend.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 1, 2 }));
    QTest::keyClick(legend.get(), Qt::Key_Up);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 0 }));
    QTest::keyClick(legend.get(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(kinds(), (QList<qint32> { Kind::ResourceUsageGraph, Kind::TaskGraph, Kind::TaskGraph }));
    QTest::keyClick(legend.get(), Qt::Key_Insert);
    EXPECT_EQ(kinds().size(), 4);
    legend->reloadData();
    QTest::keyClick(legend.get(), Qt::Key_Up);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ 0 }));
    QTest::keyClick(legend.get(), Qt::Key_Delete);
    EXPECT_EQ(kinds(), (QList<qint32> { Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph }));
    legend->reloadData();
    QTest::keyClick(legend.get(), Qt::Key_Return);
    EXPECT_EQ(editedRows.size(), 1);
    QTest::keyClick(legend.get(), Qt::Key_Escape);
    EXPECT_TRUE(legend->selectedRows().empty());
}

TEST_F(SummaryGraphLegendTest, DroppedTasksInsertGraphsOrBecomeTheirSource)
{
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph, Kind::ResourceUsageGraph });
    const auto first = entryNamed<VLTask>(QStringLiteral("First Task"));
    const auto recurring = entryNamed<VLTask>(QStringLiteral("Recurring Task"));
    const auto plain = entryNamed<VLTask>(QStringLiteral("Second Task"));
    ASSERT_TRUE(first && recurring && plain);
    const auto drag = dragOf(VLTaskPBoardType, { first.get(), plain.get(), recurring.get() });

    // The bottom strip of row 1 inserts after it: two summary tasks, the
    // plain task skipped.
    const QPointF bottomOfRow1(40, 99);
    EXPECT_EQ(legend->draggingOperation(drag.get(), bottomOfRow1), VLLegendView::DropCopy);
    EXPECT_TRUE(legend->isDragging());
    EXPECT_TRUE(graphs->dragging()) << "one feedback in both views";
    EXPECT_EQ(legend->draggingRect().y(), 99);
    EXPECT_EQ(legend->draggingRect().height(), 2);
    EXPECT_TRUE(legend->concludeDrop(drag.get(), bottomOfRow1, false));
    legend->clearDragFeedback();
    EXPECT_FALSE(legend->isDragging());
    undo()->runLoopPassEnded();
    ASSERT_EQ(kinds(), (QList<qint32> { Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph, Kind::TaskGraph,
                                        Kind::ResourceUsageGraph }));
    EXPECT_EQ(config->summaryGraphAtIndex(2)->summaryTask(), first.get());
    EXPECT_EQ(config->summaryGraphAtIndex(3)->summaryTask(), recurring.get());
    undo()->undo();
    EXPECT_EQ(kinds().size(), 3) << "the drop is one step";

    // The middle of a task graph's row: the first task becomes its source.
    legend->reloadData();
    const QPointF middleOfRow0(40, 25);
    EXPECT_EQ(legend->draggingOperation(drag.get(), middleOfRow0), VLLegendView::DropLink);
    EXPECT_EQ(legend->draggingRect().y(), 0);
    EXPECT_EQ(legend->draggingRect().height(), 50);
    EXPECT_TRUE(legend->concludeDrop(drag.get(), middleOfRow0, false));
    EXPECT_EQ(config->summaryGraphAtIndex(0)->summaryTask(), first.get());
    // The middle of a resource graph's row takes no task.
    EXPECT_EQ(legend->draggingOperation(drag.get(), QPointF(40, 125)), VLLegendView::DropNone);

    // A pasteboard that names no entry the application holds is refused,
    // whatever was dragged before.
    QMimeData forged;
    forged.setData(VLTaskPBoardType, QByteArray("no such task"));
    EXPECT_EQ(legend->draggingOperation(&forged, bottomOfRow1), VLLegendView::DropNone);
    EXPECT_FALSE(legend->concludeDrop(&forged, bottomOfRow1, false));
    // Without a summary task the drag is refused everywhere.
    const auto plainDrag = dragOf(VLTaskPBoardType, { plain.get() });
    EXPECT_EQ(legend->draggingOperation(plainDrag.get(), bottomOfRow1), VLLegendView::DropNone);
    EXPECT_FALSE(legend->concludeDrop(plainDrag.get(), bottomOfRow1, false));
}

TEST_F(SummaryGraphLegendTest, DroppedResourcesInsertGraphsByKindOrBecomeTheirSource)
{
    makeGraphs({ Kind::TaskGraph, Kind::ResourceUsageGraph, Kind::ResourceGraph });
    QList<std::shared_ptr<VLResource>> workers;
    for (const auto &resource : project.resources())
        if (resource->type() == VLResourceKind::Work)
            workers.append(resource);
    ASSERT_FALSE(workers.isEmpty());
    auto material = VLResource::resourceWithProject(&project);
    material->setName(QStringLiteral("Gravel"));
    material->setType(VLResourceKind::Material);
    ASSERT_TRUE(project.addResource(material));
    undo()->removeAllActions();

    const QPointF topOfRow1(40, 50);
    const auto materialDrag = dragOf(VLResourcePBoardType, { material.get() });
    // A material resource makes a resource summary graph only when the drag
    // offers nothing but a copy.
    EXPECT_FALSE(legend->concludeDrop(materialDrag.get(), topOfRow1, false));
    EXPECT_EQ(kinds().size(), 3);
    EXPECT_TRUE(legend->concludeDrop(materialDrag.get(), topOfRow1, true));
    ASSERT_EQ(kinds(), (QList<qint32> { Kind::TaskGraph, Kind::ResourceGraph, Kind::ResourceUsageGraph,
                                        Kind::ResourceGraph }));
    EXPECT_EQ(config->summaryGraphAtIndex(1)->resource(), material.get());
    legend->reloadData();

    // In the middle of the usage graph's row a work resource is the new
    // source; a material one is refused.
    const QPointF middleOfUsageRow(40, 125);
    const auto workDrag = dragOf(VLResourcePBoardType, { workers.first().get() });
    EXPECT_EQ(legend->draggingOperation(workDrag.get(), middleOfUsageRow), VLLegendView::DropLink);
    EXPECT_TRUE(legend->concludeDrop(workDrag.get(), middleOfUsageRow, false));
    EXPECT_EQ(config->summaryGraphAtIndex(2)->resource(), workers.first().get());
    const auto materialAgain = dragOf(VLResourcePBoardType, { material.get() });
    EXPECT_EQ(legend->draggingOperation(materialAgain.get(), middleOfUsageRow), VLLegendView::DropNone);
    // The resource summary graph's row takes any resource of the plan.
    EXPECT_EQ(legend->draggingOperation(materialAgain.get(), QPointF(40, 175)), VLLegendView::DropLink);
    // No row under the pointer: nothing.
    EXPECT_EQ(legend->draggingOperation(workDrag.get(), QPointF(40, 400)), VLLegendView::DropNone);
}

TEST_F(SummaryGraphLegendTest, GridLinesSeparateRowsAndTheEmptyLegendShowsItsText)
{
    const auto gridRows = [this] {
        legend->resize(300, legend->height());
        const QImage image = legend->grab().toImage();
        // Far left and far right, where no text lies, a line differs from
        // the background across the whole width.
        const QColor background = image.pixelColor(1, 10);
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(1, y) != background && image.pixelColor(image.width() - 2, y) != background)
                rows.append(y);
        }
        return rows;
    };
    legend->show();
    EXPECT_TRUE(gridRows().isEmpty()) << "no graph, no line";
    makeGraphs({ Kind::TaskGraph });
    EXPECT_TRUE(gridRows().isEmpty()) << "one graph, no line";
    makeGraphs({ Kind::TaskGraph, Kind::TaskGraph });
    const QList<int> lines = gridRows();
    ASSERT_EQ(lines.size(), 2) << "three graphs, two lines";
    EXPECT_NEAR(lines.at(0), 50, 1);
    EXPECT_NEAR(lines.at(1), 100, 1);
}
