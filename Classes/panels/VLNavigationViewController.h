// The navigation page of the left side panel: an outline of the standard
// views, the custom views and their tables. Choosing a table row makes that
// view and table current; the add button, the options button and the context
// menu add custom views and tables and rename and delete them. The page
// changes nothing itself: it calls the presentation and the views'
// configurations and rebuilds from the signals they cause. Each showing
// rebuilds the outline, since nothing is observed while the page is hidden.
#pragma once

#include "VLContainerChildViewController.h"
#include "VLNavigationTreeItem.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPersistentModelIndex>

class QAbstractItemModel;
class QAction;
class QMenu;
class VLMiniToolbarButton;
class VLNavigationOutlineView;
class VLNavigationTreeModel;
class VLPresentation;
class VLSidePanelHost;

class VLNavigationViewController : public VLContainerChildViewController
{
public:
    explicit VLNavigationViewController(VLSidePanelHost *host, QObject *parent = nullptr);
    ~VLNavigationViewController() override;

    // Re-selects the row of the current view and table, starting no edit
    // (after the window switched views by restoring a saved state).
    void invalidateSelection();
    // Rebuilds the outline from the presentation and selects the current
    // view's current table.
    void reloadData();

    void viewWillShow() override;
    void viewDidShow() override;
    void viewWillHide() override;
    void cancelOperation() override;
    QMenu *menuForEvent(QContextMenuEvent *event) override;

    // The menu actions (the row they act on: the one the context menu was
    // opened over, else the selected one).
    void onAddCustomView(const QString &standardViewName);
    void onAddCustomTable();
    void onEditCustomView();
    void onRemoveCustomView();
    void onEditCustomTable();
    void onRemoveCustomTable();
    // The remove button: the selected custom table goes.
    void onRemoveItem();
    // The options button: the context menu for the selected row.
    void onShowOptions();

    VLNavigationOutlineView *outlineView() const { return m_treeView; }
    const VLNavigationSections &navigationSections() const { return m_navigationSections; }
    QMenu *newItemMenu() const { return m_newItemMenu; }
    QMenu *contextMenu() const { return m_contextMenu; }
    VLMiniToolbarButton *addButton() const { return m_btnAdd; }
    VLMiniToolbarButton *removeButton() const { return m_btnRemove; }
    VLMiniToolbarButton *optionsButton() const { return m_btnOptions; }
    // The row of an item of the outline.
    QModelIndex indexForItem(const VLNavigationTreeItem *item) const;
    VLNavigationTreeItem *itemForIndex(const QModelIndex &index) const;
    // The model's rename of the row (from the outline's editor); false when
    // the model refused the name or the row cannot be renamed.
    bool renameItem(VLNavigationTreeItem *item, const QString &text);

protected:
    void initView() override;

private:
    VLPresentation *presentation() const;
    void buildMenus();
    void installStandardViewsMenu();
    void updateContextMenuItems(const VLNavigationTreeItem *item);
    void updateNewItemMenuItems();
    // The row a menu action acts on; consumes the context menu's row.
    VLNavigationTreeItem *menuTargetItem();
    void updateSelection(bool edit);
    void selectItem(VLNavigationTreeItem *item, bool scroll);
    void startEditing(VLNavigationTreeItem *item);
    void outlineViewSelectionDidChange();
    void observeDocument();
    void stopObserving();
    // Runs a model call whose signals echo a change the page shows itself.
    template<class Call>
    auto withoutEcho(Call call);
    bool isEcho() const { return m_didPostNotification; }
    void viewListDidChange(const QString &action, VLContentViewDisplayConfig *config);
    void rebuildAndReselect();

    VLSidePanelHost *m_host;
    VLNavigationSections m_navigationSections;
    VLNavigationTreeModel *m_model = nullptr;
    VLNavigationOutlineView *m_treeView = nullptr;
    VLMiniToolbarButton *m_btnAdd = nullptr;
    VLMiniToolbarButton *m_btnRemove = nullptr;
    VLMiniToolbarButton *m_btnOptions = nullptr;
    QMenu *m_newItemMenu = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_standardViewsMenu = nullptr;
    QList<QAction *> m_newItemActions;
    QList<QAction *> m_contextActions;
    QList<QMetaObject::Connection> m_observers;
    quint64 m_loadingObserver = 0;
    QPersistentModelIndex m_lastContextMenuIndex;
    bool m_notify = true;
    bool m_inInit = false;
    bool m_didPostNotification = false;
    bool m_isNew = false;
};
