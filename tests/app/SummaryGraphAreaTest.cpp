// The summary-graph area of the Gantt chart on the sample plan, in the real
// window: shown from View > Show or Hide Graphs, a task summary graph added
// from the footer's add menu and by key on the legend, the new row selected
// with its properties open once the area has grown, the graph view below the
// chart as tall as the legend, the footer's delete button following the
// legend's selection, and the window's Undo taking each change back.
#include "DocumentTestSupport.h"
#include "MenuItems.h"

#include "VLAssignment.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLGraphView.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLClipView.h"
#include "VLScriptedUserInteraction.h"
#include "VLScrollView.h"
#include "VLColorPicker.h"
#include "VLDeleteingTableView.h"
#include "VLResourceList.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLResourceUsagePropsController.h"
#include "VLSummaryGraphPropsController.h"
#include "VLSummaryGraphLegendView.h"
#include "VLTableView.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"

#include <QtCore/QVariantAnimation>

#include <cmath>
#include <functional>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// Adding a graph opens its popover; the tests go on without it.
void closeGraphPopovers()
{
    VLSummaryGraphPropsController::sharedController().hidePopover();
    VLResourceUsagePropsController::sharedController().hidePopover();
}

} // namespace

using namespace documenttest;

namespace {

struct GraphAreaWindow : SamplePlanWindow {
    VLContentViewSplit *gantt() const
    {
        choose(VLTaskGanttViewName);
        return dynamic_cast<VLContentViewSplit *>(window->currentView());
    }
    VLTimelineClientDisplayConfig *config() const
    {
        return dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(plan()).currentConfig());
    }
    QAction *windowAction(const char *name) const
    {
        for (QAction *item : window->windowActions())
            if (item->objectName() == QLatin1String(name))
                return item;
        return nullptr;
    }
    // Edit > Undo, closing the event that made the change first.
    void undo() const
    {
        QCoreApplication::processEvents();
        document->undoManager().runLoopPassEnded();
        QAction *action = windowAction("VLUndo");
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QCoreApplication::processEvents();
    }
    // The area's show, hide or resize animation run to its end.
    static void finishAnimation(VLContentViewSplit *view)
    {
        QVariantAnimation *animation = view->tableScrollView()->auxAreaAnimation();
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->duration());
        QCoreApplication::processEvents();
    }
    void showGraphs(VLContentViewSplit *view) const
    {
        QAction *toggle = findMenuItem(window->window()->menuBar()->actions(), QStringLiteral("VLMenuToggleAuxArea"));
        ASSERT_TRUE(toggle);
        ASSERT_TRUE(toggle->isEnabled());
        toggle->trigger();
        finishAnimation(view);
        document->undoManager().runLoopPassEnded();
    }
};

} // namespace

