// The document window's toolbar on a real plan opened as File > Open opens
// it: its items in their order, the buttons sending their commands and
// following validation and text editing, the zoom pop-up following the
// current view's scale factor, the filter pop-up choosing filters, the views
// item coming and going with the navigation panel's views outline, and the
// workspace-layout segments toggling the panels and following them.
#include "DocumentTestSupport.h"
#include "VLColorPanel.h"
#include "VLFontPanel.h"

#include <QtGui/QWindow>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>

#include "VLCenteringSpaceItem.h"
#include "VLContentLayoutView.h"
#include "VLContainerView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLFilterDescription.h"
#include "VLPathControl.h"
#include "VLPresentation.h"
#include "VLSegmentedControl.h"
#include "VLToolbarButtons.h"
#include "VLToolbarStatusView.h"

#include "VLLocalizedString.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <gtest/gtest.h>

using documenttest::Shell;

namespace {

// The sample plan open in its window, the window active.
struct ToolbarTestWindow {
    Shell shell;
    VLProjectDocument *document = nullptr;
    VLDocumentWindowController *controller = nullptr;

    bool open()
    {
        const QString sample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
        Shell::Opened opened = shell.open(sample);
        document = opened.document;
        controller = document ? dynamic_cast<VLDocumentWindowController *>(document->controller()) : nullptr;
        if (!controller)
            return false;
        controller->window()->resize(1280, 700);
        return QTest::qWaitForWindowActive(controller->window());
    }
    VLContentViewDisplayConfig *config() const
    {
        return VLPresentation::of(document->plan()).currentConfig();
    }
    QStringList itemIdentifiers() const
    {
        QStringList identifiers;
        for (QAction *item : controller->toolbar()->actions())
            identifiers.append(item->objectName());
        return identifiers;
    }
    QWidget *itemView(const QString &identifier) const
    {
        QAction *item = controller->toolbarItem(identifier);
        return item ? controller->toolbar()->widgetForAction(item) : nullptr;
    }
};

bool toolbarTestSampleExists()
{
    return QFileInfo::exists(QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"));
}

#define TOOLBAR_TEST_OPEN(w)                                                                                           \
    if (!toolbarTestSampleExists())                                                                                    \
        GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";                                                      \
    ToolbarTestWindow w;                                                                                               \
    ASSERT_TRUE(w.open())

bool toolbarTestAnimationEnds(VLDocumentWindowController &controller)
{
    return QTest::qWaitFor([&controller] { return !controller.isAnimating(); }, 2000);
}

QStringList toolbarTestTitles(const QMenu *menu)
{
    QStringList titles;
    for (const QAction *item : menu->actions())
        titles.append(item->text());
    return titles;
}

} // namespace

TEST(DocumentToolbar, NewWindowShowsTheDefaultItemsLeftToRight)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    ASSERT_FALSE(c.isNavigationContainerVisibel());
    EXPECT_TRUE(c.toolbar()->isVisible());
    EXPECT_EQ(w.itemIdentifiers(), VLDocumentWindowController::toolbarDefaultItemIdentifiers());
    EXPECT_EQ(w.itemIdentifiers().first(), QStringLiteral("VLToolbarItemViews"));

    // Every item with a control shows it, each right of the one before.
    int right = -1;
    for (QAction *item : c.toolbar()->actions()) {
        QWidget *view = c.toolbar()->widgetForAction(item);
        ASSERT_TRUE(view) << qPrintable(item->objectName());
        EXPECT_TRUE(view->isVisible()) << qPrintable(item->objectName());
        EXPECT_GE(view->x(), right) << qPrintable(item->objectName());
        right = view->geometry().right();
    }
    EXPECT_EQ(c.statusView(), w.itemView(QStringLiteral("VLToolbarStatusView")));
    EXPECT_EQ(c.viewPathControl(), w.itemView(QStringLiteral("VLToolbarItemViews")));
    EXPECT_EQ(c.currentFeedbackButton(), w.itemView(QStringLiteral("VLToolbarFeedbackItem")));
    // The path control shows the current view.
    EXPECT_EQ(c.viewPathControl()->viewCell().identifierOfSelectedItem(),
        VLPresentation::of(w.document->plan()).currentViewName());

