#include "VLApplicationController.h"

#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLFilterDescription.h"
#include "VLICUDateFormat.h"
#include "VLListComboGridCells.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanFormatters.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectDocument.h"

#include <QtCore/QDateTime>
#include <QtCore/QThread>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>
#include <cmath>

namespace {

// The tag a views, tables or sort item carries (views: the index, custom
// views from 10; tables: the index of their view).
const char *const appMenuTagProperty = "VLMenuTag";
// What the window's filter command reads of a filter item: its kind; the
// filter's name is the item's data.
const char *const appMenuFilterTagProperty = "VLFilterTag";

constexpr int appMenuCustomViewTagBase = 10;

// How a window's menu bar finds its controller among its children.
const QString appMenuControllerName = QStringLiteral("VLApplicationController");

QString appMenuText(const QString &key)
{
    return VLLocalizedString(QStringLiteral("VLMainMenuStrings"), key);
}

QString appMenuText(const char *key)
{
    return appMenuText(QString::fromLatin1(key));
}

QString appMenuStandardText(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key));
}

// Empties a menu whose item may be the one being triggered right now: the
// items go once the event that chose them is over.
void appMenuClearSafely(QMenu *menu)
{
    for (QAction *item : menu->actions()) {
        menu->removeAction(item);
        item->deleteLater();
    }
}

// The menu's checkable items are one choice, drawn with radio marks. The
// mark moves only when the plan changes (and the menu is rebuilt): a choice
// the window turns down leaves it where it was.
void appMenuMakeExclusive(QMenu *menu)
{
    for (QActionGroup *old : menu->findChildren<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto *group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *item : menu->actions())
        if (item->isCheckable())
            group->addAction(item);
    const QPointer<QAction> checked = group->checkedAction();
    QObject::connect(group, &QActionGroup::triggered, group, [checked](QAction *chosen) {
        if (checked)
            checked->setChecked(true);
        else if (chosen)
            chosen->setChecked(false);
    });
}

void appMenuSetEnabled(QAction *item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

} // namespace

VLApplicationController::VLApplicationController(
    VLProjectDocument &document, const VLMainMenuOutlets &outlets, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_outlets(outlets)
{
    setObjectName(appMenuControllerName);
    m_viewMenuItemFormat = appMenuText("CurrentView");
    m_filterMenuItemFormat = appMenuText("CurrentFilter");
    m_scaleMenuItemFormat = appMenuText("CurrentScale");
}

VLApplicationController::~VLApplicationController()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

VLApplicationController *VLApplicationController::forWindow(const QWidget *window)
{
    const auto *main = qobject_cast<const QMainWindow *>(window);
    QMenuBar *bar = main ? main->menuBar() : nullptr;
    // The controller declares no meta-object of its own: found by name.
    QObject *child = bar ? bar->findChild<QObject *>(appMenuControllerName, Qt::FindDirectChildrenOnly) : nullptr;
    return dynamic_cast<VLApplicationController *>(child);
}

void VLApplicationController::awakeFromNib()
{
    buildSharingMenues(m_outlets.menuItemShare);
    observe(VLCurrentDocumentDidChangeNotification, &VLApplicationController::currentDocumentDidChange);
    observe(VLCurrentViewDidChangeNotification, &VLApplicationController::currentViewDidChange);
    observe(VLCurrentFilterDidChangeNotification, &VLApplicationController::currentFilterDidChange);
    observe(VLNumberOfFiltersDidChangeNotification, &VLApplicationController::currentFilterDidChange);
    observe(VLDisplayConfigDidChangedNotification, &VLApplicationController::displayConfigDidChange);
    observe(VLProjectInfoDidChangeNotification, &VLApplicationController::projectInfoDidChange);
    observe(VLDocumentDidFinishLoadingNotification, &VLApplicationController::documentDidFinishLoading);
    observe(VLDocumentLoadingStartNotification, &VLApplicationController::documentWillLoad);
    updateMenuesWithProject(shownProject());
}

void VLApplicationController::observe(
    const QString &name, void (VLApplicationController::*handler)(const VLNotification &))
{
    VLNotificationCenter::defaultCenter().addObserver(name, nullptr,
        [this, handler](const VLNotification &notification) {
            // A plan being read posts from the reading thread; the menus are
            // brought in step once the read is over.
            if (QThread::currentThread() == thread())
                (this->*handler)(notification);
        },
        this);
}

bool VLApplicationController::isOwnDocument(const VLNotification &notification) const
{
    return notification.object == static_cast<const VLDocument *>(&m_document);
}

VLProject *VLApplicationController::shownProject() const
{
    return m_document.didFinishLoading() ? &m_document.plan() : nullptr;
}

VLDocumentWindowController *VLApplicationController::windowController() const
{
    return dynamic_cast<VLDocumentWindowController *>(m_document.controller());
}

// ---- Builders ----

QKeySequence VLApplicationController::_functionKeyForViewAtIndex(int index)
{
    if (index < 0 || index > 8)
        return QKeySequence();
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + index));
}