TEST(SummaryGraphArea, AGraphAddedFromTheFooterShowsBelowTheChartAndUndoRemovesIt)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    VLContentViewSplit *view = w.gantt();
    ASSERT_TRUE(view);
    VLLegendView *legend = view->legendView();
    ASSERT_TRUE(legend);
    ASSERT_TRUE(view->graphView());
    ASSERT_FALSE(view->isAuxViewVisible());
    w.showGraphs(view);
    ASSERT_TRUE(view->isAuxViewVisible());
    ASSERT_TRUE(view->footerView()->isVisible());
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(view->graphView()->isVisible());

    VLTimelineClientDisplayConfig *config = w.config();
    const qsizetype before = config->summaryGraphs().size();
    auto *add = view->footerView()->findChild<VLMiniToolbarButton *>(QStringLiteral("VLAddGraphButton"));
    ASSERT_TRUE(add && add->popupMenu());
    QAction *taskGraph = add->popupMenu()->actions().value(0);
    ASSERT_TRUE(taskGraph && taskGraph->isEnabled());
    taskGraph->trigger();
    GraphAreaWindow::finishAnimation(view);
    w.document->undoManager().runLoopPassEnded();

    ASSERT_EQ(config->summaryGraphs().size(), before + 1);
    const auto graph = config->summaryGraphs().last();
    EXPECT_EQ(graph->summaryGraphType(), VLSummaryGraph::TaskGraph);
    // The area grew to hold it: legend, graphs and the scroll view's band.
    const int area = int(config->summaryGraphAreaHeight());
    EXPECT_EQ(legend->height(), area);
    EXPECT_EQ(view->graphView()->height(), area);
    EXPECT_EQ(int(view->tableScrollView()->auxAreaHeight()), area);
    EXPECT_EQ(legend->rectOfRow(before), graph->legendRect);
    // The graph view has the same row, at the same height.
    const QRectF graphRow = view->graphView()->rectOfRow(before);
    EXPECT_EQ(graphRow.y(), graph->legendRect.y());
    EXPECT_EQ(graphRow.height(), graph->legendRect.height());
    // Once grown, the new row is selected and its properties are open.
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ before }));
    EXPECT_EQ(view->graphView()->selectedRows(), std::set<qsizetype>({ before }));
    EXPECT_TRUE(VLSummaryGraphPropsController::sharedController().popoverVisible());
    EXPECT_EQ(VLSummaryGraphPropsController::sharedController().currentGraph(), graph.get());
    // The title typed into the popover names the graph in the legend.
    QLineEdit *title = VLSummaryGraphPropsController::sharedController().titleField();
    ASSERT_TRUE(title);
    title->setText(QStringLiteral("Whole plan"));
    closeGraphPopovers();
    EXPECT_EQ(graph->caption(), QStringLiteral("Whole plan"));
    // With the popover's field gone, the footer's delete button offers the
    // selected graph.
    auto *delButton = view->footerView()->findChild<VLMiniToolbarButton *>(QStringLiteral("VLDeleteGraphButton"));
    ASSERT_TRUE(delButton);
    EXPECT_TRUE(delButton->isEnabled());

    w.undo();
    EXPECT_EQ(graph->title(), QString()) << "the title first";
    w.undo();
    GraphAreaWindow::finishAnimation(view);
    EXPECT_EQ(config->summaryGraphs().size(), before);
    EXPECT_EQ(legend->height(), int(config->summaryGraphAreaHeight()));
    EXPECT_TRUE(legend->selectedRows().empty() || *legend->selectedRows().rbegin() < before);
}

TEST(SummaryGraphArea, KeysOnTheLegendAddSelectAndDeleteGraphs)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    VLContentViewSplit *view = w.gantt();
    ASSERT_TRUE(view);
    w.showGraphs(view);
    VLLegendView *legend = view->legendView();
    VLTimelineClientDisplayConfig *config = w.config();
    const qsizetype before = config->summaryGraphs().size();

    const auto tasks = w.plan().tasks().size();
    legend->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(legend->hasFocus());
    // Insert on the legend adds a graph, not a task (the window's Insert).
    QTest::keyClick(legend, Qt::Key_Insert);
    EXPECT_EQ(w.plan().tasks().size(), tasks);
    GraphAreaWindow::finishAnimation(view);
    closeGraphPopovers();
    legend->setFocus(Qt::TabFocusReason);
    w.document->undoManager().runLoopPassEnded();
    QTest::keyClick(legend, Qt::Key_Insert, Qt::ShiftModifier);
    GraphAreaWindow::finishAnimation(view);
    closeGraphPopovers();
    legend->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(config->summaryGraphs().size(), before + 2);
    EXPECT_EQ(config->summaryGraphs().last()->summaryGraphType(), VLSummaryGraph::ResourceUsageGraph);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ before + 1 }));

    // Up, then the Delete key: the task graph goes, the footer's delete
    // button follows the selection.
    auto *delButton = view->footerView()->findChild<VLMiniToolbarButton *>(QStringLiteral("VLDeleteGraphButton"));
    QTest::keyClick(legend, Qt::Key_Up);
    EXPECT_EQ(legend->selectedRows(), std::set<qsizetype>({ before }));
    EXPECT_TRUE(delButton->isEnabled());
    w.document->undoManager().runLoopPassEnded();
    QTest::keyClick(legend, Qt::Key_Delete);
    GraphAreaWindow::finishAnimation(view);
    ASSERT_EQ(config->summaryGraphs().size(), before + 1);
    EXPECT_EQ(config->summaryGraphs().last()->summaryGraphType(), VLSummaryGraph::ResourceUsageGraph);
    QTest::keyClick(legend, Qt::Key_Escape);
    EXPECT_FALSE(delButton->isEnabled());
    w.undo();
    GraphAreaWindow::finishAnimation(view);
    EXPECT_EQ(config->summaryGraphs().size(), before + 2);
}

