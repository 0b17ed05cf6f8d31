// The legend of the summary-graph area: the left-hand column below the table
// of the Gantt, tracking Gantt, task usage and resource usage views, one row
// per summary graph of the view's timeline configuration, top to bottom in
// the configuration's order. A row shows the graph's caption at the right
// and a faint label naming the kind of graph at the left.
//
// The legend owns the selection of graph rows (the graph view beside it
// mirrors it), resizes a row when its top border is dragged, adds, moves,
// edits and deletes graphs (context menu, footer buttons, double click,
// keys), and takes dropped tasks and resources to add graphs or to give a
// graph its source. Graph data, undo and notifications belong to the graphs
// and the configuration; the legend only calls them.
//
// Keys: Up/Down move the selection (Shift extends it), Insert adds a task
// summary graph, Shift+Insert a resource usage graph, Delete or Backspace
// deletes the selected graphs, Return or F2 edits the selected
// graph, Alt+Up/Alt+Down move it, Ctrl+A selects all, Escape clears the
// selection, the Menu key or Shift+F10 opens the context menu.
#pragma once

#include "VLContentClientView.h"
#include "VLGraphView.h"
#include "VLPresevingContentView.h"

#include <QtCore/QPointer>
#include <QtGui/QPainterPath>

#include <functional>
#include <memory>
#include <set>

class QMenu;
class QMimeData;
class VLDocument;
class VLEntry;
class VLResource;
class VLScrollView;
class VLSummaryGraph;
class VLTask;
class VLTimelineClientDisplayConfig;

class VLLegendView : public VLPresevingContentView, public VLAuxView, public VLGraphViewLegend
{
public:
    // The index answered when no row matches.
    static constexpr qsizetype notFound = -1;
    // What a drop at a place would do: nothing, insert new graphs (copy) or
    // give one graph a new source (link).
    enum DropOperation { DropNone = 0, DropCopy = 1, DropLink = 2 };

    // frame: as wide as the table, as tall as the configuration's
    // summaryGraphAreaHeight().
    VLLegendView(const QRectF &frame, VLDocument *document, VLTimelineClientDisplayConfig *config,
                 QWidget *parent = nullptr);
    ~VLLegendView() override;

    // ---- Data ----
    // Re-reads the configuration: the height becomes the area's height
    // (laying out the rows), selected rows beyond the last graph are dropped
    // (the last graph is selected when that empties the selection).
    void reloadData() override;
    QWidget *auxCornerView() const override { return nullptr; }

    VLDocument *document() const { return m_document; }
    void setDocument(VLDocument *document);
    VLTimelineClientDisplayConfig *displayConfig() const { return m_displayConfig; }
    void setDisplayConfig(VLTimelineClientDisplayConfig *config);
    // The graph view beside the legend (not owned): it mirrors the
    // selection and shares the drop feedback.
    VLGraphView *graphView() const { return m_graphView.data(); }
    void setGraphView(VLGraphView *graphView) { m_graphView = graphView; }
    // The context menu (add, move, edit, delete); the graph view offers it
    // too.
    QMenu *popupMenu() const override { return m_popupMenu.get(); }
    QWidget *legendWidget() override { return this; }
    double scaleFactor() const { return m_scaleFactor; }
    // Set while the image export renders the view: no selection outline.
    void setHideSelection(bool hide);

    // ---- Geometry (legend coordinates, only the height counts) ----
    // Lays out the rows for the size.
    void setFrameSize(const QSize &size) override;
    QRectF rectOfRow(qsizetype row) const override;
    qsizetype rowUnderPoint(const QPointF &point) const override;
    // The graph whose top-border strip (3 points, from 1 point above the
    // row's top) holds the point.
    qsizetype trackingGraphIndexForPoint(const QPointF &point) const;
    // Whether one more graph fits: fewer graphs than 50-point rows fit in
    // the height of the table's clip view.
    bool canAddMoreGraphs() const override;
    static bool canAddMoreGraphs(qsizetype graphCount, double tableClipHeight);
    qsizetype numberOfRows() const;

    // ---- Selection ----
    std::set<qsizetype> selectedRows() const override { return m_selectedRows; }
    // The band of the selection: the first selected row 2 points taller,
    // with more rows down to 2 points below the last one; the zero
    // rectangle without a selection.
    QRectF selectedRect() const override;
    // Shift adds the range from the first selected row, Ctrl toggles the
    // row, otherwise the row alone becomes the selection. Rows beyond the
    // last graph are ignored.
    void selectRow(qsizetype row, Qt::KeyboardModifiers modifiers);
    void selectAll();
    void unselectAll() override;
    // The outline of the selection, open to the right where the graph view
    // continues it.
    const QPainterPath &selectionPath() const { return m_selectionPath; }
    void updateSelectionPath();
    // Repaints the previous band and the new selection, tells the graph
    // view and the content view.
    void selectionMoved(const QRectF &previousBand);
    bool willChangeActiveView(QWidget *view) override;

