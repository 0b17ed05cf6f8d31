// Until the first controls register their sections, the gallery shows the
// menu helpers that exist, so the program and its test have something to lay out.
#include "ControlsGallery.h"

#include <QLabel>

namespace {
const VLGallerySectionRegistration menuGallerySection("Menus", 1000, [](QWidget *parent) -> QWidget * {
    return new QLabel(QStringLiteral("Menus are built with the menu helpers."), parent);
});
} // namespace
