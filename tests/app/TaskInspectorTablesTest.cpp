// The task inspector's tables on a real document window: the assignments,
// predecessors and successors of the one task shown (nothing while several
// are selected), resources dropped onto the task, the footer buttons, the
// double clicks that open the property popovers, and the notes button.
#include "TaskInspectorTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentPropsViewController.h"
#include "VLComboBox.h"
#include "VLContentViewDisplayConfig.h"
#include "VLCopiedEntries.h"
#include "VLEntryInspectorController.h"
#include "VLFooterView.h"
#include "VLInspectorOutlineView.h"
#include "VLLink.h"
#include "VLLinkPropsViewController.h"
#include "VLMiniToolbarButton.h"
#include "VLNotesEditController.h"
#include "VLPlaceholderTextView.h"
#include "VLPopover.h"
#include "VLReplaceResourceAssignmentSheetController.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskInspectorController.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace {

using Table = VLTaskInspectorController::Table;

struct TablesWindow : InspectorWindow {
    TablesWindow()
    {
        VLNotesEditController::sharedController()->popover()->setAnimates(false);
        VLLinkPropsViewController::sharedController()->popover()->setAnimates(false);
        VLAssignmentPropsViewController::sharedController()->popover()->setAnimates(false);
    }
    ~TablesWindow()
    {
        VLNotesEditController::sharedController()->hidePopover();
        VLLinkPropsViewController::sharedController()->popover()->close();
        VLAssignmentPropsViewController::sharedController()->popover()->close();
        closeDialogs();
        VLCopiedEntries::clear();
    }
    VLProject &project() { return plan.plan(); }
    VLUndoManager &undo() { return plan.document.undoManager(); }
    VLResource *resource(const QString &name)
    {
        for (const auto &resource : project().resources()) {
            if (resource->name() == name)
                return resource.get();
        }
        return nullptr;
    }
    // The sheet lists the plan's own task as its first row.
    void showProjectSummary()
    {
        plan.presentation().currentConfig()->setShowsProjectSummary(true);
        endEvent();
    }
    void endEvent()
    {
        QApplication::processEvents();
        undo().runLoopPassEnded();
    }
    // A resource the fixture plan lacks, for the drops.
    VLResource *addResource(const QString &name)
    {
        std::shared_ptr<VLResource> resource = project().createResourceOfType(VLResourceKind::Work);
        resource->setName(name);
        project().addResource(resource);
        endEvent();
        return resource.get();
    }
    // The resources assigned to a task of the sheet, as the resource sheet's
    // drag gives them.
    void assignAll(const QString &taskName, const QList<VLResource *> &resources)
    {
        project().assignRessources(resources, { project().outline().rowForTask(task(taskName)) });
        endEvent();
    }
    QStringList cells(Table which) const
    {
        QStringList rows;
        QTableView *table = taskInspector()->table(which);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < table->model()->columnCount(); ++column)
                texts << table->model()->index(row, column).data().toString();
            rows << texts.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QList<QDialog *> openDialogs()
    {
        QList<QDialog *> dialogs;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                dialogs << dialog;
        }
        return dialogs;
    }
    static void closeDialogs()
    {
        for (QDialog *dialog : openDialogs())
            dialog->reject();
        QApplication::processEvents();
    }
};

// The drag of a resource sheet's rows: their identifiers under the
// resources' private type, the resources in the application's list.
struct ResourceDrag {
    QMimeData data;
    explicit ResourceDrag(const QList<VLResource *> &resources)
    {
        VLCopiedEntries::clear();
        QStringList identifiers;
        for (VLResource *resource : resources) {
            VLCopiedEntries::append(resource);
            identifiers << resource->pasteboardIdentifier();
        }
        data.setData(VLResourcePBoardType, identifiers.join(QLatin1Char('\n')).toUtf8());
    }
    // Enter, move and drop at the point of the widget; whether the widget
    // took the drag while it moved and whether it took the drop.
    std::pair<bool, bool> dropAt(QWidget *target, const QPoint &point)
    {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        const bool moved = move.isAccepted();
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return { moved, drop.isAccepted() };
    }
};

// A double click as the window system delivers it: press, release, the
// double click, release.
void doubleClick(QWidget *widget, const QPoint &point)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
    QApplication::processEvents();
}

