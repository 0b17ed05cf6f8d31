// The notes, link and assignment popovers on the fixture plan in a real
// document window: opened the way the window and the task inspector open
// them, driven through their fields, read back through the plan and its
// undo. Each accepted change is one undo step that undo takes back exactly;
// each refused one shows the model's message and changes nothing.
#include "DocumentTestSupport.h"
#include "DocumentWindowTestSupport.h"
#include "MenuItems.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLAssignmentPropsViewController.h"
#include "VLBarLayout.h"
#include "VLBarView.h"
#include "VLTasksView.h"
#include "VLComboBox.h"
#include "VLContentViews.h"
#include "VLCostField.h"
#include "VLDatePicker.h"
#include "VLDrawingRecord.h"
#include "VLEntryTableView.h"
#include "VLErrorPopover.h"
#include "VLLink.h"
#include "VLLinkPropsViewController.h"
#include "VLNetworkView.h"
#include "VLNotesEditController.h"
#include "VLNotificationCenter.h"
#include "VLPlaceholderTextView.h"
#include "VLPlanOptions.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLPopoverTextView.h"
#include "VLResource.h"
#include "VLStepper.h"
#include "VLTask.h"
#include "VLTextField.h"
#include "VLUserInteraction.h"

#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace
{

// What a user sees of the plan: names, dates, notes, links and assignments.
QStringList popoverPlanState(const VLProject &plan)
{
    QStringList lines;
    for (const auto &task : plan.tasks())
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(task->name())
                     .arg(task->start())
                     .arg(task->finish())
                     .arg(task->notes());
    for (const auto &resource : plan.resources())
        lines << QStringLiteral("R %1|%2").arg(resource->name(), resource->notes());
    for (const auto &link : plan.links())
        lines << QStringLiteral("%1->%2 %3 %4")
                     .arg(link->predecessor() ? link->predecessor()->name() : QString(),
                         link->successor() ? link->successor()->name() : QString())
                     .arg(int(link->type()))
                     .arg(link->lag());
    for (const auto &assignment : plan.assignments())
        lines << QStringLiteral("A %1|%2|%3|%4|%5|%6")
                     .arg(assignment->task() ? assignment->task()->name() : QString(),
                         assignment->resource() ? assignment->resource()->name() : QString())
                     .arg(assignment->units())
                     .arg(assignment->work())
                     .arg(assignment->percentWorkComplete())
                     .arg(assignment->notes());
    return lines;
}

// Counts the posts of a notification and keeps the last user info.
struct PostCounter {
    QString name;
    int count = 0;
    QVariantMap lastUserInfo;
    explicit PostCounter(const QString &notification)
        : name(notification)
    {
        VLNotificationCenter::defaultCenter().addObserver(
            name, nullptr,
            [this](const VLNotification &posted) {
                ++count;
                lastUserInfo = posted.userInfo;
            },
            this);
    }
    ~PostCounter() { VLNotificationCenter::defaultCenter().removeObserversWithOwner(this); }
};

struct PopoverWindow : OpenWindow {
    PopoverWindow()
    {
        // Closing and opening again at once is what the tests do; a fade
        // would keep the old popover on screen meanwhile.
        VLNotesEditController::sharedController()->popover()->setAnimates(false);
        VLLinkPropsViewController::sharedController()->popover()->setAnimates(false);
        VLAssignmentPropsViewController::sharedController()->popover()->setAnimates(false);
        VLErrorPopover::sharedPopover()->setAnimates(false);
    }
    ~PopoverWindow()
    {
        VLNotesEditController::sharedController()->hidePopover();
        VLLinkPropsViewController::sharedController()->popover()->close();
        VLAssignmentPropsViewController::sharedController()->popover()->close();
        VLErrorPopover::closePopover();
    }
    VLProject &project() { return plan.plan(); }
    VLUndoManager &undo() { return plan.document.undoManager(); }
    VLTask *task(const char *name) { return taskNamed(QString::fromLatin1(name)); }
    VLTask *taskNamed(const QString &name)
    {
        for (const auto &task : project().tasks())
            if (task->name() == name)
                return task.get();
        return nullptr;
    }
    qint64 rowOf(const VLEntry *entry) const
    {
        VLGridView *grid = this->grid();
        for (qint64 row = 0; grid && row < grid->entryCount(); ++row)
            if (grid->entryAtIndex(row) == entry)
                return row;
        return -1;
    }
    // The end of the event that made a change: its steps close into one.
    void endEvent()
    {
        QCoreApplication::processEvents();
        undo().runLoopPassEnded();
    }
    // Undoes every step the test made, back to where it began.
    void undoTo(int count)
    {
        while (undo().undoCount() > count && undo().canUndo())
            undo().undo();
        endEvent();
    }
    QRect anchorRect() { return QRect(10, 10, 40, 16); }
    // The link popover for a new predecessor (else successor) of the task,
    // as the inspector's add buttons open it.
    bool openNewLink(bool predecessor, VLTask *task)
    {
        VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
        return predecessor ? links->newPredecessorForTask(task, anchorRect(), grid())
                           : links->newSuccessorForTask(task, anchorRect(), grid());
    }
    static QString errorShown()
    {
        VLErrorPopover *error = VLErrorPopover::sharedPopover();
        return error->isShown() ? error->errorView()->text() : QString();
    }
};

// Types into a line edit as the user does and ends with Return.
void typeAndReturn(QWidget *field, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    field->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    // Typing replaces the selection; nothing to type deletes it.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

// ---- Notes ----

TEST(NotesPopover, EditNotesOfTheTablesRowOpensThePopoverAndWritesOneUndoStep)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    w.plan.presentation().setCurrentViewName(VLTaskSheetViewName);
    QCoreApplication::processEvents();
    VLGridView *grid = w.grid();
    ASSERT_NE(grid, nullptr);
    VLTask *task = w.task("First Task");
    ASSERT_NE(task, nullptr);
    grid->selectRow(w.rowOf(task), false);
    auto *table = dynamic_cast<VLEntryTableView *>(grid);
    ASSERT_NE(table, nullptr);
    QAction *item = findMenuItemForAction(table->entryMenu(), QStringLiteral("editNotes"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << "the window opens the notes of the selected row";
    item->trigger();
    QCoreApplication::processEvents();

    VLNotesEditController *notes = VLNotesEditController::sharedController();
    ASSERT_TRUE(notes->popoverVisible());
    EXPECT_EQ(notes->popover()->popoverWindow()->parentWidget(), w.controller->window())
        << "the document window is the popover's parent";
    EXPECT_EQ(notes->notesView()->toPlainText(), QStringLiteral("Notes of the first task"));
    EXPECT_EQ(notes->titleLabel()->text(), QStringLiteral("Notes"));
    EXPECT_FALSE(notes->notesView()->showsPlaceholder());

    // Closing unchanged writes nothing.
    const int steps = w.undo().undoCount();
    PostCounter changes(VLTaskDidChangeNotification);
    QTest::mouseClick(notes->doneButton(), Qt::LeftButton);
    w.endEvent();
    EXPECT_FALSE(notes->popoverVisible());
    EXPECT_EQ(w.undo().undoCount(), steps);
    EXPECT_EQ(changes.count, 0);

    // Typed and undone inside the popover, then changed and closed.
    item->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(notes->popoverVisible());
    notes->notesView()->selectAll();
    QTest::keyClicks(notes->notesView(), QStringLiteral("New text"));
    notes->notesView()->undo();
    EXPECT_NE(notes->notesView()->toPlainText(), QStringLiteral("New text")) << "the text view undoes its typing";
    notes->notesView()->setPlainText(QStringLiteral("New text"));
    QTest::mouseClick(notes->doneButton(), Qt::LeftButton);
    w.endEvent();
    EXPECT_EQ(task->notes(), QStringLiteral("New text"));
    EXPECT_EQ(w.undo().undoCount(), steps + 1);
    ASSERT_EQ(changes.count, 1);
    EXPECT_EQ(changes.lastUserInfo.value(VLEntryKey).value<VLEntry *>(), task);
    w.undo().undo();
    EXPECT_EQ(task->notes(), QStringLiteral("Notes of the first task"));
}

TEST(NotesPopover, EditNotesOpensInEveryViewThatListsEntries)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLTask *task = w.task("Second Task");
    ASSERT_NE(task, nullptr);
    VLAssignment *assignment = task->assignments().first().get();
    VLResource *resource = assignment->resource();
    struct Case {
        QString view;
        VLEntry *entry;
    };
    const Case cases[] = {
        { VLTaskGanttViewName, task },
        { VLTaskNetworkDiagramViewName, task },
        { VLResourceSheetViewName, resource },
        { VLTaskUsageViewName, assignment },
    };
    VLNotesEditController *notes = VLNotesEditController::sharedController();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view.toStdString());
        w.plan.presentation().setCurrentViewName(c.view);
        QCoreApplication::processEvents();
        VLContentView *view = w.controller->currentView();
        ASSERT_NE(view, nullptr);
        QMenu *menu = nullptr;
        if (auto *network = dynamic_cast<VLContentViewNetworkView *>(view)) {
            network->networkView()->selectBox(task, false);
            menu = network->networkView()->contextMenu();
        } else {
            VLGridView *grid = view->gridView();
            ASSERT_NE(grid, nullptr);
            ASSERT_GE(w.rowOf(c.entry), 0);
            grid->selectRow(w.rowOf(c.entry), false);
            auto *table = dynamic_cast<VLEntryTableView *>(grid);
            menu = table ? table->entryMenu() : nullptr;
        }
        QAction *item = findMenuItemForAction(menu, QStringLiteral("editNotes"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(notes->popoverVisible());
        EXPECT_EQ(notes->popover()->popoverWindow()->parentWidget(), w.controller->window());
        EXPECT_EQ(notes->notesView()->toPlainText(), c.entry->notes());
        const int steps = w.undo().undoCount();
        notes->notesView()->setPlainText(QStringLiteral("Noted in ") + c.view);
        QTest::mouseClick(notes->doneButton(), Qt::LeftButton);
        w.endEvent();
        EXPECT_EQ(c.entry->notes(), QStringLiteral("Noted in ") + c.view);
        EXPECT_EQ(w.undo().undoCount(), steps + 1);
    }
}

TEST(NotesPopover, SeveralEntriesShareOrMixTheirNotesAndCommitInOneStep)
{
    struct Case {
        const char *name;
        QStringList notes; // of the three tasks before
        QString shown; // the popover's text
        bool placeholder;
        const char *typed; // null: closed without typing
        QStringList after;
        int notifications;
    };
    const Case cases[] = {
        { "differing notes show nothing", { "a", "b", "c" }, "", true, nullptr, { "a", "b", "c" }, 0 },
        { "shared notes show", { "same", "same", "same" }, "same", true, nullptr, { "same", "same", "same" }, 0 },
        { "a first without notes shares none", { "", "x", "x" }, "", true, nullptr, { "", "x", "x" }, 0 },
        { "typing writes every entry", { "a", "b", "c" }, "", true, "x", { "x", "x", "x" }, 1 },
        { "an entry that has the text is skipped", { "x", "b", "c" }, "", true, "x", { "x", "x", "x" }, 1 },
        { "blanks remove the notes", { "same", "same", "same" }, "same", true, "   ", { "", "", "" }, 1 },
    };
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLGridView *grid = w.grid();
    ASSERT_NE(grid, nullptr);
    VLTask *tasks[] = { w.task("Second Task"), w.task("Third task"), w.task("Related Task 1a") };
    std::set<qint64> rows;
    for (VLTask *task : tasks) {
        ASSERT_NE(task, nullptr);
        rows.insert(w.rowOf(task));
    }
    VLNotesEditController *notes = VLNotesEditController::sharedController();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i)
            tasks[i]->setNotes(c.notes.at(i));
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        PostCounter changes(VLTaskDidChangeNotification);
        notes->showRelativeToRect(w.anchorRect(), grid, &w.project(), rows, VLPopoverEdgeBelow,
            [grid](qint64 row) { return grid->entryAtIndex(row); });
        ASSERT_TRUE(notes->popoverVisible());
        EXPECT_EQ(notes->notesView()->toPlainText(), c.shown);
        EXPECT_EQ(notes->notesView()->placeholder(), c.placeholder ? QStringLiteral("Multiple Selection") : QString());
        EXPECT_EQ(notes->titleLabel()->text(), QStringLiteral("Notes (Multiple Selection)"));
        if (c.typed)
            notes->notesView()->setPlainText(QString::fromLatin1(c.typed));
        notes->onBtnDoneClicked();
        w.endEvent();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tasks[i]->notes(), c.after.at(i)) << i;
        EXPECT_EQ(changes.count, c.notifications);
        if (c.notifications)
            EXPECT_TRUE(changes.lastUserInfo.isEmpty()) << "several entries are told without one entry";
        EXPECT_EQ(w.undo().undoCount(), steps + (c.typed ? 1 : 0)) << "one step for every entry";
        w.undoTo(steps);
        EXPECT_EQ(popoverPlanState(w.project()), before) << "undo brings every entry back";
    }
}

