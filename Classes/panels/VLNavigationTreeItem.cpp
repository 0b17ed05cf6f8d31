#include "VLNavigationTreeItem.h"

#include "VLContentViewDisplayConfig.h"
#include "VLPanelImages.h"
#include "VLPresentation.h"

#include <algorithm>

std::unique_ptr<VLNavigationTreeItem> VLNavigationTreeItem::separatorItem()
{
    auto item = std::make_unique<VLNavigationTreeItem>();
    item->m_isSeparator = true;
    return item;
}

namespace {

std::unique_ptr<VLNavigationTreeItem> tableItem(
    VLContentViewDisplayConfig *config, const QString &caption, const QString &identifier, bool custom)
{
    auto item = std::make_unique<VLNavigationTreeItem>();
    item->caption = caption;
    item->identifier = identifier;
    item->representedObject = config;
    item->image = VLPanelImageNamed(config->tableImageForTable(custom || config->hasTables() ? identifier : QString()));
    item->isCustomTableItem = custom;
    return item;
}

// Plain, case-sensitive order of the shown names, as the list has always
// been sorted.
void sortByCaption(std::vector<std::unique_ptr<VLNavigationTreeItem>> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a->caption < b->caption; });
}

void buildTables(VLNavigationTreeItem &viewItem, VLContentViewDisplayConfig *config)
{
    if (!config->hasTables()) {
        viewItem.addChild(tableItem(config, config->localizedName(), config->name(), false));
        return;
    }
    std::vector<std::unique_ptr<VLNavigationTreeItem>> standard;
    if (!config->isCustomView()) {
        for (const QString &table : config->standardTableNames())
            standard.push_back(tableItem(config, config->localizedNameForTableWithName(table), table, false));
        sortByCaption(standard);
    }
    std::vector<std::unique_ptr<VLNavigationTreeItem>> custom;
    for (const QString &table : config->customTableNames())
        custom.push_back(tableItem(config, table, table, true));
    sortByCaption(custom);
    for (auto *list : { &standard, &custom }) {
        for (auto &item : *list)
            viewItem.addChild(std::move(item));
    }
}

} // namespace

VLNavigationSections VLBuildNavigationTree(const VLPresentation &presentation, VLNavigationTreeItem **current)
{
    VLNavigationSections sections;
    if (current)
        *current = nullptr;
    const auto addView = [&](const QString &name, bool custom) {
        VLContentViewDisplayConfig *config = presentation.displayConfigForViewWithName(name);
        if (!config)
            return;
        auto item = std::make_unique<VLNavigationTreeItem>();
        item->caption = config->localizedName();
        item->identifier = name;
        item->representedObject = config;
        item->isCustomViewItem = custom;
        buildTables(*item, config);
        VLNavigationTreeItem *added = VLAppendTopLevelItem(sections, std::move(item));
        if (current && name == presentation.currentViewName())
            *current = added;
    };
    for (const QString &name : VLPresentation::standartViewNames())
        addView(name, false);
    if (!presentation.customViewNames().isEmpty()) {
        VLAppendTopLevelItem(sections, VLNavigationTreeItem::separatorItem());
        for (const QString &name : presentation.customViewNames())
            addView(name, true);
    }
    return sections;
}

VLNavigationTreeItem *VLNavigationCurrentTableItem(const VLNavigationTreeItem &viewItem)
{
    VLContentViewDisplayConfig *config = viewItem.representedObject;
    if (!config || !viewItem.hasChildren())
        return nullptr;
    if (!config->hasTables())
        return viewItem.childs().front().get();
    for (const auto &child : viewItem.childs()) {
        if (child->identifier == config->currentTableName())
            return child.get();
    }
    return nullptr;
}

VLNavigationMenuState VLNavigationMenuStateForItem(const VLNavigationTreeItem *item)
{
    VLNavigationMenuState state;
    if (!item || item->isSeparatorItem())
        return state;
    VLContentViewDisplayConfig *config = item->representedObject;
    state.addTable = config && config->canHaveCustomTable();
    if (item->isCustomViewItem) {
        state.renameView = state.deleteView = true;
        return state;
    }
    const VLNavigationTreeItem *parent = item->parent();
    const bool inCustomView = parent && parent->isCustomViewItem;
    state.renameView = state.deleteView = inCustomView;
    if (item->isCustomTableItem) {
        state.renameTable = true;
        // A custom view keeps its last custom table; a standard view may lose
        // all of its own.
        state.deleteTable = (config && config->customTableNames().size() > 1) || !inCustomView;
    }
    return state;
}

bool VLNavigationItemCanBeRemovedByButton(const VLNavigationTreeItem *item)
{
    return item && item->isCustomTableItem && item->representedObject
        && item->representedObject->customTableNames().size() > 1;
}
