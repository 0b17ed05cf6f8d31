// The summary-graph area of a timeline view: a stack of rows below the Gantt
// chart or the usage grid, one per summary graph of the view's configuration.
// Task and resource summary graphs show their value series as bars, lines or
// numbers per tile (one summary unit of time); resource usage graphs show the
// resource's utilisation per timeline column, the 100 % line and the
// over-allocation above it. The legend beside the area (VLGraphViewLegend)
// shows the titles in the same rows and owns the row selection.
//
// Coordinates. The area shares the chart's horizontal coordinates: a date has
// the same x in the timeline header, the chart and every graph row, which is
// why the area is a canvas (VLVirtualCanvasView) as wide as the timeline; the
// widget shows the part at canvasOrigin(). Rows and tiles are laid out in
// canvas coordinates; the area never scrolls vertically, so widget y is
// canvas y.
//
// Mouse: the value popover (VLGraphValuePopover) for the period under the
// pointer; a drag of a row's top edge changes the row's height (one undo
// step); other clicks go to the legend. Tasks and resources dragged from the
// tables add graphs (top and bottom edge bands of a row) or become the
// task or resource of the row's graph.
#pragma once

#include "VLClipViewClient.h"
#include "VLContentClientView.h"
#include "VLPresevingContentView.h"
#include "VLSummaryGraphDrawing.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <limits>
#include <memory>
#include <set>
#include <vector>

class QFont;
class QMenu;
class QMimeData;
class QMouseEvent;
class VLDocument;
class VLEntry;
class VLProject;
class VLResource;
class VLScrollView;
class VLSummaryGraph;
class VLSummaryGraphValue;
class VLTimelineClientDisplayConfig;
class VLTimelineGeometry;
class VLTimelineHeaderView;
struct VLSummaryGraphTileValue;

// What the graph view asks of the legend beside it. The legend lays out the
// same rows (same y and heights) and keeps the selection; drop feedback is
// shown in both views at once.
class VLGraphViewLegend
{
public:
    virtual ~VLGraphViewLegend() = default;
    // Indexes of the selected graphs.
    virtual std::set<qsizetype> selectedRows() const = 0;
    // The union of the selected rows' rectangles (legend coordinates).
    virtual QRectF selectedRect() const = 0;
    // The legend's rectangle of a row; empty for an index outside the list.
    virtual QRectF rectOfRow(qsizetype row) const = 0;
    // The row at the point's y; -1 for none.
    virtual qsizetype rowUnderPoint(const QPointF &point) const = 0;
    // Whether the area has room for another graph.
    virtual bool canAddMoreGraphs() const = 0;
    // The legend's context menu, also the graph view's.
    virtual QMenu *popupMenu() const = 0;
    // A click on the graph view that does not resize a row (selection,
    // context menu); the event is the graph view's.
    virtual void graphViewMousePressed(QMouseEvent *event) = 0;
    // Drop feedback.
    virtual bool dragging() const = 0;
    virtual void setDragging(bool dragging) = 0;
    virtual QRectF draggingRect() const = 0;
    virtual void setDraggingRect(const QRectF &rect) = 0;
    // The legend's widget (its height follows the area's).
    virtual QWidget *legendWidget() = 0;
};

class VLAuxGraphCornerView;

