#include "VLPrintTableView.h"

#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLEntry.h"
#include "VLFixedVerticalCell.h"
#include "VLGridColumn.h"
#include "VLGridColumnCells.h"
#include "VLGridDrawingSupport.h"
#include "VLGridView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLHeaderGridCell.h"
#include "VLLocalizedString.h"
#include "VLPrintInfo.h"
#include "VLResource.h"
#include "VLStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <cmath>

namespace
{

const QString printTableStringTable = QStringLiteral("VLPrintPreviewViewStrings");

} // namespace

std::vector<VLHorizontalPageDataItem> printTableColumnPages(const std::vector<double> &taken, double contentWidth)
{
    std::vector<VLHorizontalPageDataItem> pages;
    VLHorizontalPageDataItem item;
    double used = 0;
    for (size_t j = 0; j < taken.size(); ++j) {
        // An empty page column is never closed: a column too wide for any
        // page goes on the page it starts.
        if (used > 0 && used + taken[j] > contentWidth) {
            item.lastColumn = qint64(j) - 1;
            pages.push_back(std::move(item));
            item = VLHorizontalPageDataItem();
            item.firstColumn = qint64(j);
            used = 0;
        }
        item.tableWidth += taken[j];
        used += taken[j];
    }
    item.lastColumn = taken.empty() ? 0 : qint64(taken.size()) - 1;
    pages.push_back(std::move(item));
    return pages;
}

std::vector<VLVerticalPageDataItem> printTableRowPages(const std::vector<double> &rowHeights, double headerHeight,
    double contentHeight)
{
    std::vector<VLVerticalPageDataItem> pages;
    VLVerticalPageDataItem item;
    item.tableHeight = headerHeight;
    double used = headerHeight;
    for (size_t r = 0; r < rowHeights.size(); ++r) {
        if (used + rowHeights[r] > contentHeight) {
            item.lastRowIndex = qint64(r) - 1;
            pages.push_back(item);
            item = VLVerticalPageDataItem();
            item.firstRowIndex = item.lastRowIndex = qint64(r);
            item.tableHeight = headerHeight;
            used = headerHeight;
        }
        used += rowHeights[r];
        item.tableHeight += rowHeights[r];
    }
    item.lastRowIndex = qint64(rowHeights.size()) - 1;
    pages.push_back(item);
    return pages;
}

VLPrintTableView::VLPrintTableView(VLGridView *gridView, QObject *parent)
    : VLPrintView(gridView ? gridView->document() : nullptr, parent)
{
    setGridView(gridView);
}

VLPrintTableView::~VLPrintTableView() = default;

void VLPrintTableView::setGridView(VLGridView *gridView)
{
    m_grid = gridView;
    m_gridGuard = gridView;
    m_displayConfig = gridView ? gridView->displayConfig() : nullptr;
}

VLGridView *VLPrintTableView::gridView() const
{
    return m_gridGuard ? m_grid : nullptr;
}

std::unique_ptr<VLPrintView> VLPrintTableView::printViewForPrinting() const
{
    auto view = std::make_unique<VLPrintTableView>(gridView());
    view->willStartPrintOperation();
    return view;
}

// ---- Repeating columns ----

qint32 VLPrintTableView::repeatingEntryType() const
{
    const VLGridColumn *family = m_displayConfig ? m_displayConfig->gridColumns() : nullptr;
    if (dynamic_cast<const VLGridTaskColumns *>(family))
        return VLPrintInfo::TaskColumns;
    if (dynamic_cast<const VLGridResourceColumns *>(family))
        return VLPrintInfo::ResourceColumns;
    if (dynamic_cast<const VLGridAssignmentColumns *>(family))
        return VLPrintInfo::AssignmentsColumns;
    return -1;
}

QStringList VLPrintTableView::repeatingColumns() const
{
    const qint32 type = repeatingEntryType();
    return config() && type >= 0 ? config()->arrayForEntryType(type) : QStringList();
}

void VLPrintTableView::addRepeatingColumn(const QString &identifier)
{
    if (const qint32 type = repeatingEntryType(); config() && type >= 0)
        config()->addRepeatingColumn(type, identifier);
}

