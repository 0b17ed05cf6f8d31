// The picture of a whole view for the image and PDF exports: the table with
// its column header and row indicator, the chart (with its timeline) or the
// usage grid (with its corner, timeline and indicator) beside it, the
// summary graph areas below them, or a network diagram alone; all of it, not
// only what the window shows, and without selection marks.
//
// The parts are reached through VLImageExportSource, which says what the
// export needs of a part of a view: the bounds of its whole content, the
// sizes of its header band and indicator column, and drawing any rectangle
// of each into a painter. VLGridImageExportSource serves a table (any
// VLGridView), VLBarImageExportSource the Gantt chart,
// VLNetworkImageExportSource the network diagram, VLUsageImageExportSource
// the usage grid;
// VLWidgetImageExportSource serves a view that can only paint
// itself as a widget whose size is its whole content.
//
// Sizes are points; a bitmap has one pixel per point. A bitmap is never
// larger than bitmapMaximumSide pixels on a side nor bitmapMaximumPixels in
// all: a larger picture is scaled down to fit, whole. A PDF page is never
// larger than pdfMaximumSide points on a side (the readers' limit): a
// larger picture is scaled down to fit the page.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtGui/QImage>

class QIODevice;
class QPainter;
class QWidget;
class VLBarView;
class VLGridView;
class VLNetworkView;
class VLUsageDetailView;
struct VLError;

class VLImageExportSource
{
public:
    virtual ~VLImageExportSource();

    // The rectangle of the whole content, in the part's own coordinates.
    virtual QRectF contentBounds() const = 0;
    // Draws the part of the content in rect (the part's coordinates; the
    // painter is translated so that the content's origin is at 0, 0).
    virtual void drawContent(QPainter &painter, const QRectF &rect) = 0;
    // The band above the content: a table's column header, a chart's
    // timeline. Height 0: none.
    virtual double headerHeight() const { return 0; }
    virtual void drawHeader(QPainter &, const QRectF &) { }
    // The column left of the content: the row indicator. Width 0: none.
    virtual double indicatorWidth() const { return 0; }
    virtual void drawIndicator(QPainter &, const QRectF &) { }
    // Where header and indicator meet.
    virtual void drawCorner(QPainter &, const QRectF &) { }
    // The area below the content (the legend below a table, the summary
    // graph below a chart): whether the view shows it, its height, drawing.
    virtual bool showsAuxArea() const { return false; }
    virtual double auxHeight() const { return 0; }
    virtual void drawAux(QPainter &, const QRectF &) { }
    virtual QColor backgroundColor() const { return QColor(Qt::white); }
    virtual QColor gridColor() const { return QColor(Qt::lightGray); }
    // Selection marks are left out while set.
    virtual void setHideSelection(bool) { }
};

// A table: the grid's own drawing of its header, indicator and rows.
class VLGridImageExportSource : public VLImageExportSource
{
public:
    explicit VLGridImageExportSource(VLGridView *grid);

    QRectF contentBounds() const override;
    void drawContent(QPainter &painter, const QRectF &rect) override;
    double headerHeight() const override;
    void drawHeader(QPainter &painter, const QRectF &rect) override;
    double indicatorWidth() const override;
    void drawIndicator(QPainter &painter, const QRectF &rect) override;
    void drawCorner(QPainter &painter, const QRectF &rect) override;
    bool showsAuxArea() const override;
    double auxHeight() const override;
    void drawAux(QPainter &painter, const QRectF &rect) override;
    QColor backgroundColor() const override;
    QColor gridColor() const override;
    void setHideSelection(bool hide) override;

private:
    VLGridView *m_grid;
};

// The Gantt chart: its whole timeline range and every row of its table,
// under its timescale header.
class VLBarImageExportSource : public VLImageExportSource
{
public:
    explicit VLBarImageExportSource(VLBarView *chart);

    QRectF contentBounds() const override;
    void drawContent(QPainter &painter, const QRectF &rect) override;
    double headerHeight() const override;
    void drawHeader(QPainter &painter, const QRectF &rect) override;
    QColor backgroundColor() const override;
    QColor gridColor() const override;
    void setHideSelection(bool hide) override;

private:
    VLBarView *m_chart;
};

