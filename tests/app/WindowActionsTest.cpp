// The document window's own commands as a user reaches them on a real plan:
// sheets on the window with what they are handed, moving task parts and
// baselines with undo, new entries in the view that shows them (switching
// views first), copying a task's styles to others, the zoom by command, key,
// wheel and pinch, and the rules that enable the window's items.
#include "DocumentTestSupport.h"

#include "VLBarStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProjectInfo.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTextView.h"
#include "VLUndoManager.h"
#include "VLWindowZoom.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <QFileInfo>

using namespace documenttest;

namespace {

// The sample plan opened as File > Open opens it, in its window.
struct SampleWindow : SamplePlanWindow {
    static bool available() { return QFileInfo::exists(samplePath()); }

    bool open()
    {
        Shell::Opened opened = shell.open(samplePath());
        document = opened.document;
        window = document ? dynamic_cast<VLDocumentWindowController *>(document->controller()) : nullptr;
        if (!window || !QTest::qWaitForWindowActive(window->window()))
            return false;
        document->undoManager().runLoopPassEnded();
        return true;
    }
    VLPresentation &presentation() const { return VLPresentation::of(document->plan()); }
    QString currentViewName() const { return presentation().currentViewName(); }
    void showViewNamed(const QString &name) const
    {
        window->onViewEntryClicked(name);
        endPass();
    }
    // Returns to the event loop's end of pass: the undo step closes.
    void endPass() const { document->undoManager().runLoopPassEnded(); }
    void undo() const
    {
        endPass();
        document->undoManager().undo();
    }
    double scaleFactor() const { return presentation().currentConfig()->scaleFactor(); }
    QWidget *keyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == window->window() ? focus : window->window();
    }
};

#define OPEN_SAMPLE_WINDOW(name)                                                                                  \
    if (!SampleWindow::available())                                                                               \
        GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";                                                  \
    SampleWindow name;                                                                                            \
    ASSERT_TRUE(name.open())

QList<QDialog *> visibleSheets(QWidget *window)
{
    QList<QDialog *> sheets;
    for (QDialog *sheet : window->findChildren<QDialog *>())
        if (sheet->isVisible())
            sheets.append(sheet);
    return sheets;
}

} // namespace

