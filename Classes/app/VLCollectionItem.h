// The model of one tile of the template chooser: the picture, the caption
// under it and the template name handed on when the tile is chosen. User
// templates can be renamed and deleted; the standard ones cannot.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

class VLTemplateChooserViewController;

struct VLCollectionItem {
    bool isCustomTemplate = false;
    QImage image;
    QString caption;
    QString identifier;
    // Receives the tile's commands; not owned.
    VLTemplateChooserViewController *controller = nullptr;
};