// The point of the outline's viewport in the middle of a node's row.
QPoint outlinePointOf(VLInspectorOutlineView *outline, VLInspectorTreeNode *node)
{
    const QRect row = node->item()->rowView()->geometry();
    return outline->widget()->mapTo(outline->viewport(), row.center());
}

VLInspectorTreeNode *groupNamed(VLTaskInspectorController *inspector, const char *identifier)
{
    for (const auto &group : inspector->rootNode()->children()) {
        if (group->item()->identifier() == QLatin1String(identifier))
            return group.get();
    }
    return nullptr;
}

} // namespace

TEST(TaskInspectorTables, ShowTheOneTaskAndNothingForSeveral)
{
    TablesWindow w;
    ASSERT_TRUE(w.plan.loaded);
    const auto id = [&w](const char *name) { return QString::number(w.task(QString::fromLatin1(name))->taskId()); };
    struct Case {
        const char *name;
        QStringList tasks;
        QStringList predecessors, successors, assignments;
        bool addLinks, addAssignment, replace;
    };
    const Case cases[] = {
        { "assignments", { QStringLiteral("Second Task") }, {}, {},
            { QStringLiteral("First Resource (50%)"), QStringLiteral("Second Resource (75%)") }, true, true, true },
        { "predecessor with lag", { QStringLiteral("Related Task 2b") },
            { id("Related Task 2a") + QStringLiteral("|Related Task 2a|FS+1 d") }, {}, {}, true, true, false },
        { "successor of every kind", { QStringLiteral("Related Task 6a") }, {},
            { id("Related Task 6b") + QStringLiteral("|Related Task 6b|SF") }, {}, true, true, false },
        { "negative lag", { QStringLiteral("Related Task 3b") },
            { id("Related Task 3a") + QStringLiteral("|Related Task 3a|FS-1 d") }, {}, {}, true, true, false },
        { "two tasks show nothing", { QStringLiteral("Second Task"), QStringLiteral("Related Task 2b") }, {}, {}, {},
            false, false, false },
        { "the plan's own task links nothing", { QStringLiteral("Built plan") }, {}, {}, {}, false, true, false },
    };
    w.showProjectSummary();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.select(c.tasks);
        VLTaskInspectorController *inspector = w.taskInspector();
        ASSERT_TRUE(inspector);
        EXPECT_EQ(inspector->selectedEntries().size(), size_t(c.tasks.size()));
        EXPECT_EQ(w.cells(Table::Predecessors), c.predecessors);
        EXPECT_EQ(w.cells(Table::Successors), c.successors);
        EXPECT_EQ(w.cells(Table::Assignments), c.assignments);
        EXPECT_EQ(inspector->addButton(Table::Predecessors)->isEnabled(), c.addLinks);
        EXPECT_EQ(inspector->addButton(Table::Successors)->isEnabled(), c.addLinks);
        EXPECT_EQ(inspector->addButton(Table::Assignments)->isEnabled(), c.addAssignment);
        EXPECT_EQ(inspector->replaceResourceButton()->isEnabled(), c.replace);
        for (const Table which : { Table::Predecessors, Table::Successors, Table::Assignments }) {
            EXPECT_FALSE(inspector->removeButton(which)->isEnabled()) << "nothing selected";
            // The table's row is as tall as its rows and its footer.
            const int rows = inspector->table(which)->model()->rowCount();
            EXPECT_EQ(inspector->tableNode(which)->item()->rowHeight(),
                rows * inspector->table(which)->verticalHeader()->defaultSectionSize() + VLFooterView::barHeight());
        }
        // With several tasks the add buttons do nothing even when asked.
        if (!c.addLinks) {
            inspector->onAddLinkClicked(Table::Predecessors);
            EXPECT_FALSE(VLLinkPropsViewController::sharedController()->popoverVisible());
        }
        if (!c.addAssignment) {
            inspector->onResourcesBtnAddClicked();
            EXPECT_TRUE(TablesWindow::openDialogs().isEmpty());
        }
    }
    // A selected row enables its remove button.
    w.select({ QStringLiteral("Second Task") });
    w.taskInspector()->table(Table::Assignments)->selectRow(1);
    EXPECT_TRUE(w.taskInspector()->removeButton(Table::Assignments)->isEnabled());
}

