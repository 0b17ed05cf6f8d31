#include "VLPrintTokenTextObject.h"

#include "VLLocalizedString.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLSharedColors.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextDocument>

#include <cmath>

namespace
{

struct Token {
    QString caption;
    QFont font;
    QColor color;
};

Token tokenOf(const QTextFormat &format, QTextDocument *document)
{
    Token token;
    const auto cell = VLPrintTokenAttachmentCell::fromCharFormat(format.toCharFormat());
    if (!cell || cell->fieldName().isEmpty())
        return token;
    token.caption = VLPrintTokenTextObject::captionForField(cell->fieldName());
    token.font = fontAttribute(cell->textAttributes()).value_or(document ? document->defaultFont() : QFont());
    token.color = foregroundColorAttribute(cell->textAttributes());
    if (!token.color.isValid())
        token.color = VLTextColor();
    return token;
}

} // namespace

VLPrintTokenTextObject::VLPrintTokenTextObject(QObject *parent)
    : QObject(parent)
{
}

void VLPrintTokenTextObject::install(QTextDocument &document)
{
    auto *layout = document.documentLayout();
    if (!layout->handlerForObject(VLPrintTokenObjectType))
        layout->registerHandler(VLPrintTokenObjectType, new VLPrintTokenTextObject(&document));
}

QPaintDevice *VLPrintTokenTextObject::pointLayoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
        return image;
    }();
    return &device;
}

QString VLPrintTokenTextObject::captionForField(const QString &fieldName)
{
    return VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"), fieldName + QStringLiteral("Caption"),
        fieldName);
}

QSizeF VLPrintTokenTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const Token token = tokenOf(format, document);
    if (token.caption.isEmpty())
        return QSizeF(8, 8);
    const QFontMetricsF metrics(token.font, document ? document->documentLayout()->paintDevice() : nullptr);
    return QSizeF(metrics.horizontalAdvance(token.caption) + 6, metrics.height() - 2);
}

void VLPrintTokenTextObject::drawObject(
    QPainter *painter, const QRectF &rect, QTextDocument *document, int, const QTextFormat &format)
{
    const Token token = tokenOf(format, document);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(rect, 2, 2);
    painter->fillPath(shape, VLLightSelectionColor());
    if (!token.caption.isEmpty()) {
        // The caption was measured on the document's layout device; drawn on
        // a device of another resolution it keeps the size it was given.
        QFont font = token.font;
        const QPaintDevice *layoutDevice = document ? document->documentLayout()->paintDevice() : nullptr;
        if (layoutDevice && painter->device() && font.pointSizeF() > 0) {
            const double ratio = double(layoutDevice->logicalDpiY()) / double(painter->device()->logicalDpiY());
            if (ratio > 0 && ratio != 1)
                font.setPointSizeF(font.pointSizeF() * ratio);
        }
        painter->setFont(font);
        painter->setPen(token.color);
        painter->drawText(rect.adjusted(2, -1, 0, 1), Qt::AlignLeft | Qt::AlignVCenter, token.caption);
    }
    painter->restore();
}
