#include "VLEntryStateInfoData.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <array>

namespace
{

const VLStartupAction entryStateInfoDataArchiveClasses([] {
    VLArchiveClassRegistry::shared().registerClass<VLEntryStateInfoData>(QStringLiteral("VLEntryStateInfoData"));
});

constexpr int kIndicatorTypeCount = 11;
constexpr int kIconSize = 16;

const std::array<const char *, kIndicatorTypeCount> kImageNames = {
    "ErrorIcon",
    "WarningIcon",
    "ConstraintIcon",
    "CustomWorkingTimeIcon",
    "CheckMarkIcon",
    "NotesIcon",
    "ResourcesIcon",
    "AttachmentIcon",
    "AttachmentBrokenIcon",
    "RecurringIcon",
    "LibraryStyleCustomIcon",
};

// The indicator images are drawn rather than shipped: small, distinct glyphs
// that read at row-header size on light and dark rows alike.
QImage drawIcon(int type)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1.5, 1.5, kIconSize - 3, kIconSize - 3);
    QPen pen(QColor(60, 60, 60), 1.2);
    painter.setPen(pen);
    switch (type) {
    case VLEntryStateInfoError: // error: red disc with a bar
        painter.setBrush(QColor(210, 40, 40));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(QPointF(8, 4), QPointF(8, 9));
        painter.drawPoint(QPointF(8, 12));
        break;
    case VLEntryStateInfoWarning: { // warning: yellow triangle
        painter.setBrush(QColor(245, 200, 40));
        painter.drawPolygon(QPolygonF({ QPointF(8, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5) }));
        painter.setPen(QPen(Qt::black, 1.6));
        painter.drawLine(QPointF(8, 6), QPointF(8, 10));
        painter.drawPoint(QPointF(8, 12.5));
        break;
    }
    case VLEntryStateInfoConstraint: // constraint: calendar page
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        painter.fillRect(QRectF(2, 2, 12, 3.5), QColor(200, 50, 50));
        painter.drawLine(QPointF(5, 9), QPointF(11, 9));
        painter.drawLine(QPointF(5, 12), QPointF(11, 12));
        break;
    case VLEntryStateInfoCustomWorkingTime: // custom working time: clock
        painter.setBrush(Qt::white);
        painter.drawEllipse(box);
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 10));
        break;
    case VLEntryStateInfoCheckMark: // complete: check mark
        painter.setPen(QPen(QColor(30, 150, 50), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({ QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4) }));
        break;
    case VLEntryStateInfoNotes: // notes: sheet with lines
        painter.setBrush(QColor(255, 245, 170));
        painter.drawRect(QRectF(3, 1.5, 10, 13));
        for (double y : { 5.0, 8.0, 11.0 })
            painter.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    case VLEntryStateInfoResources: // resources: head and shoulders
        painter.setBrush(QColor(70, 120, 200));
        painter.drawEllipse(QRectF(5, 1.5, 6, 6));
        painter.drawChord(QRectF(2, 8, 12, 12), 0, 180 * 16);
        break;
    case VLEntryStateInfoAttachment:
    case VLEntryStateInfoAttachmentBroken: { // attachment, broken with a red slash
        QPainterPath clip;
        clip.moveTo(6, 13);
        clip.lineTo(6, 4);
        clip.arcTo(QRectF(6, 1.5, 5, 5), 180, -180);
        clip.lineTo(11, 11);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(80, 80, 80), 1.5));
        painter.drawPath(clip);
        if (type == VLEntryStateInfoAttachmentBroken) {
            painter.setPen(QPen(QColor(210, 40, 40), 2));
            painter.drawLine(QPointF(2, 14), QPointF(14, 2));
        }
        break;
    }
    case VLEntryStateInfoRecurring: // recurring: circular arrow
        painter.setPen(QPen(QColor(40, 110, 180), 2));
        painter.drawArc(box.adjusted(1.5, 1.5, -1.5, -1.5), 30 * 16, 300 * 16);
        painter.setBrush(QColor(40, 110, 180));
        painter.drawPolygon(QPolygonF({ QPointF(12, 2), QPointF(14.5, 7), QPointF(9.5, 6) }));
        break;
    case VLEntryStateInfoCustomStyle: // custom style: palette
        painter.setBrush(QColor(230, 210, 170));
        painter.drawEllipse(box);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(QRectF(4, 4, 3, 3));
        painter.setBrush(QColor(40, 140, 60));
        painter.drawEllipse(QRectF(9, 4, 3, 3));
        painter.setBrush(QColor(40, 80, 200));
        painter.drawEllipse(QRectF(6.5, 9, 3, 3));
        break;
    default:
        break;
    }
    return image;
}

// Drawn once, on first use, and handed out as shared copies.
const std::array<QImage, kIndicatorTypeCount> &indicatorImages()
{
    static const std::array<QImage, kIndicatorTypeCount> images = [] {
        std::array<QImage, kIndicatorTypeCount> result;
        for (int type = 0; type < kIndicatorTypeCount; ++type)
            result[size_t(type)] = drawIcon(type);
        return result;
    }();
    return images;
}

} // namespace

QImage VLEntryStateInfoData::imageForType(qint32 type)
{
    if (type < 0 || type >= kIndicatorTypeCount)
        return QImage();
    return indicatorImages()[size_t(type)];
}

QString VLEntryStateInfoData::imageNameForType(qint32 type)
{
    if (type < 0 || type >= kIndicatorTypeCount)
        return QString();
    return QString::fromLatin1(kImageNames[size_t(type)]);
}

void VLEntryStateInfoData::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLEntryStateInfoDataInfoStringKey, m_infoString);
    coder.encodeInt32(VLEntryStateInfoDataInfoColumnTypeKey, m_type);
}

void VLEntryStateInfoData::initWithCoder(VLArchiveDecoder &coder)
{
    m_infoString = coder.decodeString(VLEntryStateInfoDataInfoStringKey);
    m_type = coder.containsValueForKey(VLEntryStateInfoDataInfoColumnTypeKey)
        ? coder.decodeInt32(VLEntryStateInfoDataInfoColumnTypeKey)
        : qint32(VLEntryStateInfoNone);
}
