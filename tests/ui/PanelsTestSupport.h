// Shared by the tests of the bars, containers and side views: rendering a
// widget into an image at a device pixel ratio, and making a window the
// active (main) window of the offscreen application.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>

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

// One key pressed on a row of tabs that has the focus, and where the
// keyboard cursor and the selection stand after it.
struct TabKeyCase {
    const char *name;
    Qt::Key key;
    int cursor;
    int selected;
};

template<class Cursor, class Selected>
void pressTabKeys(QWidget *tabs, std::initializer_list<TabKeyCase> cases, Cursor cursor, Selected selected)
{
    for (const TabKeyCase &c : cases) {
        QTest::keyClick(tabs, c.key);
        EXPECT_EQ(cursor(), c.cursor) << c.name;
        EXPECT_EQ(selected(), c.selected) << c.name;
    }
}
