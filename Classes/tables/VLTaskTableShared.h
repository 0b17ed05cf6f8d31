// What the task table and the resource table share: their menus (items named
// by string keys, with the Alt alternates of the "below" items), the row new
// entries go to, the row height rules of their reloads, the copied values read
// back from the clipboard, and the walk that writes copied values into rows
// one value after the other (a value write may wait for the user's answer to a
// scheduling question, so the walk goes on from each write's completion).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstddef>
#include <functional>
#include <memory>
#include <set>

class QKeyEvent;
class QMenu;
class QDropEvent;
class QMimeData;
class VLEntry;
class VLEntryPasteboardData;
class VLGridView;
class VLProject;
class VLRowInfo;
class VLUndoManager;
class VLUpdateScope;

namespace VLEntryTables {

// The string table of the entry tables' menus, tool tips and texts.
inline const QString stringTable = QStringLiteral("VLTaskTableStrings");
QString text(const char *key, const char *fallback);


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
};

using PerformAction = std::function<void(const QString &action, int tag)>;
using ValidateAction = std::function<bool(const QString &action, int tag)>;

// Fills the menu with the items: each one runs perform with its action and tag
// and is enabled by validate when the menu opens. The menu is in the small
// system font; alternates replace the item above them while Alt is held.
void fillMenu(QMenu *menu, const MenuItem *items, std::size_t count, const PerformAction &perform,
    const ValidateAction &validate);

// The keys of the tables' commands: Ctrl+C copy, Ctrl+V paste, Ctrl+Shift+V
// paste below, Alt+Shift+Right and Alt+Shift+Left indent and outdent, Ctrl+F2
// and Ctrl+Shift+F2 link and unlink. False for any other key.
bool commandForKey(const QKeyEvent *event, QString *action, int *tag);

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
// Gives the record of an entry row its height: a custom height wins; a stored
// height of 0 becomes the height the text needs (at least the minimum), kept
// with the entry without undo or notification (0 when it is the minimum); the
// height never stays below the minimum.
void applyRowHeight(VLGridView &grid, VLRowInfo &info, const QString &table, const QString &viewName);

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