QMenu *VLApplicationController::buildViewsMenuWithProject(
    VLProject *project, VLDocumentWindowController *target, bool includeKeyEquivalent, QWidget *parent)
{
    m_currentViewMenuTitle.clear();
    auto *menu = new QMenu(parent);
    if (!project)
        return menu;
    VLPresentation &presentation = VLPresentation::of(*project);
    const QString current = presentation.currentViewName();
    const auto addView = [&](const QString &name, int tag, const QKeySequence &key) {
        VLContentViewDisplayConfig *config = presentation.displayConfigForViewWithName(name);
        if (!config)
            return;
        QMenu *tables = buidTablesMenu(config, tag, target, menu);
        QAction *item = menu->addAction(config->localizedName());
        item->setProperty(appMenuTagProperty, tag);
        item->setData(name);
        item->setCheckable(true);
        if (!key.isEmpty()) {
            // The window's own view actions answer the key while the menu is
            // closed; the item shows it and answers it only while open, so
            // the two never compete for it.
            item->setShortcut(key);
            item->setShortcutContext(Qt::WidgetShortcut);
        }
        if (tables)
            item->setMenu(tables);
        if (target)
            connect(item, &QAction::triggered, target, [target, name] { target->onViewEntryClicked(name); });
        if (name != current)
            return;
        item->setChecked(true);
        m_currentViewMenuTitle = tables
            ? QStringLiteral("%1 (%2)").arg(config->localizedName(), config->localizedNameForCurrentTableView())
            : config->localizedName();
    };
    const QStringList standard = VLPresentation::standartViewNames();
    for (int i = 0; i < standard.size(); ++i)
        addView(standard.at(i), i, includeKeyEquivalent ? _functionKeyForViewAtIndex(i) : QKeySequence());
    const QStringList custom = presentation.customViewNames();
    if (!custom.isEmpty()) {
        menu->addSeparator();
        for (int i = 0; i < custom.size(); ++i)
            addView(custom.at(i), i + appMenuCustomViewTagBase, QKeySequence());
    }
    appMenuMakeExclusive(menu);
    return menu;
}

