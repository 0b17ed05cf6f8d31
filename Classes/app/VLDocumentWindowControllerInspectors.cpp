// What the inspector pages need of the window (VLInspectorHost): the
// selection of the current view's focused side, its entries, the prior and
// next entry commands, and word of selection, view and loading changes.
#include "VLDocumentWindowController.h"

#include "VLBarView.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLEditResourceCalendarController.h"
#include "VLEntryInspectorController.h"
#include "VLFormatInspectorController.h"
#include "VLGridView.h"
#include "VLNetworkView.h"
#include "VLNewAssignmentsController.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLResource.h"
#include "VLStylesListController.h"
#include "VLTask.h"
#include "VLDocumentSignals.h"

#include <QtCore/QTimer>

namespace {

// The side whose selection the inspectors show: the one with the focus,
// else the view's table.
VLContentClientView *inspectedSide(const VLContentView *view)
{
    if (!view)
        return nullptr;
    return view->activeView() ? view->activeView() : view->leftView();
}

} // namespace

VLContainerChildViewController *VLDocumentWindowController::makeEntryInspector()
{
    auto *inspector = new VLEntryInspectorController;
    inspector->setHost(this);
    m_entryInspector = inspector;
    VLNotificationCenter::defaultCenter().addObserver(VLGridSelectionDidChangedNotification,
        static_cast<VLDocument *>(&m_document), [this](const VLNotification &) { inspectorSelectionDidChange(); },
        this);
    // The window shows the new view from the same signal: the pages hear of
    // it once that is done.
    connect(&m_document.documentSignals(), &VLDocumentSignals::currentViewChanged, this,
        [this] { QTimer::singleShot(0, this, [this] { inspectorSelectionDidChange(); }); });
    return inspector;
}

VLContainerChildViewController *VLDocumentWindowController::makeFormatInspector()
{
    auto *inspector = new VLFormatInspectorController;
    inspector->setHost(this);
    m_formatInspector = inspector;
    return inspector;
}

VLFormatInspectorController *VLDocumentWindowController::formatInspector() const
{
    return m_formatInspector;
}

void VLDocumentWindowController::inspectorSelectionDidChange()
{
    // A copy: an observer may add or remove observers.
    const auto observers = m_inspectorSelectionObservers;
    for (const auto &[owner, handler] : observers) {
        if (owner)
            handler();
    }
}

std::set<qint64> VLDocumentWindowController::inspectorSelectedEntries() const
{
    VLContentClientView *side = inspectedSide(m_currentView);
    if (!side)
        return {};
    if (const auto *network = dynamic_cast<const VLNetworkView *>(side))
        return network->selectedRows();
    if (const auto *grid = dynamic_cast<const VLGridView *>(side)) {
        std::set<qint64> rows;
        for (const qint64 row : grid->selectedEntries()) {
            if (side->entryAtIndex(row))
                rows.insert(row);
        }
        return rows;
    }
    return m_currentView->selectedEntries();
}

VLEntry *VLDocumentWindowController::inspectorEntryAtIndex(qint64 row) const
{
    VLContentClientView *side = inspectedSide(m_currentView);
    return side ? side->entryAtIndex(row) : nullptr;
}

void VLDocumentWindowController::inspectorShowNewAssignments(
    VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)
{
    if (task)
        VLNewAssignmentsController::showForTask(window(), &m_document, task, resources);
}

void VLDocumentWindowController::inspectorEditWorkingTimes(VLResource *resource)
{
    if (resource)
        VLEditResourceCalendarController::runModalSheetWithResource(window(), resource);
}

bool VLDocumentWindowController::inspectorCanSelectAdjacentEntry(bool next) const
{
    VLContentClientView *side = inspectedSide(m_currentView);
    return side && side->validateSelector(next ? "selectNextEntry" : "selectPriorEntry", nullptr);
}

void VLDocumentWindowController::inspectorSelectAdjacentEntry(bool next)
{
    VLContentClientView *side = inspectedSide(m_currentView);
    if (!side || !inspectorCanSelectAdjacentEntry(next))
        return;
    if (next)
        side->selectNextEntry();
    else
        side->selectPriorEntry();
}

VLUserDefaults &VLDocumentWindowController::inspectorUserDefaults() const
{
    return userDefaults();
}

QWidget *VLDocumentWindowController::inspectorWindow() const
{
    return window();
}

VLGridView *VLDocumentWindowController::inspectorGridView() const
{
    return m_currentView ? m_currentView->gridView() : nullptr;
}

void VLDocumentWindowController::inspectorShowFormatPopover(qint64 row)
{
    if (!m_currentView)
        return;
    if (VLBarView *bars = m_currentView->barView()) {
        if (const VLRowInfo *info = bars->rowInfoForRow(row))
            bars->showBarFormatPopoverForTaskAtRow(info);
        return;
    }
    if (auto *network = dynamic_cast<VLContentViewNetworkView *>(static_cast<VLContentView *>(m_currentView)))
        network->networkView()->showBoxFormatPopoverForTask(dynamic_cast<VLTask *>(network->networkView()->entryAtIndex(row)));
}

void VLDocumentWindowController::addInspectorSelectionObserver(QObject *owner, std::function<void()> handler)
{
    removeInspectorSelectionObserver(owner);
    m_inspectorSelectionObservers.emplace_back(owner, std::move(handler));
}

void VLDocumentWindowController::removeInspectorSelectionObserver(QObject *owner)
{
    std::erase_if(m_inspectorSelectionObservers,
        [owner](const auto &observer) { return !observer.first || observer.first == owner; });
}

VLContainerChildViewController *VLDocumentWindowController::makeStylesLibrary()
{
    m_stylesLibrary = new VLStylesListController(this);
    // Assign in the style preview gives the style to the entries selected
    // in the current view.
    m_stylesLibrary->setSelectionProvider([this]() {
        VLStylePreviewController::Selection selection;
        if (!m_currentView || !m_currentView->displayConfig())
            return selection;
        selection.viewName = m_currentView->displayConfig()->name();
        selection.rows = inspectorSelectedEntries();
        selection.entryAtRow = [this](qint64 row) { return inspectorEntryAtIndex(row); };
        return selection;
    });
    return m_stylesLibrary;
}
