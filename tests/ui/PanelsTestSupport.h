// Shared by the tests of the bars, containers and side views: rendering a
// widget into an image at a device pixel ratio, and making a window the
// active (main) window of the offscreen application.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

inline QImage renderPanelWidget(QWidget &widget, qreal scale)
{
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        widget.render(&painter);
    }
    return image;
}

// The colour at a point given in the widget's logical coordinates.
inline QColor panelPixel(const QImage &image, qreal x, qreal y)
{
    const qreal scale = image.devicePixelRatio();
    return image.pixelColor(int(x * scale), int(y * scale));
}

inline bool activatePanelWindow(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
