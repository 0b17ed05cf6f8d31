// What the window hands its views, on the sample plan: text pasted from
// another program into the task sheet goes through the window's paste
// sheet and lands as tasks in one undo step; a double click on a row and
// the chart's "edit" command reach the window's entry inspector.
#include "DocumentTestSupport.h"
#include "MenuItems.h"

#include "VLBarView.h"
#include "VLColumnDescription.h"
#include "VLContainerView.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLPresentation.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTasksView.h"
#include "VLTextGridCell.h"
#include "VLTextImportSheetController.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

using namespace documenttest;

namespace {

struct ViewWiringWindow : SamplePlanWindow {
    VLContentView *view() const { return window->currentView(); }
    VLUndoManager &undo() const { return *plan().undoManager(); }
    qint64 rowOfTask(const VLGridView *grid, const QString &name) const
    {
        for (qint64 r = 0; r < grid->entryCount(); ++r) {
            if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(r)); task && task->name() == name)
                return r;
        }
        return -1;
    }
    // A point on the row's number, left of the sheet, where a click selects
    // the whole row.
    static QPoint onRowNumber(VLGridView *grid, qint64 row)
    {
        grid->scrollCellToVisible(grid->cellIndexForRow(row, 1));
        // The numbers run beside the rows in the sheet's own coordinates.
        return QPoint(grid->indikatorView()->width() / 2, int(grid->rectForCellAtRow(row, 1).center().y()));
    }
};

int viewWiringTaskCount(const VLProject &plan)
{
    return int(plan.tasks().size());
}

} // namespace

TEST(ViewWiring, TextFromAnotherProgramPastedIntoTheTaskSheetOpensThePasteSheetAndAddsTasksInOneUndoStep)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ViewWiringWindow, w);
    w.choose(VLTaskSheetViewName);
    auto *table = dynamic_cast<VLTasksView *>(w.view()->gridView());
    ASSERT_NE(table, nullptr);
    const int before = viewWiringTaskCount(w.plan());
    w.undo().runLoopPassEnded();
    const int undoSteps = w.undo().undoCount();

    // The name cell of the empty row below the tasks, clicked: the paste
    // maps the first field to the names and adds a task for each line.
    ASSERT_GT(table->rowCount(), table->entryCount()) << "the sheet ends with an empty row";
    const qint64 nameColumn = table->indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
    ASSERT_NE(nameColumn, VLGridNotFound);
    const qint64 emptyRow = table->entryCount();
    table->scrollCellToVisible(table->cellIndexForRow(emptyRow, nameColumn));
    QTest::mouseClick(table, Qt::LeftButton, {}, table->rectForCellAtRow(emptyRow, nameColumn).center().toPoint());
    auto *data = new QMimeData;
    data->setText(QStringLiteral("Survey\t2d\nFoundations\t5d\nWalls\t3d\n"));
    QGuiApplication::clipboard()->setMimeData(data);
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);

    QPointer<VLTextImportSheetController> sheet = w.window->window()->findChild<VLTextImportSheetController *>();
    ASSERT_TRUE(sheet) << "the paste sheet opens on the window";
    EXPECT_EQ(viewWiringTaskCount(w.plan()), before) << "nothing is pasted before the sheet is answered";
    auto *ok = sheet->findChild<QPushButton *>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());

    EXPECT_EQ(viewWiringTaskCount(w.plan()), before + 3);
    for (const char *name : { "Survey", "Foundations", "Walls" })
        EXPECT_NE(taskNamed(w.plan(), QString::fromLatin1(name)), nullptr) << name;
    w.undo().runLoopPassEnded();
    EXPECT_EQ(w.undo().undoCount(), undoSteps + 1);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : table, Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_EQ(viewWiringTaskCount(w.plan()), before);
    EXPECT_EQ(taskNamed(w.plan(), QStringLiteral("Survey")), nullptr);
}