TEST(TaskInspectorTables, ResourceDropsOnTheTableAndTheResourcesRows)
{
    TablesWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLResource *third = w.addResource(QStringLiteral("Third Resource"));
    enum Place { BetweenFirstRows, OntoFirstRow, BelowRows, GroupRow, AssignmentsRow };
    struct Case {
        const char *name;
        QStringList tasks;
        const char *resource;
        Place place;
        bool accepted;
    };
    const Case cases[] = {
        { "between two rows", { QStringLiteral("Second Task") }, "Third Resource", BetweenFirstRows, true },
        { "below the last row", { QStringLiteral("Second Task") }, "Third Resource", BelowRows, true },
        { "onto a row", { QStringLiteral("Second Task") }, "Third Resource", OntoFirstRow, false },
        { "a resource the task has", { QStringLiteral("Second Task") }, "First Resource", BetweenFirstRows, false },
        { "the resources group", { QStringLiteral("Related Task 1a") }, "Third Resource", GroupRow, true },
        { "the empty table's row", { QStringLiteral("Related Task 1a") }, "Second Resource", AssignmentsRow, true },
        { "two tasks selected", { QStringLiteral("Second Task"), QStringLiteral("Related Task 1a") }, "Third Resource",
            GroupRow, false },
        { "the plan's task takes budget resources only", { QStringLiteral("Built plan") }, "Third Resource", GroupRow,
            false },
    };
    ASSERT_TRUE(third);
    w.showProjectSummary();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.select(c.tasks);
        VLTaskInspectorController *inspector = w.taskInspector();
        ASSERT_TRUE(inspector);
        VLInspectorOutlineView *outline = inspector->outlineView();
        VLTask *target = inspector->currentTask();
        VLResource *resource = w.resource(QString::fromLatin1(c.resource));
        const qsizetype before = target ? target->assignments().size() : 0;
        ResourceDrag drag({ resource });
        QTableView *table = inspector->table(Table::Assignments);
        const int rowHeight = table->verticalHeader()->defaultSectionSize();
        std::pair<bool, bool> taken;
        switch (c.place) {
        case BetweenFirstRows:
            taken = drag.dropAt(table->viewport(), QPoint(20, rowHeight + 1));
            break;
        case OntoFirstRow:
            taken = drag.dropAt(table->viewport(), QPoint(20, rowHeight / 2));
            break;
        case BelowRows:
            taken = drag.dropAt(table->viewport(), QPoint(20, table->model()->rowCount() * rowHeight + 2));
            break;
        case GroupRow:
            taken = drag.dropAt(outline->viewport(), outlinePointOf(outline, groupNamed(inspector, "VLGroupCellTaskResources")));
            break;
        case AssignmentsRow:
            taken = drag.dropAt(outline->viewport(), outlinePointOf(outline, inspector->tableNode(Table::Assignments)));
            break;
        }
        EXPECT_EQ(taken.first, c.accepted) << "the drag over the place";
        EXPECT_EQ(taken.second, c.accepted) << "the drop";
        EXPECT_EQ(outline->dropTargetNode(), nullptr) << "the mark goes with the drop";
        // A drop opens the new assignments with the resource; their OK
        // assigns it.
        const QList<QDialog *> dialogs = TablesWindow::openDialogs();
        ASSERT_EQ(dialogs.size(), c.accepted ? 1 : 0);
        if (!c.accepted)
            continue;
        dialogs.first()->accept();
        w.endEvent();
        ASSERT_EQ(target->assignments().size(), before + 1);
        EXPECT_EQ(target->assignments().last()->resource(), resource);
        EXPECT_EQ(w.cells(Table::Assignments).size(), before + 1) << "the table follows";
        w.undo().undo();
        w.endEvent();
        EXPECT_EQ(target->assignments().size(), before);
    }
    // The group of the links takes no resources.
    w.select({ QStringLiteral("Related Task 1a") });
    VLTaskInspectorController *inspector = w.taskInspector();
    ResourceDrag drag({ third });
    EXPECT_EQ(drag.dropAt(inspector->outlineView()->viewport(),
                  outlinePointOf(inspector->outlineView(), groupNamed(inspector, "VLGroupCellTaskPredecessor"))),
        std::make_pair(false, false));
}

