// Each view keeps its own filter and row order in its display configuration:
// switching views shows each view's rows, and undoing a filter change puts
// the name back on the view it was made on.
#include "CoreTestSupport.h"
#include "VLContentViewDisplayConfig.h"
#include "VLFilterDescription.h"
#include "VLFilterRuleItem.h"
#include "VLLocalizedString.h"
#include "VLTaskColumns.h"
#include "PlanRows.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

QStringList rowNames(const VLProject &project)
{
    return visibleTaskNames(project);
}

// Top-level tasks D, A, M (a milestone), C, B in ID order.
struct TwoViews : ::testing::Test {
    TestProject fixture;
    VLContentViewDisplayConfig *gantt = nullptr;
    VLContentViewDisplayConfig *sheet = nullptr;

    void SetUp() override
    {
        for (const char *name : { "D", "A", "M", "C", "B" })
            fixture.addTask(QString::fromLatin1(name));
        fixture.task(3)->setMilestone(true);
        fixture->applyTaskFilter();
        fixture.endUndoStep();
        gantt = VLPresentation::of(*fixture).displayConfigForViewWithName(VLTaskGanttViewName);
        sheet = VLPresentation::of(*fixture).displayConfigForViewWithName(VLTaskSheetViewName);
        ASSERT_NE(gantt, nullptr);
        ASSERT_NE(sheet, nullptr);
    }
    QStringList rows() const { return rowNames(*fixture.project); }
};

} // namespace

TEST(StandardViews, EveryProjectHasTheSevenWithTheirFilterKinds)
{
    TestProject fixture;
    struct Row {
        QString name;
        qint32 filterType;
        bool hasTables;
        bool hasTimeline;
    };
    const Row rows[] = {
        { VLTaskGanttViewName, 1, true, true },
        { VLTaskGanttTrackingViewName, 1, true, true },
        { VLTaskNetworkDiagramViewName, 1, false, false },
        { VLTaskSheetViewName, 1, true, false },
        { VLTaskUsageViewName, 1, true, true },
        { VLResourceSheetViewName, 2, true, false },
        { VLResourceUsageViewName, 2, true, true },
    };
    ASSERT_EQ(VLPresentation::standartViewNames().size(), qsizetype(std::size(rows)));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const VLContentViewDisplayConfig *config = VLPresentation::of(*fixture).displayConfigForViewWithName(row.name);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->name(), row.name);
        EXPECT_EQ(config->project(), fixture.project.get());
        EXPECT_EQ(config->filterType(), row.filterType);
        EXPECT_EQ(config->hasTables(), row.hasTables);
        EXPECT_EQ(config->hasTimeline(), row.hasTimeline);
        EXPECT_TRUE(config->currentFilterName().isEmpty());
        EXPECT_TRUE(config->orderByColumnNames().isEmpty());
    }
    EXPECT_EQ(VLPresentation::of(*fixture).currentConfig(),
        VLPresentation::of(*fixture).displayConfigForViewWithName(VLTaskGanttViewName));
    EXPECT_EQ(VLPresentation::of(*fixture).displayConfigWithStandardView(QStringLiteral("VLNoSuchView")), nullptr);
}

TEST_F(TwoViews, SwitchingViewsAppliesEachViewsFilterAndOrder)
{
    gantt->setCurrentFilterName(VLTaskFilterMilestones);
    EXPECT_EQ(rows(), QStringList({ "M" })) << "the current view's filter applies at once";
    sheet->setOrderByColumnNames({ VLTaskName + QStringLiteral("|desc") });
    EXPECT_EQ(rows(), QStringList({ "M" })) << "another view's order leaves the rows alone";

    NotificationRecorder posts({ VLCurrentViewDidChangeNotification });
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    EXPECT_EQ(posts.count(VLCurrentViewDidChangeNotification), 1);
    EXPECT_EQ(VLPresentation::of(*fixture).currentConfig(), sheet);
    EXPECT_TRUE(VLPresentation::of(*fixture).currentFilterName().isEmpty());
    EXPECT_EQ(VLPresentation::of(*fixture).orderByColumnNames(), QStringList({ VLTaskName + QStringLiteral("|desc") }));
    EXPECT_EQ(rows(), QStringList({ "M", "D", "C", "B", "A" }));

    VLPresentation::of(*fixture).setCurrentViewName(VLTaskGanttViewName);
    EXPECT_EQ(VLPresentation::of(*fixture).currentFilterName(), VLTaskFilterMilestones);
    EXPECT_EQ(rows(), QStringList({ "M" }));

    // A view without tables shows the order by ID whatever order it keeps.
    VLContentViewDisplayConfig *network
        = VLPresentation::of(*fixture).displayConfigForViewWithName(VLTaskNetworkDiagramViewName);
    network->setOrderByColumnNames({ VLTaskName + QStringLiteral("|asc") });
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskNetworkDiagramViewName);
    EXPECT_EQ(rows(), QStringList({ "D", "A", "M", "C", "B" }));

    // The order of the current view re-sorts its rows at once.
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    sheet->setOrderByColumnNames({ VLTaskName + QStringLiteral("|asc") });
    EXPECT_EQ(rows(), QStringList({ "A", "B", "C", "D", "M" }));
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeCurrentFilter")))
        << "an order change registers no step of its own";
}