TEST(WindowActions, SheetsComeUpOnTheWindowWithWhatTheyAreHanded)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    VLTask *first = taskNamed(w.plan(), QStringLiteral("First Task"));
    VLTask *second = taskNamed(w.plan(), QStringLiteral("Second Task"));
    ASSERT_TRUE(first && second);
    w.showViewNamed(VLTaskGanttViewName);
    ASSERT_TRUE(w.grid());
    w.selectEntries({ first, second });
    const std::set<qint64> selected = { w.rowOf(first), w.rowOf(second) };

    // Each comes up window-modal on the plan's window, and the window's
    // commands wait while it is up.
    for (const char *action : { "showProjectOptions", "showWBSCodeDefinitionSheet", "recalcWBSCode", "moveProject",
             "showManageFilterSheet" }) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(c.performCommand(QString::fromLatin1(action)));
        const QList<QDialog *> sheets = visibleSheets(c.window());
        ASSERT_EQ(sheets.size(), 1);
        QDialog *sheet = sheets.first();
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(c.windowShowsSheet());
        EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("recalcWBSCode")));
        EXPECT_FALSE(c.performCommand(QStringLiteral("showProjectOptions")));
        sheet->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(visibleSheets(c.window()).isEmpty());
        EXPECT_FALSE(c.windowShowsSheet());
    }
    (void)selected;

    // Without a selected task the update sheet stays shut; the project's
    // update sheet outside a task view is handed no rows, so its "selected
    // tasks" choice is off.
    w.grid()->unselectAll();
    EXPECT_FALSE(c.performCommand(QStringLiteral("showUpdateTaskSheet")));
    EXPECT_FALSE(c.window()->findChild<QDialog *>(QStringLiteral("VLUpdateTask")));
    w.showViewNamed(VLResourceSheetViewName);
    w.grid()->selectRow(0, false);
    ASSERT_TRUE(c.performCommand(QStringLiteral("showUpdateProjectSheet")));
    auto *update = c.window()->findChild<QDialog *>(QStringLiteral("VLUpdateProject"));
    ASSERT_TRUE(update && update->isVisible());
    EXPECT_FALSE(update->findChild<QWidget *>(QStringLiteral("selectedTasks"))->isEnabled());
    update->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A recurring task is made in its own sheet, over a task view.
    ASSERT_TRUE(c.performCommand(QStringLiteral("createNewRecurringTask")));
    EXPECT_EQ(w.currentViewName(), VLTaskGanttViewName);
    auto *recurring = c.window()->findChild<QDialog *>(QStringLiteral("VLCreateMultipleTasks"));
    ASSERT_TRUE(recurring && recurring->isVisible());
    recurring->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowActions, UnfinishedPartsMoveBehindTheStatusDateOrTheCurrentDateAndUndoBringsThemBack)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    w.showViewNamed(VLTaskGanttViewName);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Second Task"));
    ASSERT_TRUE(task);
    ASSERT_LT(task->percentComplete(), 100);
    const VLDateTime start = task->start();
    const VLDateTime finish = task->finish();
    ASSERT_LT(start, finish);
    const VLDateTime currentDate = w.plan().currentDate();

    struct Case {
        const char *name;
        bool statusDate;
    };
    for (const Case &row : { Case { "status date", true }, Case { "no status date: the current date", false } }) {
        SCOPED_TRACE(row.name);
        // A date inside the task, so that its unfinished part moves.
        const VLDateTime date = start + (finish - start) / 2;
        if (row.statusDate) {
            w.plan().info().setStatusDate(date);
        } else {
            w.plan().info().setStatusDate(nullDate);
            w.plan().setCurrentDate(date);
        }
        w.selectEntries({ task });
        ASSERT_TRUE(c.validateUserInterfaceItem(QStringLiteral("moveTaskForwardIncompleteParts")));
        ASSERT_TRUE(c.performCommand(QStringLiteral("moveTaskForwardIncompleteParts")));
        EXPECT_GE(task->start(), date);
        EXPECT_GT(task->finish(), finish);
        w.undo();
        EXPECT_EQ(task->start(), start);
        EXPECT_EQ(task->finish(), finish);
        w.plan().info().setStatusDate(nullDate);
        w.plan().setCurrentDate(currentDate);
    }

    // Half done: the finished half moves to end on the status date.
    w.selectEntries({ task });
    w.plan().updateTaskTrackingValues({ { VLTaskPercentComplete, 0.5 } }, { w.rowOf(task) });
    w.endPass();
    const VLDateTime actualStart = task->actualStart();
    const VLDateTime completeThrough = task->completeThrough();
    ASSERT_LT(actualStart, completeThrough);
    w.plan().info().setStatusDate(finish);
    ASSERT_TRUE(c.performCommand(QStringLiteral("moveTaskBackCompletedParts")));
    EXPECT_GT(task->actualStart(), actualStart);
    EXPECT_GT(task->completeThrough(), completeThrough);
    EXPECT_LE(task->completeThrough(), finish);
    w.undo();
    EXPECT_EQ(task->actualStart(), actualStart);
    EXPECT_EQ(task->completeThrough(), completeThrough);
    w.plan().info().setStatusDate(nullDate);

    // Without a selected task, or outside a task view, nothing moves.
    w.grid()->unselectAll();
    EXPECT_FALSE(c.performCommand(QStringLiteral("moveTaskForwardIncompleteParts")));
    EXPECT_FALSE(c.performCommand(QStringLiteral("moveTaskBackCompletedParts")));
    EXPECT_EQ(task->start(), start);
    w.showViewNamed(VLResourceSheetViewName);
    w.selectEntries({ w.plan().visibleResources().constFirst().get() });
    EXPECT_FALSE(c.performCommand(QStringLiteral("moveTaskForwardIncompleteParts")));
}

