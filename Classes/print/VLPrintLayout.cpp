#include "VLPrintLayout.h"

#include "VLPrintInfo.h"

#include <algorithm>
#include <cmath>

VLPrintBandColumns printBandColumns(const QRectF &band, const QSizeF &imageSize, quint64 columns)
{
    VLPrintBandColumns result;
    double imageWidth = 0;
    if (imageSize.width() > 0 && imageSize.height() > 0) {
        double width = imageSize.width();
        double height = imageSize.height();
        if (height > band.height()) {
            width *= band.height() / height;
            height = band.height();
        }
        if (width > band.width()) {
            height *= band.width() / width;
            width = band.width();
        }
        result.imageRect = QRectF(band.topLeft(), QSizeF(width, height));
        imageWidth = std::ceil(width);
    }
    const QRectF text = band.adjusted(imageWidth, 0, 0, 0);
    const quint64 count = std::min<quint64>(columns, 3);
    if (count == 0)
        return result;
    const QRectF inset = text.adjusted(1.5, 1.5, -1.5, -1.5);
    const double columnWidth = std::floor((inset.width() - 7.0 * double(count - 1)) / double(count));
    double x = inset.x();
    for (quint64 k = 0; k < count; ++k) {
        QRectF rect(x, inset.y(), std::max(0.0, columnWidth), inset.height());
        if (k + 1 == count && rect.right() < text.right())
            rect.setRight(text.right() - 2);
        result.columns[k] = rect;
        x += columnWidth + 7;
    }
    return result;
}

VLPrintPageGeometry printPageGeometry(const VLPrintInfo &info, bool hasLegend)
{
    return printPageGeometry(info, hasLegend, info.legendPrintType());
}

VLPrintPageGeometry printPageGeometry(const VLPrintInfo &info, bool hasLegend, qint32 legendPrintType)
{
    VLPrintPageGeometry g;
    const QSizeF paper = info.paperSize();
    g.pageRect = QRectF(QPointF(0, 0), paper);
    g.printableRect = QRectF(info.marginLeft(), info.marginTop(), paper.width() - info.marginLeft() - info.marginRight(),
        paper.height() - info.marginTop() - info.marginBottom());
    g.contentRect = g.printableRect;
    const QRectF strip(g.printableRect.x(), g.printableRect.y(), g.printableRect.width(), 0);
    g.headerRect = g.footerRect = strip;
    g.legendRect = strip.adjusted(info.legendTextWidth(), 0, 0, 0);
    g.legendTextRect = QRectF(strip.x(), strip.y(), info.legendTextWidth(), 0);
    if (info.drawsHeader() && info.headerHeight() > 0) {
        g.headerRect.setHeight(info.headerHeight());
        g.contentRect.adjust(0, info.headerHeight(), 0, 0);
        g.header = printBandColumns(g.headerRect, info.image(VLPrintInfo::HeaderImage).size(), info.headerColumns());
    }
    if (info.drawsFooter() && info.footerHeight() > 0) {
        g.footerRect = QRectF(strip.x(), g.contentRect.bottom() - info.footerHeight(), strip.width(), info.footerHeight());
        g.contentRect.adjust(0, 0, 0, -info.footerHeight());
        g.footer = printBandColumns(g.footerRect, info.image(VLPrintInfo::FooterImage).size(), info.footerColumns());
    }
    if (legendPrintType == 2 && hasLegend && info.legendHeight() > 0) {
        const double y = g.contentRect.bottom() - info.legendHeight();
        g.legendRect = QRectF(g.legendRect.x(), y, g.legendRect.width(), info.legendHeight());
        g.legendTextRect = QRectF(g.legendTextRect.x(), y, g.legendTextRect.width(), info.legendHeight());
        g.contentRect.adjust(0, 0, 0, -info.legendHeight());
        g.legendStrip = true;
    } else if (legendPrintType == 1 && hasLegend) {
        g.legendRect = g.contentRect;
        g.legendTextRect = QRectF();
        g.legendPage = true;
    }
    return g;
}

void VLPrintPageMap::clear()
{
    m_rawIndexes.clear();
    m_rawPageCount = 0;
}

void VLPrintPageMap::addPage(bool isEmpty)
{
    if (!isEmpty)
        m_rawIndexes.push_back(m_rawPageCount);
    ++m_rawPageCount;
}

quint64 VLPrintPageMap::rawIndexForPrintedPage(quint64 printedPage) const
{
    if (printedPage == 0)
        return 0;
    if (printedPage <= m_rawIndexes.size())
        return m_rawIndexes[printedPage - 1];
    return m_rawPageCount + (printedPage - 1 - m_rawIndexes.size());
}

quint64 VLPrintPageMap::printedPageForRawIndex(quint64 rawIndex) const
{
    const auto it = std::lower_bound(m_rawIndexes.begin(), m_rawIndexes.end(), rawIndex);
    return it != m_rawIndexes.end() && *it == rawIndex ? quint64(it - m_rawIndexes.begin()) + 1 : 0;
}

std::vector<double> printPrefixSums(const std::vector<double> &lengths)
{
    std::vector<double> sums(lengths.size() + 1, 0.0);
    for (size_t i = 0; i < lengths.size(); ++i)
        sums[i + 1] = sums[i] + std::max(0.0, lengths[i]);
    return sums;
}

std::vector<qsizetype> printPageStarts(const std::vector<double> &prefixSums, double firstPageLength,
    double laterPageLength)
{
    std::vector<qsizetype> starts;
    const qsizetype count = prefixSums.empty() ? 0 : qsizetype(prefixSums.size()) - 1;
    // Rounding in long sums must not push an item that fits onto the next page.
    constexpr double tolerance = 1e-6;
    qsizetype start = 0;
    while (start < count) {
        starts.push_back(start);
        const double room = starts.size() == 1 ? firstPageLength : laterPageLength;
        qsizetype end = start + 1;
        if (room > 0) {
            const double limit = prefixSums[size_t(start)] + room + tolerance;
            const auto it = std::upper_bound(prefixSums.begin() + start + 1, prefixSums.end(), limit);
            end = std::max<qsizetype>(start + 1, qsizetype(it - prefixSums.begin()) - 1);
        }
        start = end;
    }
    return starts;
}

double printScreenDpi(double pixelsAcross, double physicalWidthMillimetres)
{
    const double dpi = pixelsAcross / (physicalWidthMillimetres / 25.4);
    return std::isfinite(dpi) && dpi > 0 && physicalWidthMillimetres > 0 ? dpi : 96.0;
}

double localizedPaperSizeFromPoints(double points, double pointsPerUnit)
{
    if (pointsPerUnit == 72)
        return points / 72;
    return std::round(points / pointsPerUnit * 10);
}
