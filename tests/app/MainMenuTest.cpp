// The menu bar of a document window as a user meets it: the sample plan
// opened as File > Open does, then the views with their tables and keys, the
// filters, sorting, the zoom scale, the eleven baselines and the side-panel
// titles read from the real bar; the items that send the window's commands,
// by menu and by key; and the items going dead while the plan is read again.
#include "DocumentTestSupport.h"
#include "MenuItems.h"
#include "VLApplicationController.h"
#include "VLDocumentWindowController.h"
#include "VLFilterDescription.h"
#include "VLGridViewDisplayConfig.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanFormatters.h"
#include "VLPresentation.h"
#include "VLReportViewDisplayConfig.h"
#include "VLSharingService.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

using namespace documenttest;

namespace {

QStringList titles(const QMenu *menu)
{
    QStringList list;
    if (!menu)
        return list;
    for (const QAction *item : menu->actions())
        list.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    return list;
}

QString menuText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLMainMenuStrings"), QString::fromLatin1(key));
}

// Opens the menu and closes it again, as a user glancing at it does.
void glance(QMenu *menu)
{
    menu->popup(QPoint(0, 0));
    menu->hide();
}

// The sample plan open in its window, and the window's menu bar.
class MainMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString sample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
        if (!QFileInfo::exists(sample))
            GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";
        opened = shell.open(sample);
        ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
        window = dynamic_cast<VLDocumentWindowController *>(opened.document->controller());
        ASSERT_TRUE(window);
        bar = window->window()->menuBar();
        application = VLApplicationController::forWindow(window->window());
        ASSERT_TRUE(application);
    }
    void TearDown() override
    {
        if (opened.document)
            opened.document->close();
    }

    QAction *item(const char *name) const { return findMenuItem(bar->actions(), QString::fromLatin1(name)); }
    VLProject &plan() const { return opened.document->plan(); }
    VLPresentation &presentation() const { return VLPresentation::of(plan()); }

    Shell shell;
    Shell::Opened opened;
    VLDocumentWindowController *window = nullptr;
    QMenuBar *bar = nullptr;
    VLApplicationController *application = nullptr;
};

} // namespace

