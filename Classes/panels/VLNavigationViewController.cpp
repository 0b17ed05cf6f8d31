#include "VLNavigationViewController.h"

#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentSignals.h"
#include "VLFooterView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLListComboGridCells.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLNavigationOutlineView.h"
#include "VLNotificationCenter.h"
#include "VLPanelImages.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLSharedColors.h"
#include "VLSidePanelHost.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLUpdateScope.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int navigationRowHeight = 21;

QString navigationText(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key));
}

// Context menu items, in menu order (separators between them as the table
// of the menu shows).
enum ContextItem { ContextNew, ContextRenameView, ContextDeleteView, ContextRenameTable, ContextDeleteTable };
enum NewItem { NewView, NewTable };

} // namespace

// The outline's rows as an item model over the page's tree items.
class VLNavigationTreeModel : public QAbstractItemModel
{
public:
    explicit VLNavigationTreeModel(VLNavigationViewController *page)
        : QAbstractItemModel(page)
        , m_page(page)
    {
    }

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void itemChanged(VLNavigationTreeItem *item)
    {
        const QModelIndex index = m_page->indexForItem(item);
        Q_EMIT dataChanged(index, index);
    }
    // The flags of a group row depend on whether it is expanded.
    void itemFlagsChanged(VLNavigationTreeItem *item) { itemChanged(item); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (column != 0 || row < 0)
            return {};
        const auto &list = parent.isValid() ? item(parent)->childs() : m_page->navigationSections();
        if (row >= int(list.size()))
            return {};
        return createIndex(row, 0, list[size_t(row)].get());
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        VLNavigationTreeItem *parentItem = child.isValid() ? item(child)->parent() : nullptr;
        return parentItem ? createIndex(parentItem->indexInParent(), 0, parentItem) : QModelIndex();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid())
            return int(m_page->navigationSections().size());
        return parent.column() == 0 ? int(item(parent)->childs().size()) : 0;
    }
    int columnCount(const QModelIndex & = {}) const override { return 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const VLNavigationTreeItem *row = item(index);
        if (!row)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return row->caption;
        case Qt::DecorationRole:
            return row->image.isNull() ? QVariant() : QVariant(row->image);
        case Qt::SizeHintRole:
            return QSize(-1, navigationRowHeight);
        case Qt::FontRole:
            if (row->hasChildren()) {
                QFont font = QApplication::font();
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::ForegroundRole:
            return row->hasChildren() ? QVariant(VLSecondaryTextColor()) : QVariant();
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const VLNavigationTreeItem *row = item(index);
        if (!row || row->isSeparatorItem())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        // A view row is chosen only while collapsed: choosing it opens it
        // on its current table.
        if (!row->hasChildren() || !row->expanded)
            flags |= Qt::ItemIsSelectable;
        if (row->isCustomViewItem || row->isCustomTableItem)
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !item(index))
            return false;
        return m_page->renameItem(item(index), value.toString());
    }

    static VLNavigationTreeItem *item(const QModelIndex &index)
    {
        return index.isValid() ? static_cast<VLNavigationTreeItem *>(index.internalPointer()) : nullptr;
    }

private:
    VLNavigationViewController *m_page;
};

