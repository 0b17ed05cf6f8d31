// The side panels of the document window: building the three containers
// with their pages, laying the panes out, showing and hiding them (the
// navigation panel and the inspector side with a short width animation, the
// library without), the messages toggle, the dividers, and moving the focus
// from pane to pane.
#include "VLDocumentWindowController.h"

#include "VLContentLayoutView.h"
#include "VLContainerChildViewController.h"
#include "VLContentView.h"
#include "VLColumnListController.h"
#include "VLLocalizedString.h"
#include "VLManageCalendarsWindowController.h"
#include "VLMessagesController.h"
#include "VLNavigationViewController.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectInspectorController.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"
#include "VLWindowLayout.h"
#include "VLWorkspaceSplitView.h"

#include <QtCore/QTimeLine>
#include <QtGui/QAction>
#include <QtWidgets/QSplitter>

#include <optional>

namespace {

const QString panelStrings = QStringLiteral("VLDocumentWindowStrings");

QString panelText(const char *key)
{
    return VLLocalizedString(panelStrings, QString::fromLatin1(key));
}

// A page of a side container, in the order of the container's indexes, and
// what makes its controller (whose tab image the page shows).
struct PanelPage {
    const char *key;
    std::function<VLContainerChildViewController *(VLDocumentWindowController *)> make;
};

VLContainerView *makeContainer(VLDocumentWindowController *owner, QWidget *parent, double width, const char *name,
    std::initializer_list<PanelPage> pages)
{
    auto *container = new VLContainerView(QRect(0, 0, int(width), 400), parent);
    container->setObjectName(QString::fromLatin1(name));
    container->setPanelWidth(int(width));
    for (const PanelPage &page : pages) {
        VLContainerChildViewController *controller = page.make(owner);
        controller->setParent(owner);
        controller->setDocument(&owner->document());
        VLContainerChildView *child = controller->childView();
        child->setObjectName(QString::fromLatin1(page.key));
        container->addChildView(child);
    }
    return container;
}

} // namespace

void VLDocumentWindowController::buildPanels()
{
    m_splitView = new VLWorkspaceSplitView;
    m_splitView->setObjectName(QStringLiteral("VLMainSplitView"));
    m_window->setCentralWidget(m_splitView);

    const auto navigation = [this](VLDocumentWindowController *) {
        m_navigationPage = new VLNavigationViewController(this);
        return m_navigationPage;
    };
    const auto messages = [this](VLDocumentWindowController *) {
        m_messagesPage = new VLMessagesController(this);
        return m_messagesPage;
    };
    m_navigationContainer = makeContainer(this, m_splitView, m_navigationContainerWidth, "VLNavigationContainer",
        { { "VLNavigationPageViews", navigation }, { "VLNavigationPageMessages", messages } });
    m_navigationContainer->setDelegate(this);
    m_navigationContainer->setSelectedIndex(m_currentSelectedNavigationView);

    m_contentLayoutView = new VLContentLayoutView(m_splitView);
    m_contentLayoutView->setObjectName(QStringLiteral("VLContentLayoutView"));

    m_inspectorSplitView = new QSplitter(Qt::Vertical, m_splitView);
    m_inspectorSplitView->setObjectName(QStringLiteral("VLInspectorSplitView"));
    m_inspectorSplitView->setHandleWidth(3);
    // The project page is made here: it opens the calendars sheet on this
    // window.
    const auto projectInspector = [](VLDocumentWindowController *owner) {
        auto *inspector = new VLProjectInspectorController;
        inspector->setHost(owner);
        inspector->setEditCalendarsHandler(
            [owner] { VLManageCalendarsWindowController::runModalSheetWithProject(owner->window(), owner->project()); });
        return inspector;
    };
    m_inspectorContainer = makeContainer(this, m_inspectorSplitView, m_inspectorContainerWidth, "VLInspectorContainer",
        { { "VLInspectorPageProject", projectInspector },
            { "VLInspectorPageEntry", [](VLDocumentWindowController *owner) { return owner->makeEntryInspector(); } },
            { "VLInspectorPageFormat", [](VLDocumentWindowController *owner) { return owner->makeFormatInspector(); } } });
    m_inspectorContainer->setSelectedIndex(VLInspectorProjectPage);
    m_libraryContainer = makeContainer(this, m_inspectorSplitView, m_inspectorContainerWidth, "VLLibraryContainer",
        { { "VLLibraryPageResources", [](VLDocumentWindowController *owner) { return owner->makeResourcesPage(); } },
            { "VLLibraryPageStyles", [](VLDocumentWindowController *owner) { return owner->makeStylesLibrary(); } },
            { "VLLibraryPageColumns", [](VLDocumentWindowController *owner) { return new VLColumnListController(owner); } } });
    m_libraryContainer->setSelectedIndex(m_currentSelectedLibrary);
    // The inspector keeps 90 points, the library 110 unless dragged shut.
    m_inspectorContainer->setMinimumHeight(int(VLInspectorMinHeight));
    m_libraryContainer->setMinimumHeight(int(VLLibraryMinHeight));
    m_inspectorSplitView->addWidget(m_inspectorContainer);
    m_inspectorSplitView->addWidget(m_libraryContainer);
    m_inspectorSplitView->setCollapsible(0, false);
    m_inspectorSplitView->setCollapsible(1, true);
    m_libraryContainer->setVisible(m_libraryContainerVisible);
    connect(m_inspectorSplitView, &QSplitter::splitterMoved, this, [this]() { innerSplitViewDidResize(); });

    m_splitView->setTileHandler([this]() { tile(); });
    m_splitView->setDividerHandler([this](int divider, double position) { moveMainDivider(divider, position); });
    m_window->setMinimumSize(640, 400);
    m_window->resize(1200, 760);
}