TEST(ViewWiring, ADoubleClickOnARowAndTheChartsEditCommandShowTheEntryInspector)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ViewWiringWindow, w);
    w.choose(VLTaskGanttViewName);
    VLGridView *grid = w.view()->gridView();
    VLBarView *bars = w.view()->barView();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(bars, nullptr);
    const qint64 row = w.rowOfTask(grid, QStringLiteral("Related Task 1a"));
    ASSERT_GE(row, 0);

    // The row, double-clicked in the sheet.
    w.window->showProjectInfoInspector();
    ASSERT_EQ(w.window->inspectorContainer()->selectedIndex(), int(VLInspectorProjectPage));
    QWidget *numbers = grid->indikatorView();
    ASSERT_NE(numbers, nullptr);
    const QPoint onRow = ViewWiringWindow::onRowNumber(grid, row);
    // A double click on the row's number as Qt delivers it: two presses,
    // the double-click event right after the second (at its time), then the
    // release.
    const quint64 start = 1000000;
    int step = 0;
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(onRow), QPointF(numbers->mapToGlobal(onRow)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        if (type != QEvent::MouseButtonDblClick)
            ++step;
        event.setTimestamp(start + quint64(20 * step));
        QApplication::sendEvent(numbers, &event);
    }
    EXPECT_EQ(w.window->inspectorContainer()->selectedIndex(), int(VLInspectorEntryPage));

    // The same task's bar, edited from the chart's commands.
    w.window->showProjectInfoInspector();
    grid->selectRow(row, false);
    ASSERT_TRUE(bars->performCommand("editItem:"));
    EXPECT_EQ(w.window->inspectorContainer()->selectedIndex(), int(VLInspectorEntryPage));
}

// A plan whose start date lies long before its tasks: its Gantt chart
// opens where the work begins, with the tasks' bars on screen.
TEST(ViewWiring, TheGanttChartOfAPlanOpensWhereItsTasksBegin)
{
    const QString path = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/task-baselines-project2013-mpp14.mpp");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "needs ../shared/corpus/mpp (absent)";
    ViewWiringWindow w;
    ASSERT_TRUE(w.open(path));
    w.choose(VLTaskGanttViewName);
    VLBarView *bars = w.view()->barView();
    VLGridView *grid = w.view()->gridView();
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(grid, nullptr);
    QCoreApplication::processEvents();

    const QRectF visible(bars->canvasOrigin(), QSizeF(bars->size()));
    int shown = 0;
    int tasks = 0;
    for (qint64 row = 0; row < grid->entryCount(); ++row) {
        bars->ensureRectsForRow(row);
        if (const VLTask *task = bars->taskAtRow(row)) {
            ++tasks;
            if (bars->barRectsOf(task).barRect.right() > visible.left() && bars->barRectsOf(task).barRect.left() < visible.right())
                ++shown;
        }
    }
    ASSERT_GT(tasks, 0);
    EXPECT_EQ(shown, tasks) << "the tasks' bars lie in the part of the chart that shows";
}

// A whole row selected in the task sheet: the paste sheet maps the text's
// fields from the first column that takes a value (the name), not from the
// read-only indicator column before it.
TEST(ViewWiring, TextPastedOverAWholeSelectedRowFillsItsColumnsFromTheFirstEditableOne)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ViewWiringWindow, w);
    w.choose(VLTaskSheetViewName);
    auto *table = dynamic_cast<VLTasksView *>(w.view()->gridView());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->dataCellAtIndex(0)->columnDescription());
    ASSERT_TRUE(table->dataCellAtIndex(0)->columnDescription()->readOnly()) << "the sheet starts with a read-only column";
    const qint64 row = w.rowOfTask(table, QStringLiteral("Related Task 1a"));
    ASSERT_GE(row, 0);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    const qint64 duration = task->duration();
    const int before = viewWiringTaskCount(w.plan());
    w.undo().runLoopPassEnded();

    QTest::mouseClick(table->indikatorView(), Qt::LeftButton, {}, ViewWiringWindow::onRowNumber(table, row));
    ASSERT_EQ(table->selectedRows(), VLGridIndexSet({ row }));
    auto *data = new QMimeData;
    data->setText(QStringLiteral("Pasted Name\t3d\n"));
    QGuiApplication::clipboard()->setMimeData(data);
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QPointer<VLTextImportSheetController> sheet = w.window->window()->findChild<VLTextImportSheetController *>();
    ASSERT_TRUE(sheet) << "the paste sheet opens on the window";
    auto *ok = sheet->findChild<QPushButton *>(QStringLiteral("ok"));
    ASSERT_TRUE(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(viewWiringTaskCount(w.plan()), before) << "the row's task takes the line";
    EXPECT_EQ(task->name(), QStringLiteral("Pasted Name"));
    EXPECT_EQ(task->duration(), 3 * 8 * 60);
    w.undo().runLoopPassEnded();
    w.undo().undo();
    EXPECT_EQ(task->name(), QStringLiteral("Related Task 1a"));
    EXPECT_EQ(task->duration(), duration);
}
