// The print view of a grid (the task and resource sheets; the Gantt and
// usage prints build on it): lays the grid's current table out on pages,
// across by columns and down by rows, finds the fit-to-page scale, and draws
// on every page the table header and that page's rows with the grid's own
// cells and styles. It also keeps the print settings' list of repeating
// columns of the grid's column family for the preview.
//
// A column or a row is never split: one wider or taller than the page gets
// a page of its own and is clipped. The row indicator prints on the first
// page column only. The repeating columns are not placed on table pages:
// they serve the timeline page columns of the views that build on this one.
#pragma once

#include "VLPageDataItems.h"
#include "VLPrintView.h"

#include <QtCore/QPointer>
#include <QtGui/QPainterPath>

#include <functional>

class QMenu;
class VLColumnDescription;
class VLGridView;
class VLGridViewDisplayConfig;
class VLRowInfo;

// Where a run of table columns breaks into page columns: taken holds each
// column's printed width with its line, the row indicator first. A column
// that does not fit beside the others starts a new page column; one wider
// than the page stands alone.
std::vector<VLHorizontalPageDataItem> printTableColumnPages(const std::vector<double> &taken, double contentWidth);
// Where the rows (heights with their line) break into page rows under a
// table header of the height on every page. A row that does not fit under
// the rows before it starts a new page row; one taller than the room below
// the header stands alone (when it is the first row, the first page row
// holds only the header). Without rows: one page row with the header alone.
std::vector<VLVerticalPageDataItem> printTableRowPages(const std::vector<double> &rowHeights, double headerHeight,
    double contentHeight);

class VLPrintTableView : public VLPrintView
{
    Q_OBJECT

public:
    explicit VLPrintTableView(VLGridView *gridView, QObject *parent = nullptr);
    ~VLPrintTableView() override;

    // None once the grid is gone: the view then prints one empty page.
    VLGridView *gridView() const;
    void setGridView(VLGridView *gridView);
    VLGridViewDisplayConfig *gridDisplayConfig() const { return m_displayConfig; }
    std::unique_ptr<VLPrintView> printViewForPrinting() const override;
    bool hasColumns() const override { return true; }

    // ---- Repeating columns of the grid's column family ----
    QStringList repeatingColumns() const override;
    void addRepeatingColumn(const QString &identifier);
    void removeRepeatingColumnsAtIndexes(const QList<qsizetype> &indexes);
    void moveRepeatingColumnsAtIndexes(const QList<qsizetype> &indexes, qsizetype toIndex);
    // Drops the repeating columns from the first whose running width
    // reaches half the content width on.
    void fixRepeatingColumns();
    // Fills the menu with the standard columns, then (after a separator)
    // the custom columns, that are not repeated yet; choosing one adds it
    // (through add when given, else to this view's list).
    void updateColumnsMenu(QMenu &menu, const std::function<void(const QString &)> &add = {});
    QString captionForColumnWithName(const QString &identifier) const override;

    // ---- Layout results ----
    const std::vector<VLHorizontalPageDataItem> &horizontalPageData() const { return m_horizontalPageData; }
    const std::vector<VLVerticalPageDataItem> &verticalPageData() const { return m_verticalPageData; }
    quint64 horizontalTablePages() const { return m_horizontalTablePages; }
    double tableHeaderHeight() const { return m_tableHeaderHeight; }
    double fixedColumnsWidth() const { return m_fixedColumnsWidth; }
    const VLHorizontalPageDataItem::Cells &fixedHeaderCells() const { return m_fixedHeaderCells; }
    const VLHorizontalPageDataItem::Cells &fixedDataCells() const { return m_fixedDataCells; }
    // The row's printed height without its line, set by the last layout.
    double printRowHeight(qint64 row) const;

    // The paper that holds the whole table unscaled on one page, and the
    // page width and height that hold it at the current scale.
    QSizeF minimumPageSizeForFitToPage() const;
    double calculatePageWidthForEndlessPaper() const;
    double calculatePageHeightForEndlessPaper() const;

protected:
    QSizeF minimumPageSize() const override;
    double calculateScaleForFitToPage() override;
    quint64 calculateHorizontalPages() override;
    quint64 calculateVerticalPages() override;
    void drawContentInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;

