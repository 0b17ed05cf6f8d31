#include "VLDayCell.h"

#include "VLControlColors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

VLDayCell::VLDayCell(const QString &title)
    : m_title(title)
    , m_textColor(VLControlColors::controlTextColor())
    , m_highlightColor(VLControlColors::alternateSelectedControlColor())
{
    // The small system font: a size below the application font.
    m_font = QGuiApplication::font();
    m_font.setPointSizeF(std::max(1.0, m_font.pointSizeF() - 2));
}

QColor VLDayCell::titleColor() const
{
    if (!m_enabled)
        return VLControlColors::disabledControlTextColor();
    if (m_highlighted)
        return VLControlColors::alternateSelectedControlTextColor();
    return m_textColor;
}

void VLDayCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame) const
{
    painter.save();
    painter.fillRect(frame, m_highlighted ? m_highlightColor : VLControlColors::controlBackgroundColor());
    // A one-point frame inside the cell's rectangle.
    painter.setPen(QPen(VLControlColors::windowFrameColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));

    QFont font = m_font;
    font.setUnderline(m_edited);
    painter.setFont(font);
    painter.setPen(titleColor());
    const qreal titleHeight = QFontMetricsF(font).height();
    const QRectF titleRect(frame.x(), frame.y() + (frame.height() - titleHeight) / 2, frame.width(), titleHeight);
    painter.setClipRect(frame);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_title);
    painter.restore();
}
