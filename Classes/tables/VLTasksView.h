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
// sort sheet, ...) go to the window through the sheet handler.
//
// Files: VLTasksView.cpp (rows and reload), VLTasksViewCommands.cpp
// (menus, toolbar and commands), VLTasksViewPaste.cpp (drops and paste).
#pragma once

#include "VLTableView.h"
#include "VLTabularPasteTarget.h"

#include <functional>
#include <memory>
#include <set>

class QMenu;
class QDropEvent;
class QMimeData;
class VLMiniToolbarView;
class VLResource;
class VLTask;

class VLTasksView : public VLTableView, public VLTabularPasteTarget
{
public:
    explicit VLTasksView(QWidget *parent = nullptr);
    ~VLTasksView() override;

    // ---- Rows (VLTasksView.cpp) ----
    void reloadData() override;
    // Empty tasks at the row; never above the project summary task.
    bool addEntries(qint64 count, qint64 row) override;
    qint64 rowOfEntryAddedAt(qint64 row) const override { return row == 0 && showsProjectSummary() ? 1 : row; }
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    // The disclosure triangle of a summary collapses or expands it.
    void didClickInButtonOfCell(VLTextGridCell *cell, qint64 row, qint64 column) override;
    void doubleClickedRow(qint64 row) override;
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
    // The plan row a new task goes to (below for tag 1), the gap up to it
    // first filled with empty tasks; -1 when there is no plan.
    virtual qint64 prepareInsertRow(bool below);
    bool showsProjectSummary() const;

    // ---- Commands (VLTasksViewCommands.cpp) ----
    bool validateSelector(const char *selector, QObject *sender) const override;
    // The enabling rule of the command with the tag.
    virtual bool validateAction(const QString &action, int tag) const;
    // Runs the command when it is one of the table's; false otherwise.
    // modifiers: the keys held when the command was given (Alt alone inserts
    // below for createItem).
    virtual bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {});
    QMenu *newItemMenu() const { return m_newItemMenu; }
    QMenu *linkMenu() const { return m_linkMenu; }
    // The context menu of rows, also behind the toolbar's gear button.
    QMenu *entryMenu() const override { return m_entryMenu; }
    // Puts the table's buttons into the content view's mini toolbar.
    void fillToolbar(VLMiniToolbarView *toolbar);
    VLMiniToolbarView *miniToolbarView() const override;
    // The window's dialogs: called with the command's action and tag.
    using SheetHandler = std::function<void(const QString &action, int tag)>;
    void setSheetHandler(SheetHandler handler) { m_sheetHandler = std::move(handler); }
    // Whether the window can open the dialog of the command (by its
    // action); a command it cannot open is disabled. Without the check
    // every command has its dialog once there is a handler.
    using SheetAvailability = std::function<bool(const QString &action)>;
    void setSheetAvailability(SheetAvailability available) { m_sheetAvailable = std::move(available); }
    bool canRunSheet(const QString &action) const
    {
        return m_sheetHandler && (!m_sheetAvailable || m_sheetAvailable(action));
    }
    // A double click on a task row: the content view shows the inspector of
    // the entry type ("VLTask").
    using InspectorHandler = std::function<void(const QString &entryType)>;
    void setInspectorHandler(InspectorHandler handler) { m_inspectorHandler = std::move(handler); }

    // ---- Drops and paste (VLTasksViewPaste.cpp) ----
    void copy() override;
    void cut() override {}
    void paste() override;
    // tag 1 pastes below the first selected row; Alt alone does the same.
    void paste(int tag, Qt::KeyboardModifiers modifiers);
    // Writes the lines of tab-separated text into tasks from the paste's
    // start row on, new tasks for lines past the last one, as one undo step;
    // the paste sheet calls it with its field mapping.
    void peformPasteOfTabularData(const QString &text, const QVariantMap &options) override;
    // Opens the paste sheet of the window for text from another program; the
    // sheet then calls peformPasteOfTabularData. Without a handler such text
    // is pasted with the columns of the table in their order.
    using TextPasteHandler = std::function<void(const QString &text)>;
    void setTextPasteHandler(TextPasteHandler handler) { m_textPasteHandler = std::move(handler); }
    // The drag hooks of the table, on the events' data.
    VLTableDropMark acceptDropWithType(
        const QString &type, const QDropEvent *info, Qt::DropAction &operation, qint64 &row) override;
    bool performDropWithType(const QString &type, QDropEvent *info) override;
    // The same, on what the events tell: the mark a drop of the type at the
    // row gets, possibly changing the operation; and the drop itself, true
    // when it was carried out. sameWindow: the drag started in this table's
    // window; fromOwnIndicator: the rows were dragged by this table's own
    // row indicator; copyOnly: the drag allows nothing but a copy. row: as
    // the drop-row rule gives it (-1 for none).
    VLTableDropMark acceptDrop(const QString &type, const QMimeData *data, bool sameWindow,
        Qt::DropAction &operation, qint64 row) const;
    bool performDrop(const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row);
    // A dragged task row: its pasteboard identifier; the task joins the
    // application's list of dragged entries.
    QByteArray dragItemForEntryAtRowIndex(qint64 row) const override;
    // Resources dropped onto a task go to the window's new-assignments
    // dialog with the task; without a handler they are assigned at once.
    using NewAssignmentsHandler
        = std::function<void(VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)>;
    void setNewAssignmentsHandler(NewAssignmentsHandler handler) { m_newAssignmentsHandler = std::move(handler); }
    bool canPaste() const;

protected:
    // The keys of the table's commands (copy, paste, indent, link, ...).
    void keyPressEvent(QKeyEvent *event) override;

    // Table rows and plan rows. Here they are one and the same; a table
    // that lists more than the visible tasks (the task usage table, with
    // the assignments under their task) maps them. A table row past the
    // entries stands for the plan row as far past the visible tasks.
    // The plan row of the task in the row, or of the nearest task above it.
    virtual qint64 projectRowAtOrBefore(qint64 row) const { return row; }
    // The plan row of the task in the row, or of the first task below it.
    virtual qint64 projectRowAtOrAfter(qint64 row) const { return row; }
    virtual qint64 tableRowForProjectRow(qint64 projectRow) const { return projectRow; }
    // Empty tasks at the end of the plan until the plan row exists.
    void fillEmptyTasksUpTo(qint64 projectRow);
    // The entry menu (the rows' context menu) of the usage table built on
    // this table: with the timephased values, without the bars.
    void useUsageEntryMenu();
    const InspectorHandler &inspectorHandler() const { return m_inspectorHandler; }

private:
    void buildMenus();
    void insertNewTask(const QString &action, bool below);
    void sortByTag(int tag);
    bool pasteTaskRows(const QMimeData *data, qint64 start, int mode);
    void pasteValues(const QMimeData *data, const QString &type, qint64 start, int mode);
    bool dropTaskRows(const QMimeData *data, bool move, qint64 row);
    void openTextPaste(const QString &text);

    QMenu *m_newItemMenu = nullptr;
    QMenu *m_linkMenu = nullptr;
    QMenu *m_entryMenu = nullptr;
    QPointer<VLMiniToolbarView> m_toolbar;
    SheetHandler m_sheetHandler;
    SheetAvailability m_sheetAvailable;
    InspectorHandler m_inspectorHandler;
    TextPasteHandler m_textPasteHandler;
    NewAssignmentsHandler m_newAssignmentsHandler;
    // The row a tabular-text drop aimed at, for the paste that follows its
    // sheet; -1 for none.
    qint64 m_dropTargetRow = -1;
};
