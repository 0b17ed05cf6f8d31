// The table of resources of the resource sheet: the plan's visible resources
// in the view's filter and order, then the 100 empty rows; no bars. Work,
// material and cost resources are made here; rows the table makes to fill a
// gap are work resources. Like the task table it keeps no data of its own
// and changes the plan only through the project, its presentation or a
// resource's validating setters.
//
// Files: VLResourcesView.cpp (rows), VLResourcesViewCommands.cpp
// (menus, toolbar and commands), VLResourcesViewPaste.cpp (drops, vCards
// and paste).
#pragma once

#include "VLEntryTableView.h"

#include <memory>
#include <set>

class QMimeData;
class VLResource;
enum class VLResourceKind : qint32;

class VLResourcesView : public VLEntryTableView
{
public:
    explicit VLResourcesView(QWidget *parent = nullptr);
    ~VLResourcesView() override;

    // ---- Rows (VLResourcesView.cpp) ----
    void reloadData() override;
    // Empty work resources at the row; true when the project made them.
    bool addEntries(qint64 count, qint64 row) override;
    bool makesEntries() const override { return true; }
    // True when resources were removed (the user may keep resources that
    // have assignments).
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    void addCustomColumnAtIndex(qint64 index) override;
    bool shouldStartDraggingOfRowAtIndex(qint64) const override { return true; }
    QString pasteboardType() const override;
    QString entryIdIdentifier() const override;
    // The plan rows (positions among the plan's visible resources) of the
    // selected resources; here the selected rows themselves.
    virtual std::set<qint64> selectedResources() const;
    // The resource in the table row; none for other rows.
    VLResource *resourceAtRow(qint64 row) const;

    // ---- Commands (VLResourcesViewCommands.cpp) ----
    void fillToolbar(VLMiniToolbarView *toolbar) override;

    // ---- Drops and paste (VLResourcesViewPaste.cpp) ----
    // Lines of tab-separated text into resources from the start row on, new
    // work resources (with unique names) for lines past the last one; one
    // undo step.
    void peformPasteOfTabularData(const QString &text, const QVariantMap &options) override;
    // Resource rows, people's cards, and what every entry table takes.
    VLTableDropMark acceptDrop(const QString &type, const QMimeData *data, bool sameWindow,
        Qt::DropAction &operation, qint64 row) const override;
    bool performDrop(
        const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row) override;
    // People from an address book: each card of the text becomes a work
    // resource at the row. Names the plan has already (same name and type)
    // are asked about once for all of them; true when the drop was taken.
    bool dropVCards(const QString &text, qint64 row);

protected:
    // Empty work resources at the end of the plan until the plan row exists.
    void fillEmptyResourcesUpTo(qint64 projectRow) { fillEmptyEntriesUpTo(projectRow); }

    // ---- Entries ----
    VLEntry *ownEntryAtRow(qint64 row) const override;
    qint64 visibleEntryCount() const override;
    VLEntry *entryAtPlanRow(qint64 planRow) const override;
    QString dragLabelOf(const VLEntry &entry) const override;
    QIcon dragIconOf(const VLEntry &entry) const override;

    // ---- Commands ----
    bool performOwnAction(const QString &action, int tag) override;
    QString inspectorEntryType() const override { return QStringLiteral("VLResource"); }
    bool isInsertCommand(const QString &action) const override;
    void insertNewEntry(const QString &action, bool below) override;

    // ---- Paste ----
    bool pasteEntryRows(const QMimeData *data, qint64 start, int mode) override;
    qint64 pastedEntryType() const override { return 1; }
    // A new resource of the copied row's type.
    VLEntry *appendPastedEntry(qsizetype copiedRow) override;
    VLEntry *insertPastedEntryAt(qint64 planRow) override;
    // A pasted name is made unique among the plan's resources.
    QVariant pastedValue(VLEntry *entry, const QString &column, const QVariant &value) const override;
    void didPasteValues(qint64 updateCount) override;
    bool fillsCellPasteStartRow() const override { return true; }
    bool dropBelowRowsGivesRowCount(const QString &type) const override;

private:
    static const CommandTable &commandTable();
    bool dropResourceRows(const QMimeData *data, bool move, qint64 row);
    void reselectResources(const QList<VLResource *> &resources);
};
