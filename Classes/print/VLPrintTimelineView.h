// What the Gantt and usage prints share beside the table they build on: the
// timescale at the print scale continued over page columns after the
// table's (each repeating the repeating columns), the printed timescale
// header, the shading of non-working time, column lines and today line
// behind the rows, and the summary graphs below the last rows, on a page
// row of their own when they do not fit, at two thirds of their screen size.
//
// A page column holds a run of whole timescale columns, stretched to the
// page width where the settings fit the timeline; a date lies in the page
// column whose range holds it, at its offset from the start of that column's
// timeline part.
#pragma once

#include "VLPrintTableView.h"
#include "VLTimelineGeometry.h"

#include <QtGui/QPen>

class VLProject;
class VLTimelineClientDisplayConfig;

class VLPrintTimelineView : public VLPrintTableView
{
public:
    VLPrintTimelineView(VLGridView *gridView, VLTimelineClientDisplayConfig *config, QObject *parent = nullptr);
    ~VLPrintTimelineView() override;

    VLTimelineClientDisplayConfig *timelineConfig() const { return m_timelineConfig; }
    bool hasTimeline() const override { return true; }
    // The timescale at the print scale.
    const VLTimelineGeometry &timeline() const { return m_timeline; }
    // The first page column that holds timeline columns; the page column
    // count when none does.
    quint64 firstTimelinePageColumn() const { return m_firstTimelinePage; }
    // The printed height of the summary graphs, 0 without them.
    double graphAreaHeight() const { return m_graphAreaHeight; }
    // The x of a date on a page column, from the left of its timeline
    // columns.
    double xOnPageColumn(const VLHorizontalPageDataItem &item, VLDateTime date) const;

protected:
    VLProject *project() const;
    // The width of a part printed before the timeline's columns on the first
    // timeline page column, at the print scale.
    virtual double leadWidth() const { return 0; }
    // Whether graph periods are cut to the project's range (the Gantt
    // charts, not the usage views).
    virtual bool graphsClipToProject() const { return true; }
    // Today marked on the left edge of every column that starts on today's
    // day (the usage views) rather than by one line at the current time.
    virtual bool marksTodaysColumns() const { return false; }

    quint64 timelineRows() const override;
    double minimumTableHeaderHeight() const override;
    bool shouldDrawTimelineViewHorizontalGrid() const override;
    QSizeF minimumPageSize() const override;
    double neededTimelineWidthForFitToPage() const override;
    quint64 calculateHorizontalPages() override;
    quint64 calculateVerticalPages() override;
    void drawHeaderInRect(QPainter &painter, const QRectF &rect, quint64 column) override;
    void didFinishDrawingContent(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;
    void drawGraphsTitleInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;
    void drawGraphsInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;

    // The timescale as a page column shows it: its columns as wide as the
    // page column's.
    VLTimelineGeometry timelineForPageColumn(const VLHorizontalPageDataItem &item) const;
    // The page column's stretch of the timescale: page points per canvas point.
    double stretchOf(const VLHorizontalPageDataItem &item) const;
    // The offset of a canvas x from the start of the page column's timeline
    // columns.
    double localX(const VLHorizontalPageDataItem &item, double canvasX) const;
    // Non-working time, column lines and the today line in the chart part
    // (the page's rectangle of the timeline columns below the header).
    void drawTimelineBackground(QPainter &painter, const QRectF &chart, const VLHorizontalPageDataItem &item);
    // Draws the lead part's stretch beside the graphs.
    virtual void fillLead(QPainter &, const QRectF &) const {}
    // Width of the printed lines: 0.5 on paper, 0.25 in the preview.
    double printLineWidth() const { return printOperationActive() ? 0.5 : 0.25; }

private:
    VLTimelineClientDisplayConfig *m_timelineConfig = nullptr;
    VLTimelineGeometry m_timeline;
    quint64 m_firstTimelinePage = 0;
    double m_graphAreaHeight = 0;
    // Today's marks of the page being drawn, stroked after its rows.
    QPainterPath m_todayMarks;
    QPen m_todayMarksPen;
    QRectF m_todayMarksClip;
};
