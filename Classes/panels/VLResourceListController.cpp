#include "VLResourceListController.h"

#include "VLABPeoplePickerController.h"
#include "VLCopiedEntries.h"
#include "VLCurrentLibraryResource.h"
#include "VLDocumentSignals.h"
#include "VLEditResourceCalendarController.h"
#include "VLFooterView.h"
#include "VLListHeaderView.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLOutsideResources.h"
#include "VLPlanDocument.h"
#include "VLPopover.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceListItem.h"
#include "VLResourcePickerController.h"
#include "VLResourcePropsViewController.h"
#include "VLShareAppointmentsSheetController.h"
#include "VLSharedColors.h"
#include "VLSidePanelHost.h"
#include "VLSummaryGraph.h"
#include "VLTabBarItem.h"
#include "VLTaskTableShared.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUserDefaults.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

namespace {

const QString resourcesLibraryTable = QStringLiteral("VLLibrariesStrings");
const QString vCardType = QStringLiteral("text/vcard");
const QString vCardLegacyType = QStringLiteral("text/x-vcard");

QString libraryText(const char *key, const char *fallback)
{
    return VLLocalizedString(resourcesLibraryTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

struct ResourceGroup {
    const char *caption;
    const char *fallback;
    const char *identifier;
    VLResourceKind type;
    const char *defaultsKey;
    bool sortedByName;
};

// In this order; only the work group is sorted by name.
const ResourceGroup resourceGroups[] = {
    { "WorkResources", "Work Resources", "VLWorkResources", VLResourceKind::Work, "VLLibraryResourceListWorkGroupExpanded", true },
    { "MaterialResources", "Material Resources", "VLMaterialResources", VLResourceKind::Material,
        "VLLibraryResourceListMaterialGroupExpanded", false },
    { "CostResources", "Cost Resources", "VLCostResources", VLResourceKind::Cost, "VLLibraryResourceListCostGroupExpanded", false },
};

std::unique_ptr<VLResourceListItem> resourceRow(VLResource *resource)
{
    auto item = std::make_unique<VLResourceListItem>();
    item->caption = resource->name();
    item->identifier = resource->guid();
    item->representedObject = resource;
    item->image = VLResourceLibraryIcon(*resource);
    item->resourceType = qint32(resource->type());
    return item;
}

QIcon resourcesTabIcon()
{
    return VLMiniToolbarView::drawnButtonImage([](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addEllipse(QRectF(5, 1, 6, 6));
        path.moveTo(1.5, 15);
        path.cubicTo(1.5, 8, 14.5, 8, 14.5, 15);
        path.closeSubpath();
        painter.fillPath(path, VLSecondaryTextColor());
    });
}

QIcon usageGraphIcon()
{
    return VLMiniToolbarView::drawnButtonImage([](QPainter &painter) {
        for (int i = 0; i < 4; ++i) {
            const double height = 4 + (i % 2 ? 8 : 4) + i;
            painter.fillRect(QRectF(2 + i * 3.2, 15 - height, 2.4, height), VLSecondaryTextColor());
        }
    });
}

} // namespace

VLResourceListController::VLResourceListController(VLSidePanelHost *host, const VLResourcesPageWindow &window, QObject *parent)
    : VLLibrariesListController(host, parent)
    , m_window(window)
{
    buildMenus();
}

VLResourceListController::~VLResourceListController()
{
    stopObserving();
    if (VLResourcePropsViewController::sharedController()->currentView() == outlineView() && outlineView())
        VLResourcePropsViewController::sharedController()->hidePopover();
    delete m_contextMenu;
    delete m_newItemsMenu;
}

VLProject *VLResourceListController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

// ---- Set-up ----

void VLResourceListController::buildMenus()
{
    m_contextMenu = new QMenu;
    m_contextMenu->setObjectName(QStringLiteral("VLResourcesPopupMenu"));
    m_newItemsMenu = new QMenu;
    m_newItemsMenu->setObjectName(QStringLiteral("VLNewResourcesPopupMenu"));
    struct Item {
        const char *key;
        const char *fallback;
        std::function<void()> run;
        bool inNewItems;
    };
    const Item items[] = {
        { "AddWorkResource", "Add Work Resource", [this] { addResourceOfType(1); }, true },
        { "AddMaterialResource", "Add Material Resource", [this] { addResourceOfType(0); }, true },
        { "AddCostResource", "Add Cost Resource", [this] { addResourceOfType(2); }, true },
        { nullptr, nullptr, {}, true },
        { "ImportResourcesFromAB", "Add People from Address Book…", [this] { showImportResourcesFromAdressBookPopover(); }, true },
        { "ImportResourcesFromFile", "Import Resources from File…",
            [this] {
                hideResourcePropsFocus(false);
                if (m_window.importFromFile)
                    m_window.importFromFile();
            },
            true },
        { nullptr, nullptr, {}, false },
        { "AssignToSelectedTasks", "Assign to Selected Tasks", [this] { assignToSelectedTasks(); }, false },
        { "ShareAppointmentsWithIcal", "Share Assignments with Calendar…", [this] { shareAppointments(); }, false },
        { nullptr, nullptr, {}, false },
        { "EditResource", "Edit Resource…", [this] { editResourceAtActionRow(); }, false },
        { "EditWorkingTimes", "Edit Working Times…", [this] { editWorkingTimesAtActionRow(); }, false },
        { nullptr, nullptr, {}, false },
        { "DeleteResource", "Delete Resource", [this] { removeResourceAtActionRow(); }, false },
    };
    for (const Item &item : items) {
        if (!item.key) {
            m_contextMenu->addSeparator();
            if (item.inNewItems)
                m_newItemsMenu->addSeparator();
            continue;
        }
        for (QMenu *menu : { m_contextMenu, m_newItemsMenu }) {
            if (menu == m_newItemsMenu && !item.inNewItems)
                continue;
            QAction *action = menu->addAction(libraryText(item.key, item.fallback));
            action->setObjectName(QString::fromLatin1(item.key));
            QObject::connect(action, &QAction::triggered, this, item.run);
            m_menuActions.append(action);
        }
    }
    // The options button's menu and the right click's are one menu: its
    // row commands act on the first chosen row.
    QObject::connect(m_contextMenu, &QMenu::aboutToShow, this, [this] {
        hideResourcePropsFocus(false);
        m_actionItem = firstSelectedResourceItem();
        validateMenus();
    });
    QObject::connect(m_newItemsMenu, &QMenu::aboutToShow, this, [this] { validateMenus(); });
}

void VLResourceListController::initView()
{
    VLLibrariesListController::initView();
    childView()->setTabBarItem(VLTabBarItem(resourcesTabIcon(), libraryText("ShowTheResourcesList", "Resources")));
    auto *headerLayout = new QHBoxLayout(listHeaderView());
    headerLayout->setContentsMargins(6, 1, 6, 2);
    m_popUpFilter = new QComboBox;
    m_popUpFilter->setObjectName(QStringLiteral("VLResourceListFilter"));
    m_popUpFilter->setAccessibleName(libraryText("ResourceFilter", "Resources shown"));
    m_popUpFilter->addItem(libraryText("AllResources", "All Resources"), AllResources);
    m_popUpFilter->insertSeparator(1);
    m_popUpFilter->addItem(libraryText("WorkResources", "Work Resources"), WorkResources);
    m_popUpFilter->addItem(libraryText("MaterialResources", "Material Resources"), MaterialResources);
    m_popUpFilter->addItem(libraryText("CostResources", "Cost Resources"), CostResources);
    const qint64 stored = host() ? host()->userDefaults().integerForKey(VLLibraryResourceListCurrentFilterIndexKey) : 0;
    m_popUpFilter->setCurrentIndex(std::max(0, m_popUpFilter->findData(int(stored))));
    headerLayout->addWidget(m_popUpFilter);
    headerLayout->addStretch(1);
    QObject::connect(m_popUpFilter, &QComboBox::activated, this, [this](int) {
        m_oldScrollPos = 0;
        reloadData();
        outlineView()->setFocus(Qt::OtherFocusReason);
        if (host())
            host()->userDefaults().setInteger(m_popUpFilter->currentData().toInt(), VLLibraryResourceListCurrentFilterIndexKey);
    });

    addButton()->setToolTip(libraryText("NewResource", "New Resource"));
    addButton()->setAccessibleName(addButton()->toolTip());
    removeButton()->setToolTip(libraryText("DeleteResource", "Delete Resource"));
    removeButton()->setAccessibleName(removeButton()->toolTip());
    optionsButton()->setMenu(m_contextMenu);
    optionsButton()->setPopupMode(QToolButton::InstantPopup);
    m_btnShowUsageValues = addFooterButton(footerView(), usageGraphIcon(),
        libraryText("ShowHideAutoResourceGraph", "Show or Hide the Resource Usage Graph"), 3,
        QStringLiteral("VLLibraryUsageGraphButton"));
    m_btnShowUsageValues->setCheckable(true);
    QObject::connect(m_btnShowUsageValues, &QToolButton::clicked, this, [this](bool on) { showUsageGraph(on); });

    VLLibraryOutlineView *outline = outlineView();
    outline->setSelectionMode(QAbstractItemView::ExtendedSelection);
    outline->setDragEnabled(true);
    outline->setAcceptDrops(true);
    outline->setDragDropMode(QAbstractItemView::DragDrop);
    outline->setDropIndicatorShown(false);
    outline->setDefaultDropAction(Qt::CopyAction);
    outline->setAccessibleName(libraryText("ShowTheResourcesList", "Resources"));
    QObject::connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionDidChange(); });
    QObject::connect(outline, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (auto *item = dynamic_cast<VLResourceListItem *>(itemForIndex(index)); item && item->resource())
            showResourceProps(item);
    });
    QObject::connect(outline, &QAbstractItemView::clicked, this, [this] {
        if (outlineView()->selectionModel()->selectedIndexes().isEmpty())
            hideResourcePropsFocus(false);
    });
    removeButton()->setEnabled(false);
}