namespace {

// Draws the separator row as a hairline and every other row as the list
// draws it.
class NavigationItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const VLNavigationTreeItem *row = VLNavigationTreeModel::item(index);
        if (row && row->isSeparatorItem()) {
            const int y = option.rect.center().y();
            painter->fillRect(QRect(option.rect.left() + 4, y, option.rect.width() - 8, 1), VLSeparatorGreyColor());
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

VLNavigationViewController::VLNavigationViewController(VLSidePanelHost *host, QObject *parent)
    : VLContainerChildViewController(parent)
    , m_host(host)
{
}

VLNavigationViewController::~VLNavigationViewController()
{
    stopObserving();
}

VLPresentation *VLNavigationViewController::presentation() const
{
    return document() ? &document()->presentation() : nullptr;
}

void VLNavigationViewController::initView()
{
    VLContainerChildView *page = childView();
    page->setTabBarItem(VLTabBarItem(VLPanelImageNamed(QStringLiteral("VLNavigationView")), navigationText("ViewsTooltip")));

    m_model = new VLNavigationTreeModel(this);
    m_treeView = new VLNavigationOutlineView;
    m_treeView->setObjectName(QStringLiteral("VLNavigationOutlineView"));
    m_treeView->setAccessibleName(navigationText("NavigationOutlineName"));
    m_treeView->setItemDelegate(new NavigationItemDelegate(m_treeView));
    m_treeView->setModel(m_model);
    m_treeView->setController(this);
    m_treeView->setHeaderHidden(true);
    QObject::connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { outlineViewSelectionDidChange(); });
    QObject::connect(m_treeView, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (VLNavigationTreeItem *item = itemForIndex(index); item && !item->expanded) {
            item->expanded = true;
            m_model->itemFlagsChanged(item);
            // The view shown opens on its table.
            VLPresentation *views = presentation();
            if (views && item->identifier == views->currentViewName() && !item->isSeparatorItem())
                selectItem(VLNavigationCurrentTableItem(*item), false);
        }
    });
    QObject::connect(m_treeView, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (VLNavigationTreeItem *item = itemForIndex(index)) {
            item->expanded = false;
            m_model->itemFlagsChanged(item);
        }
    });

    VLFooterView *footer = installListWithFooter(m_treeView, QStringLiteral("VLNavigationFooter"));
    m_btnAdd = addFooterButton(footer, VLEntryTableGlyphIcon(VLEntryTableGlyph::New), navigationText("NewViewOrTableTooltip"), 0,
        QStringLiteral("VLNavigationAddButton"));
    m_btnRemove = addFooterButton(footer, VLPanelImageNamed(QStringLiteral("VLFooterRemove")),
        navigationText("DeleteViewOrTableTooltip"), 1, QStringLiteral("VLNavigationRemoveButton"));
    m_btnRemove->setEnabled(false);
    QObject::connect(m_btnRemove, &QToolButton::clicked, this, [this] { onRemoveItem(); });
    m_btnOptions = addFooterButton(footer, VLEntryTableGlyphIcon(VLEntryTableGlyph::Gear),
        navigationText("NavigationOptionsTooltip"), 2, QStringLiteral("VLNavigationOptionsButton"));
    QObject::connect(m_btnOptions, &QToolButton::clicked, this, [this] { onShowOptions(); });

    buildMenus();
    m_btnAdd->setPopupMenu(m_newItemMenu);
}

void VLNavigationViewController::buildMenus()
{
    m_newItemMenu = new QMenu(QStringLiteral("NewItems"), childView());
    m_newItemMenu->setObjectName(QStringLiteral("NewItems"));
    QAction *newView = m_newItemMenu->addAction(navigationText("CustomView"));
    QAction *newTable = m_newItemMenu->addAction(navigationText("CustomTable"), this, [this] { onAddCustomTable(); });
    m_newItemActions = { newView, newTable };
    QObject::connect(m_newItemMenu, &QMenu::aboutToShow, this, [this] { updateNewItemMenuItems(); });

    m_contextMenu = new QMenu(QStringLiteral("ContextMenu"), childView());
    m_contextMenu->setObjectName(QStringLiteral("ContextMenu"));
    QAction *newItem = m_contextMenu->addAction(navigationText("NewViewOrTable"));
    newItem->setMenu(m_newItemMenu);
    m_contextMenu->addSeparator();
    QAction *renameView = m_contextMenu->addAction(navigationText("RenameView"), this, [this] { onEditCustomView(); });
    QAction *deleteView = m_contextMenu->addAction(navigationText("DeleteView"), this, [this] { onRemoveCustomView(); });
    m_contextMenu->addSeparator();
    QAction *renameTable = m_contextMenu->addAction(navigationText("RenameTable"), this, [this] { onEditCustomTable(); });
    QAction *deleteTable = m_contextMenu->addAction(navigationText("DeleteTable"), this, [this] { onRemoveCustomTable(); });
    m_contextActions = { newItem, renameView, deleteView, renameTable, deleteTable };
    // A menu chosen from is done with its row; one closed without a choice
    // must not leave it for the next action either.
    QObject::connect(m_contextMenu, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(this, [this] { m_lastContextMenuIndex = QPersistentModelIndex(); }, Qt::QueuedConnection);
    });
    installStandardViewsMenu();
}