TEST(NotesPopover, EntriesOfEveryKindAreWrittenAndToldByKind)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLTask *task = w.task("Second Task");
    ASSERT_NE(task, nullptr);
    ASSERT_FALSE(task->assignments().isEmpty());
    VLAssignment *assignment = task->assignments().first().get();
    VLResource *resource = assignment->resource();
    assignment->setNotes(QStringLiteral("kept"));
    // Rows of a view that shows tasks, resources and assignments.
    const QList<VLEntry *> entries { task, resource, assignment };
    const auto entryAtRow = [&entries](qint64 row) { return row < entries.size() ? entries.at(row) : nullptr; };
    VLNotesEditController *notes = VLNotesEditController::sharedController();

    struct Case {
        const char *name;
        std::set<qint64> rows;
        const char *typed;
        int tasks, resources, assignments; // notifications
        bool withEntry;
    };
    const Case cases[] = {
        { "a task and a resource", { 0, 1 }, "both", 1, 1, 0, false },
        { "one assignment cleared by blanks", { 2 }, "   ", 0, 0, 1, true },
        { "no rows open nothing", {}, "x", 0, 0, 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        PostCounter taskChanges(VLTaskDidChangeNotification);
        PostCounter resourceChanges(VLResourceDidChangeNotification);
        PostCounter assignmentChanges(VLAssignmentDidChangeNotification);
        notes->showRelativeToRect(w.anchorRect(), w.grid(), &w.project(), c.rows, VLPopoverEdgeLeft, entryAtRow);
        EXPECT_EQ(notes->popoverVisible(), !c.rows.empty());
        if (!notes->popoverVisible())
            continue;
        notes->notesView()->setPlainText(QString::fromLatin1(c.typed));
        notes->onBtnDoneClicked();
        w.endEvent();
        EXPECT_EQ(taskChanges.count, c.tasks);
        EXPECT_EQ(resourceChanges.count, c.resources);
        EXPECT_EQ(assignmentChanges.count, c.assignments);
        if (c.withEntry)
            EXPECT_EQ(assignmentChanges.lastUserInfo.value(VLEntryKey).value<VLEntry *>(), assignment);
        for (const qint64 row : c.rows)
            EXPECT_EQ(entries.at(row)->notes(), QString::fromLatin1(c.typed).trimmed());
        EXPECT_EQ(w.undo().undoCount(), steps + 1);
        w.undoTo(steps);
        EXPECT_EQ(popoverPlanState(w.project()), before);
    }

    // Another opening while shown replaces the rows and drops the typing.
    notes->showRelativeToRect(w.anchorRect(), w.grid(), &w.project(), { 0 }, VLPopoverEdgeLeft, entryAtRow);
    notes->notesView()->setPlainText(QStringLiteral("dropped"));
    notes->showRelativeToRect(w.anchorRect(), w.grid(), &w.project(), { 1 }, VLPopoverEdgeLeft, entryAtRow);
    EXPECT_EQ(notes->notesView()->toPlainText(), resource->notes());
    notes->hidePopover();
    EXPECT_NE(task->notes(), QStringLiteral("dropped"));
}