TEST_F(MainMenuTest, ViewsMenuListsStandardViewsWithKeysTablesAndTheCurrentOne)
{
    QAction *viewItem = item("VLMenuCurrentView");
    ASSERT_TRUE(viewItem && viewItem->menu());
    EXPECT_TRUE(viewItem->isEnabled());
    const QStringList standard = VLPresentation::standartViewNames();
    const QList<QAction *> views = viewItem->menu()->actions();
    ASSERT_EQ(views.size(), standard.size());
    const QString current = presentation().currentViewName();
    for (int i = 0; i < standard.size(); ++i) {
        SCOPED_TRACE(qPrintable(standard[i]));
        VLContentViewDisplayConfig *config = presentation().displayConfigForViewWithName(standard[i]);
        ASSERT_TRUE(config);
        QAction *view = views[i];
        EXPECT_EQ(view->text(), config->localizedName());
        EXPECT_EQ(view->property("VLMenuTag").toInt(), i);
        EXPECT_EQ(view->shortcut(), QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        // The window's own action keeps the key while the menu is closed.
        EXPECT_EQ(view->shortcutContext(), Qt::WidgetShortcut);
        EXPECT_EQ(view->isChecked(), standard[i] == current);
        EXPECT_EQ(view->menu() != nullptr, config->hasTables());
        if (!view->menu())
            continue;
        // Tables by their names, the current one checked, tagged with the view.
        const QStringList tables = titles(view->menu());
        QStringList sorted = tables;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(tables, sorted);
        for (QAction *table : view->menu()->actions()) {
            EXPECT_EQ(table->property("VLMenuTag").toInt(), i);
            EXPECT_EQ(table->isChecked(), table->data().toString() == config->currentTableName());
        }
    }
    VLContentViewDisplayConfig *config = presentation().currentConfig();
    EXPECT_EQ(viewItem->text(),
        menuText("CurrentView").arg(QStringLiteral("%1 (%2)").arg(config->localizedName(), config->localizedNameForCurrentTableView())));
}

TEST_F(MainMenuTest, ChoosingViewsAndTablesFromTheMenuSwitchesTheWindow)
{
    // A view without tables: chosen by its item, its name alone in the title.
    const QString network = VLTaskNetworkDiagramViewName;
    ASSERT_FALSE(presentation().displayConfigForViewWithName(network)->hasTables());
    const int networkIndex = int(VLPresentation::standartViewNames().indexOf(network));
    item("VLMenuCurrentView")->menu()->actions().at(networkIndex)->trigger();
    EXPECT_EQ(presentation().currentViewName(), network);
    QAction *viewItem = item("VLMenuCurrentView");
    EXPECT_EQ(viewItem->text(), menuText("CurrentView").arg(VLPresentation::localizedNameForView(network)));
    EXPECT_TRUE(viewItem->menu()->actions().at(networkIndex)->isChecked());

    // A table of another view: that view becomes current with the table.
    const QString resources = VLResourceSheetViewName;
    const int resourceIndex = int(VLPresentation::standartViewNames().indexOf(resources));
    QMenu *tables = viewItem->menu()->actions().at(resourceIndex)->menu();
    ASSERT_TRUE(tables && tables->actions().size() > 1);
    QAction *table = nullptr;
    for (QAction *candidate : tables->actions())
        if (!candidate->isChecked() && !candidate->isSeparator())
            table = candidate;
    ASSERT_TRUE(table);
    const QString tableName = table->data().toString();
    table->trigger();
    EXPECT_EQ(presentation().currentViewName(), resources);
    EXPECT_EQ(presentation().currentConfig()->currentTableName(), tableName);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAction *checkedTable = nullptr;
    for (QAction *candidate : item("VLMenuCurrentView")->menu()->actions().at(resourceIndex)->menu()->actions())
        if (candidate->isChecked())
            checkedTable = candidate;
    ASSERT_TRUE(checkedTable);
    EXPECT_EQ(checkedTable->data().toString(), tableName);
}

TEST_F(MainMenuTest, CustomViewsFollowFromTagTenWithoutKeys)
{
    presentation().addCustomView(std::make_shared<VLReportViewDisplayConfig>(QStringLiteral("Reports"), &plan()),
        QStringLiteral("Reports"));
    presentation().setCurrentViewName(QStringLiteral("Reports"));
    ASSERT_EQ(presentation().currentViewName(), QStringLiteral("Reports"));
    const QList<QAction *> views = item("VLMenuCurrentView")->menu()->actions();
    const int standard = int(VLPresentation::standartViewNames().size());
    ASSERT_EQ(views.size(), standard + 2);
    EXPECT_TRUE(views.at(standard)->isSeparator());
    QAction *custom = views.at(standard + 1);
    EXPECT_EQ(custom->property("VLMenuTag").toInt(), 10);
    EXPECT_TRUE(custom->shortcut().isEmpty());
    EXPECT_TRUE(custom->isChecked());
    // A custom view lists its own tables only.
    ASSERT_TRUE(custom->menu());
    EXPECT_EQ(titles(custom->menu()), presentation().currentConfig()->customTableNames());
    // A view whose rows are neither tasks nor resources has nothing to sort.
    QAction *sort = item("VLMenuSort");
    ASSERT_TRUE(sort->menu());
    EXPECT_TRUE(sort->menu()->actions().isEmpty());
}

TEST_F(MainMenuTest, SortMenuFollowsTheKindOfRowsShown)
{
    const auto standardText = [](const char *key) { return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key)); };
    struct Case {
        QString view;
        QList<const char *> keys;
    };
    const Case cases[] = {
        { VLTaskSheetViewName, { "SortTaskId", "SortTaskName", "SortTaskStart", "SortTaskFinish", "SortTaskPriority", "SortTaskCost" } },
        { VLResourceSheetViewName, { "SortResourceId", "SortResourceName", "SortResourceCost" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.view));
        presentation().setCurrentViewName(c.view);
        QAction *sort = item("VLMenuSort");
        ASSERT_TRUE(sort && sort->menu());
        EXPECT_TRUE(sort->isEnabled());
        const QList<QAction *> items = sort->menu()->actions();
        ASSERT_EQ(items.size(), c.keys.size() + 2);
        for (int i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(items[i]->text(), standardText(c.keys[i]));
            EXPECT_EQ(items[i]->property("vlAction").toString(), QStringLiteral("sortEntries"));
            EXPECT_EQ(items[i]->property("vlTag").toInt(), i + 1);
        }
        EXPECT_TRUE(items[c.keys.size()]->isSeparator());
        EXPECT_EQ(items.last()->text(), standardText("SortBy"));
        EXPECT_EQ(items.last()->property("vlAction").toString(), QStringLiteral("showSortSheet"));
        // Each item sorts the view's rows by its column.
        glance(sort->menu());
        QSet<QString> orders;
        for (int i = 0; i < c.keys.size(); ++i) {
            ASSERT_TRUE(items[i]->isEnabled()) << c.keys[i];
            items[i]->trigger();
            const QStringList order = presentation().orderByColumnNames();
            ASSERT_EQ(order.size(), 1) << c.keys[i];
            EXPECT_TRUE(order.constFirst().endsWith(QStringLiteral("|asc"))) << qPrintable(order.constFirst());
            orders.insert(order.constFirst());
        }
        EXPECT_EQ(orders.size(), c.keys.size()) << "a column of its own each";
    }
}

