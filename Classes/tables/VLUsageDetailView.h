// The right-hand half of the task-usage and resource-usage views: a grid
// beside a usage table that shows, for every table row, the timephased
// values of the row's entry (task, resource or assignment) per period of the
// usage timeline above it.
//
// Two kinds of row index are used:
// - an entry row is a row of the table; the grid's row records are copies of
//   the table's records, one per entry row (the empty rows after the entries
//   are not among them); row geometry (rectForRow), focusedRow and
//   selectedRows count in entry rows;
// - a detail row is entry row × n + detail index, n being the number of shown
//   detail types (work, cost, ...); cell coordinates and cell indexes count in
//   detail rows.
// The columns are the timeline header's: column c covers the period from the
// header's dateForColumn(c) one tile factor of the bottom tier's unit on.
//
// The table leads (VLTableViewPartner): it decides the rows, their heights,
// the vertical position and the row selection. Only the visible entry rows
// and the columns that meet the dirty rectangle are drawn, each entry being
// asked once per drawn period for all shown detail types.
//
// Coordinates. The grid is a canvas (VLVirtualCanvasView): as wide as the
// timeline (at a minute scale over decades far wider than a widget may be)
// and as tall as the table beside it. The widget is only as large as what
// shows; canvasOrigin() is the canvas point at its top left. Everything the
// grid computes (rows, columns, cells, outlines, hit tests) is in canvas
// coordinates; events are mapped with mapToCanvas(), painting translates.
// The indicator strip beside it is an ordinary view as tall as the rows and
// shares the canvas's vertical coordinates.
//
// Values are read and written through the entries' usage-detail operations;
// a typed value is parsed by the detail type's cell, checked by the row's
// entry and written by it as one undo step.
#pragma once

#include "VLGridView.h"
#include "VLTableViewPartner.h"
#include "VLTimelineGeometry.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class VLColumnDescription;
class VLFixedVerticalCell;
class VLHeaderGridCell;
class VLMiniToolbarButton;
class VLTableView;
class VLTimelineClientDisplayConfig;
class VLUsageCornerView;
class VLUsageIndikatorView;
class VLUsageTimelineHeaderView;
class VLUsageViewDisplayConfig;

