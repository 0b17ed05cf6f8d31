// The controls gallery: one window that lays out every reusable control, so a
// person can look at them side by side (and at twice the pixel density).
// Each group of controls registers a section from its own source file.
#pragma once

#include <functional>

class QString;
class QWidget;

struct VLGallerySectionRegistration {
    // `build` returns the section's content, parented to `parent`.
    VLGallerySectionRegistration(const char *title, int order, std::function<QWidget *(QWidget *parent)> build);
};
