// What the inspector pages need of their document window: the current
// view's selection as the view that has the focus sees it, its entries, the
// prior and next entry commands, and word when the selection or the view
// changed. The window controller implements it; the pages never reach the
// window's own classes.
#pragma once

#include <QtCore/QObject>

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <set>

class QWidget;
class VLEntry;
class VLGridView;
class VLResource;
class VLTask;
class VLUserDefaults;

class VLInspectorHost
{
public:
    virtual ~VLInspectorHost() = default;

    // Row indexes of the entries selected in the current view's focused
    // part (its table when no part has had the focus); empty without a view.
    virtual std::set<qint64> inspectorSelectedEntries() const = 0;
    virtual VLEntry *inspectorEntryAtIndex(qint64 row) const = 0;
    // Whether the focused part can move its selection one entry up (or
    // down), and the move.
    virtual bool inspectorCanSelectAdjacentEntry(bool next) const = 0;
    virtual void inspectorSelectAdjacentEntry(bool next) = 0;
    // The settings that keep the groups' expanded states.
    virtual VLUserDefaults &inspectorUserDefaults() const = 0;
    // Opens the window's new-assignments dialog for the task, with a row for
    // each of the resources (none: the user picks them there).
    virtual void inspectorShowNewAssignments(VLTask *task, const QList<std::shared_ptr<VLResource>> &resources) = 0;
    // Opens the window's working-time sheet for the resource.
    virtual void inspectorEditWorkingTimes(VLResource *resource) = 0;
    // The grid of the current view (none for a view without one); the
    // format inspector formats its selected cells.
    virtual VLGridView *inspectorGridView() const { return nullptr; }
    // Opens the current view's format popover (a Gantt bar's, a network
    // box's) for the entry at the row; nothing in other views.
    virtual void inspectorShowFormatPopover(qint64) {}
    // The document window, parent of messages and popovers.
    virtual QWidget *inspectorWindow() const = 0;
    // Calls handler whenever the selection, the current view or the loaded
    // document changed, until the owner goes or removes it.
    virtual void addInspectorSelectionObserver(QObject *owner, std::function<void()> handler) = 0;
    virtual void removeInspectorSelectionObserver(QObject *owner) = 0;
};
