// Runs the one window of an open plan: builds the window with its three
// side-panel containers and the content area, keeps the window frame and
// the panel layout per plan in the user defaults under the plan's GUID,
// lays the panels out and animates them, shows the current view and
// switches views, tables and filters (VLDocumentWindowControllerPanels.cpp
// and VLDocumentWindowControllerViews.cpp hold those two concerns).
//
// The document owns its controller. What the window needs of the document
// beyond the plan (its name, its changed state, saving) comes through the
// document later; the toolbar has its place (toolbar()) and is filled by the
// document toolbar. The versions browser has no counterpart here: the
// controller is never in it.
#pragma once

#include "VLDocumentWindowHost.h"

#include "VLContainerChildViewController.h"
#include "VLContainerView.h"
#include "VLDocumentWindow.h"
#include "VLInspectorHost.h"
#include "VLSidePanelHost.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

class QAbstractButton;
class QAction;
class QImage;
class QMenu;
class QSplitter;
class QTimeLine;
class QToolBar;
class VLContentLayoutView;
class VLContentViewDisplayConfig;
class VLCenteringSpaceItem;
class VLContentView;
class VLEntry;
class VLStylesListController;
class VLFormatInspectorController;
class VLImagePreviewView;
class VLPrintInfo;
class VLPrintPreviewViewController;
class VLPrintView;
class VLResource;
class VLTask;
class VLUndoManager;
class VLPlanDocument;
class VLPathControl;
class VLProject;
class VLSegmentedControl;
class VLToolbarPopUpButton;
class VLToolbarStatusView;
class VLUserDefaults;
class VLWorkspaceSplitView;

// Keys of the per-project window state and of the defaults for new windows.
inline const QString VLLibraryContainerVisibleKey = QStringLiteral("VLLibraryContainerVisible");
inline const QString VLInspectorContainerHeightKey = QStringLiteral("VLInspectorContainerHeight");
inline const QString VLViewStateKey = QStringLiteral("VLViewState");
inline const QString VLDocumentWindowFrameKey = QStringLiteral("VLDocumentWindowFrame");
// The plans whose window state is stored, most recently closed first; the
// states of plans beyond the limit are removed.
inline const QString VLRecentWindowStatesKey = QStringLiteral("VLRecentWindowStates");
inline constexpr int VLMaximumStoredWindowStates = 200;

// Page indexes of the containers.
enum VLNavigationPage { VLNavigationViewsPage = 0, VLNavigationMessagesPage = 1 };
enum VLLibraryPage { VLLibraryResourcesPage = 0, VLLibraryStylesPage = 1, VLLibraryColumnsPage = 2 };
enum VLInspectorPage { VLInspectorProjectPage = 0, VLInspectorEntryPage = 1, VLInspectorFormatPage = 2 };

// Filter menu item tags.
enum VLFilterMenuTag { VLFilterTagNone = 0, VLFilterTagFilter = 1, VLFilterTagManage = 2, VLFilterTagReapply = 3 };

class VLMessagesController;
class VLResourceListController;
class VLNavigationViewController;