    // Icons only, each with its tooltip, within the sizes of its item.
    for (const char *identifier : { "VLToolbarItemOptions", "VLToolbarItemWorkingTimes", "VLToolbarPrintItem",
             "VLToolbarItemShare", "VLToolbarFeedbackItem" }) {
        auto *button = qobject_cast<QAbstractButton *>(w.itemView(QString::fromLatin1(identifier)));
        ASSERT_TRUE(button) << identifier;
        EXPECT_FALSE(button->icon().isNull()) << identifier;
        EXPECT_TRUE(button->text().isEmpty()) << identifier;
        EXPECT_FALSE(button->toolTip().isEmpty()) << identifier;
        EXPECT_NE(button->toolTip(), QString::fromLatin1(identifier)) << identifier;
        EXPECT_GE(button->width(), 31) << identifier;
        EXPECT_LE(button->width(), 47) << identifier;
    }
    EXPECT_EQ(c.zoomButton()->width(), 65);
    EXPECT_GE(c.statusView()->width(), 150);
    EXPECT_LE(c.statusView()->width(), 500);

    // In a window wide enough, the status field takes its full width in the
    // middle of the toolbar.
    c.window()->resize(1700, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const int middle = c.statusView()->mapTo(c.toolbar(), c.statusView()->rect().center()).x();
        return c.statusView()->width() == 500 && std::abs(middle - c.toolbar()->width() / 2) <= 8;
    }, 2000)) << "status field at " << c.statusView()->x() << " (" << c.statusView()->width() << " wide, centring space "
                      << c.centerSpaceToolbarItem()->width() << " at " << c.centerSpaceToolbarItem()->centeringView()->x()
                      << ") in a toolbar " << c.toolbar()->width() << " wide";
}

TEST(DocumentToolbar, ItemsMadeByIdentifier)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    EXPECT_EQ(c.itemForItemIdentifier(QStringLiteral("VLToolbarNoSuchItem")), nullptr);
    const QStringList allowed = VLDocumentWindowController::toolbarAllowedItemIdentifiers();
    EXPECT_TRUE(allowed.contains(QStringLiteral("VLToolbarShowColorsItem")));
    EXPECT_TRUE(allowed.contains(QStringLiteral("VLToolbarShowFontsItem")));
    for (const QString &identifier : VLDocumentWindowController::toolbarDefaultItemIdentifiers())
        EXPECT_TRUE(allowed.contains(identifier)) << qPrintable(identifier);

    // The colour and font items open the application's colour and font
    // panels, beside the window.
    const struct {
        const char *identifier;
        std::function<QWidget *()> panel;
    } panelItems[] = {
        { "VLToolbarShowColorsItem", [] { return static_cast<QWidget *>(VLColorPanel::shared().panel()); } },
        { "VLToolbarShowFontsItem", [] { return static_cast<QWidget *>(VLFontPanel::shared().panel()); } },
    };
    for (const auto &[name, panel] : panelItems) {
        const QString identifier = QString::fromLatin1(name);
        panel()->hide();
        QAction *item = c.itemForItemIdentifier(identifier);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->objectName(), identifier);
        c.toolbar()->addAction(item);
        auto *button = qobject_cast<QAbstractButton *>(c.toolbar()->widgetForAction(item));
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->icon().isNull());
        c.validateToolbarItems();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(panel()->isVisible()) << qPrintable(identifier);
        EXPECT_TRUE(panel()->windowHandle() && panel()->windowHandle()->transientParent() == c.window()->windowHandle())
            << qPrintable(identifier);
        panel()->hide();
        c.removeToolbarItem(item);
    }

    // A second status item replaces the remembered one; removing it leaves
    // none remembered until the next is made.
    QAction *status = c.itemForItemIdentifier(QStringLiteral("VLToolbarStatusView"));
    ASSERT_TRUE(status);
    EXPECT_EQ(c.statusView(), static_cast<QWidgetAction *>(status)->defaultWidget());
    c.toolbar()->addAction(status);
    c.removeToolbarItem(status);
    EXPECT_EQ(c.statusView(), nullptr);
}