void VLPrintTableView::removeRepeatingColumnsAtIndexes(const QList<qsizetype> &indexes)
{
    if (const qint32 type = repeatingEntryType(); config() && type >= 0)
        config()->removeRepeatingColumnsAtIndexes(type, indexes);
}

void VLPrintTableView::moveRepeatingColumnsAtIndexes(const QList<qsizetype> &indexes, qsizetype toIndex)
{
    if (const qint32 type = repeatingEntryType(); config() && type >= 0)
        config()->moveRepeatingColumnsAtIndexes(type, indexes, toIndex);
}

void VLPrintTableView::fixRepeatingColumns()
{
    QList<qsizetype> indexes;
    double sum = 0;
    const double half = contentRect().width() / 2;
    for (size_t i = 0; i < m_fixedHeaderCells.size(); ++i) {
        sum += double(m_fixedHeaderCells[i]->printWidth());
        if (sum >= half)
            indexes.append(qsizetype(i));
    }
    if (!indexes.isEmpty())
        removeRepeatingColumnsAtIndexes(indexes);
}

void VLPrintTableView::updateColumnsMenu(QMenu &menu, const std::function<void(const QString &)> &add)
{
    menu.clear();
    if (!m_displayConfig)
        return;
    const QStringList repeating = repeatingColumns();
    const auto addItems = [&](const VLGridViewDisplayConfig::ColumnList &columns) {
        for (const auto &description : columns) {
            if (!description || repeating.contains(description->identifier()))
                continue;
            QAction *action = menu.addAction(description->caption());
            const QString identifier = description->identifier();
            action->setData(identifier);
            QObject::connect(action, &QAction::triggered, &menu, [this, add, identifier] {
                if (add)
                    add(identifier);
                else
                    addRepeatingColumn(identifier);
            });
        }
    };
    addItems(m_displayConfig->sortedStandardColumns());
    if (!m_displayConfig->customColumnNames().isEmpty()) {
        VLGridViewDisplayConfig::ColumnList custom;
        for (const auto &description : m_displayConfig->sortedCustomColumns()) {
            if (description && !repeating.contains(description->identifier()))
                custom.append(description);
        }
        if (!custom.isEmpty()) {
            menu.addSeparator();
            addItems(custom);
        }
    }
}

QString VLPrintTableView::captionForColumnWithName(const QString &identifier) const
{
    const auto description = m_displayConfig ? m_displayConfig->columnDescriptionForColumnWithName(identifier) : nullptr;
    return description ? description->caption() : QString();
}

// ---- Measures ----

double VLPrintTableView::indicatorWidth() const
{
    return gridView() ? std::floor(gridView()->unscaledIndikatorWidth()) : 0;
}

qint64 VLPrintTableView::entryCount() const
{
    return gridView() ? std::clamp<qint64>(gridView()->entryCount(), 0, qint64(gridView()->rowInfos().size())) : 0;
}

double VLPrintTableView::printRowHeight(qint64 row) const
{
    return row >= 0 && size_t(row) < m_printRowHeights.size() ? m_printRowHeights[size_t(row)] : 0;
}

double VLPrintTableView::scaledRowHeightForRowInfo(const VLRowInfo &info) const
{
    return std::floor(double(info.rowHeight()) * scaleFactor());
}

double VLPrintTableView::scaledMinimumRowHeightForRowInfo(const VLRowInfo &info) const
{
    return std::floor(double(info.minimumRowHeight()) * scaleFactor());
}