void VLNavigationViewController::installStandardViewsMenu()
{
    // Made again at each showing: which standard views may have a custom
    // copy is the presentation's to say.
    delete m_standardViewsMenu;
    m_standardViewsMenu = new QMenu(QStringLiteral("Views"), childView());
    m_standardViewsMenu->setObjectName(QStringLiteral("Views"));
    if (VLPresentation *views = presentation()) {
        for (const QString &name : VLPresentation::standartViewNames()) {
            VLContentViewDisplayConfig *config = views->displayConfigForViewWithName(name);
            if (!config || !config->canHaveCustomView())
                continue;
            QAction *item = m_standardViewsMenu->addAction(VLPresentation::localizedNameForView(name), this,
                [this, name] { onAddCustomView(name); });
            item->setData(name);
        }
    }
    m_newItemActions[NewView]->setMenu(m_standardViewsMenu);
}

QModelIndex VLNavigationViewController::indexForItem(const VLNavigationTreeItem *item) const
{
    if (!item || !m_model)
        return {};
    return m_model->index(item->indexInParent(), 0, indexForItem(item->parent()));
}

VLNavigationTreeItem *VLNavigationViewController::itemForIndex(const QModelIndex &index) const
{
    return VLNavigationTreeModel::item(index);
}

// ---- Building and selecting ----

void VLNavigationViewController::reloadData()
{
    childView();
    VLPresentation *views = presentation();
    m_inInit = true;
    m_notify = false;
    m_model->beginReset();
    VLNavigationTreeItem *current = nullptr;
    m_navigationSections = views ? VLBuildNavigationTree(*views, &current) : VLNavigationSections();
    m_lastContextMenuIndex = QPersistentModelIndex();
    m_model->endReset();
    if (current) {
        current->expanded = true;
        m_treeView->expand(indexForItem(current));
        selectItem(VLNavigationCurrentTableItem(*current), true);
    }
    m_inInit = false;
    m_notify = true;
    outlineViewSelectionDidChange();
}

void VLNavigationViewController::invalidateSelection()
{
    updateSelection(false);
}

void VLNavigationViewController::selectItem(VLNavigationTreeItem *item, bool scroll)
{
    const QModelIndex index = indexForItem(item);
    if (!index.isValid()) {
        m_treeView->selectionModel()->clearSelection();
        return;
    }
    m_treeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (scroll)
        m_treeView->scrollTo(index);
}

void VLNavigationViewController::updateSelection(bool edit)
{
    VLPresentation *views = presentation();
    if (!views || !m_model)
        return;
    m_notify = false;
    VLContentViewDisplayConfig *config = views->currentConfig();
    for (const auto &section : m_navigationSections) {
        if (section->representedObject != config || section->isSeparatorItem())
            continue;
        if (!section->expanded) {
            section->expanded = true;
            m_treeView->expand(indexForItem(section.get()));
        }
        VLNavigationTreeItem *table = VLNavigationCurrentTableItem(*section);
        selectItem(table, true);
        if (edit && table)
            startEditing(table);
        break;
    }
    m_notify = true;
}

void VLNavigationViewController::startEditing(VLNavigationTreeItem *item)
{
    const QModelIndex index = indexForItem(item);
    if (!index.isValid())
        return;
    m_treeView->scrollTo(index);
    m_treeView->setFocus(Qt::OtherFocusReason);
    // The row edited becomes the current one without being chosen: a view
    // row is no choice of a view.
    const bool notify = m_notify;
    m_notify = false;
    m_treeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_notify = notify;
    m_treeView->edit(index);
}