TEST(DocumentToolbar, ButtonsSendTheirCommandsAsValidationAllows)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    // The commands as the toolbar sends them, with a rule the test sets.
    QStringList sent;
    bool allowed = true;
    const struct {
        const char *identifier;
        const char *action;
    } buttons[] = {
        { "VLToolbarItemOptions", "showProjectOptions" },
        { "VLToolbarItemWorkingTimes", "showManageProjectCalendarsSheet" },
        { "VLToolbarPrintItem", "showPrintPreview" },
        { "VLToolbarItemShare", "onShareToolbarButtonClicked" },
        { "VLToolbarFeedbackItem", "runFeedbackPanel" },
    };
    for (const auto &button : buttons) {
        const QString action = QString::fromLatin1(button.action);
        c.registerCommand(action, [&sent, action](int) { sent.append(action); }, [&allowed](int) { return allowed; });
    }
    c.validateToolbarItems();
    for (const auto &button : buttons) {
        auto *view = qobject_cast<QAbstractButton *>(w.itemView(QString::fromLatin1(button.identifier)));
        ASSERT_TRUE(view) << button.identifier;
        ASSERT_TRUE(view->isEnabled()) << button.identifier;
        sent.clear();
        if (QString::fromLatin1(button.identifier) == QStringLiteral("VLToolbarItemShare")) {
            // The share menu opens as the button goes down.
            QTest::mousePress(view, Qt::LeftButton);
            EXPECT_EQ(sent, QStringList { QString::fromLatin1(button.action) });
            QTest::mouseRelease(view, Qt::LeftButton);
        } else {
            QTest::mouseClick(view, Qt::LeftButton);
        }
        EXPECT_EQ(sent, QStringList { QString::fromLatin1(button.action) }) << button.identifier;
    }

    // Refused by validation: disabled after the pass that a selection made
    // in the sheet brings, sending nothing.
    allowed = false;
    VLContentView *sheet = c.currentView();
    ASSERT_TRUE(sheet && sheet->gridView());
    sheet->gridView()->selectRow(1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.itemView(QStringLiteral("VLToolbarPrintItem"))->isEnabled(); }, 1000));
    sent.clear();
    for (const auto &button : buttons) {
        QWidget *view = w.itemView(QString::fromLatin1(button.identifier));
        EXPECT_FALSE(view->isEnabled()) << button.identifier;
        QTest::mouseClick(view, Qt::LeftButton);
    }
    EXPECT_TRUE(sent.isEmpty()) << qPrintable(sent.join(u','));

    // Text edited in the window locks the toolbar but for the status field;
    // a validation pass meanwhile keeps it locked; the end of the edit
    // brings every item back to its own rule.
    // Another view brings a pass too.
    allowed = true;
    c.showView(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.itemView(QStringLiteral("VLToolbarPrintItem"))->isEnabled(); }, 1000));
    auto *edit = new QLineEdit(c.window());
    edit->show();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.isTextEditingLocked(); }, 1000));
    c.validateToolbarItems();
    EXPECT_FALSE(w.itemView(QStringLiteral("VLToolbarPrintItem"))->isEnabled());
    EXPECT_FALSE(c.zoomButton()->isEnabled());
    EXPECT_FALSE(c.viewPathControl()->isEnabled());
    EXPECT_TRUE(c.statusView()->isEnabled());
    delete edit;
    c.contentLayoutView()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.isTextEditingLocked(); }, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.itemView(QStringLiteral("VLToolbarPrintItem"))->isEnabled(); }, 1000));
    EXPECT_TRUE(c.viewPathControl()->isEnabled());
}

