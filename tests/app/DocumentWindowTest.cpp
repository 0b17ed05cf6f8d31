// The document window: its content area (progress while the plan is read,
// content views swapped with their hooks, the picture of what it shows), the
// lock-out of the user, the toolbar lock while text is edited, and the
// per-plan window state in the settings under the plan's GUID.
#include "DocumentWindowTestSupport.h"

#include "VLArchiveEncoder.h"
#include "VLDocumentWindow.h"
#include "VLListComboGridCells.h"
#include "VLNotificationCenter.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLProgressHUD.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

// A content view that records the hooks it is told, and when it goes.
class RecordingContentView : public VLContentView
{
public:
    RecordingContentView(QStringList *log, const QString &name)
        : VLContentView(QRect(), nullptr, nullptr)
        , m_log(log)
        , m_name(name)
    {
    }
    ~RecordingContentView() override { m_log->append(m_name + QStringLiteral(" deleted")); }
    void viewWillHide() override { m_log->append(m_name + QStringLiteral(" willHide")); }
    void viewWillShow() override
    {
        m_log->append(m_name + (parentWidget() ? QStringLiteral(" willShow in") : QStringLiteral(" willShow out")));
    }
    void viewDidShow() override
    {
        m_log->append(m_name + (parentWidget() ? QStringLiteral(" didShow in") : QStringLiteral(" didShow out")));
    }

private:
    QStringList *m_log;
    QString m_name;
};

// The window has the frame: its size, and its place give or take the frame
// the window system puts around it.
bool windowHasFrame(QWidget *window, const QRect &frame)
{
    const QRect geometry = window->geometry();
    const QPoint offset = geometry.topLeft() - frame.topLeft();
    return geometry.size() == frame.size() && std::abs(offset.x()) <= 8 && std::abs(offset.y()) <= 32;
}

} // namespace

TEST(ContentLayoutView, SwapsContentViewsWithTheirHooksAndKeepsAViewSetAgain)
{
    QStringList log;
    VLContentLayoutView layout;
    layout.resize(400, 300);
    layout.hideProgress();
    auto *first = new RecordingContentView(&log, QStringLiteral("first"));
    auto *second = new RecordingContentView(&log, QStringLiteral("second"));
    layout.setContentView(first);
    EXPECT_EQ(first->geometry(), layout.contentRect());
    layout.setContentView(first);
    layout.setContentView(second);
    EXPECT_EQ(layout.contentView(), second);
    const QStringList expected = {
        QStringLiteral("first willShow out"), QStringLiteral("first didShow in"),
        // The same view again: out and in, not deleted.
        QStringLiteral("first willHide"), QStringLiteral("first willShow out"), QStringLiteral("first didShow in"),
        QStringLiteral("first willHide"), QStringLiteral("first deleted"),
        QStringLiteral("second willShow out"), QStringLiteral("second didShow in"),
    };
    EXPECT_EQ(log, expected);
}

