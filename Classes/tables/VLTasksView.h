// The table of tasks: the whole task sheet and the left half of the Gantt
// views, whose right half (the Gantt bar view) is the table's partner. Its
// rows are the plan's visible tasks in the view's order, then the 100 empty
// rows; it keeps no data of its own. Every change goes through one call on
// the project, its presentation or a task, so each is one undo step and the
// plan recalculates; the table itself groups undo only for a paste.
//
// Commands are named by action ("tasksIndent", "createNewTask", ...) with a
// tag, as the window's command table names them: performAction() runs one,
// validateSelector() says whether it is enabled now. Commands that open a
// dialog of the window (the notes editor, the assign-resources sheet, the
// sort sheet, ...) go to the window through the sheet handler. What it
// shares with the resource table is VLEntryTableView's.
//
// Files: VLTasksView.cpp (rows and reload), VLTasksViewCommands.cpp
// (menus, toolbar and commands), VLTasksViewPaste.cpp (drops and paste).
#pragma once

#include "VLEntryTableView.h"

#include <functional>
#include <memory>
#include <set>

class QMenu;
class QMimeData;
class VLResource;
class VLTask;

class VLTasksView : public VLEntryTableView
{
public:
    explicit VLTasksView(QWidget *parent = nullptr);
    ~VLTasksView() override;

    // ---- Rows (VLTasksView.cpp) ----
    void reloadData() override;
    // Empty tasks at the row; never above the project summary task.
    bool addEntries(qint64 count, qint64 row) override;
    bool makesEntries() const override { return true; }
    qint64 rowOfEntryAddedAt(qint64 row) const override { return row == 0 && showsProjectSummary() ? 1 : row; }
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    // The disclosure triangle of a summary collapses or expands it.
    void didClickInButtonOfCell(VLTextGridCell *cell, qint64 row, qint64 column) override;
    bool shouldStartDraggingOfRowAtIndex(qint64) const override { return true; }
    QString pasteboardType() const override;
    QString entryIdIdentifier() const override;
    // The plan rows (positions among the plan's visible tasks) of the
    // selected tasks; in this table they are the selected rows themselves
    // (the empty rows among them).
    virtual std::set<qint64> selectedTasks() const;
    // The task in the table row; none for other rows.
    VLTask *taskAtRow(qint64 row) const;
    // Where imported tasks go (a plan row): the insert row of a new task,
    // never below.
    virtual qint64 rowIndexForInsertTasks() const;
    bool showsProjectSummary() const;

    // ---- Commands (VLTasksViewCommands.cpp) ----
    QMenu *linkMenu() const { return m_linkMenu; }
    void fillToolbar(VLMiniToolbarView *toolbar) override;

    // ---- Drops and paste (VLTasksViewPaste.cpp) ----
    // Writes the lines of tab-separated text into tasks from the paste's
    // start row on, new tasks for lines past the last one, as one undo step;
    // the paste sheet calls it with its field mapping.
    void peformPasteOfTabularData(const QString &text, const QVariantMap &options) override;
    // Task rows, resources dropped onto a task, and what every entry table
    // takes.
    VLTableDropMark acceptDrop(const QString &type, const QMimeData *data, bool sameWindow,
        Qt::DropAction &operation, qint64 row) const override;
    bool performDrop(
        const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row) override;
    // Resources dropped onto a task go to the window's new-assignments
    // dialog with the task; without a handler they are assigned at once.
    using NewAssignmentsHandler
        = std::function<void(VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)>;
    void setNewAssignmentsHandler(NewAssignmentsHandler handler) { m_newAssignmentsHandler = std::move(handler); }

protected:
    // Empty tasks at the end of the plan until the plan row exists.
    void fillEmptyTasksUpTo(qint64 projectRow) { fillEmptyEntriesUpTo(projectRow); }

    // ---- Entries ----
    VLEntry *ownEntryAtRow(qint64 row) const override;
    qint64 visibleEntryCount() const override;
    VLEntry *entryAtPlanRow(qint64 planRow) const override;
    // Nothing goes above the project summary task.
    bool refusesEntriesAtRow(qint64 row) const override { return row == 0 && showsProjectSummary(); }
    QString dragLabelOf(const VLEntry &entry) const override;
    QIcon dragIconOf(const VLEntry &entry) const override;

    // ---- Commands ----
    std::optional<bool> validateOwnAction(const QString &action) const override;
    bool performOwnAction(const QString &action, int tag) override;
    QString inspectorEntryType() const override { return QStringLiteral("VLTask"); }
    // The recurring-tasks sheet gets the row the tasks go to.
    void runSheetCommand(const QString &action, int tag) override;
    bool isInsertCommand(const QString &action) const override;
    void insertNewEntry(const QString &action, bool below) override;

    // ---- Paste ----
    bool pasteEntryRows(const QMimeData *data, qint64 start, int mode) override;
    qint64 pastedEntryType() const override { return 0; }
    VLEntry *appendPastedEntry(qsizetype copiedRow) override;
    VLEntry *insertPastedEntryAt(qint64 planRow) override;
    void didPasteValues(qint64 updateCount) override;
    bool pastesOneRowOverSelection() const override { return true; }

private:
    static const CommandTable &commandTable();
    bool dropTaskRows(const QMimeData *data, bool move, qint64 row);

    QMenu *m_linkMenu = nullptr;
    NewAssignmentsHandler m_newAssignmentsHandler;
};
