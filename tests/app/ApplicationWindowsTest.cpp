// The windows a plan window opens as a user meets them: Preferences and the
// news window placed over the plan window and wholly on its screen (and
// Escape closing Preferences), the export sheet keeping one size whichever
// tab is chosen, and the toolbar's Share following File > Share.
#include "DocumentTestSupport.h"

#include "VLApplicationController.h"
#include "VLDefaults.h"
#include "VLExportPropsController.h"
#include "VLNewsWindowController.h"
#include "VLNotificationCenter.h"
#include "VLPreferencesWindowController.h"
#include "VLSharingService.h"
#include "VLSimpleTabHeaderView.h"

#include <QAbstractButton>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

using namespace documenttest;

namespace {

// The fixture plan opened as File > Open opens it, in its window.
struct PlanWindow {
    Shell shell;
    Shell::Opened opened;
    VLDocumentWindowController *controller = nullptr;

    PlanWindow()
    {
        opened = shell.open(shell.writeFixturePlan());
        controller = opened.document ? dynamic_cast<VLDocumentWindowController *>(opened.document->controller()) : nullptr;
    }
    ~PlanWindow()
    {
        if (opened.document)
            opened.document->close();
    }
    QWidget *window() const { return controller->window(); }
    QRect available() const { return window()->screen()->availableGeometry(); }
};

// Where the plan window stands: in the middle of its screen, and pushed
// against its bottom right corner.
struct Placement {
    const char *name;
    bool corner;
};
const Placement placements[] = { { "centred plan window", false }, { "plan window in the corner", true } };

void placePlanWindow(PlanWindow &w, const Placement &placement)
{
    const QRect available = w.available();
    w.window()->resize(available.size() / 2);
    QRect frame(QPoint(), w.window()->frameGeometry().size());
    if (placement.corner)
        frame.moveBottomRight(available.bottomRight());
    else
        frame.moveCenter(available.center());
    w.window()->move(frame.topLeft());
}

// The placed window lies wholly on the plan window's screen; where it fits
// over the plan window it is centred on it; and the plan window carries it.
void expectPlacedOver(QWidget *placed, PlanWindow &w, const Placement &placement)
{
    const QRect frame = placed->frameGeometry();
    EXPECT_TRUE(w.available().contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                               << frame.height();
    if (!placement.corner) {
        const QPoint offset = frame.center() - w.window()->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    }
    ASSERT_TRUE(placed->windowHandle());
    EXPECT_EQ(placed->windowHandle()->transientParent(), w.window()->windowHandle());
}

} // namespace

TEST(ApplicationWindows, PreferencesOpenOverThePlanWindowAndEscapeClosesThem)
{
    PlanWindow w;
    ASSERT_TRUE(w.controller) << qPrintable(w.opened.error.failureReason());
    for (const Placement &placement : placements) {
        SCOPED_TRACE(placement.name);
        placePlanWindow(w, placement);
        VLPreferencesWindowController preferences;
        preferences.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preferences));
        expectPlacedOver(&preferences, w, placement);
        // Placing it keeps the size of its contents.
        EXPECT_EQ(preferences.size(), preferences.sizeHint());
        preferences.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &preferences, Qt::Key_Escape);
        EXPECT_FALSE(preferences.isVisible());
    }
}

TEST(ApplicationWindows, TheNewsWindowOpensWhollyOnThePlanWindowsScreen)
{
    PlanWindow w;
    ASSERT_TRUE(w.controller) << qPrintable(w.opened.error.failureReason());
    // A feed nobody answers: the window shows without waiting for news.
    w.shell.controller->userDefaults().setObject(QStringLiteral("http://127.0.0.1:1/feed.rss"), VLDefaultsNewsFeedURLKey);
    VLNotificationCenter center;
    for (const Placement &placement : placements) {
        SCOPED_TRACE(placement.name);
        placePlanWindow(w, placement);
        VLNewsWindowController news(w.shell.controller->userDefaults(), &center);
        news.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&news));
        expectPlacedOver(&news, w, placement);
    }
}

