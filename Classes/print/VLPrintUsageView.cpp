#include "VLPrintUsageView.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLFixedVerticalCell.h"
#include "VLGridDrawingSupport.h"
#include "VLHeaderGridCell.h"
#include "VLPrintPage.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"
#include "VLUsageDetailView.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

VLPrintUsageView::VLPrintUsageView(VLGridView *gridView, VLUsageDetailView *usageView, QObject *parent)
    : VLPrintTimelineView(gridView, usageView ? usageView->usageConfig() : nullptr, parent)
    , m_usageView(usageView)
    , m_usageConfig(usageView ? usageView->usageConfig() : nullptr)
{
    if (!usageView)
        return;
    for (const auto &cell : usageView->detailCells()) {
        std::unique_ptr<VLTextGridCell> copy = cell->copy();
        copy->setIsEditable(false);
        m_detailGridCells.push_back(std::move(copy));
    }
    if (usageView->indikatorCell())
        m_indikatorCell = usageView->indikatorCell()->copy();
    if (usageView->cornerViewTitleCell())
        m_cornerViewTitleCell = usageView->cornerViewTitleCell()->copy();
    m_indikatorWidth = usageView->indikatorWidth();
    m_needsBaseline = usageView->needsBaseline();
}

VLPrintUsageView::~VLPrintUsageView() = default;

VLUsageDetailView *VLPrintUsageView::usageView() const
{
    return m_usageView.data();
}

std::unique_ptr<VLPrintView> VLPrintUsageView::printViewForPrinting() const
{
    auto view = std::make_unique<VLPrintUsageView>(gridView(), usageView());
    view->willStartPrintOperation();
    return view;
}

QStringList VLPrintUsageView::detailIdentifiers() const
{
    QStringList identifiers;
    for (const auto &cell : m_detailGridCells)
        identifiers.append(cell->identifier());
    return identifiers;
}

double VLPrintUsageView::leadWidth() const
{
    return std::round(m_indikatorWidth * scaleFactor());
}

double VLPrintUsageView::detailRowHeightForRowHeight(double height) const
{
    const double n = double(std::max<size_t>(1, m_detailGridCells.size()));
    const double line = gridView() ? double(gridView()->horizontalLineWidth()) : 1;
    return std::max(0.0, std::floor((height - (n - 1) * line) / n));
}

// ---- Pagination ----

void VLPrintUsageView::didProcessRow(qint64, const VLRowInfo &info, const QRectF &, quint64 pageRow,
    VLVerticalPageDataItem &)
{
    VLEntry *entry = info.entry();
    if (!entry)
        return;
    VLDateTime start = entry->start();
    VLDateTime finish = entry->finish();
    if (m_needsBaseline) {
        if (const VLBaseline *baseline = entry->existingCurrentBaseline(); baseline && !baseline->isEmpty()) {
            if (isDate(baseline->start()))
                start = isDate(start) ? std::min(start, baseline->start()) : baseline->start();
            if (isDate(baseline->finish()))
                finish = isDate(finish) ? std::max(finish, baseline->finish()) : baseline->finish();
        }
    }
    // An entry without dates of its own (a resource) may have values in any
    // period: it reaches every timeline page.
    const bool anywhere = !isDate(start) || !isDate(finish);
    const auto &items = horizontalPageData();
    const quint64 columns = items.size();
    for (quint64 i = firstTimelinePageColumn(); i < columns; ++i) {
        const VLHorizontalPageDataItem &item = items[i];
        if (!anywhere) {
            if (item.timelineRangeFinish < start)
                continue;
            if (finish < item.timelineRangeStart)
                break;
        }
        const quint64 index = i + pageRow * columns;
        if (index < pages().size())
            pages()[index]->addEntry(entry);
    }
}

// ---- Drawing ----

void VLPrintUsageView::fillLead(QPainter &painter, const QRectF &rect) const
{
    painter.fillRect(rect, VLGridDrawingBackground(m_usageConfig));
    painter.fillRect(rect, VLUsageDetailView::indikatorShadeColor());
}

void VLPrintUsageView::drawHeaderInRect(QPainter &painter, const QRectF &rect, quint64 column)
{
    VLPrintTimelineView::drawHeaderInRect(painter, rect, column);
    if (column >= horizontalPageData().size())
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    if (item.leadWidth <= 0)
        return;
    const QRectF corner(rect.x(), rect.y(), item.leadWidth, rect.height() - 0.5);
    painter.save();
    painter.setClipRect(corner);
    fillLead(painter, corner);
    if (m_cornerViewTitleCell) {
        // The title sits in the bottom tier's line, as on screen.
        const double tier = rect.height() / double(std::max<quint64>(1, timelineRows()));
        m_cornerViewTitleCell->setScaleFactor(scaleFactor());
        m_cornerViewTitleCell->setPrinting(true);
        m_cornerViewTitleCell->drawWithFrame(
            QRectF(corner.x() + 2, corner.bottom() - tier, corner.width() - 2, tier), gridView(), painter);
        m_cornerViewTitleCell->setPrinting(false);
    }
    painter.restore();
    VLGridDrawingAddLine(linePath(), rect.x(), rect.bottom() - 0.5, rect.x() + item.leadWidth, rect.bottom() - 0.5);
    const VLVerticalPageDataItem *vertical = currentVerticalPageItem();
    const double bottom = vertical ? rect.y() + vertical->tableHeight : rect.bottom();
    VLGridDrawingAddLine(linePath(), rect.x() + item.leadWidth - 0.5, rect.y(), rect.x() + item.leadWidth - 0.5,
        std::max(bottom, rect.bottom()));
}