TEST(DocumentToolbar, ZoomPopUpFollowsTheScaleFactor)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    VLToolbarPopUpButton *zoom = c.zoomButton();
    ASSERT_TRUE(zoom);
    const QStringList steps = { "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%" };
    EXPECT_EQ(toolbarTestTitles(zoom->popUpMenu()), steps);
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(zoom->popUpMenu()->actions().at(i)->data().toInt(), steps[i].chopped(1).toInt());
    ASSERT_TRUE(w.config());

    // One factor after the other, as the view's zoom changes.
    const struct {
        double factor;
        int items;
        const char *title;
        int tag;
    } cases[] = {
        { 0.8, 9, "80%", 80 },   // a ninth item for a factor off the steps
        { 0.9, 9, "90%", 90 },   // the same item retitled
        { 1.0, 8, "100%", 100 }, // the ninth item gone, 100% selected
        { 2.0, 8, "200%", 200 },
        { 0.29, 9, "29%", 29 },  // whole percent even where 0.29 × 100 < 29
        { 0.5, 8, "50%", 50 },
    };
    for (const auto &step : cases) {
        w.config()->setScaleFactor(step.factor);
        EXPECT_EQ(zoom->popUpMenu()->actions().size(), step.items) << step.factor;
        EXPECT_EQ(zoom->titleOfSelectedItem(), QString::fromLatin1(step.title)) << step.factor;
        ASSERT_TRUE(zoom->selectedItem());
        EXPECT_EQ(zoom->selectedItem()->data().toInt(), step.tag) << step.factor;
        if (step.items == 9) {
            EXPECT_EQ(zoom->popUpMenu()->actions().last(), zoom->selectedItem()) << step.factor;
        }
    }

    // Choosing an item sends its tag to the scale command; the pop-up then
    // shows the factor in force.
    w.config()->setScaleFactor(1.0);
    QList<int> tags;
    c.registerCommand(QStringLiteral("changeScale"), [&](int tag) {
        tags.append(tag);
        w.config()->setScaleFactor(tag / 100.0);
    });
    zoom->popUpMenu()->actions().at(4)->trigger();
    EXPECT_EQ(tags, QList<int> { 150 });
    EXPECT_EQ(w.config()->scaleFactor(), 1.5);
    EXPECT_EQ(zoom->titleOfSelectedItem(), QStringLiteral("150%"));
    // A refused change leaves the selection on the factor in force.
    c.registerCommand(QStringLiteral("changeScale"), [](int) {}, [](int) { return false; });
    zoom->popUpMenu()->actions().at(0)->trigger();
    EXPECT_EQ(zoom->titleOfSelectedItem(), QStringLiteral("150%"));

    // Another view brings its own factor.
    w.config()->setScaleFactor(0.75);
    const QString before = VLPresentation::of(w.document->plan()).currentViewName();
    c.showView(before == VLPresentation::standartViewNames().value(2) ? 0 : 2);
    ASSERT_NE(VLPresentation::of(w.document->plan()).currentViewName(), before);
    EXPECT_EQ(zoom->titleOfSelectedItem(),
        VLLocalizedString(VLStandardStringTable, QStringLiteral("VLZoomPercent")).arg(int(w.config()->scaleFactor() * 100)));
}

