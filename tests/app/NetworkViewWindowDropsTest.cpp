// Resources dragged from a resource table onto a box of the network diagram,
// in the real window on the sample plan: the diagram takes the drag over a
// box and the drop opens the new-assignments dialog for the box's task with
// the dropped resource; beside every box the drag is refused.
#include "DocumentTestSupport.h"

#include "VLAssignment.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLAssignmentTableView.h"
#include "VLCopiedEntries.h"
#include "VLNetworkView.h"
#include "VLNewAssignmentsController.h"
#include "VLResource.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QAbstractButton>

using namespace documenttest;

TEST(NetworkViewWindowDrops, AResourceDroppedOnABoxOpensTheNewAssignmentsDialogForItsTask)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SamplePlanWindow, w);
    w.choose(VLTaskNetworkDiagramViewName);
    auto *content = dynamic_cast<VLContentViewNetworkView *>(w.window->currentView());
    ASSERT_NE(content, nullptr);
    VLNetworkView *network = content->networkView();
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    std::shared_ptr<VLResource> resource;
    for (const auto &candidate : w.plan().resources())
        if (candidate->name() == QStringLiteral("Second Resource"))
            resource = candidate;
    ASSERT_TRUE(task && resource);
    const QRectF box = network->shownRectForTask(task);
    ASSERT_FALSE(box.isNull());

    // What a row drag from a resource table carries.
    VLCopiedEntries::clear();
    VLCopiedEntries::append(resource.get());
    QMimeData data;
    data.setData(VLResourcePBoardType, resource->pasteboardIdentifier().toUtf8());
    const QPoint beside = (box.topLeft() - QPointF(4, 4)).toPoint();
    QDragEnterEvent besideEnter(beside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(network, &besideEnter);
    EXPECT_FALSE(besideEnter.isAccepted()) << "no box there";

    QDragEnterEvent enter(box.center().toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(network, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the diagram takes the dragged resource over the box";
    QDropEvent drop(box.center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(network, &drop);

    VLNewAssignmentsController *dialog = nullptr;
    for (auto *shown : w.window->window()->findChildren<VLNewAssignmentsController *>())
        if (shown->isVisible())
            dialog = shown;
    ASSERT_NE(dialog, nullptr) << "the drop opens the new-assignments dialog";
    EXPECT_EQ(dialog->task(), task);
    ASSERT_EQ(dialog->workAssignmentsTable()->rowCount(), 1);
    auto *prepared = dynamic_cast<VLAssignment *>(dialog->workAssignmentsTable()->entryAtIndex(0));
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->resource(), resource.get());
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("ok")), Qt::LeftButton);
    bool assigned = false;
    for (const auto &assignment : task->assignments())
        assigned = assigned || assignment->resource() == resource.get();
    EXPECT_TRUE(assigned);
    VLCopiedEntries::clear();
}
