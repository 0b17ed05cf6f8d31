#include "VLPrintInfo.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLCellStyle.h"
#include "VLDocument.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLUndoManager.h"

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

const QString undoTable = QStringLiteral("VLUndoActionStrings");

} // namespace

VLPrintInfo::VLPrintInfo(VLDocument *document)
    : m_document(document)
    , m_paperName(QStringLiteral("A4"))
    , m_paperSize(defaultPaperSize)
{
    // The legend's caption looks like the tables' column titles.
    VLTextAttributes headerLook;
    VLPresentation *presentation
        = document && document->project() ? VLPresentation::ofPlan(document->project()) : nullptr;
    VLStyleManager *styles = presentation ? presentation->styleManager() : nullptr;
    if (const auto style = styles ? styles->standardStyleWithName(VLHeaderStyleTypeKey) : nullptr) {
        if (style->cellStyle())
            headerLook = style->cellStyle()->textAttributes();
    }
    m_texts[Legend] = VLAttributedText(VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"),
                                           QStringLiteral("Legend"), QStringLiteral("Legend")),
        headerLook);
}

VLPrintInfo::~VLPrintInfo() = default;

VLUndoManager *VLPrintInfo::undoManager() const
{
    if (!m_undoManager) {
        m_undoManager = std::make_unique<VLUndoManager>();
        undoManager()->setLevelsOfUndo(0);
    }
    return m_undoManager.get();
}

const QStringList &VLPrintInfo::printFieldNames()
{
    static const QStringList names = { QStringLiteral("VLPrintPageNumber"), QStringLiteral("VLPrintPageCount"),
        QStringLiteral("VLPrintSystemDate"), QStringLiteral("VLPrintSystemTime"),
        QStringLiteral("VLPrintProjectStartDate"), QStringLiteral("VLPrintProjectFinishDate"),
        QStringLiteral("VLPrintProjectDuration"), QStringLiteral("VLPrintProjectWorkBudget"),
        QStringLiteral("VLPrintProjectCostBudget"), QStringLiteral("VLPrintFilename"), QStringLiteral("VLPrintTitle"),
        QStringLiteral("VLPrintSubject"), QStringLiteral("VLPrintAuthor"), QStringLiteral("VLPrintManager"),
        QStringLiteral("VLPrintCompany"), QStringLiteral("VLPrintCreated") };
    return names;
}

const QStringList &VLPrintInfo::printFieldNamesForUi()
{
    static const QStringList names = [] {
        QStringList list = printFieldNames();
        // After the system time and after the cost budget.
        list.insert(9, QStringLiteral("-"));
        list.insert(4, QStringLiteral("-"));
        return list;
    }();
    return names;
}

VLPrintInfo::Ptr VLPrintInfo::copy() const
{
    auto copy = std::make_shared<VLPrintInfo>(m_document);
    copy->updateData(*this);
    return copy;
}