TEST(WindowActions, BaselinesAreMadeCurrentAndClearedWithUndo)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    VLProject &plan = w.plan();
    const quint64 current = plan.info().currentBaselineIndex();
    ASSERT_NE(current, 3u);

    ASSERT_TRUE(c.performCommand(QStringLiteral("onSetBaseline"), 3));
    EXPECT_EQ(plan.info().currentBaselineIndex(), 3u);
    w.undo();
    EXPECT_EQ(plan.info().currentBaselineIndex(), current);

    // Baselines 2 and 5 saved (as the save baseline sheet will): each clear
    // item is enabled exactly for a baseline that holds something.
    plan.saveBaseline(2);
    plan.saveBaseline(5);
    w.endPass();
    for (int tag = 0; tag <= 10; ++tag)
        EXPECT_EQ(c.validateUserInterfaceItem(QStringLiteral("onClearBaseline"), tag), tag == 2 || tag == 5) << tag;

    ASSERT_TRUE(c.performCommand(QStringLiteral("onClearBaseline"), 2));
    EXPECT_TRUE(plan.isEmptyBaseline(2));
    EXPECT_FALSE(plan.isEmptyBaseline(5));
    w.undo();
    EXPECT_FALSE(plan.isEmptyBaseline(2));

    ASSERT_TRUE(c.performCommand(QStringLiteral("onClearAllBaselines")));
    EXPECT_TRUE(plan.isEmptyBaseline(2));
    EXPECT_TRUE(plan.isEmptyBaseline(5));
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("onClearBaseline"), 5));
    w.undo();
    EXPECT_FALSE(plan.isEmptyBaseline(2));
    EXPECT_FALSE(plan.isEmptyBaseline(5));
}

