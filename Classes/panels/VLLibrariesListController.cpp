#include "VLLibrariesListController.h"

#include "VLFooterView.h"
#include "VLInspectorCellView.h"
#include "VLInspectorRowView.h"
#include "VLLibraryCellView.h"
#include "VLListHeaderView.h"
#include "VLMiniToolbarButton.h"
#include "VLPanelImages.h"
#include "VLSidePanelHost.h"
#include "VLStyleKeys.h"
#include "VLLocalizedString.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLUserDefaults.h"

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int groupRowHeight = 22;
constexpr int headerHeight = 24;

} // namespace

// The page's rows as an item model over its items.
class VLLibraryListModel : public QAbstractItemModel
{
public:
    explicit VLLibraryListModel(VLLibrariesListController *page)
        : QAbstractItemModel(page)
        , m_page(page)
    {
    }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

    static VLLibraryListItem *item(const QModelIndex &index)
    {
        return index.isValid() ? static_cast<VLLibraryListItem *>(index.internalPointer()) : nullptr;
    }
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (column != 0 || row < 0)
            return {};
        const auto &list = parent.isValid() ? item(parent)->childs() : m_page->items();
        return row < int(list.size()) ? createIndex(row, 0, list[size_t(row)].get()) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        VLLibraryListItem *up = child.isValid() ? item(child)->parent() : nullptr;
        return up ? createIndex(up->indexInParent(), 0, up) : QModelIndex();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid())
            return int(m_page->items().size());
        return parent.column() == 0 ? int(item(parent)->childs().size()) : 0;
    }
    int columnCount(const QModelIndex & = {}) const override { return 1; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const VLLibraryListItem *row = item(index);
        if (!row || row->isSeparatorItem())
            return Qt::NoItemFlags;
        // Group rows and separators are never chosen.
        return row->isGroupItem ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }
    // Drags and drops are the page's.
    QStringList mimeTypes() const override { return m_page->acceptedDropTypes(); }
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QList<VLLibraryListItem *> rows;
        for (const QModelIndex &index : indexes)
            if (VLLibraryListItem *row = item(index); row && !row->isGroupItem && !row->isSeparatorItem())
                rows.append(row);
        return rows.isEmpty() ? nullptr : m_page->mimeDataForItems(rows);
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        return m_page->canDropMimeData(data);
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) override
    {
        return m_page->dropMimeData(data);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const VLLibraryListItem *row = item(index);
        if (!row)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row->caption;
        case Qt::DecorationRole:
            return row->image.isNull() || row->isGroupItem ? QVariant() : QVariant(row->image);
        case Qt::SizeHintRole:
            return row->isGroupItem ? QVariant(QSize(-1, groupRowHeight)) : QVariant();
        case VLLibraryCellView::IsSeparatorRole:
            return row->isSeparatorItem();
        case VLLibraryCellView::IsGroupRole:
            return row->isGroupItem;
        default:
            return {};
        }
    }

private:
    VLLibrariesListController *m_page;
};

VLLibrariesListController::VLLibrariesListController(VLSidePanelHost *host, QObject *parent)
    : VLContainerChildViewController(parent)
    , m_host(host)
{
}

VLLibrariesListController::~VLLibrariesListController()
{
    stopObserving();
}

QString VLLibrariesListController::defaultsSaveKey() const
{
    return VLCurrentSelectedLibraryKey;
}

QAbstractItemModel *VLLibrariesListController::model() const
{
    return m_model;
}

