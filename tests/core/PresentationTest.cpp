// The presentation the project makes and carries: it knows its plan, its
// undoable changes are recorded against the project (so the undo history
// reads as one document's), and it starts over with the project.
#include "CoreTestSupport.h"
#include "VLContentViewDisplayConfig.h"
#include "VLPrintInfo.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

TEST(Presentation, ItsUndoStepsAreRecordedAgainstTheProject)
{
    const struct {
        const char *name;
        std::function<void(TestProject &)> change;
    } changes[] = {
        { "add a custom view",
            [](TestProject &plan) {
                VLPresentation::of(*plan).addCustomView(
                    VLPresentation::of(*plan).displayConfigWithStandardView(VLTaskSheetViewName),
                    QStringLiteral("Mine"));
            } },
        { "switch the view",
            [](TestProject &plan) { VLPresentation::of(*plan)._setCurrentViewName(VLTaskSheetViewName); } },
        { "add a custom column", [](TestProject &plan) { VLPresentation::of(*plan).addNewTaskCustomColumn(); } },
        { "change the print settings",
            [](TestProject &plan) {
                VLPresentation::of(*plan).setPrintInfo(std::make_shared<VLPrintInfo>(plan->document()));
            } },
    };
    for (const auto &row : changes) {
        SCOPED_TRACE(row.name);
        TestProject plan(2);
        row.change(plan);
        plan.endUndoStep();
        ASSERT_EQ(plan.undoManager->undoCount(), 1);
        plan.undoManager->removeAllActionsWithTarget(plan.project.get());
        EXPECT_EQ(plan.undoManager->undoCount(), 0);
    }
}

TEST(Presentation, StartsOverWithItsProject)
{
    TestProject plan(2);
    VLPresentation &presentation = VLPresentation::of(*plan);
    EXPECT_EQ(&presentation.plan(), plan.project.get());
    presentation.addCustomView(presentation.displayConfigWithStandardView(VLTaskSheetViewName), QStringLiteral("Mine"));
    presentation.setCurrentViewName(QStringLiteral("Mine"));
    presentation.addNewTaskCustomColumn();
    ASSERT_EQ(plan->currentViewName(), QStringLiteral("Mine"));

    plan->clearAllData();
    EXPECT_EQ(&VLPresentation::of(*plan), &presentation);
    EXPECT_TRUE(presentation.customViewNames().isEmpty());
    EXPECT_EQ(presentation.viewDisplayConfigs().size(), VLPresentation::standartViewNames().size());
    EXPECT_EQ(plan->currentViewName(), VLTaskGanttViewName);
    ASSERT_TRUE(presentation.currentConfig());
    EXPECT_EQ(presentation.currentConfig()->project(), plan.project.get());
    EXPECT_TRUE(presentation.customTaskColumns().isEmpty());
    EXPECT_EQ(plan->customColumnCellType(QStringLiteral("VLTaskCustom")), -1);
    EXPECT_TRUE(plan->formatters().sharedCurrencyFormatter());
    EXPECT_TRUE(plan->formatters().sharedMetricNumberFormatter());
}

} // namespace