TEST(TaskInspectorTables, DoubleClickOnOneOfThreeSelectedAssignmentsOpensItsPopover)
{
    TablesWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLResource *third = w.addResource(QStringLiteral("Third Resource"));
    w.assignAll(QStringLiteral("Related Task 1a"),
        { w.resource(QStringLiteral("First Resource")), w.resource(QStringLiteral("Second Resource")), third });
    w.select({ QStringLiteral("Related Task 1a") });
    VLTaskInspectorController *inspector = w.taskInspector();
    ASSERT_TRUE(inspector);
    QTableView *table = inspector->table(Table::Assignments);
    ASSERT_EQ(table->model()->rowCount(), 3);
    table->selectAll();
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 3);
    const QRect second = table->visualRect(table->model()->index(1, 0));
    doubleClick(table->viewport(), second.center());
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 1);
    VLAssignmentPropsViewController *popover = VLAssignmentPropsViewController::sharedController();
    EXPECT_TRUE(popover->popoverVisible());
    EXPECT_EQ(popover->currentAssignment(), w.task(QStringLiteral("Related Task 1a"))->assignments()[1].get());
    popover->popover()->close();
    // Several selected and the click beside the rows: the first selected.
    table->selectAll();
    inspector->onAssignmentsTableDblClick(-1);
    EXPECT_EQ(popover->currentAssignment(), w.task(QStringLiteral("Related Task 1a"))->assignments()[0].get());
}

