// The reason a sheet or page shows beside a refused field: the text of the
// shared error popover while it is up, else nothing.
#pragma once

#include "VLErrorPopover.h"
#include "VLPopoverTextView.h"

#include <QtCore/QString>

inline QString sheetRefusalShown()
{
    VLErrorPopover *popover = VLErrorPopover::sharedPopover();
    return popover->isShown() ? popover->errorView()->text() : QString();
}
