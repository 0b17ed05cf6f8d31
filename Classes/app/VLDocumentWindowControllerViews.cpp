// The current view of the document window: making and installing its
// content view, switching views and tables, following the messages list to
// the entry of a message, the view state undo and the window state carry,
// and the views, tables and filter menus kept in step with the plan.
#include "VLDocumentWindowController.h"

#include "VLNavigationViewController.h"

#include "VLAssignment.h"
#include "VLBarView.h"
#include "VLEntryStyleEnvironment.h"
#include "VLGridView.h"
#include "VLResource.h"
#include "VLCreateMultipleTasksController.h"
#include "VLFilterParamSheetController.h"
#include "VLTaskTableShared.h"
#include "VLContentLayoutView.h"
#include "VLDocumentSignals.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLNetworkView.h"
#include "VLNotesEditController.h"
#include "VLPopoverBackgroundView.h"
#include "VLEntry.h"
#include "VLFilterDescription.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLCommons.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectStyleEnvironment.h"
#include "VLResourcesView.h"
#include "VLTask.h"
#include "VLTasksView.h"
#include "VLTextImportSheetController.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLWindowLayout.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QAction>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

// What a filter menu item stands for.
const char *const filterTagProperty = "VLFilterTag";

QAction *addFilterItem(QMenu *menu, const QString &title, int tag, const QString &filterName = QString())
{
    QAction *item = menu->addAction(title);
    item->setProperty(filterTagProperty, tag);
    item->setData(filterName);
    item->setCheckable(tag == VLFilterTagNone || tag == VLFilterTagFilter);
    return item;
}

// The notes popover for the selected entries of the view, below the first
// one's row (the part of it in sight) or, in the diagram, its box. The
// popover reads the rows again from the view when it writes the notes back.
void showNotesOfSelection(VLContentView *view, VLProject *project)
{
    VLContentClientView *left = view ? view->leftView() : nullptr;
    const std::set<qint64> rows = view ? view->selectedEntries() : std::set<qint64>();
    if (!left || rows.empty())
        return;
    QWidget *anchor = nullptr;
    QRectF rect;
    if (auto *network = dynamic_cast<VLNetworkView *>(left)) {
        anchor = network;
        rect = network->mapRectFromCanvas(network->shownRectForTask(dynamic_cast<VLTask *>(left->entryAtIndex(*rows.begin()))));
    } else if (VLGridView *grid = view->gridView()) {
        anchor = grid;
        const QRectF visible = grid->visibleRect();
        rect = grid->rectForRow(*rows.begin(), visible) & visible;
    }
    if (!anchor)
        return;
    const QPointer<VLContentClientView> rowsView(left);
    VLNotesEditController::sharedController()->showRelativeToRect(rect.toAlignedRect(), anchor, project, rows,
        VLPopoverEdgeBelow, [rowsView](qint64 row) { return rowsView ? rowsView->entryAtIndex(row) : nullptr; });
}

// The views that show entries of each kind; the first is the one a message
// about such an entry switches to.
const QStringList taskViews = { VLTaskGanttViewName, VLTaskGanttTrackingViewName, VLTaskSheetViewName,
    VLTaskUsageViewName, VLTaskNetworkDiagramViewName };
const QStringList resourceViews = { VLResourceSheetViewName, VLResourceUsageViewName };
const QStringList assignmentViews = { VLTaskUsageViewName, VLResourceUsageViewName };

// Empties a menu whose item may be the one being triggered right now: the
// items go once the event that chose them is over.
// Keeps the data of the drag over a view while the view handles it: the
// chart's drop hooks ask for the dragged items without the event.
class WindowViewsDragWatcher : public QObject
{
public:
    explicit WindowViewsDragWatcher(QWidget *view)
        : QObject(view)
    {
        view->installEventFilter(this);
    }
    const QMimeData *data() const { return m_data; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            m_data = static_cast<QDropEvent *>(event)->mimeData();
            break;
        case QEvent::DragLeave:
            m_data = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<const QMimeData> m_data;
};

// The resources that a drag over the view names: a resource table's row
// drag writes their identifiers.
std::function<QList<std::shared_ptr<VLResource>>()> windowViewsDraggedResources(QWidget *view)
{
    QPointer<WindowViewsDragWatcher> watched(new WindowViewsDragWatcher(view));
    return [watched]() {
        QList<std::shared_ptr<VLResource>> dragged;
        const QMimeData *data = watched ? watched->data() : nullptr;
        if (!data || !data->hasFormat(VLResourcePBoardType))
            return dragged;
        for (const auto &entry : VLEntryTables::copiedEntriesForIdentifiers(data->data(VLResourcePBoardType))) {
            if (auto resource = std::dynamic_pointer_cast<VLResource>(entry))
                dragged.append(resource);
        }
        return dragged;
    };
}

void clearMenuSafely(QMenu *menu)
{
    for (QAction *item : menu->actions()) {
        menu->removeAction(item);
        item->deleteLater();
    }
}

} // namespace