void VLResourceListController::onButtonAddClicked()
{
    // A click adds a work resource; the button's menu offers the others.
    m_newItemsMenu->popup(addButton()->mapToGlobal(QPoint(0, addButton()->height())));
}

// ---- Lifecycle ----

void VLResourceListController::viewWillShow()
{
    VLLibrariesListController::viewWillShow();
    childView();
    if (VLPlanDocument *doc = document()) {
        VLDocumentSignals &facade = doc->documentSignals();
        addObservation(QObject::connect(&facade, &VLDocumentSignals::resourceListChanged, this,
            [this](const QString &action, VLResource *resource) {
                resourcesDidChange(action == QLatin1String("add"), resource);
            }));
        addObservation(QObject::connect(&facade, &VLDocumentSignals::resourceChanged, this,
            [this](VLResource *) { resourcesDidChange(false, nullptr); }));
        addObservation(QObject::connect(&facade, &VLDocumentSignals::currentViewChanged, this, [this] {
            updateUsageGraphButton();
            postCurrentResource();
        }));
        addObservation(QObject::connect(&facade, &VLDocumentSignals::displayConfigChanged, this,
            [this] { updateUsageGraphButton(); }));
        addObservation(QObject::connect(&facade, &VLDocumentSignals::summaryGraphsChanged, this,
            [this] { updateUsageGraphButton(); }));
    }
    reloadData();
    updateUsageGraphButton();
    // The resource of a shown usage graph is the chosen one.
    auto *config = project() ? dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(*project()).currentConfig()) : nullptr;
    if (config && m_btnShowUsageValues->isChecked())
        if (const auto graph = config->autoResourceUsageGraph())
            selectResource(graph->resource());
    postCurrentResource();
}

