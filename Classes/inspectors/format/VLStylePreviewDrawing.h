// What the style previews share: the sample text, and drawing it centred
// on one line in a cell style's text attributes, cut at its end where it
// does not fit.
#pragma once

#include "VLTextAttributes.h"

#include <QtCore/QRectF>

class QPainter;

QString VLStylePreviewSampleText();
// The rectangle the sample takes: the area inset by 5 points, as high as
// one line of the attributes' font and centred vertically in it.
QRectF VLStylePreviewTextRect(const QRectF &area, const VLTextAttributes &attributes);
void VLStylePreviewDrawText(QPainter &painter, const QString &text, const QRectF &area, const VLTextAttributes &attributes);
