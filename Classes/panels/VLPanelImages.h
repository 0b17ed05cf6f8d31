// The named images of the side-panel pages: tab images, the navigation
// outline's table images, and the messages list's group and entry images.
// They are drawn here (simple silhouettes at 16 points, for scale 1 and 2);
// the tab bar tints tab images itself, the lists show the others in colour.
#pragma once

#include <QtGui/QIcon>
#include <QtCore/QString>

// The image under that name; a null icon for a name the panels do not draw.
QIcon VLPanelImageNamed(const QString &name);