void VLDocumentWindowController::observeDocument()
{
    VLDocumentSignals &facade = m_document.documentSignals();
    connect(&facade, &VLDocumentSignals::currentViewChanged, this, [this] { currentViewDidChange(); });
    connect(&facade, &VLDocumentSignals::viewListChanged, this, [this] { numberOfViewsDidChange(); });
    connect(&facade, &VLDocumentSignals::customViewRenamed, this, [this] { numberOfViewsDidChange(); });
    connect(&facade, &VLDocumentSignals::tableListChanged, this, [this] { numberOfViewsDidChange(); });
    connect(&facade, &VLDocumentSignals::customTableRenamed, this, [this] { numberOfViewsDidChange(); });
    connect(&facade, &VLDocumentSignals::filterListChanged, this, [this] { updateFilterMenues(); });
    connect(&facade, &VLDocumentSignals::filterChanged, this, [this] { updateFilterMenues(); });
    connect(&facade, &VLDocumentSignals::displayConfigChanged, this, [this] { displayConfigDidChange(); });
    connect(&facade, &VLDocumentSignals::summaryGraphsChanged, this, [this] { displayConfigDidChange(); });
    // The history Undo and Redo act on may be the print preview's: every
    // undo manager is heard, and only the window's one counts.
    for (const QString &name : { VLUndoManagerCheckpointNotification, VLUndoManagerDidCloseUndoGroupNotification,
             VLUndoManagerDidUndoChangeNotification, VLUndoManagerDidRedoChangeNotification }) {
        VLNotificationCenter::defaultCenter().addObserver(name, nullptr,
            [this](const VLNotification &notification) {
                if (QThread::currentThread() == thread() && notification.object == windowWillReturnUndoManager())
                    updateUndoActions();
            },
            this);
    }
    updateUndoActions();
}