VLPrintTableView::LastColumn VLPrintTableView::lastPrintedColumn() const
{
    LastColumn last;
    if (!gridView() || gridView()->headerCells().empty())
        return last;
    const auto &headers = gridView()->headerCells();
    last.index = qint64(headers.size()) - 1;
    last.width = std::round(double(headers.back()->width()));
    const QWidget *clip = gridView()->parentWidget();
    const double visible = clip ? double(clip->width()) : 0;
    if (!hasTimeline() || !config() || config()->showAllColumns() || visible <= 0)
        return last;
    // Beside a timeline only the columns the table pane shows print, the
    // last one as far as it shows.
    double sum = 0;
    for (size_t i = 0; i < headers.size(); ++i) {
        const double frameWidth = headers[i]->frame().width();
        sum += double(gridView()->verticalLineWidth()) + frameWidth;
        if (sum >= visible) {
            const double fraction = frameWidth > 0 ? (frameWidth - (sum - visible)) / frameWidth : 1;
            last.index = qint64(i);
            last.width = std::round(double(headers[i]->width()) * fraction);
            break;
        }
    }
    return last;
}

QSizeF VLPrintTableView::minimumPageSize() const
{
    if (!gridView() || !config())
        return {};
    const double s = config()->contentScaling();
    double widest = 0;
    for (const auto &header : gridView()->headerCells())
        widest = std::max(widest, std::round(double(header->width()) * s));
    const double width = widest + std::round(gridView()->unscaledIndikatorWidth() * s) + config()->marginLeft()
        + config()->marginRight();
    const double height = std::round(gridView()->unscaledHeaderHeight() * s)
        + std::round(gridView()->greatestRowHeight() * s) + config()->marginTop() + config()->marginBottom();
    return { width, height };
}

double VLPrintTableView::neededTableWidth(double scale) const
{
    // As the horizontal pagination takes the columns.
    const LastColumn last = lastPrintedColumn();
    const double line = double(gridView()->verticalLineWidth());
    double needed = std::round(indicatorWidth() * scale) + line + std::round(scale * last.width);
    for (qint64 c = 0; c < last.index; ++c)
        needed += std::round(double(gridView()->headerCells()[size_t(c)]->width()) * scale) + line;
    return needed;
}

double VLPrintTableView::neededTableHeight() const
{
    const double tiers = double(std::max<quint64>(1, timelineRows()));
    double height = tiers * std::round(gridView()->unscaledHeaderHeight() * scaleFactor() / tiers) + 1;
    const auto &rows = gridView()->rowInfos();
    const double line = double(gridView()->horizontalLineWidth());
    for (qint64 r = 0; r < entryCount(); ++r)
        height += scaledRowHeightForRowInfo(rows[size_t(r)]) + line;
    return height;
}

double VLPrintTableView::calculateScaleForFitToPage()
{
    if (!gridView() || !config())
        return 1;
    // The content area as it will be laid out; the scale is found before.
    const QRectF content = printPageGeometry(*config(), hasLegend()).contentRect;
    const qint32 type = config()->contentScaleType();
    double w = 1;
    if (type == 1 || type == 2) {
        const double timeline = neededTimelineWidthForFitToPage();
        const double needed = neededTableWidth(1) + timeline;
        if (needed > content.width()) {
            // The estimate leaves out that every printed width is rounded
            // and every column brings its line: lowered in hundredths until
            // the columns really fit on one page column.
            w = std::round(content.width() / needed * 100) / 100;
            while (w > 0.01 && neededTableWidth(w) + timeline * w > content.width())
                w = std::round((w - 0.01) * 100) / 100;
        }
    }
    double h = 1;
    if (type == 1 || type == 3) {
        const double saved = scaleFactor();
        setScaleFactorForLayout(1);
        double needed = neededTableHeight();
        if (needed > content.height()) {
            const double estimate = std::round(content.height() / needed * 100) / 100;
            h = estimate;
            setScaleFactorForLayout(h);
            needed = neededTableHeight();
            while (needed > content.height() && h > 0) {
                h = std::round((h - 0.01) * 100) / 100;
                if (h <= 0)
                    break;
                setScaleFactorForLayout(h);
                needed = neededTableHeight();
            }
            if (h <= 0)
                h = estimate;
        }
        setScaleFactorForLayout(saved);
    }
    return std::min({ w, h, 1.0 });
}