QMenu *VLApplicationController::buidTablesMenu(
    VLContentViewDisplayConfig *config, int index, VLDocumentWindowController *target, QWidget *parent)
{
    if (!config || !config->hasTables())
        return nullptr;
    struct Record {
        QString identifier;
        QString name;
    };
    const auto sorted = [](QList<Record> records) {
        std::sort(records.begin(), records.end(), [](const Record &a, const Record &b) { return a.name < b.name; });
        return records;
    };
    QList<Record> standard;
    if (!config->isCustomView()) {
        for (const QString &table : config->standardTableNames())
            standard.append({ table, config->localizedNameForTableWithName(table) });
    }
    QList<Record> custom;
    for (const QString &table : config->customTableNames())
        custom.append({ table, table });

    auto *menu = new QMenu(parent);
    const QString current = config->currentTableName();
    const auto addTables = [&](const QList<Record> &records) {
        for (const Record &record : records) {
            QAction *item = menu->addAction(record.name);
            item->setProperty(appMenuTagProperty, index);
            item->setData(record.identifier);
            item->setCheckable(true);
            item->setChecked(record.identifier == current);
            if (target) {
                const QString table = record.identifier;
                connect(item, &QAction::triggered, target,
                    [target, config, table] { target->onTableEntryClicked(config, table); });
            }
        }
    };
    addTables(sorted(standard));
    if (!custom.isEmpty()) {
        if (!config->isCustomView())
            menu->addSeparator();
        addTables(sorted(custom));
    }
    appMenuMakeExclusive(menu);
    return menu;
}

QMenu *VLApplicationController::buildFilterMenuesWithProject(VLProject *project, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    m_currentFilterMenuTitle = appMenuStandardText("None");
    if (!project)
        return menu;
    const VLFiltersByKind filters = VLSortedFiltersByKind(project->filters());

    const VLFilterDescription *current = project->currentFilter();
    VLDocumentWindowController *target = windowController();
    const auto addItem = [&](const QString &title, int tag, const VLFilterDescription *filter) {
        QAction *item = menu->addAction(title);
        item->setProperty(appMenuFilterTagProperty, tag);
        item->setData(filter ? filter->name() : QString());
        item->setCheckable(tag == VLFilterTagNone || tag == VLFilterTagFilter);
        item->setChecked(filter == current && item->isCheckable());
        if (filter && filter == current)
            m_currentFilterMenuTitle = title;
        // Validated as the window's filter command; the item itself names
        // the filter, which the command's tag alone cannot.
        item->setProperty("vlAction", QStringLiteral("onFilterClicked"));
        item->setProperty("vlTag", tag);
        if (target)
            connect(item, &QAction::triggered, target, [target, item] { target->onFilterClicked(item); });
    };
    addItem(appMenuStandardText("None"), VLFilterTagNone, nullptr);
    menu->addSeparator();
    for (const auto &filter : filters.standard)
        addItem(filter->title(), VLFilterTagFilter, filter.get());
    if (!filters.custom.isEmpty()) {
        menu->addSeparator();
        for (const auto &filter : filters.custom)
            addItem(filter->title(), VLFilterTagFilter, filter.get());
    }
    menu->addSeparator();
    addItem(appMenuStandardText("ReapplyFilter"), VLFilterTagReapply, nullptr);
    addItem(appMenuStandardText("ManageCustomFilters"), VLFilterTagManage, nullptr);
    appMenuMakeExclusive(menu);
    return menu;
}

QMenu *VLApplicationController::buildSortMenuesWithProject(VLProject *project, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    VLContentViewDisplayConfig *config = project ? VLPresentation::of(*project).currentConfig() : nullptr;
    if (!config)
        return menu;
    struct SortItem {
        const char *key;
        int tag;
    };
    static const QList<SortItem> taskItems = { { "SortTaskId", 1 }, { "SortTaskName", 2 }, { "SortTaskStart", 3 },
        { "SortTaskFinish", 4 }, { "SortTaskPriority", 5 }, { "SortTaskCost", 6 } };
    static const QList<SortItem> resourceItems
        = { { "SortResourceId", 1 }, { "SortResourceName", 2 }, { "SortResourceCost", 3 } };
    const QList<SortItem> *items = nullptr;
    switch (config->filterType()) {
    case VLTaskFilterType:
        items = &taskItems;
        break;
    case VLResourceFilterType:
        items = &resourceItems;
        break;
    default:
        return menu;
    }
    VLDocumentWindowController *target = windowController();
    const auto bind = [target](QAction *item, const QString &action, int tag) {
        if (target)
            target->bindCommand(item, action, tag);
    };
    for (const SortItem &sort : *items) {
        QAction *item = menu->addAction(appMenuStandardText(sort.key));
        item->setProperty(appMenuTagProperty, sort.tag);
        bind(item, QStringLiteral("sortEntries"), sort.tag);
    }
    menu->addSeparator();
    bind(menu->addAction(appMenuStandardText("SortBy")), QStringLiteral("showSortSheet"), 0);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuWillOpen(menu); });
    return menu;
}

