// The Gantt chart: the right-hand partner of the task table in the Gantt and
// tracking Gantt views. One bar row for every table row, with the table's
// row heights and vertical scrolling, under the timescale header and above a
// mini toolbar of timeline buttons.
//
// Coordinates. The chart is a canvas: x runs along the timeline (a century at
// the minute scale is about 10^9 points wide, far more than a widget or an
// image may be), y along the table's rows. The widget itself is only as
// large as what shows; canvasOrigin() is the canvas point at its top left,
// and everything the chart keeps (the tasks' row, bar and hit rectangles,
// the link frames, the selection outline) is in canvas coordinates. Mouse
// positions become canvas points with mapToCanvas(); painting translates.
//
// Laziness. A plan may hold 100,000 tasks. A reload stores only each row's
// rectangle; a row's bar, progress, baseline, deadline, section and text
// rectangles are built when the row is first painted or asked for
// (ensureRectsForRow, rectForTaskAtRow), and a link's frame when the link is
// first drawn. Rows are found from points through the table's row lookup.
#pragma once

#include "VLBarGeometry.h"
#include "VLClipViewClient.h"
#include "VLDateTime.h"
#include "VLPresevingContentView.h"
#include "VLScrollViewDocumentView.h"
#include "VLTableViewPartner.h"
#include "VLTimelineGeometry.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <vector>

class QAbstractButton;
class QContextMenuEvent;
class QCursor;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QMouseEvent;
class QKeyEvent;
class VLBarGeometry;
class QEnterEvent;
class VLBarStyle;
class VLBarViewMouseEditing;
class VLDocument;
class VLEntry;
class VLEntryStyle;
class VLResource;
class VLFormatEntryPopover;
class VLGanttViewDisplayConfig;
class VLGridView;
class VLLink;
class VLLinkBand;
class VLMiniToolbarView;
class VLProject;
class VLRowInfo;
class VLScrollView;
class VLStyleManager;
class VLTableView;
class VLTask;
class VLTimelineHeaderView;

// What the window lends the bar view: the sheets and the inspector some
// commands open, and the items a drag from another view carries. Each may
// be empty; the command or drop then does nothing.
struct VLBarViewHooks {
    // "editItem" (the entry inspector), "taskSplit", "taskAssignResources",
    // "taskReplaceResource" and "showNewAssignments" (after a resource drop),
    // with the task concerned (none for the inspector) and, for the last,
    // the resources to assign.
    std::function<void(const QString &command, VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)>
        runWindowCommand;
    // The resources being dragged (the document controller's dragged items),
    // and the style a drop's text names (none when it names no style of an
    // open plan).
    std::function<QList<std::shared_ptr<VLResource>>()> draggedResources;
    std::function<std::shared_ptr<VLEntryStyle>(const QByteArray &payload)> draggedStyle;
};