// ---- Links ----

TEST(LinkPopover, NewLinksReachThePlanWhenTheirTaskIsAccepted)
{
    struct Case {
        const char *name;
        bool predecessor; // a new predecessor, else a new successor
        const char *task; // the task the popover opens for
        const char *other; // typed by number
        bool added;
    };
    const Case cases[] = {
        { "predecessor", true, "Related Task 2a", "Third task", true },
        { "successor", false, "Second Task", "Related Task 6a", true },
        { "left empty", false, "Second Task", nullptr, false },
    };
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLTask *task = w.task(c.task);
        ASSERT_NE(task, nullptr);
        const QStringList before = popoverPlanState(w.project());
        const qsizetype linkCount = w.project().links().size();
        const int steps = w.undo().undoCount();
        ASSERT_TRUE(w.openNewLink(c.predecessor, task));
        ASSERT_TRUE(links->popoverVisible());
        EXPECT_TRUE(links->isNew());
        EXPECT_EQ(
            links->taskLabel()->text(), c.predecessor ? QStringLiteral("Predecessor:") : QStringLiteral("Successor:"));
        EXPECT_FALSE(links->linkTypePopUp()->isEnabled()) << "a new link has no type to change yet";
        EXPECT_FALSE(links->lagField()->isEnabled());
        EXPECT_FALSE(links->lagStepper()->isEnabled());
        EXPECT_TRUE(links->cancelButton()->isHidden());
        EXPECT_FALSE(links->taskList().contains(task)) << "the task itself is not proposed";
        EXPECT_FALSE(links->taskList().contains(w.project().projectTask()));
        if (c.other) {
            VLTask *other = w.task(c.other);
            typeAndReturn(links->taskField(), QString::number(other->taskId()));
            w.endEvent();
            EXPECT_FALSE(links->isNew());
            EXPECT_TRUE(links->linkTypePopUp()->isEnabled());
            EXPECT_TRUE(links->lagField()->isEnabled());
            VLLink *link = links->currentLink();
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->predecessor(), c.predecessor ? other : task);
            EXPECT_EQ(link->successor(), c.predecessor ? task : other);
            EXPECT_EQ(link->type(), VLLinkType::FinishToStart);
        }
        links->onBtnDoneClicked();
        w.endEvent();
        EXPECT_FALSE(links->popoverVisible());
        EXPECT_EQ(w.project().links().size(), linkCount + (c.added ? 1 : 0));
        EXPECT_EQ(w.undo().undoCount(), steps + (c.added ? 1 : 0));
        w.undoTo(steps);
        EXPECT_EQ(popoverPlanState(w.project()), before);
    }
}

