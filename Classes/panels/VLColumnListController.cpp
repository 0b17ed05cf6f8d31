#include "VLColumnListController.h"

#include "VLColumnDescription.h"
#include "VLColumnPropsController.h"
#include "VLGridColumn.h"
#include "VLGridView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLListHeaderView.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLNotificationCenter.h"
#include "VLPanelImages.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLSidePanelHost.h"
#include "VLTabBarItem.h"
#include "VLTableHeaderView.h"
#include "VLUserDefaults.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

namespace {

const QString columnListFilterKey = QStringLiteral("VLLibraryColumnListCurrentFilterIndex");

QString columnListText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLLibrariesStrings"), QString::fromLatin1(key));
}

// The filter pop-up's items by index: title key, indented, kind it stands for.
struct ColumnListFilter {
    const char *key;
    bool indented;
};
const ColumnListFilter columnListFilters[] = {
    { "AllColumns", false }, { nullptr, false }, { "TaskColumns", false }, { "StandardColumns", true },
    { "CustomColumns", true }, { nullptr, false }, { "ResourceColumns", false }, { "StandardColumns", true },
    { "CustomColumns", true }, { nullptr, false }, { "AssignmentColumns", false }, { "StandardColumns", true },
};

} // namespace

std::unique_ptr<VLColumnListItem> VLColumnListItem::separatorItem()
{
    auto item = std::make_unique<VLColumnListItem>();
    item->setSeparatorItem(true);
    return item;
}

VLColumnListController::VLColumnListController(VLSidePanelHost *host, QObject *parent)
    : VLLibrariesListController(host, parent)
{
}

VLColumnListController::~VLColumnListController()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    delete m_contextMenu;
    delete m_newItemsMenu;
}

VLProject *VLColumnListController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