void VLDocumentWindowController::wireContentView(VLContentView *view)
{
    // The first selected task of the view's table, for the dialogs of one
    // task.
    const auto selectedTask = [this]() -> VLTask * {
        VLGridView *grid = m_currentView ? m_currentView->gridView() : nullptr;
        const std::set<qint64> rows = m_currentView ? m_currentView->selectedTasks() : std::set<qint64>();
        return grid && !rows.empty() ? dynamic_cast<VLTask *>(grid->entryAtIndex(*rows.begin())) : nullptr;
    };
    const auto showNewAssignments = [this](VLTask *task, const QList<std::shared_ptr<VLResource>> &resources) {
        inspectorShowNewAssignments(task, resources);
    };
    // The tables' and the chart's commands that need a dialog of the window:
    // "editItem" is the entry inspector, "editNotes" the notes popover,
    // "taskAssignResources" the new-assignments dialog, "editRecurringData"
    // the recurring task sheet, the others the window's command of that name. A command the window
    // has no dialog for is disabled in the views (windowRunsSheet).
    const auto runWindowCommand = [this, selectedTask, showNewAssignments](const QString &action, int tag) {
        if (action == QLatin1String("editItem")) {
            showEntryInspector();
        } else if (action == QLatin1String("editNotes")) {
            showNotesOfSelection(m_currentView, project());
        } else if (action == QLatin1String("taskAssignResources")) {
            if (VLTask *task = selectedTask())
                showNewAssignments(task, {});
        } else if (action == QLatin1String("editRecurringData")) {
            // An occurrence stands for its series.
            VLTask *task = selectedTask();
            if (task && !task->recurringSummary() && task->summaryTask() && task->summaryTask()->recurringSummary())
                task = task->summaryTask();
            VLCreateMultipleTasksController::runModalSheetWithTask(window(), task);
        } else if (action == QLatin1String("createNewRecurringTask")) {
            // The table has chosen the plan row the series goes to.
            VLCreateMultipleTasksController::runModalSheetWithProject(window(), project(), tag);
        } else if (hasCommand(action)) {
            performCommand(action, tag);
        }
    };
    const auto windowRunsSheet = [this](const QString &action) {
        return action == QLatin1String("editItem") || action == QLatin1String("editNotes")
            || action == QLatin1String("taskAssignResources")
            || action == QLatin1String("editRecurringData") || hasCommand(action);
    };
    view->setSheetHandler(runWindowCommand);
    // A double click on a row shows the inspector of its entry.
    view->setInspectorHandler([this](const QString &) { showEntryInspector(); });
    // Text from another program opens the paste sheet, which maps its fields
    // to the table's columns and hands the result back to the table.
    if (auto *tasks = dynamic_cast<VLTasksView *>(view->gridView())) {
        tasks->setSheetAvailability(windowRunsSheet);
        tasks->setTextPasteHandler([this, tasks](const QString &text) {
            VLTextImportSheetController::runTaskPasteSheetForData(text, project(), tasks);
        });
        // Resources dropped onto a task row go to the new-assignments dialog.
        tasks->setNewAssignmentsHandler(showNewAssignments);
    } else if (auto *resources = dynamic_cast<VLResourcesView *>(view->gridView())) {
        resources->setSheetAvailability(windowRunsSheet);
        resources->setTextPasteHandler([this, resources](const QString &text) {
            VLTextImportSheetController::runResourcePasteSheetForData(text, project(), resources);
        });
    }
    const auto draggedStyle = [this](const QByteArray &payload) -> std::shared_ptr<VLEntryStyle> {
        return VLProjectStyleEnvironment::styleForDropOn(project(), payload);
    };
    if (VLBarView *bars = view->barView()) {
        VLBarViewHooks hooks;
        hooks.runWindowCommand = [runWindowCommand, showNewAssignments](const QString &command, VLTask *task,
                                     const QList<std::shared_ptr<VLResource>> &resources) {
            if (command == QLatin1String("showNewAssignments") || command == QLatin1String("taskAssignResources")) {
                if (task)
                    showNewAssignments(task, resources);
                return;
            }
            runWindowCommand(command, 0);
        };
        // What a drag over the chart carries: the resources that a resource
        // table's row drag names, and the style of an open plan the drag's
        // text names (the styles panel starts such drags).
        hooks.draggedResources = windowViewsDraggedResources(bars);
        hooks.draggedStyle = draggedStyle;
        bars->setHooks(hooks);
    }
    // The diagram's boxes take the same drops as the chart's bars.
    if (auto *network = dynamic_cast<VLContentViewNetworkView *>(view)) {
        VLNetworkViewHooks hooks = network->networkView()->hooks();
        hooks.draggedResources = windowViewsDraggedResources(network->networkView());
        hooks.showNewAssignments = showNewAssignments;
        hooks.draggedStyle = draggedStyle;
        network->networkView()->setHooks(hooks);
    }
}

void VLDocumentWindowController::showViewWithConfig(VLContentViewDisplayConfig *config)
{
    loadWindowIfNeeded();
    if (!config)
        return;
    VLContentView *view = VLContentView::create(m_contentLayoutView->contentRect(), &m_document, config);
    if (!view)
        return;
    if (m_currentView && m_currentView->displayConfig())
        m_leftViewStates.insert(m_currentView->displayConfig()->name(), m_currentView->viewState());
    m_currentView = view;
    wireContentView(view);
    m_contentLayoutView->setContentView(view);
    view->documentDidFinishLoading();
    const QVariantMap left = m_leftViewStates.value(config->name()).toMap();
    if (!left.isEmpty())
        view->setViewState(left);
    if (QWidget *left = view->leftView(); left && m_window->isVisible())
        left->setFocus(Qt::OtherFocusReason);
}

QWidget *VLDocumentWindowController::activeView() const
{
    return m_currentView ? m_currentView->activeView() : nullptr;
}

void VLDocumentWindowController::switchToView(const QString &viewName)
{
    VLPresentation &presentation = VLPresentation::of(*project());
    if (viewName == presentation.currentViewName() || !presentation.displayConfigForViewWithName(viewName))
        return;
    presentation.setCurrentViewName(viewName);
}

void VLDocumentWindowController::showView(int index)
{
    switchToView(VLPresentation::standartViewNames().value(VLClampedStandardViewIndex(index)));
}

void VLDocumentWindowController::onViewEntryClicked(const QString &viewName)
{
    switchToView(viewName);
}

