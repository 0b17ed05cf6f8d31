// Resources assigned from the window, on the sample plan: the task table's
// Assign Resources button and the chart's resource drop open the
// new-assignments dialog on the task; a resource added there and confirmed
// becomes the task's assignment in one undo step, Cancel changes nothing.
// The tables' and the chart's commands whose dialog the window lacks are
// disabled; those it has open their dialog.
#include "DocumentTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLAssignmentTableView.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLCopiedEntries.h"
#include "VLGridView.h"
#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLNewAssignmentsController.h"
#include "VLNotesEditController.h"
#include "MenuItems.h"
#include "VLResource.h"
#include "VLResourcesView.h"
#include "VLTasksView.h"
#include "VLTextView.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

using namespace documenttest;

namespace {

struct AssignWindow : SamplePlanWindow {
    VLContentView *view() const { return window->currentView(); }
    VLTasksView *tasks() const { return dynamic_cast<VLTasksView *>(view()->gridView()); }
    VLUndoManager &undo() const { return *plan().undoManager(); }
    qint64 rowOf(const QString &name) const
    {
        VLGridView *grid = view()->gridView();
        for (qint64 r = 0; r < grid->entryCount(); ++r) {
            if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(r)); task && task->name() == name)
                return r;
        }
        return -1;
    }
    void selectTask(const QString &name) const
    {
        const qint64 row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        view()->gridView()->selectRow(row, false);
    }
    std::shared_ptr<VLResource> resource(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                return resource;
        return nullptr;
    }
    // The dialogs up on the window now.
    template<class Dialog> Dialog *shown() const
    {
        for (Dialog *dialog : window->window()->findChildren<Dialog *>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    QDialog *anySheet() const
    {
        for (QDialog *dialog : window->window()->findChildren<QDialog *>())
            if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
                return dialog;
        return nullptr;
    }
    void closeSheets() const
    {
        for (QDialog *dialog : window->window()->findChildren<QDialog *>())
            if (dialog->isVisible())
                dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The button of the view's mini toolbar that runs the command.
    QAbstractButton *toolbarButton(const QString &action) const
    {
        for (QAbstractButton *button : view()->findChildren<QAbstractButton *>())
            if (button->property("vlAction").toString() == action && button->isVisible())
                return button;
        return nullptr;
    }
    // The window's Undo.
    void undoFromWindow() const
    {
        for (QAction *item : window->windowActions()) {
            if (item->objectName() == QLatin1String("VLUndo")) {
                item->trigger();
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no Undo action";
    }
    bool hasAssignment(const VLTask *task, const QString &resourceName) const
    {
        for (const auto &assignment : task->assignments())
            if (assignment->resource() && assignment->resource()->name() == resourceName)
                return true;
        return false;
    }
};

VLMenuItem *menuItemTitled(VLMenu *menu, const QString &title)
{
    for (VLMenuItem *item : menu ? menu->itemArray() : QList<VLMenuItem *>())
        if (item->title() == title && item->isEnabled())
            return item;
    return nullptr;
}

} // namespace

TEST(AssignResources, TheTablesButtonAddsAResourceOnOKAndTheWindowsUndoTakesItBack)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(AssignWindow, w);
    w.choose(VLTaskGanttViewName);
    ASSERT_NE(w.tasks(), nullptr);
    w.selectTask(QStringLiteral("Related Task 1a"));
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    ASSERT_FALSE(w.hasAssignment(task, QStringLiteral("First Resource")));
    const qsizetype assignmentsBefore = task->assignments().size();
    w.undo().runLoopPassEnded();
    const int steps = w.undo().undoCount();

    QAbstractButton *assign = w.toolbarButton(QStringLiteral("taskAssignResources"));
    ASSERT_NE(assign, nullptr);
    QTest::mouseClick(assign, Qt::LeftButton);
    auto *dialog = w.shown<VLNewAssignmentsController>();
    ASSERT_NE(dialog, nullptr) << "Assign Resources opens the new-assignments dialog";
    EXPECT_EQ(dialog->task(), task);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->assignmentsTable()->rowCount(), assignmentsBefore);
    EXPECT_FALSE(dialog->assignmentsTable()->allowsEditing());
    EXPECT_EQ(dialog->assignmentsTable()->headerStyleName(), QStringLiteral("VLTaskAssignmentsStyleType"));
    EXPECT_EQ(dialog->workAssignmentsTable()->currentTableName(), QStringLiteral("WorkAssignmentTableColumns"));
    EXPECT_EQ(dialog->materialAssignmentsTable()->currentTableName(), QStringLiteral("MaterialAssignmentTableColumns"));
    EXPECT_EQ(dialog->costAssignmentsTable()->currentTableName(), QStringLiteral("CostAssignmentTableColumns"));

    // The work table's add button offers the resource in its menu; choosing
    // it makes a row of the work table, which takes typed units.
    auto *add = dialog->findChild<QAbstractButton *>(QStringLiteral("addWorkAssignmentTableColumns"));
    ASSERT_NE(add, nullptr);
    dialog->buildResourcesMenu(VLResourceKind::Work, QString());
    VLMenuItem *first = menuItemTitled(dialog->resourceMenu(), QStringLiteral("First Resource"));
    ASSERT_NE(first, nullptr);
    first->action()(first);
    VLAssignmentTableView *work = dialog->workAssignmentsTable();
    ASSERT_EQ(work->rowCount(), 1);
    dialog->buildResourcesMenu(VLResourceKind::Work, QString());
    EXPECT_EQ(menuItemTitled(dialog->resourceMenu(), QStringLiteral("First Resource")), nullptr)
        << "a resource gets one row";
    const qint64 unitsColumn = work->indexOfColumnWithIdentifier(VLAssignmentEditedUnits);
    ASSERT_NE(unitsColumn, VLGridNotFound);
    work->selectCellAtRow(0, unitsColumn, false);
    work->editColumn(unitsColumn, 0, nullptr, true);
    ASSERT_NE(work->currentEditor(), nullptr);
    work->currentEditor()->setPlainText(QStringLiteral("50%"));
    EXPECT_TRUE(task->assignments().size() == assignmentsBefore) << "nothing is assigned before OK";

    auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.shown<VLNewAssignmentsController>(), nullptr);
    ASSERT_TRUE(w.hasAssignment(task, QStringLiteral("First Resource")));
    for (const auto &assignment : task->assignments()) {
        if (assignment->resource() && assignment->resource()->name() == QLatin1String("First Resource"))
            EXPECT_DOUBLE_EQ(assignment->units(), 0.5) << "the typed units";
    }
    w.undo().runLoopPassEnded();
    EXPECT_EQ(w.undo().undoCount(), steps + 1) << "the assignment is one undo step";

    w.undoFromWindow();
    EXPECT_FALSE(w.hasAssignment(task, QStringLiteral("First Resource")));
    EXPECT_EQ(task->assignments().size(), assignmentsBefore);
}

