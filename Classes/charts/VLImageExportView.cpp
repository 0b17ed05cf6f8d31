#include "VLImageExportView.h"

#include "VLBarView.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileSaving.h"
#include "VLGIFWriter.h"
#include "VLGridView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLNetworkView.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLTableView.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageDetailView.h"

#include <QtCore/QBuffer>
#include <QtCore/QMutex>
#include <QtGui/QImageWriter>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace {

// One export draws at a time: the parts' selection flags are switched
// while it draws.
QRecursiveMutex &imageExportDrawingLock()
{
    static QRecursiveMutex lock;
    return lock;
}

QString imageExportText(const char *key, const char *fallback)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// Cuts a size component to its limit where the limit is above 0.
double imageExportLimited(double value, double limit)
{
    return limit > 0 ? std::min(value, limit) : value;
}

// Draws one part with the origin moved and clipped to the part's rectangle.
template <typename Draw>
void imageExportDrawAt(QPainter &painter, const QPointF &origin, const QRectF &rect, Draw draw)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.translate(origin);
    painter.setClipRect(rect, Qt::IntersectClip);
    draw(rect);
    painter.restore();
}

void imageExportStroke(QPainter &painter, const QPainterPath &path, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// The selection marks stay hidden for the life of the guard.
class ImageExportHiddenSelection
{
public:
    explicit ImageExportHiddenSelection(VLImageExportSource *source)
        : m_source(source)
    {
        m_source->setHideSelection(true);
    }
    ~ImageExportHiddenSelection() { m_source->setHideSelection(false); }
    ImageExportHiddenSelection(const ImageExportHiddenSelection &) = delete;
    ImageExportHiddenSelection &operator=(const ImageExportHiddenSelection &) = delete;

private:
    VLImageExportSource *m_source;
};

// A chart's background: its configuration's, white without one.
QColor imageExportBackground(const VLContentViewDisplayConfig *config)
{
    return config && config->effectiveBackgroundColor().isValid() ? config->effectiveBackgroundColor()
                                                                  : QColor(Qt::white);
}

} // namespace

// =====================================================================
// Sources
// =====================================================================

VLImageExportSource::~VLImageExportSource() = default;

VLGridImageExportSource::VLGridImageExportSource(VLGridView *grid)
    : m_grid(grid)
{
}

QRectF VLGridImageExportSource::contentBounds() const
{
    const QRectF bounds = m_grid->contentBounds();
    // A table without rows still shows its columns.
    return bounds.isEmpty() ? QRectF(0, 0, m_grid->minimumViewSize().width(), 0) : bounds;
}

void VLGridImageExportSource::drawContent(QPainter &painter, const QRectF &rect)
{
    // The grid is as large as its rows: it paints any part of itself.
    m_grid->render(&painter, rect.topLeft().toPoint(), QRegion(rect.toAlignedRect()), QWidget::DrawWindowBackground);
}

double VLGridImageExportSource::headerHeight() const
{
    return m_grid->headerView() ? m_grid->headerHeight() : 0;
}

void VLGridImageExportSource::drawHeader(QPainter &painter, const QRectF &rect)
{
    m_grid->drawHeaderInRect(painter, rect);
}

double VLGridImageExportSource::indicatorWidth() const
{
    return m_grid->indicatorView() ? m_grid->indikatorWidth() : 0;
}

void VLGridImageExportSource::drawIndicator(QPainter &painter, const QRectF &rect)
{
    m_grid->drawIndikatorInRect(painter, rect);
}

void VLGridImageExportSource::drawCorner(QPainter &painter, const QRectF &rect)
{
    m_grid->drawCornerInRect(painter, rect);
}

bool VLGridImageExportSource::showsAuxArea() const
{
    const auto *timeline = dynamic_cast<const VLTimelineClientDisplayConfig *>(m_grid->displayConfig());
    return m_grid->auxView() && timeline && timeline->summaryGraphAreaVisible();
}

double VLGridImageExportSource::auxHeight() const
{
    QWidget *aux = m_grid->auxView();
    return aux ? aux->height() : 0;
}

void VLGridImageExportSource::drawAux(QPainter &painter, const QRectF &rect)
{
    if (QWidget *aux = m_grid->auxView())
        aux->render(&painter, QPoint(), QRegion(rect.toAlignedRect()), QWidget::DrawWindowBackground);
}