TEST_F(MainMenuTest, FilterMenuListsNoneFiltersReapplyAndManageAndChecksTheCurrentFilter)
{
    const auto standardText = [](const char *key) { return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key)); };
    QAction *filterItem = item("VLMenuCurrentFilter");
    ASSERT_TRUE(filterItem && filterItem->menu());
    EXPECT_EQ(filterItem->text(), menuText("CurrentFilter").arg(standardText("None")));

    QList<std::shared_ptr<VLFilterDescription>> standard;
    for (const auto &filter : plan().filters())
        if (!filter->isCustom())
            standard.append(filter);
    std::sort(standard.begin(), standard.end(), [](const auto &a, const auto &b) { return a->compareTitle(*b) < 0; });
    ASSERT_FALSE(standard.isEmpty());
    QStringList expected { standardText("None"), QStringLiteral("-") };
    for (const auto &filter : standard)
        expected.append(filter->title());
    expected << QStringLiteral("-") << standardText("ReapplyFilter") << standardText("ManageCustomFilters");
    const QList<QAction *> items = filterItem->menu()->actions();
    EXPECT_EQ(titles(filterItem->menu()), expected);
    ASSERT_EQ(items.size(), expected.size());
    EXPECT_TRUE(items.first()->isChecked());
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isSeparator())
            continue;
        const int tag = i == 0 ? 0 : i == items.size() - 2 ? 3 : i == items.size() - 1 ? 2 : 1;
        EXPECT_EQ(items[i]->property("vlTag").toInt(), tag) << qPrintable(items[i]->text());
        EXPECT_EQ(items[i]->property("vlAction").toString(), QStringLiteral("onFilterClicked"));
    }

    // Another filter becomes current: the menu and its title follow.
    const auto &chosen = standard.last();
    presentation().setCurrentFilterName(chosen->name());
    ASSERT_EQ(plan().currentFilter(), chosen.get());
    filterItem = item("VLMenuCurrentFilter");
    EXPECT_EQ(filterItem->text(), menuText("CurrentFilter").arg(chosen->title()));
    for (QAction *entry : filterItem->menu()->actions())
        EXPECT_EQ(entry->isChecked(), entry->text() == chosen->title()) << qPrintable(entry->text());
}