TEST(SummaryGraphArea, AClickOnTheUsageViewsAddButtonAddsATaskSummaryGraph)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    for (const QString &name : { VLTaskUsageViewName, VLResourceUsageViewName }) {
        SCOPED_TRACE(name.toStdString());
        w.choose(name);
        auto *view = dynamic_cast<VLContentViewSplit *>(w.window->currentView());
        ASSERT_TRUE(view && view->legendView() && view->graphView());
        if (!view->isAuxViewVisible())
            w.showGraphs(view);
        ASSERT_TRUE(view->footerView()->isVisible());
        EXPECT_FALSE(view->graphView()->drawProjectRange()) << "beside a usage grid";
        VLTimelineClientDisplayConfig *config = w.config();
        const qsizetype before = config->summaryGraphs().size();
        auto *add = view->footerView()->findChild<VLMiniToolbarButton *>(QStringLiteral("VLAddGraphButton"));
        ASSERT_TRUE(add);
        QTest::mouseClick(add, Qt::LeftButton);
        GraphAreaWindow::finishAnimation(view);
        closeGraphPopovers();
        ASSERT_EQ(config->summaryGraphs().size(), before + 1);
        EXPECT_EQ(config->summaryGraphs().last()->summaryGraphType(), VLSummaryGraph::TaskGraph);
        EXPECT_EQ(view->legendView()->height(), int(config->summaryGraphAreaHeight()));
        w.undo();
        GraphAreaWindow::finishAnimation(view);
        EXPECT_EQ(config->summaryGraphs().size(), before);
    }
}

TEST(SummaryGraphArea, TheLegendBeepsWhenNoMoreGraphsFitBesideTheTable)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    VLScriptedUserInteraction user;
    const VLUserInteraction::ScopedCurrent scoped(&user);
    VLContentViewSplit *view = w.gantt();
    ASSERT_TRUE(view);
    w.showGraphs(view);
    VLLegendView *legend = view->legendView();
    VLTimelineClientDisplayConfig *config = w.config();
    // Each graph takes 50 points from the table's rows; the table keeps room
    // for one 50-point row per graph.
    for (int i = 0; i < 30 && user.beepCount() == 0; ++i) {
        const qsizetype count = config->summaryGraphs().size();
        legend->setFocus(Qt::TabFocusReason);
        QTest::keyClick(legend, Qt::Key_Insert);
        GraphAreaWindow::finishAnimation(view);
        closeGraphPopovers();
        EXPECT_EQ(config->summaryGraphs().size(), count + (user.beepCount() == 0 ? 1 : 0));
    }
    ASSERT_EQ(user.beepCount(), 1);
    EXPECT_FALSE(legend->canAddMoreGraphs());
    const double clip = view->tableScrollView()->contentClipView()->height();
    EXPECT_GE(double(config->summaryGraphs().size()), std::floor(clip / 50));
}

