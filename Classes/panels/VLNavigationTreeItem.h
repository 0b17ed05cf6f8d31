// One row of the navigation outline: a view (standard or custom), the
// separator between the standard and the custom views, or one table of a
// view. A view without tables has one row below it that is the view
// itself. buildNavigationTree makes the whole outline from the presentation;
// the page rebuilds it after every change of the views or tables.
#pragma once

#include "VLTreeItem.h"

#include <QtGui/QIcon>
#include <QtCore/QString>

class VLContentViewDisplayConfig;
class VLPresentation;

class VLNavigationTreeItem : public VLTreeItem<VLNavigationTreeItem>
{
public:
    static std::unique_ptr<VLNavigationTreeItem> separatorItem();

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