QString VLApplicationController::formatBaselineTitle(int index, VLDateTime date, bool isEmpty, VLProject *project) const
{
    QString title = index >= 0 && index < int(VLProjectInfo::BaselineCount)
        ? appMenuText(QStringLiteral("Baseline%1").arg(index))
        : QString();
    const QString dash = QStringLiteral(" — ");
    const VLICUDateFormat *format = project ? project->formatters().sharedLongDateFormatter() : nullptr;
    if (isDate(date) && format)
        return title + dash + format->format(dateFromVLDateTime(date));
    if (isEmpty)
        return title + dash + appMenuText("Empty");
    return title;
}

void VLApplicationController::buildBaselineMenuesWithProject(VLProject *project)
{
    if (!project || !m_outlets.menuItemBaseline || !m_outlets.menuItemClearBaseline)
        return;
    VLDocumentWindowController *target = windowController();
    QWidget *parentWidget = m_document.windowForSheet();
    const auto prepare = [this, parentWidget](QPointer<QMenu> &menu) {
        if (!menu) {
            menu = new QMenu(parentWidget);
            QMenu *created = menu;
            connect(created, &QMenu::aboutToShow, this, [this, created] { menuWillOpen(created); });
        }
        appMenuClearSafely(menu);
    };
    const quint64 current = project->info().currentBaselineIndex();
    const auto fill = [&](QMenu *menu, const QString &action, bool checkCurrent) {
        for (int i = 0; i < int(VLProjectInfo::BaselineCount); ++i) {
            QAction *item = menu->addAction(
                formatBaselineTitle(i, project->info().baselineSaveDate(quint64(i)), project->isEmptyBaseline(quint64(i)), project));
            item->setProperty(appMenuTagProperty, i);
            item->setCheckable(checkCurrent);
            item->setChecked(checkCurrent && quint64(i) == current);
            if (target)
                target->bindCommand(item, action, i);
        }
        // Baseline 0 is the plan's own; the numbered ones follow apart.
        menu->insertSeparator(menu->actions().at(1));
    };

    prepare(m_baselineMenu);
    m_outlets.menuItemBaseline->setText(appMenuText("Baseline") + QStringLiteral(": ")
        + formatBaselineTitle(int(current), project->info().baselineSaveDate(current),
            project->isEmptyBaseline(current), project));
    fill(m_baselineMenu, QStringLiteral("onSetBaseline"), true);
    appMenuMakeExclusive(m_baselineMenu);
    m_outlets.menuItemBaseline->setMenu(m_baselineMenu.data());

    prepare(m_clearBaselineMenu);
    m_clearBaselineMenu->setTitle(appMenuText("ClearBaseline"));
    m_outlets.menuItemClearBaseline->setText(appMenuText("ClearBaseline"));
    fill(m_clearBaselineMenu, QStringLiteral("onClearBaseline"), false);
    m_clearBaselineMenu->addSeparator();
    QAction *clearAll = m_clearBaselineMenu->addAction(appMenuText("ClearAllBaselines"));
    if (target)
        target->bindCommand(clearAll, QStringLiteral("onClearAllBaselines"), 0);
    m_outlets.menuItemClearBaseline->setMenu(m_clearBaselineMenu.data());

    appMenuSetEnabled(m_outlets.menuItemBaseline, true);
    appMenuSetEnabled(m_outlets.menuItemSaveBaseline, true);
    appMenuSetEnabled(m_outlets.menuItemClearBaseline, true);
}