// The automatic resource usage graph shows the resource the user works
// with: a click on a resource row of the resource usage table, or on one of
// its assignment rows, points the graph at that resource; a click beside
// the rows leaves it without one. The area's graph view paints the new
// resource.
TEST(SummaryGraphArea, TheAutomaticResourceGraphFollowsTheResourceTablesSelection)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    w.choose(VLResourceUsageViewName);
    auto *view = dynamic_cast<VLContentViewSplit *>(w.window->currentView());
    ASSERT_TRUE(view && view->graphView());
    VLTimelineClientDisplayConfig *config = w.config();
    ASSERT_GE(w.plan().visibleResources().size(), 2);
    if (!view->isAuxViewVisible())
        w.showGraphs(view);
    config->showAutoResourceUsageGraph(nullptr);
    GraphAreaWindow::finishAnimation(view);
    ASSERT_TRUE(view->graphView()->isAuxAreaVisible());
    auto *table = dynamic_cast<VLTableView *>(view->gridView());
    ASSERT_TRUE(table);

    struct Case {
        const char *what;
        std::function<qint64()> row;
        std::function<VLResource *()> resource;
    };
    const auto rowOf = [table](const VLEntry *entry) {
        for (qint64 row = 0; row < table->rowCount(); ++row)
            if (table->entryAtIndex(row) == entry)
                return row;
        return qint64(-1);
    };
    VLResource *second = w.plan().visibleResources().at(1).get();
    VLAssignment *assigned = nullptr;
    for (const auto &resource : w.plan().visibleResources())
        if (!assigned && !resource->assignments().isEmpty() && resource.get() != second)
            assigned = resource->assignments().first().get();
    ASSERT_TRUE(assigned) << "the sample plan assigns its resources";
    const Case cases[] = {
        { "a resource row", [&] { return rowOf(second); }, [&] { return second; } },
        { "an assignment row", [&] { return rowOf(assigned); }, [&] { return assigned->resource(); } },
        { "an empty row", [&] { return qint64(table->rowCount() - 1); }, [] { return nullptr; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 row = c.row();
        ASSERT_GE(row, 0);
        table->scrollCellToVisible(table->cellIndexForRow(row, 0));
        QTest::mouseClick(table, Qt::LeftButton, {}, table->rectForCellAtRow(row, 0).center().toPoint());
        EXPECT_EQ(config->currentAutoResource(), c.resource());
    }
}

// A task graph's popover, opened as the legend opens it for a graph just
// added: each control writes the graph at once, one undo step each, and
// the popover follows the undo.
TEST(SummaryGraphArea, TheGraphPopoverWritesEachChangeAsOneUndoStep)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    VLContentViewSplit *view = w.gantt();
    ASSERT_TRUE(view);
    w.showGraphs(view);
    view->legendView()->addTaskSummaryGraph();
    GraphAreaWindow::finishAnimation(view);
    VLSummaryGraphPropsController &props = VLSummaryGraphPropsController::sharedController();
    ASSERT_TRUE(props.popoverVisible());
    VLSummaryGraph *graph = props.currentGraph();
    ASSERT_TRUE(graph);
    ASSERT_EQ(graph, w.config()->summaryGraphs().last().get());
    EXPECT_EQ(props.titleField()->placeholderText(), graph->defaultTitle());
    EXPECT_TRUE(props.taskRadio()->isChecked());
    EXPECT_FALSE(props.resourcePopUp()->isEnabled());
    EXPECT_FALSE(props.removeButton()->isEnabled()) << "a graph keeps its one value";

    QList<VLResource *> byName = w.plan().resourceList().resourcesSortedByName();
    ASSERT_FALSE(byName.isEmpty());
    struct Step {
        const char *what;
        std::function<void()> act;
        std::function<QString()> read;
        QString expected;
    };
    const Step steps[] = {
        { "title",
            [&] {
                props.titleField()->setText(QStringLiteral("Budget"));
                emit props.titleField()->editingFinished();
            },
            [&] { return graph->title(); }, QStringLiteral("Budget") },
        { "unit",
            [&] {
                props.unitsPopUp()->setCurrentIndex(2);
                emit props.unitsPopUp()->activated(2);
            },
            [&] { return QString::number(graph->summaryUnit()); }, QStringLiteral("2") },
        { "range", [&] { props.timelineRangeRadio()->click(); },
            [&] { return QString::number(graph->limitDateRange()); }, QStringLiteral("1") },
        { "type", [&] { props.resourceRadio()->click(); },
            [&] {
                return QStringLiteral("%1 %2").arg(graph->summaryGraphType()).arg(
                    graph->resource() ? graph->resource()->name() : QString());
            },
            QStringLiteral("1 %1").arg(byName.first()->name()) },
        { "value added", [&] { props.addButton()->click(); },
            [&] { return QString::number(graph->values().size()); }, QStringLiteral("2") },
        { "operation",
            [&] {
                QAbstractItemModel *model = props.valuesTable()->model();
                model->setData(model->index(0, 1), 3, Qt::EditRole);
            },
            [&] { return QString::number(graph->valueAtIndex(0)->summaryType()); }, QStringLiteral("3") },
        { "column",
            [&] {
                QAbstractItemModel *model = props.valuesTable()->model();
                model->setData(model->index(0, 0), 9, Qt::EditRole);
            },
            [&] { return graph->valueAtIndex(0)->columnIdentifier(); }, props.columnItems().at(9)->identifier() },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const QString before = step.read();
        w.document->undoManager().runLoopPassEnded();
        step.act();
        EXPECT_EQ(step.read(), step.expected);
        w.undo();
        EXPECT_EQ(step.read(), before);
        EXPECT_TRUE(props.popoverVisible());
    }
    EXPECT_TRUE(props.taskRadio()->isChecked()) << "the controls follow the undo";
    EXPECT_EQ(props.unitsPopUp()->currentIndex(), int(graph->summaryUnit()));

    // Removing every selected row keeps the first; the last value stays.
    props.addButton()->click();
    props.addButton()->click();
    ASSERT_EQ(graph->values().size(), 3);
    props.valuesTable()->selectAll();
    EXPECT_TRUE(props.removeButton()->isEnabled());
    props.removeButton()->click();
    EXPECT_EQ(graph->values().size(), 1);
    EXPECT_FALSE(props.removeButton()->isEnabled());

    // Escape in the title closes the popover and drops what was typed.
    const QString title = graph->title();
    props.titleField()->setFocus();
    QTest::keyClicks(props.titleField(), QStringLiteral("Half"));
    QTest::keyClick(props.titleField(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !props.popoverVisible(); }, 2000));
    EXPECT_EQ(graph->title(), title);
    EXPECT_EQ(props.currentGraph(), nullptr);
}

