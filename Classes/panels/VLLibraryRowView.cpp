#include "VLLibraryRowView.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>

#include <cmath>

QRect VLLibraryRowView::contextFrameRect(const QRect &bounds)
{
    const QRectF inset = QRectF(bounds).adjusted(1.5, 1.5, -1.5, -1.5);
    const int left = int(std::floor(inset.left()));
    const int top = int(std::floor(inset.top()));
    const int right = int(std::ceil(inset.left() + inset.width()));
    const int bottom = int(std::ceil(inset.top() + inset.height()));
    return QRect(left, top, right - left, bottom - top);
}

void VLLibraryRowView::draw(QPainter &painter, const QRect &bounds, bool selected) const
{
    if (!m_rightMouseDown || selected)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(VLAccentColor(), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(contextFrameRect(bounds));
    painter.restore();
}