TEST(LinkPopover, RefusedTasksShowTheModelsMessageAndChangeNothing)
{
    struct Case {
        const char *name;
        bool predecessor;
        const char *task;
        const char *typed; // a task name, or a text of no task
        const char *message;
    };
    const Case cases[] = {
        { "to itself", true, "Related Task 1a", "=self", "A task cannot be linked to itself." },
        { "a circle", true, "Related Task 1a", "Related Task 1b", "The link would make a circular dependency." },
        { "summary to its child", false, "Task Relationships", "Related Task 1a",
            "A summary task cannot be linked to one of its own subtasks." },
        { "no such task", true, "Second Task", "Nothing of that name", "There is no such task." },
    };
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLTask *task = w.task(c.task);
        ASSERT_NE(task, nullptr);
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        ASSERT_TRUE(w.openNewLink(c.predecessor, task));
        // The task itself is reached by its number, as a user may type it.
        const QString typed = QString::fromLatin1(c.typed) == QLatin1String("=self") ? QString::number(task->taskId())
                                                                                     : QString::fromLatin1(c.typed);
        typeAndReturn(links->taskField(), typed);
        w.endEvent();
        EXPECT_EQ(PopoverWindow::errorShown(), QString::fromUtf8(c.message));
        EXPECT_TRUE(links->isNew());
        EXPECT_EQ(popoverPlanState(w.project()), before);
        EXPECT_EQ(w.undo().undoCount(), steps);
        // Done keeps the popover while the field is refused.
        links->onBtnDoneClicked();
        EXPECT_TRUE(links->popoverVisible());
        EXPECT_FALSE(links->newSuccessorForTask(w.task("Second Task"), w.anchorRect(), w.grid()))
            << "a refused edit keeps the popover for its link";
        EXPECT_EQ(links->currentTask(), task);
        // Emptied, the new link is left without its task and closes.
        typeAndReturn(links->taskField(), QString());
        links->onBtnDoneClicked();
        w.endEvent();
        EXPECT_FALSE(links->popoverVisible());
        EXPECT_EQ(popoverPlanState(w.project()), before);
    }
}

TEST(LinkPopover, ChangesOfAnExistingLinkAreOneUndoStepEach)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLTask *successor = w.task("Related Task 1b");
    ASSERT_NE(successor, nullptr);
    ASSERT_EQ(successor->predecessorLinks().size(), 1);
    VLLink *link = successor->predecessorLinks().first().get();
    const qint64 day = w.project().options().minutesPerDay();
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();

    struct Case {
        const char *name;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        { "type",
            [&] {
                links->linkTypePopUp()->setCurrentIndex(int(VLLinkType::StartToStart));
                emit links->linkTypePopUp()->activated(int(VLLinkType::StartToStart));
            },
            [&] { return link->type() == VLLinkType::StartToStart; } },
        { "lag text", [&] { typeAndReturn(links->lagField(), QStringLiteral("2d")); },
            [&] { return link->lag() == 2 * day; } },
        { "lag stepper", [&] { QTest::keyClick(links->lagStepper(), Qt::Key_Up); },
            [&] { return link->lag() == day; } },
        { "other task", [&] { typeAndReturn(links->taskField(), QStringLiteral("Related Task 2a")); },
            [&] {
                return link->predecessor() == w.task("Related Task 2a") && successor->predecessorLinks().size() == 1;
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        ASSERT_TRUE(links->editLink(link, successor, w.anchorRect(), w.grid()));
        EXPECT_EQ(links->editType(), VLLinkPropsViewController::EditPredecessor);
        EXPECT_EQ(links->taskField()->currentText(), link->predecessor()->description());
        EXPECT_EQ(links->lagField()->text(), link->lagStringValue());
        c.change();
        w.endEvent();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(w.undo().undoCount(), steps + 1);
        EXPECT_EQ(links->lagField()->text(), link->lagStringValue()) << "the popover follows the link";
        links->onBtnDoneClicked();
        w.undoTo(steps);
        EXPECT_EQ(popoverPlanState(w.project()), before);
    }

    // A lag text that is no lag is refused with the model's message.
    const QStringList before = popoverPlanState(w.project());
    ASSERT_TRUE(links->editLink(link, successor, w.anchorRect(), w.grid()));
    typeAndReturn(links->lagField(), QStringLiteral("soon"));
    EXPECT_EQ(PopoverWindow::errorShown(), QStringLiteral("The lag must begin with a number."));
    EXPECT_EQ(popoverPlanState(w.project()), before);
    typeAndReturn(links->lagField(), link->lagStringValue());
    links->onBtnDoneClicked();
    EXPECT_FALSE(links->popoverVisible());
}

TEST(LinkPopover, FollowsTheLinkAndListsTheTasksTheTextNames)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLTask *successor = w.task("Related Task 4b");
    ASSERT_NE(successor, nullptr);
    ASSERT_EQ(successor->predecessorLinks().size(), 1);
    VLLink *link = successor->predecessorLinks().first().get();
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    ASSERT_TRUE(links->editLink(link, link->predecessor(), w.anchorRect(), w.grid()));
    EXPECT_EQ(links->editType(), VLLinkPropsViewController::EditSuccessor);
    EXPECT_EQ(links->taskLabel()->text(), QStringLiteral("Successor:"));

    // Type items the plan does not allow between the tasks are disabled.
    auto *types = qobject_cast<QStandardItemModel *>(links->linkTypePopUp()->model());
    ASSERT_NE(types, nullptr);
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(types->item(type)->isEnabled(),
            w.project().canCreateLinkFromTask(
                link->predecessor(), link->successor(), VLLinkType(type), nullptr, false));

    struct Case {
        QString typed;
        QStringList listed;
    };
    const Case cases[] = {
        { QStringLiteral("related task 5"), { "Related Task 5a", "Related Task 5b" } },
        { QStringLiteral("  "), {} }, // all proposed tasks
        // By its number alone also a task not proposed (the other end).
        { QString::number(w.task("Related Task 4a")->taskId()), { "Related Task 4a" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        links->controlTextDidChange(c.typed);
        QStringList listed;
        for (const VLTask *task : links->listedTasks())
            listed << task->name();
        if (c.listed.isEmpty())
            EXPECT_EQ(links->listedTasks(), links->taskList());
        else
            EXPECT_EQ(listed, c.listed);
    }
    links->controlTextDidChange(QString::number(w.project().projectTask()->taskId()));
    EXPECT_TRUE(links->listedTasks().isEmpty()) << "the project summary is never listed";
    links->controlTextDidChange(w.task("Related Task 5b")->description().toUpper());
    ASSERT_EQ(links->listedTasks().size(), 1);
    EXPECT_EQ(links->listedTasks().first()->name(), QStringLiteral("Related Task 5b"));

    // Removed elsewhere: the popover closes.
    w.project().removeLink(link, VLChange::RegisterUndo | VLChange::Notify);
    EXPECT_FALSE(links->popoverVisible());
    w.endEvent();
    w.undo().undo();
    ASSERT_EQ(successor->predecessorLinks().size(), 1);

    // Another task removed leaves the list; the task the popover was opened
    // for removed closes it, also for a new link the plan does not hold.
    VLTask *lone = w.task("Third task");
    ASSERT_TRUE(w.openNewLink(false, lone));
    VLTask *gone = w.task("Related Task 6a");
    const qsizetype proposed = links->taskList().size();
    ASSERT_TRUE(w.project().removeTasksAtRows({ w.rowOf(gone) }));
    EXPECT_TRUE(links->popoverVisible());
    EXPECT_EQ(links->taskList().size(), proposed - 1);
    ASSERT_TRUE(w.project().removeTasksAtRows({ w.rowOf(lone) }));
    EXPECT_FALSE(links->popoverVisible());
    w.endEvent();

    // A scheduling question about to show closes it too.
    ASSERT_TRUE(links->editLink(successor->predecessorLinks().first().get(), successor, w.anchorRect(), w.grid()));
    VLNotificationCenter::defaultCenter().postNotification(
        VLShedulingMessageWillShowNotification, w.project().notificationObject());
    EXPECT_FALSE(links->popoverVisible());
}

// On a plan opened as the application opens it, a lag that would start the
// successor before the project asks the user on the plan's window: the
// popover closes before the question shows, and Cancel leaves the link.
TEST(LinkPopover, ASchedulingQuestionOfItsOwnChangeClosesIt)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(documenttest::SamplePlanWindow, w);
    ASSERT_TRUE(w.plan().options().showShedulingMessages());
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    links->popover()->setAnimates(false);
    VLLink *link = w.plan().links().isEmpty() ? nullptr : w.plan().links().first().get();
    ASSERT_NE(link, nullptr);
    const QStringList before = documenttest::planSnapshot(w.plan());
    VLGridView *grid = w.window->currentView()->gridView();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(links->editLink(link, link->successor(), QRect(10, 10, 40, 16), grid));
    bool asked = false;
    VLNotificationCenter::defaultCenter().addObserver(
        VLShedulingMessageWillShowNotification, nullptr, [&](const VLNotification &) { asked = true; }, &asked);
    typeAndReturn(links->lagField(), QStringLiteral("-1000d"));
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(&asked);
    EXPECT_TRUE(asked) << "the plan asked";
    EXPECT_FALSE(links->popoverVisible()) << "the question does not show behind the popover";
    QDialog *question = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QDialog *dialog : w.window->window()->findChildren<QDialog *>())
                if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
                    question = dialog;
            return question != nullptr;
        },
        5000));
    ASSERT_NE(question, nullptr);
    question->reject();
    w.endEvent();
    EXPECT_EQ(documenttest::planSnapshot(w.plan()), before);
}

