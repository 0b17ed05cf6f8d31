// The one focus ring every hand-drawn control shows while it has the keyboard
// focus, so that a person moving with Tab always sees where keys will go.
// It is drawn in the accent colour wherever that stands out from what lies
// under it, and in the palette's light or dark text colour where the accent
// would vanish (on an accent fill, on a dark bar).
#pragma once

#include <QtCore/QRectF>

class QColor;
class QPainter;
class QWidget;

namespace VLFocusRing {

// The ring's line width in device-independent pixels.
constexpr qreal width = 2;

// The ring colour over background: the accent when it reaches the 3:1 that
// state shapes need, else whichever of the text colours contrasts more.
QColor colorOn(const QColor &background);
// Draws the ring with its outer edge on rect, corners rounded by radius.
void draw(QPainter &painter, const QRectF &rect, qreal radius, const QColor &background);
// Whether widget shows its ring now: it holds the keyboard focus.
bool shows(const QWidget *widget);
// For a control whose own pixels are all content (a field editor laid exactly
// over the text of a cell): a ring drawn just outside it, by a sibling
// stacked under it that follows its geometry and shows while it has the
// focus. Returns that sibling (the one already there when called again); it
// goes away with the control.
QWidget *attachOutside(QWidget *control);

} // namespace VLFocusRing
