// The network diagram on the tests' own plan, offscreen: boxes painted in the
// cells the layout gives them (shifted one column with the project summary
// hidden), link routes and arrowheads, the arrow keys from box to box, the
// mouse selection and the summary marks, commands undone in one step, the
// enabling rules on the project summary, copy and paste of a task, the view
// state, the selection across a new layout, a diagram wider than a widget
// may be, and styles dropped from another document.
#include "FixturePlan.h"
#include "NetworkViewTestSupport.h"

#include "VLBoxMagnifier.h"
#include "VLBoxStyle.h"
#include "VLClipView.h"
#include "VLLink.h"
#include "VLNetworkDrawing.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

class NetworkViewTest : public ::testing::Test
{
protected:
    NetworkViewTestWindow w;

    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(w.open(fixturePlanXML(), &failure)) << failure.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.scrollView.get()));
        ASSERT_GT(w.view->layout().numberOfBoxes(), 10);
        w.document.undoManager().runLoopPassEnded();
    }

    const VLNetworkLayout &layout() const { return w.view->layout(); }
    VLTask *task(const char *name) const
    {
        VLTask *found = w.taskNamed(QString::fromUtf8(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void select(const char *name) { w.view->selectBox(task(name), false); }
    // Where a click on the box lands in the widget, at the current scroll position.
    QPoint centerOf(const char *name) const
    {
        return w.view->mapRectFromCanvas(w.view->shownRectForTask(task(name))).center().toPoint();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w.view, Qt::Key(key), modifiers);
    }
    void setShowsProjectSummary(bool shows)
    {
        w.config->setShowsProjectSummary(shows);
        ASSERT_EQ(w.view->startIndex(), shows ? 0 : 1);
    }
    qsizetype taskCount() const { return w.project.tasks().size(); }
};

// Ink of a part of the picture: pixels that differ from the background.
int inkIn(const QImage &image, const QRect &area, const QColor &background)
{
    int ink = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            if (QColor(image.pixel(x, y)) != background)
                ++ink;
    return ink;
}

} // namespace

TEST_F(NetworkViewTest, BoxesArePaintedInTheirCellsShiftedWhileTheProjectSummaryIsHidden)
{
    for (const bool shows : { false, true }) {
        SCOPED_TRACE(shows ? "project summary shown" : "project summary hidden");
        setShowsProjectSummary(shows);
        const QSizeF content = w.view->contentSize();
        const QImage image = w.picture(QRectF(QPointF(0, 0), content));
        const QColor background = w.config->effectiveBackgroundColor();
        const double pitch = double(layout().columnPitch());
        for (qint64 row = 0; row < layout().rowCount(); ++row) {
            for (qint64 column = w.view->startIndex(); column < layout().columnCount(); ++column) {
                const QRectF cell = layout().cellRect(row, column).translated(shows ? 0 : -pitch, 0);
                EXPECT_EQ(w.view->shownRectForCell(row, column), cell);
                // The upper third of a cell holds box text only: links run
                // through the middle.
                const QRect upper = cell.adjusted(3, 3, -3, -cell.height() * 2 / 3).toRect();
                const VLTask *placed = layout().taskAt(row, column);
                if (placed) {
                    EXPECT_GT(inkIn(image, upper, background), 20) << qPrintable(placed->name());
                    EXPECT_EQ(w.view->boxAtPoint(cell.center()), placed);
                } else {
                    EXPECT_EQ(inkIn(image, upper, background), 0) << row << "," << column;
                }
            }
        }
        // The project summary's box shows only while it is shown, in cell (0, 0).
        const QRectF first = layout().cellRect(0, 0);
        EXPECT_EQ(w.view->boxAtPoint(first.center()) == w.project.projectTask(), shows);
    }
}