TEST(LinkPopover, ADoubleClickOnALinkLineOfTheGanttChartEditsTheLink)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    w.plan.presentation().setCurrentViewName(VLTaskGanttViewName);
    QCoreApplication::processEvents();
    VLBarView *bars = w.controller->currentView()->barView();
    ASSERT_NE(bars, nullptr);
    VLTask *successor = w.task("Related Task 2b");
    ASSERT_NE(successor, nullptr);
    VLLink *link = successor->predecessorLinks().first().get();
    // Where the chart draws the link: its line's middle lies between the bars.
    ASSERT_TRUE(bars->linksInRect(bars->mapRectToCanvas(QRectF(bars->rect()))).contains(link));
    const QList<VLDrawnFigure> line
        = linkDrawing(*link, bars->barPositions(), bars->scaleFactor(), Qt::black).figuresOf(VLDrawnPart::LinkLine);
    ASSERT_FALSE(line.isEmpty());
    const QPoint onLine = bars->mapFromCanvas(line.first().path.pointAtPercent(0.5)).toPoint();
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();

    QTest::mouseDClick(bars, Qt::LeftButton, {}, onLine);
    ASSERT_TRUE(links->popoverVisible());
    EXPECT_EQ(links->currentLink(), link);
    EXPECT_EQ(links->currentTask(), successor);
    EXPECT_EQ(links->editType(), VLLinkPropsViewController::EditPredecessor);
    EXPECT_EQ(links->popover()->popoverWindow()->parentWidget(), w.controller->window());
    links->onBtnDoneClicked();

    // Far from every line the double click opens no link.
    const QPoint away = onLine + QPoint(0, int(bars->height()) / 2);
    ASSERT_EQ(bars->linkAtPoint(bars->mapToCanvas(QPointF(away))), nullptr);
    QTest::mouseDClick(bars, Qt::LeftButton, {}, away);
    EXPECT_FALSE(links->popoverVisible());
}

// Rows past the first screens of a large plan get their records in later
// turns: a link between two of them, scrolled to and painted before those
// turns came, is drawn where the double click finds it.
TEST(LinkPopover, ALinkBetweenRowsCompletedLaterIsEditedWhereItIsDrawn)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    w.plan.presentation().setCurrentViewName(VLTaskGanttViewName);
    QCoreApplication::processEvents();
    VLBarView *bars = w.controller->currentView()->barView();
    auto *table = dynamic_cast<VLTasksView *>(w.grid());
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(table, nullptr);
    // New tasks at the top push the plan's own tasks past the first screens.
    ASSERT_TRUE(table->addEntries(VLGridView::eagerlyCompletedRows + 50, 0));
    w.undo().runLoopPassEnded();
    VLTask *successor = w.task("Related Task 2b");
    ASSERT_NE(successor, nullptr);
    VLLink *link = successor->predecessorLinks().first().get();
    table->reloadData();
    ASSERT_TRUE(table->hasRowsToComplete());
    const qint64 row = bars->rowOfTask(successor);
    ASSERT_GT(row, VLGridView::eagerlyCompletedRows);

    bars->scrollEntryAtRowIntoView(row);
    bars->repaint();
    ASSERT_TRUE(bars->linksInRect(bars->mapRectToCanvas(QRectF(bars->rect()))).contains(link));
    const QList<VLDrawnFigure> line
        = linkDrawing(*link, bars->barPositions(), bars->scaleFactor(), Qt::black).figuresOf(VLDrawnPart::LinkLine);
    ASSERT_FALSE(line.isEmpty());
    const QPointF onCanvas = line.first().path.pointAtPercent(0.5);
    EXPECT_GE(onCanvas.y(), table->rectForRow(bars->rowOfTask(link->predecessor())).top());
    EXPECT_LE(onCanvas.y(), table->rectForRow(row).bottom());
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    QTest::mouseDClick(bars, Qt::LeftButton, {}, bars->mapFromCanvas(onCanvas).toPoint());
    ASSERT_TRUE(links->popoverVisible());
    EXPECT_EQ(links->currentLink(), link);
    links->onBtnDoneClicked();
}

