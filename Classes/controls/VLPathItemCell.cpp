#include "VLPathItemCell.h"

#include <QPainter>

VLPathItemCell::VLPathItemCell(const QString &title, QWidget *parent)
    : QLabel(title, parent)
{
    setTextFormat(Qt::PlainText);
}

QString VLPathItemCell::displayedTextForWidth(int width) const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(width, 0));
}

QSize VLPathItemCell::minimumSizeHint() const
{
    // Any width will do: the title gives way at its end.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void VLPathItemCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, displayedTextForWidth(area.width()));
}