void VLDocumentWindowController::buildActions()
{
    struct Command {
        const char *key;
        QList<QKeySequence> shortcuts;
        std::function<void()> run;
    };
    // Ctrl+Alt with a letter: free in the usual desktops (Ctrl+Alt+L locks
    // the screen in several, hence B for the library). F6 moves between
    // panes as in the desktop's own programs, since Tab moves between the
    // grid's cells.
    const Command commands[] = {
        { "VLToggleNavigation", { QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N) }, [this] { toggleNavigationContainerVisibility(); } },
        { "VLToggleInspector", { QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I) }, [this] { toggleInspectorContainerVisibility(); } },
        { "VLToggleLibrary", { QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B) }, [this] { toggleLibraryContainerVisibility(); } },
        { "VLShowMessages", { QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M) }, [this] { onShowMessages(); } },
        { "VLShowProjectInspector", {}, [this] { showProjectInfoInspector(); } },
        { "VLShowEntryInspector", {}, [this] { showEntryInspector(); } },
        { "VLShowFormatInspector", {}, [this] { showFormatInspector(); } },
        { "VLFocusNextPane", { QKeySequence(Qt::Key_F6) }, [this] { focusNextPane(false); } },
        { "VLFocusPreviousPane", { QKeySequence(Qt::SHIFT | Qt::Key_F6) }, [this] { focusNextPane(true); } },
        { "VLSaveWorkspaceAsDefault", {}, [this] { saveCurrentWorkspaceToDefaults(); } },
        // The plan's one history; a text field being edited keeps these keys
        // for its own text.
        // While a preview has taken the content the history is the
        // preview's (or none).
        { "VLUndo", QKeySequence::keyBindings(QKeySequence::Undo), [this] { if (VLUndoManager *undo = windowWillReturnUndoManager()) undo->undo(); } },
        { "VLRedo", QKeySequence::keyBindings(QKeySequence::Redo), [this] { if (VLUndoManager *undo = windowWillReturnUndoManager()) undo->redo(); } },
    };
    for (const Command &command : commands) {
        auto *action = new QAction(panelText(command.key), m_window.get());
        action->setObjectName(QString::fromLatin1(command.key));
        action->setShortcuts(command.shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command.run);
        m_window->addAction(action);
        m_windowActions.append(action);
    }
    // The standard views by Ctrl+1 … Ctrl+7: F1 asks for help on Linux
    // desktops, so the function keys stay free.
    const QStringList names = VLPresentation::standartViewNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *action = new QAction(VLPresentation::localizedNameForView(names[i]), m_window.get());
        action->setObjectName(names[i]);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, i] { showView(i); });
        m_window->addAction(action);
        m_windowActions.append(action);
    }
}