TEST_F(TwoViews, UndoOfAFilterChangeRestoresItOnItsOwnView)
{
    gantt->setCurrentFilterName(VLTaskFilterMilestones);
    fixture.endUndoStep();
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    sheet->setCurrentFilterName(VLTaskFilterSummaries);
    fixture.endUndoStep();
    sheet->setCurrentFilterName(VLTaskFilterMilestones);
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeCurrentFilter")));
    EXPECT_EQ(rows(), QStringList({ "M" }));

    fixture.undoManager->undo();
    EXPECT_EQ(sheet->currentFilterName(), VLTaskFilterSummaries);
    EXPECT_EQ(gantt->currentFilterName(), VLTaskFilterMilestones);
    EXPECT_TRUE(rows().isEmpty()) << "no summaries: the re-applied filter shows nothing";

    // Back past the switch: the Gantt chart's own change, undone while the
    // sheet is shown, goes back onto the Gantt chart.
    fixture.undoManager->undo();
    fixture.undoManager->undo();
    EXPECT_TRUE(gantt->currentFilterName().isEmpty());
    EXPECT_TRUE(sheet->currentFilterName().isEmpty());
    EXPECT_EQ(VLPresentation::of(*fixture).currentConfig(), sheet);
    EXPECT_EQ(rows().size(), 5);

    fixture.undoManager->redo();
    EXPECT_EQ(gantt->currentFilterName(), VLTaskFilterMilestones);
    EXPECT_TRUE(sheet->currentFilterName().isEmpty());
    EXPECT_EQ(rows().size(), 5) << "the sheet's rows ignore the Gantt chart's filter";
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskGanttViewName);
    EXPECT_EQ(rows(), QStringList({ "M" }));
}

TEST_F(TwoViews, FilterChangePostsWithItsConfigurationAndAlwaysRegisters)
{
    NotificationRecorder posts({ VLCurrentFilterDidChangeNotification });
    gantt->setCurrentFilterName(QString());
    ASSERT_EQ(posts.posted.size(), 1);
    EXPECT_EQ(posts.posted.first().userInfo.value(VLDisplayConfigKey).value<VLContentViewDisplayConfig *>(), gantt);
    fixture.endUndoStep();
    EXPECT_TRUE(fixture.undoManager->canUndo()) << "the same name again is still a step";

    // With its switches off the configuration only stores.
    fixture.undoManager->removeAllActions();
    gantt->setRegisterUndo(false);
    gantt->setNotify(false);
    gantt->setCurrentFilterName(VLTaskFilterMilestones);
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_EQ(posts.posted.size(), 1);
    EXPECT_EQ(rows().size(), 5) << "not re-applied";
}

TEST_F(TwoViews, PermanentSortEmptiesOnlyTheCurrentViewsOrder)
{
    gantt->setOrderByColumnNames({ VLTaskName + QStringLiteral("|desc") });
    sheet->setOrderByColumnNames({ VLTaskName + QStringLiteral("|asc") });
    fixture.endUndoStep();
    fixture->sortTasks({ VLTaskName + QStringLiteral("|asc") });
    EXPECT_TRUE(gantt->orderByColumnNames().isEmpty());
    EXPECT_EQ(sheet->orderByColumnNames(), QStringList({ VLTaskName + QStringLiteral("|asc") }));
    EXPECT_EQ(rows(), QStringList({ "A", "B", "C", "D", "M" }));

    // Undo puts the task list back; the emptied order stays empty and the
    // other view keeps its own.
    fixture.endUndoStep();
    fixture.undoManager->undo();
    EXPECT_EQ(rows(), QStringList({ "D", "A", "M", "C", "B" }));
    EXPECT_TRUE(gantt->orderByColumnNames().isEmpty());
    EXPECT_EQ(sheet->orderByColumnNames(), QStringList({ VLTaskName + QStringLiteral("|asc") }));
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    EXPECT_EQ(rows(), QStringList({ "A", "B", "C", "D", "M" }));
}

TEST_F(TwoViews, RemovedFilterClearsOnlyTheCurrentViewsName)
{
    const auto mine = std::make_shared<VLFilterDescription>();
    mine->setName(QStringLiteral("Mine"));
    mine->setIsCustom(true);
    fixture->taskFilters().insert(mine->name(), mine);
    gantt->setCurrentFilterName(mine->name());
    sheet->setCurrentFilterName(mine->name());
    fixture.endUndoStep();

    fixture->taskFilters().remove(mine->name());
    fixture->filtersDidChange();
    EXPECT_TRUE(gantt->currentFilterName().isEmpty());
    EXPECT_EQ(sheet->currentFilterName(), mine->name()) << "other views keep the name";
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeCurrentFilter")))
        << "clearing the stale name records no step of its own";
}