TEST_F(MainMenuTest, BaselineTitlesDatesAndChecks)
{
    // Whatever the file brought, every baseline starts empty and unsaved.
    plan().clearAllBaselines();
    const QString dash = QStringLiteral(" — ");
    const QString empty = menuText("Baseline0") + dash + menuText("Empty");
    QAction *baselineItem = item("VLMenuBaseline");
    QAction *clearItem = item("VLMenuClearBaseline");
    ASSERT_TRUE(baselineItem && clearItem);
    QMenu *baselines = baselineItem->menu();
    QMenu *clears = clearItem->menu();
    ASSERT_TRUE(baselines && clears);
    EXPECT_EQ(baselineItem->text(), menuText("Baseline") + QStringLiteral(": ") + empty);

    // Eleven baselines, a separator after the plan's own; the current checked.
    ASSERT_EQ(baselines->actions().size(), 12);
    EXPECT_TRUE(baselines->actions().at(1)->isSeparator());
    EXPECT_EQ(baselines->actions().at(0)->text(), empty);
    EXPECT_TRUE(baselines->actions().at(0)->isChecked());
    EXPECT_EQ(baselines->actions().at(2)->text(), menuText("Baseline1") + dash + menuText("Empty"));
    EXPECT_EQ(baselines->actions().at(11)->property("vlTag").toInt(), 10);
    EXPECT_EQ(baselines->actions().at(11)->property("vlAction").toString(), QStringLiteral("onSetBaseline"));
    // Clear: the same eleven, none checked, then clear-all.
    ASSERT_EQ(clears->actions().size(), 14);
    EXPECT_EQ(clears->actions().at(2)->property("vlAction").toString(), QStringLiteral("onClearBaseline"));
    EXPECT_FALSE(clears->actions().at(0)->isCheckable());
    EXPECT_TRUE(clears->actions().at(12)->isSeparator());
    EXPECT_EQ(clears->actions().at(13)->property("vlAction").toString(), QStringLiteral("onClearAllBaselines"));
    EXPECT_EQ(clears->actions().at(13)->text(), menuText("ClearAllBaselines"));

    // Baseline 1 saved and made current: its date in the plan's long format.
    plan().saveBaseline(1);
    plan().setCurrentBaselineIndex(1);
    application->buildBaselineMenuesWithProject(&plan());
    const QString saved = menuText("Baseline1") + dash
        + plan().formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(plan().info().baselineSaveDate(1)));
    EXPECT_EQ(baselineItem->menu(), baselines);
    EXPECT_EQ(clearItem->menu(), clears);
    ASSERT_EQ(baselines->actions().size(), 12);
    EXPECT_EQ(baselines->actions().at(2)->text(), saved);
    EXPECT_TRUE(baselines->actions().at(2)->isChecked());
    EXPECT_FALSE(baselines->actions().at(0)->isChecked());
    EXPECT_EQ(baselineItem->text(), menuText("Baseline") + QStringLiteral(": ") + saved);

    // A choice the window turns down leaves the mark on the current one.
    window->registerCommand(QStringLiteral("onSetBaseline"), [](int) {}, [](int) { return false; });
    baselines->actions().at(5)->trigger();
    EXPECT_TRUE(baselines->actions().at(2)->isChecked());
    EXPECT_FALSE(baselines->actions().at(5)->isChecked());
}