class VLBarView : public VLPresevingContentView,
                  public VLTimelineParentView,
                  public VLScrollViewDocumentView,
                  public VLClipViewClient,
                  public VLTableViewPartner,
                  public VLVirtualCanvasView
{
public:
    // Unscaled header height until the timeline has laid out its tiers.
    static constexpr double initialHeaderHeight = 54;
    // A bar row keeps this much room around the bar area (half above, half below).
    static constexpr double barRowMargin = 6;
    // A link's frame reaches this far beyond its two bars on each side.
    static constexpr double linkFrameMargin = 20;
    // No bar section is being moved.
    static constexpr quint64 noSection = quint64(std::numeric_limits<qint64>::max());

    explicit VLBarView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~VLBarView() override;

    // ---- Document, table, configuration ----
    VLDocument *document() const { return m_document; }
    // Observes the document; takes the project's current view's configuration
    // when that is a Gantt view (otherwise the previous one stays); none
    // clears the configuration.
    void setDocument(VLDocument *document);
    VLProject *project() const;
    VLStyleManager *styleManager() const;
    VLTableView *tableView() const { return m_tableView; }
    // The task table whose rows the chart follows (not owned).
    void setTableView(VLTableView *table);
    VLGanttViewDisplayConfig *displayConfig() const { return m_displayConfig; }
    void setDisplayConfig(VLGanttViewDisplayConfig *config);
    bool indicateCriticalTasks() const { return m_indicateCriticalTasks; }
    bool showDateWithTime() const { return m_showDateWithTime; }

    // ---- Timeline ----
    // The timescale header (owned; the scroll view shows it above the chart).
    VLTimelineHeaderView *timelineView() const;
    VLTimelineHeaderView *timelineHeaderView() const { return timelineView(); }
    // Dates to positions: the header's geometry.
    const VLTimelineGeometry &timelineGeometry() const;

    // ---- Canvas ----
    // All columns wide (at least the visible width), all rows high.
    QSizeF canvasSize() const override;
    // The canvas's width alone (the height asks the table for its last row).
    double canvasWidth() const;
    QPointF canvasOrigin() const override { return m_canvasOrigin; }
    // Scrolls: the canvas point shown at the widget's top left.
    void setCanvasOrigin(const QPointF &origin) override;
    QPointF mapToCanvas(const QPointF &widgetPoint) const { return widgetPoint + m_canvasOrigin; }
    QPointF mapFromCanvas(const QPointF &canvasPoint) const { return canvasPoint - m_canvasOrigin; }
    QRectF mapRectToCanvas(const QRectF &widgetRect) const { return widgetRect.translated(m_canvasOrigin); }
    QRectF mapRectFromCanvas(const QRectF &canvasRect) const { return canvasRect.translated(-m_canvasOrigin); }
    // The part of the canvas that shows.
    QRectF visibleCanvasRect() const;
    // Redraws a canvas rectangle.
    void updateCanvasRect(const QRectF &canvasRect);
    // Scrolls the enclosing scroll view (or the canvas alone) so that the
    // canvas point shows at the top left.
    void scrollToCanvasPoint(const QPointF &canvasPoint);
    VLScrollView *enclosingScrollView() const;
    // The chart's extent for an image of it: all columns, the table's rows.
    QRectF contentBounds() const;
    void setFrameSize(const QSize &size) override;

    // ---- Geometry ----
    // The date at a horizontal canvas position.
    VLDateTime dateTimeForPos(double x) const;
    QRectF barRectForStart(VLDateTime start, VLDateTime finish, const QRectF &rowRect, const VLBarStyle *style) const;
    QRectF deadlineRectForDate(VLDateTime date, const QRectF &barRect) const;
    // Rebuilds one task's rectangles in its current row rectangle (the
    // gestures call it after every provisional change).
    void updateRectsForTask(VLTask *task, const VLBarStyle *style);
    // Marks every row from this one on for a rebuild of its rectangles (row
    // rectangles from the table's records at once, the rest when asked).
    void updateBarRects(qint64 fromRow);
    void updateRectsForChildTasksOfCollapsedSummary(VLTask *summary, const QRectF &rowRect);
    // Marks the index of which rows each drawn link spans for a rebuild
    // (done when links are next asked for); a change of row heights, of the
    // timescale or of the width leaves it as it is.
    void updateLinkRects();
    // The links of visible bars whose frames meet the canvas rectangle,
    // ordered by the top of their frames; their frames are built.
    QList<VLLink *> linksInRect(const QRectF &canvasRect);
    // The link whose line or arrow head passes within a few points of the
    // canvas point; none when no link does.
    VLLink *linkAtPoint(const QPointF &canvasPoint);
    // Opens the link popover for the link at the canvas point, as the
    // successor's predecessors table does; false when no link is there.
    bool editLinkAtPoint(const QPointF &canvasPoint);
    QRectF contextButtonRectForTask(const VLTask *task) const;
    // Builds the row's rectangles when they are out of date.
    void ensureRectsForRow(qint64 row);
    // The row's task and record (none past the entries).
    VLTask *taskAtRow(qint64 row) const;
    // The table row that showed the task at the last reload; VLGridNotFound
    // for a task the table does not show.
    qint64 rowOfTask(const VLTask *task) const;
    VLRowInfo *rowInfoForRow(qint64 row) const;
    qint64 rowIndexAtPoint(const QPointF &canvasPoint) const;
    // The row task's bar; null without a task.
    QRectF rectForTaskAtRow(qint64 row);
    // The row task's hover area (bar, shapes and texts); null without a task.
    QRectF trackingRectForTaskAtRow(qint64 row);
    // Where the chart last put the task (its row laid out or not: see
    // ensureRectsForRow); empty rectangles for one it has not placed.
    const VLTaskBarRects &barRectsOf(const VLTask *task) const;
    // The frame and ends of a link as the chart last drew it.
    const VLLinkRects &linkRectsOf(const VLLink *link) const;
    // Everything the chart has placed so far.
    const VLBarPositions &barPositions() const;

    // ---- Drawing ----
    // Paints the chart's canvas rectangle (also the image export's entry).
    void drawChartInRect(QPainter &painter, const QRectF &canvasRect);
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    bool mouseDownInClipView(VLClipView *clipView, QMouseEvent *event) override;
    // The visible width is the timeline's least width; the view keeps its
    // canvas size.
    void clipViewDidChangeFrameSize(VLClipView *clipView, const QSize &size) override;
    const QPainterPath &selectionPath() const { return m_selectionPath; }
    // The image export hides selection, focused row and hover ring.
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    // The context button beside a hovered bar (the look does not depend on
    // the pressed state).
    static void drawButtonInRect(QPainter &painter, const QRectF &rect, bool down);

    // ---- Popovers and hiding ----
    QWidget *viewForPopover() { return this; }
    // Where a popover points, in the view's own coordinates (the rectangle is
    // kept on the canvas, so it follows scrolling).
    QRectF rectForPopover() const override { return mapRectFromCanvas(m_rectForPopover); }
    void setRectForPopover(const QRectF &canvasRect) { m_rectForPopover = canvasRect; }
    void showBarFormatPopoverForTaskAtRow(const VLRowInfo *rowInfo);
    VLFormatEntryPopover *formatBarPopover() const { return m_formatBarPopover.get(); }
    // Taken off screen: detaches from the document and every notification.
    void viewWillHide();
    void willShowPrintPreview() override;
    void documentDidFinishLoading() {}

    // ---- Forwarded to the task table ----
    VLEntry *entryAtIndex(qint64 row) const;
    std::set<qint64> selectedRows() const;
    std::set<qint64> selectedEntries() const;
    QList<VLTask *> selectedTasks() const;
    qint64 numberOfEntries() const;
    void selectEntry(const VLEntry *entry);
    void selectPriorEntry();
    void selectNextEntry();

    // ---- Scroll view accessories ----
    QWidget *vlCornerView() const override { return nullptr; }
    QWidget *vlHeaderView() const override;
    QWidget *indikatorView() const override { return nullptr; }
    QWidget *auxView() const override { return m_auxView; }
    QWidget *auxCornerView() const override { return nullptr; }
    void setAuxView(QWidget *view) { m_auxView = view; }

    // ---- Table partner ----
    void setScaleFactor(double factor) override;
    double scaleFactor() const override { return m_scaleFactor; }
    double headerHeight() const override { return m_headerHeight; }
    double scaledHeaderHeight() const override { return m_scaledHeaderHeight; }
    double scaledDefaultRowHeightForRowHeight(double scaledHeight) override;
    void scrollEntryAtRowIntoView(qint64 row) override;
    qint64 focusedRow() const override { return 0; }
    double tableRowHeightWillChange(double height, qint64 row) override;
    double scaledRowHeightForRowHeight(double height, qint64 row) override;
    void tableRowHeightDidChange(double height, qint64 row) override;
    void tableRowHeightChangedFromHeight(double oldHeight, double newHeight, double amount, qint64 row) override;
    double getScaledMinimumLineHeight(qint64 row) override;
    void tableViewSelectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect) override;
    bool needsSelectionPathUpdate() const override { return true; }
    void updateSelectionPath() override;
    void tableViewDidUnselectAll() override {}
    void tableViewWillReloadDataWithCount(qint64 count) override;
    void tableDidProcessRowData(VLRowInfo *rowInfo, qint64 rowIndex) override;
    void tableViewDidReloadData() override;

    // ---- Timeline parent ----
    void timelineWidthDidChange(double width) override;
    void timescaleDidChange() override;
    void timelineHeightDidChange() override;

    // ---- Scrolling ----
    // Scrolls horizontally so that a bar that is not wholly visible starts a
    // third of the visible width from the left edge.
    void scrollEntryWithRowInfoIntoView(const VLRowInfo *rowInfo);

    // ---- Menus, toolbar, commands ----
    VLMiniToolbarView *toolbarView() const;
    QAbstractButton *customTimelineRangeButton() const { return m_customTimelineRangeButton; }
    QMenu *barContextMenu() const { return m_barContextMenu; }
    QMenu *entryMenu() const { return m_entryMenu; }
    void setEntryMenu(QMenu *menu) { m_entryMenu = menu; }
    // The bar menu over the hovered bar of the only selected row, else the
    // entry menu; none outside the rows. The point is the canvas's.
    QMenu *menuForPoint(const QPointF &canvasPoint);
    bool validateSelector(const char *selector, QObject *sender) const override;
    // Runs a command by its selector name ("deleteItem:"); false for one the
    // view does not know.
    bool performCommand(const char *selector, QObject *sender = nullptr);
    const VLBarViewHooks &hooks() const { return m_hooks; }
    void setHooks(const VLBarViewHooks &hooks) { m_hooks = hooks; }

    void cut(QObject *sender = nullptr);
    void copy(QObject *sender = nullptr);
    void paste(QObject *sender = nullptr);
    void editItem(QObject *sender = nullptr);
    void deleteItem(QObject *sender = nullptr);
    void taskClear(QObject *sender = nullptr);
    void tasksOutdent(QObject *sender = nullptr);
    void tasksIndent(QObject *sender = nullptr);
    void tasksUnlink(QObject *sender = nullptr);
    void taskSplit(QObject *sender = nullptr);
    void taskRemoveSplits(QObject *sender = nullptr);
    void taskAssignResources(QObject *sender = nullptr);
    void taskRemoveResources(QObject *sender = nullptr);
    void taskReplaceResource(QObject *sender = nullptr);
    void taskAssignAttachment(QObject *sender = nullptr);
    void taskRemoveAttachment(QObject *sender = nullptr);
    void taskOpenAttachment(QObject *sender = nullptr);
    void taskSaveAttachment(QObject *sender = nullptr);
    void onEditBar(QObject *sender = nullptr);
    void clearFormats(QObject *sender = nullptr);
    void clearNotes(QObject *sender = nullptr);
    void clearCellFormat(QObject *sender = nullptr);
    void clearBarFormat(QObject *sender = nullptr);
    void clearBoxFormat(QObject *sender = nullptr);

    // ---- Drag and drop of resources and styles onto bars ----
    Qt::DropAction draggingEntered(QDragEnterEvent *event) override;
    Qt::DropAction draggingUpdated(QDragMoveEvent *event) override;
    void draggingExited(QDragLeaveEvent *) override {}
    void draggingEnded() override {}
    bool performDragOperation(QDropEvent *event) override;

    // ---- Hover (read by the mouse editing and the tests) ----
    VLRowInfo *currentRowInfoUnderMouse() const { return m_currentRowInfoUnderMouse; }
    QRectF currentTrackingRect() const { return m_currentTrackingRect; }
    // Forgets the hovered bar and redraws where its ring was.
    void clearHover();

    // ---- Mouse editing (VLBarViewMouse.cpp) ----
    // The gesture state; made on first use as a child of the view.
    VLBarViewMouseEditing *mouseEditing();

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // ---- Mouse editing (VLBarViewMouse.cpp) ----
    // Clicks, hover, and the progress, link, move and resize gestures on bars.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // Cursors of the gestures (made once from the application's images).
    static const QCursor &linkCursor();
    static const QCursor &moveCursor();
    static const QCursor &trackLeftCursor();
    static const QCursor &trackRightCursor();
    static const QCursor &trackLeftRightCursor();
    // Sets the hovered bar: its record and hover rectangle (canvas).
    void setHover(VLRowInfo *rowInfo, const QRectF &trackingRect);
    // The bar geometry of the current view and scale (rebuilt on changes).
    VLBarGeometry &barGeometry() const;
    // The bar style a row's task draws with (its own for the view, else the
    // row's), as the last layout left it.
    const VLBarStyle *barStyleForRow(qint64 row) const;

    // Gesture state (canvas coordinates).
    quint64 m_dragSectionIndex = noSection;
    bool m_isLinking = false;
    QPointF m_linkStartLocation;
    // The mouse's canvas position while a link is drawn (the rubber band's end).
    QPointF m_linkCurrentLocation;
    bool m_cancelCurrentTracking = false;
    VLRowInfo *m_currentRowInfoUnderMouse = nullptr;
    QRectF m_currentTrackingRect;
    QRectF m_rectForPopover;

