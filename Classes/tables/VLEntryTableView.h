// What the task table and the resource table have in common: menus built
// from item tables, a mini toolbar, commands run by name and enabled by
// name, the window's dialogs behind some of them, and copy, paste and drops
// of their rows, of copied cell and column values, of text, styles and
// images. Each subclass names its entries (tasks or resources), their
// commands and what is made for a pasted row.
//
// Rows: table rows are positions in the table; plan rows are positions
// among the plan's visible entries of the table's kind, which the project's
// row-based operations take. Here they are one and the same; a usage table,
// which lists the assignments under their owner, maps them.
//
// Files: VLEntryTableView.cpp (menus, commands and keys),
// VLEntryTableViewPaste.cpp (copy, paste and drops).
#pragma once

#include "VLTableView.h"
#include "VLTabularPasteTarget.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>

class QDropEvent;
class QIcon;
class QPixmap;
class QMenu;
class QMimeData;
class VLEntry;
class VLEntryPasteboardData;
class VLMiniToolbarView;

namespace VLEntryTables {
struct MenuItem;
class Batch;
}

class VLEntryTableView : public VLTableView, public VLTabularPasteTarget
{
public:
    // The fixed parts of a table's commands: its menus, the commands whose
    // dialog is the window's, the columns of the Sort submenu (tag n sorts
    // by the n-th), and the import entry type of its pasted text.
    struct CommandTable {
        const VLEntryTables::MenuItem *newItems;
        std::size_t newItemCount;
        const VLEntryTables::MenuItem *entryItems;
        std::size_t entryItemCount;
        const char *const *sheetCommands;
        std::size_t sheetCommandCount;
        const char *const *sortColumns;
        std::size_t sortColumnCount;
        int textImportEntryType;
    };

    ~VLEntryTableView() override;

    // ---- Commands (VLEntryTableView.cpp) ----
    bool validateSelector(const char *selector, QObject *sender) const override;
    // The enabling rule of the command with the tag.
    virtual bool validateAction(const QString &action, int tag) const;
    // Runs the command when it is one of the table's; false otherwise.
    // modifiers: the keys held when the command was given (Alt alone inserts
    // below for createItem, pastes below for paste).
    virtual bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {});
    QMenu *newItemMenu() const { return m_newItemMenu; }
    // The context menu of rows, also behind the toolbar's gear button.
    QMenu *entryMenu() const override { return m_entryMenu; }
    // Puts the table's buttons into the content view's mini toolbar.
    virtual void fillToolbar(VLMiniToolbarView *toolbar) = 0;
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
    // A double click on an entry row: the content view shows the inspector
    // of the entry type ("VLTask", "VLResource", "VLAssignment").
    using InspectorHandler = std::function<void(const QString &entryType)>;
    void setInspectorHandler(InspectorHandler handler) { m_inspectorHandler = std::move(handler); }
    // The plan row a new entry goes to (below for tag 1), the gap up to it
    // first filled with empty entries; -1 without a plan.
    virtual qint64 prepareInsertRow(bool below);
    // A double click on a row of the table's entries shows their inspector.
    void doubleClickedRow(qint64 row) override;

    // ---- Copy, paste and drops (VLEntryTableViewPaste.cpp) ----
    void copy() override;
    void cut() override {}
    void paste() override;
    // tag 1 pastes below the first selected row; Alt alone does the same.
    void paste(int tag, Qt::KeyboardModifiers modifiers);
    bool canPaste() const;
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
    // the drop-row rule gives it (-1 for none). Here: text, styles, images
    // and image files; the subclasses add their rows.
    virtual VLTableDropMark acceptDrop(const QString &type, const QMimeData *data, bool sameWindow,
        Qt::DropAction &operation, qint64 row) const;
    virtual bool performDrop(const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly,
        qint64 row);
    // A dragged entry row: its pasteboard identifier; the entry joins the
    // application's list of dragged entries.
    QByteArray dragItemForEntryAtRowIndex(qint64 row) const override;
    // The picture a drag of the row shows: the entry's icon, then its name up
    // to the first line break, at the device pixel ratio.
    QPixmap dragImageForRow(qint64 row) const override;