void VLPrintInfo::updateData(const VLPrintInfo &other)
{
    m_notify = false;
    m_registerUndo = false;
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
    m_notify = true;
    m_registerUndo = true;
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

// ---- The setter pattern ----

void VLPrintInfo::postDidChange()
{
    VLNotificationCenter::defaultCenter().postNotification(VLPrintInfoDidChangeNotification, this);
}

void VLPrintInfo::registerInverse(std::function<void()> inverse, const QString &actionKey)
{
    if (!m_registerUndo)
        return;
    // An undo step tells of its change even while the setters are silent.
    undoManager()->registerUndo(this, [this, inverse = std::move(inverse)] {
        const bool notify = m_notify;
        inverse();
        if (!notify)
            postDidChange();
    });
    undoManager()->setActionName(VLLocalizedString(undoTable, actionKey));
}

void VLPrintInfo::didChange(Rebuild rebuild)
{
    if (rebuild != Rebuild::Unchanged)
        m_needsRebuild = rebuild == Rebuild::Yes;
    if (m_notify)
        postDidChange();
}

template<class T>
void VLPrintInfo::change(
    T &field, const T &value, void (VLPrintInfo::*setter)(T), const char *actionKey, Rebuild rebuild)
{
    if (field == value)
        return;
    registerInverse([this, setter, old = field] { (this->*setter)(old); }, QString::fromLatin1(actionKey));
    field = value;
    didChange(rebuild);
}

void VLPrintInfo::setPrinterName(const QString &name)
{
    if (m_printerName == name && m_printerName.isNull() == name.isNull())
        return;
    registerInverse([this, old = m_printerName] { setPrinterName(old); }, QStringLiteral("UndoPrintInfoChange"));
    m_printerName = name;
    didChange(Rebuild::Unchanged);
}

void VLPrintInfo::setPaperSize(const QSizeF &size)
{
    if (m_paperSize == size)
        return;
    registerInverse([this, old = m_paperSize] { setPaperSize(old); },
        QStringLiteral("VLUndoActionSetPrintInfoPaperSize"));
    m_paperSize = size;
    didChange(Rebuild::Yes);
}

void VLPrintInfo::setPaperSize(const QSizeF &size, const QString &paperName)
{
    if (m_paperSize == size && m_paperName.compare(paperName, Qt::CaseInsensitive) == 0)
        return;
    registerInverse([this, oldSize = m_paperSize, oldName = m_paperName] { _undoPaperSize(oldSize, oldName); },
        QStringLiteral("VLUndoActionSetPrintInfoPaperSize"));
    m_paperSize = size;
    setPaperName(paperName);
    didChange(Rebuild::Yes);
}

void VLPrintInfo::_undoPaperSize(const QSizeF &size, const QString &paperName)
{
    undoManager()->registerUndo(
        this, [this, oldSize = m_paperSize, oldName = m_paperName] { _undoPaperSize(oldSize, oldName); });
    m_paperSize = size;
    setPaperName(paperName);
    m_needsRebuild = true;
    postDidChange();
}

void VLPrintInfo::setPaperOrientation(qint64 orientation)
{
    if (m_paperOrientation == orientation)
        return;
    const QSizeF natural = naturalPaperSize();
    registerInverse([this, old = m_paperOrientation] { setPaperOrientation(old); },
        QStringLiteral("VLUndoActionSetPrintInfoPaperOrientation"));
    m_paperOrientation = orientation;
    m_paperSize = orientation == 1 ? natural.transposed() : natural;
    didChange(Rebuild::Yes);
}

void VLPrintInfo::setMarginTop(double margin)
{
    change(m_marginTop, std::max(0.0, margin), &VLPrintInfo::setMarginTop,
        "VLUndoActionSetPrintInfoMarginTop", Rebuild::Yes);
}

void VLPrintInfo::setMarginBottom(double margin)
{
    change(m_marginBottom, std::max(0.0, margin), &VLPrintInfo::setMarginBottom,
        "VLUndoActionSetPrintInfoMarginBottom", Rebuild::Yes);
}

void VLPrintInfo::setMarginLeft(double margin)
{
    change(m_marginLeft, std::max(0.0, margin), &VLPrintInfo::setMarginLeft,
        "VLUndoActionSetPrintInfoMarginLeft", Rebuild::Yes);
}

void VLPrintInfo::setMarginRight(double margin)
{
    change(m_marginRight, std::max(0.0, margin), &VLPrintInfo::setMarginRight,
        "VLUndoActionSetPrintInfoMarginRight", Rebuild::Yes);
}

void VLPrintInfo::setMargins(double top, double bottom, double left, double right)
{
    setMarginTop(top);
    setMarginBottom(bottom);
    setMarginLeft(left);
    setMarginRight(right);
}

void VLPrintInfo::setContentScaleType(qint32 type)
{
    if (m_contentScaleType == type)
        return;
    registerInverse([this, oldType = m_contentScaleType, oldScale = m_contentScaling] {
        _undoSetContentScaleType(oldType, oldScale);
    },
        QStringLiteral("VLUndoActionSetPrintInfoContentScaleType"));
    m_contentScaleType = type;
    if (type == 0)
        m_contentScaling = 1.0;
    didChange(Rebuild::Yes);
}

void VLPrintInfo::_undoSetContentScaleType(qint32 type, double scale)
{
    undoManager()->registerUndo(this, [this, oldType = m_contentScaleType, oldScale = m_contentScaling] {
        _undoSetContentScaleType(oldType, oldScale);
    });
    m_contentScaleType = type;
    m_contentScaling = scale;
    m_needsRebuild = true;
    postDidChange();
}

void VLPrintInfo::setContentScaling(double scaling)
{
    // A scale of zero, below or no number at all would lay the pages out
    // with no size.
    if (!(scaling > 0) || !std::isfinite(scaling))
        return;
    change(m_contentScaling, scaling, &VLPrintInfo::setContentScaling,
        "VLUndoActionSetPrintInfoContentScaling", Rebuild::Yes);
}

void VLPrintInfo::setEndlesPaper(bool endless)
{
    change(m_endlesPaper, endless, &VLPrintInfo::setEndlesPaper, "VLUndoActionSetPrintInfoEndlessPaper", Rebuild::Yes);
}

void VLPrintInfo::setUiScaleFactor(double factor)
{
    if (m_uiScaleFactor == factor || !(factor > 0))
        return;
    m_uiScaleFactor = factor;
    m_needsRebuild = false;
    if (m_notify)
        VLNotificationCenter::defaultCenter().postNotification(VLPrintInfoZoomLevelDidChangeNotification, this);
}

void VLPrintInfo::setDrawsHeader(bool draws)
{
    change(m_drawsHeader, draws, &VLPrintInfo::setDrawsHeader, "VLUndoActionSetPrintInfoDrawsHeader", Rebuild::Yes);
}

void VLPrintInfo::setDrawsFooter(bool draws)
{
    change(m_drawsFooter, draws, &VLPrintInfo::setDrawsFooter, "VLUndoActionSetPrintInfoDrawsFooter", Rebuild::Yes);
}

void VLPrintInfo::setLegendPrintType(qint32 type)
{
    change(m_legendPrintType, type, &VLPrintInfo::setLegendPrintType, "VLUndoActionSetPrintInfoLegendDisplayType",
        Rebuild::Yes);
}

void VLPrintInfo::setHeaderHeight(double height)
{
    change(m_headerHeight, std::max(0.0, height), &VLPrintInfo::setHeaderHeight,
        "VLUndoActionSetPrintInfoHeaderHeight", Rebuild::Yes);
}

void VLPrintInfo::setFooterHeight(double height)
{
    change(m_footerHeight, std::max(0.0, height), &VLPrintInfo::setFooterHeight,
        "VLUndoActionSetPrintInfoFooterHeight", Rebuild::Yes);
}

void VLPrintInfo::setLegendHeight(double height)
{
    change(m_legendHeight, std::max(0.0, height), &VLPrintInfo::setLegendHeight,
        "VLUndoActionSetPrintInfoLegendHeight", Rebuild::Yes);
}

void VLPrintInfo::setLegendTextWidth(double width)
{
    change(m_legendTextWidth, std::max(0.0, width), &VLPrintInfo::setLegendTextWidth,
        "VLUndoActionSetPrintInfoLegendTextWidth", Rebuild::No);
}

void VLPrintInfo::setHeaderColumns(quint64 columns)
{
    change(m_headerColumns, std::min<quint64>(columns, 3), &VLPrintInfo::setHeaderColumns,
        "VLUndoActionSetPrintInfoHeaderColumnsCount", Rebuild::No);
}

void VLPrintInfo::setFooterColumns(quint64 columns)
{
    change(m_footerColumns, std::min<quint64>(columns, 3), &VLPrintInfo::setFooterColumns,
        "VLUndoActionSetPrintInfoFooterColumnsCount", Rebuild::No);
}

void VLPrintInfo::setImage(ImageBand band, const QImage &image)
{
    static const QString actionKeys[ImageBandCount] = { QStringLiteral("VLUndoActionSetPrintInfoHeaderImage"),
        QStringLiteral("VLUndoActionSetPrintInfoFooterImage"), QStringLiteral("VLUndoActionSetPrintInfoLegendImage") };
    // Pictures compare by identity, as the settings hold them.
    if (m_images[band].cacheKey() == image.cacheKey() || (m_images[band].isNull() && image.isNull()))
        return;
    registerInverse([this, band, old = m_images[band]] { setImage(band, old); }, actionKeys[band]);
    m_images[band] = image;
    didChange(Rebuild::No);
}

void VLPrintInfo::setPrintRange(qint32 range)
{
    change(m_printRange, range, &VLPrintInfo::setPrintRange, "VLUndoActionSetPrintInfoPrintRange", Rebuild::No);
}

void VLPrintInfo::setCustomPageNumbers(bool custom)
{
    if (m_customPageNumbers == custom)
        return;
    registerInverse([this, oldCustom = m_customPageNumbers, oldStart = m_customPageNumberStart] {
        _undoCustomPageNumbers(oldCustom, oldStart);
    },
        QStringLiteral("VLUndoActionSetPrintInfoUseCustomPageNumbers"));
    m_customPageNumbers = custom;
    if (!custom)
        m_customPageNumberStart = 1;
    didChange(Rebuild::No);
}

void VLPrintInfo::_undoCustomPageNumbers(bool custom, quint64 start)
{
    undoManager()->registerUndo(this, [this, oldCustom = m_customPageNumbers, oldStart = m_customPageNumberStart] {
        _undoCustomPageNumbers(oldCustom, oldStart);
    });
    m_customPageNumbers = custom;
    m_customPageNumberStart = start;
    m_needsRebuild = false;
    postDidChange();
}

void VLPrintInfo::setCustomPageNumberStart(quint64 start)
{
    change(m_customPageNumberStart, std::max<quint64>(start, 1), &VLPrintInfo::setCustomPageNumberStart,
        "VLUndoActionSetPrintInfoCustomPageNumberStart", Rebuild::No);
}

void VLPrintInfo::setPrintEmptyPages(bool print)
{
    change(m_printEmptyPages, print, &VLPrintInfo::setPrintEmptyPages, "VLUndoActionSetPrintInfoPrintEmptyPages",
        Rebuild::Yes);
}

void VLPrintInfo::setPrintTodayIndicator(bool print)
{
    change(m_printTodayIndicator, print, &VLPrintInfo::setPrintTodayIndicator,
        "VLUndoActionSetPrintInfoPrintTodayIndicator", Rebuild::Yes);
}

void VLPrintInfo::setPrintBorderType(qint32 type)
{
    change(m_printBorderType, type, &VLPrintInfo::setPrintBorderType, "VLUndoActionSetPrintInfoBorderType",
        Rebuild::Yes);
}

void VLPrintInfo::setFitTimeline(bool fit)
{
    change(m_fitTimeline, fit, &VLPrintInfo::setFitTimeline, "VLUndoActionSetPrintInfoFitTimeline", Rebuild::Yes);
}

void VLPrintInfo::setShowAllColumns(bool show)
{
    change(m_showAllColumns, show, &VLPrintInfo::setShowAllColumns, "VLUndoActionSetPrintInfoShowAllColumns",
        Rebuild::Yes);
}

// ---- Repeating columns ----

QStringList VLPrintInfo::arrayForEntryType(qint32 entryType) const
{
    if (entryType < 0 || entryType >= EntryTypeCount)
        return {};
    return m_repeatingColumns[entryType];
}

void VLPrintInfo::changeRepeatingColumns(qint32 entryType, const QStringList &columns)
{
    if (entryType < 0 || entryType >= EntryTypeCount)
        return;
    registerInverse([this, entryType, old = m_repeatingColumns[entryType]] {
        _undoRepeatingColumnsChange(old, entryType);
    },
        QStringLiteral("VLUndoActionSetPrintInfoRepeatingColumns"));
    m_repeatingColumns[entryType] = columns;
    didChange(Rebuild::Yes);
}

void VLPrintInfo::_undoRepeatingColumnsChange(const QStringList &columns, qint32 entryType)
{
    if (entryType >= 0 && entryType < EntryTypeCount) {
        undoManager()->registerUndo(this, [this, entryType, old = m_repeatingColumns[entryType]] {
            _undoRepeatingColumnsChange(old, entryType);
        });
        m_repeatingColumns[entryType] = columns;
    }
    m_needsRebuild = true;
    postDidChange();
}

void VLPrintInfo::setArrayForEntryType(qint32 entryType, const QStringList &columns)
{
    changeRepeatingColumns(entryType, columns);
}

void VLPrintInfo::addRepeatingColumn(qint32 entryType, const QString &column)
{
    changeRepeatingColumns(entryType, arrayForEntryType(entryType) << column);
}

void VLPrintInfo::removeRepeatingColumnsAtIndexes(qint32 entryType, const QList<qsizetype> &indexes)
{
    QStringList columns = arrayForEntryType(entryType);
    QList<qsizetype> sorted = indexes;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const qsizetype index : sorted) {
        if (index >= 0 && index < columns.size())
            columns.removeAt(index);
    }
    changeRepeatingColumns(entryType, columns);
}