void VLResourceListController::viewWillHide()
{
    stopObserving();
    hideResourcePropsFocus(false);
    m_peoplePicker.reset();
    m_resourcePicker.reset();
    items().clear();
    reloadOutline();
    VLLibrariesListController::viewWillHide();
}

void VLResourceListController::hideDetailPopover()
{
    hideResourcePropsFocus(false);
}

void VLResourceListController::cancelOperation()
{
    if (VLResourcePropsViewController::sharedController()->popoverVisible())
        hideResourcePropsFocus(true);
}

void VLResourceListController::resourcesDidChange(bool added, VLResource *resource)
{
    updateUsageGraphButton();
    if (m_adding)
        return;
    m_oldScrollPos = outlineView() ? outlineView()->verticalScrollBar()->value() : 0;
    reloadData();
    if (added && resource) {
        selectResource(resource);
        return;
    }
    postCurrentResource();
}

// ---- Rows ----

void VLResourceListController::reloadData()
{
    if (!outlineView())
        return;
    // The chosen resources stay chosen through a rebuild.
    const QList<VLResource *> chosen = selectedResources();
    outlineView()->selectionModel()->clear();
    items().clear();
    VLProject *plan = project();
    const int filter = m_popUpFilter ? m_popUpFilter->currentData().toInt() : AllResources;
    const auto listed = [](const VLResource *resource) { return resource && !resource->isNull(); };
    if (plan && filter == AllResources) {
        for (const ResourceGroup &group : resourceGroups) {
            auto item = std::make_unique<VLResourceListItem>();
            item->isGroupItem = true;
            item->caption = libraryText(group.caption, group.fallback);
            item->identifier = QString::fromLatin1(group.identifier);
            item->resourceType = qint32(group.type);
            item->userDefaultsKey = QString::fromLatin1(group.defaultsKey);
            item->expanded = groupExpandedInDefaults(*item);
            QList<VLResource *> resources;
            if (group.sortedByName) {
                resources = plan->resourceList().resourcesSortedByName();
            } else {
                for (const auto &resource : plan->resourceList().resources())
                    resources.append(resource.get());
            }
            for (VLResource *resource : std::as_const(resources))
                if (listed(resource) && resource->type() == group.type)
                    item->addChild(resourceRow(resource));
            if (item->hasChildren())
                VLAppendTopLevelItem(items(), std::unique_ptr<VLLibraryListItem>(std::move(item)));
        }
    } else if (plan) {
        const VLResourceKind type = filter == WorkResources ? VLResourceKind::Work
            : filter == MaterialResources                   ? VLResourceKind::Material
                                                            : VLResourceKind::Cost;
        if (filter == WorkResources || filter == MaterialResources || filter == CostResources)
            for (VLResource *resource : plan->resourceList().resourcesSortedByName())
                if (listed(resource) && resource->type() == type)
                    VLAppendTopLevelItem(items(), std::unique_ptr<VLLibraryListItem>(resourceRow(resource)));
    }
    const bool grouped = !items().empty() && items().front()->isGroupItem;
    outlineView()->setIndentation(grouped ? 2 : 0);
    reloadOutline();
    removeButton()->setEnabled(false);
    listHeaderView()->update();
    outlineView()->verticalScrollBar()->setValue(m_oldScrollPos);
    bool first = true;
    for (VLResource *resource : chosen) {
        if (VLResourceListItem *item = itemOfResource(resource)) {
            const QModelIndex index = indexForItem(item);
            if (first)
                outlineView()->setCurrentIndex(index);
            else
                outlineView()->selectionModel()->select(index, QItemSelectionModel::Select);
            first = false;
        }
    }
    // The popover follows its resource's row, or closes without one.
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    if (props->popoverVisible() && props->currentView() == outlineView()->viewport()) {
        VLResourceListItem *item = itemOfResource(props->currentResource());
        const QModelIndex index = item ? indexForItem(item) : QModelIndex();
        if (index.isValid() && outlineView()->visualRect(index).isValid()) {
            outlineView()->setCurrentIndex(index);
            outlineView()->scrollTo(index);
            props->showRelativeToRect(outlineView()->visualRect(index), outlineView()->viewport(), item->resource());
        } else {
            hideResourcePropsFocus(true);
        }
    }
}

