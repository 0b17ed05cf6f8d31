// The font of small controls (popover texts, menu rows, drop-down lists): the
// application font at eleven thirteenths of its size, so it follows the
// user's font settings.
#pragma once

#include <QtGui/QFont>

QFont VLSmallSystemFont();
