// The document's facade: what the core posts for a document arrives as the
// typed signal standing for it, with its object, and nothing of another
// document does; the facade leaves no observer behind.
#include "PresentationTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLChangeOptions.h"
#include "VLColumnDescription.h"
#include "VLFilterDescription.h"
#include "VLNotificationCenter.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <QtTest/QSignalSpy>

#include <functional>

namespace {

struct FacadeCase {
    const char *name;
    const char *signal; // the normalized signature
    std::function<void(PresentationPlan &)> act;
    // The first argument of the last emission as expected; none: not checked.
    std::function<QVariant(PresentationPlan &)> argument;
};

VLResource *firstResource(PresentationPlan &plan)
{
    return plan.project->resourceList().resourceWithName(QStringLiteral("First Resource"));
}

const FacadeCase facadeCases[] = {
    { "task renamed", "taskChanged(VLTask*)",
        [](PresentationPlan &plan) {
            plan.task("Second Task")->setValue(QStringLiteral("Renamed"), VLTaskName,
                VLChange::Notify | VLChange::RegisterUndo, nullptr);
        },
        [](PresentationPlan &plan) { return QVariant::fromValue(plan.task("Renamed")); } },
    { "task inserted", "taskListChanged()", [](PresentationPlan &plan) { plan.project->createTaskAtRow(2); }, {} },
    { "summary collapsed", "taskListChanged()",
        [](PresentationPlan &plan) {
            plan.project->collapseTasksAtRows({ plan.project->outline().rowForTask(plan.task("First Task")) });
        },
        {} },
    { "resource renamed", "resourceChanged(VLResource*)",
        [](PresentationPlan &plan) {
            firstResource(plan)->setValue(QStringLiteral("Crane"), VLResourceName,
                VLChange::Notify | VLChange::RegisterUndo, nullptr);
        },
        [](PresentationPlan &plan) {
            return QVariant::fromValue(plan.project->resourceList().resourceWithName(QStringLiteral("Crane")));
        } },
    { "assignment noted", "assignmentChanged(VLAssignment*)",
        [](PresentationPlan &plan) {
            plan.task("Second Task")->assignments().first()->setValue(QStringLiteral("Bring the crane"),
                VLAssignmentNotes, VLChange::Notify | VLChange::RegisterUndo, nullptr);
        },
        [](PresentationPlan &plan) {
            return QVariant::fromValue(plan.task("Second Task")->assignments().first().get());
        } },
    { "resource created", "resourceListChanged(QString,VLResource*)",
        [](PresentationPlan &plan) { plan.project->createResources(1, VLResourceKind::Work, 0); }, {} },
    { "view switched", "currentViewChanged(QString)",
        [](PresentationPlan &plan) { VLPresentation::of(*plan.project).setCurrentViewName(VLResourceSheetViewName); },
        [](PresentationPlan &) { return QVariant(VLResourceSheetViewName); } },
    { "filter chosen", "filterChanged()",
        [](PresentationPlan &plan) { VLPresentation::of(*plan.project).setCurrentFilterName(VLTaskFilterMilestones); },
        {} },
    { "column hidden", "columnsChanged(VLContentViewDisplayConfig*,QString,VLColumnDescription*)",
        [](PresentationPlan &plan) {
            auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*plan.project).currentConfig());
            const auto columns = config->columnsForTableWithName(config->currentTableName()).value();
            config->hideColumnWithName(columns.last()->identifier(), config->currentTableName());
        },
        [](PresentationPlan &plan) { return QVariant::fromValue(VLPresentation::of(*plan.project).currentConfig()); } },
    { "edit undone", "undoStateChanged()",
        [](PresentationPlan &plan) {
            plan.task("Second Task")->setValue(QStringLiteral("Renamed"), VLTaskName,
                VLChange::Notify | VLChange::RegisterUndo, nullptr);
            plan.endCommand();
            plan.undoManager.undo();
        },
        {} },
};

} // namespace

TEST(DocumentSignals, CoreChangesArriveAsTheirTypedSignals)
{
    for (const FacadeCase &test : facadeCases) {
        SCOPED_TRACE(test.name);
        PresentationPlan plan;
        ASSERT_TRUE(plan.loaded);
        QSignalSpy spy(plan.facade(), QByteArray("2") + test.signal);
        ASSERT_TRUE(spy.isValid());
        test.act(plan);
        ASSERT_GE(spy.count(), 1);
        if (test.argument) {
            EXPECT_EQ(spy.last().at(0), test.argument(plan));
        }
    }
}

TEST(DocumentSignals, HearsOnlyItsOwnDocument)
{
    PresentationPlan shown;
    PresentationPlan other;
    ASSERT_TRUE(shown.loaded && other.loaded);
    QSignalSpy changed(shown.facade(), &VLDocumentSignals::taskChanged);
    QSignalSpy list(shown.facade(), &VLDocumentSignals::taskListChanged);
    QSignalSpy undo(shown.facade(), &VLDocumentSignals::undoStateChanged);
    other.task("Second Task")->setValue(
        QStringLiteral("Renamed"), VLTaskName, VLChange::Notify | VLChange::RegisterUndo, nullptr);
    other.project->createTaskAtRow(1);
    other.endCommand();
    other.undoManager.undo();
    EXPECT_EQ(changed.count() + list.count() + undo.count(), 0);
}

TEST(DocumentSignals, GoesWithItsDocumentAndLeavesNoObserver)
{
    const auto observers = [] { return VLNotificationCenter::defaultCenter().observerCount(); };
    const int before = observers();
    {
        PresentationPlan plan;
        // A document no window shows makes no facade and observes nothing.
        const int withoutFacade = observers();
        plan.facade();
        EXPECT_GT(observers(), withoutFacade);
    }
    EXPECT_EQ(observers(), before);
}