    // ---- Commands (context menu, footer, keys), each with undo ----
    void addTaskSummaryGraph();
    void addResourceSummaryGraph();
    void moveUpGraph();
    void moveDownGraph();
    void editGraph();
    void deleteGraph();
    bool validateSelector(const char *selector, QObject *sender) const override;
    // The area finished resizing: a graph added from the menu is selected
    // and its properties open.
    void animationDidEnd();

    // What opens a graph's properties at a row rectangle of the legend: by
    // default the summary graph or the resource usage popover.
    using GraphEditor = std::function<void(VLLegendView *legend, const QRectF &rowRect, VLSummaryGraph *graph)>;
    void setGraphEditor(GraphEditor editor) { m_graphEditor = std::move(editor); }

    // ---- Drops of tasks and resources ----
    // Handed to the graph view, whose rules they follow (insert graphs at a
    // row's top or bottom edge, or give the row's graph its source): the
    // answer to a drag at the location, with the feedback set on both views.
    DropOperation draggingOperation(const QMimeData *data, const QPointF &location);
    // Carries out a drop at the location; copyOnly: the drag offers nothing
    // but a copy. True when it changed something.
    bool concludeDrop(const QMimeData *data, const QPointF &location, bool copyOnly);
    // Clears the drop feedback of both views.
    void clearDragFeedback();
    bool isDragging() const { return m_dragging; }
    bool dragging() const override { return m_dragging; }
    void setDragging(bool dragging) override;
    QRectF draggingRect() const override { return m_draggingRect; }
    void setDraggingRect(const QRectF &rect) override;
    // A click on the graph view that resized no row: the row at its height
    // is selected as a click on the legend selects it.
    void graphViewMousePressed(QMouseEvent *event) override;

    // ---- Notifications ----
    void titleStyleDidChange();
    void onSummaryGraphLineHeightDidChange();

    // Texts of the legend, for the drawing and its tests.
    QString kindLabel(qint32 summaryGraphType) const;
    // The caption rectangle's width for a caption width (c + 5, or the
    // room left when that does not fit in W = width − 10).
    static double captionWidth(double textWidth, double legendWidth);

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Whether the key is one of the legend's own.
    static bool handlesKey(const QKeyEvent &event);
    void buildPopupMenu();
    // Appends a graph of the kind, unless no more fit.
    void addGraphOfType(qint32 type);
    void observeDocument();
    void layOutRows();
    VLScrollView *hostScrollView() const;
    void setAreaHeight(double height);
    void openEditor(qsizetype row);
    void updateCursorForPoint(const QPointF &point);
    void trackRowHeight(const QPointF &windowPoint);
    void endRowHeightDrag();

    VLDocument *m_document = nullptr;
    VLTimelineClientDisplayConfig *m_displayConfig = nullptr;
    QPointer<VLGraphView> m_graphView;
    double m_scaleFactor = 1.0;
    std::set<qsizetype> m_selectedRows;
    QPainterPath m_selectionPath;
    qsizetype m_currentTrackedGraphIndex = notFound;
    std::unique_ptr<QMenu> m_popupMenu;
    bool m_hideSelection = false;
    bool m_dragging = false;
    QRectF m_draggingRect;
    bool m_didAddSummaryGraph = false;
    qsizetype m_newSummaryGraphIndex = notFound;
    GraphEditor m_graphEditor;
    QPointer<QWidget> m_observedHost;

    // Texts read once.
    QString m_emptySummariesString;
    QString m_emptySelectionString;
    QString m_taskSummaryGraphTitle;
    QString m_resourceSummaryGraphTitle;
    QString m_resourceUsageGraphTitle;
    QString m_autoResourceUsageGraphTitle;

    // The row-height drag under way.
    struct RowDrag {
        std::shared_ptr<VLSummaryGraph> graph;
        double startY = 0;
        double maximumAuxHeight = 0;
        double minimumHeight = 0;
        double startHeight = 0;
        double areaHeight = 0;
        double height = 0;
        bool moved = false;
    };
    std::unique_ptr<RowDrag> m_rowDrag;
};
