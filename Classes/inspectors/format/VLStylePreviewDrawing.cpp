#include "VLStylePreviewDrawing.h"

#include "VLFontSubstitution.h"
#include "VLLocalizedString.h"
#include "VLShadow.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace {

QFont stylePreviewFont(const VLTextAttributes &attributes)
{
    return VLRenderingFont(fontAttribute(attributes).value_or(VLDefaultCellFont()));
}

} // namespace

QString VLStylePreviewSampleText()
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Sample text"));
}

QRectF VLStylePreviewTextRect(const QRectF &area, const VLTextAttributes &attributes)
{
    const QRectF inset = area.adjusted(5, 5, -5, -5);
    const qreal height = QFontMetricsF(stylePreviewFont(attributes)).height();
    return QRectF(inset.x(), inset.y() + (inset.height() - height) * 0.5, inset.width(), height);
}

void VLStylePreviewDrawText(QPainter &painter, const QString &text, const QRectF &area, const VLTextAttributes &attributes)
{
    const QRectF rect = VLStylePreviewTextRect(area, attributes);
    const QFont font = stylePreviewFont(attributes);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    if (const std::optional<VLShadow> shadow = shadowAttribute(attributes)) {
        painter.setPen(shadow->color);
        painter.drawText(rect.translated(shadow->offset), Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    const QColor color = foregroundColorAttribute(attributes);
    painter.setPen(color.isValid() ? color : QColor(Qt::black));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter.restore();
}
