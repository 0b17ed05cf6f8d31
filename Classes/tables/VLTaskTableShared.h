// What the task table and the resource table share: their menus (items named
// by string keys, with the Alt alternates of the "below" items), the row new
// entries go to, the row height rules of their reloads, the copied values read
// back from the clipboard, and the walk that writes copied values into rows
// one value after the other (a value write may wait for the user's answer to a
// scheduling question, so the walk goes on from each write's completion).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QKeyEvent;
class QMenu;
class QWidget;
class QDropEvent;
class QMimeData;
class VLEntry;
class VLEntryPasteboardData;
class VLEntryStyle;
class VLGridView;
class VLAssignment;
class VLBarStyle;
class VLProject;
class VLRowInfo;
class VLStyle;
class VLStyleManager;
class VLTask;
class VLTableView;
class VLUndoManager;
class VLUpdateScope;
enum class VLTableDropMark : qint32;

namespace VLEntryTables {

// The string table of the entry tables' menus, tool tips and texts.
inline const QString stringTable = QStringLiteral("VLTaskTableStrings");
QString text(const char *key, const char *fallback);


enum class MenuShown { Always, SheetOnly, UsageOnly };

// One item of a table's menu. No key: a separator. No action: an item that
// only holds its submenu (submenu, count submenuCount).
struct MenuItem {
    const char *key;
    const char *fallback;
    const char *action;
    int tag = 0;
    // Shown instead of the item above it while Alt is held.
    bool alternate = false;
    const MenuItem *submenu = nullptr;
    std::size_t submenuCount = 0;
    // Which tables list it: the entry tables share their menus with the
    // usage tables, which add the timephased values and leave out the bars.
    MenuShown shown = MenuShown::Always;
};

// The link and move submenus of every view that runs the task commands.
extern const MenuItem taskLinkItems[4];
extern const MenuItem taskMoveForwardItems[4];
extern const MenuItem taskMoveBackItems[4];

using PerformAction = std::function<void(const QString &action, int tag)>;
using ValidateAction = std::function<bool(const QString &action, int tag)>;

// Fills the menu with the items: each one runs perform with its action and tag
// and is enabled by validate when the menu opens. The menu is in the small
// system font; alternates replace the item above them while Alt is held.
void fillMenu(QMenu *menu, const MenuItem *items, std::size_t count, const PerformAction &perform,
    const ValidateAction &validate, bool usage = false);
// A new menu of the owner with the items, as fillMenu fills it.
QMenu *commandMenu(QWidget *owner, const MenuItem *items, std::size_t count, const PerformAction &perform,
    const ValidateAction &validate, bool usage = false);

// The keys of the tables' commands: Ctrl+C copy, Ctrl+V paste, Ctrl+Shift+V
// paste below, Alt+Shift+Right and Alt+Shift+Left indent and outdent, Ctrl+F2
// and Ctrl+Shift+F2 link and unlink. False for any other key.
bool commandForKey(const QKeyEvent *event, QString *action, int *tag);

// ---- Commands every entry table runs alike ----
// Fitting row heights and the find bar; false for any other command.
bool performCommonCommand(VLTableView &table, const QString &action, int tag, bool enabled);
// The sort commands of the entry menu: tag n (0 counts as 1) orders the
// view by the n-th of the columns, ascending; other tags do nothing. True
// when the order changed.
bool sortByTag(VLGridView &grid, int tag, const char *const *columns, std::size_t count);
// Whether the single selected cell's entry has a style of its own for the
// cell's column (in this table and view).
bool selectedCellHasOwnStyle(const VLGridView &grid);

// ---- Commands of the usage tables ----
// The commands that act on the selected entries of a usage table, tasks or
// resources and assignments alike: removing timephased values, clearing
// formats, cell formats and notes, and the images (not while a cell is
// edited or a dialog is open: the caller checks). The selected entries
// are the grid's (task or resource rows only, or assignment rows only).
// Answers whether the action is one of them, and sets enabled.
bool validateUsageCommand(const VLGridView &grid, const QString &action, bool *enabled);
// Runs it (the caller has checked that it is enabled): projectRows are the
// plan rows of the selected tasks or resources (by resources), assignments
// the selected assignments. False when the action is none of them.
bool performUsageCommand(VLGridView &grid, const QString &action, bool resources, const std::set<qint64> &projectRows,
    const QList<VLAssignment *> &assignments);

// ---- The row a new entry goes to ----
// The last selected row; without one the row of the first selected cell; else
// the entry count (the first empty row). Below adds 1 to a row that came from
// the selection, never to the entry count.
qint64 insertRow(const VLGridView &grid, bool below);
// Whether a command inserts below: its tag is 1, or (where the command
// allows it) Alt is the only modifier held.
bool insertsBelow(int tag, bool altAlone);
// The start row of a paste: the first selected row, else the first selected
// cell's row, else none (-1).
qint64 pasteStartRow(const VLGridView &grid);
// The columns that the fields of pasted text lines go to, when no paste
// sheet maps them: the table's columns in their order from the first
// selected cell's column on (from the first column when whole rows or
// nothing is selected), one for each of the first line's fields at most.
QVariantList pasteFieldMappings(const VLGridView &grid, const QString &text);
// The selected rows, else the rows of the selected cells (each once).
std::set<qint64> rowsOfSelection(const VLGridView &grid);

// ---- Row heights of a reload ----

// Lays the rows of a table's reload out one below the other: entry rows
// with the entry's row style, cell styles and heights, then the empty rows.
// Each entry row is reported (processed) once it is placed, so that a
// partner beside the table may enlarge it before the next row follows.
class RowLayout
{
public:
    // rows: the table's row list, emptied here; capacity: how many rows
    // will come at most (the partner keeps pointers into the list until the
    // next reload, so the list must never grow past what is reserved).
    RowLayout(VLGridView &grid, std::vector<VLRowInfo> &rows, qint64 capacity, std::function<void(qint64)> processed);
    // Called with the record before its height is worked out (bar styles).
    using Prepare = std::function<void(VLRowInfo &info, const std::shared_ptr<VLStyle> &rowStyle)>;
    // The row of the entry; fallbackStyle when its style name names none.
    void addEntryRow(VLEntry *entry, const std::shared_ptr<VLStyle> &fallbackStyle, bool barsVisible = false,
        const Prepare &prepare = {});
    // The empty rows after the entries: the style's minimum table height
    // (defaultHeight without one); with a bar style its scaled height.
    void addEmptyRows(qint64 count, const std::shared_ptr<VLStyle> &style, quint64 defaultHeight, bool barsVisible = false,
        const std::shared_ptr<VLBarStyle> &barStyle = nullptr);
    // Measures the texts of at most this many rows now; the grid measures
    // the others in later turns (the default, -1: all now).
    void measureEagerlyAtMost(qint64 rows);
    // Makes full records for at most this many entry rows and light ones
    // (the fallback style's height) for the rest; the default, -1: all full.
    void completeEagerlyAtMost(qint64 rows);
    // The first light row, -1 for none.
    qint64 firstLightRow() const { return m_firstLight; }
    // Fills a light record in as addEntryRow would have (its texts measured
    // later); for the grid's completer.
    void completeEntryRow(
        VLRowInfo &info, qint64 row, const std::shared_ptr<VLStyle> &fallbackStyle, const Prepare &prepare);

private:
    // The styles and heights of the entry's row; false when its texts are
    // still to be measured.
    bool fillEntryRow(
        VLRowInfo &info, const std::shared_ptr<VLStyle> &fallbackStyle, const Prepare &prepare, bool measureNow);

