// The document window's longer commands: the status line, export, the
// previews that take the window's content, imports, saving as a template,
// sharing and feedback.
#include "VLDocumentWindowController.h"

#include "VLSharingService.h"

#include <QtCore/QDir>
#include <QtGui/QIcon>
#include <QtWidgets/QMenu>

namespace {

// What the sharing services are asked about: one plan file.
QStringList sharingSampleItems()
{
    return { QDir::temp().filePath(QStringLiteral("Untitled.vlp3")) };
}

} // namespace

void VLDocumentWindowController::buildSharingMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->clear();
    int tag = 1;
    for (VLSharingService *service : VLSharingService::sharingServicesForItems(sharingSampleItems())) {
        QAction *item = menu->addAction(QIcon::fromTheme(service->iconName()), service->title());
        bindCommand(item, QStringLiteral("shareCopy"), tag++);
    }
}

void VLDocumentWindowController::registerDocumentCommands()
{
}