void VLPrintUsageView::willStartDrawingContent(QPainter &painter, const QRectF &rect, quint64 column, quint64 row)
{
    if (column >= horizontalPageData().size() || row >= verticalPageData().size() || !m_usageConfig)
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    const VLVerticalPageDataItem &vertical = verticalPageData()[row];
    if (item.timelineWidth <= 0 || !vertical.hasRows())
        return;
    const double header = tableHeaderHeight();
    const QRectF chart(rect.x() + item.tableWidth + item.leadWidth, rect.y() + header,
        item.timelineWidth - item.leadWidth, std::max(0.0, vertical.tableHeight - header));
    drawTimelineBackground(painter, chart, item);
}

void VLPrintUsageView::drawRow(QPainter &painter, qint64, const QRectF &rect, quint64 column, quint64,
    const VLRowInfo &info)
{
    VLUsageDetailView *usage = usageView();
    if (!usage || !m_usageConfig || column >= horizontalPageData().size() || m_detailGridCells.empty())
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    if (item.timelineWidth <= 0)
        return;
    VLEntry *entry = info.entry();
    const double s = scaleFactor();
    const double line = gridView() ? double(gridView()->horizontalLineWidth()) : 1;
    const double rowHeight = rect.height() - line;
    const double dh = detailRowHeightForRowHeight(rowHeight);
    const size_t n = m_detailGridCells.size();

    painter.save();
    painter.setClipRect(QRectF(rect.x(), rect.y(), item.timelineWidth, rect.height()));
    std::shared_ptr<VLCellStyle> style = usage->usageStyleOfRow(info);
    if (style && style->cellColor().isValid() && style->cellColor() != m_usageConfig->backgroundColor())
        painter.fillRect(QRectF(rect.x(), rect.y(), item.timelineWidth, rowHeight), style->cellColor());

    double left = rect.x();
    if (item.leadWidth > 0) {
        const QRectF lead(rect.x(), rect.y(), item.leadWidth, rowHeight);
        fillLead(painter, lead);
        if (m_indikatorCell && entry) {
            m_indikatorCell->setCellStyle(style.get());
            m_indikatorCell->setScaleFactor(s);
            m_indikatorCell->setPrinting(true);
            for (size_t j = 0; j < n; ++j) {
                const auto &description = m_detailGridCells[j]->columnDescription();
                m_indikatorCell->setStringValue(description ? description->caption() : QString());
                m_indikatorCell->drawWithFrame(
                    QRectF(rect.x(), rect.y() + double(j) * (dh + line), item.leadWidth - 1, dh), gridView(), painter);
            }
            m_indikatorCell->setPrinting(false);
        }
        left += item.leadWidth;
    }

    if (entry) {
        const VLTimelineGeometry &scale = timeline();
        const qint32 unit = scale.bottomUnit();
        const quint64 tileFactor = std::max<quint64>(1, scale.tileFactor());
        const QStringList details = detailIdentifiers();
        // The project calendar's days are shaded behind the whole chart; a
        // row shades its own calendar's.
        VLCalendar *calendar = entry->calendar();
        if (project() && calendar == project()->projectCalendar())
            calendar = nullptr;
        const bool shading = m_usageConfig->drawsWorkfreeIndicator() && unit >= VLTimeUnitDay
            && unit <= VLTimeUnitMinute && tileFactor == 1 && calendar;
        const bool marksOverallocation = m_usageConfig->indicateOverallocatedEntries();
        if (style) {
            style->setAttentionColor(m_usageConfig->attentionColor());
            style->setUseAttentionColor(false);
        }
        const double cw = item.timelineColumnWidth;
        const double cellLine = gridView() ? double(gridView()->verticalLineWidth()) : 1;
        for (quint64 t = item.firstTimelineIndex; t <= item.lastTimelineIndex; ++t) {
            const VLDateTime start = scale.dateForColumn(t);
            const VLDateTime finish = addTimeUnits(start, qint64(tileFactor), quint64(unit));
            if (shading && calendar->isWorkfree(start))
                painter.fillRect(QRectF(left, rect.y(), cw, rowHeight), m_usageConfig->workfreeColor());
            const QVariantMap values
                = VLUsageDetailView::usageValuesOfEntry(entry, details, m_needsBaseline, start, finish, unit);
            const bool overallocated = marksOverallocation && VLUsageDetailView::isOverallocatedValues(values);
            if (style)
                style->setUseAttentionColor(overallocated);
            for (size_t j = 0; j < n; ++j) {
                VLTextGridCell *cell = m_detailGridCells[j].get();
                cell->setCellStyle(style.get());
                cell->setFocused(false);
                cell->setSelected(false);
                cell->setScaleFactor(s);
                cell->setPrinting(true);
                cell->setObjectValue(values.value(cell->identifier()));
                cell->drawWithFrame(
                    QRectF(left, rect.y() + double(j) * (dh + line), std::max(0.0, cw - cellLine), dh), gridView(),
                    painter);
                cell->setPrinting(false);
            }
            if (style)
                style->setUseAttentionColor(false);
            left += cw;
        }
    }
    painter.restore();

    for (size_t j = 0; j + 1 < n; ++j) {
        const double y = rect.y() + double(j) * (dh + line) + dh + 0.5;
        VLGridDrawingAddLine(linePath(), rect.x(), y, rect.x() + item.timelineWidth, y);
    }
    // The timeline's columns get their lines from the background; the
    // detail-name column ends with one.
    Q_UNUSED(column);
}