TEST(ContentLayoutView, ShowsOnlyTheSpinnerUntilThePlanIsRead)
{
    WindowTestServices services;
    WindowTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    // A document still being read: the window shows the progress, has no
    // content view, and does not close.
    plan.document.setDidFinishLoading(false);
    VLDocumentWindowController controller(plan.document);
    controller.showWindow();
    VLContentLayoutView *layout = controller.contentLayoutView();
    EXPECT_TRUE(layout->isShowingProgress());
    EXPECT_TRUE(layout->progressIndicator()->isVisible());
    EXPECT_TRUE(layout->progressIndicator()->isAnimating());
    EXPECT_EQ(controller.currentView(), nullptr);
    EXPECT_FALSE(controller.window()->close());
    EXPECT_TRUE(controller.window()->isVisible());

    int finished = 0;
    const auto observer = VLNotificationCenter::defaultCenter().addObserver(VLDocumentDidFinishLoadingNotification,
        static_cast<VLDocument *>(&plan.document), [&finished](const VLNotification &) { ++finished; });
    plan.document.setDidFinishLoading(true);
    controller.documentDidFinishLoading();
    VLNotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(layout->isShowingProgress());
    EXPECT_FALSE(layout->progressIndicator()->isVisible());
    ASSERT_NE(controller.currentView(), nullptr);
    EXPECT_TRUE(controller.currentView()->isVisible());
    EXPECT_EQ(controller.currentView()->displayConfig(), plan.presentation().currentConfig());

    // The preview picture shows the sheet: more than a white page.
    const QImage image = layout->imageRepresentationOfVisibleArea();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.deviceIndependentSize().toSize(), layout->size());
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 3) {
        for (int x = 0; x < image.width() && !drawn; x += 3)
            drawn = image.pixelColor(x, y) != QColor(Qt::white);
    }
    EXPECT_TRUE(drawn);
    // Once read, the document decides: its review may keep the window.
    bool allowed = false;
    controller.setShouldCloseHandler([&allowed] { return allowed; });
    EXPECT_FALSE(controller.window()->close());
    allowed = true;
    EXPECT_TRUE(controller.window()->close());
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_TRUE(services.userDefaults().objectForKey(plan.plan().guid()).isValid());
}

TEST(DocumentWindow, LockedWindowIgnoresClicksAndKeysUntilUnlocked)
{
    OpenWindow w;
    auto *window = static_cast<VLDocumentWindow *>(w.controller->window());
    auto *edit = new QLineEdit(window);
    edit->setGeometry(10, 10, 200, 24);
    edit->show();
    edit->setFocus();
    window->setUserInteractionDisabled(true);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QString());
    window->setUserInteractionDisabled(false);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
}

TEST(DocumentWindow, AbortEditingDropsTheEditInProgress)
{
    OpenWindow w;
    w.controller->showView(3);
    VLGridView *grid = w.grid();
    ASSERT_NE(grid, nullptr);
    const qint64 column = grid->indexOfColumnWithIdentifier(VLTaskNameForDisclosure) != VLGridNotFound
        ? grid->indexOfColumnWithIdentifier(VLTaskNameForDisclosure)
        : grid->indexOfColumnWithIdentifier(VLTaskName);
    ASSERT_NE(column, VLGridNotFound);
    auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(1));
    ASSERT_NE(task, nullptr);
    const QString name = task->name();
    grid->editColumn(column, 1, nullptr, true);
    ASSERT_TRUE(grid->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Renamed"));
    w.controller->abortEditing();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(task->name(), name);
}

TEST(DocumentWindow, EditingTextLocksTheToolbarButTheColourFontAndStatusItems)
{
    OpenWindow w;
    QToolBar *toolbar = w.controller->toolbar();
    QMainWindow *window = w.controller->window();
    QList<QAction *> items;
    for (const char *name : { "VLToolbarItemViews", "VLToolbarShowFontsItem", "VLToolbarStatusView" }) {
        QAction *item = toolbar->addAction(QString::fromLatin1(name));
        item->setObjectName(QString::fromLatin1(name));
        items.append(item);
    }
    auto *edit = new QLineEdit(window->centralWidget());
    edit->show();
    edit->setFocus();
    EXPECT_TRUE(w.controller->isTextEditingLocked());
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());
    w.grid()->setFocus();
    EXPECT_FALSE(w.controller->isTextEditingLocked());
    EXPECT_TRUE(items[0]->isEnabled());
}

