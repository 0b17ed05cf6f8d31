#include "VLBlueButtonCell.h"

#include "VLSharedColors.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

// The bezel is the one accent: a slight lift towards the bottom keeps the
// gradient's depth, and the title in the selected text colour keeps its
// contrast on both ends.
QColor VLBlueButtonCell::strokeColor()
{
    return VLAccentColor().darker(130);
}

QColor VLBlueButtonCell::gradientStartColor()
{
    return VLAccentColor().lighter(108);
}

QColor VLBlueButtonCell::gradientEndColor()
{
    return VLAccentColor();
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
