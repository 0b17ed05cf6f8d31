// Drawing a grid cell into a white image at a device pixel ratio and reading
// where it put ink, in points.
#pragma once

#include "VLTextGridCell.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

// The cell drawn (without a view) into a white image of the size in points.
inline QImage gridCellDrawn(VLTextGridCell &cell, const QRectF &cellRect, qreal dpr, QSize points = QSize(120, 60))
{
    QImage image(points * dpr, QImage::Format_ARGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    cell.drawWithFrame(cellRect, nullptr, painter);
    return image;
}

inline QColor gridCellPixel(const QImage &image, QPointF point)
{
    return image.pixelColor((point * image.devicePixelRatio()).toPoint());
}

// Whether any pixel inside the rectangle (points) is dark.
inline bool gridCellHasDarkInk(const QImage &image, const QRectF &rect)
{
    const qreal dpr = image.devicePixelRatio();
    const QRect pixels = QRectF(rect.topLeft() * dpr, rect.size() * dpr).toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}