void VLApplicationController::clearBaselineMenues()
{
    if (QAction *item = m_outlets.menuItemBaseline) {
        item->setText(appMenuText("Baseline"));
        item->setMenu(static_cast<QMenu *>(nullptr));
        item->setEnabled(false);
    }
    appMenuSetEnabled(m_outlets.menuItemSaveBaseline, false);
    if (QAction *item = m_outlets.menuItemClearBaseline) {
        item->setMenu(static_cast<QMenu *>(nullptr));
        item->setEnabled(false);
    }
}

void VLApplicationController::buildSharingMenues(QAction *shareItem)
{
    VLDocumentWindowController *target = windowController();
    if (!shareItem || !target)
        return;
    QMenu *menu = shareItem->menu();
    if (!menu) {
        menu = new QMenu(m_document.windowForSheet());
        shareItem->setMenu(menu);
    }
    target->buildSharingMenu(menu);
    // Enabled as the toolbar's Share is: a desktop without any sharing
    // service has nothing to offer here.
    shareItem->setEnabled(target->validateUserInterfaceItem(QStringLiteral("onShareToolbarButtonClicked"), 0));
}

void VLApplicationController::replaceSubmenu(QAction *item, QMenu *menu)
{
    if (!item) {
        delete menu;
        return;
    }
    QMenu *old = item->menu();
    item->setMenu(menu);
    // The old menu may be the one whose item is being chosen right now.
    if (old && old != menu)
        old->deleteLater();
}

void VLApplicationController::updateFilterItem(VLProject *project)
{
    QAction *item = m_outlets.menuItemCurrentFilter;
    if (!item)
        return;
    if (!project) {
        replaceSubmenu(item, nullptr);
        item->setText(m_filterMenuItemFormat.arg(QString()));
        item->setEnabled(false);
        return;
    }
    replaceSubmenu(item, buildFilterMenuesWithProject(project, m_document.windowForSheet()));
    item->setText(m_filterMenuItemFormat.arg(m_currentFilterMenuTitle));
    item->setEnabled(true);
}

void VLApplicationController::updateScaleItem(VLProject *project)
{
    QAction *item = m_outlets.menuItemCurrentScale;
    if (!item)
        return;
    VLContentViewDisplayConfig *config = project ? VLPresentation::of(*project).currentConfig() : nullptr;
    // The tiny allowance keeps a factor such as 1.15 from reading 114 %.
    const int percent = config ? int(std::floor(config->scaleFactor() * 100.0 + 1e-6)) : 100;
    item->setText(m_scaleMenuItemFormat.arg(percent));
    item->setEnabled(project != nullptr);
    if (!project) {
        replaceSubmenu(item, nullptr);
        return;
    }
    // The zoom steps the window's scale command takes, by percent.
    auto *menu = new QMenu(m_document.windowForSheet());
    VLDocumentWindowController *target = windowController();
    // Beyond its steps the zoom table answers its default factor, which is
    // one of the steps already: the steps end where the table stops
    // finding its own level.
    for (quint64 level = 0;; ++level) {
        if (zoomLevelForScaleFactor(scaleFactorForZoomLevel(level)) != level)
            break;
        const int step = int(std::lround(scaleFactorForZoomLevel(level) * 100.0));
        QAction *stepItem = menu->addAction(appMenuText("ScaleStep").arg(step));
        stepItem->setCheckable(true);
        stepItem->setChecked(step == percent);
        if (target)
            target->bindCommand(stepItem, QStringLiteral("changeScale"), step);
    }
    appMenuMakeExclusive(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuWillOpen(menu); });
    replaceSubmenu(item, menu);
}

