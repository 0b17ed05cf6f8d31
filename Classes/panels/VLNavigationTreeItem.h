// One row of the navigation outline: a view (standard or custom), the
// separator between the standard and the custom views, or one table of a
// view. A view without tables has one row below it standing for the view
// itself. buildNavigationTree makes the whole outline from the presentation;
// the page rebuilds it after every change of the views or tables.
#pragma once

#include <QtGui/QIcon>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLContentViewDisplayConfig;
class VLPresentation;

class VLNavigationTreeItem
{
public:
    static std::unique_ptr<VLNavigationTreeItem> separatorItem();

    const std::vector<std::unique_ptr<VLNavigationTreeItem>> &childs() const { return m_childs; }
    VLNavigationTreeItem *addChild(std::unique_ptr<VLNavigationTreeItem> child);
    bool hasChildren() const { return !m_childs.empty(); }
    VLNavigationTreeItem *parent() const { return m_parent; }
    // The row among its parent's children (or among the top-level rows,
    // which the caller holds).
    int indexInParent() const { return m_indexInParent; }
    void setIndexInParent(int index) { m_indexInParent = index; }

    QString caption;
    QIcon image;
    // Views: the view name; tables: the table name; the one row of a view
    // without tables: the view name.
    QString identifier;
    // The view's configuration; table rows carry their view's. Not owned.
    VLContentViewDisplayConfig *representedObject = nullptr;
    bool expanded = false;
    bool isCustomViewItem = false;
    bool isCustomTableItem = false;
    bool isSeparatorItem() const { return m_isSeparator; }

private:
    std::vector<std::unique_ptr<VLNavigationTreeItem>> m_childs;
    VLNavigationTreeItem *m_parent = nullptr;
    int m_indexInParent = 0;
    bool m_isSeparator = false;
};

using VLNavigationSections = std::vector<std::unique_ptr<VLNavigationTreeItem>>;

// The outline of every view: the seven standard views in their order, then,
// when there are custom views, a separator and the custom views. The row of
// the current view comes back in current (none when no row is current).
VLNavigationSections VLBuildNavigationTree(const VLPresentation &presentation, VLNavigationTreeItem **current = nullptr);

// The row of a view that shows its current table: the one row of a view
// without tables, else the table row named by the view's current table (none
// when no row has that name).
VLNavigationTreeItem *VLNavigationCurrentTableItem(const VLNavigationTreeItem &viewItem);

// Which items of the navigation page's context menu act on the row (none:
// the menu opened over no row).
struct VLNavigationMenuState {
    bool addTable = false;
    bool renameView = false;
    bool deleteView = false;
    bool renameTable = false;
    bool deleteTable = false;
    bool operator==(const VLNavigationMenuState &) const = default;
};
VLNavigationMenuState VLNavigationMenuStateForItem(const VLNavigationTreeItem *item);
// The remove button deletes only a custom table whose view keeps another one.
bool VLNavigationItemCanBeRemovedByButton(const VLNavigationTreeItem *item);