    // ---- Hooks of the views that add a timeline ----
    virtual double neededTimelineWidthForFitToPage() const { return 0; }
    virtual quint64 timelineRows() const { return 1; }
    virtual double scaledRowHeightForRowInfo(const VLRowInfo &info) const;
    virtual double scaledMinimumRowHeightForRowInfo(const VLRowInfo &info) const;
    virtual double minimumRowHeight() const { return 7; }
    virtual double minimumTableHeaderHeight() const { return 7; }
    virtual bool canFitLastColumn() const { return true; }
    virtual double detailRowHeightForRowHeight(double height) const { return height; }
    virtual bool shouldDrawTimelineViewHorizontalGrid() const { return false; }
    virtual void didProcessRow(qint64, const VLRowInfo &, const QRectF &, quint64, VLVerticalPageDataItem &) {}
    virtual void drawHeaderInRect(QPainter &, const QRectF &, quint64) {}
    virtual void drawRow(QPainter &, qint64, const QRectF &, quint64, quint64, const VLRowInfo &) {}
    virtual void willStartDrawingContent(QPainter &, const QRectF &, quint64, quint64) {}
    virtual void didFinishDrawingContent(QPainter &, const QRectF &, quint64, quint64) {}
    virtual void drawGraphsTitleInRect(QPainter &, const QRectF &, quint64, quint64) {}
    virtual void drawGraphsInRect(QPainter &, const QRectF &, quint64, quint64) {}

    void drawTableHeaderInRect(QPainter &painter, const QRectF &rect, quint64 column);
    void drawTableRow(QPainter &painter, qint64 row, const VLRowInfo &info, const QRectF &rect, quint64 column);
    QPainterPath &linePath() { return m_linePath; }
    const VLHorizontalPageDataItem *currentHorizontalPageItem() const { return m_currentHorizontal; }
    const VLVerticalPageDataItem *currentVerticalPageItem() const { return m_currentVertical; }
    std::vector<VLHorizontalPageDataItem> &mutableHorizontalPageData() { return m_horizontalPageData; }
    std::vector<VLVerticalPageDataItem> &mutableVerticalPageData() { return m_verticalPageData; }

private:
    // The printed columns: the index of the last grid column and its base
    // width (only part of it shows when a timeline view cuts the table).
    struct LastColumn {
        qint64 index = -1;
        double width = 0;
    };
    LastColumn lastPrintedColumn() const;
    qint32 repeatingEntryType() const;
    double indicatorWidth() const;
    qint64 entryCount() const;
    // The width the columns take on a page at the scale, lines included.
    double neededTableWidth(double scale) const;
    // The height of the header and all rows at the view's current scale.
    double neededTableHeight() const;

    VLGridView *m_grid = nullptr;
    QPointer<QWidget> m_gridGuard;
    VLGridViewDisplayConfig *m_displayConfig = nullptr;
    // The working columns of the last horizontal pagination: the indicator
    // column first, then copies of the grid's cells.
    VLHorizontalPageDataItem::Cells m_headerCells;
    VLHorizontalPageDataItem::Cells m_dataCells;
    VLHorizontalPageDataItem::Cells m_fixedHeaderCells;
    VLHorizontalPageDataItem::Cells m_fixedDataCells;
    std::vector<VLHorizontalPageDataItem> m_horizontalPageData;
    std::vector<VLVerticalPageDataItem> m_verticalPageData;
    std::vector<double> m_printRowHeights;
    quint64 m_horizontalTablePages = 1;
    const VLHorizontalPageDataItem *m_currentHorizontal = nullptr;
    const VLVerticalPageDataItem *m_currentVertical = nullptr;
    QRectF m_currentTableRect;
    QRectF m_currentLinePathRect;
    QPainterPath m_linePath;
    double m_tableHeaderHeight = 0;
    double m_fixedColumnsWidth = 0;
};
