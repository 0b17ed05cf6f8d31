#include "VLTaskInfoView.h"

#include "VLEntryStateInfoData.h"
#include "VLSharedColors.h"
#include "VLSmallSystemFont.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace
{

// Lines of 16 points, 6 points apart, 4 points above the first and below the
// last; images at x 4, texts from x 26, 8 points right of the widest text.
constexpr double infoLineGap = 6;
constexpr double infoMargin = 4;
constexpr double infoTextLeft = 26;
constexpr double infoTextRightMargin = 8;

} // namespace

VLTaskInfoView::VLTaskInfoView(QWidget *parent)
    : QWidget(parent)
{
    setFont(VLSmallSystemFont());
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_textHeight = std::ceil(QFontMetricsF(font()).height());
    tile();
}

void VLTaskInfoView::setInfos(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos)
{
    m_infos = infos;
    tile();
}

void VLTaskInfoView::tile()
{
    m_imageRect = QRectF(infoMargin, infoMargin, m_lineHeight, m_lineHeight);
    m_textRect = QRectF(infoTextLeft, std::floor((m_lineHeight - m_textHeight) * 0.5) + infoMargin, 0, m_textHeight);
    const QFontMetricsF metrics(font());
    double height = 0;
    for (qsizetype i = 0; i < m_infos.size(); ++i) {
        if (i > 0)
            height += infoLineGap;
        height += m_lineHeight;
        const double width = m_infos.at(i) ? std::ceil(metrics.horizontalAdvance(m_infos.at(i)->infoString())) : 0;
        if (width > m_textRect.width())
            m_textRect.setWidth(width);
    }
    resize(int(std::ceil(m_textRect.width() + infoTextLeft + infoTextRightMargin)), int(height + 2 * infoMargin));
    update();
}

void VLTaskInfoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font());
    QRectF imageRect = m_imageRect;
    QRectF textRect = m_textRect;
    for (const auto &info : std::as_const(m_infos)) {
        if (info) {
            const QImage image = info->image();
            if (!image.isNull()) {
                QPainterPath frame;
                frame.addRoundedRect(imageRect.adjusted(-2, -2, 2, 2), 3, 3);
                painter.fillPath(frame, Qt::white);
                painter.drawImage(imageRect, image);
            }
            painter.setPen(VLHUDTextColor());
            painter.drawText(textRect.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                info->infoString());
        }
        imageRect.translate(0, m_lineHeight + infoLineGap);
        textRect.translate(0, m_lineHeight + infoLineGap);
    }
}
