#include "VLPrintInfo.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLProject.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace
{

const VLStartupAction printInfoArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLPrintInfo>(QStringLiteral("VLPrintInfo")); });

// A4 in points, long side first: new settings start in landscape.
constexpr QSizeF defaultPaperSize(842, 595);

const QString *textKeys()
{
    static const QString keys[VLPrintInfo::BandCount] = { VLPrintInfoHeaderLeftTextKey,
        VLPrintInfoHeaderMiddleTextKey, VLPrintInfoHeaderRightTextKey, VLPrintInfoFooterLeftTextKey,
        VLPrintInfoFooterMiddleTextKey, VLPrintInfoFooterRightTextKey, VLPrintInfoLegendTextKey };
    return keys;
}

const QString *imageKeys()
{
    static const QString keys[VLPrintInfo::ImageBandCount] = { VLHeaderImageKey, VLFooterImageKey, VLLegendImageKey };
    return keys;
}

const QString *repeatingColumnKeys()
{
    static const QString keys[VLPrintInfo::EntryTypeCount] = { VLPrintInfoRepeatingTaskColumnsKey,
        VLPrintInfoRepeatingResourceColumnsKey, VLPrintInfoRepeatingAssignmentsColumnsKey };
    return keys;
}

// Sizes travel as the platform writes them: the text "{width, height}".
QString sizeString(const QSizeF &size)
{
    return QStringLiteral("{%1, %2}").arg(size.width()).arg(size.height());
}

std::optional<QSizeF> sizeFromString(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\{\\s*([^,]+),\\s*([^}]+)\\}$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    bool okWidth = false;
    bool okHeight = false;
    const double width = match.captured(1).trimmed().toDouble(&okWidth);
    const double height = match.captured(2).trimmed().toDouble(&okHeight);
    if (!okWidth || !okHeight || !std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return std::nullopt;
    return QSizeF(width, height);
}

QByteArray pngData(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// A length read from the archive, or the fallback when it is no finite,
// non-negative number.
double lengthValue(const QVariant &value, double fallback)
{
    if (!VLArchiveReading::holdsNumberOrFlag(value))
        return fallback;
    const double length = value.toDouble();
    return std::isfinite(length) && length >= 0 ? length : fallback;
}

} // namespace

VLPrintInfo::VLPrintInfo(VLDocument *document)
    : m_document(document)
    , m_paperName(QStringLiteral("A4"))
    , m_paperSize(defaultPaperSize)
{
    m_texts[Legend] = VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"), QStringLiteral("Legend"),
        QStringLiteral("Legend"));
}

VLPrintInfo::~VLPrintInfo() = default;

VLPrintInfo::Ptr VLPrintInfo::copy() const
{
    auto copy = std::make_shared<VLPrintInfo>(m_document);
    copy->updateData(*this);
    return copy;
}

void VLPrintInfo::updateData(const VLPrintInfo &other)
{
    const double uiScaleFactor = m_uiScaleFactor;
    m_document = other.m_document;
    m_printerName = other.m_printerName;
    m_paperName = other.m_paperName;
    m_paperSize = other.m_paperSize;
    m_paperOrientation = other.m_paperOrientation;
    m_marginTop = other.m_marginTop;
    m_marginBottom = other.m_marginBottom;
    m_marginLeft = other.m_marginLeft;
    m_marginRight = other.m_marginRight;
    m_contentScaleType = other.m_contentScaleType;
    m_contentScaling = other.m_contentScaling;
    m_endlesPaper = other.m_endlesPaper;
    m_drawsHeader = other.m_drawsHeader;
    m_drawsFooter = other.m_drawsFooter;
    m_legendPrintType = other.m_legendPrintType;
    m_headerHeight = other.m_headerHeight;
    m_footerHeight = other.m_footerHeight;
    m_legendHeight = other.m_legendHeight;
    m_legendTextWidth = other.m_legendTextWidth;
    m_headerColumns = other.m_headerColumns;
    m_footerColumns = other.m_footerColumns;
    std::copy(std::begin(other.m_images), std::end(other.m_images), std::begin(m_images));
    std::copy(std::begin(other.m_texts), std::end(other.m_texts), std::begin(m_texts));
    std::copy(std::begin(other.m_repeatingColumns), std::end(other.m_repeatingColumns), std::begin(m_repeatingColumns));
    m_printRange = other.m_printRange;
    m_customPageNumbers = other.m_customPageNumbers;
    m_customPageNumberStart = other.m_customPageNumberStart;
    m_printEmptyPages = other.m_printEmptyPages;
    m_printTodayIndicator = other.m_printTodayIndicator;
    m_printBorderType = other.m_printBorderType;
    m_fitTimeline = other.m_fitTimeline;
    m_showAllColumns = other.m_showAllColumns;
    m_uiScaleFactor = uiScaleFactor;
}