void VLNavigationViewController::outlineViewSelectionDidChange()
{
    if (!m_treeView)
        return;
    m_btnRemove->setEnabled(false);
    const QModelIndexList selected = m_treeView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    VLNavigationTreeItem *item = itemForIndex(selected.first());
    if (!item)
        return;
    if (item->hasChildren()) {
        // A view row opens and hands the choice on to its current table,
        // which comes back here as a table row.
        if (!item->expanded) {
            item->expanded = true;
            m_treeView->expand(indexForItem(item));
        }
        selectItem(VLNavigationCurrentTableItem(*item), false);
        return;
    }
    if (item->isSeparatorItem() || m_inInit)
        return;
    m_btnRemove->setEnabled(VLNavigationItemCanBeRemovedByButton(item));
    if (!m_notify)
        return;
    VLPresentation *views = presentation();
    VLContentViewDisplayConfig *config = item->representedObject;
    if (!views || !config)
        return;
    const QString table = item->identifier;
    const bool byMouse = m_treeView->selectionByMouse();
    if (config != views->currentConfig()) {
        if (config->hasTables()) {
            VLUpdateScope quiet(config, VLUpdateMode::NoNotify);
            config->setCurrentTableName(table);
        }
        views->setCurrentViewName(config->name());
    } else {
        if (config->hasTables())
            config->setCurrentTableName(table);
        if (byMouse && m_host)
            m_host->focusCurrentView();
    }
    // Walking the outline with the keyboard keeps the keyboard in it.
    if (!byMouse && m_treeView->isVisible())
        m_treeView->setFocus(Qt::OtherFocusReason);
}

// ---- Menus ----

void VLNavigationViewController::updateContextMenuItems(const VLNavigationTreeItem *item)
{
    const VLNavigationMenuState state = VLNavigationMenuStateForItem(item);
    const bool sheet = m_host && m_host->windowShowsSheet();
    m_contextActions[ContextNew]->setEnabled(!sheet);
    m_newItemActions[NewTable]->setEnabled(!sheet && state.addTable);
    m_contextActions[ContextRenameView]->setEnabled(!sheet && state.renameView);
    m_contextActions[ContextDeleteView]->setEnabled(!sheet && state.deleteView);
    m_contextActions[ContextRenameTable]->setEnabled(!sheet && state.renameTable);
    m_contextActions[ContextDeleteTable]->setEnabled(!sheet && state.deleteTable);
}

void VLNavigationViewController::updateNewItemMenuItems()
{
    // Opened as the context menu's submenu, it keeps that menu's row for
    // nothing: adding acts on the selected row.
    m_lastContextMenuIndex = QPersistentModelIndex();
    const QModelIndexList selected = m_treeView->selectionModel()->selectedRows();
    const VLNavigationTreeItem *item = selected.isEmpty() ? nullptr : itemForIndex(selected.first());
    const bool sheet = m_host && m_host->windowShowsSheet();
    m_newItemActions[NewView]->setEnabled(!sheet);
    m_newItemActions[NewTable]->setEnabled(
        !sheet && item && item->representedObject && item->representedObject->hasTables());
}

QMenu *VLNavigationViewController::menuForEvent(QContextMenuEvent *event)
{
    childView();
    QModelIndex row;
    if (event) {
        row = event->reason() == QContextMenuEvent::Mouse ? m_treeView->indexAt(event->pos()) : m_treeView->currentIndex();
    }
    m_lastContextMenuIndex = row;
    updateContextMenuItems(itemForIndex(row));
    return m_contextMenu;
}

void VLNavigationViewController::onShowOptions()
{
    childView();
    m_lastContextMenuIndex = QPersistentModelIndex();
    const QModelIndexList selected = m_treeView->selectionModel()->selectedRows();
    updateContextMenuItems(selected.isEmpty() ? nullptr : itemForIndex(selected.first()));
    m_contextMenu->popup(m_btnOptions->mapToGlobal(QPoint(0, 0)));
}

VLNavigationTreeItem *VLNavigationViewController::menuTargetItem()
{
    if (m_lastContextMenuIndex.isValid()) {
        VLNavigationTreeItem *item = itemForIndex(m_lastContextMenuIndex);
        m_lastContextMenuIndex = QPersistentModelIndex();
        return item;
    }
    const QModelIndexList selected = m_treeView->selectionModel()->selectedRows();
    return selected.isEmpty() ? nullptr : itemForIndex(selected.first());
}