// The network diagram: the whole grid of boxes, whatever part of it shows.
class VLNetworkImageExportSource : public VLImageExportSource
{
public:
    explicit VLNetworkImageExportSource(VLNetworkView *diagram);

    QRectF contentBounds() const override;
    void drawContent(QPainter &painter, const QRectF &rect) override;
    QColor backgroundColor() const override;
    void setHideSelection(bool hide) override;

private:
    VLNetworkView *m_diagram;
};

// The usage detail grid: every period of its timeline beside every entry
// row of its table, under its timescale header, with its indicator strip
// and corner (the grid's own drawing of them).
class VLUsageImageExportSource : public VLGridImageExportSource
{
public:
    explicit VLUsageImageExportSource(VLUsageDetailView *grid);

    QRectF contentBounds() const override;
    void drawContent(QPainter &painter, const QRectF &rect) override;
    double headerHeight() const override;
    void drawHeader(QPainter &painter, const QRectF &rect) override;
    double indicatorWidth() const override;
    bool showsAuxArea() const override { return false; }
    double auxHeight() const override { return 0; }

private:
    VLUsageDetailView *m_usage;
};

// A view that paints itself only as a widget: its size is its whole
// content; an optional header widget (a timeline) draws the band above it.
class VLWidgetImageExportSource : public VLImageExportSource
{
public:
    explicit VLWidgetImageExportSource(QWidget *content, QWidget *header = nullptr);

    QRectF contentBounds() const override;
    void drawContent(QPainter &painter, const QRectF &rect) override;
    double headerHeight() const override;
    void drawHeader(QPainter &painter, const QRectF &rect) override;
    QColor backgroundColor() const override;

private:
    QWidget *m_content;
    QWidget *m_header;
};

class VLImageExportView
{
public:
    static constexpr int bitmapMaximumSide = 32000;
    static constexpr qint64 bitmapMaximumPixels = 64LL * 1024 * 1024;
    static constexpr double pdfMaximumSide = 14400;
    // The bitmap export's limit: any width, 30000 points of height.
    static QSizeF bitmapExportMaximumSize() { return QSizeF(0, 30000); }

    // Any part may be null; none of them is owned, and each must outlive the
    // export view. A component of maxSize of 0 or less does not limit.
    VLImageExportView(VLImageExportSource *table, VLImageExportSource *barView, VLImageExportSource *usageView,
        VLImageExportSource *networkView, const QSizeF &maxSize);

    VLImageExportSource *tableView() const { return m_table; }
    VLImageExportSource *barView() const { return m_barView; }
    VLImageExportSource *usageView() const { return m_usageView; }
    VLImageExportSource *networkView() const { return m_networkView; }
    QSizeF maxSize() const { return m_maxSize; }
    bool drawSummaryGraph() const { return m_drawSummaryGraph; }
    // The picture's size in points: all of the view, cut to the maximum
    // size.
    QRectF bounds() const { return m_bounds; }

    // Draws the picture with its top left at the painter's origin.
    void draw(QPainter &painter);

    // The scale a bitmap or PDF page is drawn at (1, or less for a picture
    // above the limits).
    double bitmapScale() const;
    double pdfScale() const;
    // The picture as a bitmap (ARGB32 premultiplied, one pixel per point
    // unless scaled down); a null image for an empty picture or when the
    // memory for it cannot be had.
    QImage imageRepresentation();
    // The picture as a one-page PDF whose page is the picture's size; empty
    // for an empty picture.
    QByteArray pdfRepresentation();
    bool writePdf(QIODevice &device);

private:
    void drawTable(QPainter &painter, QRectF &tableArea);
    void drawBarChart(QPainter &painter, const QRectF &tableArea);
    void drawUsageGrid(QPainter &painter, const QRectF &tableArea);
    void drawNetwork(QPainter &painter);

    VLImageExportSource *m_table;
    VLImageExportSource *m_barView;
    VLImageExportSource *m_usageView;
    VLImageExportSource *m_networkView;
    QSizeF m_maxSize;
    bool m_drawSummaryGraph = false;
    QRectF m_bounds;
};

// Writes the picture in the format of the extension (png, jpg or jpeg, bmp,
// gif, tiff or tif), atomically; false with the reason. JPEG is written at
// the best quality and TIFF without compression; formats without
// transparency get the picture on white.
bool VLWriteImageExport(const QImage &picture, const QString &path, const QString &extension, VLError *error);
