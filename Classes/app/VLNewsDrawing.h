// Small monochrome pictures of the news window and the feedback popover,
// drawn by code at scale 1 and 2 so that they stay sharp on dense screens.
#pragma once

#include <QIcon>
#include <QSize>

#include <functional>

class QPainter;

// An icon of the size in points; draw paints one scale into a cleared,
// antialiased painter in point coordinates.
QIcon VLNewsDrawnIcon(const QSize &size, const std::function<void(QPainter &)> &draw);