VLResourceListItem *VLResourceListController::itemOfResource(const VLResource *resource) const
{
    if (!resource)
        return nullptr;
    for (const auto &top : const_cast<VLResourceListController *>(this)->items()) {
        if (top->representedObject == resource)
            return static_cast<VLResourceListItem *>(top.get());
        for (const auto &child : top->childs())
            if (child->representedObject == resource)
                return static_cast<VLResourceListItem *>(child.get());
    }
    return nullptr;
}

void VLResourceListController::selectResource(VLResource *resource)
{
    VLResourceListItem *item = itemOfResource(resource);
    if (!item)
        return;
    if (VLLibraryListItem *group = item->parent(); group && !outlineView()->isExpanded(indexForItem(group)))
        outlineView()->setExpanded(indexForItem(group), true);
    const QModelIndex index = indexForItem(item);
    // The view's own current row: a later focus does not move it to the top.
    outlineView()->setCurrentIndex(index);
    outlineView()->scrollTo(index);
}

QList<VLResource *> VLResourceListController::selectedResources() const
{
    QList<VLResource *> resources;
    if (!outlineView())
        return resources;
    QModelIndexList rows = outlineView()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return outlineView()->visualRect(a).top() < outlineView()->visualRect(b).top();
    });
    for (const QModelIndex &index : std::as_const(rows))
        if (auto *item = dynamic_cast<VLResourceListItem *>(itemForIndex(index)); item && item->resource())
            resources.append(item->resource());
    return resources;
}