TEST(AssignResources, CancelLeavesThePlanAndItsUndoAsTheyWere)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(AssignWindow, w);
    w.choose(VLTaskSheetViewName);
    w.selectTask(QStringLiteral("Related Task 1a"));
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    const qsizetype before = task->assignments().size();
    w.undo().runLoopPassEnded();
    const int steps = w.undo().undoCount();

    ASSERT_TRUE(w.tasks()->performAction(QStringLiteral("taskAssignResources"), 0));
    auto *dialog = w.shown<VLNewAssignmentsController>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->addResource(w.resource(QStringLiteral("Second Resource"))));
    VLAssignmentTableView *work = dialog->workAssignmentsTable();
    const qint64 unitsColumn = work->indexOfColumnWithIdentifier(VLAssignmentEditedUnits);
    work->selectCellAtRow(0, unitsColumn, false);
    work->editColumn(unitsColumn, 0, nullptr, true);
    ASSERT_NE(work->currentEditor(), nullptr);
    work->currentEditor()->setPlainText(QStringLiteral("25%"));
    work->validateEditing();
    work->abortEditing();

    auto *cancel = dialog->findChild<QAbstractButton *>(QStringLiteral("cancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(task->assignments().size(), before);
    w.undo().runLoopPassEnded();
    EXPECT_EQ(w.undo().undoCount(), steps) << "the dialog's edits leave no undo step behind";
}

TEST(AssignResources, AResourceDroppedOntoABarOpensTheDialogWithItsRow)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(AssignWindow, w);
    w.choose(VLTaskGanttViewName);
    VLBarView *bars = w.view()->barView();
    ASSERT_NE(bars, nullptr);
    const qint64 row = w.rowOf(QStringLiteral("Related Task 1a"));
    ASSERT_GE(row, 0);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    const std::shared_ptr<VLResource> resource = w.resource(QStringLiteral("Second Resource"));
    ASSERT_TRUE(task && resource);

    // What a row drag from a resource table carries.
    VLCopiedEntries::clear();
    VLCopiedEntries::append(resource.get());
    QMimeData data;
    data.setData(VLResourcePBoardType, resource->pasteboardIdentifier().toUtf8());
    const QRectF tracking = bars->trackingRectForTaskAtRow(row);
    const QPointF at = bars->mapFromCanvas(tracking.center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bars, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the chart takes the dragged resource over the bar";
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bars, &drop);

    auto *dialog = w.shown<VLNewAssignmentsController>();
    ASSERT_NE(dialog, nullptr) << "the drop opens the new-assignments dialog";
    EXPECT_EQ(dialog->task(), task);
    ASSERT_EQ(dialog->workAssignmentsTable()->rowCount(), 1);
    auto *prepared = dynamic_cast<VLAssignment *>(dialog->workAssignmentsTable()->entryAtIndex(0));
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->resource(), resource.get());
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("ok")), Qt::LeftButton);
    EXPECT_TRUE(w.hasAssignment(task, QStringLiteral("Second Resource")));
    VLCopiedEntries::clear();
}