void VLColumnListController::initView()
{
    VLLibrariesListController::initView();
    childView()->setTabBarItem(
        VLTabBarItem(VLPanelImageNamed(QStringLiteral("Library_ColumnsList")), columnListText("ShowTheColumnsList")));

    m_popUpFilter = new QComboBox;
    m_popUpFilter->setObjectName(QStringLiteral("VLColumnListFilter"));
    m_popUpFilter->setAccessibleName(columnListText("ColumnsFilter"));
    for (const ColumnListFilter &filter : columnListFilters) {
        if (!filter.key) {
            m_popUpFilter->insertSeparator(m_popUpFilter->count());
            continue;
        }
        m_popUpFilter->addItem((filter.indented ? QStringLiteral("    ") : QString()) + columnListText(filter.key));
    }
    auto *headerLayout = new QHBoxLayout(listHeaderView());
    headerLayout->setContentsMargins(6, 1, 6, 1);
    headerLayout->addWidget(m_popUpFilter);
    const int stored = host() ? int(host()->userDefaults().integerForKey(columnListFilterKey)) : 0;
    m_popUpFilter->setCurrentIndex(stored >= 0 && stored < m_popUpFilter->count() && columnListFilters[stored].key ? stored : 0);
    QObject::connect(m_popUpFilter, &QComboBox::activated, this, [this](int index) {
        reloadData();
        outlineView()->setFocus();
        if (host())
            host()->userDefaults().setInteger(index, columnListFilterKey);
    });

    m_contextMenu = new QMenu;
    m_contextMenu->setObjectName(QStringLiteral("VLColumnsPopupMenu"));
    m_contextMenu->setTitle(columnListText("VLColumnsPopupMenu"));
    m_newItemsMenu = new QMenu;
    m_newItemsMenu->setObjectName(QStringLiteral("VLNewColumnsPopupMenu"));
    m_newItemsMenu->setTitle(columnListText("VLNewColumnsPopupMenu"));
    for (QMenu *menu : { m_contextMenu, m_newItemsMenu }) {
        QAction *task = menu->addAction(columnListText("AddTaskColumn"));
        task->setObjectName(QStringLiteral("AddTaskColumn"));
        QObject::connect(task, &QAction::triggered, this, [this] { addCustomColumnOfType(QStringLiteral("VLTask")); });
        QAction *resource = menu->addAction(columnListText("AddResourceColumn"));
        resource->setObjectName(QStringLiteral("AddResourceColumn"));
        QObject::connect(
            resource, &QAction::triggered, this, [this] { addCustomColumnOfType(QStringLiteral("VLResource")); });
    }
    m_contextMenu->addSeparator();
    m_editItem = m_contextMenu->addAction(columnListText("EditColumn"));
    m_editItem->setObjectName(QStringLiteral("EditColumn"));
    m_addToTableItem = m_contextMenu->addAction(columnListText("AddColumnToCurrentTable"));
    m_addToTableItem->setObjectName(QStringLiteral("AddColumnToCurrentTable"));
    m_contextMenu->addSeparator();
    m_deleteItem = m_contextMenu->addAction(columnListText("DeleteColumn"));
    m_deleteItem->setObjectName(QStringLiteral("DeleteColumn"));
    QObject::connect(m_editItem, &QAction::triggered, this, [this] {
        if (VLColumnListItem *item = actionItem()) {
            selectItem(item);
            showColumnProps(item, true);
        }
    });
    QObject::connect(m_addToTableItem, &QAction::triggered, this, [this] { addColumnToCurrentTable(); });
    QObject::connect(m_deleteItem, &QAction::triggered, this, [this] {
        hideColumnProps(false);
        removeCustomColumn();
    });
    // The menu acts on the selected column row.
    QObject::connect(m_contextMenu, &QMenu::aboutToShow, this, [this] {
        if (host() && host()->windowShowsSheet()) {
            validateMenu();
            return;
        }
        hideColumnProps(false);
        VLColumnListItem *selected = selectedItem();
        m_actionItem = selected && !selected->isGroupItem && !selected->isSeparatorItem() ? selected : nullptr;
        validateMenu();
    });
    QObject::connect(m_newItemsMenu, &QMenu::aboutToShow, this, [this] { validateMenu(); });
    addButton()->setMenu(m_newItemsMenu);
    addButton()->setPopupMode(QToolButton::InstantPopup);
    optionsButton()->setMenu(m_contextMenu);
    optionsButton()->setPopupMode(QToolButton::InstantPopup);

    outlineView()->setDragEnabled(false);
    outlineView()->viewport()->installEventFilter(this);
    QObject::connect(outlineView(), &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        auto *item = static_cast<VLColumnListItem *>(itemForIndex(index));
        if (item && item->column)
            showColumnProps(item, true);
    });
    QObject::connect(outlineView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { selectionChanged(); });
    QObject::connect(outlineView(), &QTreeView::clicked, this, [this] {
        if (!selectedItem())
            hideColumnProps(false);
    });
    reloadData();
}

void VLColumnListController::viewWillShow()
{
    VLLibrariesListController::viewWillShow();
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    if (document()) {
        VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
        center.addObserver(VLColumnsDidChangeNotification, document(), [this](const VLNotification &notification) {
            columnDidChange(notification.userInfo.value(VLColumnDescriptionKey).value<VLColumnDescription *>());
        }, this);
        center.addObserver(VLNumberOfCustomColumnsDidChangeNotification, document(), [this](const VLNotification &notification) {
            numberOfColumnsDidChange(notification.userInfo.value(VLActionKey).toString(),
                notification.userInfo.value(VLColumnDescriptionKey).value<VLColumnDescription *>());
        }, this);
    }
    reloadData();
}

void VLColumnListController::viewWillHide()
{
    hideColumnProps(false);
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    VLLibrariesListController::viewWillHide();
}

void VLColumnListController::hideDetailPopover()
{
    hideColumnProps(false);
}