void VLDocumentWindowController::onTableEntryClicked(VLContentViewDisplayConfig *config, const QString &tableIdentifier)
{
    if (!config || tableIdentifier.isEmpty())
        return;
    VLPresentation &presentation = VLPresentation::of(*project());
    if (config->name() == presentation.currentViewName()) {
        config->setCurrentTableName(tableIdentifier);
        return;
    }
    // The other view takes the table quietly, so the old view never shows
    // it, and then becomes current with it.
    {
        VLUpdateScope quiet(config, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        config->setCurrentTableName(tableIdentifier);
    }
    presentation.setCurrentViewName(config->name());
}

namespace {

// Whether the plan still has the entry: a message names its entry as the
// last recalculation found it, and the entry may have gone since.
bool planHoldsEntry(const VLProject &plan, const VLEntry *entry)
{
    const auto holds = [entry](const auto &list) {
        return std::any_of(list.cbegin(), list.cend(),
            [entry](const auto &item) { return static_cast<const VLEntry *>(item.get()) == entry; });
    };
    switch (entry->entryType()) {
    case VLEntryTypeTask:
        return holds(plan.tasks());
    case VLEntryTypeResource:
        return holds(plan.resources());
    case VLEntryTypeAssignment:
        return holds(plan.assignments());
    default:
        return false;
    }
}

} // namespace

void VLDocumentWindowController::onProjectStateEntryClicked(VLEntry *entry)
{
    VLProject *plan = project();
    if (!entry || !planHoldsEntry(*plan, entry))
        return;
    VLPresentation &presentation = VLPresentation::of(*plan);
    // A custom view shows what the standard view it was made from shows:
    // the entry is shown in it rather than in a standard view.
    const VLContentViewDisplayConfig *config = presentation.currentConfig();
    const QString current = config ? config->standardViewName() : presentation.currentViewName();
    QString target;
    switch (entry->entryType()) {
    case VLEntryTypeTask:
        if (entry == static_cast<VLEntry *>(plan->projectTask())) {
            QApplication::beep();
            return;
        }
        if (!taskViews.contains(current))
            target = VLTaskGanttViewName;
        break;
    case VLEntryTypeResource:
        if (!resourceViews.contains(current))
            target = VLResourceSheetViewName;
        break;
    case VLEntryTypeAssignment:
        if (!assignmentViews.contains(current))
            target = VLTaskUsageViewName;
        break;
    default:
        return;
    }
    if (!target.isEmpty())
        switchToView(target);
    if (m_currentView)
        m_currentView->selectEntry(entry);
}

QVariantMap VLDocumentWindowController::viewState() const
{
    return m_currentView ? m_currentView->viewState() : QVariantMap();
}

void VLDocumentWindowController::setViewState(const QVariantMap &state)
{
    if (state.isEmpty())
        return;
    VLProject *plan = project();
    VLPresentation &presentation = VLPresentation::of(*plan);
    const QString viewName = state.value(VLViewNameKey).toString();
    if (!viewName.isEmpty() && viewName != presentation.currentViewName()
        && presentation.displayConfigForViewWithName(viewName)) {
        {
            // The switch belongs to the undo step that carries the state.
            VLUpdateScope quiet(plan, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            presentation.setCurrentViewName(viewName);
        }
        showViewWithConfig(presentation.currentConfig());
        updateViewsMenu();
        updateFilterMenues();
        // The outline heard nothing of the quiet switch.
        if (m_navigationPage && m_navigationPage->isVisible())
            m_navigationPage->invalidateSelection();
    }
    if (m_currentView)
        m_currentView->setViewState(state);
}

void VLDocumentWindowController::currentViewDidChange()
{
    // The plan switched its view: show it unless it is shown already.
    VLContentViewDisplayConfig *config = VLPresentation::of(*project()).currentConfig();
    if (!m_currentView || m_currentView->displayConfig() != config)
        showViewWithConfig(config);
    updateViewsMenu();
    updateFilterMenues();
    updateZoomButton();
    updateWorkspaceLayoutControl();
}

void VLDocumentWindowController::numberOfViewsDidChange()
{
    updateViewsMenu();
}

void VLDocumentWindowController::displayConfigDidChange()
{
    VLContentViewDisplayConfig *config = VLPresentation::of(*project()).currentConfig();
    if (config && config->hasTables())
        updateViewsMenu();
    updateZoomButton();
    updateWorkspaceLayoutControl();
}

void VLDocumentWindowController::updateViewsMenu()
{
    loadWindowIfNeeded();
    updateViewPathControl();
    VLPresentation &presentation = VLPresentation::of(*project());
    const QString current = presentation.currentViewName();
    clearMenuSafely(m_viewsMenu);
    const auto addView = [this, &current](const QString &name) {
        QAction *item = m_viewsMenu->addAction(VLPresentation::localizedNameForView(name));
        item->setData(name);
        item->setCheckable(true);
        item->setChecked(name == current);
        connect(item, &QAction::triggered, this, [this, name] { onViewEntryClicked(name); });
    };
    for (const QString &name : VLPresentation::standartViewNames())
        addView(name);
    if (!presentation.customViewNames().isEmpty()) {
        m_viewsMenu->addSeparator();
        for (const QString &name : presentation.customViewNames())
            addView(name);
    }

    clearMenuSafely(m_tablesMenu);
    VLContentViewDisplayConfig *config = presentation.currentConfig();
    m_tablesMenu->setEnabled(config && config->hasTables());
    if (!config || !config->hasTables())
        return;
    const auto addTable = [this, config](const QString &table) {
        QAction *item = m_tablesMenu->addAction(config->localizedNameForTableWithName(table));
        item->setData(table);
        item->setCheckable(true);
        item->setChecked(table == config->currentTableName());
        connect(item, &QAction::triggered, this, [this, config, table] { onTableEntryClicked(config, table); });
    };
    for (const QString &table : config->standardTableNames())
        addTable(table);
    if (!config->customTableNames().isEmpty()) {
        m_tablesMenu->addSeparator();
        for (const QString &table : config->customTableNames())
            addTable(table);
    }
}

void VLDocumentWindowController::updateFilterMenues()
{
    loadWindowIfNeeded();
    VLProject *plan = project();
    const VLFiltersByKind filters = VLSortedFiltersByKind(plan->filters());

    clearMenuSafely(m_filterMenu);
    const VLFilterDescription *currentFilter = plan->currentFilter();
    int selected = 0;
    addFilterItem(m_filterMenu, VLLocalizedString(VLStandardStringTable, QStringLiteral("NoneFilter")), VLFilterTagNone);
    const auto addFilters = [&](const QList<std::shared_ptr<VLFilterDescription>> &filters) {
        m_filterMenu->addSeparator();
        for (const auto &filter : filters) {
            if (filter.get() == currentFilter)
                selected = int(m_filterMenu->actions().size());
            addFilterItem(m_filterMenu, filter->title(), VLFilterTagFilter, filter->name());
        }
    };
    addFilters(filters.standard);
    if (!filters.custom.isEmpty())
        addFilters(filters.custom);
    m_filterMenu->addSeparator();
    addFilterItem(m_filterMenu, VLLocalizedString(VLStandardStringTable, QStringLiteral("ReapplyFilter")), VLFilterTagReapply);
    addFilterItem(m_filterMenu, VLLocalizedString(VLStandardStringTable, QStringLiteral("ManageCustomFilters")), VLFilterTagManage);
    m_selectedFilterItem = selected;
    m_filterMenu->actions().at(selected)->setChecked(true);
    for (QAction *item : m_filterMenu->actions()) {
        if (!item->isSeparator())
            connect(item, &QAction::triggered, this, [this, item] { onFilterClicked(item); });
    }
}

void VLDocumentWindowController::onFilterClicked(QAction *item)
{
    if (!item)
        return;
    VLProject *plan = project();
    VLPresentation &presentation = VLPresentation::of(*plan);
    QString filterName = item->data().toString();
    switch (item->property(filterTagProperty).toInt()) {
    case VLFilterTagNone:
        presentation.setCurrentFilterName(QString());
        return;
    case VLFilterTagReapply:
        if (!plan->currentFilter()) {
            m_selectedFilterItem = 0;
            m_filterMenu->actions().at(0)->setChecked(true);
            return;
        }
        filterName = plan->currentFilter()->name();
        [[fallthrough]];
    case VLFilterTagFilter: {
        const auto filters = plan->filters();
        const auto found = std::find_if(filters.cbegin(), filters.cend(),
            [&filterName](const auto &filter) { return filter->name() == filterName; });
        if (found == filters.cend())
            return;
        // A filter that asks for its values is applied by its sheet; until
        // then the menu shows the filter that applies.
        if ((*found)->needsParamEntry()) {
            updateFilterMenues();
            VLFilterParamSheetController::runModalSheetWithProject(window(), plan, *found);
            return;
        }
        presentation.setCurrentFilterName(filterName);
        return;
    }
    case VLFilterTagManage:
        // The menu shows the filter that applies; the sheet's OK rebuilds it.
        updateFilterMenues();
        performCommand(QStringLiteral("showManageFilterSheet"), 0);
        return;
    default:
        return;
    }
}

void VLDocumentWindowController::removeFilter()
{
    if (project()->currentFilter())
        VLPresentation::of(*project()).setCurrentFilterName(QString());
}