TEST(DocumentToolbar, FilterPopUpShowsTheFilterMenuAndItsChoice)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    VLToolbarPopUpButton *filter = c.filterButton();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->popUpMenu(), c.filterMenu());
    EXPECT_EQ(filter->titleOfSelectedItem(), VLLocalizedString(VLStandardStringTable, QStringLiteral("NoneFilter")));

    // A filter chosen from the pop-up's menu filters the plan and titles the
    // pop-up; "No Filter" takes it away again.
    QAction *chosen = nullptr;
    for (QAction *item : c.filterMenu()->actions()) {
        if (item->isSeparator() || item->data().toString().isEmpty())
            continue;
        const auto filters = w.document->plan().filters();
        const auto found = std::find_if(filters.cbegin(), filters.cend(),
            [item](const auto &f) { return f->name() == item->data().toString(); });
        if (found != filters.cend() && !(*found)->needsParamEntry()) {
            chosen = item;
            break;
        }
    }
    ASSERT_TRUE(chosen);
    const QString title = chosen->text();
    chosen->trigger();
    ASSERT_TRUE(w.document->plan().currentFilter());
    EXPECT_EQ(filter->titleOfSelectedItem(), title);
    c.filterMenu()->actions().first()->trigger();
    EXPECT_FALSE(w.document->plan().currentFilter());
    EXPECT_EQ(filter->titleOfSelectedItem(), VLLocalizedString(VLStandardStringTable, QStringLiteral("NoneFilter")));
}