TEST(LinkPopover, OneStepperClickMovesTheLagByOneUnitOfItsFormat)
{
    PopoverWindow w;
    ASSERT_TRUE(w.plan.loaded);
    const VLPlanOptions &options = w.project().options();
    struct Case {
        qint32 format; // the stored lag format code
        qint64 step;
    };
    const Case cases[] = {
        { 3, 1 }, // minutes
        { 38, 60 }, // estimated elapsed hours
        { 7, options.minutesPerDay() }, { 8, options.minutesPerDay() }, // elapsed days step by working days too
        { 9, options.minutesPerWeek() }, { 11, options.minutesPerDay() * options.daysPerMonth() },
        { 0, 0 }, // no unit: the stepper changes nothing
    };
    VLTask *successor = w.task("Related Task 2b");
    ASSERT_NE(successor, nullptr);
    VLLink *link = successor->predecessorLinks().first().get();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        link->setLagFormat(VLDurationFormat(c.format));
        EXPECT_EQ(VLLinkPropsViewController::lagStepMinutes(*link), c.step);
    }
}

// ---- Assignments ----

namespace
{

struct AssignmentWindow : PopoverWindow {
    VLTask *task = nullptr;
    VLAssignment *first = nullptr; // First Resource on Second Task, 50 %
    VLAssignment *second = nullptr;
    VLAssignmentPropsViewController *props = VLAssignmentPropsViewController::sharedController();

    AssignmentWindow()
    {
        task = this->PopoverWindow::task("Second Task");
        if (!task)
            return;
        for (const auto &assignment : task->assignments()) {
            const QString name = assignment->resource() ? assignment->resource()->name() : QString();
            (name == QLatin1String("First Resource") ? first : second) = assignment.get();
        }
    }
    // A resource of the kind with an assignment to the task.
    VLAssignment *assign(const QString &name, VLResourceKind kind, double units)
    {
        auto resource = VLResource::resourceWithProject(&project());
        resource->setName(name);
        resource->setType(kind);
        if (kind == VLResourceKind::Material)
            resource->setMaterialLabel(QStringLiteral("kg"));
        project().addResource(resource);
        auto assignment = VLAssignment::assignmentWithProject(&project(), task, resource.get(), units);
        project().addAssignment(assignment);
        project().recalcProjectWithRootTask(nullptr, true);
        undo().removeAllActions();
        return assignment.get();
    }
};

} // namespace