// ---- Actions ----

template<class Call>
auto VLNavigationViewController::withoutEcho(Call call)
{
    // The flag stands only while the call runs: the signals arrive during
    // it, and a call the model refused (no signal) must not leave the page
    // deaf to the next real change.
    const bool outer = m_didPostNotification;
    m_didPostNotification = true;
    struct Restore {
        bool &flag;
        bool value;
        ~Restore() { flag = value; }
    } restore { m_didPostNotification, outer };
    return call();
}


void VLNavigationViewController::onAddCustomView(const QString &standardViewName)
{
    m_lastContextMenuIndex = QPersistentModelIndex();
    VLPresentation *views = presentation();
    if (!views)
        return;
    std::shared_ptr<VLContentViewDisplayConfig> config = views->displayConfigWithStandardView(standardViewName);
    if (!config)
        return;
    // The presentation's signal rebuilds the outline and starts the rename.
    m_isNew = true;
    views->addCustomView(config, navigationText("CustomView"));
    m_isNew = false;
}

void VLNavigationViewController::onAddCustomTable()
{
    m_lastContextMenuIndex = QPersistentModelIndex();
    const QModelIndexList selected = m_treeView->selectionModel()->selectedRows();
    VLNavigationTreeItem *item = selected.isEmpty() ? nullptr : itemForIndex(selected.first());
    VLNavigationTreeItem *viewItem = item ? item->parent() : nullptr;
    auto *config = viewItem ? dynamic_cast<VLGridViewDisplayConfig *>(viewItem->representedObject) : nullptr;
    if (!config || !config->hasTables())
        return;
    {
        // One undo step (the new table); the switch to it goes with it.
        VLUpdateScope quiet(config, VLUpdateMode::NoNotify);
        const QString name = config->createCustomTableWithColumns(std::nullopt);
        VLUpdateScope noUndo(config, VLUpdateMode::NoUndo);
        config->setCurrentTableName(name);
    }
    reloadData();
    updateSelection(true);
    const QVariantMap info { { VLDisplayConfigKey, QVariant::fromValue(static_cast<VLContentViewDisplayConfig *>(config)) } };
    withoutEcho([&] {
        VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
        center.postNotification(VLNumberOfTablesDidChangeNotification, static_cast<VLDocument *>(document()), info);
        center.postNotification(VLDisplayConfigDidChangedNotification, static_cast<VLDocument *>(document()), info);
    });
}

void VLNavigationViewController::onEditCustomView()
{
    VLNavigationTreeItem *item = menuTargetItem();
    if (item && !item->isCustomViewItem)
        item = item->parent();
    if (item && item->isCustomViewItem)
        startEditing(item);
}

void VLNavigationViewController::onRemoveCustomView()
{
    VLNavigationTreeItem *item = menuTargetItem();
    if (item && !item->isCustomViewItem)
        item = item->parent();
    if (!item || !item->isCustomViewItem || !item->representedObject)
        return;
    m_treeView->closePersistentEditor(m_treeView->currentIndex());
    const QString name = item->representedObject->name();
    // No question: Undo brings the view back.
    if (VLPresentation *views = presentation())
        views->removeCustomView(name);
}

void VLNavigationViewController::onEditCustomTable()
{
    VLNavigationTreeItem *item = menuTargetItem();
    if (item && item->isCustomTableItem)
        startEditing(item);
}

void VLNavigationViewController::onRemoveCustomTable()
{
    VLNavigationTreeItem *item = menuTargetItem();
    if (!item || !item->isCustomTableItem)
        return;
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(item->representedObject);
    if (!config)
        return;
    const QString name = item->identifier;
    config->removeCustomTable(name);
}

void VLNavigationViewController::onRemoveItem()
{
    m_lastContextMenuIndex = QPersistentModelIndex();
    onRemoveCustomTable();
}

