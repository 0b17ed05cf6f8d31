// The page geometry of a print layout as pure functions of the settings, so
// that every print view and its tests share one account of where the bands,
// the legend and the content go, how printed pages map to raw pages past the
// empty ones, and where runs of rows or columns break into pages. All lengths
// are points, y grows downward.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <array>
#include <vector>

class VLPrintInfo;

// The text columns of a header or footer band and the picture at its left.
struct VLPrintBandColumns {
    QRectF imageRect;
    std::array<QRectF, 3> columns;
};

// The picture keeps its aspect and fits the band's height, then its width;
// the text columns share the rest, 7 points apart, inset by 1.5, and the
// last one reaches to 2 points before the band's right edge.
VLPrintBandColumns printBandColumns(const QRectF &band, const QSizeF &imageSize, quint64 columns);

struct VLPrintPageGeometry {
    QRectF pageRect;
    QRectF printableRect;
    QRectF contentRect;
    QRectF headerRect;
    QRectF footerRect;
    QRectF legendRect;
    QRectF legendTextRect;
    VLPrintBandColumns header;
    VLPrintBandColumns footer;
    // The legend has a strip on every page, or a page of its own.
    bool legendStrip = false;
    bool legendPage = false;
};

// The page, printable, band and content rectangles the settings give a view
// that has a legend or not, with the settings' legend print type or the one
// the view uses in its place.
VLPrintPageGeometry printPageGeometry(const VLPrintInfo &info, bool hasLegend, qint32 legendPrintType);
VLPrintPageGeometry printPageGeometry(const VLPrintInfo &info, bool hasLegend);

// Printed page numbers (1-based) to raw page indexes: the non-empty raw pages
// in raw order, all of them when empty pages print.
class VLPrintPageMap
{
public:
    void clear();
    // Enters the next raw page in raw order.
    void addPage(bool isEmpty);
    quint64 rawPageCount() const { return m_rawPageCount; }
    quint64 pagesToSkip() const { return m_rawPageCount - quint64(m_rawIndexes.size()); }
    quint64 mappedPageCount() const { return quint64(m_rawIndexes.size()); }
    // The raw index of printed page n; past the mapped pages, n counts on
    // from the raw page count (the legend page follows the last raw page).
    quint64 rawIndexForPrintedPage(quint64 printedPage) const;
    // The printed number (1-based) of a raw page; 0 for an empty one.
    quint64 printedPageForRawIndex(quint64 rawIndex) const;

private:
    std::vector<quint64> m_rawIndexes;
    quint64 m_rawPageCount = 0;
};

// Where a run of lengths (row heights, column widths) breaks into pages:
// the index of the first item of every page. The run is given by its prefix
// sums (n + 1 values, starting at 0), so a page is found by a binary search
// and the cost grows with the pages, not with the items. The first page
// holds up to firstPageLength, every later one up to laterPageLength (less
// where repeating columns take room). An item longer than its page gets a
// page of its own, as does every item when no room is left beside what
// repeats: the pagination always moves on.
std::vector<qsizetype> printPageStarts(const std::vector<double> &prefixSums, double firstPageLength,
    double laterPageLength);
inline std::vector<qsizetype> printPageStarts(const std::vector<double> &prefixSums, double pageLength)
{
    return printPageStarts(prefixSums, pageLength, pageLength);
}
std::vector<double> printPrefixSums(const std::vector<double> &lengths);

// Dots per inch of a screen from its width in pixels and millimetres;
// screens that report no physical size (offscreen, some X servers) count
// as 96 dpi.
double printScreenDpi(double pixelsAcross, double physicalWidthMillimetres);

// Paper sizes for messages in the locale's unit: points per unit 72 gives
// inches, any other whole millimetres.
double localizedPaperSizeFromPoints(double points, double pointsPerUnit);