TEST(DocumentWindowState, FirstWindowTakesTheScreenAndTheDefaultPanels)
{
    struct Case {
        const char *name;
        QVariantMap defaults;
        bool navigation, inspector, library;
        double navigationWidth, inspectorWidth, inspectorHeight;
    };
    const Case cases[] = {
        { "registered", {}, false, true, true, 250, 250, 300 },
        // A 0 stored for new windows was never set.
        { "zero widths", { { VLNavigationContainerWidthKey, 0 }, { VLInspectorContainerWidthKey, 0 },
                             { VLInspectorContainerHeightKey, 0 } },
            false, true, true, 250, 250, 300 },
        { "user's layout", { { VLNavigationContainerVisibleKey, true }, { VLNavigationContainerWidthKey, 180 },
                               { VLInspectorContainerWidthKey, 320 }, { VLLibraryContainerVisibleKey, false } },
            true, true, false, 180, 320, 300 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w(false);
        for (auto it = c.defaults.cbegin(); it != c.defaults.cend(); ++it)
            w.defaults().setObject(it.value(), it.key());
        w.controller = std::make_unique<VLDocumentWindowController>(w.plan.document);
        w.controller->showWindow();
        VLDocumentWindowController &controller = *w.controller;
        EXPECT_TRUE(windowHasFrame(controller.window(), VLDocumentWindowController::defaultWindowFrame()));
        EXPECT_EQ(controller.isNavigationContainerVisibel(), c.navigation);
        EXPECT_EQ(controller.isInspectorContainerVisible(), c.inspector);
        EXPECT_EQ(controller.isLibraryContainerVisible(), c.library);
        EXPECT_EQ(controller.navigationContainerWidth(), c.navigationWidth);
        EXPECT_EQ(controller.inspectorContainerWidth(), c.inspectorWidth);
        EXPECT_EQ(controller.inspectorContainerHeight(), c.inspectorHeight);
        EXPECT_EQ(controller.libraryContainer()->isVisible(), c.library);
    }
}

TEST(DocumentWindowState, ReopeningThePlanRestoresItsWindowUnderItsGuid)
{
    OpenWindow w;
    ASSERT_TRUE(w.plan.loaded);
    const QString guid = w.plan.plan().guid();
    ASSERT_FALSE(guid.isEmpty());
    {
        VLDocumentWindowController &c = *w.controller;
        c.showNavigationContainer();
        ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.isAnimating(); }, 2000));
        c.moveMainDivider(0, 180);
        c.moveMainDivider(1, c.mainSplitView()->width() - 321);
        c.navigationContainer()->setSelectedIndex(VLNavigationMessagesPage);
        c.libraryContainer()->setSelectedIndex(VLLibraryColumnsPage);
        c.hideLibraryContainer();
        c.showView(5);
        c.window()->setGeometry(QRect(10, 20, 700, 500));
        w.grid()->selectRow(1, false);
        c.close();
    }
    const QVariant stored = w.defaults().objectForKey(guid);
    ASSERT_EQ(stored.typeId(), QMetaType::QByteArray);

    // The plan opened again: the view is the plan's own, the panels and the
    // frame the window's.
    w.plan.presentation().setCurrentViewName(VLTaskGanttViewName);
    w.open();
    VLDocumentWindowController &c = *w.controller;
    EXPECT_TRUE(windowHasFrame(c.window(), QRect(10, 20, 700, 500)));
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    EXPECT_TRUE(c.isInspectorContainerVisible());
    EXPECT_FALSE(c.isLibraryContainerVisible());
    EXPECT_EQ(c.navigationContainerWidth(), 180);
    EXPECT_EQ(c.inspectorContainerWidth(), 320);
    EXPECT_EQ(c.navigationContainer()->selectedIndex(), VLNavigationMessagesPage);
    EXPECT_EQ(c.libraryContainer()->selectedIndex(), VLLibraryColumnsPage);
    EXPECT_EQ(w.plan.presentation().currentViewName(), VLResourceSheetViewName);
    ASSERT_NE(w.grid(), nullptr);
    EXPECT_EQ(w.grid()->selectedRows(), VLGridIndexSet({ 1 }));
}