TEST_F(MainMenuTest, BaselineTitleByDateAndEmptiness)
{
    const QString dash = QStringLiteral(" — ");
    const VLDateTime date = plan().startDate();
    const QString formatted = plan().formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(date));
    struct Case {
        const char *name;
        int index;
        VLDateTime date;
        bool isEmpty;
        QString title;
    };
    const Case cases[] = {
        { "saved", 3, date, false, menuText("Baseline3") + dash + formatted },
        { "saved, now empty", 3, date, true, menuText("Baseline3") + dash + formatted },
        { "never saved, empty", 10, nullDate, true, menuText("Baseline10") + dash + menuText("Empty") },
        { "never saved, not empty", 0, nullDate, false, menuText("Baseline0") },
        { "no such baseline", 11, nullDate, false, QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(application->formatBaselineTitle(c.index, c.date, c.isEmpty, &plan()), c.title) << c.name;
}

TEST_F(MainMenuTest, ScaleItemShowsThePercentAndTheZoomSteps)
{
    QAction *scale = item("VLMenuCurrentScale");
    ASSERT_TRUE(scale && scale->menu());
    const int percent = int(std::floor(presentation().currentConfig()->scaleFactor() * 100 + 1e-6));
    EXPECT_EQ(scale->text(), menuText("CurrentScale").arg(percent));
    const QList<QAction *> steps = scale->menu()->actions();
    ASSERT_EQ(steps.size(), 8);
    QList<int> tags;
    for (QAction *step : steps) {
        EXPECT_EQ(step->property("vlAction").toString(), QStringLiteral("changeScale"));
        tags.append(step->property("vlTag").toInt());
        EXPECT_EQ(step->isChecked(), step->property("vlTag").toInt() == percent);
    }
    EXPECT_EQ(tags, (QList<int> { 50, 75, 100, 125, 150, 200, 300, 400 }));
}

TEST_F(MainMenuTest, WithoutAPlanTheDependentItemsAreDisabledWithoutSubmenus)
{
    const char *dependent[]
        = { "VLMenuCurrentView", "VLMenuCurrentFilter", "VLMenuCurrentScale", "VLMenuSort", "VLMenuBaseline",
              "VLMenuSaveBaseline", "VLMenuClearBaseline" };
    const auto expectDisabled = [&](const char *when) {
        for (const char *name : dependent) {
            QAction *found = item(name);
            ASSERT_TRUE(found) << name;
            EXPECT_FALSE(found->isEnabled()) << name << " " << when;
            EXPECT_EQ(found->menu(), nullptr) << name << " " << when;
        }
        EXPECT_TRUE(item("VLMenuCurrentScale")->text().contains(QStringLiteral("100"))) << when;
        EXPECT_EQ(item("VLMenuCurrentView")->text(), menuText("CurrentView").arg(QString())) << when;
    };

    // The plan read again from its file: nothing points into it meanwhile.
    VLError error;
    ASSERT_TRUE(opened.document->saveToURL(shell.path(QStringLiteral("menu.vlp3")), &error));
    bool checked = false;
    const quint64 token = VLNotificationCenter::defaultCenter().addObserver(VLDocumentLoadingReadyNotification,
        nullptr, [&](const VLNotification &) {
            expectDisabled("while reading");
            checked = true;
        });
    EXPECT_TRUE(opened.document->revertToSaved(&error)) << qPrintable(error.failureReason());
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_TRUE(checked);
    // Shown again: everything is back.
    for (const char *name : dependent)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("VLMenuCurrentView")->menu());

    // Save Baseline stays disabled when its menu is validated without a plan.
    application->updateMenuesWithProject(nullptr);
    expectDisabled("without a plan");
    window->registerCommand(QStringLiteral("onSaveBaseline"), [](int) {});
    glance(menuOf(item("VLMenuSaveBaseline")));
    EXPECT_FALSE(item("VLMenuSaveBaseline")->isEnabled());
}