void VLDocumentWindowController::tile()
{
    if (!m_splitView)
        return;
    VLWorkspaceTileInput input;
    input.bounds = m_splitView->size();
    input.dividerThickness = VLWorkspaceSplitView::dividerThickness;
    input.navigationVisible = m_navigationContainerVisible;
    input.navigationWidth = m_navigationContainerWidth;
    input.inspectorVisible = m_inspectorContainerVisible;
    input.inspectorWidth = m_inspectorContainerWidth;
    const VLWorkspaceTile tile = VLTileWorkspace(input);
    const auto place = [](QWidget *view, const QRectF &frame) {
        view->setGeometry(QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height())));
    };
    // The path control's place in the toolbar follows the navigation page.
    updateToolbarForPanels();
    m_navigationContainer->setVisible(!tile.navigationHidden);
    m_inspectorSplitView->setVisible(!tile.inspectorHidden);
    place(m_navigationContainer, tile.navigationFrame);
    place(m_contentLayoutView, tile.contentFrame);
    place(m_inspectorSplitView, tile.inspectorFrame);
    if (!m_innerSizesSet && !tile.inspectorHidden)
        applyInspectorHeight();
    const bool animating = isAnimating();
    m_splitView->setDividerPositions(tile.navigationHidden || animating ? -1 : tile.navigationFrame.right(),
        tile.inspectorHidden || animating ? -1 : tile.inspectorFrame.left() - VLWorkspaceSplitView::dividerThickness);
}

void VLDocumentWindowController::moveMainDivider(int divider, double position)
{
    if (isAnimating() || !m_splitView)
        return;
    const double width = m_splitView->width();
    if (divider == 0 && m_navigationContainerVisible) {
        m_navigationContainerWidth = VLConstrainedMainDividerPosition(divider, position, width);
        m_navigationContainer->setPanelWidth(int(m_navigationContainerWidth));
    } else if (divider == 1 && m_inspectorContainerVisible) {
        // The divider line lies left of the side: the side keeps 250 to 350
        // points whatever the line's thickness.
        m_inspectorContainerWidth = std::clamp(width - position - VLWorkspaceSplitView::dividerThickness,
            VLInspectorMinWidth, VLInspectorMaxWidth);
        m_inspectorContainer->setPanelWidth(int(m_inspectorContainerWidth));
        m_libraryContainer->setPanelWidth(int(m_inspectorContainerWidth));
    } else {
        return;
    }
    tile();
    invalidateRestorableState();
}

void VLDocumentWindowController::applyInspectorHeight()
{
    const int total = m_inspectorSplitView->height();
    m_innerSizesSet = total > 0;
    if (!m_innerSizesSet || !m_libraryContainerVisible)
        return;
    const auto [low, high] = VLInspectorHeightRange(total);
    const int inspector = int(std::clamp(m_inspectorContainerHeight, low, std::max(low, high)));
    m_inspectorSplitView->setSizes({ inspector, std::max(0, total - inspector) });
}

void VLDocumentWindowController::innerSplitViewDidResize()
{
    if (isAnimating() || !m_inspectorContainerVisible)
        return;
    m_inspectorContainerHeight = m_inspectorContainer->height();
    const QList<int> sizes = m_inspectorSplitView->sizes();
    const bool libraryShown = m_libraryContainer->isVisibleTo(m_inspectorSplitView) && sizes.value(1) > 0;
    if (libraryShown != m_libraryContainerVisible) {
        // Dragged shut or open: the flag follows the divider.
        m_libraryContainerVisible = libraryShown;
        if (libraryShown) {
            m_libraryContainer->viewWillShow();
            m_libraryContainer->viewDidShow();
        } else {
            m_libraryContainer->viewShouldHide();
            m_libraryContainer->viewDidHide();
        }
    }
    invalidateRestorableState();
}

bool VLDocumentWindowController::isAnimating() const
{
    return m_workspaceAnimation->state() == QTimeLine::Running;
}

void VLDocumentWindowController::startAnimation()
{
    m_nextAnimationMark = 1;
    m_workspaceAnimation->stop();
    m_workspaceAnimation->setCurrentTime(0);
    m_workspaceAnimation->start();
}

void VLDocumentWindowController::finishAnimation()
{
    // One side at a time: a second show or hide first ends the running one.
    if (!isAnimating())
        return;
    m_workspaceAnimation->stop();
    while (m_nextAnimationMark <= 10)
        animationDidReachProgressMark(m_nextAnimationMark++ / 10.0);
    animationDidEnd();
}

void VLDocumentWindowController::toggleNavigationContainerVisibility()
{
    if (m_navigationContainerVisible && m_newNavigationContainerWidth != 0)
        hideNavigationContainer();
    else
        showNavigationContainer();
}

