#include "VLDocumentWindowController.h"

#include "VLApplicationController.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLContentLayoutView.h"
#include "VLDateTexts.h"
#include "VLDocumentSignals.h"
#include "VLContentView.h"
#include "VLWorkspaceSplitView.h"
#include "VLException.h"
#include "VLListComboGridCells.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLShellServices.h"
#include "VLToolbarStatusView.h"
#include "VLUserDefaults.h"
#include "VLWindowLayout.h"

#include <QtCore/QTimeLine>
#include <QtCore/QUuid>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

namespace {

// The toolbar items that stay usable while text is edited.
const QStringList textEditingToolbarItems = { QStringLiteral("VLToolbarShowColorsItem"),
    QStringLiteral("VLToolbarShowFontsItem"), QStringLiteral("VLToolbarStatusView") };

bool isTextEditor(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

VLDocumentWindowController::VLDocumentWindowController(VLPlanDocument &document, QObject *parent)
    : VLDocumentWindowHost(parent)
    , m_document(document)
{
    // The side panels of a new window, as the user last made them the
    // default; a width of 0 was never set.
    const VLUserDefaults &defaults = userDefaults();
    m_navigationContainerVisible = defaults.boolForKey(VLNavigationContainerVisibleKey);
    m_inspectorContainerVisible = defaults.boolForKey(VLInspectorContainerVisibleKey);
    m_libraryContainerVisible = defaults.boolForKey(VLLibraryContainerVisibleKey);
    const auto widthOrDefault = [&defaults](const QString &key, double fallback) {
        const qint64 value = defaults.integerForKey(key);
        return value > 0 ? double(value) : fallback;
    };
    m_navigationContainerWidth = std::clamp(widthOrDefault(VLNavigationContainerWidthKey, VLDefaultSideWidth),
        VLNavigationMinWidth, VLNavigationMaxWidth);
    m_inspectorContainerWidth = std::clamp(widthOrDefault(VLInspectorContainerWidthKey, VLDefaultSideWidth),
        VLInspectorMinWidth, VLInspectorMaxWidth);
    m_inspectorContainerHeight = widthOrDefault(VLInspectorContainerHeightKey, VLDefaultInspectorHeight);
    m_currentSelectedNavigationView = int(std::clamp<qint64>(defaults.integerForKey(VLCurrentSelectedNavigationViewKey), 0, 1));
    m_currentSelectedLibrary = int(std::clamp<qint64>(defaults.integerForKey(VLCurrentSelectedLibraryKey), 0, 2));
    m_oldNavigationContainerWidth = m_navigationContainerWidth;
    m_oldInspectorContainerWidth = m_inspectorContainerWidth;

    m_workspaceAnimation = new QTimeLine(VLWorkspaceAnimationDuration, this);
    m_workspaceAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    m_workspaceAnimation->setUpdateInterval(15);
    connect(m_workspaceAnimation, &QTimeLine::valueChanged, this, [this](qreal value) {
        // Every mark the value passed, in order, as the animation's progress
        // marks would be reached.
        while (m_nextAnimationMark <= 10 && value + 1e-9 >= m_nextAnimationMark / 10.0)
            animationDidReachProgressMark(m_nextAnimationMark++ / 10.0);
    });
    connect(m_workspaceAnimation, &QTimeLine::finished, this, [this]() {
        while (m_nextAnimationMark <= 10)
            animationDidReachProgressMark(m_nextAnimationMark++ / 10.0);
        animationDidEnd();
    });
    m_focusConnection
        = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusDidChange(now); });
    // The plan's texts and formats follow the desktop's language.
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(VLCurrentLocaleDidChangedNotification,
        nullptr, [this](const VLNotification &) { project()->currentLocaleDidChange(); }, this);
}

VLDocumentWindowController::~VLDocumentWindowController()
{
    // Nothing the window does while it goes (focus moving, the plan's
    // signals) may reach a controller that is going too.
    QObject::disconnect(m_focusConnection);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    if (m_windowDidLoadCalled)
        QObject::disconnect(&m_document.documentSignals(), nullptr, this, nullptr);
    m_workspaceAnimation->stop();
    m_currentView = nullptr;
    if (m_window) {
        m_window->setDelegate(nullptr);
        m_navigationContainer->setDelegate(nullptr);
        m_window.reset();
    }
}

VLProject *VLDocumentWindowController::project() const
{
    return &m_document.plan();
}