void VLColumnListController::reloadData()
{
    if (!outlineView())
        return;
    hideColumnProps(false);
    m_actionItem = nullptr;
    items().clear();
    VLProject *plan = project();
    const int filter = m_popUpFilter ? m_popUpFilter->currentIndex() : 0;
    if (removeButton())
        removeButton()->setEnabled(false);
    if (plan) {
        VLPresentation &presentation = VLPresentation::of(*plan);
        const QIcon standardIcon = VLPanelImageNamed(QStringLiteral("LibraryColumnsStandardIcon"));
        const QIcon customIcon = VLPanelImageNamed(QStringLiteral("LibraryColumnsCustomIcon"));
        const auto columnRow = [&](const std::shared_ptr<VLColumnDescription> &column, bool custom) {
            auto item = std::make_unique<VLColumnListItem>();
            item->caption = column->localizedTitle();
            item->identifier = column->identifier();
            item->column = column;
            item->representedObject = column.get();
            item->image = custom ? customIcon : standardIcon;
            item->isCustomColumnItem = custom;
            return item;
        };
        const auto addRows = [&](auto add, VLGridColumn &family, const QList<std::shared_ptr<VLColumnDescription>> *custom,
                                 bool standard, bool separator) {
            if (standard)
                for (const auto &column : family.sortedColumns())
                    if (column && !column->isCustomColumn())
                        add(columnRow(column, false));
            if (custom && !custom->isEmpty()) {
                if (separator)
                    add(VLColumnListItem::separatorItem());
                for (const auto &column : *custom)
                    add(columnRow(column, true));
            }
        };
        const auto topLevel = [this](std::unique_ptr<VLColumnListItem> item) {
            VLAppendTopLevelItem(items(), std::unique_ptr<VLLibraryListItem>(std::move(item)));
        };
        const auto taskCustom = presentation.sortedTaskCustomColumns();
        const auto resourceCustom = presentation.sortedResourceCustomColumns();
        switch (filter) {
        case 0: {
            const struct {
                const char *key;
                const char *identifier;
                const char *defaultsKey;
                VLGridColumn *family;
                const QList<std::shared_ptr<VLColumnDescription>> *custom;
            } groups[] = {
                { "TaskColumns", "VLTask", "VLLibraryColumnListTaskGroupExpanded", &presentation.taskColumns(), &taskCustom },
                { "ResourceColumns", "VLResource", "VLLibraryColumnListResourceGroupExpanded",
                    &presentation.resourceColumns(), &resourceCustom },
                { "AssignmentColumns", "VLAssignment", "VLLibraryColumnListAssignmentGroupExpanded",
                    &presentation.assignmentsColumns(), nullptr },
            };
            for (const auto &group : groups) {
                auto row = std::make_unique<VLColumnListItem>();
                row->caption = columnListText(group.key);
                row->identifier = QString::fromLatin1(group.identifier);
                row->userDefaultsKey = QString::fromLatin1(group.defaultsKey);
                row->isGroupItem = true;
                row->expanded = groupExpandedInDefaults(*row);
                VLColumnListItem *parent = row.get();
                addRows([parent](std::unique_ptr<VLColumnListItem> item) { parent->addChild(std::move(item)); },
                    *group.family, group.custom, true, true);
                VLAppendTopLevelItem(items(), std::unique_ptr<VLLibraryListItem>(std::move(row)));
            }
            break;
        }
        case 2: addRows(topLevel, presentation.taskColumns(), &taskCustom, true, true); break;
        case 3: addRows(topLevel, presentation.taskColumns(), nullptr, true, false); break;
        case 4: addRows(topLevel, presentation.taskColumns(), &taskCustom, false, false); break;
        case 6: addRows(topLevel, presentation.resourceColumns(), &resourceCustom, true, true); break;
        case 7: addRows(topLevel, presentation.resourceColumns(), nullptr, true, false); break;
        case 8: addRows(topLevel, presentation.resourceColumns(), &resourceCustom, false, false); break;
        case 10:
        case 11: addRows(topLevel, presentation.assignmentsColumns(), nullptr, true, false); break;
        default: break;
        }
    }
    reloadOutline();
}