    VLGridView &m_grid;
    std::vector<VLRowInfo> &m_rows;
    std::function<void(qint64)> m_processed;
    QString m_viewName;
    QString m_table;
    VLStyleManager *m_styles = nullptr;
    QHash<QString, std::shared_ptr<VLStyle>> m_stylesByName;
    // The name and style of the row before: rows of one style come in runs,
    // and comparing a name costs less than hashing it.
    QString m_lastStyleName;
    std::shared_ptr<VLStyle> m_lastStyle;
    bool m_hasLastStyle = false;
    double m_scale;
    quint64 m_lineWidth;
    quint64 m_y = 0;
    qint64 m_eagerLimit = -1;
    qint64 m_measured = 0;
    qint64 m_completeLimit = -1;
    qint64 m_firstLight = -1;
};

// ---- Rows of the usage tables ----
// A usage table lists owners (tasks, or resources) each followed by its
// assignment rows, then the empty rows. Table rows are positions in the
// table; plan rows are positions among the plan's visible owners, which
// the project's row-based operations take. Past the entries the table row
// k rows past the last entry stands for the plan row k past the last
// visible owner. Every answer is a table row unless it says plan row; -1
// stands for none.
class UsageRows
{
public:
    enum class Owner { Task, Resource };
    UsageRows(const VLGridView &grid, Owner owner);

