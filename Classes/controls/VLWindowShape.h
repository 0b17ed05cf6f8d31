// Frameless windows with a rounded or pointed outline (popovers, the own
// menu) leave the pixels outside their outline transparent. A window system
// that cannot show translucent windows (an X11 desktop without a compositing
// manager) shows those pixels black; there such a window is cut to its
// outline with a mask instead, an opaque shape with the same edges.
#pragma once

#include <optional>

class QPainterPath;
class QWidget;

// Whether top-level windows can be translucent now: under X11 only while a
// compositing manager runs; on every other platform always.
bool VLWindowSystemShowsTranslucency();
// Replaces the answer above (for tests); no value asks the window system again.
void VLSetWindowSystemShowsTranslucency(std::optional<bool> shows);
// Cuts window to outline (in its own coordinates) where translucency is
// missing, and takes any such mask off where it is not.
void VLShapeWindowToOutline(QWidget *window, const QPainterPath &outline);