VLResourceListItem *VLResourceListController::firstSelectedResourceItem() const
{
    const QList<VLResource *> resources = selectedResources();
    return resources.isEmpty() ? nullptr : itemOfResource(resources.first());
}

VLResourceListItem *VLResourceListController::actionItem() const
{
    return m_actionItem;
}

void VLResourceListController::selectionDidChange()
{
    postCurrentResource();
    removeButton()->setEnabled(!outlineView()->selectionModel()->selectedRows().isEmpty());
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    if (VLResourceListItem *item = firstSelectedResourceItem(); item && props->popoverVisible())
        showResourceProps(item);
}

void VLResourceListController::postCurrentResource()
{
    auto *config = project() ? dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(*project()).currentConfig()) : nullptr;
    if (!config || !document())
        return;
    VLResourceListItem *item = firstSelectedResourceItem();
    VLPostCurrentLibraryResourceDidChange(document(), item ? item->resource() : nullptr);
}

// ---- Commands ----

void VLResourceListController::validateMenus()
{
    const bool sheet = host() && host()->windowShowsSheet();
    const bool listed = !items().empty();
    const bool tasksChosen = m_window.selectedTaskRows && !m_window.selectedTaskRows().empty();
    VLResource *resource = m_actionItem ? m_actionItem->resource() : nullptr;
    for (QAction *action : std::as_const(m_menuActions)) {
        const QString key = action->objectName();
        bool enabled = true;
        if (key == QLatin1String("EditResource") || key == QLatin1String("DeleteResource"))
            enabled = resource != nullptr;
        else if (key == QLatin1String("EditWorkingTimes"))
            enabled = resource && resource->type() == VLResourceKind::Work;
        else if (key == QLatin1String("ShareAppointmentsWithIcal"))
            enabled = listed;
        else if (key == QLatin1String("AssignToSelectedTasks"))
            enabled = listed && tasksChosen;
        action->setEnabled(enabled && !sheet && outlineView());
    }
}

QMenu *VLResourceListController::menuForEvent(QContextMenuEvent *event)
{
    m_actionItem = nullptr;
    const QModelIndex index = outlineView()->indexAt(event->pos());
    VLLibraryListItem *item = itemForIndex(index);
    if (item && (item->isGroupItem || item->isSeparatorItem()))
        return nullptr;
    // The row under the pointer becomes the chosen one, as a click would.
    if (index.isValid() && !outlineView()->selectionModel()->isSelected(index))
        outlineView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return m_contextMenu;
}

bool VLResourceListController::outlineViewCommand(Command command)
{
    if (command == Command::Delete) {
        removeSelectedResources();
        return true;
    }
    // Return opens the chosen resource's properties.
    if (VLResourceListItem *item = firstSelectedResourceItem()) {
        showResourceProps(item);
        return true;
    }
    return false;
}

