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
enum class VLResourceKind : qint32;

class VLResourcesView : public VLTableView, public VLTabularPasteTarget
{
public:
    explicit VLResourcesView(QWidget *parent = nullptr);
    ~VLResourcesView() override;

    // ---- Rows (VLResourcesView.cpp) ----
    void reloadData() override;
    // Empty work resources at the row; true when the project made them.
    bool addEntries(qint64 count, qint64 row) override;
    // True when resources were removed (the user may keep resources that
    // have assignments).
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    void doubleClickedRow(qint64 row) override;
    void addCustomColumnAtIndex(qint64 index) override;
    bool shouldStartDraggingOfRowAtIndex(qint64) const override { return true; }
    QString pasteboardType() const override;
    QString entryIdIdentifier() const override;
    // The plan rows (positions among the plan's visible resources) of the
    // selected resources; here the selected rows themselves.
    virtual std::set<qint64> selectedResources() const;
    // The resource in the table row; none for other rows.
    VLResource *resourceAtRow(qint64 row) const;
    // The plan row a new resource goes to (below for tag 1), the gap up to
    // it first filled with empty work resources; -1 without a plan.
    virtual qint64 prepareInsertRow(bool below);

    // ---- Commands (VLResourcesViewCommands.cpp) ----
    bool validateSelector(const char *selector, QObject *sender) const override;
    virtual bool validateAction(const QString &action, int tag) const;
    virtual bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {});
    QMenu *newItemMenu() const { return m_newItemMenu; }
    QMenu *entryMenu() const override { return m_entryMenu; }
    void fillToolbar(VLMiniToolbarView *toolbar);
    VLMiniToolbarView *miniToolbarView() const override;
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
    using InspectorHandler = std::function<void(const QString &entryType)>;
    void setInspectorHandler(InspectorHandler handler) { m_inspectorHandler = std::move(handler); }

    // ---- Drops and paste (VLResourcesViewPaste.cpp) ----
    void copy() override;
    void cut() override {}
    void paste() override;
    void paste(int tag, Qt::KeyboardModifiers modifiers);
    bool canPaste() const;
    // Lines of tab-separated text into resources from the start row on, new
    // work resources (with unique names) for lines past the last one; one
    // undo step.
    void peformPasteOfTabularData(const QString &text, const QVariantMap &options) override;
    using TextPasteHandler = std::function<void(const QString &text)>;
    void setTextPasteHandler(TextPasteHandler handler) { m_textPasteHandler = std::move(handler); }
    VLTableDropMark acceptDropWithType(
        const QString &type, const QDropEvent *info, Qt::DropAction &operation, qint64 &row) override;
    bool performDropWithType(const QString &type, QDropEvent *info) override;
    // As on the task table.
    VLTableDropMark acceptDrop(const QString &type, const QMimeData *data, bool sameWindow,
        Qt::DropAction &operation, qint64 row) const;
    bool performDrop(const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row);
    QByteArray dragItemForEntryAtRowIndex(qint64 row) const override;
    // People from an address book: each card of the text becomes a work
    // resource at the row. Names the plan has already (same name and type)
    // are asked about once for all of them; true when the drop was taken.
    bool dropVCards(const QString &text, qint64 row);

protected:
    // The keys of the table's commands (copy, paste, indent, link, ...).
    void keyPressEvent(QKeyEvent *event) override;

    // Table rows and plan rows, one and the same here; the resource usage
    // table, with the assignments under their resource, maps them (as the
    // task table does for tasks).
    virtual qint64 projectRowAtOrBefore(qint64 row) const { return row; }
    virtual qint64 projectRowAtOrAfter(qint64 row) const { return row; }
    virtual qint64 tableRowForProjectRow(qint64 projectRow) const { return projectRow; }
    // Empty work resources at the end of the plan until the plan row exists.
    void fillEmptyResourcesUpTo(qint64 projectRow);
    // The entry menu (the rows' context menu) of the usage table built on
    // this table: with the timephased values, without the bars.
    void useUsageEntryMenu();
    const InspectorHandler &inspectorHandler() const { return m_inspectorHandler; }
    void setMiniToolbar(VLMiniToolbarView *toolbar);

private:
    void buildMenus();
    void insertNewResource(VLResourceKind kind, bool below);
    void sortByTag(int tag);
    void pasteValues(const QMimeData *data, const QString &type, qint64 start, int mode);
    bool dropResourceRows(const QMimeData *data, bool move, qint64 row);
    void openTextPaste(const QString &text);
    void reselectResources(const QList<VLResource *> &resources);

    QMenu *m_newItemMenu = nullptr;
    QMenu *m_entryMenu = nullptr;
    QPointer<VLMiniToolbarView> m_toolbar;
    SheetHandler m_sheetHandler;
    SheetAvailability m_sheetAvailable;
    InspectorHandler m_inspectorHandler;
    TextPasteHandler m_textPasteHandler;
    qint64 m_dropTargetRow = -1;
};