class VLGraphView : public VLPresevingContentView,
                    public VLAuxView,
                    public VLClipViewClient,
                    public VLVirtualCanvasView
{
public:
    static constexpr qsizetype noRow = -1;
    static constexpr quint64 noColumn = std::numeric_limits<quint64>::max();
    // Height of the band across a row's top edge that starts a resize.
    static constexpr double trackingBandHeight = 3;

    VLGraphView(const QRectF &frame, VLDocument *document, VLTimelineClientDisplayConfig *config,
                QWidget *parent = nullptr);
    ~VLGraphView() override;

    // ---- Set-up ----
    VLDocument *document() const { return m_document; }
    void setDocument(VLDocument *document);
    VLProject *project() const;
    VLTimelineClientDisplayConfig *displayConfig() const { return m_displayConfig; }
    void setDisplayConfig(VLTimelineClientDisplayConfig *config);
    // The chart's timeline header; all dates become x through it.
    VLTimelineHeaderView *timelineView() const;
    void setTimelineView(VLTimelineHeaderView *header);
    // The legend (not owned); its popup menu becomes this view's and the
    // corner's context menu.
    VLGraphViewLegend *legendView() const { return m_legendView; }
    void setLegendView(VLGraphViewLegend *legend);
    // Clip tiles to the project range and draw the project lines and the
    // custom-range shading (Gantt charts); the usage views turn it off.
    bool drawProjectRange() const { return m_drawProjectRange; }
    void setDrawProjectRange(bool draws);
    // The image export hides the selection while it draws the view.
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide) { m_hideSelection = hide; }

    // ---- VLAuxView ----
    QWidget *auxCornerView() const override;
    // Takes the configuration's area height, lays out rows and tiles again
    // and repaints.
    void reloadData() override;
    void animationDidEnd() { reloadData(); }
    void viewDidShow();
    void viewDidHide();
    bool isAuxAreaVisible() const { return m_isAuxAreaVisible; }

    // ---- Rows ----
    std::set<qsizetype> selectedRows() const;
    QRectF selectedRect() const;
    QRectF rectOfRow(qsizetype row) const;
    qsizetype rowUnderPoint(const QPointF &point) const;
    qsizetype trackingGraphIndexForPoint(const QPointF &point) const;
    // The legend tells of a new selection; previousBand is the old selected
    // band (only its y and height matter).
    void legendViewSelectionChanged(const QRectF &previousBand);
    void selectionMoved(const QRectF &previousRect);
    // Lays out rows (graph row and tracking rectangles).
    void updateRowRects();
    // Lays out the tiles, line paths and label rectangles of every task and
    // resource graph.
    void updateRectsAndLinePaths();
    void updateSelectionPath();
    // Lays rows and tiles out again when the timeline or the graphs' tiles
    // changed since the last layout (a zoom, a recalculation that refilled
    // the tiles); painting and the pointer call it first.
    void updateLayoutIfNeeded();
    const QPainterPath &selectionPath() const { return m_selectionPath; }
    double fontHeight() const { return m_fontHeight; }

    // ---- Drop feedback (shared with the legend) ----
    bool dragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    QRectF draggingRect() const { return m_draggingRect; }
    void setDraggingRect(const QRectF &rect) { m_draggingRect = rect; }
    // The drop at a point (canvas coordinates) of the dragged entries: the
    // operation it offers, and carrying it out. copyOnly: the drag's source
    // allows nothing but a copy.
    Qt::DropAction dropOperation(const QMimeData *data, const QPointF &point);
    bool performDrop(const QMimeData *data, const QPointF &point, bool copyOnly);
    // Inserts graphs for the dragged resources (resource graphs when
    // copyOnly, else resource usage graphs of work resources) or summary
    // tasks at the index; answers how many.
    qsizetype acceptResources(const QList<std::shared_ptr<VLEntry>> &items, qsizetype index, bool copyOnly);
    qsizetype acceptTasks(const QList<std::shared_ptr<VLEntry>> &items, qsizetype index);

    // ---- Pointer state (value popover, row resize) ----
    quint64 currentColumnUnderMouse() const { return m_currentColumnUnderMouse; }
    qsizetype currentRowUnderMouse() const { return m_currentRowUnderMouse; }
    qsizetype currentTrackedGraphIndex() const { return m_currentTrackedGraphIndex; }
    QRectF currentTooltipRect() const { return m_currentTooltipRect; }
    bool isResizingRow() const { return m_resizing; }

    // ---- Virtual canvas ----
    QSizeF canvasSize() const override;
    void setCanvasOrigin(const QPointF &origin) override;
    QPointF canvasOrigin() const override { return m_canvasOrigin; }
    QPointF mapToCanvas(const QPointF &widgetPoint) const { return widgetPoint + m_canvasOrigin; }

    // ---- Drawing (the image export and the print views draw through it) ----
    // Paints the part r of the canvas onto a painter set up in canvas
    // coordinates.
    void drawCanvasRect(QPainter &painter, const QRectF &r);
    void drawCornerViewContent(QPainter &painter, const QRectF &bounds);

    // ---- VLClipViewClient ----
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    bool mouseDownInClipView(VLClipView *, QMouseEvent *) override { return false; }
    Qt::DropAction draggingEntered(QDragEnterEvent *event) override;
    Qt::DropAction draggingUpdated(QDragMoveEvent *event) override;
    void draggingExited(QDragLeaveEvent *event) override;
    void draggingEnded() override;
    bool performDragOperation(QDropEvent *event) override;

    void setFrameSize(const QSize &size) override;

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class VLAuxGraphCornerView;
    const VLTimelineGeometry *geometry() const;
    VLScrollView *enclosingScrollView() const;
    void observeDocument();
    void stopObserving();
    void labelStyleDidChange();
    void onLibraryResourceDidChange(VLResource *resource);
    void applyLabelStyle(const VLSummaryGraph &graph);
    // Where the screen's timeline puts the periods.
    VLSummaryGraphPlacement placement() const;
    void legendClick(QMouseEvent *event);
    QByteArray layoutSignature() const;
    void resetPointerState();
    void hideValuePopover();
    void pointerMoved(const QPointF &canvasPoint);
    void beginRowResize(qsizetype graphIndex, const QPointF &globalPoint);
    void continueRowResize(const QPointF &globalPoint);
    void endRowResize();
    // Where a drag is over the area: the legend's row and its rectangle,
    // whether in the band across its top or bottom edge, and the dragged
    // entries the pasteboard names.
    struct DropPlace {
        qsizetype row = noRow;
        QRectF rowRect;
        bool inTop = false;
        bool inBottom = false;
        bool resources = false;
        QList<std::shared_ptr<VLEntry>> items;
    };
    DropPlace dropPlace(const QMimeData *data, const QPointF &point) const;
    void updateDropFeedback(const QMimeData *data, const QPointF &point);
    void resetDropFeedback();
    void clearDropFeedback();
    // The first graph whose rectangle (the row or its top-edge band) holds
    // the point's y.
    qsizetype graphIndexAtY(const QPointF &point, QRectF VLSummaryGraph::*rect) const;
    void drawSeparators(QPainter &painter, double left, double right);
    void updateCanvasRect(const QRectF &canvasRect);
    void drawResourceUsage(QPainter &painter, VLSummaryGraph &graph, const QRectF &rowRect);
    void drawLinesInClipRect(QPainter &painter, const QRectF &clipRect, quint64 startColumn);
    void drawBackgroundLayers(QPainter &painter, const QRectF &dirtyRect, bool clipArea);
    void drawSelectionLines(QPainter &painter, double left, double right);

    VLDocument *m_document = nullptr;
    VLTimelineClientDisplayConfig *m_displayConfig = nullptr;
    QPointer<VLTimelineHeaderView> m_timelineView;
    VLGraphViewLegend *m_legendView = nullptr;
    QPointer<VLAuxGraphCornerView> m_cornerView;
    QPointF m_canvasOrigin;
    qsizetype m_currentTrackedGraphIndex = noRow;
    quint64 m_currentColumnUnderMouse = noColumn;
    qsizetype m_currentRowUnderMouse = noRow;
    QRectF m_currentTooltipRect;
    double m_fontHeight = 0;
    bool m_isAuxAreaVisible = false;
    bool m_drawProjectRange = true;
    bool m_hideSelection = false;
    bool m_dragging = false;
    QRectF m_draggingRect;
    QPainterPath m_selectionPath;
    Qt::DropAction m_dropOperation = Qt::IgnoreAction;
    // What the last layout was made for (timeline, project range, graphs).
    QByteArray m_layoutSignature;
    // The periods of each graph as the last layout placed them (an empty
    // layout for resource-usage graphs).
    std::vector<VLSummaryGraphLayout> m_layouts;
    // The row-height drag: the graph, the press's global y, the row's height
    // before, the heights of the other rows.
    bool m_resizing = false;
    double m_resizeStartY = 0;
    double m_resizeStartHeight = 0;
    double m_resizeOthers = 0;
    double m_resizeMinimum = 0;
    double m_resizeMaximum = 0;
    std::weak_ptr<VLSummaryGraph> m_resizeGraph;
};

// The corner beside the area's vertical scroller: the configuration's
// background under the shared translucent grey, the row separators and the
// selection lines; passes its clicks to the graph view.
class VLAuxGraphCornerView : public QWidget
{
public:
    explicit VLAuxGraphCornerView(QWidget *parent = nullptr);
    VLGraphView *graphView() const { return m_graphView; }
    void setGraphView(VLGraphView *view) { m_graphView = view; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPointer<VLGraphView> m_graphView;
};