    bool isOwnerRow(qint64 row) const;
    VLAssignment *assignmentAtRow(qint64 row) const;
    // The number of visible owners.
    qint64 ownerCount() const;
    // The plan row of the owner in the row; -1 for other rows.
    qint64 ownerPlanRow(qint64 row) const;
    // The first owner row at or after the row (the entry count when none
    // follows), the nearest at or before it; the row itself past the
    // entries.
    qint64 nextOwnerRow(qint64 row) const;
    qint64 priorOwnerRow(qint64 row) const;
    // The same as plan rows: nextOwnerPlanRow gives the owner count when
    // no owner follows; past the entries, the plan row the row stands for.
    qint64 nextOwnerPlanRow(qint64 row) const;
    qint64 priorOwnerPlanRow(qint64 row) const;
    qint64 planRowPastEntries(qint64 row) const;
    // The table row of the owner at the plan row (by offset past them).
    qint64 tableRowForPlanRow(qint64 planRow) const;
    // The table row of the very entry, searching down to the first empty
    // row.
    qint64 rowIndexForEntry(const VLEntry *entry) const;

    // The selected rows; with none, the rows of the selected cells that
    // hold an entry.
    std::set<qint64> allSelectedEntries() const;
    std::set<qint64> selectedOwnerRows() const;
    std::set<qint64> selectedOwnerPlanRows() const;
    std::set<qint64> selectedAssignmentRows() const;
    QList<VLAssignment *> selectedAssignments() const;
    // The grid's selected entries: of the selected rows (or the selected
    // cells' rows), those whose entry is of the kind of the first one's
    // (owners when the first row is empty).
    std::set<qint64> entriesOfOneKind(const std::set<qint64> &selectedRows, const std::set<qint64> &selectedCells) const;
    // The plan row a new owner goes to (below: in front of the first owner
    // at or after the last selected entry; otherwise in front of the owner
    // at or above the first one; at a selected empty row, the plan row it
    // stands for; else the end), and whether empty owners must fill the
    // plan up to it first.
    qint64 insertPlanRow(bool below, bool *fillsGap) const;
    // The assignments of the rows grouped by their task, tasks and
    // assignments in row order.
    QList<std::pair<VLTask *, QList<std::shared_ptr<VLAssignment>>>> assignmentsByTask(
        const std::set<qint64> &rows) const;

private:
    const VLGridView &m_grid;
    Owner m_owner;
};

// The rows of a usage table's reload: each owner, then (withAssignments)
// its assignments.
void layoutUsageRows(RowLayout &layout, const QList<VLEntry *> &owners, bool withAssignments,
    const std::shared_ptr<VLStyle> &fallbackStyle);
// The capacity those rows need, the empty rows included.
qint64 usageRowCapacity(const QList<VLEntry *> &owners, bool withAssignments);

// ---- Copied values ----
// The row records archived under the type; empty when the clipboard has none
// or the data is damaged. Only the two record classes are read back, and
// values that are not plain (texts, numbers, dates and lists of them) are
// dropped.
QList<std::shared_ptr<VLEntryPasteboardData>> copiedRecords(const QMimeData *data, const QString &type);
// The identifiers a row copy (one a line) or a row drag (a serialized list
// of items) put under the row type.
QStringList rowIdentifiers(const QByteArray &data);
// The entries that the identifiers ("<project GUID>|<ID>", one a line) of a
// row copy or drag name among the application's copied entries, in order.
QList<std::shared_ptr<VLEntry>> copiedEntriesForIdentifiers(const QByteArray &identifiers);
// Those of them that are of the kind (tasks, resources).
template<class Kind> QList<std::shared_ptr<Kind>> copiedEntriesOfKind(const QByteArray &identifiers)
{
    QList<std::shared_ptr<Kind>> found;
    for (const std::shared_ptr<VLEntry> &entry : copiedEntriesForIdentifiers(identifiers)) {
        if (auto kind = std::dynamic_pointer_cast<Kind>(entry))
            found.append(kind);
    }
    return found;
}

// ---- Drops ----
// The row a drop at the event's place aims at: the row under the pointer;
// below the last row (or in a table without rows) the row count when
// belowGivesRowCount, else -1; -1 elsewhere. The place is where the pointer
// is over the table (drops over the clip view beside it or the indicator
// are handed on), else the event's own position.
qint64 dropRow(const VLGridView &grid, const QDropEvent *event, bool belowGivesRowCount);
// The drag's source is in the grid's window, and it is the grid's own row
// indicator.
bool dropComesFromWindow(const VLGridView &grid, const QDropEvent *event);
bool dropComesFromIndicator(const VLGridView &grid, const QDropEvent *event);

// ---- Drops onto the entry of a row ----
// Styles, images and image files go to any entry a table lists (a task, a
// resource or an assignment); another local file becomes a task's
// embedded attachment. Only local files are taken: a web address is never
// fetched.
// Whether the type is one of those.
bool isEntryDropType(const QString &type);
// The mark a drop of the type at the row gets (Refused, OnRow), setting the
// operation (link for a style, copy otherwise).
VLTableDropMark acceptEntryDrop(
    const VLGridView &grid, const QString &type, const QMimeData *data, Qt::DropAction &operation, qint64 row);
// Carries it out (undoable); false when refused. Image data that cannot be
// read beeps.
bool performEntryDrop(VLGridView &grid, const QString &type, const QMimeData *data, qint64 row);
// A style dropped on an entry becomes its custom style in the view (one
// undo step); a style from another document joins this one's styles first
// (VLStyleManager::keyForDroppedStyle). False when refused.
bool applyDroppedStyle(VLEntry &entry, const std::shared_ptr<VLEntryStyle> &style, VLStyleManager *styles,
    const QString &viewName);

// ---- The value walk ----
// A batch over several entries: the project's batch flags set, its
// notifications off and an undo group open until finish() or the end of the
// walk's last owner, whichever comes first, so a walk that never completes
// cannot leave the plan in batch mode.
class Batch
{
public:
    Batch(VLProject *project, bool openUndoGroup);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
    void finish();

private:
    VLProject *m_project;
    VLUndoManager *m_undoManager = nullptr;
    std::unique_ptr<VLUpdateScope> m_scope;
};

// One step of a walk: the entry the next values go to, whether it was made
// for the paste (its values register no undo of their own: undoing its
// creation takes them along), and the copied row whose values it takes.
struct WalkStep {
    VLEntry *entry = nullptr;
    bool isNew = false;
    const VLEntryPasteboardData *record = nullptr;
};

class ValueWalk : public std::enable_shared_from_this<ValueWalk>
{
public:
    // Answers false when the walk is over, else fills the step.
    using NextStep = std::function<bool(WalkStep &step)>;
    // A value about to be written to a column of the entry (resource names
    // are made unique here); answers the value to write.
    using PrepareValue = std::function<QVariant(VLEntry *entry, const QString &column, const QVariant &value)>;
    // After the last value, with the number of entries made or changed.
    using Finish = std::function<void(qint64 updateCount)>;

    static void run(std::shared_ptr<Batch> batch, NextStep next, PrepareValue prepare, Finish finish,
        qint64 initialUpdateCount);

private:
    // Writes values until one waits for the user or the walk ends. Writes
    // that complete at once continue in this loop, not in their completion,
    // so a paste of many rows does not nest a call per value.
    void advance();
    void completed(bool written);

    std::shared_ptr<Batch> m_batch;
    NextStep m_next;
    PrepareValue m_prepare;
    Finish m_finish;
    WalkStep m_step;
    qsizetype m_valueIndex = 0;
    qint64 m_updateCount = 0;
    bool m_inWrite = false;
    bool m_completedInWrite = false;
    bool m_finished = false;
};

} // namespace VLEntryTables