// The settings keep the window states of the plans closed most recently;
// the oldest goes when one more is stored.
TEST(DocumentWindowState, OnlyTheMostRecentWindowStatesAreKept)
{
    OpenWindow w;
    ASSERT_TRUE(w.plan.loaded);
    const QString guid = w.plan.plan().guid();
    QStringList others;
    for (int i = 0; i < VLMaximumStoredWindowStates; ++i) {
        const QString other = QStringLiteral("other-plan-%1").arg(i);
        w.defaults().setObject(QByteArray("state"), other);
        others.append(other);
    }
    w.defaults().setObject(others, VLRecentWindowStatesKey);
    w.controller->close();

    const QStringList recent = w.defaults().objectForKey(VLRecentWindowStatesKey).toStringList();
    ASSERT_EQ(recent.size(), VLMaximumStoredWindowStates);
    EXPECT_EQ(recent.constFirst(), guid);
    EXPECT_EQ(w.defaults().objectForKey(guid).typeId(), QMetaType::QByteArray);
    EXPECT_FALSE(w.defaults().objectForKey(others.constLast()).isValid());
    EXPECT_TRUE(w.defaults().objectForKey(others.constFirst()).isValid());
    EXPECT_FALSE(recent.contains(others.constLast()));
}

TEST(DocumentWindowState, AFrameTextOrDamagedStateFallsBackSafely)
{
    struct Case {
        const char *name;
        QVariant stored;
        bool frameOnly; // else the screen's frame
        QRect frame;
    };
    VLArchiveEncoder badFrame;
    badFrame.encodeString(VLDocumentWindowFrameKey, QStringLiteral("{{1, 2}, {-5, 9999999999}}"));
    badFrame.encodeBool(VLNavigationContainerVisibleKey, true);
    badFrame.encodeDouble(VLNavigationContainerWidthKey, 1e300);
    const QByteArray badFrameData = badFrame.finishEncoding();
    const Case cases[] = {
        { "frame by name", QStringLiteral("{{30, 40}, {800, 500}}"), true, QRect(30, 40, 800, 500) },
        { "unreadable frame text", QStringLiteral("{{30, 40}"), true, VLDocumentWindowController::defaultWindowFrame() },
        { "not an archive", QByteArray("garbage, not a keyed archive"), false,
            VLDocumentWindowController::defaultWindowFrame() },
        { "truncated archive", badFrameData.left(badFrameData.size() / 2), false,
            VLDocumentWindowController::defaultWindowFrame() },
        // Readable, with values no window can take: held within limits.
        { "impossible values", badFrameData, false, VLDocumentWindowController::defaultWindowFrame() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w(false);
        w.defaults().setObject(c.stored, w.plan.plan().guid());
        w.open();
        VLDocumentWindowController &controller = *w.controller;
        EXPECT_TRUE(windowHasFrame(controller.window(), c.frame)) << controller.window()->geometry().x();
        ASSERT_NE(controller.currentView(), nullptr);
        EXPECT_LE(controller.navigationContainerWidth(), 300);
        EXPECT_GE(controller.navigationContainerWidth(), 100);
        if (c.frameOnly) {
            EXPECT_FALSE(controller.isNavigationContainerVisibel());
        }
    }
}

TEST(DocumentWindowState, WorkspaceSavedAsDefaultIsTheNextWindowsLayout)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.hideInspectorContainer();
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.isAnimating(); }, 2000));
    c.libraryContainer()->setSelectedIndex(VLLibraryResourcesPage);
    c.saveCurrentWorkspaceToDefaults();
    EXPECT_FALSE(w.defaults().boolForKey(VLInspectorContainerVisibleKey));
    EXPECT_EQ(w.defaults().integerForKey(VLCurrentSelectedLibraryKey), 0);

    WindowTestPlan other;
    VLDocumentWindowController next(other.document);
    next.showWindow();
    EXPECT_FALSE(next.isInspectorContainerVisible());
    EXPECT_FALSE(next.inspectorSplitView()->isVisible());
    EXPECT_EQ(next.libraryContainer()->selectedIndex(), VLLibraryResourcesPage);
}
