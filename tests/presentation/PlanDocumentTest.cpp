// The open plan's document: the presentation it owns shows the plan from the
// start and answers the plan's questions about its views; a plan nobody
// shows has no views, and the native file of such a plan carries the
// standard ones.
#include "PresentationTestSupport.h"

#include "PlanRows.h"
#include "VLDocumentSignals.h"
#include "VLFilterDescription.h"
#include "VLNativeProjectFormat.h"
#include "VLPlanDocument.h"

TEST(PlanDocument, ShowsItsPlanFromTheStartAndTheViewsFilterTheRows)
{
    VLPlanDocument document;
    VLProject &plan = document.plan();
    EXPECT_EQ(plan.document(), &document);
    EXPECT_EQ(VLPresentation::ofPlan(&plan), &document.presentation());
    EXPECT_EQ(plan.currentViewName(), VLTaskGanttViewName);
    EXPECT_EQ(document.presentation().viewDisplayConfigs().size(), VLPresentation::standartViewNames().size());
    EXPECT_EQ(document.documentSignals().project(), &plan);

    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(plan, fixturePlanXML(), &error)) << error.failureReason().toStdString();
    EXPECT_EQ(plan.visibleTasks().size(), plan.tasks().size() - 1) << "every task but the project summary";

    document.presentation().setCurrentViewName(VLTaskSheetViewName);
    document.presentation().setCurrentFilterName(VLTaskFilterMilestones);
    EXPECT_EQ(plan.currentFilter()->name(), VLTaskFilterMilestones);
    EXPECT_TRUE(visibleTaskNames(plan).contains(QStringLiteral("Third task")));
    EXPECT_FALSE(visibleTaskNames(plan).contains(QStringLiteral("Second Task")));
}

TEST(PlanDocument, APlanNobodyShowsHasNoViewsAndItsFileCarriesTheStandardOnes)
{
    VLUndoManager undoManager;
    VLProject plan(nullptr, &undoManager);
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(plan, fixturePlanXML(), &error));
    EXPECT_EQ(&plan.planPresentation(), &VLPlanPresentation::none());
    EXPECT_EQ(VLPresentation::ofPlan(&plan), nullptr);
    EXPECT_TRUE(plan.currentViewName().isEmpty());
    EXPECT_EQ(plan.currentFilter(), nullptr);
    EXPECT_EQ(plan.visibleTasks().size(), plan.tasks().size() - 1);

    {
        // A presentation shown for a while leaves the plan as it found it.
        VLPresentation shown(plan);
        EXPECT_EQ(plan.currentViewName(), VLTaskGanttViewName);
    }
    EXPECT_EQ(&plan.planPresentation(), &VLPlanPresentation::none());
    EXPECT_TRUE(plan.currentViewName().isEmpty());

    const QByteArray file = VLNativeProjectFormat::fileData(plan);
    ASSERT_FALSE(file.isEmpty());
    VLPlanDocument opened;
    ASSERT_TRUE(VLNativeProjectFormat::readFileData(opened.plan(), file, false, &error))
        << error.failureReason().toStdString();
    EXPECT_EQ(opened.plan().tasks().size(), plan.tasks().size());
    EXPECT_EQ(opened.presentation().viewDisplayConfigs().size(), VLPresentation::standartViewNames().size());
    EXPECT_EQ(opened.plan().currentViewName(), VLTaskGanttViewName);

    // Read into a plan nobody shows, the file's views are read and left.
    VLProject unshown(nullptr, &undoManager);
    ASSERT_TRUE(VLNativeProjectFormat::readFileData(unshown, file, false, &error));
    EXPECT_EQ(unshown.tasks().size(), plan.tasks().size());
    EXPECT_TRUE(unshown.currentViewName().isEmpty());
}