void VLResourceListController::addResourceOfType(int type)
{
    VLProject *plan = project();
    if (!plan || type < 0 || type > 2)
        return;
    hideResourcePropsFocus(false);
    m_adding = true;
    std::shared_ptr<VLResource> resource = plan->createResourceOfType(VLResourceKind(type));
    m_adding = false;
    if (!resource)
        return;
    // All resources, without keeping that choice.
    m_popUpFilter->setCurrentIndex(0);
    m_oldScrollPos = outlineView()->verticalScrollBar()->value();
    reloadData();
    selectResource(resource.get());
    if (VLResourceListItem *item = itemOfResource(resource.get())) {
        showResourceProps(item);
        VLResourcePropsViewController::sharedController()->focusInitialControl();
    }
}

void VLResourceListController::removeSelectedResources()
{
    VLProject *plan = project();
    QList<std::shared_ptr<VLResource>> resources;
    for (VLResource *resource : selectedResources())
        if (auto shared = std::dynamic_pointer_cast<VLResource>(resource->shared_from_this()))
            resources.append(shared);
    if (!plan || resources.isEmpty())
        return;
    hideResourcePropsFocus(false);
    plan->removeResources(resources);
}

void VLResourceListController::removeResourceAtActionRow()
{
    VLProject *plan = project();
    VLResource *resource = m_actionItem ? m_actionItem->resource() : nullptr;
    if (!plan || !resource)
        return;
    if (auto shared = std::dynamic_pointer_cast<VLResource>(resource->shared_from_this()))
        plan->removeResources({ shared });
}

void VLResourceListController::editResourceAtActionRow()
{
    if (m_actionItem && m_actionItem->resource())
        showResourceProps(m_actionItem);
}

void VLResourceListController::editWorkingTimesAtActionRow()
{
    VLResource *resource = m_actionItem ? m_actionItem->resource() : nullptr;
    if (resource && resource->type() == VLResourceKind::Work)
        VLEditResourceCalendarController::runModalSheetWithResource(childView()->window(), resource);
}

void VLResourceListController::assignToSelectedTasks()
{
    VLProject *plan = project();
    const QList<VLResource *> resources = selectedResources();
    const std::set<qint64> rows = m_window.selectedTaskRows ? m_window.selectedTaskRows() : std::set<qint64>();
    if (!plan || resources.isEmpty() || rows.empty())
        return;
    plan->assignRessources(resources, QList<qint64>(rows.begin(), rows.end()));
}

void VLResourceListController::shareAppointments()
{
    VLProject *plan = project();
    if (!plan)
        return;
    std::set<qint64> indexes;
    for (VLResource *resource : selectedResources())
        indexes.insert(plan->resourceList().indexOfResource(resource));
    VLShareAppointmentsSheetController::runModalSheet(childView()->window(), plan, indexes);
}

void VLResourceListController::showUsageGraph(bool show)
{
    auto *config = project() ? dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(*project()).currentConfig()) : nullptr;
    if (!config || !m_window.currentViewHasAuxView || !m_window.currentViewHasAuxView()) {
        updateUsageGraphButton();
        return;
    }
    if (show) {
        VLResourceListItem *item = firstSelectedResourceItem();
        config->showAutoResourceUsageGraph(item ? item->resource() : nullptr);
    } else {
        config->hideAutoResourceUsageGraph();
    }
    updateUsageGraphButton();
}

void VLResourceListController::updateUsageGraphButton()
{
    if (!m_btnShowUsageValues)
        return;
    auto *config = project() ? dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(*project()).currentConfig()) : nullptr;
    const bool aux = m_window.currentViewHasAuxView && m_window.currentViewHasAuxView();
    m_btnShowUsageValues->setEnabled(config && aux);
    m_btnShowUsageValues->setChecked(config && config->summaryGraphAreaVisible() && config->autoResourceUsageGraphVisible());
}

// ---- Popovers ----

void VLResourceListController::showResourceProps(VLResourceListItem *item)
{
    VLResource *resource = item ? item->resource() : nullptr;
    if (!resource)
        return;
    const QModelIndex index = indexForItem(item);
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    QPointer<QWidget> window = childView()->window();
    props->setEditWorkingTimesHandler([window](VLResource *edited) {
        if (window)
            VLEditResourceCalendarController::runModalSheetWithResource(window, edited);
    });
    QWidget *viewport = outlineView()->viewport();
    const bool moving = props->popoverVisible() && props->currentView() == viewport;
    if (props->showRelativeToRect(outlineView()->visualRect(index), viewport, resource) && !moving)
        outlineView()->setFocus(Qt::OtherFocusReason);
}