VLColumnListItem *VLColumnListController::selectedItem() const
{
    const QModelIndexList rows = outlineView() ? outlineView()->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? nullptr : static_cast<VLColumnListItem *>(itemForIndex(rows.constFirst()));
}

VLColumnListItem *VLColumnListController::actionItem() const
{
    return m_actionItem;
}

VLColumnListItem *VLColumnListController::itemForColumn(const QString &identifier) const
{
    for (const auto &row : const_cast<VLColumnListController *>(this)->items()) {
        if (row->hasChildren()) {
            for (const auto &child : row->childs())
                if (child->identifier == identifier && !child->isGroupItem)
                    return static_cast<VLColumnListItem *>(child.get());
        } else if (row->identifier == identifier && !row->isGroupItem) {
            return static_cast<VLColumnListItem *>(row.get());
        }
    }
    return nullptr;
}

void VLColumnListController::selectItem(VLColumnListItem *item)
{
    const QModelIndex index = indexForItem(item);
    if (!index.isValid())
        return;
    if (item->parent())
        outlineView()->setExpanded(indexForItem(item->parent()), true);
    outlineView()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    outlineView()->scrollTo(index);
}

void VLColumnListController::selectionChanged()
{
    VLColumnListItem *item = selectedItem();
    m_actionItem = item && !item->isGroupItem ? item : nullptr;
    if (!item || item->isGroupItem)
        return;
    removeButton()->setEnabled(item->isCustomColumnItem);
    if (m_currentController && m_currentController->popoverVisible())
        showColumnProps(item, true);
}

void VLColumnListController::showColumnProps(VLColumnListItem *item, bool focus)
{
    if (!item || !item->column || !project())
        return;
    VLColumnPropsController *controller = VLColumnPropsController::controllerForColumn(*item->column);
    if (controller != m_currentController) {
        hideColumnProps(false);
        m_currentController = controller;
    }
    const QRect rowRect = outlineView()->visualRect(indexForItem(item));
    controller->showAsPopoverForLibrary(outlineView()->viewport(), rowRect, item->column, project());
    if (focus)
        outlineView()->setFocus();
}

void VLColumnListController::hideColumnProps(bool focus)
{
    if (m_currentController && m_currentController->popoverVisible())
        m_currentController->hidePopover();
    m_currentController = nullptr;
    if (focus && outlineView())
        outlineView()->setFocus();
}

void VLColumnListController::addCustomColumnOfType(const QString &kind)
{
    VLProject *plan = project();
    if (!plan)
        return;
    // The plan's notification shows the new row with its popover.
    if (kind == QLatin1String("VLTask"))
        VLPresentation::of(*plan).addNewTaskCustomColumn();
    else if (kind == QLatin1String("VLResource"))
        VLPresentation::of(*plan).addNewResourceCustomColumn();
}

void VLColumnListController::removeCustomColumn()
{
    VLColumnListItem *item = m_actionItem;
    if (!item || !item->isCustomColumnItem || !project())
        return;
    VLPresentation::of(*project()).removeCustomColumnWithName(item->identifier);
}

void VLColumnListController::onButtonRemoveClicked()
{
    m_actionItem = selectedItem();
    hideColumnProps(false);
    removeCustomColumn();
}

void VLColumnListController::addColumnToCurrentTable()
{
    VLColumnListItem *item = m_actionItem;
    if (!item || !item->column || !project())
        return;
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*project()).currentConfig());
    if (config && config->hasTables() && config->canInsertColumnWithName(item->identifier)
        && !config->currentTableContainsColumnWithName(item->identifier))
        config->addColumn(item->column);
}