QSizeF VLPrintTableView::minimumPageSizeForFitToPage() const
{
    if (!gridView() || !config())
        return {};
    const LastColumn last = lastPrintedColumn();
    double width = config()->marginLeft() + config()->marginRight() + last.width
        + std::round(gridView()->unscaledIndikatorWidth());
    for (qint64 c = 0; c < last.index; ++c)
        width += std::round(double(gridView()->headerCells()[size_t(c)]->width()));
    double height = config()->marginTop() + config()->marginBottom() + config()->headerHeight()
        + config()->footerHeight() + config()->legendHeight() + minimumTableHeaderHeight();
    const double line = double(gridView()->horizontalLineWidth());
    for (qint64 r = 0; r < entryCount(); ++r)
        height += std::floor(double(gridView()->rowInfos()[size_t(r)].rowHeight())) + line;
    return { width, height };
}

double VLPrintTableView::calculatePageWidthForEndlessPaper() const
{
    if (!gridView() || !config())
        return 0;
    const double s = scaleFactor();
    const LastColumn last = lastPrintedColumn();
    double width = std::round(gridView()->unscaledIndikatorWidth() * s) + std::round(last.width * s)
        + config()->marginLeft() + config()->marginRight();
    for (qint64 c = 0; c < last.index; ++c)
        width += std::round(double(gridView()->headerCells()[size_t(c)]->width()) * s);
    return width;
}

double VLPrintTableView::calculatePageHeightForEndlessPaper() const
{
    if (!gridView() || !config())
        return 0;
    double height = std::round(gridView()->unscaledHeaderHeight() * scaleFactor()) + config()->marginTop()
        + config()->marginBottom();
    const double line = double(gridView()->horizontalLineWidth());
    for (qint64 r = 0; r < entryCount(); ++r)
        height += scaledRowHeightForRowInfo(gridView()->rowInfos()[size_t(r)]) + line;
    return height;
}

// ---- Pagination ----

quint64 VLPrintTableView::calculateHorizontalPages()
{
    m_fixedColumnsWidth = 0;
    m_horizontalTablePages = 1;
    m_horizontalPageData.clear();
    m_fixedHeaderCells.clear();
    m_fixedDataCells.clear();
    m_headerCells.clear();
    m_dataCells.clear();
    if (!gridView() || gridView()->headerCells().empty()) {
        m_horizontalPageData.emplace_back();
        return 1;
    }
    const double scale = scaleFactor();
    const double contentWidth = contentRect().width();

    // The working columns: the row indicator, then copies of the grid's.
    const double indicator = indicatorWidth();
    auto indicatorHeader = std::make_shared<VLHeaderGridCell>();
    indicatorHeader->setIdentifier(VLEntryIdColumn);
    indicatorHeader->setWidth(quint64(indicator));
    const std::shared_ptr<VLStyle> &headerStyle = gridView()->headerStyle();
    VLCellStyle *headerCellStyle = headerStyle ? headerStyle->cellStyle().get() : nullptr;
    indicatorHeader->setCellStyle(headerCellStyle);
    auto indicatorData = std::make_shared<VLFixedVerticalCell>();
    indicatorData->setIdentifier(VLEntryIdColumn);
    indicatorData->setWidth(quint64(indicator));
    indicatorData->setDocument(document());
    m_headerCells.push_back(indicatorHeader);
    m_dataCells.push_back(indicatorData);
    for (const auto &cell : gridView()->headerCells())
        m_headerCells.push_back(cell->copy());
    for (const auto &cell : gridView()->dataCells())
        m_dataCells.push_back(cell->copy());

    const qint32 scaleType = config() ? config()->contentScaleType() : 0;
    const QStringList repeating = repeatingColumns();
    if (scaleType != 1 && scaleType != 2 && !repeating.isEmpty() && m_displayConfig) {
        for (const QString &identifier : repeating) {
            const auto d = m_displayConfig->columnDescriptionForColumnWithName(identifier);
            if (!d)
                continue;
            const quint64 printWidth = quint64(std::llround(double(std::max<qint64>(d->width(), 0)) * scale));
            std::shared_ptr<VLTextGridCell> header = VLGridMakeHeaderCell(d, headerCellStyle);
            header->setPrintWidth(printWidth);
            m_fixedHeaderCells.push_back(header);
            std::shared_ptr<VLTextGridCell> data = VLGridMakeDataCell(d, config() ? config()->document() : document(),
                false, m_displayConfig->showsDatesWithTime());
            data->setPrintWidth(printWidth);
            m_fixedDataCells.push_back(data);
            m_fixedColumnsWidth += double(printWidth);
        }
        if (m_fixedColumnsWidth >= contentWidth / 2) {
            setHadRepeatingColumnsError(true);
            setError(VLLocalizedString(printTableStringTable, QStringLiteral("ToManyColumnsErrorMsg")));
            return 1;
        }
    }

    const LastColumn last = lastPrintedColumn();
    const size_t count = size_t(last.index) + 2;
    const double line = double(gridView()->verticalLineWidth());
    std::vector<double> taken(count, 0);
    for (size_t j = 0; j < count; ++j) {
        const quint64 printWidth = quint64(std::llround(double(m_headerCells[j]->width()) * scale));
        m_headerCells[j]->setPrintWidth(printWidth);
        m_dataCells[j]->setPrintWidth(printWidth);
        taken[j] = j + 1 == count ? std::round(scale * last.width) : double(printWidth) + line;
    }
    m_horizontalPageData = printTableColumnPages(taken, contentWidth);
    for (VLHorizontalPageDataItem &item : m_horizontalPageData) {
        for (qint64 j = item.firstColumn; j <= item.lastColumn; ++j) {
            item.headerCells.push_back(m_headerCells[size_t(j)]);
            item.dataCells.push_back(m_dataCells[size_t(j)]);
        }
    }
    m_horizontalTablePages = m_horizontalPageData.size();
    return m_horizontalTablePages;
}