TEST(WindowActions, ANewEntryComesUpInAViewOfItsKindReadyToNameAndUndoRemovesIt)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    VLProject &plan = w.plan();
    struct Case {
        const char *action;
        QString from;
        QString shown;
        bool resource;
    };
    const Case cases[] = {
        { "createNewTask", VLResourceSheetViewName, VLTaskGanttViewName, false },
        { "createNewMilestone", VLTaskSheetViewName, VLTaskSheetViewName, false },
        { "createNewWorkResource", VLTaskGanttViewName, VLResourceSheetViewName, true },
        { "createNewCostResource", VLResourceSheetViewName, VLResourceSheetViewName, true },
        { "createNewEntry", VLTaskSheetViewName, VLTaskSheetViewName, false },
        { "createNewEntry", VLResourceSheetViewName, VLResourceSheetViewName, true },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(QLatin1String(row.action), row.from).toStdString());
        w.showViewNamed(row.from);
        w.grid()->unselectAll();
        const qint64 tasks = plan.tasks().size();
        const qint64 resources = plan.resources().size();

        ASSERT_TRUE(c.performCommand(QString::fromLatin1(row.action)));
        EXPECT_EQ(w.currentViewName(), row.shown);
        EXPECT_EQ(plan.tasks().size(), tasks + (row.resource ? 0 : 1));
        EXPECT_EQ(plan.resources().size(), resources + (row.resource ? 1 : 0));
        // The new row is selected, its name open for typing.
        ASSERT_TRUE(w.grid());
        const std::set<qint64> selected = c.currentView()->selectedEntries();
        ASSERT_EQ(selected.size(), 1u);
        VLEntry *created = c.currentView()->entryAtIndex(*selected.begin());
        ASSERT_TRUE(created);
        if (row.resource) {
            EXPECT_EQ(created, plan.resources().constLast().get());
            if (QLatin1String(row.action) == QLatin1String("createNewCostResource"))
                EXPECT_EQ(static_cast<VLResource *>(created)->type(), VLResourceKind::Cost);
        } else {
            auto *task = dynamic_cast<VLTask *>(created);
            ASSERT_TRUE(task);
            EXPECT_EQ(task->milestone(), QLatin1String(row.action) == QLatin1String("createNewMilestone"));
        }
        EXPECT_TRUE(c.currentView()->inEditing());
        EXPECT_FALSE(c.validateAction(QStringLiteral("showPrintPreview")));
        c.currentView()->abortEditing();

        w.undo();
        EXPECT_EQ(plan.tasks().size(), tasks);
        EXPECT_EQ(plan.resources().size(), resources);
    }

    // From the keyboard: a task goes in above the selected one.
    w.showViewNamed(VLTaskSheetViewName);
    VLTask *second = taskNamed(plan, QStringLiteral("Second Task"));
    ASSERT_TRUE(second);
    const qint64 row = w.rowOf(second);
    w.selectEntries({ second });
    const qint64 tasks = plan.tasks().size();
    QTest::keyClick(w.keyTarget(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(plan.tasks().size(), tasks + 1);
    EXPECT_EQ(w.rowOf(second), row + 1);
    EXPECT_EQ(c.currentView()->selectedEntries(), std::set<qint64>({ row }));
    // Insert adds a task as well, but never while a cell is being typed in.
    ASSERT_TRUE(c.currentView()->inEditing());
    ASSERT_TRUE(w.grid()->currentEditor());
    QTest::keyClick(w.grid()->currentEditor(), Qt::Key_Insert);
    EXPECT_EQ(plan.tasks().size(), tasks + 1);
    c.currentView()->abortEditing();
    QTest::keyClick(w.keyTarget(), Qt::Key_Insert);
    EXPECT_EQ(plan.tasks().size(), tasks + 2);
    c.currentView()->abortEditing();
}

TEST(WindowActions, StylesOfOneTaskGoToEverySelectedTaskEachWithItsUndo)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    w.showViewNamed(VLTaskGanttViewName);
    VLTask *source = taskNamed(w.plan(), QStringLiteral("First Task"));
    VLTask *a = taskNamed(w.plan(), QStringLiteral("Second Task"));
    VLTask *b = taskNamed(w.plan(), QStringLiteral("Third task"));
    ASSERT_TRUE(source && a && b);
    auto bar = VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    bar->setBackgroundColor(QColor(10, 120, 30));
    source->setBarStyle(bar, VLTaskGanttViewName, VLChange::None);
    ASSERT_FALSE(a->barStyleForView(VLTaskGanttViewName));
    QGuiApplication::clipboard()->clear();

    // Copying needs exactly one entry; pasting needs the copied styles.
    w.selectEntries({ source, a });
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("copyStyles")));
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("pasteStyles")));
    w.selectEntries({ source });
    ASSERT_TRUE(c.performCommand(QStringLiteral("copyStyles")));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(VLEntryStylePBoardType));

    int posted = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(VLEntryStyleDidChangeNotification,
        static_cast<VLDocument *>(w.document), [&posted](const VLNotification &) { ++posted; });
    w.selectEntries({ a, b });
    ASSERT_TRUE(c.performCommand(QStringLiteral("pasteStyles")));
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_GE(posted, 1);
    for (VLTask *task : { a, b }) {
        auto pasted = std::dynamic_pointer_cast<VLBarStyle>(task->barStyleForView(VLTaskGanttViewName));
        ASSERT_TRUE(pasted) << task->name().toStdString();
        EXPECT_TRUE(pasted->isEqual(*bar));
    }
    w.undo();
    EXPECT_FALSE(a->barStyleForView(VLTaskGanttViewName));
    EXPECT_FALSE(b->barStyleForView(VLTaskGanttViewName));

    // Data under the type that is no archive changes nothing.
    auto *damaged = new QMimeData;
    damaged->setData(VLEntryStylePBoardType, QByteArray("not an archive"));
    QGuiApplication::clipboard()->setMimeData(damaged);
    EXPECT_TRUE(c.performCommand(QStringLiteral("pasteStyles")));
    EXPECT_FALSE(a->barStyleForView(VLTaskGanttViewName));
    QGuiApplication::clipboard()->clear();
}

TEST(WindowActions, PinchesEndOnTheZoomSteps)
{
    struct Case {
        double scale;
        double magnification;
        double expected;
    };
    const Case cases[] = {
        { 1, 0.1, 1.25 }, // product 1.10, zooming in
        { 1.25, -0.05, 1 }, // product 1.18, zooming out
        { 3.9, 0.01, 4 },
        { 3.9, 2, 4 }, // never above the largest step
        { 4, 0.5, 4 },
        { 0.6, -0.1, 0.5 },
        { 0.6, -3, 0.5 }, // never below the smallest step
        { 1.5, 0, 1.5 }, // on a step it stays
        { 0.8, 0, 1 }, // unchanged between steps: the higher one
        { 2, -0.2, 1.5 },
    };
    for (const Case &row : cases)
        EXPECT_DOUBLE_EQ(VLSnappedPinchScale(row.scale, row.magnification), row.expected)
            << row.scale << " by " << row.magnification;
    EXPECT_DOUBLE_EQ(VLNextZoomStep(1, 1), 1.25);
    EXPECT_DOUBLE_EQ(VLNextZoomStep(1.1, -1), 1);
    EXPECT_DOUBLE_EQ(VLNextZoomStep(4, 1), 4);
    EXPECT_DOUBLE_EQ(VLNextZoomStep(0.5, -1), 0.5);
}

