// The print view of the task usage and resource usage views: the usage
// table on the left, laid out by the table print, and to its right the
// usage grid's timescale continued over page columns after the table's. The
// first timeline page column starts with the detail-name column (each
// entry's shown detail captions); every entry row shows, per printed
// period, one sub-row of value per shown detail, in the cells the grid on
// screen draws with. The view's summary graphs print below the last rows.
//
// Pagination registers every entry on the timeline pages its span (with its
// baseline when a baseline detail shows) reaches, so a timeline page that
// no entry reaches counts as empty.
#pragma once

#include "VLPrintTimelineView.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class VLTextGridCell;
class VLUsageDetailView;
class VLUsageViewDisplayConfig;

class VLPrintUsageView : public VLPrintTimelineView
{
public:
    VLPrintUsageView(VLGridView *gridView, VLUsageDetailView *usageView, QObject *parent = nullptr);
    ~VLPrintUsageView() override;

    VLUsageDetailView *usageView() const;
    VLUsageViewDisplayConfig *usageViewConfig() const { return m_usageConfig; }
    std::unique_ptr<VLPrintView> printViewForPrinting() const override;

    // ---- Layout results ----
    // The detail-name column's unscaled width.
    double indikatorWidth() const { return m_indikatorWidth; }
    bool needsBaseline() const { return m_needsBaseline; }
    QStringList detailIdentifiers() const;
    // The height of one detail sub-row of a printed row height.
    double detailRowHeightForRowHeight(double height) const override;

protected:
    double leadWidth() const override;
    bool graphsClipToProject() const override { return false; }
    bool marksTodaysColumns() const override { return true; }
    bool canFitLastColumn() const override { return false; }
    void didProcessRow(qint64 row, const VLRowInfo &info, const QRectF &rowRect, quint64 pageRow,
        VLVerticalPageDataItem &item) override;
    void drawHeaderInRect(QPainter &painter, const QRectF &rect, quint64 column) override;
    void willStartDrawingContent(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;
    void drawRow(QPainter &painter, qint64 row, const QRectF &rect, quint64 column, quint64 pageRow,
        const VLRowInfo &info) override;
    void fillLead(QPainter &painter, const QRectF &rect) const override;

private:
    QPointer<VLUsageDetailView> m_usageView;
    VLUsageViewDisplayConfig *m_usageConfig = nullptr;
    // Copies of the grid's value cells, its caption cell and corner title.
    std::vector<std::unique_ptr<VLTextGridCell>> m_detailGridCells;
    std::unique_ptr<VLTextGridCell> m_indikatorCell;
    std::unique_ptr<VLTextGridCell> m_cornerViewTitleCell;
    double m_indikatorWidth = 0;
    bool m_needsBaseline = false;
};