VLUserDefaults &VLDocumentWindowController::userDefaults() const
{
    if (VLShellServices *services = VLShellServices::shared())
        return services->userDefaults();
    return VLUserDefaults::standardUserDefaults();
}

QMainWindow *VLDocumentWindowController::window() const
{
    loadWindowIfNeeded();
    return m_window.get();
}

VLDocumentWindow *VLDocumentWindowController::documentWindow() const
{
    loadWindowIfNeeded();
    return m_window.get();
}

VLContentLayoutView *VLDocumentWindowController::contentLayoutView() const
{
    loadWindowIfNeeded();
    return m_contentLayoutView;
}

VLContainerView *VLDocumentWindowController::navigationContainer() const
{
    loadWindowIfNeeded();
    return m_navigationContainer;
}

VLContainerView *VLDocumentWindowController::inspectorContainer() const
{
    loadWindowIfNeeded();
    return m_inspectorContainer;
}

VLContainerView *VLDocumentWindowController::libraryContainer() const
{
    loadWindowIfNeeded();
    return m_libraryContainer;
}

QSplitter *VLDocumentWindowController::inspectorSplitView() const
{
    loadWindowIfNeeded();
    return m_inspectorSplitView;
}

QWidget *VLDocumentWindowController::mainSplitView() const
{
    loadWindowIfNeeded();
    return m_splitView;
}

QToolBar *VLDocumentWindowController::toolbar() const
{
    loadWindowIfNeeded();
    return m_toolbar;
}

QList<QAction *> VLDocumentWindowController::windowActions() const
{
    loadWindowIfNeeded();
    return m_windowActions;
}

void VLDocumentWindowController::loadWindowIfNeeded() const
{
    if (m_windowDidLoadCalled)
        return;
    m_windowDidLoadCalled = true;
    const_cast<VLDocumentWindowController *>(this)->windowDidLoad();
}