TEST(WindowActions, TheViewZoomsByCommandKeyWheelAndPinch)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    w.showViewNamed(VLTaskSheetViewName);
    ASSERT_TRUE(w.grid());
    const int changes = w.document->changeCount();

    // Ctrl+0: 100 %; then the zoom pop-up's "150%", which the rows follow.
    QTest::keyClick(w.keyTarget(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1);
    const double rowHeight = w.grid()->rectForCellAtRow(1, 1).height();
    ASSERT_TRUE(c.performCommand(QStringLiteral("changeScale"), 150));
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ(w.grid()->scaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ(w.grid()->rectForCellAtRow(1, 1).height(), std::ceil(rowHeight * 1.5));

    // Ctrl++ (or Ctrl+=) and Ctrl+- a step.
    QTest::keyClick(w.keyTarget(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1);
    QTest::keyClick(w.keyTarget(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1.25);
    QTest::keyClick(w.keyTarget(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(w.keyTarget(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 0.75);

    // Ctrl+wheel over the sheet: one step per notch; a plain wheel scrolls.
    const auto wheel = [&w](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(40, 40);
        QWheelEvent event(at, w.grid()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.grid(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1);
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1) << "half a notch waits for the other half";
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1.25);
    wheel(-240, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 0.75);
    wheel(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 0.75);

    // A pinch over the sheet or elsewhere on the window.
    const auto pinch = [](QWidget *over, double magnification) {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(50, 50),
            QPointF(50, 50), QPointF(50, 50), magnification, QPointF());
        QApplication::sendEvent(over, &event);
    };
    pinch(w.grid(), 0.1); // 0.75 × 1.105 = 0.82
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 1);
    w.endPass();
    pinch(w.window->window(), 3);
    EXPECT_DOUBLE_EQ(w.scaleFactor(), 4);

    // A zoom is how the plan is looked at, no edit: nothing to undo.
    w.endPass();
    EXPECT_FALSE(w.document->undoManager().canUndo());
    EXPECT_EQ(w.document->changeCount(), changes);
}

TEST(WindowActions, ItemsAreEnabledByTheViewItsSelectionAndTheWindowsState)
{
    OPEN_SAMPLE_WINDOW(w);
    VLDocumentWindowController &c = *w.window;
    // The window commands part registers these; a plain one stands in where
    // it is not there, so that the rules of this window are what is seen.
    for (const char *action : { "export", "shareCopy", "shareAppointments", "showPrintPreview", "saveAsTemplate" })
        if (!c.hasCommand(QString::fromLatin1(action)))
            c.registerCommand(QString::fromLatin1(action), [](int) {});
    VLTask *first = taskNamed(w.plan(), QStringLiteral("First Task"));
    VLTask *second = taskNamed(w.plan(), QStringLiteral("Second Task"));
    ASSERT_TRUE(first && second);
    // Styles on the clipboard, for paste.
    w.showViewNamed(VLTaskGanttViewName);
    w.selectEntries({ first });
    ASSERT_TRUE(c.performCommand(QStringLiteral("copyStyles")));

    enum State { GanttNone, GanttOne, GanttTwo, ResourceOne, NetworkDiagram, SheetUp, StateCount };
    const char *stateNames[] = { "Gantt, nothing selected", "Gantt, one task", "Gantt, two tasks",
        "resource sheet, one resource", "network diagram", "a sheet up" };
    const auto enter = [&](State state) {
        switch (state) {
        case GanttNone:
        case GanttOne:
        case GanttTwo:
        case SheetUp:
            w.showViewNamed(VLTaskGanttViewName);
            w.selectEntries(state == GanttNone ? QList<const VLEntry *>()
                    : state == GanttTwo        ? QList<const VLEntry *>({ first, second })
                                               : QList<const VLEntry *>({ first }));
            if (state == SheetUp)
                c.performCommand(QStringLiteral("showProjectOptions"));
            break;
        case ResourceOne:
            w.showViewNamed(VLResourceSheetViewName);
            w.selectEntries({ w.plan().visibleResources().constFirst().get() });
            break;
        case NetworkDiagram:
            w.showViewNamed(VLTaskNetworkDiagramViewName);
            break;
        case StateCount:
            break;
        }
    };
    struct Case {
        const char *action;
        int tag;
        bool enabled[StateCount];
    };
    // GanttNone, GanttOne, GanttTwo, ResourceOne, NetworkDiagram, SheetUp
    const Case cases[] = {
        { "showUpdateTaskSheet", 0, { false, true, true, false, false, false } },
        { "moveTaskForwardIncompleteParts", 0, { false, true, true, false, false, false } },
        { "moveTaskBackCompletedParts", 0, { false, true, true, false, false, false } },
        { "recalcWBSCode", 0, { true, true, true, true, true, false } },
        { "copyStyles", 0, { false, true, false, true, false, false } },
        { "pasteStyles", 0, { false, true, true, true, false, false } },
        // The Gantt chart's timeline takes the timeline commands.
        { "switchTimescale", 0, { true, true, true, false, false, false } },
        { "zoomTimelineIn", 0, { true, true, true, false, false, false } },
        { "showPrintPreview", 0, { true, true, true, true, true, false } },
        { "removeFilter", 0, { false, false, false, false, false, false } },
        { "toggleLibraryContainerVisibility", 0, { true, true, true, true, true, false } },
        { "createNewTask", 0, { true, true, true, true, true, false } },
        { "changeScale", 150, { true, true, true, true, true, false } },
        // Reapply needs a view with an entry filter; the network diagram
        // filters tasks too.
        { "onFilterClicked", VLFilterTagReapply, { true, true, true, true, true, true } },
        { "export", 1, { true, true, true, true, true, true } },
        { "export", 2, { true, true, true, true, true, true } },
        { "export", 3, { true, true, true, true, true, true } },
        // A tag that names no kind of export is never enabled.
        { "export", 9, { false, false, false, false, false, false } },
        { "shareAppointments", 0, { true, true, true, true, true, true } },
        { "noSuchCommand", 0, { false, false, false, false, false, false } },
    };
    for (int state = 0; state < StateCount; ++state) {
        SCOPED_TRACE(stateNames[state]);
        enter(State(state));
        for (const Case &row : cases) {
            EXPECT_EQ(c.validateUserInterfaceItem(QString::fromLatin1(row.action), row.tag), row.enabled[state])
                << row.action << " tag " << row.tag;
        }
        for (QDialog *sheet : c.window()->findChildren<QDialog *>())
            if (sheet->isVisible())
                sheet->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The library lies below the inspectors: hidden with them.
    enter(GanttOne);
    c.hideInspectorContainer();
    QTest::qWaitFor([&c] { return !c.isAnimating(); });
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("toggleLibraryContainerVisibility")));
    c.showInspectorContainer();
    QTest::qWaitFor([&c] { return !c.isAnimating(); });
    EXPECT_TRUE(c.validateUserInterfaceItem(QStringLiteral("toggleLibraryContainerVisibility")));

    // A plan of the project summary alone has nothing to export as a
    // calendar or outline, nor to share.
    w.showViewNamed(VLTaskSheetViewName);
    std::set<qint64> rows;
    for (const auto &task : w.plan().visibleTasks())
        if (task.get() != w.plan().projectTask())
            rows.insert(w.rowOf(task.get()));
    rows.erase(VLGridNotFound);
    ASSERT_FALSE(rows.empty());
    w.plan().removeTasksAtRows(rows);
    ASSERT_EQ(w.plan().tasks().size(), 1);
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("export"), 3));
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("export"), 4));
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("shareCopy"), 1));
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("shareAppointments")));
    EXPECT_TRUE(c.validateUserInterfaceItem(QStringLiteral("export"), 1));
}