QColor VLGridImageExportSource::backgroundColor() const
{
    const VLGridViewDisplayConfig *config = m_grid->displayConfig();
    return config && config->effectiveBackgroundColor().isValid() ? config->effectiveBackgroundColor()
                                                                  : VLImageExportSource::backgroundColor();
}

QColor VLGridImageExportSource::gridColor() const
{
    const VLGridViewDisplayConfig *config = m_grid->displayConfig();
    return config && config->gridColor().isValid() ? config->gridColor() : VLImageExportSource::gridColor();
}

void VLGridImageExportSource::setHideSelection(bool hide)
{
    m_grid->setHideSelection(hide);
}

VLBarImageExportSource::VLBarImageExportSource(VLBarView *chart)
    : m_chart(chart)
{
}

QRectF VLBarImageExportSource::contentBounds() const
{
    return m_chart->contentBounds();
}

void VLBarImageExportSource::drawContent(QPainter &painter, const QRectF &rect)
{
    // The painter is in the chart's canvas coordinates.
    m_chart->drawChartInRect(painter, rect);
}

double VLBarImageExportSource::headerHeight() const
{
    if (VLTimelineHeaderView *timeline = m_chart->timelineView())
        return timeline->scaledHeaderHeight();
    // Without its header the chart keeps the height of the table's header,
    // so that its rows stay beside the table's.
    if (VLTableView *table = m_chart->tableView())
        return table->headerHeight();
    return m_chart->timelineGeometry().scaledHeaderHeight();
}

void VLBarImageExportSource::drawHeader(QPainter &painter, const QRectF &rect)
{
    if (VLTimelineHeaderView *timeline = m_chart->timelineView())
        timeline->drawTimelineInRect(painter, rect);
}

QColor VLBarImageExportSource::backgroundColor() const
{
    return imageExportBackground(m_chart->displayConfig());
}

QColor VLBarImageExportSource::gridColor() const
{
    const VLGanttViewDisplayConfig *config = m_chart->displayConfig();
    return config && config->gridColor().isValid() ? config->gridColor() : VLImageExportSource::gridColor();
}

void VLBarImageExportSource::setHideSelection(bool hide)
{
    m_chart->setHideSelection(hide);
}

VLNetworkImageExportSource::VLNetworkImageExportSource(VLNetworkView *diagram)
    : m_diagram(diagram)
{
}

QRectF VLNetworkImageExportSource::contentBounds() const
{
    return m_diagram->contentBounds();
}

void VLNetworkImageExportSource::drawContent(QPainter &painter, const QRectF &rect)
{
    // The painter is in diagram coordinates.
    m_diagram->drawDiagramInRect(painter, rect);
}

QColor VLNetworkImageExportSource::backgroundColor() const
{
    return imageExportBackground(m_diagram->displayConfig());
}

void VLNetworkImageExportSource::setHideSelection(bool hide)
{
    m_diagram->setHideSelection(hide);
}

VLUsageImageExportSource::VLUsageImageExportSource(VLUsageDetailView *grid)
    : VLGridImageExportSource(grid)
    , m_usage(grid)
{
}

QRectF VLUsageImageExportSource::contentBounds() const
{
    // All periods, beside the table's entry rows.
    const QRectF periods = m_usage->contentBounds();
    VLTableView *table = m_usage->tableView();
    return QRectF(0, 0, periods.width(), table ? table->contentBounds().height() : periods.height());
}

void VLUsageImageExportSource::drawContent(QPainter &painter, const QRectF &rect)
{
    // The painter is in the grid's canvas coordinates.
    m_usage->drawCanvasInRect(painter, rect);
}

double VLUsageImageExportSource::headerHeight() const
{
    return m_usage->scaledHeaderHeight();
}

void VLUsageImageExportSource::drawHeader(QPainter &painter, const QRectF &rect)
{
    if (VLTimelineHeaderView *timeline = m_usage->timelineView())
        timeline->drawTimelineInRect(painter, rect);
}

double VLUsageImageExportSource::indicatorWidth() const
{
    return m_usage->usageIndikatorWidth();
}

VLWidgetImageExportSource::VLWidgetImageExportSource(QWidget *content, QWidget *header)
    : m_content(content)
    , m_header(header)
{
}

QRectF VLWidgetImageExportSource::contentBounds() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_content->size()));
}