TEST_F(NetworkViewTest, LinksBendHalfASpacingRightOfThePredecessorAndArrowHeadsGrow)
{
    const QRectF predecessor(21, 21, 221, 61);
    const QList<QPointF> straight = VLNetworkDrawing::linkRoute(predecessor, predecessor.translated(242, 0), 21, 61);
    EXPECT_EQ(straight, QList<QPointF>({ QPointF(242, 51.5), QPointF(262, 51.5) }));
    const QList<QPointF> bent = VLNetworkDrawing::linkRoute(predecessor, predecessor.translated(242, 82), 21, 61);
    EXPECT_EQ(bent, QList<QPointF>({ QPointF(242, 51.5), QPointF(251.5, 51.5), QPointF(251.5, 133.5),
                        QPointF(262, 133.5) }));
    struct Case {
        double scale;
        double half;
    };
    for (const Case &c : { Case { 0.5, 3 }, Case { 0.8, 3 }, Case { 1.0, 5 }, Case { 1.25, 7 }, Case { 2.0, 10 } })
        EXPECT_EQ(VLNetworkView::arrowHeadSize(c.scale), c.half) << c.scale;

    // Every drawn link ends at its successor's left edge in the middle of
    // the box: there the picture has the arrow's ink.
    const QImage image = w.picture(QRectF(QPointF(0, 0), w.view->contentSize()));
    const QColor background = w.config->effectiveBackgroundColor();
    int checked = 0;
    for (VLLink *link : layout().links()) {
        if (!link->successor()->isVisible() || !link->predecessor()->isVisible())
            continue;
        const QRectF to = w.view->shownRectForTask(link->successor());
        if (to.isNull() || to.left() < 10)
            continue;
        const QPoint tip(int(to.left()) - 3, int(to.top() + to.height() / 2));
        EXPECT_GT(inkIn(image, QRect(tip - QPoint(1, 1), QSize(3, 3)), background), 0)
            << qPrintable(link->successor()->name());
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

TEST_F(NetworkViewTest, ArrowKeysMoveFromBoxToBoxAndBeepAtTheEdges)
{
    // Each move starts from the box on the left, with the key, and ends on
    // the box on the right (the same box: the move beeped).
    struct Case {
        const char *from;
        int key;
        const char *to;
    };
    const Case cases[] = {
        { "First Task", Qt::Key_Right, "Second Task" },
        { "Second Task", Qt::Key_Left, "First Task" },
        { "First Task", Qt::Key_Left, "First Task" },
        { "First Task", Qt::Key_Up, "First Task" },
        { "Related Task 1a", Qt::Key_Right, "Related Task 1b" },
        { "Related Task 1b", Qt::Key_Left, "Related Task 1a" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        select(c.from);
        ASSERT_EQ(w.selectedName(), QString::fromUtf8(c.from));
        key(c.key);
        EXPECT_EQ(w.selectedName(), QString::fromUtf8(c.to));
    }
    // Down goes to the nearest box of the row below ("Third task" sits
    // below "Second Task", one column right of "First Task"), Up to the
    // nearest box of the row above.
    select("First Task");
    key(Qt::Key_Down);
    EXPECT_EQ(w.selectedName(), QStringLiteral("Third task"));
    key(Qt::Key_Up);
    EXPECT_EQ(w.selectedName(), QStringLiteral("Second Task"));
    // Shift extends; from nothing selected an arrow selects the first box.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(w.view->selectedBoxes().size(), 2u);
    w.view->deselectAllBoxes();
    key(Qt::Key_Down);
    EXPECT_EQ(w.selectedName(), QStringLiteral("First Task"));
    // Previous and next follow the placement order.
    EXPECT_FALSE(w.view->canGoToPreviousItem());
    ASSERT_TRUE(w.view->canGoToNextItem());
    w.view->goToNextItem();
    EXPECT_EQ(w.view->selectedBoxes(), std::set<qint64>({ layout().boxes().at(2)->taskId() }));
    w.view->goToPreviousItem();
    EXPECT_EQ(w.selectedName(), QStringLiteral("First Task"));
}

TEST_F(NetworkViewTest, MouseSelectsTogglesSweepsAndClearsAndTheMarkFoldsASummary)
{
    QTest::mouseClick(w.view, Qt::LeftButton, {}, centerOf("Related Task 1a"));
    EXPECT_EQ(w.selectedName(), QStringLiteral("Related Task 1a"));
    const qint64 row = w.project.visibleTasks().indexOf(w.project.tasks().at(task("Related Task 1a")->taskId()));
    EXPECT_EQ(w.view->selectedRows(), std::set<qint64>({ row }));

    QTest::mouseClick(w.view, Qt::LeftButton, Qt::ControlModifier, centerOf("Related Task 2a"));
    EXPECT_EQ(w.view->selectedBoxes().size(), 2u);
    QTest::mouseClick(w.view, Qt::LeftButton, Qt::ControlModifier, centerOf("Related Task 2a"));
    EXPECT_EQ(w.selectedName(), QStringLiteral("Related Task 1a"));

    // Shift sweeps the cells between the selection and the click.
    QTest::mouseClick(w.view, Qt::LeftButton, Qt::ShiftModifier, centerOf("Related Task 1b"));
    EXPECT_EQ(w.view->selectedBoxes(),
        std::set<qint64>({ task("Related Task 1a")->taskId(), task("Related Task 1b")->taskId() }));

    // Empty space clears.
    const QSizeF content = w.view->contentSize();
    QTest::mouseClick(w.view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.view->selectedBoxes().empty());
    Q_UNUSED(content);

    // The summary's mark folds it; its children leave the diagram, the
    // selection stays.
    select("First Task");
    VLTask *summary = task("First Task");
    ASSERT_TRUE(summary->summary() && summary->isExpanded());
    ASSERT_TRUE(layout().hasBox(task("Second Task")));
    const QRectF box = w.view->mapRectFromCanvas(w.view->shownRectForTask(summary));
    QTest::mouseClick(w.view, Qt::LeftButton, {}, (box.topLeft() + QPointF(4, 4)).toPoint());
    EXPECT_FALSE(summary->isExpanded());
    EXPECT_FALSE(layout().hasBox(task("Second Task")));
    EXPECT_EQ(w.selectedName(), QStringLiteral("First Task"));
    QTest::mouseClick(w.view, Qt::LeftButton, {},
        (w.view->mapRectFromCanvas(w.view->shownRectForTask(summary)).topLeft() + QPointF(4, 4)).toPoint());
    EXPECT_TRUE(summary->isExpanded());
    EXPECT_TRUE(layout().hasBox(task("Second Task")));
}

TEST_F(NetworkViewTest, CommandsActOnTheSelectedTasksInOneUndoStep)
{
    VLUndoManager &undo = w.document.undoManager();
    // Move forward one day.
    select("Related Task 1a");
    VLTask *moved = task("Related Task 1a");
    const VLDateTime start = moved->start();
    ASSERT_TRUE(w.view->validateAction(QStringLiteral("tasksMoveForwardOneDay")));
    EXPECT_TRUE(w.view->performAction(QStringLiteral("tasksMoveForwardOneDay")));
    EXPECT_GT(moved->start(), start);
    undo.runLoopPassEnded();
    undo.undo();
    EXPECT_EQ(moved->start(), start);

    // Link two tasks chosen with Ctrl, then undo.
    select("Related Task 2b");
    QTest::mouseClick(w.view, Qt::LeftButton, Qt::ControlModifier, centerOf("Related Task 3a"));
    const qsizetype links = w.project.links().size();
    ASSERT_TRUE(w.view->validateAction(QStringLiteral("tasksFSLink")));
    w.view->performAction(QStringLiteral("tasksFSLink"));
    EXPECT_EQ(w.project.links().size(), links + 1);
    undo.runLoopPassEnded();
    undo.undo();
    EXPECT_EQ(w.project.links().size(), links);

    // Delete, then undo: the task and its box come back.
    select("Third task");
    const qsizetype count = taskCount();
    w.view->performAction(QStringLiteral("deleteItem"));
    EXPECT_EQ(taskCount(), count - 1);
    EXPECT_EQ(w.taskNamed(QStringLiteral("Third task")), nullptr);
    undo.runLoopPassEnded();
    undo.undo();
    EXPECT_EQ(taskCount(), count);
    EXPECT_TRUE(layout().hasBox(task("Third task")));

    // A command sent while disabled changes nothing.
    w.view->deselectAllBoxes();
    EXPECT_FALSE(w.view->validateAction(QStringLiteral("deleteItem")));
    w.view->performAction(QStringLiteral("deleteItem"));
    EXPECT_EQ(taskCount(), count);
    EXPECT_FALSE(w.view->performAction(QStringLiteral("noSuchCommand")));
}

TEST_F(NetworkViewTest, ProjectSummaryBoxTakesNoCopyDeleteEditClearOrPaste)
{
    setShowsProjectSummary(true);
    select("First Task");
    w.view->copy();
    w.view->selectBox(w.project.projectTask(), false);
    ASSERT_EQ(w.view->selectedRows(), std::set<qint64>({ 0 }));
    for (const char *action : { "copy", "deleteItem", "editItem", "taskClear", "paste" })
        EXPECT_FALSE(w.view->validateAction(QString::fromLatin1(action))) << action;
    for (const char *action : { "createNewTask", "expandAllChilds", "taskGotoTask" })
        EXPECT_TRUE(w.view->validateAction(QString::fromLatin1(action))) << action;
    const qsizetype count = taskCount();
    w.view->performAction(QStringLiteral("paste"));
    EXPECT_EQ(taskCount(), count);
}

TEST_F(NetworkViewTest, ACopiedTaskIsPastedAsANewTaskUndoneInOneStep)
{
    VLUndoManager &undo = w.document.undoManager();
    select("Related Task 1b");
    w.view->copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(VLTaskPBoardType));
    select("Related Task 2a");
    ASSERT_TRUE(w.view->validateAction(QStringLiteral("paste")));
    const qsizetype count = taskCount();
    w.view->performAction(QStringLiteral("paste"));
    ASSERT_EQ(taskCount(), count + 1);
    // The copy is laid out with a box of its own.
    VLTask *original = task("Related Task 1b");
    const VLTask *copy = nullptr;
    for (const auto &t : w.project.tasks())
        if (t->name() == QStringLiteral("Related Task 1b") && t.get() != original)
            copy = t.get();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(layout().hasBox(copy));
    undo.runLoopPassEnded();
    undo.undo();
    EXPECT_EQ(taskCount(), count);

    // Copy with nothing selected forgets the copied tasks: a paste then
    // makes nothing.
    w.view->deselectAllBoxes();
    w.view->copy();
    select("Related Task 2a");
    w.view->performAction(QStringLiteral("paste"));
    EXPECT_EQ(taskCount(), count);
}

TEST_F(NetworkViewTest, ViewStateAndNewLayoutsKeepTheSelectionOfShownTasks)
{
    select("Second Task");
    QTest::mouseClick(w.view, Qt::LeftButton, Qt::ControlModifier, centerOf("Related Task 1a"));
    const QVariantMap state = w.view->viewState();
    ASSERT_TRUE(state.contains(QStringLiteral("VLSelectedBoxes")));
    w.view->deselectAllBoxes();
    w.view->setViewState(state);
    EXPECT_EQ(w.view->selectedBoxes(),
        std::set<qint64>({ task("Second Task")->taskId(), task("Related Task 1a")->taskId() }));
    EXPECT_EQ(w.view->selectedRows().size(), 2u);
    w.view->setViewState(std::nullopt);
    w.view->setViewState(QVariantMap());
    EXPECT_EQ(w.view->selectedBoxes().size(), 2u);

    // Folding "First Task" hides "Second Task": it leaves the selection.
    w.project.collapseTasksAtRows({ w.project.visibleTasks().indexOf(w.project.tasks().at(task("First Task")->taskId())) });
    EXPECT_EQ(w.view->selectedBoxes(), std::set<qint64>({ task("Related Task 1a")->taskId() }));
    EXPECT_FALSE(w.view->selectedRect().isNull());
    EXPECT_EQ(w.view->selectedRect(), w.view->shownRectForTask(task("Related Task 1a")));
}

TEST_F(NetworkViewTest, TheFindBarSelectsBoxesWhoseTextHoldsTheString)
{
    EXPECT_TRUE(w.view->performAction(QStringLiteral("performFindPanelAction")));
    ASSERT_TRUE(w.view->isFindBarVisible());
    QLineEdit *field = w.view->findField();
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("Related Task 2"));
    const QString first = w.selectedName();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Related Task 2"))) << qPrintable(first);
    // Return goes on to the other box that holds the text, then no further.
    QTest::keyClick(field, Qt::Key_Return);
    const QString second = w.selectedName();
    EXPECT_TRUE(second.startsWith(QStringLiteral("Related Task 2"))) << qPrintable(second);
    EXPECT_NE(second, first);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(w.selectedName(), second);
    // A string no box holds keeps the selection.
    QTest::keyClicks(field, QStringLiteral("zzz"));
    EXPECT_EQ(w.selectedName(), second);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(w.view->isFindBarVisible());
}

TEST_F(NetworkViewTest, AltShowsTheMagnifierOverTheSelectedBoxOnlyWhileZoomedOut)
{
    select("Related Task 1a");
    struct Case {
        double scale;
        bool shown;
    };
    for (const Case &c : { Case { 0.75, true }, Case { 1.0, true }, Case { 1.25, false } }) {
        SCOPED_TRACE(c.scale);
        w.config->setScaleFactor(c.scale);
        ASSERT_EQ(w.view->scaleFactor(), c.scale);
        QTest::keyPress(w.view, Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(VLBoxMagnifierWindow::isPanelVisible(), c.shown);
        if (c.shown)
            EXPECT_EQ(VLBoxMagnifierWindow::sharedPanel()->magnifierView()->task(), task("Related Task 1a"));
        QTest::keyRelease(w.view, Qt::Key_Alt);
        EXPECT_FALSE(VLBoxMagnifierWindow::isPanelVisible());
    }
    // Nothing selected: nothing to magnify.
    w.config->setScaleFactor(0.75);
    w.view->deselectAllBoxes();
    QTest::keyPress(w.view, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(VLBoxMagnifierWindow::isPanelVisible());
    QTest::keyRelease(w.view, Qt::Key_Alt);
}

// A chain of tasks at a high zoom is far wider than a widget may be (16,777,215
// points): the diagram stays a widget of the size that shows, scrolls to its
// last box, paints it there and selects it by a click on it.
TEST(NetworkViewCanvasTest, ADiagramWiderThanAWidgetMayBeScrollsToItsLastBoxAndSelectsItByAClick)
{
    NetworkViewTestWindow w;
    constexpr qint64 count = 18000;
    VLTask *previous = nullptr;
    VLTask *last = nullptr;
    w.project.modes().setMultipleLinks(true);
    for (qint64 i = 0; i < count; ++i) {
        VLTaskPtr task = VLTask::taskWithProject(&w.project, QStringLiteral("T%1").arg(i), w.project.startDate(), 480);
        ASSERT_TRUE(w.project.addTask(task, w.project.projectTask()));
        if (previous)
            w.project.addLink(std::make_shared<VLLink>(&w.project, previous, task.get(), VLLinkType::FinishToStart),
                VLChange::None);
        previous = last = task.get();
    }
    w.project.modes().setMultipleLinks(false);
    w.project.recalcProjectWithRootTask(nullptr, true); // numbers the tasks
    w.project.applyTaskFilter();
    QString failure;
    ASSERT_TRUE(w.show(&failure, QSize(1400, 700))) << failure.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.scrollView.get()));
    w.config->setScaleFactor(4.0);
    ASSERT_EQ(w.view->scaleFactor(), 4.0);
    // (A hidden project summary leaves its column's width at the end.)
    w.config->setShowsProjectSummary(true);
    ASSERT_EQ(w.view->startIndex(), 0);
    ASSERT_EQ(w.view->layout().cellOfTask(last), (VLNetworkCell { 0, count }));

    const QSizeF canvas = w.view->canvasSize();
    EXPECT_GT(canvas.width(), double(QWIDGETSIZE_MAX));
    VLClipView *clip = w.scrollView->contentClipView();
    ASSERT_TRUE(clip);
    EXPECT_EQ(w.view->size(), clip->size());
    EXPECT_EQ(clip->documentSize(), canvas);

    // The scroll bar's end shows the last box.
    w.scrollView->scrollClipViewToPoint(clip, QPointF(canvas.width(), 0));
    EXPECT_EQ(w.view->canvasOrigin().x(), canvas.width() - clip->width());
    const QRectF box = w.view->mapRectFromCanvas(w.view->shownRectForTask(last));
    ASSERT_TRUE(QRectF(w.view->rect()).contains(box)) << box.x() << " " << box.y();

    // It is painted where it shows.
    const QImage shown = w.view->grab().toImage();
    const QColor background = w.config->effectiveBackgroundColor();
    const QRect upper = box.adjusted(3, 3, -3, -box.height() * 2 / 3).toRect();
    EXPECT_GT(inkIn(shown, upper, background), 20);

    QTest::mouseClick(w.view, Qt::LeftButton, Qt::NoModifier, box.center().toPoint());
    EXPECT_EQ(w.selectedName(), QStringLiteral("T%1").arg(count - 1));

    // Left arrow walks back along the chain; the box before comes into view.
    QTest::keyClick(w.view, Qt::Key_Left);
    EXPECT_EQ(w.selectedName(), QStringLiteral("T%1").arg(count - 2));
    const QRectF before = w.view->mapRectFromCanvas(w.view->shownRectForTask(w.taskNamed(w.selectedName())));
    EXPECT_TRUE(QRectF(w.view->rect()).contains(before));

    // Back to the first box (the project summary's), by the view's own
    // scrolling.
    w.view->selectFirstBox(false);
    EXPECT_EQ(w.selectedName(), w.project.projectTask()->name());
    EXPECT_TRUE(QRectF(w.view->rect()).contains(w.view->mapRectFromCanvas(w.view->shownRectForTask(w.project.projectTask()))));
    EXPECT_EQ(w.view->canvasOrigin(), QPointF(0, 0));
}

// A style dropped on a box from another document: one that looks like this
// document's style of its key is that style; one that only shares the key
// joins this document's styles as a copy under a key of its own. The
// dropped style itself is left alone.
TEST_F(NetworkViewTest, AStyleDroppedFromAnotherDocumentKeepsItsOwnLook)
{
    VLStyleManager *manager = w.view->styleManager();
    ASSERT_TRUE(manager);
    const VLStyleManager::StylePtr mine = manager->addNewCustomStyle();
    const QString key = mine->key();
    const QColor myFill = mine->boxStyle()->fillColor();
    VLStyleManager::StylePtr dropped;
    VLNetworkViewHooks hooks = w.view->hooks();
    hooks.draggedStyle = [&dropped](const QByteArray &) -> std::shared_ptr<VLEntryStyle> { return dropped; };
    w.view->setHooks(hooks);
    QMimeData data;
    data.setData(VLEntryStylePBoardType, QByteArray("1"));
    const QString viewName = w.config->name();

    struct Case {
        const char *name;
        const char *task;
        bool sameLook;
    };
    for (const Case &c : { Case { "same look", "Related Task 1a", true }, Case { "another look", "Related Task 2a", false } }) {
        SCOPED_TRACE(c.name);
        dropped = mine->copy();
        if (!c.sameLook)
            dropped->boxStyle()->setFillColor(QColor(250, 200, 40));
        const qsizetype styles = manager->customStyles().size();
        VLTask *target = task(c.task);
        ASSERT_TRUE(w.view->performDrop(&data, w.view->shownRectForTask(target).center()));
        const QString given = target->customStyleNameForView(viewName);
        EXPECT_EQ(given == key, c.sameLook) << qPrintable(given);
        ASSERT_TRUE(manager->styleWithName(given));
        EXPECT_TRUE(manager->styleWithName(given)->isEqual(*dropped));
        EXPECT_EQ(manager->customStyles().size(), styles + (c.sameLook ? 0 : 1));
        EXPECT_EQ(dropped->key(), key);
        EXPECT_EQ(mine->boxStyle()->fillColor(), myFill);
    }
}
