#include "VLDrawingPainter.h"

#include "VLDrawingRecord.h"

#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <cmath>

QList<VLDrawnFigure> VLDrawing::figuresOf(VLDrawnPart part) const
{
    QList<VLDrawnFigure> found;
    for (const VLDrawnFigure &figure : figures) {
        if (figure.part == part)
            found.append(figure);
    }
    return found;
}

QRectF VLDrawing::bounds() const
{
    QRectF united;
    for (const VLDrawnFigure &figure : figures)
        united = united.united(figure.bounds());
    for (const VLDrawnText &text : texts)
        united = united.united(text.rect);
    return united;
}

namespace
{

// Fonts of the styles are measured at one unit per point; the painter's
// device may have any resolution.
QFont deviceFont(const QFont &font, const QPaintDevice *device)
{
    QFont scaled = font;
    const int dpi = device ? device->logicalDpiY() : 72;
    if (dpi > 0 && font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * 72.0 / dpi);
    return scaled;
}

void paintFigure(QPainter &painter, const VLDrawnFigure &figure)
{
    painter.save();
    if (!figure.clip.isNull())
        painter.setClipRect(figure.clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, figure.antialiased);
    if (figure.underColor.isValid())
        painter.fillPath(figure.path, figure.underColor);
    if (figure.fillColor.isValid())
        painter.fillPath(figure.path, figure.fillColor);
    if (figure.strokeColor.isValid()) {
        QPen pen(figure.strokeColor, figure.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (!figure.dashPattern.isEmpty() && figure.lineWidth > 0) {
            // Qt counts dashes in line widths; the records give them in points.
            QList<qreal> dashes;
            for (qreal dash : figure.dashPattern)
                dashes.append(dash / figure.lineWidth);
            pen.setDashPattern(dashes);
        }
        painter.strokePath(figure.path, pen);
    }
    painter.restore();
}

void paintText(QPainter &painter, const VLDrawnText &text)
{
    if (text.text.isEmpty())
        return;
    painter.save();
    if (!text.clip.isNull())
        painter.setClipRect(text.clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (const auto font = fontAttribute(text.attributes))
        painter.setFont(deviceFont(*font, painter.device()));
    const QRectF frame(text.rect.topLeft(), QSizeF(std::max<qreal>(text.rect.width(), 1) + 2, text.rect.height() + 2));
    if (const auto shadow = shadowAttribute(text.attributes)) {
        const QPointF offset(shadow->offset.x(), text.flipShadow ? -shadow->offset.y() : shadow->offset.y());
        painter.setPen(shadow->color);
        painter.drawText(frame.translated(offset), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text.text);
    }
    const QColor color = foregroundColorAttribute(text.attributes);
    painter.setPen(color.isValid() ? color : QColor(Qt::black));
    painter.drawText(frame, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text.text);
    painter.restore();
}

void paintFigures(QPainter &painter, const VLDrawing &drawing)
{
    for (const VLDrawnFigure &figure : drawing.figures)
        paintFigure(painter, figure);
}

// Blurs the alpha of a premultiplied image in place with three box passes
// of the radius, which come close to a gaussian blur.
void blurAlpha(QImage &image, int radius)
{
    if (radius <= 0)
        return;
    const int width = image.width();
    const int height = image.height();
    QList<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int outer = horizontal ? height : width;
            const int inner = horizontal ? width : height;
            line.resize(inner);
            for (int o = 0; o < outer; ++o) {
                auto pixel = [&](int i) -> QRgb & {
                    const int x = horizontal ? i : o;
                    const int y = horizontal ? o : i;
                    return reinterpret_cast<QRgb *>(image.scanLine(y))[x];
                };
                for (int i = 0; i < inner; ++i)
                    line[i] = qAlpha(pixel(i));
                int sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += line[std::clamp(i, 0, inner - 1)];
                const int span = 2 * radius + 1;
                for (int i = 0; i < inner; ++i) {
                    const int alpha = sum / span;
                    const QRgb old = pixel(i);
                    // The colour channels stay premultiplied with the new alpha.
                    const int oldAlpha = qAlpha(old);
                    const auto channel = [&](int value) { return oldAlpha ? value * alpha / oldAlpha : 0; };
                    pixel(i) = qRgba(channel(qRed(old)), channel(qGreen(old)), channel(qBlue(old)), alpha);
                    sum += line[std::min(i + radius + 1, inner - 1)] - line[std::max(i - radius, 0)];
                }
            }
        }
    }
}

// The figures go onto a layer; the layer's shape, in the shadow's colour
// and blurred, is painted at the shadow's offset below the layer itself.
void paintWithShadow(QPainter &painter, const VLDrawing &drawing, const VLShadow &shadow)
{
    const qreal scale = std::max<qreal>(std::abs(painter.worldTransform().m11()), 0.01);
    const qreal margin = shadow.blurRadius + 2;
    const QRectF area = drawing.bounds().adjusted(-margin, -margin, margin, margin);
    const QSize size(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)));
    if (size.isEmpty() || size.width() > 16384 || size.height() > 16384) {
        paintFigures(painter, drawing);
        return;
    }
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.scale(scale, scale);
        layerPainter.translate(-area.topLeft());
        paintFigures(layerPainter, drawing);
    }
    QImage shadowImage = layer;
    {
        QPainter tint(&shadowImage);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadowImage.rect(), shadow.color);
    }
    blurAlpha(shadowImage, int(std::round(shadow.blurRadius * scale / 2)));
    painter.drawImage(area.translated(shadow.offset), shadowImage);
    painter.drawImage(area, layer);
}

} // namespace

void VLDrawingPainter::paint(QPainter &painter, const VLDrawing &drawing)
{
    if (drawing.shadow && drawing.shadow->color.alpha() > 0 && !drawing.figures.isEmpty())
        paintWithShadow(painter, drawing, *drawing.shadow);
    else
        paintFigures(painter, drawing);
    for (const VLDrawnText &text : drawing.texts)
        paintText(painter, text);
}

void VLDrawingPainter::paint(QPainter &painter, const QList<VLDrawing> &drawings)
{
    for (const VLDrawing &drawing : drawings)
        paint(painter, drawing);
}