void VLWidgetImageExportSource::drawContent(QPainter &painter, const QRectF &rect)
{
    m_content->render(&painter, rect.topLeft().toPoint(), QRegion(rect.toAlignedRect()));
}

double VLWidgetImageExportSource::headerHeight() const
{
    return m_header ? m_header->height() : 0;
}

void VLWidgetImageExportSource::drawHeader(QPainter &painter, const QRectF &rect)
{
    if (m_header)
        m_header->render(&painter, rect.topLeft().toPoint(), QRegion(rect.toAlignedRect()));
}

QColor VLWidgetImageExportSource::backgroundColor() const
{
    return m_content->palette().color(m_content->backgroundRole());
}

// =====================================================================
// The export view
// =====================================================================

VLImageExportView::VLImageExportView(VLImageExportSource *table, VLImageExportSource *barView,
    VLImageExportSource *usageView, VLImageExportSource *networkView, const QSizeF &maxSize)
    : m_table(table)
    , m_barView(barView)
    , m_usageView(usageView)
    , m_networkView(networkView)
    , m_maxSize(maxSize)
{
    QSizeF size;
    if (m_networkView) {
        size = m_networkView->contentBounds().size();
    } else if (m_table) {
        const QRectF content = m_table->contentBounds();
        size = QSizeF(m_table->indicatorWidth() + content.width(), m_table->headerHeight() + content.height());
        if (m_table->showsAuxArea()) {
            size.rheight() += m_table->auxHeight();
            m_drawSummaryGraph = true;
        }
        if (m_barView)
            size.rwidth() += m_barView->contentBounds().width();
        else if (m_usageView)
            size.rwidth() += m_usageView->indicatorWidth() + m_usageView->contentBounds().width();
    }
    size = QSizeF(imageExportLimited(size.width(), m_maxSize.width()), imageExportLimited(size.height(), m_maxSize.height()));
    m_bounds = QRectF(QPointF(0, 0), size.expandedTo(QSizeF(0, 0)));
}

void VLImageExportView::draw(QPainter &painter)
{
    QMutexLocker locker(&imageExportDrawingLock());
    painter.save();
    painter.setClipRect(m_bounds, Qt::IntersectClip);
    QColor frameColor;
    if (m_networkView) {
        drawNetwork(painter);
        frameColor = m_networkView->gridColor();
    } else if (m_table) {
        QRectF tableArea;
        drawTable(painter, tableArea);
        if (m_barView)
            drawBarChart(painter, tableArea);
        else if (m_usageView)
            drawUsageGrid(painter, tableArea);
        frameColor = m_table->gridColor();
    }
    if (frameColor.isValid() && !m_bounds.isEmpty()) {
        QPainterPath frame;
        frame.addRect(m_bounds.adjusted(0.25, 0.25, -0.25, -0.25));
        imageExportStroke(painter, frame, frameColor);
    }
    painter.restore();
}

void VLImageExportView::drawNetwork(QPainter &painter)
{
    QRectF network = m_networkView->contentBounds();
    network.setWidth(imageExportLimited(network.width(), m_maxSize.width()));
    network.setHeight(imageExportLimited(network.height(), m_maxSize.height()));
    painter.fillRect(QRectF(QPointF(0, 0), network.size()), m_networkView->backgroundColor());
    ImageExportHiddenSelection hidden(m_networkView);
    imageExportDrawAt(painter, -network.topLeft(), network,
        [&](const QRectF &rect) { m_networkView->drawContent(painter, rect); });
}