bool VLPrintInfo::isEqual(const VLPrintInfo &other) const
{
    return m_printerName == other.m_printerName && m_paperName == other.m_paperName
        && m_paperSize == other.m_paperSize && m_paperOrientation == other.m_paperOrientation
        && m_marginTop == other.m_marginTop && m_marginBottom == other.m_marginBottom
        && m_marginLeft == other.m_marginLeft && m_marginRight == other.m_marginRight
        && m_contentScaleType == other.m_contentScaleType && m_contentScaling == other.m_contentScaling
        && m_endlesPaper == other.m_endlesPaper && m_drawsHeader == other.m_drawsHeader
        && m_drawsFooter == other.m_drawsFooter && m_legendPrintType == other.m_legendPrintType
        && m_headerHeight == other.m_headerHeight && m_footerHeight == other.m_footerHeight
        && m_legendHeight == other.m_legendHeight && m_legendTextWidth == other.m_legendTextWidth
        && m_headerColumns == other.m_headerColumns && m_footerColumns == other.m_footerColumns
        && std::equal(std::begin(m_images), std::end(m_images), std::begin(other.m_images))
        && std::equal(std::begin(m_texts), std::end(m_texts), std::begin(other.m_texts))
        && std::equal(std::begin(m_repeatingColumns), std::end(m_repeatingColumns), std::begin(other.m_repeatingColumns))
        && m_customPageNumbers == other.m_customPageNumbers
        && m_customPageNumberStart == other.m_customPageNumberStart && m_printEmptyPages == other.m_printEmptyPages
        && m_printTodayIndicator == other.m_printTodayIndicator && m_printBorderType == other.m_printBorderType
        && m_fitTimeline == other.m_fitTimeline && m_showAllColumns == other.m_showAllColumns;
}

void VLPrintInfo::setMargins(double top, double bottom, double left, double right)
{
    m_marginTop = top;
    m_marginBottom = bottom;
    m_marginLeft = left;
    m_marginRight = right;
}

QStringList VLPrintInfo::arrayForEntryType(qint32 entryType) const
{
    if (entryType < 0 || entryType >= EntryTypeCount)
        return {};
    return m_repeatingColumns[entryType];
}

void VLPrintInfo::setArrayForEntryType(qint32 entryType, const QStringList &columns)
{
    if (entryType >= 0 && entryType < EntryTypeCount)
        m_repeatingColumns[entryType] = columns;
}

void VLPrintInfo::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLPrintInfoPrinterNameKey, m_printerName);
    coder.encodeString(VLPrintInfoPaperNameKey, m_paperName);
    coder.encodeString(VLPrintInfoPaperSizeKey, sizeString(m_paperSize));
    coder.encodeInteger(VLPrintInfoPaperOrientationKey, m_paperOrientation);
    coder.encodeDouble(VLPrintInfoMarginTopKey, m_marginTop);
    coder.encodeDouble(VLPrintInfoMarginBottomKey, m_marginBottom);
    coder.encodeDouble(VLPrintInfoMarginLeftKey, m_marginLeft);
    coder.encodeDouble(VLPrintInfoMarginRightKey, m_marginRight);
    coder.encodeBool(VLPrintInfoDrawsHeaderKey, m_drawsHeader);
    coder.encodeBool(VLPrintInfoDrawsFooterKey, m_drawsFooter);
    coder.encodeInteger(VLPrintInfoHeaderColumnsKey, qint64(m_headerColumns));
    coder.encodeInteger(VLPrintInfoFooterColumnsKey, qint64(m_footerColumns));
    coder.encodeInt32(VLPrintInfoLegendPrintTypeKey, m_legendPrintType);
    coder.encodeInt32(VLPrintInfoBorderTypeKey, m_printBorderType);
    coder.encodeDouble(VLPrintInfoContentScalingKey, m_contentScaling);
    coder.encodeInt32(VLPrintInfoContentScaleTypeKey, m_contentScaleType);
    coder.encodeBool(VLPrintInfoEndlessPaperKey, m_endlesPaper);
    coder.encodeBool(VLPrintInfoCustomPageNumbersKey, m_customPageNumbers);
    coder.encodeInteger(VLPrintInfoCustomPageNumberStartKey, qint64(m_customPageNumberStart));
    coder.encodeBool(VLPrintInfoPrintEmptyPagesKey, m_printEmptyPages);
    coder.encodeBool(VLPrintInfoPrintTodayIndicatorKey, m_printTodayIndicator);
    coder.encodeBool(VLPrintInfoFitTimelineKey, m_fitTimeline);
    coder.encodeBool(VLPrintInfoShowAllColumnsKey, m_showAllColumns);
    for (int type = 0; type < EntryTypeCount; ++type)
        coder.encodeStringList(repeatingColumnKeys()[type], m_repeatingColumns[type]);
    for (int band = 0; band < ImageBandCount; ++band) {
        if (!m_images[band].isNull())
            coder.encodeData(imageKeys()[band], pngData(m_images[band]));
    }
    for (int band = 0; band < BandCount; ++band)
        coder.encodeString(textKeys()[band], m_texts[band]);
    coder.encodeDouble(VLPrintHeaderHeightKey, m_headerHeight);
    coder.encodeDouble(VLPrintFooterHeightKey, m_footerHeight);
    coder.encodeDouble(VLPrintLegendHeightKey, m_legendHeight);
    coder.encodeDouble(VLPrintLegendTextWidthKey, m_legendTextWidth);
}