TEST_F(MainMenuTest, SidePanelTitlesSayWhatTheItemsWillDo)
{
    QMenu *view = menuOf(item("VLMenuCurrentView"));
    ASSERT_TRUE(view);
    QAction *navigation = item("VLToggleNavigation");
    QAction *inspector = item("VLToggleInspector");
    QAction *library = item("VLToggleLibrary");
    QAction *graphs = item("VLMenuToggleAuxArea");
    ASSERT_TRUE(navigation && inspector && library && graphs);
    const auto expectTitles = [&] {
        glance(view);
        EXPECT_EQ(navigation->text(), menuText(window->isNavigationContainerVisibel() ? "HideNavigators" : "ShowNavigators"));
        EXPECT_EQ(inspector->text(), menuText(window->isInspectorContainerVisible() ? "HideUtilities" : "ShowUtilities"));
        EXPECT_EQ(library->text(), menuText(window->isLibraryContainerVisible() ? "HideLibraries" : "ShowLibraries"));
        EXPECT_EQ(graphs->text(), menuText(window->isAuxAreaVisible() ? "HideAuxillaryArea" : "ShowAuxillaryArea"));
    };
    expectTitles();
    const bool navigationWas = window->isNavigationContainerVisibel();
    const bool libraryWas = window->isLibraryContainerVisible();
    navigation->trigger();
    library->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isAnimating(); }));
    ASSERT_NE(window->isNavigationContainerVisibel(), navigationWas);
    ASSERT_NE(window->isLibraryContainerVisible(), libraryWas);
    expectTitles();
}

TEST_F(MainMenuTest, CommandItemsSendTheirActionAndTag)
{
    struct Case {
        const char *item;
        const char *action;
        int tag;
    };
    const Case cases[] = {
        { "VLMenuSaveAsTemplate", "saveAsTemplate", 0 },
        { "VLMenuImportTasks", "importTasks", 0 },
        { "VLMenuImportResources", "importResources", 1 },
        { "VLMenuImportProject", "importProject", 0 },
        { "VLMenuExportXML", "export", 1 },
        { "VLMenuExportCSV", "export", 2 },
        { "VLMenuExportICalendar", "export", 3 },
        { "VLMenuExportOPML", "export", 4 },
        { "VLMenuExportImage", "export", 5 },
        { "VLMenuExportPDF", "export", 6 },
        { "VLMenuPrintPreview", "showPrintPreview", 0 },
        { "VLMenuCopyStyle", "copyStyles", 0 },
        { "VLMenuPasteStyle", "pasteStyles", 0 },
        { "VLMenuProjectOptions", "showProjectOptions", 0 },
        { "VLMenuWorkingTimes", "showManageProjectCalendarsSheet", 0 },
        { "VLMenuSaveBaseline", "onSaveBaseline", 0 },
        { "VLMenuUpdateTasks", "showUpdateTaskSheet", 0 },
        { "VLMenuUpdateProject", "showUpdateProjectSheet", 0 },
        { "VLMenuMoveProject", "moveProject", 0 },
        { "VLMenuMoveIncompleteForward", "moveTaskForwardIncompleteParts", 0 },
        { "VLMenuMoveCompletedBack", "moveTaskBackCompletedParts", 0 },
        { "VLMenuWBSCodeDefinition", "showWBSCodeDefinitionSheet", 0 },
        { "VLMenuRenumberWBS", "recalcWBSCode", 0 },
        { "VLMenuNewTask", "createNewTask", 0 },
        { "VLMenuNewMilestone", "createNewMilestone", 0 },
        { "VLMenuNewRecurringTask", "createNewRecurringTask", 0 },
        { "VLMenuNewWorkResource", "createNewWorkResource", 0 },
        { "VLMenuNewMaterialResource", "createNewMaterialResource", 0 },
        { "VLMenuNewCostResource", "createNewCostResource", 0 },
    };
    QStringList sent;
    for (const Case &c : cases) {
        const QString action = QString::fromLatin1(c.action);
        window->registerCommand(action, [&sent, action](int tag) { sent.append(QStringLiteral("%1 %2").arg(action).arg(tag)); });
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *found = item(c.item);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->property("vlAction").toString(), QString::fromLatin1(c.action));
        EXPECT_EQ(found->property("vlTag").toInt(), c.tag);
        // The window's own rules still decide (copying styles, for one,
        // needs a selected row): a refused command is not sent.
        const bool allowed = window->validateUserInterfaceItem(QString::fromLatin1(c.action), c.tag);
        sent.clear();
        found->trigger();
        EXPECT_EQ(sent, allowed ? QStringList { QStringLiteral("%1 %2").arg(QString::fromLatin1(c.action)).arg(c.tag) }
                                : QStringList());
    }

}

