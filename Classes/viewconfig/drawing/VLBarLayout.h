// Where the Gantt chart puts each task's row, bar, progress, baseline,
// deadline marker and bar sections, and each link's frame, for one view at
// one scale, in a table of positions of its own (VLBarPositions); then the
// drawing records of everything it placed. The chart widget keeps one, lays
// out when the plan or the timescale changes and paints the records; the
// print views keep their own and do the same on paper, so neither disturbs
// the other.
#pragma once

#include "VLBarPositions.h"
#include "VLDateTime.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <memory>

class VLBarStyle;
class VLContentViewDisplayConfig;
class VLEntryDisplayConfig;
class VLLink;
class VLProject;
class VLTask;
struct VLBarDrawOptions;
struct VLDrawing;

// Dates to horizontal positions; the timeline header answers the same.
class VLTimeAxis
{
public:
    virtual ~VLTimeAxis() = default;
    // x and width of a date range, at least one point wide (also for a
    // start equal to the finish).
    virtual QRectF rectForStart(VLDateTime start, VLDateTime finish) const = 0;
    virtual double posForDate(VLDateTime date) const = 0;
};

// Plain minutes at a fixed number of points per minute from a begin date,
// for bars laid out without a timescale (the chart's axis follows its
// timeline header instead).
class VLLinearTimeAxis : public VLTimeAxis
{
public:
    VLLinearTimeAxis(VLDateTime rangeBegin, double pointsPerMinute);
    QRectF rectForStart(VLDateTime start, VLDateTime finish) const override;
    double posForDate(VLDateTime date) const override;

private:
    VLDateTime m_rangeBegin;
    double m_pointsPerMinute;
};

// How high a task's row is beside the chart. The unscaled heights are the
// task table's; the scaled one is what the row takes in the chart.
struct VLBarRowHeight {
    double minimumTableRowHeight = 0; // what the row's cells and its style's table rows need
    double minimumRowHeight = 0; // that and what its bar and texts need at scale 1
    double rowHeight = 0; // the user-set height, else the fitted one, never below the minimum
    double scaledRowHeight = 0;
    // No user-set height and at its minimum: the row takes the height of its bar.
    bool followsBar = false;
};

class VLBarLayout
{
public:
    // Space a bar row keeps above and below the bar area.
    static constexpr double barRowMargin = 6;
    // How far a link's frame reaches beyond the two bars on each side.
    static constexpr double linkFrameMargin = 20;
    // The colour of a link that nothing marks: a grey that stands out from
    // the chart's background by at least 4.5:1, so that it reads over the
    // shading of free days too, yet stays quieter than the bars.
    static QColor plainLinkColor(const QColor &background);
    // Whether the task's own bar is drawn. A recurring summary hides its bar
    // behind the roll-up of its occurrences; expanded, it has no roll-up in
    // its row, and its bar (the span of its occurrences) shows instead.
    static bool drawsOwnBar(const VLTask &task);

    VLBarLayout(VLProject &project, const QString &viewName, const VLTimeAxis &axis, double scaleFactor = 1.0);
    ~VLBarLayout();

    double scaleFactor() const { return m_scaleFactor; }
    const QString &viewName() const { return m_viewName; }
    // The configuration of the view laid out; none for a view the project
    // does not know.
    const VLContentViewDisplayConfig *displayConfig() const;
    // What the view's configuration says of drawing: its background under
    // the shapes, progress and baseline bars (Gantt views), the scale.
    VLBarDrawOptions drawOptions() const;

    // The task's own bar style for the view, else the bar style of the
    // style its row uses in the view (through the document's styles).
    const VLBarStyle *barStyleForTask(const VLTask &task) const;

    // The row's heights for the view's current table: a user-set height
    // wins over the fitted one, and neither goes below what the row's cell
    // styles, its style and its bar style need; at the minimum the scaled
    // height is the one the bar style needs at the layout's scale.
    VLBarRowHeight rowHeightForTask(const VLTask &task, const VLBarStyle *style) const;

    QRectF barRectForStart(VLDateTime start, VLDateTime finish, const QRectF &rowRect, const VLBarStyle *style) const;
    // A square as high as the bar, centred on the deadline; zero without one.
    QRectF deadlineRectForDate(VLDateTime date, const QRectF &barRect) const;
    // Bar, deadline, progress, baseline and section rectangles in the task's
    // row rectangle, then the task's texts and mouse areas.
    void updateRectsForTask(const VLTask &task, const VLBarStyle *style);
    // One row: the task takes the row rectangle and every rectangle in it,
    // laid out in the attention colour where the view marks it, and counts
    // among the laid-out rows; a collapsed summary that rolls its children
    // up lays them out in its row. Answers the height the bar needs (bar +
    // row margin).
    double placeTaskInRow(VLTask &task, const QRectF &rowRect, const VLBarStyle *style);
    // Lays the rows out from the top of a view of the width, each as high
    // as rowHeightForTask() gives; a row that follows its bar becomes as
    // high as the bar plus the row margin. Rolled-up children of a
    // collapsed summary go into the summary's row.
    void updateBarRects(const QList<VLTask *> &rows, double width);
    void updateRectsForChildTasksOfCollapsedSummary(VLTask &summary, const QRectF &rowRect);
    // The links between two laid-out, visible bars, their frames set and
    // ordered by the top of the frame.
    QList<VLLink *> updateLinkRects();
    // Where this layout put each task and link.
    VLBarPositions &positions() { return m_positions; }
    const VLBarPositions &positions() const { return m_positions; }
    const VLTaskBarRects &rectsOf(const VLTask *task) const { return m_positions.of(task); }
    const QList<VLLink *> &links() const { return m_links; }
    // The colour of the task's outgoing links: its bar's stroke colour.
    QColor linkColor(const VLTask *task) const { return m_linkColors.value(task); }
    // Everything the rows show, in paint order: the links under the bars,
    // then per row its bar, its rolled-up bars and its deadline marker.
    // Drawn over the view's background; a task the view marks (critical
    // where the view indicates critical tasks) draws, with its links, in
    // the view's attention colour.
    QList<VLDrawing> drawings(const VLBarDrawOptions &options) const;

private:
    // The configuration of the view on screen when it is this one, else
    // this view's own (a view printed while another is shown).
    const VLEntryDisplayConfig *viewConfig() const;
    // The table the view shows beside the chart; empty when the project's
    // current view is another.
    QString currentTableName() const;
    void placeRow(VLTask &task, const QRectF &rowRect, const VLBarStyle *style);

    VLProject &m_project;
    QString m_viewName;
    const VLTimeAxis &m_axis;
    double m_scaleFactor;
    QList<VLTask *> m_rows;
    VLBarPositions m_positions;
    QHash<const VLTask *, QColor> m_linkColors;
    QList<VLLink *> m_links;
};

// The line and arrow head of a link between the two rectangles the table
// gave it (the bars with their end shapes), turning at the edge of the
// predecessor's row where it has to go back. The line stays sharp, one
// pixel wide; the head is antialiased, 5 points long and 6 high at scale 1.
VLDrawing linkDrawing(const VLLink &link, const VLBarPositions &positions, double scaleFactor, const QColor &color);
VLDrawing linkDrawing(const VLLink &link, const VLLinkRects &rects, const QRectF &predecessorRow, double scaleFactor,
    const QColor &color);