TEST(DocumentToolbar, PopUpsAreReachedByTabAndOpenFromTheKeyboard)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    // Both pop-ups enabled, whatever else their commands do.
    for (const QString &action : { QStringLiteral("changeScale"), QStringLiteral("onFilterClicked") }) {
        if (!c.hasCommand(action))
            c.registerCommand(action, [](int) {});
    }
    c.validateToolbarItems();
    ASSERT_TRUE(c.filterButton()->isEnabled());
    ASSERT_TRUE(c.zoomButton()->isEnabled());
    EXPECT_TRUE(c.zoomButton()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(c.filterButton()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(c.viewPathControl()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(c.statusView()->focusPolicy() & Qt::TabFocus);

    // Tab walks from the path control to the filter and zoom pop-ups.
    c.viewPathControl()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.viewPathControl()->hasFocus(); }, 1000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(c.filterButton()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(c.zoomButton()->hasFocus());

    // Down opens the zoom menu; Escape closes it.
    QMenu *menu = c.zoomButton()->popUpMenu();
    QTimer::singleShot(0, menu, [menu] {
        EXPECT_TRUE(menu->isVisible());
        menu->close();
    });
    QTest::keyClick(c.zoomButton(), Qt::Key_Down);
    EXPECT_FALSE(menu->isVisible());
}

TEST(DocumentToolbar, ViewsItemComesAndGoesWithTheViewsOutline)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    ASSERT_TRUE(c.viewPathToolbarItem());
    c.navigationContainer()->setSelectedIndex(VLNavigationViewsPage);
    EXPECT_EQ(w.itemIdentifiers().first(), QStringLiteral("VLToolbarItemViews"));

    // Opening the panel on its outline takes the path control out.
    c.showNavigationContainer();
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    EXPECT_EQ(c.viewPathToolbarItem(), nullptr);
    EXPECT_EQ(c.viewPathControl(), nullptr);
    EXPECT_EQ(w.itemIdentifiers().first(), QStringLiteral("VLToolbarItemFilter"));
    EXPECT_FALSE(w.itemIdentifiers().contains(QStringLiteral("VLToolbarItemViews")));

    // The messages page brings a fresh one back at the front.
    c.navigationContainer()->setSelectedIndex(VLNavigationMessagesPage);
    ASSERT_TRUE(c.viewPathToolbarItem());
    EXPECT_EQ(w.itemIdentifiers().first(), QStringLiteral("VLToolbarItemViews"));
    EXPECT_EQ(w.itemIdentifiers().count(QStringLiteral("VLToolbarItemViews")), 1);
    ASSERT_TRUE(c.viewPathControl());
    EXPECT_EQ(c.viewPathControl()->viewCell().identifierOfSelectedItem(),
        VLPresentation::of(w.document->plan()).currentViewName());
    // In the Tab order where the old one was: before the filter pop-up.
    EXPECT_EQ(c.viewPathControl()->nextInFocusChain(), c.filterButton());

    // Back on the outline it goes; hiding the panel brings it back once.
    c.navigationContainer()->setSelectedIndex(VLNavigationViewsPage);
    EXPECT_EQ(c.viewPathToolbarItem(), nullptr);
    c.hideNavigationContainer();
    // Still there while the panel slides away.
    EXPECT_EQ(c.viewPathToolbarItem(), nullptr);
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    ASSERT_TRUE(c.viewPathToolbarItem());
    EXPECT_EQ(w.itemIdentifiers(), VLDocumentWindowController::toolbarDefaultItemIdentifiers());

    // A view switched from the fresh path control switches the plan's view.
    const QString before = VLPresentation::of(w.document->plan()).currentViewName();
    VLPathPopUp &views = c.viewPathControl()->viewCell();
    const int other = views.identifiers().indexOf(before) == 0 ? 1 : 0;
    views.chooseItemAtIndex(other);
    EXPECT_EQ(VLPresentation::of(w.document->plan()).currentViewName(), views.identifiers().at(other));
}

TEST(DocumentToolbar, WorkspaceSegmentsToggleThePanelsAndFollowThem)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    VLSegmentedControl *layout = c.workspaceLayout();
    ASSERT_TRUE(layout);
    ASSERT_FALSE(c.isNavigationContainerVisibel());
    ASSERT_TRUE(c.isInspectorContainerVisible());
    c.validateToolbarItems();
    EXPECT_FALSE(layout->isSelected(0));
    EXPECT_FALSE(layout->isSelected(1));
    EXPECT_TRUE(layout->isSelected(2));
    // The Gantt chart has a summary-graph area to show.
    EXPECT_TRUE(layout->cell().isEnabled(1));
    EXPECT_TRUE(layout->cell().isEnabled(0));
    EXPECT_TRUE(layout->cell().isEnabled(2));
    for (int segment = 0; segment < 3; ++segment)
        EXPECT_FALSE(layout->cell().toolTip(segment).isEmpty()) << segment;

    const auto click = [layout](int segment) {
        QTest::mouseClick(layout, Qt::LeftButton, {}, layout->segmentRects().at(segment).center().toPoint());
    };
    click(0);
    EXPECT_TRUE(layout->isSelected(0));
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    EXPECT_TRUE(layout->isSelected(0));

    click(2);
    // Off as the side starts to slide away, and hidden at the end.
    EXPECT_FALSE(layout->isSelected(2));
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    EXPECT_FALSE(c.isInspectorContainerVisible());
    EXPECT_FALSE(layout->isSelected(2));

    // The middle segment shows the summary-graph area and hides it again.
    click(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layout->isSelected(1) && c.isAuxAreaVisible(); }, 3000));
    click(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !layout->isSelected(1) && !c.isAuxAreaVisible(); }, 3000));

    // The panels toggled another way: the segments follow.
    c.toggleNavigationContainerVisibility();
    c.showInspectorContainer();
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    EXPECT_FALSE(layout->isSelected(0));
    EXPECT_TRUE(layout->isSelected(2));
    EXPECT_TRUE(c.performCommand(QStringLiteral("onWorkspaceLayoutChanged"), 2));
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    EXPECT_FALSE(c.isInspectorContainerVisible());
    EXPECT_FALSE(layout->isSelected(2));
}

TEST(DocumentToolbar, StatusFieldIconsOpenTheMessages)
{
    TOOLBAR_TEST_OPEN(w);
    VLDocumentWindowController &c = *w.controller;
    VLToolbarStatusView *status = c.statusView();
    ASSERT_TRUE(status);
    status->setStatusString(QStringLiteral("Scheduled"), 2, 0, false);
    status->repaint();
    const QRectF icon = status->lastLayout().errorRect;
    ASSERT_FALSE(icon.isEmpty());
    QTest::mouseClick(status, Qt::LeftButton, {}, icon.center().toPoint());
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    EXPECT_EQ(c.navigationContainer()->selectedIndex(), int(VLNavigationMessagesPage));
    ASSERT_TRUE(toolbarTestAnimationEnds(c));
    // The messages page shows: the path control stays.
    EXPECT_TRUE(c.viewPathToolbarItem());
}
