// The network diagram reached as a user reaches it: sample.xml opened through
// File > Open, View > Network Diagram chosen from the menu bar, boxes walked
// with the arrow keys, a task copied and pasted with the keyboard as one
// undoable step, and the diagram following the undo.
#include "DocumentTestSupport.h"

#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLNetworkLayout.h"
#include "VLNetworkView.h"
#include "VLUndoManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

class NetworkViewEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString sample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
        if (!QFileInfo::exists(sample))
            GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";
        opened = shell.open(sample);
        ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
        window = dynamic_cast<VLDocumentWindowController *>(opened.document->controller());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
        // View > Network Diagram.
        QAction *views = findMenuItem(window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentView"));
        ASSERT_TRUE(views && views->menu());
        const int index = int(VLPresentation::standartViewNames().indexOf(VLTaskNetworkDiagramViewName));
        ASSERT_GE(index, 0);
        views->menu()->actions().at(index)->trigger();
        auto *content = dynamic_cast<VLContentViewNetworkView *>(window->currentView());
        ASSERT_TRUE(content);
        network = content->networkView();
        ASSERT_TRUE(network);
        ASSERT_TRUE(QTest::qWaitFor([this] { return network->hasFocus(); }, 5000));
        plan().undoManager()->runLoopPassEnded();
    }
    void TearDown() override
    {
        if (opened.document)
            opened.document->close();
    }

    VLProject &plan() const { return opened.document->plan(); }
    QString selectedName() const
    {
        if (network->selectedBoxes().size() != 1)
            return QString();
        const qint64 id = *network->selectedBoxes().begin();
        for (const auto &task : plan().tasks())
            if (task->taskId() == id)
                return task->name();
        return QString();
    }
    // The task the window's commands see selected.
    QString windowSelection() const
    {
        const std::set<qint64> rows = window->currentView()->selectedTasks();
        if (rows.size() != 1)
            return QString();
        auto *task = dynamic_cast<VLTask *>(window->currentView()->entryAtIndex(*rows.begin()));
        return task ? task->name() : QString();
    }

    Shell shell;
    Shell::Opened opened;
    VLDocumentWindowController *window = nullptr;
    VLNetworkView *network = nullptr;
};

} // namespace

TEST_F(NetworkViewEndToEnd, ArrowKeysWalkTheBoxesAndTheWindowSeesTheSelection)
{
    const VLNetworkLayout &layout = network->layout();
    ASSERT_GT(layout.numberOfBoxes(), 10);
    // From nothing, the first arrow selects the first shown box.
    QTest::keyClick(network, Qt::Key_Right);
    // (Cell 0 holds the project summary, shown or not.)
    const VLTask *first
        = layout.taskAt(0, network->startIndex() == 0 ? 0 : layout.nextValidColumnIndexForIndex(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(selectedName(), first->name());
    EXPECT_EQ(windowSelection(), first->name());
    // Right walks along the first row, box by box, as the layout places them.
    VLNetworkCell cell = layout.cellOfTask(first);
    int steps = 0;
    while (cell.column < layout.lastValidColumnIndex(0) && steps < 5) {
        const qint64 next = layout.nextValidColumnIndexForIndex(0, cell.column);
        QTest::keyClick(network, Qt::Key_Right);
        EXPECT_EQ(selectedName(), layout.taskAt(0, next)->name());
        cell = { 0, next };
        ++steps;
    }
    EXPECT_GT(steps, 0);
    // Down goes to the row below, to the box nearest the same column; Up
    // comes back to the first row.
    QTest::keyClick(network, Qt::Key_Down);
    const VLNetworkCell below = layout.cellOfTask(taskNamed(plan(), selectedName()));
    EXPECT_EQ(below.row, 1);
    EXPECT_EQ(windowSelection(), selectedName());
    QTest::keyClick(network, Qt::Key_Up);
    EXPECT_EQ(layout.cellOfTask(taskNamed(plan(), selectedName())).row, 0);
    // Shift+Left extends the selection by the box to the left.
    QTest::keyClick(network, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(network->selectedBoxes().size(), 2u);
    EXPECT_EQ(window->currentView()->selectedTasks().size(), 2u);
}

TEST_F(NetworkViewEndToEnd, ATaskCopiedAndPastedByKeyIsANewTaskUndoneInOneStep)
{
    VLTask *source = taskNamed(plan(), QStringLiteral("Related Task 1a"));
    if (!source) {
        // Any ordinary task of the plan will do.
        for (const auto &task : plan().tasks())
            if (!task->summary() && network->layout().hasBox(task.get()) && task.get() != plan().projectTask()) {
                source = task.get();
                break;
            }
    }
    ASSERT_TRUE(source);
    // Chosen with the mouse, copied with Ctrl+C.
    network->scrollBoxInView(source);
    const QRectF box = network->mapRectFromCanvas(network->shownRectForTask(source));
    QTest::mouseClick(network, Qt::LeftButton, {}, box.center().toPoint());
    ASSERT_EQ(selectedName(), source->name());
    QTest::keyClick(network, Qt::Key_C, Qt::ControlModifier);

    const qsizetype count = plan().tasks().size();
    const qint64 boxes = network->layout().numberOfBoxes();
    QTest::keyClick(network, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plan().tasks().size(), count + 1);
    EXPECT_EQ(network->layout().numberOfBoxes(), boxes + 1);
    int named = 0;
    for (const auto &task : plan().tasks())
        named += task->name() == source->name();
    EXPECT_EQ(named, 2);

    // One undo step takes the pasted task away again.
    VLUndoManager &undo = *plan().undoManager();
    undo.runLoopPassEnded();
    ASSERT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_EQ(plan().tasks().size(), count);
    EXPECT_EQ(network->layout().numberOfBoxes(), boxes);
}

// The picture of the view (image and PDF export, the preview in the file) is
// the whole diagram, whatever part of it shows, and shows no selection.
TEST_F(NetworkViewEndToEnd, ThePictureOfTheViewIsTheWholeDiagramWithoutTheSelection)
{
    VLContentView *content = window->currentView();
    const QImage unselected = content->imageRepresentationWithMaxSize(QSizeF());
    ASSERT_FALSE(unselected.isNull());
    EXPECT_EQ(QSizeF(unselected.size()), network->contentSize());

    // A box chosen with the mouse shows as selected on the screen...
    const VLTask *chosen = nullptr;
    for (VLTask *task : network->layout().boxes())
        if (task != plan().projectTask() && !task->summary()) {
            chosen = task;
            break;
        }
    ASSERT_TRUE(chosen);
    network->scrollBoxInView(chosen);
    const QRectF shown = network->mapRectFromCanvas(network->shownRectForTask(chosen));
    const QImage before = network->grab().toImage();
    QTest::mouseClick(network, Qt::LeftButton, {}, shown.center().toPoint());
    ASSERT_EQ(selectedName(), chosen->name());
    const QImage after = network->grab().toImage();
    // Right of the text, between two fields.
    const QPoint inside = (shown.topLeft() + QPointF(shown.width() - 6, shown.height() * 0.4)).toPoint();
    EXPECT_NE(before.pixelColor(inside * before.devicePixelRatio()), after.pixelColor(inside * after.devicePixelRatio()));

    // ...and not in the picture, which is as it was; the selection stays.
    EXPECT_EQ(content->imageRepresentationWithMaxSize(QSizeF()), unselected);
    EXPECT_EQ(selectedName(), chosen->name());
    const QByteArray pdf = content->pdfRepresentation();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(selectedName(), chosen->name());
}