TEST_F(MainMenuTest, ShareMenuListsTheSharingServicesByNumber)
{
    struct TestService : VLSharingService {
        explicit TestService(QString name)
            : m_name(std::move(name))
        {
        }
        QString title() const override { return m_name; }
        bool canPerformWithItems(const QStringList &) const override { return true; }
        void performWithItems(const QStringList &) override {}
        QString m_name;
    };
    QAction *share = item("VLMenuShare");
    ASSERT_TRUE(share);
    VLSharingService *first = VLSharingService::registerService(std::make_unique<TestService>(QStringLiteral("Drop Box")), true);
    VLSharingService *second = VLSharingService::registerService(std::make_unique<TestService>(QStringLiteral("Chat")), true);
    application->buildSharingMenues(share);
    QStringList services;
    for (VLSharingService *service : VLSharingService::sharingServicesForItems({ shell.path(QStringLiteral("a.vlp3")) }))
        services.append(service->title());
    VLSharingService::unregisterService(first);
    VLSharingService::unregisterService(second);
    ASSERT_TRUE(share->menu());
    EXPECT_TRUE(share->isEnabled());
    EXPECT_EQ(titles(share->menu()), services);
    int tag = 0;
    for (QAction *service : share->menu()->actions()) {
        EXPECT_EQ(service->property("vlAction").toString(), QStringLiteral("shareCopy"));
        EXPECT_EQ(service->property("vlTag").toInt(), ++tag);
    }
    EXPECT_EQ(tag, services.size());
}

TEST_F(MainMenuTest, CommandKeysWorkOnceTheirMenuClosedWhileTheyWereDisabled)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    bool allowed = false;
    int previews = 0;
    window->registerCommand(QStringLiteral("showPrintPreview"), [&](int) { ++previews; }, [&](int) { return allowed; });
    QMenu *file = menuOf(item("VLMenuPrintPreview"));
    ASSERT_TRUE(file);
    file->popup(QPoint(0, 0));
    EXPECT_FALSE(item("VLMenuPrintPreview")->isEnabled());
    file->hide();

    QTest::keyClick(window->window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(previews, 0);
    allowed = true;
    QTest::keyClick(window->window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(previews, 1);
}

TEST_F(MainMenuTest, MenusOpenFromTheKeyboardValidatedAndTitled)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    window->registerCommand(QStringLiteral("createNewMilestone"), [](int) {}, [](int) { return true; });
    window->registerCommand(QStringLiteral("createNewTask"), [](int) {}, [](int) { return false; });
    QMenu *insert = menuOf(item("VLMenuNewTask"));
    QMenu *view = menuOf(item("VLMenuCurrentView"));
    ASSERT_TRUE(insert && view);
    const auto openByKey = [this](Qt::Key key, QMenu *menu) {
        QTest::keyClick(window->window(), key, Qt::AltModifier);
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
    };
    const auto close = [](QMenu *menu) {
        QTest::keyClick(menu, Qt::Key_Escape);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    };
    // Open, each item says whether its command may run now.
    ASSERT_TRUE(openByKey(Qt::Key_I, insert));
    EXPECT_FALSE(item("VLMenuNewTask")->isEnabled());
    EXPECT_TRUE(item("VLMenuNewMilestone")->isEnabled());
    close(insert);
    ASSERT_TRUE(openByKey(Qt::Key_V, view));
    close(view);
    EXPECT_EQ(item("VLToggleNavigation")->text(),
        menuText(window->isNavigationContainerVisibel() ? "HideNavigators" : "ShowNavigators"));
}