void VLImageExportView::drawTable(QPainter &painter, QRectF &tableArea)
{
    const double headerHeight = m_table->headerHeight();
    const double indicatorWidth = m_table->indicatorWidth();
    QRectF content = m_table->contentBounds();
    tableArea = QRectF(0, 0, indicatorWidth + content.width(), headerHeight + content.height());
    // A table taller than the limit is cut; its header stays at the top.
    if (m_maxSize.height() > 0 && tableArea.height() > m_maxSize.height()) {
        tableArea.setHeight(m_maxSize.height());
        content.setHeight(std::max(0.0, m_maxSize.height() - headerHeight));
    }
    const QRectF header(0, 0, content.width(), headerHeight);
    const QRectF indicator(0, 0, indicatorWidth, content.height());

    painter.fillRect(tableArea, m_table->backgroundColor());
    {
        ImageExportHiddenSelection hidden(m_table);
        imageExportDrawAt(painter, QPointF(indicatorWidth, 0), header,
            [&](const QRectF &rect) { m_table->drawHeader(painter, rect); });
        imageExportDrawAt(painter, QPointF(0, headerHeight), indicator,
            [&](const QRectF &rect) { m_table->drawIndicator(painter, rect); });
        imageExportDrawAt(painter, QPointF(indicatorWidth, headerHeight) - content.topLeft(), content,
            [&](const QRectF &rect) { m_table->drawContent(painter, rect); });
    }
    QPainterPath lines;
    lines.moveTo(indicatorWidth, 0);
    lines.lineTo(indicatorWidth, tableArea.height());
    lines.moveTo(0, headerHeight - 0.5);
    lines.lineTo(indicatorWidth, headerHeight - 0.5);
    imageExportStroke(painter, lines, m_table->gridColor());

    if (m_drawSummaryGraph) {
        const QRectF aux(0, 0, tableArea.width(), m_table->auxHeight());
        ImageExportHiddenSelection hidden(m_table);
        imageExportDrawAt(painter, QPointF(0, tableArea.height()), aux,
            [&](const QRectF &rect) { m_table->drawAux(painter, rect); });
    }
}

void VLImageExportView::drawBarChart(QPainter &painter, const QRectF &tableArea)
{
    const double timelineHeight = m_barView->headerHeight();
    QRectF chart = m_barView->contentBounds();
    QRectF area(chart.topLeft(), QSizeF(chart.width(), chart.height() + timelineHeight));
    if (m_maxSize.height() > 0 && area.height() > m_maxSize.height()) {
        area.setHeight(m_maxSize.height());
        chart.setHeight(std::max(0.0, m_maxSize.height() - timelineHeight));
    }
    const double left = tableArea.width();
    painter.fillRect(QRectF(left, 0, area.width(), area.height()), m_barView->backgroundColor());
    {
        ImageExportHiddenSelection hidden(m_barView);
        const QRectF timeline(chart.left(), 0, chart.width(), timelineHeight);
        imageExportDrawAt(painter, QPointF(left - chart.left(), 0), timeline,
            [&](const QRectF &rect) { m_barView->drawHeader(painter, rect); });
        imageExportDrawAt(painter, QPointF(left, timelineHeight) - chart.topLeft(), chart,
            [&](const QRectF &rect) { m_barView->drawContent(painter, rect); });
    }
    if (m_drawSummaryGraph) {
        const QRectF aux(0, 0, area.width(), m_barView->auxHeight());
        QPainterPath lines;
        lines.moveTo(left - 0.5, tableArea.height() + aux.height());
        lines.lineTo(left - 0.5, tableArea.height());
        lines.lineTo(m_bounds.width(), tableArea.height());
        imageExportStroke(painter, lines, m_barView->gridColor());
        ImageExportHiddenSelection hidden(m_barView);
        imageExportDrawAt(painter, QPointF(left, area.height()), aux,
            [&](const QRectF &rect) { m_barView->drawAux(painter, rect); });
    }
}

void VLImageExportView::drawUsageGrid(QPainter &painter, const QRectF &tableArea)
{
    const double timelineHeight = m_usageView->headerHeight();
    const double indicatorWidth = m_usageView->indicatorWidth();
    QRectF grid = m_usageView->contentBounds();
    QRectF area(grid.topLeft(), QSizeF(grid.width(), grid.height() + timelineHeight));
    if (m_maxSize.height() > 0 && area.height() > m_maxSize.height()) {
        area.setHeight(m_maxSize.height());
        grid.setHeight(std::max(0.0, m_maxSize.height() - timelineHeight));
    }
    const double left = tableArea.width();
    painter.fillRect(QRectF(left, 0, indicatorWidth + grid.width(), area.height()), m_usageView->backgroundColor());
    {
        ImageExportHiddenSelection hidden(m_usageView);
        imageExportDrawAt(painter, QPointF(left, 0), QRectF(0, 0, indicatorWidth, timelineHeight),
            [&](const QRectF &rect) { m_usageView->drawCorner(painter, rect); });
        const QRectF timeline(grid.left(), 0, grid.width(), timelineHeight);
        imageExportDrawAt(painter, QPointF(left + indicatorWidth - grid.left(), 0), timeline,
            [&](const QRectF &rect) { m_usageView->drawHeader(painter, rect); });
        imageExportDrawAt(painter, QPointF(left, timelineHeight), QRectF(0, 0, indicatorWidth, grid.height()),
            [&](const QRectF &rect) { m_usageView->drawIndicator(painter, rect); });
        imageExportDrawAt(painter, QPointF(left + indicatorWidth, timelineHeight) - grid.topLeft(), grid,
            [&](const QRectF &rect) { m_usageView->drawContent(painter, rect); });
    }
    if (m_drawSummaryGraph) {
        const QRectF aux(0, 0, indicatorWidth + area.width(), m_usageView->auxHeight());
        QPainterPath line;
        line.moveTo(left - 0.5, tableArea.height() + aux.height());
        line.lineTo(left - 0.5, tableArea.height());
        imageExportStroke(painter, line, m_usageView->gridColor());
        ImageExportHiddenSelection hidden(m_usageView);
        imageExportDrawAt(painter, QPointF(left, area.height()), aux,
            [&](const QRectF &rect) { m_usageView->drawAux(painter, rect); });
    }
}