void VLPrintInfo::moveRepeatingColumnsAtIndexes(qint32 entryType, const QList<qsizetype> &indexes, qsizetype toIndex)
{
    QStringList columns = arrayForEntryType(entryType);
    QList<qsizetype> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    sorted.removeIf([&columns](qsizetype index) { return index < 0 || index >= columns.size(); });
    // The moved columns go, in their order, to the target less the moved
    // ones that stood before it.
    QStringList moved;
    qsizetype below = 0;
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        moved.prepend(columns.takeAt(*it));
        if (*it < toIndex)
            ++below;
    }
    qsizetype target = std::clamp<qsizetype>(toIndex - below, 0, columns.size());
    for (const QString &column : moved)
        columns.insert(target++, column);
    changeRepeatingColumns(entryType, columns);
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
        m_texts[band].encode(coder, textKeys()[band]);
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
        m_texts[band] = VLAttributedText::decode(coder, textKeys()[band]).value_or(VLAttributedText());
    m_headerHeight = length(VLPrintHeaderHeightKey, defaults.m_headerHeight);
    m_footerHeight = length(VLPrintFooterHeightKey, defaults.m_footerHeight);
    m_legendHeight = length(VLPrintLegendHeightKey, defaults.m_legendHeight);
    m_legendTextWidth = length(VLPrintLegendTextWidthKey, defaults.m_legendTextWidth);
    // Not archived: the current page, and the preview's zoom as new settings
    // have it (a zero zoom would divide the page by nothing).
    m_printRange = 0;
    // Stored settings are never edited in place: the preview edits a copy,
    // which turns undo and notifications on.
    m_registerUndo = false;
    m_notify = false;
    m_needsRebuild = false;
}