TEST_F(TwoViews, UndoableSwitchGoesBackToTheFormerView)
{
    gantt->setCurrentFilterName(VLTaskFilterMilestones);
    fixture.endUndoStep();
    fixture.undoManager->removeAllActions();

    VLPresentation::of(*fixture)._setCurrentViewName(VLTaskSheetViewName);
    fixture.endUndoStep();
    EXPECT_EQ(rows().size(), 5);
    fixture.undoManager->undo();
    EXPECT_EQ(fixture->currentViewName(), VLTaskGanttViewName);
    EXPECT_EQ(rows(), QStringList({ "M" }));
    fixture.undoManager->redo();
    EXPECT_EQ(VLPresentation::of(*fixture).currentConfig(), sheet);
    EXPECT_EQ(rows().size(), 5);
}

TEST_F(TwoViews, ProjectSummaryRowIsEachViewsOwnSetting)
{
    NotificationRecorder posts({ VLCurrentFilterDidChangeNotification });
    sheet->setShowsProjectSummary(true);
    EXPECT_EQ(posts.count(VLCurrentFilterDidChangeNotification), 1);
    EXPECT_FALSE(fixture->showsProjectSummary()) << "the Gantt chart is still shown";
    EXPECT_EQ(rows().size(), 5);
    sheet->setShowsProjectSummary(true);
    EXPECT_EQ(posts.count(VLCurrentFilterDidChangeNotification), 1) << "an unchanged flag does nothing";

    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    EXPECT_TRUE(fixture->showsProjectSummary());
    ASSERT_EQ(rows().size(), 6);
    EXPECT_EQ(fixture->visibleTasks().first().get(), fixture->projectTask());
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionToggleProjectSummary")));
    fixture.undoManager->undo();
    EXPECT_FALSE(sheet->showsProjectSummary());
    EXPECT_FALSE(fixture->showsProjectSummary());
    EXPECT_EQ(rows().size(), 5);

    // The project's own setter changes the current view's flag alone and
    // records nothing.
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskGanttViewName);
    fixture->setShowsProjectSummary(true);
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_TRUE(gantt->showsProjectSummary());
    EXPECT_FALSE(sheet->showsProjectSummary());
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    EXPECT_FALSE(fixture->showsProjectSummary());
    EXPECT_EQ(rows().size(), 5);
}

TEST_F(TwoViews, EnteredFilterValuesBelongToTheirView)
{
    const std::shared_ptr<VLFilterDescription> range = fixture->taskFilters().value(VLTaskFilterTaskRange);
    const struct {
        QString view;
        qint64 from, to;
    } entered[] = { { VLTaskGanttViewName, 1, 2 }, { VLTaskSheetViewName, 4, 5 } };
    for (const auto &values : entered) {
        range->rules().at(0)->setValue(values.from);
        range->rules().at(1)->setValue(values.to);
        range->saveParamData(fixture->filterValues(), values.view);
    }
    gantt->setCurrentFilterName(VLTaskFilterTaskRange);
    sheet->setCurrentFilterName(VLTaskFilterTaskRange);
    EXPECT_EQ(rows(), QStringList({ "D", "A" }));
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskSheetViewName);
    EXPECT_EQ(rows(), QStringList({ "C", "B" }));
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskGanttViewName);
    EXPECT_EQ(rows(), QStringList({ "D", "A" }));
}

TEST_F(TwoViews, UndoOfADroppedViewsChangeDoesNothing)
{
    gantt->setCurrentFilterName(VLTaskFilterMilestones);
    sheet->setShowsProjectSummary(true);
    fixture.endUndoStep();
    // A replaced view and a cleared project drop the configurations that
    // the undo step was recorded on.
    VLPresentation::of(*fixture).setDisplayConfigForViewWithName(
        VLPresentation::of(*fixture).displayConfigWithStandardView(VLTaskSheetViewName), VLTaskSheetViewName);
    fixture->setShowsProjectSummary(true);
    fixture->clearAllData();
    EXPECT_FALSE(fixture->showsProjectSummary()) << "fresh views";
    NotificationRecorder posts({ VLCurrentFilterDidChangeNotification });
    fixture.undoManager->undo();
    EXPECT_TRUE(posts.posted.isEmpty());
    EXPECT_TRUE(VLPresentation::of(*fixture).currentFilterName().isEmpty());
    EXPECT_FALSE(VLPresentation::of(*fixture).displayConfigForViewWithName(VLTaskSheetViewName)->showsProjectSummary());
}
