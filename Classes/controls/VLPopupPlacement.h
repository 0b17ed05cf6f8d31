// Where a drop-down or popover goes beside the rectangle it belongs to, in
// global y-down coordinates: below the anchor with a gap, above it when
// there is no room below and room above, and always pulled back inside the
// screen's available area.
#pragma once

#include <QRect>

QRect VLPopupFrameBelowOrAbove(const QRect &anchor, const QSize &size, const QRect &screen, int gap);