void VLDocumentWindowController::showNavigationContainer()
{
    loadWindowIfNeeded();
    m_didShowNavigationArea = false;
    finishAnimation();
    if (m_navigationContainerVisible)
        return;
    m_navigationContainerVisible = true;
    m_newNavigationContainerWidth = m_oldNavigationContainerWidth;
    m_newInspectorContainerWidth = -1;
    // The panel grows from nothing.
    m_navigationContainerWidth = 0;
    m_navigationContainer->setPanelWidth(int(m_newNavigationContainerWidth));
    m_navigationContainer->viewWillShow();
    startAnimation();
}

void VLDocumentWindowController::hideNavigationContainer()
{
    loadWindowIfNeeded();
    m_didShowNavigationArea = false;
    finishAnimation();
    if (!m_navigationContainerVisible)
        return;
    m_oldNavigationContainerWidth = m_navigationContainerWidth;
    m_newNavigationContainerWidth = 0;
    m_newInspectorContainerWidth = -1;
    m_navigationContainer->viewWillHide();
    startAnimation();
}

void VLDocumentWindowController::toggleInspectorContainerVisibility()
{
    if (m_inspectorContainerVisible && m_newInspectorContainerWidth != 0)
        hideInspectorContainer();
    else
        showInspectorContainer();
}

void VLDocumentWindowController::showInspectorContainer()
{
    loadWindowIfNeeded();
    finishAnimation();
    if (m_inspectorContainerVisible)
        return;
    m_inspectorContainerVisible = true;
    m_newInspectorContainerWidth = m_oldInspectorContainerWidth;
    m_newNavigationContainerWidth = -1;
    m_inspectorContainerWidth = 0;
    m_inspectorContainer->setPanelWidth(int(m_newInspectorContainerWidth));
    m_libraryContainer->setPanelWidth(int(m_newInspectorContainerWidth));
    m_inspectorContainer->viewWillShow();
    m_libraryContainer->viewWillShow();
    startAnimation();
}

void VLDocumentWindowController::hideInspectorContainer()
{
    loadWindowIfNeeded();
    finishAnimation();
    if (!m_inspectorContainerVisible || !m_inspectorContainer->viewShouldHide())
        return;
    m_oldInspectorContainerWidth = m_inspectorContainerWidth;
    m_newInspectorContainerWidth = 0;
    m_newNavigationContainerWidth = -1;
    m_inspectorContainer->viewWillHide();
    m_libraryContainer->viewWillHide();
    startAnimation();
}

void VLDocumentWindowController::animationDidReachProgressMark(double mark)
{
    if (m_newNavigationContainerWidth >= 0)
        m_navigationContainerWidth
            = VLWorkspaceAnimationWidth(m_newNavigationContainerWidth, m_oldNavigationContainerWidth, mark);
    else if (m_newInspectorContainerWidth >= 0)
        m_inspectorContainerWidth
            = VLWorkspaceAnimationWidth(m_newInspectorContainerWidth, m_oldInspectorContainerWidth, mark);
    else
        return;
    tile();
}

void VLDocumentWindowController::animationDidEnd()
{
    if (m_newNavigationContainerWidth >= 0) {
        m_navigationContainerWidth = m_newNavigationContainerWidth;
        m_navigationContainerVisible = m_navigationContainerWidth != 0;
        if (m_navigationContainerVisible)
            m_navigationContainer->viewDidShow();
        else
            m_navigationContainer->viewDidHide();
        m_newNavigationContainerWidth = -1;
    } else if (m_newInspectorContainerWidth >= 0) {
        m_inspectorContainerWidth = m_newInspectorContainerWidth;
        m_inspectorContainerVisible = m_inspectorContainerWidth != 0;
        for (VLContainerView *container : { m_inspectorContainer, m_libraryContainer }) {
            if (m_inspectorContainerVisible)
                container->viewDidShow();
            else
                container->viewDidHide();
        }
        m_newInspectorContainerWidth = -1;
    } else {
        return;
    }
    invalidateRestorableState();
    tile();
}

void VLDocumentWindowController::toggleLibraryContainerVisibility()
{
    if (m_libraryContainerVisible)
        hideLibraryContainer();
    else
        showLibraryContainer();
}