bool VLNavigationViewController::renameItem(VLNavigationTreeItem *item, const QString &text)
{
    VLPresentation *views = presentation();
    VLContentViewDisplayConfig *config = item ? item->representedObject : nullptr;
    if (!views || !config)
        return false;
    if (!item->hasChildren() && item->isCustomTableItem) {
        auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(config);
        QString name = text;
        if (!grid || !withoutEcho([&] { return grid->renameCustomTable(item->identifier, name); }))
            return false;
        item->identifier = name;
        item->caption = name;
        m_model->itemChanged(item);
        return true;
    }
    if (item->hasChildren() && config->isCustomView()) {
        QString name = text;
        if (!withoutEcho([&] { return views->renameCustomViewWithName(config->name(), name); }))
            return false;
        item->caption = config->localizedName();
        item->identifier = config->name();
        m_model->itemChanged(item);
        if (!config->hasTables()) {
            VLNavigationTreeItem *only = item->childs().front().get();
            only->caption = item->caption;
            only->identifier = item->identifier;
            m_model->itemChanged(only);
        }
        return true;
    }
    return false;
}

void VLNavigationViewController::cancelOperation()
{
    // Escape over the outline (no rename under way): the keyboard goes back
    // to the current view.
    if (m_host)
        m_host->focusCurrentView();
}

// ---- Showing and observing ----

void VLNavigationViewController::viewWillShow()
{
    VLContainerChildViewController::viewWillShow();
    childView();
    reloadData();
    installStandardViewsMenu();
    observeDocument();
}

void VLNavigationViewController::viewDidShow()
{
    VLContainerChildViewController::viewDidShow();
    if (m_treeView)
        m_treeView->doItemsLayout();
}

void VLNavigationViewController::viewWillHide()
{
    stopObserving();
    VLContainerChildViewController::viewWillHide();
}

void VLNavigationViewController::rebuildAndReselect()
{
    if (isEcho())
        return;
    reloadData();
    updateSelection(false);
}

void VLNavigationViewController::viewListDidChange(const QString &action, VLContentViewDisplayConfig *config)
{
    if (isEcho())
        return;
    reloadData();
    updateSelection(false);
    if (!m_isNew)
        return;
    m_isNew = false;
    if (action != QStringLiteral("add"))
        return;
    for (const auto &section : m_navigationSections) {
        if (section->representedObject != config)
            continue;
        m_notify = false;
        if (!section->expanded) {
            section->expanded = true;
            m_treeView->expand(indexForItem(section.get()));
        }
        startEditing(section.get());
        m_notify = true;
        break;
    }
}

void VLNavigationViewController::observeDocument()
{
    stopObserving();
    VLPlanDocument *doc = document();
    if (!doc)
        return;
    VLDocumentSignals &facade = doc->documentSignals();
    const auto reselect = [this] {
        if (!isEcho())
            updateSelection(false);
    };
    m_observers = {
        QObject::connect(&facade, &VLDocumentSignals::viewListChanged, this,
            [this](const QString &action, VLContentViewDisplayConfig *config) { viewListDidChange(action, config); }),
        QObject::connect(&facade, &VLDocumentSignals::currentViewChanged, this, reselect),
        QObject::connect(&facade, &VLDocumentSignals::displayConfigChanged, this, reselect),
        QObject::connect(&facade, &VLDocumentSignals::tableListChanged, this, [this] { rebuildAndReselect(); }),
        QObject::connect(&facade, &VLDocumentSignals::customViewRenamed, this, [this] { rebuildAndReselect(); }),
        QObject::connect(&facade, &VLDocumentSignals::customTableRenamed, this, [this] { rebuildAndReselect(); }),
    };
    // A plan read anew brings its own views.
    m_loadingObserver = VLNotificationCenter::defaultCenter().addObserver(VLDocumentDidFinishLoadingNotification,
        static_cast<VLDocument *>(doc), [this](const VLNotification &) { viewListDidChange(QString(), nullptr); }, this);
}

void VLNavigationViewController::stopObserving()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_observers))
        QObject::disconnect(connection);
    m_observers.clear();
    if (m_loadingObserver) {
        VLNotificationCenter::defaultCenter().removeObserver(m_loadingObserver);
        m_loadingObserver = 0;
    }
}