TEST(AssignmentPopover, EditsAreWrittenAtOnceAsOneUndoStepEach)
{
    AssignmentWindow w;
    ASSERT_TRUE(w.plan.loaded);
    ASSERT_TRUE(w.first && w.second);
    struct Case {
        const char *name;
        std::function<void()> edit;
        std::function<bool()> done;
    };
    VLAssignmentPropsViewController *props = w.props;
    VLAssignment *a = w.first;
    const double units = a->units();
    const double work = a->work();
    const VLDateTime finish = a->finish();
    const Case cases[] = {
        { "units text", [&] { typeAndReturn(props->unitsField(), QStringLiteral("75%")); },
            [&] { return qFuzzyCompare(a->units(), 0.75); } },
        { "units stepper", [&] { QTest::keyClick(props->unitsStepper(), Qt::Key_Up); },
            [&] { return qFuzzyCompare(a->units(), units + 0.1); } },
        { "work text", [&] { typeAndReturn(props->workField(), QStringLiteral("100h")); },
            [&] { return qFuzzyCompare(a->work(), 6000.0); } },
        { "work stepper", [&] { QTest::keyClick(props->workStepper(), Qt::Key_Down); },
            [&] { return qFuzzyCompare(a->work(), work - 60.0); } },
        { "finish date",
            [&] {
                // The first part of the date one later, committed with Return.
                props->finishField()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(props->finishField(), Qt::Key_Up);
                QTest::keyClick(props->finishField(), Qt::Key_Return);
            },
            [&] { return a->finish() > finish; } },
        { "percent complete", [&] { typeAndReturn(props->completeField(), QStringLiteral("25%")); },
            [&] { return a->percentWorkComplete() == 25; } },
        { "contour",
            [&] {
                props->workContourPopUp()->setCurrentIndex(int(VLWorkContour::Bell));
                emit props->workContourPopUp()->activated(int(VLWorkContour::Bell));
            },
            [&] { return a->workContour() == VLWorkContour::Bell; } },
        { "cost rate table",
            [&] {
                props->costRateTablePopUp()->setCurrentIndex(2);
                emit props->costRateTablePopUp()->activated(2);
            },
            [&] { return a->costRateTable() == 2; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        ASSERT_TRUE(props->showRelativeToRect(w.anchorRect(), w.grid(), a));
        EXPECT_EQ(props->unitsField()->text(), a->unitString());
        EXPECT_EQ(props->workField()->text(), a->workString());
        EXPECT_EQ(props->resourceField()->currentText(), QStringLiteral("First Resource"));
        c.edit();
        w.endEvent();
        EXPECT_TRUE(c.done());
        EXPECT_EQ(w.undo().undoCount(), steps + 1);
        EXPECT_EQ(props->didChangeFlags(), 0u) << "the commit refilled the controls";
        EXPECT_EQ(props->unitsField()->text(), a->unitString());
        // Leaving an untouched field writes nothing more.
        props->onButtonDoneClicked();
        w.endEvent();
        EXPECT_FALSE(props->popoverVisible());
        EXPECT_EQ(w.undo().undoCount(), steps + 1);
        w.undoTo(steps);
        EXPECT_EQ(popoverPlanState(w.project()), before);
    }
}

TEST(AssignmentPopover, RefusedValuesStayWithTheModelsMessage)
{
    AssignmentWindow w;
    ASSERT_TRUE(w.plan.loaded);
    ASSERT_TRUE(w.first && w.second);
    VLAssignmentPropsViewController *props = w.props;
    struct Case {
        const char *name;
        QWidget *field;
        const char *typed;
        const char *message;
    };
    const Case cases[] = {
        { "units not a number", props->unitsField(), "many", "The value must be a number." },
        { "negative work", props->workField(), "-4h", "The value must be zero or more." },
        { "no such resource", props->resourceField(), "Nobody", "There is no resource named “Nobody”." },
        { "over 100 percent", props->completeField(), "150%", "The value must be 100 or less." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        ASSERT_TRUE(props->showRelativeToRect(w.anchorRect(), w.grid(), w.first));
        typeAndReturn(c.field, QString::fromUtf8(c.typed));
        w.endEvent();
        EXPECT_EQ(PopoverWindow::errorShown(), QString::fromUtf8(c.message));
        EXPECT_EQ(popoverPlanState(w.project()), before);
        EXPECT_EQ(w.undo().undoCount(), steps);
        EXPECT_NE(props->didChangeFlags(), 0u) << "the refused text stays typed";
        props->onButtonDoneClicked();
        EXPECT_TRUE(props->popoverVisible()) << "a refused value keeps the popover";
        EXPECT_FALSE(props->showRelativeToRect(w.anchorRect(), w.grid(), w.second));
        EXPECT_EQ(props->currentAssignment(), w.first);
        // Mended, it closes.
        props->initControls();
        props->onButtonDoneClicked();
        EXPECT_FALSE(props->popoverVisible());
    }

    // The current resource in another case changes nothing.
    ASSERT_TRUE(props->showRelativeToRect(w.anchorRect(), w.grid(), w.first));
    const int steps = w.undo().undoCount();
    typeAndReturn(props->resourceField(), QStringLiteral("FIRST RESOURCE"));
    w.endEvent();
    EXPECT_EQ(w.undo().undoCount(), steps);
    EXPECT_EQ(w.first->resource()->name(), QStringLiteral("First Resource"));
    // The other resource of the task is not offered.
    QStringList offered;
    for (const VLResource *resource : props->resources())
        offered << resource->name();
    EXPECT_EQ(offered, QStringList { QStringLiteral("First Resource") });
    props->onButtonDoneClicked();
}

TEST(AssignmentPopover, ControlsFollowTheResourcesKind)
{
    AssignmentWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLAssignmentPropsViewController *props = w.props;
    VLAssignment *cost = w.assign(QStringLiteral("Travel"), VLResourceKind::Cost, 1.0);
    VLAssignment *material = w.assign(QStringLiteral("Steel"), VLResourceKind::Material, 2.0);

    ASSERT_TRUE(props->showRelativeToRect(w.anchorRect(), w.grid(), cost));
    EXPECT_TRUE(props->costField()->isEnabled());
    EXPECT_TRUE(props->costStepper()->isEnabled());
    for (QWidget *control :
        std::initializer_list<QWidget *> { props->unitsField(), props->workField(), props->overtimeWorkField(),
            props->workContourPopUp(), props->costRateTablePopUp(), props->actualWorkField() })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(props->costRateTablePopUp()->currentIndex(), -1);
    EXPECT_TRUE(props->unitsField()->text().isEmpty());
    const int steps = w.undo().undoCount();
    typeAndReturn(props->costField(), QStringLiteral("250"));
    w.endEvent();
    EXPECT_DOUBLE_EQ(cost->cost(), 250.0);
    EXPECT_EQ(w.undo().undoCount(), steps + 1);
    QTest::keyClick(props->costStepper(), Qt::Key_Up);
    w.endEvent();
    EXPECT_DOUBLE_EQ(cost->cost(), 251.0);
    w.undoTo(steps);
    EXPECT_DOUBLE_EQ(cost->cost(), 0.0);
    props->onButtonDoneClicked();

    ASSERT_TRUE(props->showRelativeToRect(w.anchorRect(), w.grid(), material));
    EXPECT_FALSE(props->costField()->isEnabled());
    EXPECT_FALSE(props->overtimeWorkField()->isEnabled());
    EXPECT_TRUE(props->overtimeWorkField()->text().isEmpty());
    EXPECT_TRUE(props->unitsField()->isEnabled());
    EXPECT_TRUE(props->actualWorkField()->text().endsWith(QStringLiteral("kg")));
    // Material resources only: the work resources of the plan are not offered.
    for (const VLResource *resource : props->resources())
        EXPECT_EQ(resource->type(), VLResourceKind::Material);
    // A scheduling question about to show closes the popover.
    VLNotificationCenter::defaultCenter().postNotification(
        VLShedulingMessageWillShowNotification, w.project().notificationObject());
    EXPECT_FALSE(props->popoverVisible());

    // So does the assignment's removal, with what was typed in it.
    ASSERT_TRUE(props->showRelativeToRect(w.anchorRect(), w.grid(), material));
    QTest::keyClicks(props->unitsField(), QStringLiteral("9"));
    ASSERT_TRUE(w.project().removeAssignments({ material->shared_from_this() }, w.task));
    EXPECT_FALSE(props->popoverVisible());
}

// ---- All three ----

TEST(PropertyPopovers, EveryControlIsNamedAndReachedByTab)
{
    AssignmentWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLTask *successor = w.taskNamed(QStringLiteral("Related Task 1b"));
    ASSERT_NE(successor, nullptr);
    struct Case {
        const char *name;
        std::function<VLPopover *()> open;
    };
    const Case cases[] = {
        { "notes",
            [&] {
                VLGridView *grid = w.grid();
                VLNotesEditController::sharedController()->showRelativeToRect(w.anchorRect(), grid, &w.project(),
                    { w.rowOf(successor) }, VLPopoverEdgeBelow, [grid](qint64 row) { return grid->entryAtIndex(row); });
                return VLNotesEditController::sharedController()->popover();
            } },
        { "link",
            [&] {
                VLLinkPropsViewController::sharedController()->editLink(
                    successor->predecessorLinks().first().get(), successor, w.anchorRect(), w.grid());
                return VLLinkPropsViewController::sharedController()->popover();
            } },
        { "assignment",
            [&] {
                w.props->showRelativeToRect(w.anchorRect(), w.grid(), w.first);
                return w.props->popover();
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLPopover *popover = c.open();
        ASSERT_TRUE(popover->isShown());
        QWidget *content = popover->contentView();
        QList<QWidget *> controls;
        for (QWidget *child : content->findChildren<QWidget *>()) {
            if (child->isVisibleTo(content) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)
                && !qobject_cast<QLineEdit *>(child->focusProxy() ? child->focusProxy() : nullptr)
                && !(qobject_cast<QLineEdit *>(child) && qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
                && !(qobject_cast<QLineEdit *>(child) && qobject_cast<QComboBox *>(child->parentWidget())))
                controls.append(child);
        }
        ASSERT_FALSE(controls.isEmpty());
        QList<QWidget *> reached;
        QWidget *at = controls.first();
        for (int i = 0; i < 200 && reached.size() < controls.size(); ++i) {
            if (controls.contains(at) && !reached.contains(at))
                reached.append(at);
            at = at->nextInFocusChain();
        }
        for (QWidget *control : std::as_const(controls)) {
            EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
        popover->close();
    }
}

namespace
{

// A key where the keyboard goes: an open list, else the focus widget.
void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::activePopupWidget();
    if (target && target->focusWidget())
        target = target->focusWidget();
    if (!target)
        target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

} // namespace

TEST(PropertyPopovers, EscapeFromAnyControlClosesKeepingOnlyWhatWasAccepted)
{
    AssignmentWindow w;
    ASSERT_TRUE(w.plan.loaded);
    ASSERT_TRUE(w.first);
    VLTask *successor = w.taskNamed(QStringLiteral("Related Task 1b"));
    ASSERT_NE(successor, nullptr);
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    VLAssignmentPropsViewController *props = w.props;
    const auto openLink = [&] {
        return links->editLink(successor->predecessorLinks().first().get(), successor, w.anchorRect(), w.grid());
    };
    const auto openAssignment = [&] { return props->showRelativeToRect(w.anchorRect(), w.grid(), w.first); };
    struct Case {
        const char *name;
        bool link; // else the assignment popover
        std::function<QWidget *()> control;
        // Before the focus goes to the control: a value entered with Return,
        // and whether the popover accepts it.
        std::function<void()> entered;
        bool accepted;
        // With the focus on the control: typing that is not committed.
        std::function<void()> typed;
        bool listOpen; // the control's list is open when Escape comes
    };
    const auto type = [](const char *text) { return [text] { QTest::keyClicks(QApplication::focusWidget(), text); }; };
    const Case cases[] = {
        { "link task field", true, [&] { return links->taskField(); }, {}, false, {}, false },
        { "link task field half-typed", true, [&] { return links->taskField(); }, {}, false, type("Third"), false },
        { "link type pop-up", true, [&] { return links->linkTypePopUp(); }, {}, false, {}, false },
        { "link type pop-up with its list open", true, [&] { return links->linkTypePopUp(); }, {}, false, {},
            true },
        { "link lag half-typed", true, [&] { return links->lagField(); }, {}, false, type("5d"), false },
        { "link lag typed after an accepted lag", true, [&] { return links->lagField(); },
            [&] { typeAndReturn(links->lagField(), QStringLiteral("2d")); }, true, type("7d"), false },
        { "link lag after a refused lag", true, [&] { return links->lagField(); },
            [&] { typeAndReturn(links->lagField(), QStringLiteral("soon")); }, false, {}, false },
        { "link lag stepper", true, [&] { return links->lagStepper(); }, {}, false, {}, false },
        { "assignment resource half-typed", false, [&] { return props->resourceField(); }, {}, false,
            type("Nob"), false },
        { "assignment units half-typed", false, [&] { return props->unitsField(); }, {}, false, type("75%"),
            false },
        { "assignment units after accepted work", false, [&] { return props->unitsField(); },
            [&] { typeAndReturn(props->workField(), QStringLiteral("100h")); }, true, type("75%"), false },
        { "assignment finish date moved by a key", false, [&] { return props->finishField(); }, {}, false,
            [&] { QTest::keyClick(props->finishField(), Qt::Key_Up); }, false },
        { "assignment finish date with its calendar open", false, [&] { return props->finishField(); }, {}, false,
            [&] { props->finishField()->showPopover(); }, false },
        { "assignment contour pop-up with its list open", false, [&] { return props->workContourPopUp(); }, {},
            false, {}, true },
        { "assignment work stepper", false, [&] { return props->workStepper(); }, {}, false, {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = popoverPlanState(w.project());
        const int steps = w.undo().undoCount();
        ASSERT_TRUE(c.link ? openLink() : openAssignment());
        VLPopover *popover = c.link ? links->popover() : props->popover();
        // The popover's window has the keyboard (a tool window counts as
        // active with its parent, so its own activation is waited for).
        const auto keyboardInPopover = [popover] {
            return QTest::qWaitFor([popover] { return QApplication::activeWindow() == popover->popoverWindow(); });
        };
        ASSERT_TRUE(keyboardInPopover());
        if (c.entered) {
            c.entered();
            w.endEvent();
            // Offscreen, every window shown takes the keyboard, the error
            // popover's too; a window system leaves it with the popover.
            popover->popoverWindow()->activateWindow();
            ASSERT_TRUE(keyboardInPopover());
        }
        QWidget *control = c.control();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
        if (c.typed)
            c.typed();
        // An open list or calendar takes the first Escape; the popover stays.
        const bool calendar = control == props->finishField() && props->finishField()->isPopoverShown();
        if (c.listOpen) {
            qobject_cast<QComboBox *>(control)->showPopup();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        }
        if (c.listOpen || calendar) {
            pressKey(Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_FALSE(props->finishField()->isPopoverShown());
            EXPECT_TRUE(popover->isShown()) << "the first Escape only closes the list";
        }
        pressKey(Qt::Key_Escape);
        w.endEvent();
        EXPECT_FALSE(popover->isShown());
        EXPECT_FALSE(VLErrorPopover::sharedPopover()->isShown());
        EXPECT_EQ(w.undo().undoCount(), steps + (c.accepted ? 1 : 0)) << "only the accepted value is written";
        if (!c.accepted)
            EXPECT_EQ(popoverPlanState(w.project()), before);
        w.undoTo(steps);
        EXPECT_EQ(popoverPlanState(w.project()), before);
    }
}
