#include "VLBlueButtonCell.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

QColor VLBlueButtonCell::strokeColor()
{
    return QColor(36, 15, 213);
}

QColor VLBlueButtonCell::gradientStartColor()
{
    return QColor(77, 116, 252);
}

QColor VLBlueButtonCell::gradientEndColor()
{
    return QColor(42, 60, 222);
}

bool VLBlueButtonCell::isHighlighted(const QWidget *controlView)
{
    if (!controlView || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    return QApplication::activeWindow() == controlView->window();
}

QRectF VLBlueButtonCell::bezelRect(const QRectF &frame)
{
    return QRectF(frame.x(), frame.y() + 1, frame.width(), frame.height() - 3);
}

void VLBlueButtonCell::drawHighlightedBezel(QPainter &painter, const QRectF &frame)
{
    const QRectF bezel = bezelRect(frame);
    QPainterPath path;
    path.addRoundedRect(bezel.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // The gradient runs up the button: the lighter blue at the bottom.
    QLinearGradient gradient(bezel.bottomLeft(), bezel.topLeft());
    gradient.setColorAt(0, gradientStartColor());
    gradient.setColorAt(1, gradientEndColor());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(path);
    painter.fillPath(path, gradient);
    painter.setPen(QPen(strokeColor(), 1));
    painter.drawPath(path);
    painter.restore();
}