// The sheet is as large as its largest tab on every tab, so that its
// buttons stay where the user found them.
TEST(ApplicationWindows, TheExportSheetKeepsOneSizeAcrossItsTabs)
{
    PlanWindow w;
    ASSERT_TRUE(w.controller) << qPrintable(w.opened.error.failureReason());
    ASSERT_TRUE(w.controller->performCommand(QStringLiteral("export"), VLExportPropsController::XMLTab));
    VLExportPropsController *sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = w.window()->findChild<VLExportPropsController *>(QStringLiteral("VLExportPropsSheet"));
        return sheet && sheet->isVisible();
    }, 5000));
    QList<QSize> sizes;
    for (int tab = VLExportPropsController::XMLTab; tab <= VLExportPropsController::PDFTab; ++tab) {
        QTest::mouseClick(sheet->tabHeader()->buttons().at(tab - 1), Qt::LeftButton);
        QCoreApplication::processEvents();
        sizes.append(sheet->size());
    }
    for (int i = 1; i < sizes.size(); ++i)
        EXPECT_EQ(sizes.at(i), sizes.constFirst()) << "tab " << i + VLExportPropsController::XMLTab;
    sheet->reject();
}

// The toolbar's Share is enabled exactly when File > Share is, and offers
// the same services.
TEST(ApplicationWindows, ToolbarShareFollowsFileShare)
{
    struct TestService : VLSharingService {
        QString title() const override { return QStringLiteral("Drop Box"); }
        bool canPerformWithItems(const QStringList &) const override { return true; }
        void performWithItems(const QStringList &) override {}
    };
    PlanWindow w;
    ASSERT_TRUE(w.controller) << qPrintable(w.opened.error.failureReason());
    VLApplicationController *application = VLApplicationController::forWindow(w.window());
    ASSERT_TRUE(application);
    QAction *menuShare = findMenuItem(w.controller->window()->menuBar()->actions(), QStringLiteral("VLMenuShare"));
    ASSERT_TRUE(menuShare);
    for (const bool withService : { false, true }) {
        SCOPED_TRACE(withService ? "a service" : "no service");
        VLSharingService *added = nullptr;
        const bool desktopHasServices
            = !VLSharingService::sharingServicesForItems({ w.shell.path(QStringLiteral("a.vlp3")) }).empty();
        // A desktop with services of its own has no case without one.
        if (!withService && desktopHasServices)
            continue;
        if (withService)
            added = VLSharingService::registerService(std::make_unique<TestService>(), true);
        application->buildSharingMenues(menuShare);
        w.controller->validateToolbarItems();
        QAction *toolbarShare = w.controller->toolbarItem(QStringLiteral("VLToolbarItemShare"));
        ASSERT_TRUE(toolbarShare);
        EXPECT_EQ(toolbarShare->isEnabled(), menuShare->isEnabled());
        EXPECT_EQ(menuShare->isEnabled(), withService);
        if (withService) {
            // The same menu as File > Share.
            auto *button = qobject_cast<QAbstractButton *>(w.controller->toolbar()->widgetForAction(toolbarShare));
            ASSERT_TRUE(button);
            QTest::mousePress(button, Qt::LeftButton);
            QMenu *popup = w.window()->findChild<QMenu *>(QStringLiteral("VLShareMenu"));
            ASSERT_TRUE(popup);
            QStringList offered;
            for (QAction *item : popup->actions())
                offered.append(item->text());
            QStringList filed;
            for (QAction *item : menuShare->menu()->actions())
                filed.append(item->text());
            EXPECT_EQ(offered, filed);
            popup->close();
            QTest::mouseRelease(button, Qt::LeftButton);
            VLSharingService::unregisterService(added);
        }
    }
}
