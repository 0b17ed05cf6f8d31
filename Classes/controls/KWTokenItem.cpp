#include "KWTokenItem.h"

#include "VLControlColors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
QRectF tokenItemIntegral(const QRectF &rect)
{
    const double left = std::floor(rect.left());
    const double top = std::floor(rect.top());
    return QRectF(left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top);
}
} // namespace

KWTokenItem::KWTokenItem()
{
    setControlSize(0);
}

void KWTokenItem::setControlSize(unsigned size)
{
    m_controlSize = size;
    m_titleFont = QGuiApplication::font();
    if (size != 0)
        m_titleFont.setPointSizeF(std::max(1.0, m_titleFont.pointSizeF() - 2));
}

QSizeF KWTokenItem::cellSize() const
{
    const QFontMetricsF metrics(m_titleFont);
    const QSizeF title(metrics.horizontalAdvance(m_title), metrics.height());
    return cellSizeForTitleSize(QSizeF(title.width() + 2, title.height()));
}

QSizeF KWTokenItem::cellSizeForTitleSize(const QSizeF &titleSize) const
{
    double width = titleSize.width() + 8;
    if (m_hasMenu)
        width += 10;
    // The text line and room above and below it inside the token's outline,
    // which stops a point above the cell's bottom: descenders stay clear of
    // the edge.
    const double height = titleSize.height() + 4;
    // Room for a square icon as high as the token.
    if (!m_image.isNull())
        width += height;
    return QSizeF(std::ceil(width), std::ceil(height));
}

QRectF KWTokenItem::titleRectForBounds(const QRectF &bounds) const
{
    double x = bounds.x();
    double width = bounds.width();
    const double height = bounds.height();
    if (!m_image.isNull()) {
        x += height + 1;
        width -= height + 1;
    }
    if (m_hasMenu)
        width -= 10;
    return QRectF(x, bounds.y() - 1, std::max(width, 8.0), height);
}

QRectF KWTokenItem::imageRectForBounds(const QRectF &bounds) const
{
    if (m_image.isNull())
        return QRectF();
    return QRectF(bounds.x() + 4, bounds.y() - 1, bounds.height(), bounds.height()).adjusted(2, 2, -2, -2);
}

QRectF KWTokenItem::buttonRectForBounds(const QRectF &bounds) const
{
    if (!m_hasMenu)
        return QRectF();
    return tokenItemIntegral(QRectF(bounds.x() + bounds.width() - 14, bounds.y() + (bounds.height() - 5) / 2, 6, 4));
}

QPainterPath KWTokenItem::tokenPathForBounds(const QRectF &bounds) const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(bounds.x() + 2, bounds.y(), bounds.width() - 4, bounds.height() - 1), 2, 2);
    return path;
}

QColor KWTokenItem::tokenFillColorForDrawingMode() const
{
    return m_drawingMode == Selected ? VLControlColors::alternateSelectedControlColor()
                                     : VLControlColors::selectedControlColor();
}

QColor KWTokenItem::tokenStrokeColorForDrawingMode() const
{
    return m_drawingMode == Hover ? VLControlColors::alternateSelectedControlColor() : QColor();
}

QColor KWTokenItem::tokenTitleColorForDrawingMode() const
{
    return m_drawingMode == Selected ? VLControlColors::alternateSelectedControlTextColor()
                                     : VLControlColors::controlTextColor();
}

void KWTokenItem::drawWithFrame(QPainter &painter, const QRectF &frame) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = tokenPathForBounds(frame);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.fillPath(path, tokenFillColorForDrawingMode());
    if (const QColor stroke = tokenStrokeColorForDrawingMode(); stroke.isValid()) {
        // Twice as wide as shown: the clip keeps the inner half.
        painter.strokePath(path, QPen(stroke, 2));
    }
    drawImageWithFrame(painter, frame);
    drawTitleWithFrame(painter, frame);
    if (m_hasMenu)
        drawDownButtonWithFrame(painter, frame);
    painter.restore();
}

void KWTokenItem::drawImageWithFrame(QPainter &painter, const QRectF &frame) const
{
    const QRectF target = imageRectForBounds(frame);
    if (target.isEmpty())
        return;
    // Scaled down only, keeping its proportions, at the left of its square.
    QSizeF size = m_image.deviceIndependentSize();
    if (size.width() > target.width() || size.height() > target.height())
        size.scale(target.size(), Qt::KeepAspectRatio);
    const QRectF placed(target.x(), target.y() + (target.height() - size.height()) / 2, size.width(), size.height());
    painter.drawImage(placed, m_image);
}

void KWTokenItem::drawTitleWithFrame(QPainter &painter, const QRectF &frame) const
{
    // Centred in the token's outline (a point shorter than the frame).
    QRectF titleRect = titleRectForBounds(frame).adjusted(4, 0, 0, 0);
    titleRect.setTop(frame.top());
    titleRect.setHeight(frame.height() - 1);
    painter.setFont(m_titleFont);
    painter.setPen(tokenTitleColorForDrawingMode());
    const QString shown = QFontMetricsF(m_titleFont).elidedText(m_title, Qt::ElideRight, titleRect.width());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void KWTokenItem::drawDownButtonWithFrame(QPainter &painter, const QRectF &frame) const
{
    const QRectF button = buttonRectForBounds(frame);
    QPainterPath chevron;
    chevron.moveTo(button.topLeft());
    chevron.lineTo(button.center().x(), button.bottom());
    chevron.lineTo(button.topRight());
    painter.setPen(QPen(tokenTitleColorForDrawingMode(), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}