void VLPrintInfo::initWithCoder(VLArchiveDecoder &coder)
{
    if (auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder))
        m_document = unarchiver->plan() ? unarchiver->plan()->document() : nullptr;
    const auto string = [&coder](const QString &key) {
        const QVariant value = coder.decodeVariant(key);
        return VLArchiveReading::holdsString(value) ? value.toString() : QString();
    };
    const auto integer = [&coder](const QString &key, qint64 fallback) {
        const QVariant value = coder.decodeVariant(key);
        return VLArchiveReading::holdsNumberOrFlag(value) ? value.toLongLong() : fallback;
    };
    const auto flag = [&coder](const QString &key) { return coder.decodeVariant(key).toBool(); };
    const auto length = [&coder](const QString &key, double fallback) {
        return lengthValue(coder.decodeVariant(key), fallback);
    };
    const VLPrintInfo defaults;

    m_printerName = string(VLPrintInfoPrinterNameKey);
    m_paperName = string(VLPrintInfoPaperNameKey);
    m_paperSize = sizeFromString(string(VLPrintInfoPaperSizeKey)).value_or(defaults.m_paperSize);
    m_paperOrientation = integer(VLPrintInfoPaperOrientationKey, 0) == 1 ? 1 : 0;
    m_marginTop = length(VLPrintInfoMarginTopKey, defaults.m_marginTop);
    m_marginBottom = length(VLPrintInfoMarginBottomKey, defaults.m_marginBottom);
    m_marginLeft = length(VLPrintInfoMarginLeftKey, defaults.m_marginLeft);
    m_marginRight = length(VLPrintInfoMarginRightKey, defaults.m_marginRight);
    m_drawsHeader = flag(VLPrintInfoDrawsHeaderKey);
    m_drawsFooter = flag(VLPrintInfoDrawsFooterKey);
    const auto columnCount = [&](const QString &key, quint64 fallback) {
        const qint64 count = integer(key, qint64(fallback));
        return count >= 1 && count <= 3 ? quint64(count) : fallback;
    };
    m_headerColumns = columnCount(VLPrintInfoHeaderColumnsKey, defaults.m_headerColumns);
    m_footerColumns = columnCount(VLPrintInfoFooterColumnsKey, defaults.m_footerColumns);
    const auto code = [&](const QString &key, qint32 last, qint32 fallback) {
        const qint64 value = integer(key, fallback);
        return value >= 0 && value <= last ? qint32(value) : fallback;
    };
    m_legendPrintType = code(VLPrintInfoLegendPrintTypeKey, 2, defaults.m_legendPrintType);
    m_printBorderType = code(VLPrintInfoBorderTypeKey, 2, defaults.m_printBorderType);
    m_contentScaleType = code(VLPrintInfoContentScaleTypeKey, 4, defaults.m_contentScaleType);
    const double scaling = length(VLPrintInfoContentScalingKey, 0);
    m_contentScaling = scaling > 0 ? scaling : defaults.m_contentScaling;
    m_endlesPaper = flag(VLPrintInfoEndlessPaperKey);
    m_customPageNumbers = flag(VLPrintInfoCustomPageNumbersKey);
    m_customPageNumberStart = quint64(std::max<qint64>(0, integer(VLPrintInfoCustomPageNumberStartKey, 1)));
    m_printEmptyPages = flag(VLPrintInfoPrintEmptyPagesKey);
    m_printTodayIndicator = flag(VLPrintInfoPrintTodayIndicatorKey);
    m_fitTimeline = flag(VLPrintInfoFitTimelineKey);
    m_showAllColumns = flag(VLPrintInfoShowAllColumnsKey);
    for (int type = 0; type < EntryTypeCount; ++type) {
        QStringList columns;
        for (const QVariant &column : coder.decodeVariant(repeatingColumnKeys()[type]).toList()) {
            if (VLArchiveReading::holdsString(column))
                columns.append(column.toString());
        }
        m_repeatingColumns[type] = columns;
    }
    for (int band = 0; band < ImageBandCount; ++band) {
        const QVariant data = coder.decodeVariant(imageKeys()[band]);
        m_images[band] = data.metaType() == QMetaType::fromType<QByteArray>()
            ? QImage::fromData(data.toByteArray(), "PNG")
            : QImage();
    }
    for (int band = 0; band < BandCount; ++band)
        m_texts[band] = string(textKeys()[band]);
    m_headerHeight = length(VLPrintHeaderHeightKey, defaults.m_headerHeight);
    m_footerHeight = length(VLPrintFooterHeightKey, defaults.m_footerHeight);
    m_legendHeight = length(VLPrintLegendHeightKey, defaults.m_legendHeight);
    m_legendTextWidth = length(VLPrintLegendTextWidthKey, defaults.m_legendTextWidth);
    // Not archived: the current page, and the preview's zoom as new settings
    // have it (a zero zoom would divide the page by nothing).
    m_printRange = 0;
}
