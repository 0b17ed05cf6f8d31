// A widget rendered into a picture at a device pixel ratio, as the screenshot
// programs save them for people to look at. The fill shows through wherever
// the widget paints nothing (magenta makes such holes stand out).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

inline QImage widgetPicture(QWidget *widget, qreal ratio, const QColor &fill = Qt::transparent)
{
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    QPainter painter(&image);
    widget->render(&painter);
    painter.end();
    return image;
}

// Saves the picture as PNG; false when the file could not be written.
inline bool saveWidgetPicture(QWidget *widget, const QString &path, qreal ratio, const QColor &fill = Qt::transparent)
{
    return widgetPicture(widget, ratio, fill).save(path, "PNG");
}
