#include "VLApplicationPanels.h"

#include "VLDocumentController.h"
#include "VLNewsFeed.h"
#include "VLNewsWindowController.h"
#include "VLNotificationCenter.h"
#include "VLPreferencesWindowController.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTemplates.h"

#include <QCoreApplication>

namespace {
VLNotificationObserverToken g_newNewsObserver = 0;
}

void VLConnectApplicationPanels(QCoreApplication &application, VLDocumentController &controller)
{
    VLPreferencesWindowController::installTranslatorsForStoredLanguage(application, controller.userDefaults());
    controller.setTemplateChooserHandler([] { VLTemplateChooserWindowController::show(); });
    controller.setAddTemplateHandler([](const QString &path) { VLTemplates::addTemplateToTemplateChooser(path); });
    controller.addLaunchHook([] {
        // Made once for the run: its feed schedules the news checks the
        // settings allow.
        VLNewsWindowController *news = VLNewsWindowController::sharedController();
        VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
        if (g_newNewsObserver)
            center.removeObserver(g_newNewsObserver);
        g_newNewsObserver = center.addObserver(VLNewNewsAvailableNotifictaion, &news->newsfeed(),
            [](const VLNotification &) {
                if (VLNewsWindowController *window = VLNewsWindowController::sharedController())
                    window->showWindow();
            });
    });
}

void VLReleaseApplicationPanels()
{
    if (g_newNewsObserver) {
        VLNotificationCenter::defaultCenter().removeObserver(g_newNewsObserver);
        g_newNewsObserver = 0;
    }
    VLTemplateChooserWindowController::closeChooser();
    VLNewsWindowController::releaseSharedController();
}