TEST(AssignResources, DialogCommandsAreDisabledUnlessTheWindowOpensTheirDialog)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(AssignWindow, w);
    struct Case {
        QString view;
        const char *task; // the selected row; none for a resource view
        const char *action;
        bool opens; // the window has the dialog: enabled, and it opens
    };
    const Case cases[] = {
        { VLTaskGanttViewName, "Second Task", "tasksMoveForwardCustom", true },
        { VLTaskGanttViewName, "Second Task", "tasksMoveBackCustom", true },
        { VLTaskGanttViewName, "Second Task", "taskSplit", true },
        { VLTaskGanttViewName, "Second Task", "taskReplaceResource", true },
        { VLTaskGanttViewName, "Related Task 1a", "taskReplaceResource", false },
        { VLTaskGanttViewName, "Second Task", "showSortSheet", true },
        { VLTaskGanttViewName, "Related Task 1a", "taskAssignResources", true },
        { VLTaskGanttViewName, "Recurring Task", "editRecurringData", true },
        { VLTaskSheetViewName, "Second Task", "createNewRecurringTask", true },
        { VLResourceSheetViewName, nullptr, "showSortSheet", true },
    };
    // The sample's series comes without its recurrence: it is marked as a
    // series the plan made itself, whose recurrence the window edits.
    VLTask *series = taskNamed(w.plan(), QStringLiteral("Recurring Task"));
    ASSERT_NE(series, nullptr);
    series->setRecurringSummary(true);
    for (const Case &c : cases) {
        SCOPED_TRACE((c.view + QLatin1Char(' ') + QLatin1String(c.action)).toStdString());
        w.choose(c.view);
        VLGridView *grid = w.view()->gridView();
        ASSERT_NE(grid, nullptr);
        if (c.task)
            w.selectTask(QString::fromLatin1(c.task));
        else
            grid->selectRow(0, false);
        auto *table = dynamic_cast<VLTableView *>(grid);
        QAction *item = findMenuItemForAction(table ? table->entryMenu() : nullptr, QString::fromLatin1(c.action));
        ASSERT_NE(item, nullptr) << "the command is in the rows' menu";
        EXPECT_EQ(item->isEnabled(), c.opens);
        item->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.anySheet() != nullptr, c.opens) << "an enabled command opens its dialog, a disabled one nothing";
        w.closeSheets();
    }

    // Notes open in a popover, not a sheet: enabled, and the popover shows.
    for (const QString &view : { VLTaskGanttViewName, VLResourceSheetViewName }) {
        SCOPED_TRACE(view.toStdString());
        w.choose(view);
        w.view()->gridView()->selectRow(0, false);
        auto *table = dynamic_cast<VLTableView *>(w.view()->gridView());
        QAction *item = findMenuItemForAction(table ? table->entryMenu() : nullptr, QStringLiteral("editNotes"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(VLNotesEditController::sharedController()->popoverVisible());
        VLNotesEditController::sharedController()->hidePopover();
    }

    // The chart's menu of a bar follows the table.
    w.choose(VLTaskGanttViewName);
    w.selectTask(QStringLiteral("Second Task"));
    VLBarView *bars = w.view()->barView();
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->validateSelector("taskSplit:", nullptr));
    EXPECT_TRUE(bars->validateSelector("taskReplaceResource:", nullptr));
    w.selectTask(QStringLiteral("Related Task 1a"));
    EXPECT_TRUE(bars->validateSelector("taskAssignResources:", nullptr));
    bars->performCommand("taskAssignResources:", nullptr);
    EXPECT_NE(w.shown<VLNewAssignmentsController>(), nullptr);
    w.closeSheets();
}
