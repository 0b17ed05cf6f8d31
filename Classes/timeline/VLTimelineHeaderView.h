// The timescale ruler above every time-based chart (the Gantt bar view, the
// usage detail grid): one to three tiers of labels with their grid lines, the
// custom-range shading, the timescale menu, column tooltips and the column
// edge drag that widens or narrows the columns.
//
// The mapping between dates and positions is the header's VLTimelineGeometry
// (geometry()): the chart under the header asks it for the x of a date, the
// extent of a range and the column under a point. The header keeps it bound
// to the document's current view and rebuilds it when the configuration, the
// header style, the calendars, the project's options or its dates change; the
// chart hears of each change through VLTimelineParentView.
//
// The header is a virtual canvas (VLVirtualCanvasView): at a fine scale over
// a long range the timeline is far wider than a widget may be. Its widget is
// as large as its clip view and shows the canvas from canvasOrigin(); canvas
// x = widget x + canvasOrigin().x(). The canvas is geometry().frameWidth()
// wide and scaledHeaderHeight() tall. It is meant for the header clip view
// of the chart's VLScrollView, which hands it the chart's horizontal origin.
#pragma once

#include "VLClipViewClient.h"
#include "VLDateTime.h"
#include "VLPresevingContentView.h"
#include "VLTimelineGeometry.h"
#include "VLVirtualCanvasView.h"

class QMenu;
class VLDocument;
class VLProject;
class VLTimelineClientDisplayConfig;