private:
    friend class VLBarViewMouseEditing;
    // The gesture state: a child of the view, made by mouseEditing().
    VLBarViewMouseEditing *m_mouseEditing = nullptr;
    VLGridView *grid() const;
    void observeDocument();
    void stopObservingDocument();
    void onDisplayConfigDidChange();
    void onGeometryDidChange(bool reloadAux, bool redisplayAux);
    void currentLocaleDidChange();
    void resetBarGeometry();
    void buildToolbar();
    void buildContextMenu();
    void layOutRow(qint64 row);
    void rebuildLinkIndex();
    // The rows a band of the canvas meets, clamped to the table's rows;
    // false when it meets none.
    bool rowsOfBand(double top, double bottom, qint64 *firstRow, qint64 *lastRow) const;
    // The view as tall as the table's rows and as wide as the timeline.
    void updateMinimumViewSize();
    void drawChartLayers(QPainter &painter, const QRectF &rect, bool clipBackground);
    void drawBarBackgroundsInRect(QPainter &painter, const QRectF &rect, qint64 firstRow, qint64 lastRow);
    void drawBarsInRect(QPainter &painter, const QRectF &rect, qint64 firstRow, qint64 lastRow);
    void drawLinesInClipRect(QPainter &painter, const QRectF &rect, qint64 startRow);
    void drawLinksInRect(QPainter &painter, const QRectF &rect);
    void drawWorkfreeInRect(QPainter &painter, const QRectF &rect);
    void drawBarContextRingAndButtonForTask(QPainter &painter, const VLTask *task);
    std::set<qint64> selectedRowSet() const;
    VLTask *firstSelectedTask() const;
    void runWindowCommand(const QString &command, VLTask *task, const QList<std::shared_ptr<VLResource>> &resources);
    // The task whose bar (hover area) lies under the point; none beside it.
    VLTask *dropTargetTask(const QPointF &canvasPoint);
    Qt::DropAction dropActionFor(const QMimeData *data, const QPointF &canvasPoint);
    // The timeline buttons of the mini toolbar.
    void zoomTimelineIn();
    void zoomTimelineOut();
    void zoomTimelineActual();
    void toggleCustomTimeRange();
    void onTimelineGearButtonClicked();

    double m_scaleFactor = 1.0;
    double m_headerHeight = initialHeaderHeight;
    double m_scaledHeaderHeight = initialHeaderHeight;
    QPointer<VLTimelineHeaderView> m_timelineView;
    VLDocument *m_document = nullptr;
    VLTableView *m_tableView = nullptr;
    VLGanttViewDisplayConfig *m_displayConfig = nullptr;
    bool m_indicateCriticalTasks = false;
    bool m_showDateWithTime = true;
    bool m_hideSelection = false;
    QPainterPath m_selectionPath;
    QPointF m_canvasOrigin;
    mutable std::unique_ptr<VLBarGeometry> m_barGeometry;
    // Per table row: the rectangles are built (reset by reloads and changes).
    std::vector<bool> m_rowLaidOut;
    VLTaskRows m_rowOfTask;
    // The drawn links: those between visible, shown bars, by the rows they
    // span; their frames are built when drawn.
    std::unique_ptr<VLLinkBand> m_links;
    // The popover that edits one task's own bar style, made on first use.
    std::unique_ptr<VLFormatEntryPopover> m_formatBarPopover;
    bool m_linksNeedRebuild = true;
    QWidget *m_auxView = nullptr;
    QPointer<VLMiniToolbarView> m_toolbarView;
    QAbstractButton *m_customTimelineRangeButton = nullptr;
    QMenu *m_barContextMenu = nullptr;
    QMenu *m_entryMenu = nullptr;
    VLBarViewHooks m_hooks;
    std::vector<quint64> m_observers;
    quint64 m_localeObserver = 0;
};