// A usage graph's popover lists the work resources by name, and sets the
// graph's resource, the colour of its bars and its labels.
TEST(SummaryGraphArea, TheUsageGraphPopoverOffersWorkResourcesColourAndLabels)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GraphAreaWindow, w);
    VLContentViewSplit *view = w.gantt();
    ASSERT_TRUE(view);
    w.showGraphs(view);
    VLLegendView *legend = view->legendView();
    legend->setFocus(Qt::TabFocusReason);
    QTest::keyClick(legend, Qt::Key_Insert, Qt::ShiftModifier);
    GraphAreaWindow::finishAnimation(view);
    VLResourceUsagePropsController &props = VLResourceUsagePropsController::sharedController();
    ASSERT_TRUE(props.popoverVisible());
    VLSummaryGraph *graph = props.currentGraph();
    ASSERT_TRUE(graph);
    ASSERT_EQ(graph->summaryGraphType(), VLSummaryGraph::ResourceUsageGraph);

    QStringList workResources;
    for (VLResource *resource : w.plan().resourceList().resourcesSortedByName())
        if (resource->resourceType() == VLResourceKind::Work)
            workResources << resource->name();
    QStringList listed;
    for (int i = 0; i < props.resourcePopUp()->count(); ++i)
        listed << props.resourcePopUp()->itemText(i);
    EXPECT_EQ(listed, workResources);
    ASSERT_GE(listed.size(), 2);
    EXPECT_TRUE(props.resourcePopUp()->isEnabled());

    w.document->undoManager().runLoopPassEnded();
    props.resourcePopUp()->setCurrentIndex(1);
    emit props.resourcePopUp()->activated(1);
    ASSERT_TRUE(graph->resource());
    EXPECT_EQ(graph->resource()->name(), workResources.at(1));
    w.undo();
    EXPECT_NE(graph->resource() ? graph->resource()->name() : QString(), workResources.at(1));

    const bool labels = graph->valueAtIndex(0)->showLabel();
    w.document->undoManager().runLoopPassEnded();
    props.showLabelsBox()->click();
    EXPECT_EQ(graph->valueAtIndex(0)->showLabel(), !labels);
    w.undo();
    EXPECT_EQ(graph->valueAtIndex(0)->showLabel(), labels);

    // The Default entry gives the graph type's colour.
    graph->valueAtIndex(0)->setColor(Qt::red);
    props.barColorPicker()->selectItemAtIndex(VLColorPickerCell::DefaultItem);
    props.barColorPicker()->sendAction();
    EXPECT_EQ(graph->valueAtIndex(0)->color(), graph->valueAtIndex(0)->defaultColor());
    EXPECT_EQ(props.barColorPicker()->indexOfSelectedItem(), int(VLColorPickerCell::CurrentItem));
    props.hidePopover();
}