void VLColumnListController::validateMenu()
{
    const bool blocked = (host() && host()->windowShowsSheet()) || !outlineView();
    for (QMenu *menu : { m_contextMenu, m_newItemsMenu })
        for (QAction *item : menu->actions())
            item->setEnabled(!blocked);
    if (blocked)
        return;
    VLColumnListItem *item = m_actionItem;
    const bool column = item && item->column;
    m_editItem->setEnabled(column);
    m_deleteItem->setEnabled(column && item->isCustomColumnItem);
    bool insertable = false;
    if (column && project()) {
        const auto *config = dynamic_cast<const VLGridViewDisplayConfig *>(VLPresentation::of(*project()).currentConfig());
        insertable = config && config->hasTables() && config->canInsertColumnWithName(item->identifier)
            && !config->currentTableContainsColumnWithName(item->identifier);
    }
    m_addToTableItem->setEnabled(insertable);
}

QMenu *VLColumnListController::menuForEvent(QContextMenuEvent *event)
{
    m_actionItem = nullptr;
    const QModelIndex index = outlineView()->indexAt(event->pos());
    auto *item = static_cast<VLColumnListItem *>(itemForIndex(index));
    if (item && (item->isGroupItem || item->isSeparatorItem()))
        return nullptr;
    if (item)
        selectItem(item);
    return m_contextMenu;
}

void VLColumnListController::cancelOperation()
{
    if (m_currentController && m_currentController->popoverVisible())
        hideColumnProps(true);
}

bool VLColumnListController::outlineViewCommand(Command command)
{
    VLColumnListItem *item = selectedItem();
    switch (command) {
    case Command::Delete:
        if (!item || !item->isCustomColumnItem)
            return false;
        onButtonRemoveClicked();
        return true;
    case Command::InsertAfter:
    case Command::InsertBefore:
        // Return opens the column's properties.
        if (!item || !item->column)
            return false;
        showColumnProps(item, true);
        return true;
    }
    return false;
}

QString VLColumnListController::dragPayload(const VLColumnListItem *item) const
{
    if (!item || !item->column || !project())
        return QString();
    return QStringLiteral("%1|%2").arg(project()->guid(), item->identifier);
}

bool VLColumnListController::eventFilter(QObject *watched, QEvent *event)
{
    if (outlineView() && watched == outlineView()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressPoint = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            if ((move->buttons() & Qt::LeftButton)
                && (move->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
                auto *item = static_cast<VLColumnListItem *>(itemForIndex(outlineView()->indexAt(m_pressPoint)));
                const QString payload = dragPayload(item);
                if (!payload.isEmpty()) {
                    hideColumnProps(false);
                    auto *data = new QMimeData;
                    data->setData(VLColumnPBoardType, payload.toUtf8());
                    auto *drag = new QDrag(outlineView());
                    drag->setMimeData(data);
                    drag->setPixmap(item->image.pixmap(16, 16));
                    drag->exec(Qt::CopyAction);
                    return true;
                }
            }
        }
    }
    return VLLibrariesListController::eventFilter(watched, event);
}

void VLColumnListController::columnDidChange(const VLColumnDescription *column)
{
    VLColumnListItem *item = column ? itemForColumn(column->identifier()) : nullptr;
    if (!item) {
        reloadData();
        return;
    }
    item->caption = column->localizedTitle();
    const QModelIndex index = indexForItem(item);
    Q_EMIT model()->dataChanged(index, index);
}

void VLColumnListController::numberOfColumnsDidChange(const QString &action, const VLColumnDescription *column)
{
    const int scroll = outlineView() ? outlineView()->verticalScrollBar()->value() : 0;
    reloadData();
    if (outlineView())
        outlineView()->verticalScrollBar()->setValue(scroll);
    if (action != QLatin1String("add") || !column)
        return;
    if (VLColumnListItem *item = itemForColumn(column->identifier())) {
        selectItem(item);
        showColumnProps(item, false);
    }
}
