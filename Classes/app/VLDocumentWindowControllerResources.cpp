// The window's side of the resources library: making the page, the
// commands that reach its pickers, and sharing with a calendar.
#include "VLDocumentWindowController.h"

#include "VLContentView.h"
#include "VLGridView.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceListController.h"
#include "VLShareAppointmentsSheetController.h"
#include "VLTask.h"

VLContainerChildViewController *VLDocumentWindowController::makeResourcesPage()
{
    VLResourcesPageWindow hooks;
    hooks.selectedTaskRows = [this] { return planRowsOfSelectedTasks(); };
    hooks.currentViewHasAuxView = [this] { return m_currentView && m_currentView->hasAuxView(); };
    hooks.importFromFile = [this] { importResources(1); };
    m_resourcesPage = new VLResourceListController(this, hooks, this);
    return m_resourcesPage;
}

VLResourceListController *VLDocumentWindowController::resourcesPage() const
{
    loadWindowIfNeeded();
    return m_resourcesPage;
}

VLResourceListController *VLDocumentWindowController::showResourcesLibraryPage()
{
    loadWindowIfNeeded();
    if (!m_inspectorContainerVisible)
        showInspectorContainer();
    finishAnimation();
    showLibraryContainer();
    m_libraryContainer->setSelectedIndex(VLLibraryResourcesPage);
    return m_resourcesPage;
}

std::set<qint64> VLDocumentWindowController::planRowsOfSelectedTasks() const
{
    std::set<qint64> rows;
    const VLContentView *view = currentView();
    if (!view)
        return rows;
    // A usage view's rows hold assignments too: its rows are not the plan's.
    std::set<const VLTask *> tasks;
    for (const qint64 row : view->selectedTasks())
        if (const auto *task = dynamic_cast<const VLTask *>(view->entryAtIndex(row)))
            tasks.insert(task);
    if (tasks.empty())
        return rows;
    const QList<std::shared_ptr<VLTask>> &visible = project()->visibleTasks();
    for (qint64 row = 0; row < visible.size(); ++row)
        if (tasks.count(visible.at(row).get()))
            rows.insert(row);
    return rows;
}

void VLDocumentWindowController::showImportResourcesPopover(const QList<std::shared_ptr<VLResource>> &resources, qint64)
{
    if (VLResourceListController *page = showResourcesLibraryPage())
        page->showImportResourcesPopover(resources);
}

void VLDocumentWindowController::shareAppointments()
{
    // The resources chosen in a resource view are offered as the selected
    // ones.
    std::set<qint64> indexes;
    if (const VLContentView *view = currentView())
        for (const qint64 row : view->selectedEntries())
            if (auto *resource = dynamic_cast<VLResource *>(view->entryAtIndex(row)))
                indexes.insert(project()->resourceList().indexOfResource(resource));
    VLShareAppointmentsSheetController::runModalSheet(window(), project(), indexes);
}