quint64 VLPrintTableView::calculateVerticalPages()
{
    m_verticalPageData.clear();
    m_printRowHeights.clear();
    m_tableHeaderHeight = 0;
    const QRectF content = contentRect();
    const quint64 columns = std::max<quint64>(1, m_horizontalPageData.size());
    const auto addPageRow = [&](quint64 t) {
        for (quint64 i = 0; i < columns; ++i) {
            addRawPage(std::make_unique<VLPrintPage>(
                QRectF(content.x() + double(i) * content.width(), content.y() + double(t) * content.height(),
                    content.width(), content.height()),
                i < m_horizontalTablePages));
        }
    };
    if (!gridView()) {
        m_verticalPageData.emplace_back();
        addPageRow(0);
        return 1;
    }
    const double tiers = double(std::max<quint64>(1, timelineRows()));
    const double config = this->config() ? this->config()->contentScaling() : scaleFactor();
    m_tableHeaderHeight = tiers * std::round(gridView()->unscaledHeaderHeight() * config / tiers) + 1;

    const qint64 entries = entryCount();
    const double line = double(gridView()->horizontalLineWidth());
    std::vector<double> heights(size_t(entries), 0);
    m_printRowHeights.assign(size_t(entries), 0);
    const auto &rows = gridView()->rowInfos();
    for (qint64 r = 0; r < entries; ++r) {
        heights[size_t(r)] = scaledRowHeightForRowInfo(rows[size_t(r)]) + line;
        m_printRowHeights[size_t(r)] = heights[size_t(r)] - line;
    }
    m_verticalPageData = printTableRowPages(heights, m_tableHeaderHeight, content.height());
    for (quint64 t = 0; t < m_verticalPageData.size(); ++t) {
        VLVerticalPageDataItem &item = m_verticalPageData[t];
        addPageRow(t);
        double top = content.y() + m_tableHeaderHeight;
        for (qint64 r = item.firstRowIndex; item.hasRows() && r <= item.lastRowIndex; ++r) {
            const double h = heights[size_t(r)];
            didProcessRow(r, rows[size_t(r)], QRectF(content.x(), top, content.width(), h), t, item);
            top += h;
        }
    }
    return m_verticalPageData.size();
}

// ---- Drawing ----