double VLImageExportView::bitmapScale() const
{
    const double width = std::ceil(m_bounds.width());
    const double height = std::ceil(m_bounds.height());
    if (width < 1 || height < 1)
        return 1;
    double scale = std::min({ 1.0, bitmapMaximumSide / width, bitmapMaximumSide / height });
    const double pixels = width * height * scale * scale;
    if (pixels > double(bitmapMaximumPixels))
        scale *= std::sqrt(double(bitmapMaximumPixels) / pixels);
    return scale;
}

double VLImageExportView::pdfScale() const
{
    if (m_bounds.isEmpty())
        return 1;
    return std::min({ 1.0, pdfMaximumSide / m_bounds.width(), pdfMaximumSide / m_bounds.height() });
}

QImage VLImageExportView::imageRepresentation()
{
    if (m_bounds.isEmpty())
        return QImage();
    const double scale = bitmapScale();
    const QSize pixels(std::max(1, int(std::floor(m_bounds.width() * scale))),
        std::max(1, int(std::floor(m_bounds.height() * scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        qWarning("The image export could not get the memory for a picture of %dx%d pixels.", pixels.width(),
            pixels.height());
        return QImage();
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    return image;
}

bool VLImageExportView::writePdf(QIODevice &device)
{
    if (m_bounds.isEmpty())
        return false;
    const double scale = pdfScale();
    const QSizeF page = m_bounds.size() * scale;
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.scale(scale, scale);
    draw(painter);
    return painter.end();
}

QByteArray VLImageExportView::pdfRepresentation()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!writePdf(buffer))
        return QByteArray();
    buffer.close();
    return data;
}

// =====================================================================
// Writing a bitmap
// =====================================================================

bool VLWriteImageExport(const QImage &picture, const QString &path, const QString &extension, VLError *error)
{
    if (picture.isNull()) {
        if (error)
            *error = VLFileSaving::notSavedError(
                path, imageExportText("VLNothingToExport", "There is nothing to export."));
        return false;
    }
    const QString type = extension.toLower();
    return VLFileSaving::saveFile(
        path,
        [&picture, &type](QIODevice &device, VLError *failure) {
            QImage image = picture;
            if (type == QLatin1String("jpg") || type == QLatin1String("jpeg") || type == QLatin1String("bmp")) {
                // No transparency in these: the picture goes on white.
                image = QImage(picture.size(), QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.drawImage(0, 0, picture);
            }
            bool written = false;
            if (type == QLatin1String("gif")) {
                const QByteArray bytes = VLGIFWriter::write(image);
                written = !bytes.isEmpty() && device.write(bytes) == bytes.size();
            } else {
                const QByteArray format = type == QLatin1String("jpeg") ? QByteArray("jpg")
                    : type == QLatin1String("tif")                      ? QByteArray("tiff")
                                                                        : type.toLatin1();
                QImageWriter writer(&device, format);
                if (format == "jpg")
                    writer.setQuality(100);
                if (format == "tiff")
                    writer.setCompression(0);
                written = writer.canWrite() && writer.write(image);
            }
            if (!written && failure)
                *failure = VLError::withReason(imageExportText("VLImageFormatNotWritten",
                    "Pictures of the kind “%1” cannot be written.").arg(type));
            return written;
        },
        error);
}