class VLTimelineHeaderView : public VLPresevingContentView,
                             public VLClipViewClient,
                             public VLVirtualCanvasView,
                             private VLTimelineParentView
{
public:
    // No column under the pointer.
    static constexpr quint64 noColumn = VLTimelineGeometry::noColumn;
    // Width of the zone at a column's edges that starts a column-width drag.
    static constexpr int resizeZoneWidth = 3;

    // The parent is the chart or grid under the header (it may be none and
    // set later); it hears of width, scale and height changes.
    explicit VLTimelineHeaderView(VLTimelineParentView *parentView, QWidget *parent = nullptr);
    ~VLTimelineHeaderView() override;

    // ---- Binding ----
    // Shows the document's current view when it has a timescale (nothing
    // otherwise) and follows the document's notifications; none stops.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    VLProject *project() const;
    // Shows a configuration that is not the current view's (printing).
    void setDisplayConfig(VLTimelineClientDisplayConfig *config);
    VLTimelineClientDisplayConfig *displayConfig() const { return m_geometry.displayConfig(); }
    VLTimelineParentView *parentView() const { return m_parentView; }
    void setParentView(VLTimelineParentView *parentView) { m_parentView = parentView; }

    // The date and position mapping, for the chart and the print views.
    const VLTimelineGeometry &geometry() const { return m_geometry; }

    // ---- Layout (the geometry's, with the canvas and the chart following) ----
    void setScaleFactor(double factor);
    double scaleFactor() const { return m_geometry.scaleFactor(); }
    void setCustomColumnWidth(double width);
    void setScaledCustomColumnWidth(double width);
    void updateTimelineRange();
    void rebuildColumns();
    // Lengthens the laid-out range by `count` columns at its end (a bar
    // dragged past the right end of the chart); the canvas and the chart
    // follow as after any width change. The next range update lays the
    // range out anew from the plan.
    void extendRangeByColumns(int count);
    void columnWidthDidChange();
    void timelineDisplayTypeDidChange();
    double columnWidth() const { return m_geometry.columnWidth(); }
    double rowHeight() const { return m_geometry.rowHeight(); }
    double headerHeight() const { return m_geometry.headerHeight(); }
    double scaledHeaderHeight() const { return m_geometry.scaledHeaderHeight(); }
    // The width of the chart's visible area: the canvas is never narrower.
    void setVisibleWidth(double width);

    // ---- Virtual canvas ----
    QSizeF canvasSize() const override;
    void setCanvasOrigin(const QPointF &origin) override;
    QPointF canvasOrigin() const override { return m_canvasOrigin; }
    // The shown part of the canvas.
    QRectF visibleCanvasRect() const;

    // ---- Drawing ----
    // Draws the part r of the canvas onto a painter set up in canvas
    // coordinates (the print views and the image export use it too).
    void drawTimelineInRect(QPainter &painter, const QRectF &r) const;
    // The signed width from a to b counted in bottom-tier units: the upper
    // tiers' label boxes are laid out with it.
    static double timelineWidthBetweenDates(VLDateTime a, VLDateTime b, qint32 tierUnit, qint32 bottomUnit,
                                            quint64 tileFactor, double columnWidth);

    // ---- Commands (the menu, the chart's footer buttons, the window) ----
    QMenu *contextMenu() const { return m_contextMenu; }
    void onTimelineDisplayOneLine();
    void onTimelineDisplayTwoLines();
    void onTimelineDisplayThreeLines();
    // Applies the unit's preset to every tier (2 month .. 6 minute).
    void switchTimescaleToUnitType(qint32 unit);
    void zoomTimelineIn();
    void zoomTimelineOut();
    void zoomTimelineActual();
    // Opens the timescale format popover below the visible header.
    void formatTimescale();
    // Removes the custom range, or sets it to the project's dates and opens
    // the custom range popover at the sender (the visible header without).
    void toggleCustomTimeRange(QWidget *sender = nullptr);
    // Pops up the timescale menu just above the sender.
    void onTimelineGearButtonClicked(QWidget *sender);
    // Whether the menu's commands may run (not while a sheet is open).
    bool validateTimelineCommand() const;

    // ---- Tooltips and column resizing ----
    void hideTooltip();
    quint64 currentColumnUnderMouse() const { return m_currentColumnUnderMouse; }
    QString currentTooltipString() const { return m_currentTooltipString; }
    bool isInColumnSizing() const { return m_inColSizing; }
    // The column a press at the canvas point resizes (the column left of an
    // edge), or noColumn outside the edge zones.
    quint64 resizableColumnAtPoint(const QPointF &canvasPoint) const;

    // ---- VLClipViewClient ----
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    bool mouseDownInClipView(VLClipView *clipView, QMouseEvent *event) override;
    void clipViewDidChangeFrameSize(VLClipView *clipView, const QSize &size) override;

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The keyboard: + and - (with or without Ctrl) zoom in and out, 0 back
    // to the default level, 1, 2 and 3 show that many tiers, Left and Right
    // scroll the chart by a column, Home and End to the start and the end,
    // the menu key and Shift+F10 open the timescale menu.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // VLTimelineParentView: the geometry's news, passed on to the chart.
    void timelineWidthDidChange(double width) override;
    void timescaleDidChange() override;
    void timelineHeightDidChange() override;

    void buildContextMenu();
    void observeDocument();
    void stopObserving();
    void canvasDidChange();
    QPointF canvasPoint(const QPointF &widgetPoint) const;
    void updateTooltipAndCursor(const QPointF &canvasPoint, const QPoint &globalPos);
    void endColumnSizing(bool commit);
    // Scrolls the chart under the header (and the header with it) so that
    // the canvas x is the left edge of the visible part.
    void scrollChartToX(double x);
    // The timescale menu below the visible header's left end (keyboard).
    void popUpContextMenuFromKeyboard();

    VLTimelineGeometry m_geometry;
    VLDocument *m_document = nullptr;
    VLTimelineParentView *m_parentView = nullptr;
    QMenu *m_contextMenu = nullptr;
    QPointF m_canvasOrigin;
    QSizeF m_lastCanvasSize;

    bool m_shouldDrawClippedRangeIndicator = true;
    quint64 m_currentColumnUnderMouse = noColumn;
    QString m_currentTooltipString;
    QRectF m_currentTooltipRect;

    // The column-width drag: the column, the width it started from, the
    // press x in global coordinates and the column's screen position.
    bool m_inColSizing = false;
    quint64 m_sizingColumn = noColumn;
    double m_sizingStartWidth = 0;
    double m_sizingStartCustomWidth = 0;
    double m_sizingPressX = 0;
    double m_sizingColumnScreenX = 0;

protected:
    // The usage header shows no custom-range shading.
    void setShouldDrawClippedRangeIndicator(bool draws) { m_shouldDrawClippedRangeIndicator = draws; }
};

// The header above the usage detail grids: no custom-range shading, tooltips
// over the whole timeline, and a click hands the keyboard to the grid under
// it.
class VLUsageTimelineHeaderView : public VLTimelineHeaderView
{
public:
    explicit VLUsageTimelineHeaderView(::VLTimelineParentView *parentView, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