void VLPrintTableView::drawContentInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row)
{
    VLPrintView::drawContentInRect(painter, rect, column, row);
    if (!gridView() || column >= m_horizontalPageData.size() || row >= m_verticalPageData.size())
        return;
    const double x = rect.x();
    const double y = rect.y();
    m_currentHorizontal = &m_horizontalPageData[column];
    m_currentVertical = &m_verticalPageData[row];
    const VLHorizontalPageDataItem &horizontal = *m_currentHorizontal;
    const VLVerticalPageDataItem &vertical = *m_currentVertical;
    const double tw = horizontal.tableWidth;
    const double lw = horizontal.timelineWidth;
    const double t = m_tableHeaderHeight;
    const double th = vertical.tableHeight;
    const double gh = vertical.graphHeight;
    m_currentTableRect = QRectF(x, y, tw, th);
    const bool verticalLines = !m_displayConfig || m_displayConfig->drawsVerticalTableGridLines();
    const bool horizontalLines = !m_displayConfig || m_displayConfig->drawsHorizontalTableGridLines();
    m_currentLinePathRect = verticalLines ? m_currentTableRect : QRectF(x, y, tw, t);
    m_linePath = QPainterPath();

    const bool graphsOnly = vertical.firstRowIndex == VLPrintNoRows;
    if (tw > 0 && !graphsOnly)
        drawTableHeaderInRect(painter, QRectF(x, y, tw, t), column);
    if (lw > 0)
        drawHeaderInRect(painter, QRectF(x + tw, y, lw, t), column);
    willStartDrawingContent(painter, rect, column, row);

    double top = y + t - 0.5;
    const qint64 entries = entryCount();
    for (qint64 r = vertical.firstRowIndex; vertical.hasRows() && r <= vertical.lastRowIndex && r < entries; ++r) {
        const VLRowInfo &info = gridView()->rowInfos()[size_t(r)];
        const double h = printRowHeight(r) + double(gridView()->horizontalLineWidth());
        if (tw > 0) {
            drawTableRow(painter, r, info, QRectF(x, top, tw, h), column);
            if (horizontalLines && r < vertical.lastRowIndex)
                VLGridDrawingAddLine(m_linePath, x, top + h, x + tw, top + h);
        }
        if (lw > 0) {
            drawRow(painter, r, QRectF(x + tw, top, lw, h), column, row, info);
            if (shouldDrawTimelineViewHorizontalGrid() && r < vertical.lastRowIndex)
                VLGridDrawingAddLine(m_linePath, x + tw, top + h, x + tw + lw, top + h);
        }
        top += h;
    }
    if (gh > 0 && column == 0 && tw > 0)
        drawGraphsTitleInRect(painter, QRectF(x, y + th, tw, gh), 0, row);
    didFinishDrawingContent(painter, rect, column, row);

    // The frame: the table ends where its rows end, or with the page border
    // at the content's bottom.
    const double bottom = rect.bottom();
    const bool endsLow = y + th + gh < bottom - 2 || printBorderType() == 0;
    const double noRowsExtra = vertical.hasRows() ? 0 : t;
    const double end = endsLow ? y + th + gh + noRowsExtra : bottom;
    if (tw > 0) {
        if (endsLow)
            VLGridDrawingAddLine(m_linePath, rect.x(), y + th, x + tw, y + th);
        VLGridDrawingAddLine(m_linePath, rect.x() + tw, y, rect.x() + tw, end);
    }
    if (lw > 0) {
        double right = x + tw + lw < rect.right() - 2 ? x + tw + lw : rect.right();
        right -= 0.5;
        double lineEnd = endsLow ? y + th + noRowsExtra : bottom;
        if (gh > 0 && lineEnd != bottom)
            lineEnd += gh;
        VLGridDrawingAddLine(m_linePath, right, y, right, lineEnd);
        if (endsLow)
            VLGridDrawingAddLine(m_linePath, x + tw, y + th, right, y + th);
    }
    if (printBorderType() == 0) {
        m_linePath.moveTo(rect.x() + 0.5, y + th);
        m_linePath.lineTo(rect.x() + 0.5, rect.top());
        m_linePath.lineTo(x + tw, rect.top());
        if (lw > 0)
            m_linePath.lineTo(x + tw + lw, rect.top());
    }
    if (!m_linePath.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(VLGridDrawingGridColor(m_displayConfig), printOperationActive() ? 0.5 : 0.25));
        painter.drawPath(m_linePath);
        painter.restore();
    }
}