protected:
    VLEntryTableView(const CommandTable &commands, QWidget *parent);

    // The keys of the table's commands (copy, paste, indent, link, ...).
    void keyPressEvent(QKeyEvent *event) override;

    // ---- The subclass's entries ----
    // The entry of the table's own kind in the row (the task, the
    // resource); none for other rows.
    virtual VLEntry *ownEntryAtRow(qint64 row) const = 0;
    // The number of the plan's visible entries of the table's kind.
    virtual qint64 visibleEntryCount() const = 0;
    // The entry at the plan row; none past the last.
    virtual VLEntry *entryAtPlanRow(qint64 planRow) const = 0;
    // Whether nothing may be pasted or dropped at the plan row (the project
    // summary task).
    virtual bool refusesEntriesAtRow(qint64) const { return false; }
    // The text and icon of a dragged row.
    virtual QString dragLabelOf(const VLEntry &entry) const = 0;
    virtual QIcon dragIconOf(const VLEntry &entry) const = 0;

    // Table rows and plan rows.
    // The plan row of the entry in the row, or of the nearest one above it.
    virtual qint64 projectRowAtOrBefore(qint64 row) const { return row; }
    // The plan row of the entry in the row, or of the first one below it.
    virtual qint64 projectRowAtOrAfter(qint64 row) const { return row; }
    virtual qint64 tableRowForProjectRow(qint64 projectRow) const { return projectRow; }
    // Empty entries at the end of the plan until the plan row exists.
    void fillEmptyEntriesUpTo(qint64 projectRow);

    // ---- Commands ----
    // The subclass's own enabling rules, asked after the rules every entry
    // table shares (no plan, a dialog open, copy and paste, find, editing,
    // a dialog the window lacks); none leaves the command to the shared
    // rules of the selected entries (delete, notes, images, formats).
    virtual std::optional<bool> validateOwnAction(const QString &) const { return std::nullopt; }
    // The subclass's own commands; false for any other action.
    virtual bool performOwnAction(const QString &, int) { return false; }
    // A command on the selected entries: run when it is enabled and, unless
    // it needs none, rows are selected.
    struct RowCommand {
        const char *action;
        std::function<void()> run;
        bool needsRows = true;
    };
    // Runs the command of the list named action; false when none is.
    bool runRowCommand(const QString &action, int tag, std::initializer_list<RowCommand> commands, bool haveRows);
    // The entry type whose inspector a double click shows.
    virtual QString inspectorEntryType() const = 0;
    // The entry menu of the usage table built on this table: with the
    // timephased values, without the bars.
    void useUsageEntryMenu();
    const InspectorHandler &inspectorHandler() const { return m_inspectorHandler; }
    void setMiniToolbar(VLMiniToolbarView *toolbar);
    bool isSheetCommand(const QString &action) const;
    // Runs the window's dialog of a sheet command (already validated); the
    // task table hands the recurring-tasks sheet its insert row.
    virtual void runSheetCommand(const QString &action, int tag);
    // The commands that insert a new entry (createNew..., createItem), and
    // the insertion: at the insert row, then the new entry is edited.
    virtual bool isInsertCommand(const QString &action) const = 0;
    virtual void insertNewEntry(const QString &action, bool below) = 0;
    // Starts editing the new entry at the plan row.
    void editNewEntryAt(qint64 planRow);

    // ---- Paste ----
    // Copied rows of the table's kind (on the clipboard under the table's
    // pasteboard type), pasted from the plan row on (-1: at the end).
    virtual bool pasteEntryRows(const QMimeData *data, qint64 start, int mode) = 0;
    // Copied cell or column values, each copied row's values into one entry.
    void pasteValues(const QMimeData *data, const QString &type, qint64 start, int mode);
    // The entryType of the copied rows whose values the table takes.
    virtual qint64 pastedEntryType() const = 0;
    // A new entry after the last for the copied row (by its index), and one
    // inserted at the plan row (paste below); none when the plan refuses.
    virtual VLEntry *appendPastedEntry(qsizetype copiedRow) = 0;
    virtual VLEntry *insertPastedEntryAt(qint64 planRow) = 0;
    // The value to write for a pasted value (resource names are made
    // unique); the value itself here.
    virtual QVariant pastedValue(VLEntry *entry, const QString &column, const QVariant &value) const;
    // After the last pasted value, with the number of entries made or changed.
    virtual void didPasteValues(qint64 updateCount) = 0;
    // Copied cells of one row go into every selected row (the task table);
    // otherwise they go in like several rows.
    virtual bool pastesOneRowOverSelection() const { return false; }
    // Copied cells below the entries: the start row itself is filled with an
    // empty entry that takes the first pasted row (the resource table);
    // otherwise the rows up to it are filled and the first pasted row
    // becomes a new entry.
    virtual bool fillsCellPasteStartRow() const { return false; }
    // Text from another program: the window's paste sheet, or the table's
    // own mapping of the fields to its columns.
    void openTextPaste(const QString &text);
    // The row a tabular-text drop aimed at, taken for the paste that
    // follows its sheet (-1 for none).
    qint64 takeDropTargetRow();
    // Whether a drop of the type below the rows aims at the row count
    // (else it is refused).
    virtual bool dropBelowRowsGivesRowCount(const QString &type) const;
    // Whether a drop of the type onto an assignment row aims at the first
    // row below it that is not one (rows, cards and text).
    bool dropAimsBelowAssignments(const QString &type) const
    {
        return type == pasteboardType() || type == VLTabularTextPBoardType || type == VLVCardPBoardType;
    }

private:
    void sortByTag(int tag);

    const CommandTable &m_commands;
    QMenu *m_newItemMenu = nullptr;
    QMenu *m_entryMenu = nullptr;
    QPointer<VLMiniToolbarView> m_toolbar;
    SheetHandler m_sheetHandler;
    SheetAvailability m_sheetAvailable;
    InspectorHandler m_inspectorHandler;
    TextPasteHandler m_textPasteHandler;
    qint64 m_dropTargetRow = -1;
};
