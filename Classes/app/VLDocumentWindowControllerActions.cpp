// The document window's sheets, project commands, new entries, styles,
// timeline and zoom commands, and the rules that enable its menu items and
// toolbar items.
#include "VLDocumentWindowController.h"

void VLDocumentWindowController::registerActionCommands()
{
}

bool VLDocumentWindowController::validateUserInterfaceItem(const QString &action, int tag) const
{
    return commandRuleAllows(action, tag) && validateAction(action);
}

bool VLDocumentWindowController::validateAction(const QString &action) const
{
    return hasCommand(action);
}