TEST(TaskInspectorTables, RemoveButtonsTakeTheSelectedRowsInOneUndoStep)
{
    struct Case {
        const char *name;
        const char *task;
        Table table;
        QList<int> rows;
        qsizetype left;
    };
    const Case cases[] = {
        { "two assignments", "Second Task", Table::Assignments, { 0, 1 }, 0 },
        { "the second assignment", "Second Task", Table::Assignments, { 1 }, 1 },
        { "a predecessor", "Related Task 2b", Table::Predecessors, { 0 }, 0 },
        { "a successor", "Related Task 4a", Table::Successors, { 0 }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TablesWindow w;
        ASSERT_TRUE(w.plan.loaded);
        w.select({ QString::fromLatin1(c.task) });
        VLTaskInspectorController *inspector = w.taskInspector();
        ASSERT_TRUE(inspector);
        const QStringList before = w.cells(c.table);
        const qsizetype links = w.project().links().size();
        const int steps = w.undo().undoCount();
        QTableView *table = inspector->table(c.table);
        for (const int row : c.rows)
            table->selectionModel()->select(
                table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_TRUE(inspector->removeButton(c.table)->isEnabled());
        QTest::mouseClick(inspector->removeButton(c.table), Qt::LeftButton);
        w.endEvent();
        EXPECT_EQ(w.cells(c.table).size(), c.left);
        if (c.left == 1)
            EXPECT_EQ(w.cells(c.table), QStringList { before.first() }) << "the other row stays";
        if (c.table != Table::Assignments)
            EXPECT_EQ(w.project().links().size(), links - 1);
        EXPECT_FALSE(inspector->removeButton(c.table)->isEnabled()) << "no selection after the reload";
        EXPECT_EQ(w.undo().undoCount(), steps + 1);
        w.undo().undo();
        w.endEvent();
        EXPECT_EQ(w.cells(c.table), before) << "undo brings every row back in its place";
    }
}

TEST(TaskInspectorTables, AddPredecessorThroughThePopoverAndUndo)
{
    TablesWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    // The plan's own task: the button rests and the call does nothing.
    w.showProjectSummary();
    w.select({ QStringLiteral("Built plan") });
    ASSERT_TRUE(w.taskInspector());
    EXPECT_FALSE(w.taskInspector()->addButton(Table::Predecessors)->isEnabled());
    w.taskInspector()->onAddLinkClicked(Table::Predecessors);
    EXPECT_FALSE(links->popoverVisible());

    w.select({ QStringLiteral("Related Task 2a") });
    VLTaskInspectorController *inspector = w.taskInspector();
    VLTask *task = w.task(QStringLiteral("Related Task 2a"));
    VLTask *other = w.task(QStringLiteral("Third task"));
    const int steps = w.undo().undoCount();
    QTest::mouseClick(inspector->addButton(Table::Predecessors), Qt::LeftButton);
    ASSERT_TRUE(links->popoverVisible());
    EXPECT_TRUE(links->isNew());
    EXPECT_EQ(links->currentTask(), task);
    EXPECT_EQ(links->editType(), VLLinkPropsViewController::EditPredecessor);
    EXPECT_EQ(links->currentView(), inspector->tableFooter(Table::Predecessors));
    QLineEdit *field = links->taskField()->lineEdit();
    ASSERT_TRUE(field);
    links->taskField()->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClicks(links->taskField(), QString::number(other->taskId()));
    QTest::keyClick(links->taskField(), Qt::Key_Return);
    w.endEvent();
    links->onBtnDoneClicked();
    w.endEvent();
    EXPECT_EQ(w.cells(Table::Predecessors),
        QStringList { QString::number(other->taskId()) + QStringLiteral("|Third task|FS") });
    EXPECT_EQ(w.undo().undoCount(), steps + 1);
    // A double click on the new row edits that link.
    QTableView *table = inspector->table(Table::Predecessors);
    doubleClick(table->viewport(), table->visualRect(table->model()->index(0, 1)).center());
    ASSERT_TRUE(links->popoverVisible());
    EXPECT_FALSE(links->isNew());
    EXPECT_EQ(links->currentLink(), task->predecessorLinks().first().get());
    links->popover()->close();
    w.undo().undo();
    w.endEvent();
    EXPECT_TRUE(w.cells(Table::Predecessors).isEmpty());
    EXPECT_TRUE(task->predecessorLinks().isEmpty());
}

TEST(TaskInspectorTables, NotesButtonEditsEverySelectedEntry)
{
    TablesWindow w;
    ASSERT_TRUE(w.plan.loaded);
    const QStringList names = { QStringLiteral("Second Task"), QStringLiteral("Related Task 1a"),
        QStringLiteral("Related Task 2a") };
    w.select(names);
    VLTaskInspectorController *inspector = w.taskInspector();
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->currentTask(), nullptr);
    const int steps = w.undo().undoCount();
    QTest::mouseClick(inspector->notesButton(), Qt::LeftButton);
    VLNotesEditController *notes = VLNotesEditController::sharedController();
    ASSERT_TRUE(notes->popoverVisible());
    std::set<qint64> rows;
    for (const QString &name : names)
        rows.insert(w.rowOf(name));
    EXPECT_EQ(notes->entries(), rows);
    EXPECT_EQ(notes->popover()->popoverWindow()->parentWidget(), w.controller->window());
    notes->notesView()->setFocus();
    QTest::keyClicks(notes->notesView(), QStringLiteral("Shared note"));
    notes->onBtnDoneClicked();
    w.endEvent();
    for (const QString &name : names)
        EXPECT_EQ(w.task(name)->notes(), QStringLiteral("Shared note")) << name.toStdString();
    EXPECT_EQ(w.undo().undoCount(), steps + 1);
}

TEST(TaskInspectorTables, ReplaceAndAddAssignmentButtonsOpenTheirSheets)
{
    TablesWindow w;
    ASSERT_TRUE(w.plan.loaded);
    w.select({ QStringLiteral("Second Task") });
    VLTaskInspectorController *inspector = w.taskInspector();
    ASSERT_TRUE(inspector);
    inspector->table(Table::Assignments)->selectRow(1);
    QTest::mouseClick(inspector->replaceResourceButton(), Qt::LeftButton);
    QApplication::processEvents();
    QList<QDialog *> dialogs = TablesWindow::openDialogs();
    ASSERT_EQ(dialogs.size(), 1);
    auto *replace = dynamic_cast<VLReplaceResourceAssignmentSheetController *>(dialogs.first());
    ASSERT_TRUE(replace);
    EXPECT_EQ(replace->resourceToReplace(), w.resource(QStringLiteral("Second Resource")))
        << "the selected row's resource first";
    EXPECT_EQ(replace->windowModality(), Qt::WindowModal);
    TablesWindow::closeDialogs();
    QTest::mouseClick(inspector->addButton(Table::Assignments), Qt::LeftButton);
    QApplication::processEvents();
    dialogs = TablesWindow::openDialogs();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first()->parentWidget(), w.controller->window());
}
