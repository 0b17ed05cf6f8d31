// The one popover of the application in which the notes of one or several
// entries (tasks, resources, assignments) of a view are edited. It keeps the
// rows, not the entries: when it closes, the rows are looked up again and the
// text goes to every entry whose notes it changes, as one undo step. Several
// entries whose notes differ show an empty text under a placeholder; closing
// without typing then writes nothing.
//
// Typing is undone inside the text view, apart from the document's undo, and
// forgotten when the popover closes.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <set>

class QLabel;
class QPushButton;
class QWidget;
class VLEntry;
class VLPlaceholderTextView;
class VLPopover;
class VLProject;

class VLNotesEditController : private VLPopoverDelegate
{
public:
    // The entry a row of the opener's view shows now; none for a row gone.
    using EntryAtRow = std::function<VLEntry *(qint64 row)>;

    static VLNotesEditController *sharedController();

    // Opens the popover for the rows of the view that entryAtRow reads,
    // beside rect of view on the preferred edge. No rows: nothing opens.
    // Opening again while shown replaces everything without writing.
    void showRelativeToRect(const QRect &rect, QWidget *view, VLProject *project, const std::set<qint64> &entries,
        int preferredEdge, EntryAtRow entryAtRow);
    // Writes the text back when it changed; always lets the popover close.
    bool popoverShouldClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;
    void onBtnDoneClicked();
    // Closes without writing.
    void hidePopover();

    VLPopover *popover() const { return m_popover; }
    bool popoverVisible() const;
    VLProject *project() const { return m_project; }
    QString oldString() const { return m_oldString; }
    const std::set<qint64> &entries() const { return m_entries; }
    QLabel *titleLabel() const { return m_lblTitle; }
    VLPlaceholderTextView *notesView() const { return m_edtNotes; }
    QPushButton *doneButton() const { return m_btnDone; }

private:
    VLNotesEditController();
    void buildView();
    void clear();
    // Writes the text to the rows' entries; nothing when unchanged.
    void writeBack();

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    VLPlaceholderTextView *m_edtNotes = nullptr;
    QPushButton *m_btnDone = nullptr;
    std::set<qint64> m_entries;
    VLProject *m_project = nullptr;
    EntryAtRow m_entryAtRow;
    QString m_oldString;
};
