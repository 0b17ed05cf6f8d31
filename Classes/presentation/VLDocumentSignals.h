// The document's notifications as typed Qt signals: the presentation seam
// through which windows, views, item models and accessibility meet the core.
//
// The core posts its changes to the default notification centre with the
// document as object (the project, its entries, the display configurations,
// the styles and the summary graphs alike) and the undo manager posts with
// itself. One facade per document turns exactly those into signals, on the
// posting thread and at once, so a slot sees the plan as the core left it
// right after the change. Each signal stands for one notification (or a
// family of them: the styles, the summary graphs) the core really posts;
// a pointer argument is null where the core named no object.
//
// Whoever shows the document makes its facade (on the thread that shows it,
// so that documents no window shows observe nothing) and keeps it no longer
// than the document; it holds no state of the plan, and reads the project
// through the document each time, so it follows a project that the document
// gets later or loses.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <vector>

class VLAssignment;
class VLColumnDescription;
class VLContentViewDisplayConfig;
class VLDocument;
class VLEntry;
class VLLink;
class VLProject;
class VLResource;
class VLTask;
struct VLNotification;

class VLDocumentSignals : public QObject
{
    Q_OBJECT

public:
    explicit VLDocumentSignals(VLDocument *document, QObject *parent = nullptr);
    ~VLDocumentSignals() override;
    VLDocumentSignals(const VLDocumentSignals &) = delete;
    VLDocumentSignals &operator=(const VLDocumentSignals &) = delete;

    VLDocument *document() const { return m_document; }
    // The document's project now; none while it has none.
    VLProject *project() const;

Q_SIGNALS:
    // ---- Entries ----
    // A task's values changed; null when several did and the core named none.
    void taskChanged(VLTask *task);
    // The task rows changed: tasks came or went, moved, were sorted,
    // collapsed or expanded, or the rows were filtered anew.
    void taskListChanged();
    void resourceChanged(VLResource *resource);
    // Resources came or went or were re-ordered. The action is "add" or
    // "delete" where the core says which, with the resource where it names one.
    void resourceListChanged(const QString &action, VLResource *resource);
    void assignmentChanged(VLAssignment *assignment);
    void assignmentListChanged();
    // The links that changed; empty when the core named none.
    void linksChanged(const QList<VLLink *> &links);
    // An entry's own formatting (styles, custom style names) changed; null
    // when a command cleared the formatting of several.
    void entryStyleChanged(VLEntry *entry);
    void rowHeightChanged(VLEntry *entry);

    // ---- The plan ----
    void calendarsChanged();
    void calendarListChanged();
    void projectInfoChanged();
    void projectOptionsChanged();
    void timelineRangeChanged();

    // ---- Views, tables, columns and filters ----
    void currentViewChanged(const QString &viewName);
    // A custom view was added ("add", with its configuration) or removed
    // ("delete").
    void viewListChanged(const QString &action, VLContentViewDisplayConfig *config);
    void customViewRenamed(VLContentViewDisplayConfig *config);
    // A setting of the configuration changed; changedValue names it where
    // the core says which (such as the usage view's detail columns).
    void displayConfigChanged(VLContentViewDisplayConfig *config, const QString &changedValue);
    // The timescale's tiers or labels changed; changedValue as above.
    void timelineFormatChanged(const QString &changedValue);
    void filterChanged();
    void filterListChanged();
    void tableListChanged(VLContentViewDisplayConfig *config);
    void customTableRenamed(VLContentViewDisplayConfig *config);
    // Columns were added to or taken from the configuration's tables, or a
    // table's list was replaced; the action and column where the core names
    // them.
    void columnsChanged(VLContentViewDisplayConfig *config, const QString &action, VLColumnDescription *column);
    void columnMoved(VLContentViewDisplayConfig *config, VLColumnDescription *column);
    // A column's title, width or alignment changed.
    void columnChanged(VLColumnDescription *column);
    // A custom column was registered ("add") or removed ("delete").
    void customColumnsChanged(const QString &action);

    // ---- Styles and summary graphs ----
    // A named style or one of its cell, bar, box or column styles changed,
    // or a custom style was renamed; the argument is the core's name for it.
    void styleChanged(const QString &notificationName);
    void styleListChanged();
    // A summary graph came, went or changed its height or series.
    void summaryGraphsChanged();

    // ---- Undo ----
    // An undo step closed, or one was undone or redone: what the Undo and
    // Redo commands offer may have changed.
    void undoStateChanged();

private:
    void observe(const QString &name, std::function<void(const VLNotification &)> handler);

    VLDocument *m_document;
    std::vector<quint64> m_observers;
};