void VLDocumentWindowController::windowDidLoad()
{
    m_window = std::make_unique<VLDocumentWindow>();
    m_window->setDelegate(this);
    // The plan's GUID names the window; a plan without one gets a fresh name.
    const QString guid = project()->guid();
    m_window->setObjectName(guid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : guid);

    // The document toolbar: icons only, fixed, not saved; it shows once
    // buildToolbar() has given it its items.
    m_toolbar = new QToolBar(m_window.get());
    m_toolbar->setObjectName(QStringLiteral("VLDocumentToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_toolbar->hide();
    m_window->addToolBar(Qt::TopToolBarArea, m_toolbar);

    buildPanels();
    buildActions();
    registerDocumentCommands();
    registerActionCommands();
    m_viewsMenu = new QMenu(m_window.get());
    m_tablesMenu = new QMenu(m_window.get());
    m_filterMenu = new QMenu(m_window.get());
    // After the menus: the filter pop-up shows the filter menu.
    buildToolbar();
    observeDocument();

    // A plan never saved takes the whole screen; a stored frame replaces it
    // once the plan's own state is read.
    if (!m_document.hasFileURL())
        m_window->setGeometry(defaultWindowFrame());
    tile();
    if (m_document.didFinishLoading())
        documentDidFinishLoading();
}

void VLDocumentWindowController::showWindow()
{
    window()->show();
    window()->raise();
    window()->activateWindow();
}

void VLDocumentWindowController::documentDidFinishLoading()
{
    // A window built after the read shows the plan at once, and the document
    // tells it again: the plan is bound to its view only once per read.
    if (m_showingLoadedPlan)
        return;
    loadWindowIfNeeded();
    if (m_showingLoadedPlan)
        return;
    m_showingLoadedPlan = true;
    m_contentLayoutView->hideProgress();
    VLProject *plan = project();
    // The read applied the filters as its last step; a plan changed since
    // (or never read) has its rows made again.
    if (!plan->visibleRowsAreCurrent()) {
        plan->applyTaskFilter();
        plan->applyResourceFilter();
    }
    showViewWithConfig(VLPresentation::of(*plan).currentConfig());
    updateViewsMenu();
    updateFilterMenues();
    updateZoomButton();
    // The stored state belongs to the plan read, whose GUID is known now.
    if (!m_windowStateRestored) {
        m_windowStateRestored = true;
        restoreWindowStateFromDefaults();
    }
    // Lists that offer the plan's calendars and resources fill themselves.
    VLNotificationCenter::defaultCenter().postNotification(
        VLDocumentDidFinishLoadingNotification, static_cast<VLDocument *>(&m_document));
    if (m_currentView && m_currentView->leftView())
        m_currentView->leftView()->setFocus(Qt::OtherFocusReason);
}

void VLDocumentWindowController::documentWillReload()
{
    if (!m_contentLayoutView)
        return;
    // The view, its grid and the menus refer to the plan's display
    // configurations, which the reload replaces.
    m_currentView = nullptr;
    m_showingLoadedPlan = false;
    m_contentLayoutView->setContentView(nullptr);
    m_contentLayoutView->showProgress();
}

void VLDocumentWindowController::close()
{
    if (m_closed)
        return;
    if (!m_windowDidLoadCalled) {
        m_closed = true;
        return;
    }
    // The window closes as the user closes it, storing its state once.
    windowWillClose();
    m_window->setDelegate(nullptr);
    m_window->close();
    m_window->setDelegate(this);
}

bool VLDocumentWindowController::windowShouldClose()
{
    // A plan still being read keeps its window.
    if (!m_document.didFinishLoading())
        return false;
    return !m_shouldClose || m_shouldClose();
}

void VLDocumentWindowController::windowWillClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_workspaceAnimation->stop();
    // A preview shown ends as its Done ends it, so the window state stored
    // is that of the normal content.
    endContentPreview();
    saveWindowStateToDefaults();
}

void VLDocumentWindowController::endContentPreview()
{
    if (isPrintPreviewActive())
        printPreviewOnBtnDoneClicked();
    hideImagePreview();
}

void VLDocumentWindowController::windowDidBecomeMain()
{
    VLNotificationCenter::defaultCenter().postNotification(
        VLCurrentDocumentDidChangeNotification, static_cast<VLDocument *>(&m_document));
}

void VLDocumentWindowController::windowDidResignMain()
{
    VLNotificationCenter::defaultCenter().postNotification(VLCurrentDocumentDidChangeNotification, nullptr);
}

// ---- Window state ----

QRect VLDocumentWindowController::defaultWindowFrame()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QVariantMap VLDocumentWindowController::encodeRestorableWorkspaceState()
{
    loadWindowIfNeeded();
    QVariantMap state;
    state.insert(VLNavigationContainerVisibleKey, m_navigationContainerVisible);
    state.insert(VLInspectorContainerVisibleKey, m_inspectorContainerVisible);
    state.insert(VLLibraryContainerVisibleKey, m_libraryContainerVisible);
    state.insert(VLNavigationContainerWidthKey, m_navigationContainerWidth);
    state.insert(VLInspectorContainerWidthKey, m_inspectorContainerWidth);
    state.insert(VLInspectorContainerHeightKey, m_inspectorContainerHeight);
    m_currentSelectedNavigationView = std::max(0, m_navigationContainer->selectedIndex());
    m_currentSelectedLibrary = std::max(0, m_libraryContainer->selectedIndex());
    state.insert(VLCurrentSelectedNavigationViewKey, qint64(m_currentSelectedNavigationView));
    state.insert(VLCurrentSelectedLibraryKey, qint64(m_currentSelectedLibrary));
    const QVariantMap view = viewState();
    if (!view.isEmpty())
        state.insert(VLViewStateKey, view);
    return state;
}

void VLDocumentWindowController::restoreWorkspaceState(const QVariantMap &state)
{
    loadWindowIfNeeded();
    const auto number = [&state](const QString &key, double fallback, double low, double high) {
        bool ok = false;
        const double value = state.value(key).toDouble(&ok);
        return ok && std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    };
    m_navigationContainerVisible = state.value(VLNavigationContainerVisibleKey).toBool();
    m_inspectorContainerVisible = state.value(VLInspectorContainerVisibleKey).toBool();
    m_libraryContainerVisible = state.contains(VLLibraryContainerVisibleKey)
        ? state.value(VLLibraryContainerVisibleKey).toBool()
        : userDefaults().boolForKey(VLLibraryContainerVisibleKey);
    m_navigationContainerWidth = number(VLNavigationContainerWidthKey, m_navigationContainerWidth,
        VLNavigationMinWidth, VLNavigationMaxWidth);
    m_inspectorContainerWidth = number(VLInspectorContainerWidthKey, m_inspectorContainerWidth,
        VLInspectorMinWidth, VLInspectorMaxWidth);
    m_inspectorContainerHeight = number(VLInspectorContainerHeightKey, m_inspectorContainerHeight,
        VLInspectorMinHeight, 1 << 16);
    m_oldNavigationContainerWidth = m_navigationContainerWidth;
    m_oldInspectorContainerWidth = m_inspectorContainerWidth;
    m_currentSelectedNavigationView = int(number(VLCurrentSelectedNavigationViewKey, 0, 0, 1));
    m_currentSelectedLibrary = int(number(VLCurrentSelectedLibraryKey, 0, 0, 2));
    tile();
    // A shown side comes back at once, without the animation.
    const auto unhide = [](VLContainerView *container) {
        container->show();
        container->viewWillShow();
        container->viewDidShow();
    };
    if (m_navigationContainerVisible)
        unhide(m_navigationContainer);
    m_navigationContainer->setSelectedIndex(m_currentSelectedNavigationView);
    m_libraryContainer->setSelectedIndex(m_currentSelectedLibrary);
    if (m_inspectorContainerVisible)
        unhide(m_inspectorContainer);
    if (m_libraryContainerVisible) {
        unhide(m_libraryContainer);
    } else {
        m_libraryContainer->hide();
        m_libraryContainer->viewShouldHide();
        m_libraryContainer->viewDidHide();
    }
    applyInspectorHeight();
    const QVariant view = state.value(VLViewStateKey);
    if (view.canConvert<QVariantMap>())
        setViewState(view.toMap());
}

QByteArray VLDocumentWindowController::windowStateData()
{
    loadWindowIfNeeded();
    VLArchiveEncoder encoder;
    const QVariantMap state = encodeRestorableWorkspaceState();
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        encoder.encodeVariant(it.key(), it.value());
    encoder.encodeString(VLDocumentWindowFrameKey, VLStringFromRect(m_window ? m_window->geometry() : QRect()));
    return encoder.finishEncoding();
}

bool VLDocumentWindowController::applyWindowStateData(const QByteArray &data)
{
    loadWindowIfNeeded();
    static const QStringList keys = { VLNavigationContainerVisibleKey, VLInspectorContainerVisibleKey,
        VLLibraryContainerVisibleKey, VLNavigationContainerWidthKey, VLInspectorContainerWidthKey,
        VLInspectorContainerHeightKey, VLCurrentSelectedNavigationViewKey, VLCurrentSelectedLibraryKey,
        VLViewStateKey };
    QVariantMap state;
    std::optional<QRect> frame;
    try {
        VLArchiveDecoder decoder(data);
        for (const QString &key : keys) {
            if (decoder.containsValueForKey(key))
                state.insert(key, decoder.decodeVariant(key));
        }
        if (decoder.containsValueForKey(VLDocumentWindowFrameKey))
            frame = VLRectFromString(decoder.decodeString(VLDocumentWindowFrameKey));
    } catch (...) {
        // Damaged state costs the layout, never the window.
        m_window->setGeometry(defaultWindowFrame());
        tile();
        return false;
    }
    m_window->setGeometry(frame.value_or(defaultWindowFrame()));
    restoreWorkspaceState(state);
    return true;
}

void VLDocumentWindowController::saveWindowStateToDefaults()
{
    const QString guid = project()->guid();
    if (guid.isEmpty() || !m_windowDidLoadCalled)
        return;
    VLUserDefaults &defaults = userDefaults();
    defaults.setObject(windowStateData(), guid);
    // Every plan ever opened would otherwise leave its state behind: the
    // states of the plans closed longest ago go.
    QStringList recent = defaults.objectForKey(VLRecentWindowStatesKey).toStringList();
    recent.removeAll(guid);
    recent.prepend(guid);
    while (recent.size() > VLMaximumStoredWindowStates)
        defaults.removeObjectForKey(recent.takeLast());
    defaults.setObject(recent, VLRecentWindowStatesKey);
    defaults.synchronize();
}

void VLDocumentWindowController::restoreWindowStateFromDefaults()
{
    const QString guid = project()->guid();
    const QVariant stored = guid.isEmpty() ? QVariant() : userDefaults().objectForKey(guid);
    if (stored.typeId() == QMetaType::QString) {
        // A frame stored by name: only the frame comes back.
        m_window->setGeometry(VLRectFromString(stored.toString()).value_or(defaultWindowFrame()));
        tile();
        return;
    }
    if (stored.typeId() == QMetaType::QByteArray) {
        applyWindowStateData(stored.toByteArray());
        return;
    }
    m_window->setGeometry(defaultWindowFrame());
    tile();
}

void VLDocumentWindowController::saveCurrentWorkspaceToDefaults()
{
    loadWindowIfNeeded();
    VLUserDefaults &defaults = userDefaults();
    defaults.setInteger(qint64(m_navigationContainerWidth), VLNavigationContainerWidthKey);
    defaults.setInteger(qint64(m_inspectorContainerWidth), VLInspectorContainerWidthKey);
    defaults.setInteger(qint64(m_inspectorContainer->height()), VLInspectorContainerHeightKey);
    defaults.setBool(m_navigationContainerVisible, VLNavigationContainerVisibleKey);
    defaults.setBool(m_inspectorContainerVisible, VLInspectorContainerVisibleKey);
    defaults.setBool(m_libraryContainerVisible, VLLibraryContainerVisibleKey);
    defaults.setInteger(std::max(0, m_navigationContainer->selectedIndex()), VLCurrentSelectedNavigationViewKey);
    defaults.setInteger(std::max(0, m_libraryContainer->selectedIndex()), VLCurrentSelectedLibraryKey);
    defaults.synchronize();
}

void VLDocumentWindowController::invalidateRestorableState()
{
    m_document.invalidateRestorableState();
}

// ---- Editing ----

void VLDocumentWindowController::abortEditing()
{
    loadWindowIfNeeded();
    m_contentLayoutView->abortEditing();
    // Whatever else edits in the window gives up its edit with the focus.
    if (QWidget *focus = m_window->focusWidget())
        focus->clearFocus();
}

void VLDocumentWindowController::focusDidChange(QWidget *now)
{
    if (!m_window)
        return;
    const bool editing = now && now->window() == m_window.get() && isTextEditor(now);
    setTextEditingLocked(editing);
}

void VLDocumentWindowController::setTextEditingLocked(bool locked)
{
    if (locked == m_textEditingLocked)
        return;
    m_textEditingLocked = locked;
    // A preview that has taken the content keeps the toolbar locked.
    if (!isContentSwapped())
        setToolbarItemsEnabled(!locked);
}

void VLDocumentWindowController::setToolbarItemsEnabled(bool enabled)
{
    if (!m_toolbar)
        return;
    for (QAction *item : m_toolbar->actions()) {
        if (!textEditingToolbarItems.contains(item->objectName()))
            item->setEnabled(enabled);
    }
    // Enabled again, each item follows its own rule.
    if (enabled)
        scheduleToolbarValidation();
}

VLToolbarStatusView *VLDocumentWindowController::statusView() const
{
    return m_statusView.data();
}

void VLDocumentWindowController::registerCommand(const QString &action, CommandRun run, CommandCheck enabled)
{
    m_commands[action] = Command { std::move(run), std::move(enabled) };
}

bool VLDocumentWindowController::hasCommand(const QString &action) const
{
    return m_commands.find(action) != m_commands.end();
}

bool VLDocumentWindowController::commandRuleAllows(const QString &action, int tag) const
{
    const auto found = m_commands.find(action);
    if (found == m_commands.end())
        return false;
    return !found->second.enabled || found->second.enabled(tag);
}

void VLDocumentWindowController::validateMenu(QMenu *menu) const
{
    if (!menu)
        return;
    for (QAction *item : menu->actions()) {
        const QString action = item->property("vlAction").toString();
        if (!action.isEmpty())
            item->setEnabled(validateUserInterfaceItem(action, item->property("vlTag").toInt()));
        if (item->menu())
            validateMenu(item->menu());
    }
}

void VLDocumentWindowController::bindCommand(QAction *item, const QString &action, int tag)
{
    item->setProperty("vlAction", action);
    item->setProperty("vlTag", tag);
    QObject::connect(item, &QAction::triggered, this, [this, action, tag] { performCommand(action, tag); });
}

bool VLDocumentWindowController::performCommand(const QString &action, int tag)
{
    const auto found = m_commands.find(action);
    if (found == m_commands.end() || !validateUserInterfaceItem(action, tag))
        return false;
    // The command may replace the table (re-registering itself); run a copy.
    const CommandRun run = found->second.run;
    if (run)
        run(tag);
    return true;
}