void VLDocumentWindowController::showLibraryContainer()
{
    loadWindowIfNeeded();
    if (m_libraryContainerVisible)
        return;
    m_libraryContainerVisible = true;
    m_libraryContainer->viewWillShow();
    m_libraryContainer->show();
    m_libraryContainer->viewDidShow();
    // Back below the inspector at its own height.
    applyInspectorHeight();
    invalidateRestorableState();
}

void VLDocumentWindowController::hideLibraryContainer()
{
    loadWindowIfNeeded();
    if (!m_libraryContainerVisible || !m_inspectorContainer->viewShouldHide())
        return;
    m_libraryContainerVisible = false;
    m_libraryContainer->viewWillHide();
    m_libraryContainer->hide();
    m_libraryContainer->viewDidHide();
    invalidateRestorableState();
}

void VLDocumentWindowController::showInspectorPage(int page)
{
    if (!m_inspectorContainerVisible)
        showInspectorContainer();
    m_inspectorContainer->setSelectedIndex(page);
}

bool VLDocumentWindowController::isAuxAreaVisible() const
{
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(*project()).currentConfig());
    return m_currentView && m_currentView->hasAuxView() && config && config->summaryGraphAreaVisible();
}

void VLDocumentWindowController::toggleAuxAreaVisibility()
{
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(*project()).currentConfig());
    if (m_currentView && m_currentView->hasAuxView() && config)
        config->setSummaryGraphAreaVisible(!config->summaryGraphAreaVisible());
}

void VLDocumentWindowController::onToggleMessages()
{
    loadWindowIfNeeded();
    if (!m_navigationContainerVisible) {
        m_navigationContainer->setSelectedIndex(VLNavigationMessagesPage);
        showNavigationContainer();
        m_didShowNavigationArea = true;
        return;
    }
    if (m_didShowNavigationArea) {
        hideNavigationContainer();
    } else {
        const int page = m_navigationContainer->selectedIndex();
        m_navigationContainer->setSelectedIndex(page == VLNavigationViewsPage ? VLNavigationMessagesPage
                                                                             : VLNavigationViewsPage);
    }
    m_didShowNavigationArea = false;
}

void VLDocumentWindowController::onShowMessages()
{
    loadWindowIfNeeded();
    m_navigationContainer->setSelectedIndex(VLNavigationMessagesPage);
    m_didShowNavigationArea = false;
    if (!m_navigationContainerVisible)
        showNavigationContainer();
}

void VLDocumentWindowController::containerViewSelectedIndexDidChange(VLContainerView *container, int index)
{
    if (container != m_navigationContainer)
        return;
    // The toolbar's path control shows exactly while the panel does not show
    // the views outline.
    m_currentSelectedNavigationView = index;
    updateToolbarForPanels();
    invalidateRestorableState();
}

void VLDocumentWindowController::focusNextPane(bool backwards)
{
    loadWindowIfNeeded();
    QList<QWidget *> panes;
    if (m_navigationContainerVisible)
        panes.append(m_navigationContainer);
    panes.append(m_contentLayoutView);
    if (m_inspectorContainerVisible) {
        panes.append(m_inspectorContainer);
        if (m_libraryContainerVisible)
            panes.append(m_libraryContainer);
    }
    QWidget *focus = m_window->focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
            current = i;
    }
    const qsizetype count = panes.size();
    const qsizetype next = current < 0 ? (backwards ? count - 1 : 0) : (current + (backwards ? count - 1 : 1)) % count;
    QWidget *pane = panes[next];
    // A container's page takes the focus, the content its left view.
    QWidget *target = pane;
    if (pane == m_contentLayoutView) {
        target = m_currentView ? m_currentView->leftView() : nullptr;
    } else if (auto *container = static_cast<VLContainerView *>(pane); container->shownChildView()) {
        target = container->shownChildView();
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

VLNavigationViewController *VLDocumentWindowController::navigationPage() const
{
    loadWindowIfNeeded();
    return m_navigationPage;
}

VLMessagesController *VLDocumentWindowController::messagesPage() const
{
    loadWindowIfNeeded();
    return m_messagesPage;
}

void VLDocumentWindowController::focusCurrentView()
{
    if (QWidget *left = m_currentView ? m_currentView->leftView() : nullptr)
        left->setFocus(Qt::OtherFocusReason);
}

void VLDocumentWindowController::showProjectStateEntry(VLEntry *entry)
{
    onProjectStateEntryClicked(entry);
}
