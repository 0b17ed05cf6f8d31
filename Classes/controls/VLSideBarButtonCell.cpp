#include "VLSideBarButtonCell.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QRect VLSideBarButtonCell::imageRect(const QRect &frame)
{
    return QRect(frame.x(), frame.y() + 5, frame.width(), frame.height() - 25);
}

QRect VLSideBarButtonCell::titleRect(const QRect &frame)
{
    return QRect(frame.x(), frame.y() + frame.height() - 23, frame.width(), 20);
}

QImage VLSideBarButtonCell::darkenedImage(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage darkened = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&darkened);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(darkened.rect(), QColor(0, 0, 0, 84));
    return darkened;
}

void VLSideBarButtonCell::drawWithFrame(QPainter &painter, const QRect &frame, const QFont &font) const
{
    painter.fillRect(frame, fillColor(on));
    drawBezelWithFrame(painter, frame);

    const QImage &shown = !on && !alternateImage.isNull() ? alternateImage : image;
    if (!shown.isNull()) {
        const QRect area = imageRect(frame);
        // Shrunk to fit, never enlarged; centred in its area.
        QSizeF size = shown.deviceIndependentSize();
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.x() + (area.width() - size.width()) / 2,
                            area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, shown);
        painter.restore();
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(textColor());
    const QRect titleArea = titleRect(frame);
    painter.drawText(titleArea, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, titleArea.width()));
    painter.restore();
}

void VLSideBarButtonCell::drawBezelWithFrame(QPainter &painter, const QRect &frame) const
{
    painter.save();
    painter.fillRect(frame, fillColor(on));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int bottom = frame.y() + frame.height();
    painter.fillRect(QRect(frame.x(), bottom - 2, frame.width(), 1), QColor(37, 37, 37));
    painter.fillRect(QRect(frame.x(), bottom - 1, frame.width() - 1, 1), QColor(77, 77, 77));
    if (on) {
        // A shadow across the top edge of the selected row.
        const QRectF shadow(frame.x(), frame.y() - 1, frame.width(), 3);
        QLinearGradient gradient(shadow.topLeft(), shadow.bottomLeft());
        gradient.setColorAt(0, QColor(42, 42, 42));
        gradient.setColorAt(1, QColor(56, 56, 56));
        painter.fillRect(shadow, gradient);
    }
    const int right = frame.x() + frame.width();
    painter.fillRect(QRect(right - 2, frame.y(), 1, frame.height()), QColor(53, 53, 53, 204));
    painter.fillRect(QRect(right - 1, frame.y(), 1, frame.height()), QColor(18, 18, 18));
    painter.restore();
}