void VLLibrariesListController::initView()
{
    childView();
    m_header = new VLListHeaderView;
    m_header->setObjectName(QStringLiteral("VLListHeaderView"));
    m_header->setFixedHeight(headerHeight);
    setHeaderView(m_header);

    m_model = new VLLibraryListModel(this);
    m_outlineView = new VLLibraryOutlineView;
    m_outlineView->setObjectName(QStringLiteral("VLLibraryOutlineView"));
    m_outlineView->setIndentation(0);
    m_outlineView->setRootIsDecorated(false);
    m_outlineView->setItemDelegate(new VLLibraryCellView(m_outlineView));
    m_outlineView->setModel(m_model);
    m_outlineView->setController(this);
    m_outlineView->setOutlineDelegate(this);
    QObject::connect(m_outlineView, &QTreeView::expanded, this,
        [this](const QModelIndex &index) { setItemExpanded(itemForIndex(index), true); });
    QObject::connect(m_outlineView, &QTreeView::collapsed, this,
        [this](const QModelIndex &index) { setItemExpanded(itemForIndex(index), false); });

    VLFooterView *footer = installListWithFooter(m_outlineView, QStringLiteral("VLLibraryFooter"), m_header);
    // Library pages are no source lists: their footer draws its own bar.
    footer->setIsSourceList(false);
    const auto text = [](const char *key) { return VLLocalizedString(VLLibrariesStringTable, QString::fromLatin1(key)); };
    m_btnAdd = addFooterButton(footer, VLEntryTableGlyphIcon(VLEntryTableGlyph::New), text("LibraryAddTooltip"), 0,
        QStringLiteral("VLLibraryAddButton"));
    m_btnRemove = addFooterButton(footer, VLPanelImageNamed(QStringLiteral("VLFooterRemove")), text("LibraryRemoveTooltip"), 1,
        QStringLiteral("VLLibraryRemoveButton"));
    m_btnOptions = addFooterButton(footer, VLEntryTableGlyphIcon(VLEntryTableGlyph::Gear), text("LibraryOptionsTooltip"), 2,
        QStringLiteral("VLLibraryOptionsButton"));
    QObject::connect(m_btnAdd, &QToolButton::clicked, this, [this] { onButtonAddClicked(); });
    QObject::connect(m_btnRemove, &QToolButton::clicked, this, [this] { onButtonRemoveClicked(); });
    QObject::connect(m_btnOptions, &QToolButton::clicked, this, [this] { onButtonOptionsClicked(); });
}

VLLibraryListItem *VLLibrariesListController::itemForIndex(const QModelIndex &index) const
{
    return VLLibraryListModel::item(index);
}

QModelIndex VLLibrariesListController::indexForItem(const VLLibraryListItem *item) const
{
    if (!item || !m_model)
        return {};
    return m_model->index(item->indexInParent(), 0, indexForItem(item->parent()));
}

bool VLLibrariesListController::groupExpandedInDefaults(const VLLibraryListItem &item) const
{
    if (item.userDefaultsKey.isEmpty() || !m_host)
        return true;
    const QVariant stored = m_host->userDefaults().objectForKey(item.userDefaultsKey);
    return !stored.isValid() || stored.toBool();
}

void VLLibrariesListController::reloadOutline()
{
    childView();
    m_reloading = true;
    m_model->beginReset();
    m_model->endReset();
    installGroupRows();
    for (const auto &item : m_items) {
        if (item->isGroupItem)
            m_outlineView->setExpanded(indexForItem(item.get()), item->expanded);
    }
    m_reloading = false;
    if (VLContainerChildView *page = childView())
        page->applyFooterBorderRule();
}

void VLLibrariesListController::installGroupRows()
{
    // A group row is an inspector group header: its title opens and shuts
    // the group from the keyboard, its Show/Hide button from the mouse.
    for (const auto &item : m_items) {
        if (!item->isGroupItem)
            continue;
        auto *row = new VLInspectorRowView(QRect(0, 0, 247, groupRowHeight));
        row->setIsGroupRow(true);
        row->setBackgroundColor(m_outlineView->palette().color(QPalette::Base));
        auto *group = new VLInspectorGroupView;
        group->setTitle(item->caption);
        group->setExpanded(item->expanded);
        VLLibraryListItem *groupItem = item.get();
        group->setToggleHandler([this, groupItem](bool expand) {
            m_outlineView->setExpanded(indexForItem(groupItem), expand);
        });
        row->setGroupView(group);
        m_outlineView->setIndexWidget(indexForItem(groupItem), row);
    }
}

void VLLibrariesListController::setItemExpanded(VLLibraryListItem *item, bool expanded)
{
    if (!item || !item->hasChildren())
        return;
    if (auto *row = dynamic_cast<VLInspectorRowView *>(m_outlineView->indexWidget(indexForItem(item)))) {
        if (row->groupView())
            row->groupView()->setExpanded(expanded);
    }
    if (m_reloading)
        return;
    item->expanded = expanded;
    if (!item->userDefaultsKey.isEmpty() && m_host)
        m_host->userDefaults().setBool(expanded, item->userDefaultsKey);
    if (VLContainerChildView *page = childView())
        page->applyFooterBorderRule();
}

void VLLibrariesListController::stopObserving()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        QObject::disconnect(connection);
    m_observations.clear();
}

void VLLibrariesListController::viewWillShow()
{
    VLContainerChildViewController::viewWillShow();
    stopObserving();
}

void VLLibrariesListController::viewDidShow()
{
    VLContainerChildViewController::viewDidShow();
    childView()->applyFooterBorderRule();
}

void VLLibrariesListController::viewWillHide()
{
    stopObserving();
    VLContainerChildViewController::viewWillHide();
}

void VLLibrariesListController::viewFrameSizeDidChange(const QSize &)
{
    childView()->applyFooterBorderRule();
}