void VLResourceListController::hideResourcePropsFocus(bool focus)
{
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    if (props->popoverVisible() && outlineView() && props->currentView() == outlineView()->viewport())
        props->hidePopover();
    if (focus && outlineView())
        outlineView()->setFocus(Qt::OtherFocusReason);
}

void VLResourceListController::releasePicker(bool people)
{
    // After the popover's own close has returned.
    QTimer::singleShot(0, this, [this, people] {
        if (people && m_peoplePicker && !m_peoplePicker->popoverVisible())
            m_peoplePicker.reset();
        if (!people && m_resourcePicker && !m_resourcePicker->popoverVisible())
            m_resourcePicker.reset();
    });
}

void VLResourceListController::showImportResourcesPopover(const QList<std::shared_ptr<VLResource>> &resources)
{
    hideResourcePropsFocus(false);
    if (m_resourcePicker) {
        m_resourcePicker->setResources(resources);
    } else {
        m_resourcePicker = std::make_unique<VLResourcePickerController>(project(), resources);
        m_resourcePicker->setCloseHandler([this] { releasePicker(false); });
    }
    m_resourcePicker->showRelativeToRect(outlineView()->rect(), outlineView());
}

void VLResourceListController::showImportResourcesFromAdressBookPopover()
{
    hideResourcePropsFocus(false);
    if (!m_peoplePicker) {
        m_peoplePicker = std::make_unique<VLABPeoplePickerController>(project(), host() ? &host()->userDefaults() : nullptr);
        m_peoplePicker->setCloseHandler([this] { releasePicker(true); });
    }
    m_peoplePicker->showRelativeToRect(outlineView()->rect(), outlineView());
}

// ---- Dragging and dropping ----

QMimeData *VLResourceListController::mimeDataForItems(const QList<VLLibraryListItem *> &rows)
{
    // Drop targets (task rows, charts, other resource lists) find the
    // resources among the dragged entries by the identifiers named here.
    VLCopiedEntries::clear();
    QStringList identifiers;
    for (VLLibraryListItem *row : rows) {
        auto *item = static_cast<VLResourceListItem *>(row);
        if (!item->resource())
            continue;
        VLCopiedEntries::append(item->resource());
        identifiers.append(item->resource()->pasteboardIdentifier());
    }
    if (identifiers.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(VLResourcePBoardType, identifiers.join(QLatin1Char('\n')).toUtf8());
    return data;
}

QStringList VLResourceListController::acceptedDropTypes() const
{
    return { VLResourcePBoardType, vCardType, vCardLegacyType };
}

bool VLResourceListController::canDropMimeData(const QMimeData *data) const
{
    VLProject *plan = project();
    if (!plan || !data)
        return false;
    if (data->hasFormat(VLResourcePBoardType)) {
        // The list's own rows cannot be reordered; resources of another
        // plan can come in.
        const auto resources = VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType));
        return std::any_of(resources.begin(), resources.end(),
            [plan](const auto &resource) { return resource->project() != plan; });
    }
    return data->hasFormat(vCardType) || data->hasFormat(vCardLegacyType);
}

bool VLResourceListController::dropMimeData(const QMimeData *data)
{
    VLProject *plan = project();
    if (!canDropMimeData(data))
        return false;
    const QPointer<VLResourceListController> page(this);
    if (data->hasFormat(VLResourcePBoardType)) {
        QList<std::shared_ptr<VLResource>> outside;
        for (const auto &resource : VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType)))
            if (resource->project() != plan)
                outside.append(resource);
        plan->validateCopiedOrDraggedResources(outside, [page](bool ok, const auto &) {
            if (ok && page)
                page->reloadData();
        });
        return true;
    }
    const QString text = QString::fromUtf8(data->data(data->hasFormat(vCardType) ? vCardType : vCardLegacyType));
    return VLOutsideResources::add(plan, VLOutsideResources::resourcesFromVCards(plan, text), -1, [page] {
        if (page)
            page->reloadData();
    });
}
