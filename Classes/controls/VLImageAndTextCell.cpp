#include "VLImageAndTextCell.h"

#include "VLSeparatorGradient.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

constexpr int imageAndTextIndicatorSlot = 19;
constexpr int imageAndTextIndicatorSize = 16;

QSize imageAndTextImageSize(const QImage &image)
{
    return image.deviceIndependentSize().toSize();
}

} // namespace

VLImageAndTextCell::VLImageAndTextCell(const VLImageAndTextCell &other)
{
    *this = other;
}

VLImageAndTextCell &VLImageAndTextCell::operator=(const VLImageAndTextCell &other)
{
    if (this == &other)
        return *this;
    m_text = other.m_text;
    m_image = other.m_image;
    m_progressIndicator = nullptr;
    m_paddingLeft = other.m_paddingLeft;
    m_isSeparatorItem = other.m_isSeparatorItem;
    m_drawGradient = other.m_drawGradient;
    m_drawsBackground = other.m_drawsBackground;
    m_backgroundColor = other.m_backgroundColor;
    m_textColor = other.m_textColor;
    m_font = other.m_font;
    return *this;
}

QRect VLImageAndTextCell::imageFrameForCellFrame(const QRect &frame) const
{
    if (m_image.isNull())
        return QRect();
    const QSize size = imageAndTextImageSize(m_image);
    const int top = frame.y() + int(std::floor((frame.height() - size.height()) / 2.0));
    return QRect(frame.x() + 3, top, size.width(), size.height());
}

QRect VLImageAndTextCell::editFrameForCellFrame(const QRect &frame) const
{
    if (m_image.isNull())
        return frame;
    return frame.adjusted(imageAndTextImageSize(m_image).width() + 3, 0, 0, 0);
}

VLImageAndTextCell::Layout VLImageAndTextCell::layoutForCellFrame(const QRect &frame) const
{
    Layout layout;
    QRect padded = frame;
    padded.setLeft(frame.left() + int(std::lround(m_paddingLeft)));
    layout.text = padded;
    if (m_progressIndicator) {
        layout.text.setLeft(padded.left() + imageAndTextIndicatorSlot);
        layout.indicator = QRect(padded.left() + 3, padded.y(), imageAndTextIndicatorSize, imageAndTextIndicatorSize);
    } else if (!m_image.isNull()) {
        const QSize size = imageAndTextImageSize(m_image);
        layout.text.setLeft(padded.left() + size.width() + 3);
        const int top = padded.y() + int(std::floor((layout.text.height() - size.height()) / 2.0));
        layout.image = QRect(padded.left() + 3, top, size.width(), size.height());
    }
    return layout;
}

QRect VLImageAndTextCell::separatorLineForCellFrame(const QRect &frame) const
{
    if (m_drawGradient)
        return QRect(frame.x(), int(std::floor(frame.y() + frame.height() / 2.0 + 8)), frame.width(), 1);
    return QRect(frame.x(), frame.y() + frame.height() / 2, frame.width(), 1);
}

void VLImageAndTextCell::drawWithFrame(QPainter &painter, const QRect &frame, QWidget *controlView) const
{
    if (m_isSeparatorItem) {
        if (m_drawsBackground)
            painter.fillRect(frame, m_backgroundColor);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRect line = separatorLineForCellFrame(frame);
        if (m_drawGradient)
            VLSeparatorGradient().drawInRect(painter, line);
        else
            painter.fillRect(line, QColor(218, 218, 218));
        painter.restore();
        return;
    }
    const Layout layout = layoutForCellFrame(frame);
    if (m_progressIndicator) {
        if (m_drawsBackground)
            painter.fillRect(layout.text, m_backgroundColor);
        m_progressIndicator->setGeometry(layout.indicator);
        if (controlView && m_progressIndicator->parentWidget() != controlView) {
            m_progressIndicator->setParent(controlView);
            m_progressIndicator->show();
        }
    } else if (!m_image.isNull()) {
        painter.drawImage(layout.image, m_image);
    }
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    const QString shown = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, layout.text.width());
    painter.drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}
