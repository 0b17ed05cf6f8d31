#include "VLPopoverTextView.h"

#include "VLSharedColors.h"

#include "VLSmallSystemFont.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

constexpr qreal popoverTextMargin = 5;

} // namespace

VLPopoverTextView::VLPopoverTextView(qreal wrapWidth, QWidget *parent)
    : QWidget(parent)
    , m_wrapWidth(wrapWidth)
{
    setFont(VLSmallSystemFont());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    tile();
}

void VLPopoverTextView::setText(const QString &text)
{
    m_text = text;
    tile();
}

QSize VLPopoverTextView::sizeForText(const QString &text, const QFont &font, qreal wrapWidth)
{
    const QFontMetricsF metrics(font);
    QSizeF size = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextExpandTabs, text).size();
    if (size.width() > wrapWidth)
        size = metrics.boundingRect(QRectF(0, 0, wrapWidth, 1000), Qt::TextWordWrap, text).size();
    return {int(std::ceil(std::max<qreal>(60, size.width()) + 2 * popoverTextMargin)),
            int(std::ceil(std::max<qreal>(13, size.height()) + 2 * popoverTextMargin))};
}

void VLPopoverTextView::tile()
{
    resize(sizeForText(m_text, font(), m_wrapWidth));
    update();
}

void VLPopoverTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(VLHUDTextColor());
    painter.setFont(font());
    const QRectF box = QRectF(rect()).adjusted(popoverTextMargin, popoverTextMargin, -popoverTextMargin,
                                               -popoverTextMargin);
    painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}