void VLPrintTableView::drawTableHeaderInRect(QPainter &painter, const QRectF &rect, quint64)
{
    if (!m_currentHorizontal)
        return;
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double t = rect.height();
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(QRectF(x, y, w, t - 0.5), VLGridDrawingBackground(m_displayConfig));
    const std::shared_ptr<VLStyle> &headerStyle = gridView()->headerStyle();
    const auto headerCellStyle = headerStyle ? headerStyle->cellStyle() : nullptr;
    if (headerCellStyle && headerCellStyle->cellColor().isValid())
        painter.fillRect(QRectF(x, y, w, t - 0.5), headerCellStyle->cellColor());
    QRectF frame(x, y + 1, 0, t);
    const double line = double(gridView()->verticalLineWidth());
    for (const auto &cell : m_currentHorizontal->headerCells) {
        frame.setWidth(double(cell->printWidth()));
        if (frame.x() + frame.width() >= x) {
            cell->setSelected(false);
            cell->setScaleFactor(scaleFactor());
            if (auto *header = dynamic_cast<VLHeaderGridCell *>(cell.get()))
                header->setMouseInButton(false);
            cell->setPrinting(true);
            cell->drawWithFrame(frame, gridView(), painter);
            cell->setPrinting(false);
        }
        frame.moveLeft(frame.x() + frame.width() + line);
        const double s = frame.x() - 0.5;
        if (x + 2 < s && s < x + w - 1)
            VLGridDrawingAddLine(m_linePath, s, m_currentLinePathRect.top(), s, m_currentLinePathRect.bottom());
        if (frame.x() >= x + w)
            break;
    }
    VLGridDrawingAddLine(m_linePath, x, y + t - 0.5, x + w, y + t - 0.5);
    painter.restore();
}

void VLPrintTableView::drawTableRow(QPainter &painter, qint64 row, const VLRowInfo &info, const QRectF &rect,
    quint64)
{
    if (!m_currentHorizontal)
        return;
    painter.save();
    painter.setClipRect(rect);
    const QColor configured = VLGridDrawingBackground(m_displayConfig);
    const auto &rowStyle = info.rowStyle();
    const auto rowCellStyle = rowStyle ? rowStyle->cellStyle() : nullptr;
    const QColor rowColor = rowCellStyle ? rowCellStyle->cellColor() : QColor();
    QColor background = configured;
    if (rowColor.isValid() && rowColor != configured) {
        painter.fillRect(rect, rowColor);
        background = rowColor;
    }
    VLEntry *entry = info.entry();
    QRectF frame(rect.x(), rect.y(), 0, rect.height());
    const double line = double(gridView()->verticalLineWidth());
    for (const auto &cell : m_currentHorizontal->dataCells) {
        frame.setWidth(double(cell->printWidth()));
        if (frame.right() > rect.x()) {
            const std::shared_ptr<VLCellStyle> style = info.styleForCell(cell->identifier());
            const QColor cellColor = style ? style->cellColor() : QColor();
            if (cellColor.isValid() && cellColor != background)
                painter.fillRect(frame, cellColor);
            cell->setCellStyle(style.get());
            cell->setScaleFactor(scaleFactor());
            cell->setMinimumLineHeight(double(info.minimumRowHeight()));
            cell->setFocused(false);
            cell->setSelected(false);
            cell->setIsEnabled(true);
            cell->setPrinting(true);
            cell->setIsPastLastData(false);
            cell->setObjectValue(entry ? entry->valueForColumn(cell->identifier()) : QVariant());
            cell->drawWithFrame(frame, gridView(), painter);
            cell->setPrinting(false);
        }
        frame.moveLeft(frame.x() + frame.width() + line);
        if (frame.x() > rect.right())
            break;
    }
    Q_UNUSED(row);
    painter.restore();
}
