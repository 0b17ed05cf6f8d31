// The controls gallery: one window that lays out every reusable control, so a
// person can look at them side by side (and at twice the pixel density).
// Each group of controls registers a section from its own source file.
#pragma once

#include <functional>

class QString;
class QWidget;

// Lays every registered section out in window, in their order.
void VLBuildControlsGallery(QWidget &window);
// The first control of window's Tab chain that takes the focus now.
QWidget *VLControlsGalleryFirstStop(QWidget &window);
// The control Tab reaches after stop - 1 presses from the first (which is
// stop 1), focused; null when the window has no focus to give.
QWidget *VLControlsGalleryFocusStop(QWidget &window, int stop);

struct VLGallerySectionRegistration {
    // `build` returns the section's content, parented to `parent`.
    VLGallerySectionRegistration(const char *title, int order, std::function<QWidget *(QWidget *parent)> build);
};
