// The print view of the Gantt chart and the tracking Gantt: the task table
// on the left, laid out by the table print, and to its right the timeline
// with its timescale, bars, links and legend, continued over page columns
// after the table's (each repeating the repeating columns).
//
// The timeline's columns come from a timeline geometry of the view's
// timescale at the print scale; a page column holds a run of whole columns,
// stretched to the page width where the settings fit the timeline. The bars
// are laid out by a bar layout of its own (the screen's chart keeps its
// layout) in one plane spanning all pages: page (h, v) shows the plane's
// rectangle at (content x + h x content width, content y + v x content
// height). A date lies in the page column whose range holds it, at its
// offset from the start of that column's timeline part; a bar running over
// several page columns runs to the right edge of its first one, across the
// ones between, and into its last one.
//
// Pagination registers every task on the pages its bar and baseline reach,
// which is all a page count needs: bars, texts and links are laid out only
// for the page row being drawn.
#pragma once

#include "VLPrintTimelineView.h"

#include <QtCore/QStringList>

#include <memory>
#include <unordered_map>

class VLBarLayout;
class VLBarStyle;
class VLGanttViewDisplayConfig;
class VLProject;
class VLTask;
class VLTimeAxis;

class VLPrintGanttView : public VLPrintTimelineView
{
public:
    VLPrintGanttView(VLGridView *gridView, VLGanttViewDisplayConfig *config, QObject *parent = nullptr);
    ~VLPrintGanttView() override;

    VLGanttViewDisplayConfig *ganttViewConfig() const { return m_ganttConfig; }
    std::unique_ptr<VLPrintView> printViewForPrinting() const override;

    // ---- Layout results ----
    // The row styles of the printed rows in first-use order (the legend's).
    const QStringList &usedStyles() const { return m_usedStyles; }
    // The page column on which a bar starting (ending) at the date lies:
    // the first timeline page column whose range ends after (at or after)
    // it; the page column count when none does.
    quint64 pageColumnOfStart(VLDateTime date) const;
    quint64 pageColumnOfFinish(VLDateTime date) const;
    // The plane's x of a date as the left end of a bar.
    double planeXForDate(VLDateTime date) const;
    // The plane's horizontal extent (x, width; y and height 0) of a date span.
    QRectF planeSpan(VLDateTime start, VLDateTime finish) const;
    // The row's rectangle in the plane; null for a row not printed.
    QRectF planeRowRect(qint64 row) const;
    // Where the bars of a page row's tasks lie in the plane, laid out for
    // it (and kept until another page row is drawn or the layout changes).
    const VLBarLayout &layoutForPageRow(quint64 row);

    // The legend's text rectangle with the legend image at its left: the
    // image keeps its aspect within the height, and the text takes what is
    // left to the right of it.
    static void legendTextAndImageRects(const QRectF &rect, const QSizeF &imageSize, QRectF *imageRect,
        QRectF *textRect);

protected:
    bool hasLegend() const override { return true; }
    bool canFitLastColumn() const override { return false; }
    double minimumRowHeight() const override { return 9; }
    QSizeF minimumPageSize() const override;
    double scaledRowHeightForRowInfo(const VLRowInfo &info) const override;
    double scaledMinimumRowHeightForRowInfo(const VLRowInfo &info) const override;
    void pintViewWillBeginnCalculatingPages() override;
    quint64 calculateVerticalPages() override;
    void didProcessRow(qint64 row, const VLRowInfo &info, const QRectF &rowRect, quint64 pageRow,
        VLVerticalPageDataItem &item) override;
    void willStartDrawingContent(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;
    void drawRow(QPainter &painter, qint64 row, const QRectF &rect, quint64 column, quint64 pageRow,
        const VLRowInfo &info) override;
    void drawLegendTextInRect(QPainter &painter, const QRectF &rect) override;
    void drawLegendInRect(QPainter &painter, const QRectF &rect) override;

private:
    const VLBarStyle *barStyleOfRow(const VLRowInfo &info, const VLTask &task) const;
    // Places the task of the row in the page row's layout unless it is there.
    void placeRow(qint64 row);
    void drawLinks(QPainter &painter, const QRectF &content, quint64 column, quint64 row);

    VLGanttViewDisplayConfig *m_ganttConfig = nullptr;
    std::unique_ptr<VLTimeAxis> m_axis;
    QStringList m_usedStyles;
    // Per printed row its rectangle in the plane; per task its row.
    std::vector<QRectF> m_planeRows;
    std::unordered_map<const VLTask *, qint64> m_rowOfTask;
    std::unique_ptr<VLBarLayout> m_pageRowLayout;
    quint64 m_pageRowLaidOut = 0;
};
