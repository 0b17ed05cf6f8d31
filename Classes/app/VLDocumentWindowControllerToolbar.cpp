// The document window's toolbar: its items in their order, each wired to
// the window's commands.
#include "VLDocumentWindowController.h"

void VLDocumentWindowController::buildToolbar()
{
}
