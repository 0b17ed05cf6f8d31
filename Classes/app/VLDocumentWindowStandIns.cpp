#include "VLDocumentWindowStandIns.h"

#include "VLLocalizedString.h"
#include "VLMiniToolbarView.h"
#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

const QString standInStrings = QStringLiteral("VLDocumentWindowStrings");

// Draws the glyph's silhouette into a 16-point square; only the coverage
// counts, the tab bar paints it in its own colour.
void drawPanelGlyph(QPainter &painter, VLPanelPageStandIn::Glyph glyph)
{
    using Glyph = VLPanelPageStandIn::Glyph;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPainterPath path;
    switch (glyph) {
    case Glyph::Project:
        path.addRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        for (int i = 0; i < 3; ++i)
            path.addRect(QRectF(4.5, 4.5 + i * 3, 7, 1.2));
        break;
    case Glyph::Format:
        path.addEllipse(QRectF(1, 1, 14, 14));
        path.addEllipse(QRectF(3.5, 5, 3, 3));
        path.addEllipse(QRectF(7, 3, 3, 3));
        path.addEllipse(QRectF(9.5, 7, 3, 3));
        break;
    case Glyph::Resources:
        path.addEllipse(QRectF(5, 1, 6, 6));
        path.moveTo(1.5, 15);
        path.cubicTo(1.5, 8, 14.5, 8, 14.5, 15);
        path.closeSubpath();
        break;
    case Glyph::Columns:
        for (int i = 0; i < 3; ++i)
            path.addRoundedRect(QRectF(1.5 + i * 4.7, 1.5, 3.4, 13), 0.8, 0.8);
        break;
    }
    painter.drawPath(path);
}

} // namespace

QIcon VLPanelPageStandIn::glyphIcon(Glyph glyph)
{
    return VLMiniToolbarView::drawnButtonImage([glyph](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawPanelGlyph(painter, glyph);
    });
}

VLPanelPageStandIn::VLPanelPageStandIn(const QString &title, Glyph glyph, QWidget *parent)
    : VLContainerChildView(parent)
    , m_title(title)
{
    setTabBarItem(VLTabBarItem(glyphIcon(glyph), title));
    setBackgroundColor(VLPanelGreyColor());
    // The title stands where an empty page shows its text.
    setEmptySelectionString(QString());
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
}

void VLPanelPageStandIn::paintEvent(QPaintEvent *event)
{
    VLContainerChildView::paintEvent(event);
    QPainter painter(this);
    const QRect area = rect().adjusted(16, 16, -16, -16);
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(VLTextColor());
    const int titleHeight = QFontMetrics(titleFont).height();
    const QRect titleRect(area.left(), area.center().y() - titleHeight, area.width(), titleHeight);
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, m_title);
    painter.setFont(font());
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(QRect(area.left(), titleRect.bottom() + 4, area.width(), area.bottom() - titleRect.bottom()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        VLLocalizedString(standInStrings, QStringLiteral("VLPanelPageNotYetAvailable")));
    if (hasFocus()) {
        painter.setPen(QPen(VLFocusRingColor(), 2));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