void VLApplicationController::updateMenuesWithProject(VLProject *project)
{
    m_hasProject = project != nullptr;
    QWidget *parentWidget = m_document.windowForSheet();
    if (QAction *item = m_outlets.menuItemCurrentView) {
        QMenu *views = project ? buildViewsMenuWithProject(project, windowController(), true, parentWidget) : nullptr;
        if (!project)
            m_currentViewMenuTitle.clear();
        replaceSubmenu(item, views);
        item->setText(m_viewMenuItemFormat.arg(m_currentViewMenuTitle));
        item->setEnabled(project != nullptr);
    }
    updateFilterItem(project);
    updateScaleItem(project);
    if (QAction *item = m_outlets.menuItemSort) {
        replaceSubmenu(item, project ? buildSortMenuesWithProject(project, parentWidget) : nullptr);
        item->setEnabled(project != nullptr);
    }
    if (project)
        buildBaselineMenuesWithProject(project);
    else
        clearBaselineMenues();
}

// ---- Menus opening ----

void VLApplicationController::menuWillOpen(QMenu *menu)
{
    if (!menu)
        return;
    if (VLDocumentWindowController *target = windowController())
        target->validateMenu(menu);
    // Validation knows the commands, not whether the document has a plan
    // to show yet.
    if (!m_hasProject)
        appMenuSetEnabled(m_outlets.menuItemSaveBaseline, false);
    if (m_outlets.menuItemShowHideNavigators && menu->actions().contains(m_outlets.menuItemShowHideNavigators))
        updateSidePanelTitles();
}

void VLApplicationController::menuDidClose(QMenu *menu)
{
    if (!menu)
        return;
    for (QAction *item : menu->actions()) {
        if (!item->shortcut().isEmpty() && !item->property("vlAction").toString().isEmpty())
            item->setEnabled(true);
    }
}

void VLApplicationController::updateSidePanelTitles()
{
    VLDocumentWindowController *target = windowController();
    if (!target)
        return;
    const auto title = [](QAction *item, bool visible, const char *hide, const char *show) {
        if (item)
            item->setText(appMenuText(visible ? hide : show));
    };
    title(m_outlets.menuItemShowHideNavigators, target->isNavigationContainerVisibel(), "HideNavigators",
        "ShowNavigators");
    title(m_outlets.menuItemShowHideUtilities, target->isInspectorContainerVisible(), "HideUtilities",
        "ShowUtilities");
    title(m_outlets.menuItemShowHideLibraries, target->isLibraryContainerVisible(), "HideLibraries",
        "ShowLibraries");
    title(m_outlets.menuItemShowHideAuxArea, target->isAuxAreaVisible(), "HideAuxillaryArea", "ShowAuxillaryArea");
    // Only a view with a graph area below it has one to show.
    const VLContentView *view = target->currentView();
    appMenuSetEnabled(m_outlets.menuItemShowHideAuxArea, view && view->hasAuxView());
}

// ---- Notifications ----

void VLApplicationController::currentDocumentDidChange(const VLNotification &notification)
{
    // Every window carries its own bar, which stays in view and usable when
    // another window is active: the bar follows its own document only.
    if (isOwnDocument(notification))
        updateMenuesWithProject(shownProject());
}

void VLApplicationController::currentViewDidChange(const VLNotification &notification)
{
    if (isOwnDocument(notification))
        updateMenuesWithProject(shownProject());
}

void VLApplicationController::displayConfigDidChange(const VLNotification &notification)
{
    if (isOwnDocument(notification))
        updateMenuesWithProject(shownProject());
}

void VLApplicationController::currentFilterDidChange(const VLNotification &notification)
{
    if (!isOwnDocument(notification))
        return;
    if (VLProject *project = shownProject())
        updateFilterItem(project);
}

void VLApplicationController::projectInfoDidChange(const VLNotification &notification)
{
    if (!isOwnDocument(notification))
        return;
    if (VLProject *project = shownProject())
        buildBaselineMenuesWithProject(project);
}

void VLApplicationController::documentDidFinishLoading(const VLNotification &notification)
{
    // The plan read (or read again) is shown: everything follows it.
    if (isOwnDocument(notification))
        updateMenuesWithProject(shownProject());
}

void VLApplicationController::documentWillLoad(const VLNotification &notification)
{
    // The plan is emptied and read anew: nothing may point into it.
    if (isOwnDocument(notification))
        updateMenuesWithProject(nullptr);
}
