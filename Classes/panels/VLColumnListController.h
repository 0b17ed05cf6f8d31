// The columns library: the page of the libraries panel that lists the
// plan's columns (standard task, resource and assignment columns, and the
// user's own task and resource columns), filtered by a pop-up above the
// list. From here the user makes and deletes custom columns, opens a
// column's properties (double click, Return or the menu), adds a column to
// the current table, and drags columns onto a table's header. A drag
// carries "GUID|column", which only the tables of the same plan take.
#pragma once

#include "VLLibrariesListController.h"
#include "VLLibraryListItem.h"

#include <memory>

class QComboBox;
class QMenu;
class VLColumnDescription;
class VLColumnPropsController;
class VLProject;

// A row of the columns list: a group of one kind, a separator, or a column.
class VLColumnListItem : public VLLibraryListItem
{
public:
    static std::unique_ptr<VLColumnListItem> separatorItem();
    std::shared_ptr<VLColumnDescription> column;
    bool isCustomColumnItem = false;
};

class VLColumnListController : public VLLibrariesListController
{
public:
    explicit VLColumnListController(VLSidePanelHost *host, QObject *parent = nullptr);
    ~VLColumnListController() override;

    void viewWillShow() override;
    void viewWillHide() override;
    void hideDetailPopover() override;
    QMenu *menuForEvent(QContextMenuEvent *event) override;
    void cancelOperation() override;
    bool outlineViewCommand(Command command) override;
    void onButtonRemoveClicked() override;

    void reloadData();
    QComboBox *filterPopUp() const { return m_popUpFilter; }
    QMenu *contextMenu() const { return m_contextMenu; }
    QMenu *newItemsMenu() const { return m_newItemsMenu; }
    // The row the menu items act on.
    VLColumnListItem *actionItem() const;
    // The column row of the identifier, or none.
    VLColumnListItem *itemForColumn(const QString &identifier) const;
    void selectItem(VLColumnListItem *item);
    void showColumnProps(VLColumnListItem *item, bool focus);
    void hideColumnProps(bool focus);
    // "VLTask" or "VLResource": a new custom column of that kind.
    void addCustomColumnOfType(const QString &kind);
    void removeCustomColumn();
    void addColumnToCurrentTable();
    // The text a drag of the row carries, empty for no column row.
    QString dragPayload(const VLColumnListItem *item) const;

protected:
    void initView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VLProject *project() const;
    VLColumnListItem *selectedItem() const;
    void validateMenu();
    void selectionChanged();
    void columnDidChange(const VLColumnDescription *column);
    void numberOfColumnsDidChange(const QString &action, const VLColumnDescription *column);

    QComboBox *m_popUpFilter = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_newItemsMenu = nullptr;
    QAction *m_editItem = nullptr;
    QAction *m_addToTableItem = nullptr;
    QAction *m_deleteItem = nullptr;
    VLColumnListItem *m_actionItem = nullptr;
    VLColumnPropsController *m_currentController = nullptr;
    QPoint m_pressPoint;
    bool m_observing = false;
};