class VLDocumentWindowController : public VLDocumentWindowHost,
                                   public VLInspectorHost,
                                   private VLDocumentWindowDelegate,
                                   private VLContainerViewDelegate,
                                   private VLSidePanelHost
{
public:
    // Reads the side-panel defaults; the window is built on first use.
    explicit VLDocumentWindowController(VLPlanDocument &document, QObject *parent = nullptr);
    ~VLDocumentWindowController() override;

    // ---- What the document calls ----
    // The window (a VLDocumentWindow), built on the first call.
    QMainWindow *window() const override;
    void showWindow() override;
    // The plan is read and recalculated: the progress goes, the current view
    // is shown, and the plan's stored window state is applied the first time.
    void documentDidFinishLoading() override;
    // Takes the current view away and shows the progress until the plan is
    // read again.
    void documentWillReload() override;
    // Stores the window state under the plan's GUID and closes the window.
    void close() override;

    // Asked when the user closes the window, once the plan is read: false
    // keeps the window (the document reviews its unsaved changes first and
    // closes through close()).
    void setShouldCloseHandler(std::function<bool()> handler) { m_shouldClose = std::move(handler); }

    VLPlanDocument &document() const { return m_document; }
    VLProject *project() const;
    VLDocumentWindow *documentWindow() const;
    VLContentLayoutView *contentLayoutView() const;
    VLContainerView *navigationContainer() const;
    // The pages of the navigation container.
    VLNavigationViewController *navigationPage() const;
    VLMessagesController *messagesPage() const;
    // The resources page of the libraries panel; showResourcesLibraryPage()
    // brings the panel and the page into view first.
    VLResourceListController *resourcesPage() const;
    VLResourceListController *showResourcesLibraryPage();
    // The plan rows of the tasks chosen in the current view.
    std::set<qint64> planRowsOfSelectedTasks() const;
    VLContainerView *inspectorContainer() const;
    VLContainerView *libraryContainer() const;
    QSplitter *inspectorSplitView() const;
    QWidget *mainSplitView() const;
    // The document toolbar's place: empty and hidden until its items exist.
    QToolBar *toolbar() const;
    // The window's own commands (panels, views, pane focus) with their keys;
    // the main menu lists them.
    QList<QAction *> windowActions() const;

    // ---- Window state ----
    // The workspace state: the nine keys, without the frame.
    QVariantMap encodeRestorableWorkspaceState();
    void restoreWorkspaceState(const QVariantMap &state);
    // The workspace state and the frame as the archive stored under the GUID.
    QByteArray windowStateData();
    // Applies stored data; false (and the screen's frame) when it is damaged.
    bool applyWindowStateData(const QByteArray &data);
    // The frame a window without a stored one takes: the screen's available
    // area, none without a screen.
    static QRect defaultWindowFrame();
    void saveWindowStateToDefaults();
    void restoreWindowStateFromDefaults();
    // The current panel layout becomes the default of new windows.
    void saveCurrentWorkspaceToDefaults();
    void abortEditing() override;
    // Ends the print preview as Done does and the image preview at once.
    void endContentPreview() override;
    // Text editing anywhere in the window locks the toolbar but for the
    // colour, font and status items.
    bool isTextEditingLocked() const { return m_textEditingLocked; }

    // ---- Side panels ----
    void toggleNavigationContainerVisibility();
    void showNavigationContainer();
    void hideNavigationContainer();
    void toggleInspectorContainerVisibility();
    void showInspectorContainer();
    void hideInspectorContainer();
    void toggleLibraryContainerVisibility();
    void showLibraryContainer();
    void hideLibraryContainer();
    void showProjectInfoInspector() { showInspectorPage(VLInspectorProjectPage); }
    void showEntryInspector() { showInspectorPage(VLInspectorEntryPage); }
    void showFormatInspector() { showInspectorPage(VLInspectorFormatPage); }
    void toggleAuxAreaVisibility();
    void onToggleMessages();
    void onShowMessages();
    bool isNavigationContainerVisibel() const { return m_navigationContainerVisible; }
    bool isInspectorContainerVisible() const { return m_inspectorContainerVisible; }
    bool isLibraryContainerVisible() const { return m_libraryContainerVisible; }
    bool isAuxAreaVisible() const;
    double navigationContainerWidth() const { return m_navigationContainerWidth; }
    double inspectorContainerWidth() const { return m_inspectorContainerWidth; }
    double inspectorContainerHeight() const { return m_inspectorContainerHeight; }
    bool isAnimating() const;
    // Lays out the panels and the content.
    void tile();
    // A main divider dragged to the position: held within the limits, the
    // side takes the width (the split view's resize delegate).
    void moveMainDivider(int divider, double position);
    // The animation's steps, called by its time line.
    void animationDidReachProgressMark(double mark);
    void animationDidEnd();
    // Moves the focus to the next (or previous) shown pane: navigation,
    // content, inspectors, libraries.
    void focusNextPane(bool backwards = false);

    // ---- The current view ----
    // Makes the configuration's view and installs it as the current view.
    void showViewWithConfig(VLContentViewDisplayConfig *config);
    VLContentView *currentView() const { return m_currentView; }
    VLStylesListController *stylesLibrary() const { return m_stylesLibrary; }
    QWidget *activeView() const;
    // The standard view at the index (held within 0 … 6).
    void showView(int index);
    void onViewEntryClicked(const QString &viewName);
    // A table of a view: of the current view, the view switches table; of
    // another view, that view shows the table when it becomes current.
    void onTableEntryClicked(VLContentViewDisplayConfig *config, const QString &tableIdentifier);
    // A scheduling message's entry: the current view shows it when it
    // shows such entries (a custom view as the standard view it copies),
    // else the view switches to one that does; the entry is selected there.
    // The project summary task only beeps; an entry the plan no longer has
    // (the list is as old as the last recalculation) does nothing.
    void onProjectStateEntryClicked(VLEntry *entry);
    QVariantMap viewState() const override;
    void setViewState(const QVariantMap &state) override;
    // The views menu (standard views with Ctrl+1 … Ctrl+7, then custom
    // views), the current view's tables and the filters, kept in step with
    // the plan.
    QMenu *viewsMenu() const { return m_viewsMenu; }
    QMenu *tablesMenu() const { return m_tablesMenu; }
    QMenu *filterMenu() const { return m_filterMenu; }
    // The filter menu's item the current filter has (0 without one).
    int selectedFilterItem() const { return m_selectedFilterItem; }
    void updateViewsMenu();
    void updateFilterMenues();
    // A filter menu item chosen (by its tag and filter).
    void onFilterClicked(QAction *item);
    void removeFilter();

    // ---- Commands ----
    // The window's commands by the name of their action (the name a menu
    // item or toolbar item sends): what each does with the tag of the item
    // that sent it, and, where the command has its own rule, whether it is
    // enabled for that tag. Each part of the controller registers its own
    // when the window is built; a later registration of a name replaces the
    // earlier one.
    using CommandRun = std::function<void(int tag)>;
    using CommandCheck = std::function<bool(int tag)>;
    void registerCommand(const QString &action, CommandRun run, CommandCheck enabled = {});
    bool hasCommand(const QString &action) const;
    // Runs the command when the window has it and it is enabled now; false
    // otherwise.
    bool performCommand(const QString &action, int tag = 0);
    // Whether a menu item or toolbar item sending the action with the tag is
    // enabled now.
    bool validateUserInterfaceItem(const QString &action, int tag = 0) const;
    // Whether the action is enabled now (also asked by the tables for the
    // actions they do not handle themselves).
    bool validateAction(const QString &action) const;
    // The command's own rule alone (true for a command without one; false
    // for an unknown action).
    bool commandRuleAllows(const QString &action, int tag) const;
    // Enables each item of the menu (and its submenus) that names a command
    // (the action's properties "vlAction", the name, and "vlTag", the tag)
    // by validateUserInterfaceItem(); other items stay as they are.
    void validateMenu(QMenu *menu) const;
    // Makes the action send the command when triggered (and be validated by
    // validateMenu()).
    void bindCommand(QAction *item, const QString &action, int tag = 0);

    // ---- Window commands: status line, export, previews, imports,
    // templates, sharing, feedback (VLDocumentWindowControllerCommands.cpp) ----
    // Whether the print preview or the image preview has taken the window's
    // content (the normal content is kept aside meanwhile).
    bool isContentSwapped() const { return !m_savedContentView.isNull(); }
    // Fills the menu (emptied first) with one item per sharing service that
    // takes a plan file, each sending "shareCopy" with its 1-based tag.
    void buildSharingMenu(QMenu *menu);

    // The status line, callable from any thread: the display runs on the
    // interface thread and the caller waits for it. Type 3 (work under way)
    // shows the progress, any other type the text alone; the numbers of the
    // plan's scheduling errors and warnings go with every text.
    void setCurrentStatus(const QString &text, int type) override;
    // The same on the interface thread only, without the hand-over.
    void setCurrentStatus2(const QString &text, int type);
    void setCurrentStatusText(const QString &text);
    // A text in its own colour (an invalid colour: the standard one).
    void setCurrentAttributedStatusText(const QString &text, const QColor &color);
    void resetCurrentStatus();
    // The last text shown; a status view made later shows it at once through
    // showLastStatusMessage().
    QString lastStatusMessage() const { return m_lastStatusMessage; }
    void showLastStatusMessage();
    // After each recalculation: the messages page reloads its list (a
    // hidden page reads it when shown) and the toolbar its counts.
    void reloadProjectStates();

    // Export: the export sheet on the tab (1 MS Project XML, 2 CSV, 3
    // iCalendar, 4 OPML, 5 images, 6 PDF); the "export" command.
    void exportDocument(int tab);
    // Writes the export the options describe to the file: a PDF with the
    // print layout through the print preview, everything else 0.1 s after
    // the "Saving" status; a failure is shown in a window-modal alert.
    void exportTo(const QString &path, const QVariantMap &options);
    // The print preview as the PDF export's: Export writes the file.
    void exportPdfWithPreview(const QString &path);

    // The previews that take the window's content; no second one starts
    // while one is shown.
    void showPrintPreview();
    bool isPrintPreviewActive() const;
    VLPrintPreviewViewController *printPreview() const;
    // The current view's print view (one that prints only its bands for a
    // view without its own) and the settings it prints with.
    std::unique_ptr<VLPrintView> currentPrintView() const;
    std::shared_ptr<VLPrintInfo> currentPrintSettings() const;
    // Done keeps the preview's changed settings; Cancel drops them; Export
    // writes the PDF and then acts as Done.
    void printPreviewOnBtnDoneClicked();
    void printPreviewOnBtnCancelClicked();
    void printPreviewOnBtnExportClicked();
    // The history Undo and Redo act on: the print preview's while it is
    // shown, none during the image preview, else the document's.
    VLUndoManager *windowWillReturnUndoManager() const;
    // Brings the Undo and Redo items in step with that history: enabled
    // only with a step to take, named after it. Run whenever it changes.
    void updateUndoActions();
    // The image over the whole content, growing from the rectangle (in the
    // current view's left view); hideImagePreview() puts the content back.
    void showImagePreview(const QImage &image, const QRectF &fromRect);
    void hideImagePreview();
    VLImagePreviewView *imagePreview() const;

    // Imports through an open panel on the window. Tasks go in at the
    // current view's selection (after a switch to the Gantt chart unless a
    // task view is current); resources (tag 1) are offered first; a
    // project's tasks come with its error shown.
    void importTasks();
    void importResources(int tag);
    void importProject();
    void importProjectFromURL(const QString &path);
    // The resources read from a file offered to the user.
    void showImportResourcesPopover(const QList<std::shared_ptr<VLResource>> &resources, qint64 row);

    // Saving as a template: asks where (the template chooser or a file).
    void saveAsTemplate();
    // Writes the template into the user templates folder under the first
    // free name and opens the chooser on it; answers the path (empty when
    // nothing was written).
    QString saveTemplateToChooser();
    void saveTemplateToFile();

    // Sharing: the share menu under the share button; a copy of the plan
    // handed to the menu item's service (tag 1, 2, …); tasks as iCalendar.
    void onShareToolbarButtonClicked();
    void shareCopy(int tag);
    void shareAppointments();
    // Feedback: the menu of the three kinds under the feedback button, and
    // the popover of a kind (0 praise, 1 criticism, 2 support request).
    void runFeedbackPanel();
    void runFeedbackPanelWithType(int type);

    // ---- Sheets, project commands, new entries, styles, timeline and zoom
    // commands, validation (VLDocumentWindowControllerActions.cpp) ----
    // Whether a window-modal dialog (a sheet, an alert, a file dialog) is up
    // on the window.
    bool windowShowsSheet() const override;
    // A pinch by the magnification: the current view's scale factor ends on
    // a zoom step; nothing while a preview holds the window's content.
    void magnifyWithEvent(double magnification);

    // ---- Document toolbar (VLDocumentWindowControllerToolbar.cpp) ----
    // The toolbar's status view; null while the toolbar has none.
    VLToolbarStatusView *statusView() const;
    // Enables or disables every toolbar item but the colour, font and status
    // items.
    void setToolbarItemsEnabled(bool enabled);
    // The items the toolbar may hold and those it starts with, by identifier
    // (the objectName of each item's action), in their order; the spaces are
    // "VLToolbarFlexibleSpaceItem", "VLToolbarSpaceItem" and
    // "VLToolbarSeparatorItem".
    static QStringList toolbarAllowedItemIdentifiers();
    static QStringList toolbarDefaultItemIdentifiers();
    // A new item for the identifier, whose control the controller remembers
    // in place of the one it had of that kind; null for an unknown one.
    QAction *itemForItemIdentifier(const QString &identifier);
    // Takes the item out of the toolbar, forgets its control
    // (toolbarDidRemoveItem) and deletes it.
    void removeToolbarItem(QAction *item);
    // The item went out of the toolbar: the controller forgets the control
    // it remembered of it.
    void toolbarDidRemoveItem(QAction *item);
    // The toolbar's item with the identifier, null when it has none.
    QAction *toolbarItem(const QString &identifier) const;
    // The zoom pop-up selects the current view's scale factor; a factor off
    // the eight steps gets a ninth item of its own.
    void updateZoomButton();
    // The path control shows the current view and its table.
    void updateViewPathControl();
    // The views item is in the toolbar exactly while the navigation panel
    // does not show the views outline; the workspace-layout segments show
    // which panels are shown.
    void updateToolbarForPanels();
    void updateWorkspaceLayoutControl();
    // Asks validateUserInterfaceItem() for every item once the present event
    // is handled (several requests make one pass), or at once.
    void scheduleToolbarValidation();
    void validateToolbarItems();
    // The items' controls; null while their item is not in the toolbar.
    VLPathControl *viewPathControl() const;
    QAction *viewPathToolbarItem() const;
    VLToolbarPopUpButton *filterButton() const;
    VLToolbarPopUpButton *zoomButton() const;
    VLCenteringSpaceItem *centerSpaceToolbarItem() const;
    VLSegmentedControl *workspaceLayout() const;
    QAbstractButton *currentFeedbackButton() const;

private:
    VLPrintPreviewViewController *makePrintPreview();
    // Done stores the edited settings (when changed), Cancel drops them.
    void endPrintPreview(bool storeSettings);
    // Each part's commands, registered when the window is built.
    void registerDocumentCommands();
    void registerActionCommands();
    // Fills the toolbar with its items.
    void buildToolbar();

    // VLDocumentWindowDelegate
    bool windowShouldClose() override;
    void windowWillClose() override;
    // The main menu follows the active window's document.
    void windowDidBecomeMain() override;
    void windowDidResignMain() override;
    // VLContainerViewDelegate
    void containerViewSelectedIndexDidChange(VLContainerView *container, int index) override;
    // VLSidePanelHost (also windowShowsSheet and userDefaults)
    void focusCurrentView() override;
    void showProjectStateEntry(VLEntry *entry) override;

    void loadWindowIfNeeded() const;
    void windowDidLoad();
    void buildPanels();
    void buildActions();
    void observeDocument();
    VLUserDefaults &userDefaults() const override;
    void invalidateRestorableState();
    void showInspectorPage(int page);
    void startAnimation();
    void finishAnimation();
    void innerSplitViewDidResize();
    // Moves the inner divider to the inspector height, once the side has a
    // height to share.
    void applyInspectorHeight();
    void setTextEditingLocked(bool locked);
    void focusDidChange(QWidget *now);
    void currentViewDidChange();
    // Hands a new content view the window's dialogs, inspector and paste sheet.
    void wireContentView(VLContentView *view);
    void numberOfViewsDidChange();
    void displayConfigDidChange();
    void switchToView(const QString &viewName);

    VLPlanDocument &m_document;
    mutable bool m_windowDidLoadCalled = false;
    bool m_windowStateRestored = false;
    // The plan read is bound to the current view (until a reload).
    bool m_showingLoadedPlan = false;
    bool m_closed = false;

    // Side-panel state.
    bool m_navigationContainerVisible = false;
    double m_navigationContainerWidth = 250;
    double m_newNavigationContainerWidth = -1;
    double m_oldNavigationContainerWidth = 250;
    bool m_inspectorContainerVisible = true;
    double m_inspectorContainerWidth = 250;
    double m_newInspectorContainerWidth = -1;
    double m_oldInspectorContainerWidth = 250;
    double m_inspectorContainerHeight = 300;
    bool m_libraryContainerVisible = true;
    int m_currentSelectedNavigationView = 0;
    int m_currentSelectedLibrary = 0;
    bool m_didShowNavigationArea = false;
    bool m_textEditingLocked = false;

    // The window and its views; the window owns the widgets.
    std::unique_ptr<VLDocumentWindow> m_window;
    VLWorkspaceSplitView *m_splitView = nullptr;
    QSplitter *m_inspectorSplitView = nullptr;
    VLContentLayoutView *m_contentLayoutView = nullptr;
    VLContainerView *m_navigationContainer = nullptr;
    VLNavigationViewController *m_navigationPage = nullptr;
    VLMessagesController *m_messagesPage = nullptr;
    VLResourceListController *m_resourcesPage = nullptr;
    VLContainerView *m_inspectorContainer = nullptr;
    VLContainerView *m_libraryContainer = nullptr;
    QToolBar *m_toolbar = nullptr;
    QTimeLine *m_workspaceAnimation = nullptr;
    int m_nextAnimationMark = 1;
    bool m_innerSizesSet = false;
    QList<QAction *> m_windowActions;
    QMetaObject::Connection m_focusConnection;
    quint64 m_localeObserver = 0;
    std::function<bool()> m_shouldClose;

    // The current view: owned by the content layout view.
    VLContentView *m_currentView = nullptr;
    VLStylesListController *m_stylesLibrary = nullptr;
    // Where the user left each view shown before (divider, scroll positions,
    // selection), by view name: a view shown again comes back there.
    QVariantMap m_leftViewStates;
    QMenu *m_viewsMenu = nullptr;
    QMenu *m_tablesMenu = nullptr;
    QMenu *m_filterMenu = nullptr;
    int m_selectedFilterItem = 0;

    // Commands by action name.
    struct Command {
        CommandRun run;
        CommandCheck enabled;
    };
    std::unordered_map<QString, Command> m_commands;

    // ---- Window commands' state (VLDocumentWindowControllerCommands.cpp) ----
    // The window's normal content while a preview has taken its place.
    QPointer<QWidget> m_savedContentView;
    QPointer<QWidget> m_lastFirstResponder;
    QPointer<VLPrintPreviewViewController> m_printPreview;
    QPointer<VLImagePreviewView> m_imagePreview;
    QString m_lastStatusMessage;
    QColor m_lastStatusColor;
    QPointer<QWidget> m_currentFeedbackButton;
    bool swapContent(QWidget *replacement);
    void restoreContent();
    void showStatus(const QString &text, const QColor &color, bool progress);
    void finishExport(const QString &path, const QVariantMap &options);
    QImage currentViewPicture() const;
    QWidget *toolbarButton(const QString &identifier) const;
    QString documentBaseName() const;
    qint64 rowIndexForInsertTasks() const;
    void switchToTaskViewIfNeeded();

    // ---- Actions' state (VLDocumentWindowControllerActions.cpp) ----

    // ---- Toolbar's state (VLDocumentWindowControllerToolbar.cpp) ----
    QPointer<VLToolbarStatusView> m_statusView;
    QPointer<VLPathControl> m_viewPathControl;
    QPointer<QAction> m_viewPathToolbarItem;
    QPointer<VLToolbarPopUpButton> m_filterButton;
    QPointer<VLToolbarPopUpButton> m_zoomButton;
    QPointer<VLCenteringSpaceItem> m_centerSpaceToolbarItem;
    QPointer<VLSegmentedControl> m_workspaceLayout;
    bool m_toolbarBuilt = false;
    bool m_toolbarValidationScheduled = false;
    // Makes the control of an icon button item sending the action.
    QAction *makeToolbarButtonItem(const QString &identifier);
    void updateCenteringSpace();

    // ---- Inspector pages (VLDocumentWindowControllerInspectors.cpp) ----
public:
    std::set<qint64> inspectorSelectedEntries() const override;
    VLEntry *inspectorEntryAtIndex(qint64 row) const override;
    void inspectorShowNewAssignments(VLTask *task, const QList<std::shared_ptr<VLResource>> &resources) override;
    void inspectorEditWorkingTimes(VLResource *resource) override;
    bool inspectorCanSelectAdjacentEntry(bool next) const override;
    void inspectorSelectAdjacentEntry(bool next) override;
    VLUserDefaults &inspectorUserDefaults() const override;
    QWidget *inspectorWindow() const override;
    VLGridView *inspectorGridView() const override;
    void inspectorShowFormatPopover(qint64 row) override;
    void addInspectorSelectionObserver(QObject *owner, std::function<void()> handler) override;
    void removeInspectorSelectionObserver(QObject *owner) override;
    // The inspector page of the entries; none before the window is built.
    VLContainerChildViewController *entryInspector() const { return m_entryInspector; }
    VLFormatInspectorController *formatInspector() const;

private:
    // Makes the entry inspector page and starts telling the pages of
    // selection and view changes.
    VLContainerChildViewController *makeEntryInspector();
    VLContainerChildViewController *makeFormatInspector();
    VLContainerChildViewController *makeStylesLibrary();
    VLContainerChildViewController *makeResourcesPage();
    void inspectorSelectionDidChange();
    QPointer<VLContainerChildViewController> m_entryInspector;
    QPointer<VLFormatInspectorController> m_formatInspector;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_inspectorSelectionObservers;
    bool m_inspectorObserversNotified = false;
};
