// The parts of a document window's menu bar that follow its plan: the
// current view with its tables, the current filter, the zoom scale, sorting,
// the eleven baselines, the sharing services and the show/hide titles of
// the window's side panels.
//
// Every document window carries its own menu bar (VLInstallMainMenu), and
// each bar has one controller, a child of the bar. The static items come
// from VLInstallMainMenu, which hands the items this controller keeps in
// step over as its outlets. The controller follows its window's document:
// the plan's notifications rebuild the items, and while the document has no
// plan to show (being read or read again) the items are disabled.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;
class VLContentViewDisplayConfig;
class VLDocumentWindowController;
class VLProject;
class VLProjectDocument;
struct VLNotification;

// Posted with the document whose window became the active one, and with no
// object when a document window stopped being active.
inline const QString VLCurrentDocumentDidChangeNotification = QStringLiteral("VLCurrentDocumentDidChange");

// The menu items the controller keeps in step with the plan.
struct VLMainMenuOutlets {
    QAction *menuItemCurrentView = nullptr;
    QAction *menuItemCurrentFilter = nullptr;
    QAction *menuItemCurrentScale = nullptr;
    QAction *menuItemSort = nullptr;
    QAction *menuItemBaseline = nullptr;
    QAction *menuItemSaveBaseline = nullptr;
    QAction *menuItemClearBaseline = nullptr;
    QAction *menuItemShare = nullptr;
    QAction *menuItemShowHideNavigators = nullptr;
    QAction *menuItemShowHideUtilities = nullptr;
    QAction *menuItemShowHideLibraries = nullptr;
    QAction *menuItemShowHideAuxArea = nullptr;
};

class VLApplicationController : public QObject
{
public:
    // The controller of the menu bar of document's window; parent is the bar.
    VLApplicationController(VLProjectDocument &document, const VLMainMenuOutlets &outlets, QObject *parent);
    ~VLApplicationController() override;

    // The controller of the window's menu bar; none for a window without one.
    static VLApplicationController *forWindow(const QWidget *window);

    // Fills the sharing menu, takes the menus whose items change when they
    // open, starts observing the plan and brings the items in step.
    void awakeFromNib();

    const VLMainMenuOutlets &outlets() const { return m_outlets; }
    // The names of the checked view (with its table) and filter found while
    // the last views or filter menu was built.
    QString currentViewMenuTitle() const { return m_currentViewMenuTitle; }
    QString currentFilterMenuTitle() const { return m_currentFilterMenuTitle; }

    // ---- Builders ----
    // A new menu of the plan's views for target's window: the standard views
    // (with their keys when includeKeyEquivalent is set), then the custom
    // views from tag 10; each with its tables as submenu where it has
    // tables; the current view checked. The caller owns the menu.
    QMenu *buildViewsMenuWithProject(VLProject *project, VLDocumentWindowController *target,
        bool includeKeyEquivalent, QWidget *parent = nullptr);
    // A new menu of the configuration's tables (standard ones by name, then
    // the custom ones), the current one checked; none without tables.
    QMenu *buidTablesMenu(VLContentViewDisplayConfig *config, int index, VLDocumentWindowController *target,
        QWidget *parent = nullptr);
    // A new menu of the plan's filters: none, the standard filters, the
    // custom filters, reapply and manage; the current one checked.
    QMenu *buildFilterMenuesWithProject(VLProject *project, QWidget *parent = nullptr);
    // A new menu of the sort orders of the current view's kind of rows;
    // empty for a view without rows to sort.
    QMenu *buildSortMenuesWithProject(VLProject *project, QWidget *parent = nullptr);
    // Refills the baseline, set-baseline and clear-baseline menus in place.
    void buildBaselineMenuesWithProject(VLProject *project);
    void clearBaselineMenues();
    // Refills the share item's submenu with the desktop's sharing services.
    void buildSharingMenues(QAction *shareItem);
    // Rebuilds everything that depends on the plan, or disables it all for
    // none.
    void updateMenuesWithProject(VLProject *project);

    // A baseline's title: its name, then after " — " its save date in the
    // plan's long date format, or "Empty" for an empty baseline never saved.
    QString formatBaselineTitle(int index, VLDateTime date, bool isEmpty, VLProject *project) const;
    // The key of the standard view at the index: the window's Ctrl+1 …
    // Ctrl+9 (the function keys stay with the desktop: F1 is help), none
    // beyond.
    static QKeySequence _functionKeyForViewAtIndex(int index);

    // A menu of the bar opens: its command items are validated by the
    // window, and the View menu's side-panel items say what they will do.
    void menuWillOpen(QMenu *menu);
    // The menu closed: its command items with a key take the key again
    // (the command checks its own rules when the key runs it).
    void menuDidClose(QMenu *menu);

private:
    void observe(const QString &name, void (VLApplicationController::*handler)(const VLNotification &));
    bool isOwnDocument(const VLNotification &notification) const;
    // The plan when its document has one to show, else none.
    VLProject *shownProject() const;
    VLDocumentWindowController *windowController() const;
    void replaceSubmenu(QAction *item, QMenu *menu);
    void updateFilterItem(VLProject *project);
    void updateScaleItem(VLProject *project);
    void updateSidePanelTitles();

    void currentDocumentDidChange(const VLNotification &notification);
    void currentViewDidChange(const VLNotification &notification);
    void currentFilterDidChange(const VLNotification &notification);
    void displayConfigDidChange(const VLNotification &notification);
    void projectInfoDidChange(const VLNotification &notification);
    void documentDidFinishLoading(const VLNotification &notification);
    void documentWillLoad(const VLNotification &notification);

    VLProjectDocument &m_document;
    VLMainMenuOutlets m_outlets;
    QString m_viewMenuItemFormat;
    QString m_filterMenuItemFormat;
    QString m_scaleMenuItemFormat;
    QString m_currentViewMenuTitle;
    QString m_currentFilterMenuTitle;
    // The baseline submenus outlive their rebuilds: open references to them
    // stay valid.
    QPointer<QMenu> m_baselineMenu;
    QPointer<QMenu> m_clearBaselineMenu;
    bool m_hasProject = false;
};