class VLUsageDetailView : public VLGridView,
                          public VLTableViewPartner,
                          public VLTimelineParentView,
                          public VLVirtualCanvasView
{
public:
    // The identifiers of the detail types in catalogue order; "-" stands for
    // the separator of the detail-type menu.
    static QStringList detailTypeCatalogue();
    // Whether the detail type needs baseline values.
    static bool detailTypeNeedsBaseline(const QString &identifier);

    explicit VLUsageDetailView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~VLUsageDetailView() override;

    // ---- Binding (VLUsageDetailView.cpp) ----
    void setDocument(VLDocument *document) override;
    void setDisplayConfig(VLGridViewDisplayConfig *config) override;
    // The usage configuration, none for another kind.
    VLUsageViewDisplayConfig *usageConfig() const;
    VLTableView *tableView() const { return m_tableView; }
    // Not owned; the table gets the timeline's height.
    void setTableView(VLTableView *table);
    // The table took a new size: the grid stays as tall as it.
    void tableDidResize() { updateMinimumViewSize(); }
    VLUsageTimelineHeaderView *timelineView() const { return m_timelineView; }
    const VLTimelineGeometry &timelineGeometry() const;
    VLUsageIndikatorView *usageIndikatorView() const { return m_indikatorView; }
    VLUsageCornerView *cornerView() const { return m_cornerView; }
    QMenu *detailTypesMenu() const { return m_detailTypesMenu; }
    VLMiniToolbarButton *customTimelineRangeButton() const;
    // The rows follow the table; the columns follow the timeline.
    void reloadData() override {}
    void documentDidFinishLoading() override {}
    void setColumns(const QList<std::shared_ptr<VLColumnDescription>> &) override {}
    void updateColumns() override {}
    void onEntryDidChange(const VLNotification &) override { update(); }
    // The value cells format for the new locale.
    void currentLocaleDidChange(const VLNotification &notification) override;
    // The document's header style changed: the corner title takes it, the
    // indicator strip is as wide as the title needs, both are redrawn.
    void onHeaderStyleDidChange();
    void onDisplayConfigDidChange(const VLNotification &notification) override;
    bool willChangeActiveView(QWidget *newActiveView) override;
    bool validateSelector(const char *selector, QObject *sender) const override;

    // ---- Detail types ----
    // The shown detail types: their value cells in display order.
    qint64 detailCount() const { return qint64(m_detailCells.size()); }
    QStringList shownDetailIdentifiers() const;
    bool needsBaseline() const { return m_needsBaseline; }
    // Rebuilds the detail rows from the configuration, then the table
    // reloads so that each row height fits the new number of detail rows.
    void usageDetailsDidChange();
    // A detail-type menu item: checked ones are removed from the
    // configuration, unchecked ones added (both undoable).
    void onUsageDetailClicked(QAction *item);
    QMenu *menuForEventInIndikator(QContextMenuEvent *) override { return m_detailTypesMenu; }
    QMenu *menuForEventInHeader(QContextMenuEvent *) override { return nullptr; }

    // ---- Index kinds ----
    // Detail row → (entry row, detail index); false (both VLGridNotFound)
    // for a detail row outside the rows.
    bool getTableRowIndex(qint64 *tableRow, qint64 *detailIndex, qint64 detailRow) const;
    qint64 getRowIndexForTableRowIndex(qint64 tableRow, qint64 detailIndex) const;
    // The timeline's bottom-tier unit type and the period column c covers.
    qint32 timelineUnitType() const;
    std::pair<VLDateTime, VLDateTime> periodOfColumn(qint64 column) const;

    // ---- Canvas (VLUsageDetailView.cpp) ----
    // The timeline's width (at least what shows) by the table's height.
    QSizeF canvasSize() const override;
    void setCanvasOrigin(const QPointF &origin) override;
    QPointF canvasOrigin() const override { return m_canvasOrigin; }
    QPointF mapToCanvas(const QPointF &widgetPoint) const { return widgetPoint + m_canvasOrigin; }
    QPointF mapFromCanvas(const QPointF &canvasPoint) const { return canvasPoint - m_canvasOrigin; }
    QRectF mapRectFromCanvas(const QRectF &canvasRect) const { return canvasRect.translated(-m_canvasOrigin); }
    // The part of the canvas that shows.
    QRectF visibleCanvasRect() const { return QRectF(m_canvasOrigin, QSizeF(size())); }
    // Marks the part of a canvas rectangle that shows for redisplay.
    void updateCanvasRect(const QRectF &canvasRect);
    // Scrolls the enclosing scroll view so that the canvas point shows at
    // the top left (kept inside the canvas).
    void scrollToCanvasPoint(const QPointF &canvasPoint);

    // ---- Geometry (VLUsageDetailView.cpp) ----
    // The unscaled height of one detail row of a row height.
    quint32 detailRowHeightForRowHeight(quint32 height) const;
    qint64 columnCount() const override;
    QRectF rectForRow(qint64 row) const override;
    using VLGridView::rectForRow;
    double getColWidth(qint64 column) const override;
    QRectF rectForColumn(qint64 column) const override;
    QRectF rectForColumn(qint64 column, const QRectF &clipRect) const override;
    QRectF rectForCellAtRow(qint64 detailRow, qint64 column) const override;
    qint64 columnIndexAtPoint(const QPointF &point) const override;
    // The detail row under the point.
    qint64 rowIndexAtPoint(const QPointF &point) const override;
    // The entry row under the point; VLGridNotFound outside the rows.
    qint64 entryRowAtPoint(const QPointF &point) const;
    qint64 cellIndexAtPoint(const QPointF &point) const override;
    qint64 cellIndexForRow(qint64 detailRow, qint64 column) const override;
    bool getRowColumnForCellIndex(qint64 *detailRow, qint64 *column, qint64 index) const override;
    QRectF contentBounds() const override;
    double getMaxScaledTextHeightInRow(qint64, bool) override { return 0; }
    void setFrameSize(const QSize &size) override;
    void clipViewDidChangeFrameSize(VLClipView *clipView, const QSize &size) override;

    // ---- VLTableViewPartner ----
    void setScaleFactor(double factor) override;
    double scaleFactor() const override { return VLGridView::scaleFactor(); }
    // Unscaled, as the table asks; the timeline header's.
    double headerHeight() const override;
    double scaledHeaderHeight() const override;
    double scaledDefaultRowHeightForRowHeight(double scaledHeight) override { return scaledHeight; }
    void scrollEntryAtRowIntoView(qint64 row) override;
    qint64 focusedRow() const override { return VLGridView::focusedRow(); }
    double tableRowHeightWillChange(double height, qint64 row) override;
    double scaledRowHeightForRowHeight(double height, qint64 row) override;
    void tableRowHeightDidChange(double, qint64) override;
    void tableRowHeightChangedFromHeight(double oldHeight, double newHeight, double amount, qint64 row) override;
    double getScaledMinimumLineHeight(qint64 row) override;
    double getScaledMinimumLineHeight(qint64 row) const override;
    void tableViewSelectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect) override;
    bool needsSelectionPathUpdate() const override { return false; }
    void updateSelectionPath() override;
    void tableViewDidUnselectAll() override;
    void tableViewWillReloadDataWithCount(qint64 count) override;
    void tableDidProcessRowData(VLRowInfo *rowInfo, qint64 rowIndex) override;
    void tableViewDidReloadData() override;

    // ---- VLTimelineParentView ----
    void timelineWidthDidChange(double width) override;
    void timescaleDidChange() override;
    void timelineHeightDidChange() override;

    // ---- Edge views ----
    QWidget *vlCornerView() const override;
    QWidget *vlHeaderView() const override;
    QWidget *indikatorView() const override;
    double usageIndikatorWidth() const { return m_scaledIndikatorWidth; }

    // ---- What the usage print reads ----
    // The value cells of the shown details, in display order.
    const std::vector<std::unique_ptr<VLTextGridCell>> &detailCells() const { return m_detailCells; }
    // The indicator strip's unscaled width: the widest caption and room.
    double indikatorWidth() const { return m_indikatorWidth; }
    const VLFixedVerticalCell *indikatorCell() const { return m_indikatorCell.get(); }
    const VLHeaderGridCell *cornerViewTitleCell() const { return m_cornerViewTitleCell.get(); }
    // The grey over the indicator strip and the corner.
    static QColor indikatorShadeColor();
    // The style a row's values are drawn in: its row style's usage style,
    // else the normal task's.
    std::shared_ptr<VLCellStyle> usageStyleOfRow(const VLRowInfo &info) const;
    // An entry's values of the details for a period, keyed by detail.
    static QVariantMap usageValuesOfEntry(const VLEntry *entry, const QStringList &details, bool needsBaseline,
        VLDateTime start, VLDateTime finish, qint32 unit);
    // Whether the values mark the entry over-allocated in the period.
    static bool isOverallocatedValues(const QVariantMap &values);

    // ---- Drawing (VLUsageDetailViewDrawing.cpp) ----
    // Draws the part of the canvas in canvas coordinates (the painter set
    // up for them); anywhere on the canvas, however far out.
    void drawCanvasInRect(QPainter &painter, const QRectF &canvasRect);
    // A band of rows as the grid and its indicator strip draw it: the
    // grid's entry rows, then the table's empty rows, then rows of the
    // default height.
    struct RowBand {
        double top = 0;
        double height = 0;
        bool entryRow = false;
    };
    RowBand rowBand(qint64 row) const;
    // The band at a y of the canvas.
    qint64 rowBandAtY(double y) const;
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    void drawIndikatorInRect(QPainter &painter, const QRectF &rect) override;
    // The indicator shows the detail captions and is sized to them.
    void fitIndikatorToRowNumbers() override {}
    void drawIndikatorClipViewBackgroundInRect(QPainter &painter, const QRectF &rect) override;
    void drawCornerInRect(QPainter &painter, const QRectF &rect) override;

    // ---- Selection, editing and copy (VLUsageDetailViewSelection.cpp) ----
    const QPainterPath &usageSelectionPath() const { return m_usageSelectionPath; }
    const QPainterPath &usageSelectionPathForIndikator() const { return m_usageSelectionPathForIndikator; }
    QRectF selectedRect() const override;
    void updateSelectedEntries() override;
    void unselectAll() override;
    // Focuses one value cell (detail row, column); false, changing nothing,
    // for a cell outside the grid or one already focused alone.
    bool moveFocusedCellToRow(qint64 detailRow, qint64 column, bool show);
    bool selectNextCellAfterCell(VLGridCoord cell);
    bool selectPreviousCellAfterCell(VLGridCoord cell);
    void scrollCellToVisible(qint64 cellIndex) override;
    // A press in the indicator strip: commits an open edit, then focuses the
    // clicked detail row in the focused cell's column.
    void mouseDownInIndikator(QMouseEvent *event) override;
    QMenu *menuForEvent(QContextMenuEvent *event) override;
    bool shouldEditCellAtRow(qint64 detailRow, qint64 column) const override;
    QVariant valueForCellAtRow(qint64 detailRow, qint64 column) const override;
    // The entry's check of a typed value for the row's detail type.
    bool isValidUsageValue(const QVariant &value, QString *errorDescription, qint64 detailRow) const;
    // Writes the value through the row entry's usage-detail editing
    // (notified, one undo step).
    void setValue(const QVariant &value, qint64 detailRow, qint64 column) override;
    // The value cell that draws the detail row; none for a row outside.
    VLTextGridCell *valueCellForDetailRow(qint64 detailRow) const;
    // In-place editing of the focused cell; the start text (a typed key)
    // replaces the cell's text when given, otherwise the cell's text shows,
    // all of it selected when selectAll.
    bool editFocusedCell(const QString &startText = QString(), bool selectAll = true);
    // The copy of the focused detail type's cell an edit works on: the
    // period's value, editable as the entry allows, in the row's usage
    // style; none without a focused cell.
    VLTextGridCell *initUsageTextCell();
    VLTextGridCell *currentUsageTextCell() const { return m_currentTextCell.get(); }
    // The typed text parsed by the edited cell and checked by the row's
    // entry; a refusal's message shows at the cell.
    bool isUsageEntryAcceptable(const QString &text, QVariant *newObject, QString *errorDescription);
    bool isEditingUsageCell() const;
    QLineEdit *usageEditor() const { return m_editor; }
    // Commits the open edit: false (editor kept, message shown) when the
    // entry refuses the text.
    bool commitUsageEdit();
    void cancelUsageEdit();
    QString lastEditError() const { return m_lastEditError; }
    // The texts of one entry row's first shown detail type, one field per
    // grid column (the first 100,000 of them), tab-separated; empty for a
    // row without a record.
    QString tabSeparatedStringForRow(qint64 tableRow) const;
    // Copy: the table copies its selected rows (with this grid's texts);
    // with a focused cell, the cell's text goes to the clipboard as
    // tab-separated text.
    void copy();
    QVariantMap viewState() const override;
    void setViewState(const std::optional<QVariantMap> &state) override;

    // ---- Screen readers (VLUsageDetailViewAccessibility.cpp) ----
    // One row per shown detail type of each entry row; a cell reads the
    // period's value, a column the period.
    qint64 accessibleRowsPerRow() const override;
    QString accessibleTextForCell(qint64 detailRow, qint64 column) const override;
    QString accessibleColumnTitle(qint64 column) const override;

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildDetailTypesMenu();
    void buildFooter();
    void uncheckAllDetails();
    void setStateOfDetail(bool checked, const QString &identifier);
    // Steps of the detail-row rebuild: value cells and indicator width.
    void rebuildDetailCells();
    void updateIndikatorWidth();
    void layoutEdgeViewsOfUsage();
    void updateMinimumViewSize();
    // The canvas may have another size: the indicator strip takes its
    // height, the clip view keeps the origin inside it (a grid outside a
    // clip view grows to its minimum size when resizeAlone).
    void canvasDidChange(bool resizeAlone = true);
    // The clip view the grid shows in as a canvas; none outside one.
    VLClipView *canvasClipView() const;
    void takeConfigLook();
    // Fits the record to whole detail rows.
    void fitRowToDetailRows(VLRowInfo &info) const;
    const VLRowInfo *entryRowInfo(qint64 tableRow) const;
    VLEntry *entryOfDetailRow(qint64 detailRow) const;
    void storeSelectionInConfig();
    void selectionDidMove(const QRectF &oldRect);
    void redrawAfterSelectionChange();
    void placeEditor();
    // The whole canvas.
    QRectF canvasBounds() const { return QRectF(QPointF(0, 0), canvasSize()); }
    // Drawing steps.
    void drawUsageBackground(QPainter &painter, const QRectF &rect);
    void drawUsageRow(QPainter &painter, qint64 row, const QRectF &rowRect, const VLRowInfo &info);
    void drawUsageLines(QPainter &painter, const QRectF &rect, qint64 startRow);
    void drawTodayLine(QPainter &painter, const QRectF &rect);
    void addWorkfreeColumns(QPainterPath &path, const QRectF &rect, double top, double height) const;
    bool drawsWorkfreeShading() const;
    QColor usageBackgroundColor() const;
    QColor configuredBackgroundColor() const;
    double timelineRightEdge() const;

    QPointF m_canvasOrigin;
    QSizeF m_reportedCanvasSize;
    VLNotificationObserverToken m_headerStyleObserver = 0;
    QPointer<VLTableView> m_tableView;
    VLUsageTimelineHeaderView *m_timelineView = nullptr;
    VLUsageIndikatorView *m_indikatorView = nullptr;
    VLUsageCornerView *m_cornerView = nullptr;
    std::unique_ptr<VLFixedVerticalCell> m_indikatorCell;
    std::unique_ptr<VLHeaderGridCell> m_cornerViewTitleCell;
    std::vector<std::unique_ptr<VLTextGridCell>> m_detailCells;
    QMenu *m_detailTypesMenu = nullptr;
    QPointer<VLMiniToolbarButton> m_customTimelineRangeButton;
    bool m_needsBaseline = false;
    bool m_drawsHorizontalLines = true;
    bool m_drawsVerticalLines = true;
    double m_indikatorWidth = 60;
    double m_scaledIndikatorWidth = 60;
    QPainterPath m_usageSelectionPath;
    QPainterPath m_usageSelectionPathInner;
    QPainterPath m_usageSelectionPathForIndikator;
    QRectF m_usageSelectedRect;
    QLineEdit *m_editor = nullptr;
    std::unique_ptr<VLTextGridCell> m_currentTextCell;
    QString m_lastEditError;
    bool m_committing = false;
};
