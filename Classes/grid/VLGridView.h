// The template grid on which every entry table and the usage grid are built.
// It owns the row records, the columns (a header and a data cell each), the
// geometry with its per-pixel row table, and the binding to a document; it has
// no delegate: what depends on the kind of entry is done by subclasses that
// override the hook operations (virtual functions below).
//
// Row contract: a subclass's reloadData() empties the rows, appends one
// record per shown entry in display order, then exactly 100 records without
// an entry, and then calls the base reloadData().
//
// Coordinates are the widget's own: y grows downwards from the top of the
// first row; sizes are points.
#pragma once

#include "VLClipViewClient.h"
#include "VLGridViewDisplayConfig.h"
#include "VLNotificationCenter.h"
#include "VLPresevingContentView.h"
#include "VLRowInfo.h"
#include "VLScrollViewDocumentView.h"

#include <QtGui/QPainterPath>

#include <QtCore/QPointer>

#include <functional>
#include <limits>
#include <optional>
#include <memory>
#include <vector>

class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QDrag;
class QMouseEvent;
class QPixmap;
class QTimerEvent;
class VLDocument;
class VLEntry;
class VLEntryStateInfoData;
class VLProject;
class VLStyle;
class VLStyleManager;
class QEvent;
class VLGridEditorRelay;
class VLFixedVerticalCell;
class VLScrollView;
class VLTableCornerView;
class VLTableHeaderView;
class VLTableIndikatorView;
class VLTextGridCell;
class VLTextView;
class VLUndoManager;
class VLUndoStyleDataObject;
class VLFontConverter;
class VLCellStyle;
struct VLShadow;
class QFont;

// The index the grid answers when there is no row, column or cell.
inline constexpr qint64 VLGridNotFound = std::numeric_limits<qint64>::max();

// The name of the notification a grid posts after every change of its
// selection; its object is the grid's document.
extern const QString VLGridSelectionDidChangedNotification;
// How an edit in the field editor ended, as the text system reports it.
inline constexpr int VLReturnTextMovement = 16;
inline constexpr int VLTabTextMovement = 17;
inline constexpr int VLBacktabTextMovement = 18;

// The private clipboard types of copied cell values and column values, and
// the tab-separated text the grids put beside them.
inline const QString VLGridCellValuesPBoardType = QStringLiteral("application/x-velaro-grid-cell-values");
inline const QString VLGridColumnValuesPBoardType = QStringLiteral("application/x-velaro-grid-column-values");
inline const QString VLTabularTextPBoardType = QStringLiteral("text/tab-separated-values");
inline const QString VLStringPBoardType = QStringLiteral("text/plain");

// Posted with the grid's document whenever an edit starts, its text or typing
// attributes change, or it ends: the format inspector follows the editor.
extern const QString VLGridEditStyleDidChangeNotification;
// The attribute name under which colour requests name a cell's background.
inline const QString VLDocumentBackgroundColorAttributeName = QStringLiteral("NSDocumentBackgroundColor");

// The part of the selection a change of cell styles goes to.
enum class VLGridStyleTarget { Columns, Rows, Cells };

class VLGridView : public VLPresevingContentView, public VLScrollViewDocumentView, public VLClipViewClient
{
public:
    // Every table shows its entries followed by this many empty rows.
    static constexpr qint64 emptyRowCount = 100;
    // A reload measures the texts of this many rows at once (more than any
    // screen shows: 300 rows at the 17-point minimum are 5,100 points); the
    // others are measured in slices of this many milliseconds, those in
    // view first.
    static constexpr qint64 eagerlyMeasuredRows = 300;
    static constexpr qint64 slicedMeasureBudgetMs = 12;
    // A reload of the task table makes full row records for this many rows
    // (several screens) and light ones for the rest (completeRowsLater).
    static constexpr qint64 eagerlyCompletedRows = 1000;

    explicit VLGridView(QWidget *parent = nullptr);
    ~VLGridView() override;

    // ---- Binding ----
    VLDocument *document() const { return m_document; }
    // The project of the document; none without a document.
    VLProject *project() const;
    VLUndoManager *undoManager() const;
    VLStyleManager *styleManager() const;
    // Follows the document's notifications (and no other document's); none
    // unbinds. The header style is looked up again in its style manager.
    virtual void setDocument(VLDocument *document);
    // Takes the project's current view when it is a view with tables, then
    // reloads.
    virtual void documentDidFinishLoading();
    // The view's settings; the columns are those of its current table. Not
    // owned: the project keeps its views' configurations.
    VLGridViewDisplayConfig *displayConfig() const { return m_displayConfig; }
    virtual void setDisplayConfig(VLGridViewDisplayConfig *config);
    const QString &currentTableName() const { return m_currentTableName; }
    virtual QString headerStyleName() const;
    const std::shared_ptr<VLStyle> &headerStyle() const { return m_headerStyle; }
    // Prunes the selection to the rows there are, refocuses a single selected
    // cell, lays the rows out and repaints.
    virtual void reloadData();

    // ---- Counts and accessors ----
    // The usage grid counts detail rows: the geometry below is virtual.
    virtual qint64 rowCount() const { return qint64(m_rowInfos.size()); }
    // The rows that hold entries; a table without the empty rows counts
    // its own.
    virtual qint64 entryCount() const { return rowCount() - emptyRowCount; }
    qint64 numberOfEntries() const { return rowCount(); }
    virtual qint64 columnCount() const { return qint64(m_headerCells.size()); }
    VLEntry *entryAtIndex(qint64 row) const;
    const VLRowInfo *rowInfoForRow(qint64 row) const;
    VLRowInfo *rowInfoForRow(qint64 row);
    // Every row's record, complete.
    const std::vector<VLRowInfo> &rowInfos() const
    {
        if (m_rowsLeftToComplete > 0)
            const_cast<VLGridView *>(this)->completeAllRows();
        return m_rowInfos;
    }
    const std::vector<std::unique_ptr<VLTextGridCell>> &headerCells() const { return m_headerCells; }
    const std::vector<std::unique_ptr<VLTextGridCell>> &dataCells() const { return m_columnCells; }
    VLTextGridCell *dataCellAtIndex(qint64 column) const;
    const VLGridIndexSet &selectedRows() const { return m_selectedRows; }
    const VLGridIndexSet &selectedCols() const { return m_selectedCols; }
    const VLGridIndexSet &selectedCells() const { return m_selectedCells; }
    const VLGridIndexSet &selectedEntries() const { return m_selectedEntries; }
    VLGridCoord focusedCell() const { return m_focusedCell; }
    qint64 focusedRow() const { return m_focusedRow; }
    void setFocusedRow(qint64 row);
    // The columns a format or column command applies to.
    QList<std::shared_ptr<VLColumnDescription>> selectedColumnDescs() const;
    quint64 horizontalLineWidth() const { return m_horizontalLineWidth; }
    void setHorizontalLineWidth(quint64 width) { m_horizontalLineWidth = width; }
    quint64 verticalLineWidth() const { return m_verticalLineWidth; }
    void setVerticalLineWidth(quint64 width) { m_verticalLineWidth = width; }
    qint64 columnEndSpace() const { return m_columnEndSpace; }
    void setColumnEndSpace(qint64 space) { m_columnEndSpace = space; }
    bool constraintScrollView() const { return m_constraintScrollView; }
    void setConstraintScrollView(bool constrain) { m_constraintScrollView = constrain; }
    bool allowsEditing() const { return m_allowsEditing; }
    // Also makes every data cell editable unless its column is read-only.
    void setAllowsEditing(bool allows);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool drawsVerticalLine() const { return m_drawsVerticalLine; }
    bool drawsHorizontalLine() const { return m_drawsHorizontalLine; }
    QWidget *viewForPopover() { return this; }
    QRectF rectForPopover() const;
    void setRectForPopover(const QRectF &rect) { m_rectForPopover = rect; }

    // ---- Geometry ----
    virtual qint64 cellIndexForRow(qint64 row, qint64 column) const;
    virtual bool getRowColumnForCellIndex(qint64 *row, qint64 *column, qint64 index) const;
    virtual qint64 cellIndexAtPoint(const QPointF &point) const;
    virtual QRectF rectForCellAtRow(qint64 row, qint64 column) const;
    QRectF rectForCellAtIndex(qint64 index) const;
    QRectF selectionRectForCellAtRow(qint64 row, qint64 column) const;
    QRectF selectionRectForCellAtIndex(qint64 index) const;
    virtual qint64 rowIndexAtPoint(const QPointF &point) const;
    qint64 firstVisibleRowIndex() const;
    qint64 lastVisibleRowIndex() const;
    virtual QRectF rectForRow(qint64 row) const;
    virtual QRectF rectForRow(qint64 row, const QRectF &clipRect) const;
    double getRowHeight(qint64 row) const;
    double smallestRowHeight() const { return double(m_smallestRowHeight); }
    double greatestRowHeight() const { return double(m_greatestRowHeight); }
    quint64 defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(quint64 height);
    double scaledDefaultRowHeight() const { return m_scaledDefaultRowHeight; }
    virtual qint64 columnIndexAtPoint(const QPointF &point) const;
    virtual QRectF rectForColumn(qint64 column) const;
    virtual QRectF rectForColumn(qint64 column, const QRectF &clipRect) const;
    virtual QRectF selectedRect() const;
    QRectF contentBounds() const;
    // The part of the grid its scroll view shows (the whole grid outside one).
    QRectF visibleRect() const;
    // The height the rows take as last placed, their lines included.
    quint64 rowsHeight() const { return m_rowsHeight; }

    virtual double headerHeight() const { return m_scaledHeaderHeight; }
    double indikatorWidth() const { return m_scaledIndikatorWidth; }
    double unscaledHeaderHeight() const { return m_headerHeight; }
    double unscaledIndikatorWidth() const { return m_indikatorWidth; }
    virtual void setHeaderHeight(double height);
    double scaleFactor() const { return m_scaleFactor; }
    virtual void setScaleFactor(double factor);
    void setFrameSize(const QSize &size) override;
    // The clip view the grid sits in changed size: the grid grows to fill it.
    void clipViewDidChangeFrameSize(VLClipView *, const QSize &) override { checkViewSize(); }

    // ---- Columns and widths ----
    // Rebuilds the header and data cells from the descriptions.
    virtual void setColumns(const QList<std::shared_ptr<VLColumnDescription>> &columns);
    // Lays the columns out side by side at the scale.
    virtual void updateColumns();
    qint64 indexOfColumnWithIdentifier(const QString &identifier) const;
    // Column commands go through the display configuration (undoable); its
    // notification then rebuilds the columns.
    virtual void addColumn(const std::shared_ptr<VLColumnDescription> &column, qint64 index);
    // A new custom task column (resource tables make a resource column).
    virtual void addCustomColumnAtIndex(qint64 index);
    virtual void removeColumnAtIndex(qint64 index);
    bool removeColumnWithIdentifier(const QString &identifier);
    double getMinimunColWidth(qint64 column) const;
    double getMaximumColWidth(qint64 column) const;
    virtual double getColWidth(qint64 column) const;
    void setColWidth(double width, qint64 column);
    void colWidthsChanged();
    void columnDescriptionDidChange(qint64 column);

    // ---- Row heights ----
    virtual double getMinimunRowHeight(qint64 row) const;
    double getMaximumRowHeight(qint64 row) const;
    virtual double getScaledMinimumLineHeight(qint64 row) const { return getMinimunRowHeight(row); }
    double getMaxTextHeightForRowInfo(const VLRowInfo *info);
    virtual double getMaxTextHeightInRow(qint64 row, bool excludeCurrent);
    virtual double getMaxScaledTextHeightInRow(qint64 row, bool excludeCurrent);
    void setRowHeight(quint64 height, qint64 row);
    void setCustomRowHeight(quint64 height, qint64 row);
    virtual void setScaledRowHeight(double height, qint64 row, bool ignoreConstraints);
    virtual void setScaledCustomRowHeight(double height, qint64 row, bool ignoreConstraints);
    void rowHeightChanged(qint64 row);
    // Gives the record of an entry row its height: a custom height wins; a
    // stored height of 0 becomes the height the text needs (at least the
    // minimum), kept with the entry without undo or notification (0 when it
    // is the minimum); the height never stays below the minimum. With
    // measure false a row that needs measuring keeps its minimum and false
    // is answered.
    bool applyRowHeight(VLRowInfo &info, const QString &table, const QString &viewName, bool measure = true);
    // A reload of many rows measures the texts of those the window shows
    // first and leaves the others at their minimum height: they are measured
    // in slices in later turns of the event loop (the rows in view first),
    // so that the interface never waits for the whole plan's text layout.
    void measureRowLater(qint64 row);
    void forgetRowsToMeasure();
    bool hasRowsToMeasure() const { return !m_rowsToMeasure.empty(); }
    // A reload of a large plan makes full records for the first rows and
    // light ones for the rest (the entry, and the height of the fallback
    // style): reading a large plan's entries for their styles and heights at
    // once would hold the interface. The completer fills a light record in;
    // the grid calls it for the rows from fromRow on in slices in later
    // turns (the rows in view first), and at once for a row that is asked
    // for (rowInfoForRow), painted, or read with all others (rowInfos(),
    // completeAllRows()). A reload forgets the rows left (forgetRowsToMeasure).
    using RowCompleter = std::function<void(VLRowInfo &info, qint64 row)>;
    void completeRowsLater(qint64 fromRow, RowCompleter completer);
    void completeAllRows();
    // Completes the rows a rectangle of the grid meets, and places the rows
    // again when that changed a height.
    void completeRowsInRect(const QRectF &rect);
    bool hasRowsToComplete() const { return m_rowsLeftToComplete > 0; }

    // ---- Values ----
    // The entry's value for the column's identifier; none for an empty row.
    virtual QVariant valueForCellAtRow(qint64 row, qint64 column) const;

    // ---- Hooks: the subclasses supply the real behaviour ----
    virtual QString pasteboardType() const;
    virtual bool shouldWriteToPasteboard(VLEntry *, qint64) const { return true; }
    virtual bool shouldStartDraggingOfRowAtIndex(qint64) const { return false; }
    virtual bool addEntries(qint64, qint64) { return false; }
    // Whether addEntries makes entries: then text typed into an empty row
    // makes its entry.
    virtual bool makesEntries() const { return false; }
    // A row of the empty rows drawn below the last entry.
    bool isEmptyRowBelowEntries(qint64 row) const;
    // The row that one entry added at the row (addEntries(1, row)) will
    // take, asked before it is added: a table that places it elsewhere
    // (past rows that are not entries of its own) answers that row.
    virtual qint64 rowOfEntryAddedAt(qint64 row) const { return row; }
    virtual bool removeEntryAtRows(const VLGridIndexSet &) { return false; }
    virtual void doubleClickedRow(qint64) {}
    virtual void didClickInButtonOfCell(VLTextGridCell *, qint64, qint64) {}
    virtual void buildColumnMenu() {}
    virtual void fitHeightOfRow(qint64) {}
    virtual void fitRowHeights() {}
    virtual void rowHeightsChanged() {}
    virtual void selectionMovedFromRect(const QRectF &, const QRectF &) {}
    virtual void displayConfigDidChange() {}
    virtual void willDrawRow(qint64) {}
    virtual void willDrawCell(VLTextGridCell *, qint64, qint64, const VLRowInfo *) {}
    // Accessory views the enclosing scroll view shows; the tables supply them.
    // Header, indicator and corner are those of createEdgeViews() (none
    // before).
    QWidget *vlCornerView() const override;
    QWidget *vlHeaderView() const override;
    QWidget *indikatorView() const override;
    QWidget *auxView() const override { return VLContentClientView::auxView(); }
    QWidget *auxCornerView() const override { return VLContentClientView::auxCornerView(); }
    virtual qint64 numberOfItemsInComboBoxCell(VLTextGridCell *) const { return 0; }
    virtual QVariant comboBoxCellObjectValueForItemAtIndex(VLTextGridCell *, qint64) const { return {}; }
    virtual qint64 comboBoxCellIndexOfItemWithStringValue(VLTextGridCell *, const QString &) const
    {
        return VLGridNotFound;
    }
    virtual QString comboBoxCellCompletedString(VLTextGridCell *, const QString &) const { return QString(""); }
    virtual void scrollCellToVisible(qint64 cellIndex);
    // Scrolls the enclosing scroll view (or scroll area) so that the row shows.
    void scrollRowToVisible(qint64 row);
    // Loads the focused row's value, style and state into the focused
    // column's shared cell.
    virtual void initFocusedCell();

    // ---- Drawing (VLGridViewDrawing.cpp) ----
    void drawBackgroundInRect(QPainter &painter, const QRectF &rect);
    void drawLinesInClipRect(QPainter &painter, const QRectF &rect, qint64 startRow);
    void drawSelectionInClipRect(QPainter &painter, const QRectF &rect);
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    // A press in the clip view beside or below the grid (input file).
    bool mouseDownInClipView(VLClipView *clipView, QMouseEvent *event) override;
    // Rebuilds the outline paths and their bounds from the selection.
    virtual void updateSelectionPath();
    // The outline of the selection, the one a point inside it (cells only) and
    // its parts in the header and indicator views, each in its view's own
    // coordinates.
    const QPainterPath &selectionPath() const { return m_selectionPath; }
    const QPainterPath &selectionPathInner() const { return m_selectionPathInner; }
    const QPainterPath &selectionPathForHeader() const { return m_selectionPathForHeader; }
    const QPainterPath &selectionPathForIndikator() const { return m_selectionPathForIndikator; }
    // The outline's bounds grown by 1; the zero rectangle without a selection.
    QRectF currentSelectedRect() const { return m_currentSelectedRect; }
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    bool shouldUseAttentionColor() const { return m_shouldUseAttentionColor; }
    void setShouldUseAttentionColor(bool use) { m_shouldUseAttentionColor = use; }
    bool shouldCallWillDrawMessages() const { return m_shouldCallWillDrawMessages; }
    void setShouldCallWillDrawMessages(bool call) { m_shouldCallWillDrawMessages = call; }
    // The rectangle of a row or column being moved (set by the mouse
    // tracking); marked while the move lasts.
    void setMovingRowRect(const QRectF &rect) { m_draggingRect = rect; m_isMovingRow = !rect.isNull(); m_isMovingColumn = false; }
    void setMovingColumnRect(const QRectF &rect) { m_draggingRect = rect; m_isMovingColumn = !rect.isNull(); m_isMovingRow = false; }
    // The colour of the grid lines (the view's, or a light grey without one).
    QColor gridLineColor() const;
    // The selection outline colour and the focused-row tint.
    static QColor selectionColor();
    static QColor selectionTintColor();
    // The fill of selected rows, columns and ranges of cells under their
    // outline.
    static QColor selectionFillColor();
    bool isCellHighlighted(qint64 row, qint64 column) const;

    // ---- Selection (VLGridViewSelection.cpp) ----
    void selectCellAtRow(qint64 row, qint64 column, bool extend);
    void selectRow(qint64 row, bool extend);
    void selectCol(qint64 column, bool extend);
    bool moveFocusedCellToRow(qint64 row, qint64 column, bool show);
    void commandClickedCellAtRow(qint64 row, qint64 column);
    void shiftClickedCellAtRow(qint64 row, qint64 column);
    void selectContiguousCells(VLGridCoord newEnd, VLGridCoord anchor, VLGridCoord oldEnd);
    void selectContiguousRows(VLGridCoord newEnd, VLGridCoord anchor, VLGridCoord oldEnd);
    void selectContiguousCols(VLGridCoord newEnd, VLGridCoord anchor, VLGridCoord oldEnd);
    bool selectNextCellAfterCell(VLGridCoord cell);
    bool selectPreviousCellAfterCell(VLGridCoord cell);
    // Where Tab (forward) or back-tab starts when the selection keeps no
    // focused cell; (-1, -1) when nothing is selected.
    VLGridCoord tabOriginInSelection(bool forward) const;
    void selectAll();
    virtual void unselectAll();
    void unselectRow(qint64 row);
    void selectEntry(const VLEntry *entry);
    void selectPriorEntry();
    void selectNextEntry();
    // The after-change step of every operation above.
    void selectionMoved(const QRectF &oldSelectedRect);
    virtual void updateSelectedEntries();
    virtual bool shouldSelectCellAtRow(qint64 row, qint64 column) const;
    virtual bool shouldSelectRow(qint64 row) const;
    virtual bool shouldSelectCol(qint64 column) const;
    virtual bool shouldEditCellAtRow(qint64 row, qint64 column) const;
    VLGridCoord clickedCell() const { return m_clickedCell; }
    VLGridCoord currentCell() const { return m_currentCell; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    // ---- Notification handlers ----
    virtual void onEntryDidChange(const VLNotification &notification);
    virtual void currentLocaleDidChange(const VLNotification &notification);
    virtual void onDisplayConfigDidChange(const VLNotification &notification);
    void rowHeightDidChange(const VLNotification &notification);
    void onNumberOfColumnsDidChange(const VLNotification &notification);
    void onOrderOfColumnsDidChange(const VLNotification &notification);
    void onColumnDidChange(const VLNotification &notification);

    // ---- Values set by cells without the field editor ----
    // Check box, tags and image cells commit here. The value goes to the
    // row's entry for the column's identifier, notified and with one undo
    // step; an empty row first gets entries through addEntries (nothing is
    // set when the hook refuses).
    virtual void setValue(const QVariant &value, qint64 row, qint64 column);
    // The same at the focused cell; nothing without one.
    void setValueForFocusedCell(const QVariant &value);
    // A cell's button (a summary's disclosure triangle) was clicked: the hook
    // didClickInButtonOfCell gets the cell with the row and column under the
    // rectangle the cell last tracked in.
    void didClickInCellButton(VLTextGridCell *cell);
    // A double click on the notes icon of the row; the tables show the
    // entry's notes anchored below the icon's rectangle.
    virtual void showNotesForRow(qint64, const QRectF &) {}
    // An enlarged preview of an image cell's image that opens from where the
    // cell draws it (grid coordinates) and closes on a click outside.
    virtual void showImage(const QImage &image, const QRectF &fromRect);
    QWidget *imagePreview() const { return m_imagePreview; }

    // ---- In-place editing (VLGridViewEditing.cpp) ----
    // One cell at a time is edited on the grid's one field editor, with a
    // copy of the column's cell; the typed text is parsed by the cell, checked
    // by the row's entry and written in one undoable call.
    // Focuses the cell when needed, then opens the editor on it; the starting
    // event (a left mouse press or a key press, else none) is replayed into
    // the editor; select selects all of the text. Used by the mouse and key
    // handling.
    virtual void editColumn(qint64 column, qint64 row, const QEvent *event, bool select);
    // Opens the editor on the focused cell with all text selected and asks
    // the cell to open its list or calendar.
    void editCurrentCellAndPopupWithEvent(const QEvent *event);
    // Focuses the row's first editable cell and edits it.
    void startEditAtRow(qint64 row);
    // A row after the entries gets entries up to it (addEntries) before it
    // is edited; true when the row then has an entry.
    bool createEntriesUpToRow(qint64 row);
    // The cancel command (Escape): ends the edit without committing.
    void cancelOperation();
    bool isEditing() const { return m_textObject != nullptr; }
    // The field editor while an edit runs, else none.
    VLTextView *currentEditor() const { return m_textObject; }
    // The field editor, ready for a new edit, as the running edit's editor.
    VLTextView *createEditor();
    // Closes the editor without committing; false when no edit ran.
    bool abortEditing();
    // Commits the running edit (nothing is written for refused text).
    virtual void validateEditing();
    // The focused column's shared cell; none without a focused column.
    VLTextGridCell *currentFocusedCell() const;
    // The copy the running edit uses; none outside an edit.
    VLTextGridCell *currentTextCell() const { return m_currentTextCell.get(); }
    VLTextGridCell *initCurrentTextCell();
    // Parses the text with the edited cell and asks the row's entry; shows
    // the refusal's message at the cell.
    bool isEntryAcceptable(const QString &text, QVariant *newObject, QString *errorDescription, qint64 row,
        qint64 column);
    bool isValidObjectValue(const QVariant &value, QString *errorDescription, qint64 row, qint64 column) const;
    // The area painted behind the editor; the zero rectangle outside an edit.
    QRectF currentEditorBgRect() const;
    // The editor is never shown past the grid's right edge less the column
    // end space.
    QSizeF editorClipViewSizeForEditorSize(const QSizeF &editorSize, const QRectF &textRect) const;
    // Re-places the editor after its text changed size.
    void updateEditorClipViewFrame();
    // The field editor's notifications, delivered by the grid's relay.
    void textDidBeginEditing();
    void textDidChange();
    bool textShouldEndEditing();
    // movement: how the edit ended (VLTextMovement), or none when the editor
    // merely lost the focus.
    virtual void textDidEndEditing(std::optional<int> movement);
    // Paints behind the editor while a cell is edited.
    void drawEditorBackground(QPainter &painter);
    QRectF lastEditRect() const { return m_lastEditRect; }

    // ---- Mouse and keyboard input (VLGridViewInput.cpp) ----
    // A press at a point of the grid with its modifiers and click count (2
    // for the second press of a double click): focus, extension with Shift
    // and Ctrl, the cells' own buttons, editing, entries made by a double
    // click on or below the empty rows.
    void mouseDown(const QPointF &location, Qt::KeyboardModifiers modifiers, int clickCount, QMouseEvent *event);
    // A press in the row indicator on the row of clickedCell (the indicator
    // view sets it to (-1, row) first): selects rows, extends with Shift,
    // toggles with Ctrl; a drag of a selected row by more than 5 points
    // starts a row move. Later moves and the release come through
    // mouseDragged and mouseUp.
    void selectRowAndTrackMouseWithEvent(QMouseEvent *event);
    void setClickedCell(VLGridCoord cell) { m_clickedCell = cell; }
    // Starts dragging the selected rows (items from dragItemForEntryAtRowIndex).
    virtual void moveRowWithEvent(QMouseEvent *event, const QPointF &startPos);
    // Runs the drag of rows; a table may run it its own way.
    virtual void execRowDrag(QDrag *drag);
    // Tracks the mouse from this press on to change the row's height within
    // its minimum and maximum, autoscrolling near the visible edges; the
    // release keeps a changed height as the entry's custom row height.
    void resizeRow(qint64 row, QMouseEvent *event);
    bool inRowSizing() const { return m_inRowSizing; }
    // Stores the row's height as its entry's custom height (one undo step).
    void rowHeightChanged(quint64 newHeight, quint64 oldHeight, qint64 row);
    // The moves and the release of a press the grid tracks (row selection,
    // row resizing, a cell's button); the indicator view forwards its own.
    void mouseDragged(QMouseEvent *event);
    void mouseUp(QMouseEvent *event);
    // The key handler: arrows, Home/End and the page keys move or extend the
    // selection (only scroll with Meta), Tab/Shift+Tab walk the cells, Return
    // and typing edit, Alt+Return inserts an entry, Delete removes the
    // selected entries or clears an image; Ctrl shortcuts go on.
    void keyDown(QKeyEvent *event);
    qint64 rowIndexForPageDown(qint64 row) const;
    qint64 rowIndexForPageUp(qint64 row) const;
    // The items of a dragged row; none refuses the drag of that row.
    virtual QByteArray dragItemForEntryAtRowIndex(qint64) const { return {}; }
    // The picture a drag of the row shows (at the device pixel ratio); none
    // here. A drag of several rows shows theirs one below the other.
    virtual QPixmap dragImageForRow(qint64 row) const;
    QPixmap dragImageForRows(const QList<qint64> &rows) const;
    // The context menu of the grid; none here, the tables answer theirs.
    virtual QMenu *menuForEvent(QContextMenuEvent *) { return nullptr; }

    // ---- Header, indicator and corner views (VLGridViewEdgeViews.cpp) ----
    // The column header above the rows, the row indicator to their left and
    // the corner where the two meet; the enclosing VLScrollView shows them.
    // The views draw nothing themselves: they ask the grid with the
    // operations below. A table makes them once, before it is shown.
    void createEdgeViews();
    VLTableHeaderView *headerView() const;
    VLTableIndikatorView *indicatorView() const;
    VLTableCornerView *cornerView() const;
    // Header (grid width × scaled header height), indicator (scaled indicator
    // width × grid height) and corner sizes follow the grid's; the scroll view
    // re-tiles when the header or indicator changed size.
    void layoutEdgeViews();
    // The scroll view the grid is the document view of, if any.
    VLScrollView *enclosingScrollView() const;
    // The cell that draws each row's number in the indicator.
    VLFixedVerticalCell *indikatorCell() const { return m_indikatorCell.get(); }
    // Drawing of the edge views; rect is in the asking view's coordinates,
    // which share the grid's horizontal (header) or vertical (indicator) ones.
    virtual void drawCornerInRect(QPainter &painter, const QRectF &rect);
    virtual void drawHeaderInRect(QPainter &painter, const QRectF &rect);
    virtual void drawHeaderClipViewBackgroundInRect(QPainter &painter, const QRectF &rect);
    virtual void drawIndikatorInRect(QPainter &painter, const QRectF &rect);
    virtual void drawIndikatorClipViewBackgroundInRect(QPainter &painter, const QRectF &rect);
    // The row band at the top of a clip view's background rect in the grid's
    // vertical coordinates (negative above the grid, the row count below it)
    // and the y its band starts at, whole points.
    std::pair<qint64, double> clipBackgroundFirstBand(const QRectF &rect) const;
    // The header style's fill; invalid when the style sets none.
    QColor headerFillColor() const;
    // Presses, hover and menus in the edge views (positions in the view's
    // coordinates). A header press selects the column under it (Shift or
    // Ctrl adds it to the selected columns); an indicator press resizes the row from within
    // 3 points of its lower border and selects rows elsewhere.
    virtual void mouseDownInHeader(QMouseEvent *event);
    virtual void mouseDownInIndikator(QMouseEvent *event);
    virtual void mouseMovedInHeader(QMouseEvent *) {}
    virtual void mouseExitedFromHeader() {}
    virtual void mouseMovedInIndikator(QMouseEvent *) {}
    virtual void mouseExitedFromIndikator() {}
    virtual QMenu *menuForEventInHeader(QContextMenuEvent *) { return nullptr; }
    virtual QMenu *menuForEventInIndikator(QContextMenuEvent *) { return nullptr; }
    // Column-drag feedback the header keeps: a drag of columns is over the
    // header, the column under the pointer, and the insertion mark (a bar 2
    // points wide in the grid's horizontal coordinates) drawn over the
    // header, the rows and the space below them.
    bool inColMoving() const { return m_isMovingColumn; }
    void setInColMoving(bool moving);
    qint64 draggedColIndex() const { return m_draggedColIndex; }
    void setDraggedColIndex(qint64 column) { m_draggedColIndex = column; }
    QRectF draggingRect() const { return m_draggingRect; }
    void setDraggingRect(const QRectF &rect) { m_draggingRect = rect; }

    // ---- Copy to the clipboard (VLGridViewCopy.cpp) ----
    // Selected rows go onto the clipboard as their entries' pasteboard
    // identifiers (one a line, under pasteboardType()), selected columns or
    // cells as a keyed archive of entry records (VLGridColumnValuesPBoardType,
    // VLGridCellValuesPBoardType); either with the tab-separated text of the
    // selection as tabular and plain text. The copied entries become the
    // application's list of copied entries. Nothing selected: the clipboard
    // keeps its contents and the list is emptied.
    void writeEntryValuesToPasteboard();
    // One line per copied entry row, each ending in a line feed; fields by
    // tabs, no quoting. A cell selection spans the rows and columns from its
    // lowest to its highest cell index, unselected cells left empty.
    QString tabSeparatedStringForSelectedEntries() const;
    // The texts of all columns of the row, tab-separated, no line end; empty
    // for a row without an entry.
    QString tabSeparatedStringForRow(qint64 row) const;
    // The line a copied entry row gives the clipboard's text: the row's own
    // texts; a table may add what a view beside it shows of the row.
    virtual QString copiedTextForRow(qint64 row) const { return tabSeparatedStringForRow(row); }
    // The text of one cell as copied (and read out to assistive tools); empty
    // for an empty row.
    QString textForCellAtRow(qint64 row, qint64 column) const;
    // The task name column with disclosure is copied as the task name.
    static QString columnNameForCopyAndPaste(const QString &identifier);

    // ---- What a screen reader reads (VLGridAccessibility.cpp) ----
    // The rows a screen reader meets per row of the grid: the usage grid
    // reads one per shown detail type.
    virtual qint64 accessibleRowsPerRow() const { return 1; }
    // The text of one cell and the title of one column as read out; empty
    // for a cell or column the grid does not have.
    virtual QString accessibleTextForCell(qint64 row, qint64 column) const;
    virtual QString accessibleColumnTitle(qint64 column) const;

    // ---- Hover over the info column (VLGridViewHover.cpp) ----
    // While the mouse is over the info column the shared task info popover
    // follows the state indicators of the row under it; entering or leaving
    // the column closes it.
    void mouseEnteredInfoColumn();
    void mouseExitedInfoColumn();
    // A move without a pressed button, at a point of the grid.
    void mouseMovedInGrid(const QPointF &location);
    // The info column over the whole height of the grid; empty without one.
    QRectF infoColumnTrackingRect() const;
    bool mouseInInfoTrackingArea() const { return m_mouseInInfoTrackingArea; }
    qint64 currentInfoColumnRowIndex() const { return m_currentInfoColumnRowIndex; }
    QRectF currentInfoColumnRect() const { return m_currentInfoColumnRect; }

    // ---- Cell, row and column styles (VLGridViewStyles.cpp) ----
    // A cell's effective style is its entry's own style for the view, the
    // current table and the column, else the row style's style for the
    // column, else the row style's cell style, else the cell style of the
    // standard normal-task style. Changes go to the selected columns, else
    // the selected rows, else the selected cells, write the entries at once
    // and are one undo step each (nothing is registered when no cell
    // changed); they post VLGridEditStyleDidChangeNotification. While a cell
    // is edited they change the editor's text instead, undone by the
    // editing undo manager.
    // The row record's row style, else the standard normal-task style.
    std::shared_ptr<VLStyle> styleForRow(qint64 row) const;
    // None for a column beyond the last; row: a row the grid has.
    std::shared_ptr<VLCellStyle> styleForCellAtRow(qint64 row, qint64 column) const;
    // The cell's own style (none removes it); no undo, no notification.
    void setStyle(const std::shared_ptr<VLCellStyle> &style, qint64 row, qint64 column);
    // The record showing the entry; row gets its index, or the number of
    // records when no row shows it (0 for no entry).
    VLRowInfo *rowInfoWithEntry(const VLEntry *entry, qint64 *row);
    // The font panel's and colour panel's requests; the sender converts the
    // fonts and attributes it is given.
    void changeFont(const VLFontConverter &sender);
    void changeAttributes(const VLFontConverter &sender);
    void changeColor(const QColor &color);
    // attribute: VLForegroundColorAttributeName for the text colour,
    // VLDocumentBackgroundColorAttributeName for the cell colour, any other
    // name for a text attribute of that name.
    void setColor(const QColor &color, const QString &attribute);
    void setTextShadow(const std::optional<VLShadow> &shadow);
    // Takes the cells' own styles away (they follow their row style again),
    // or gives each cell without one a copy of the default cell style.
    void clearCellStyles();
    void makeCellStyles();
    void changeFontOfCols(const VLFontConverter &sender);
    void changeFontOfRows(const VLFontConverter &sender);
    void changeFontOfCells(const VLFontConverter &sender);
    void changeAttributesOfCols(const VLFontConverter &sender);
    void changeAttributesOfRows(const VLFontConverter &sender);
    void changeAttributesOfCells(const VLFontConverter &sender);
    void changeColColor(const QColor &color, const QString &attribute);
    void changeRowColor(const QColor &color, const QString &attribute);
    void changeCellColor(const QColor &color, const QString &attribute);
    // The editor's text while a cell is edited; nothing otherwise.
    void setEditorFont(const QFont &font);
    void setEditorAttributes(const QVariantMap &attributes);
    void setEditorShadow(const std::optional<VLShadow> &shadow);
    // Puts the recorded styles back (the undo and redo of a style change).
    void undoCellStyleChange(const QList<VLUndoStyleDataObject> &records);
    // The opaque colour a cell's background shows with the colour over the
    // row's colour over the view's; row may be VLGridNotFound.
    QColor cellBgColorForColor(const QColor &color, qint64 row) const;
    // Makes the grid the view the font panel acts on.
    void updateFontManager();
    // The undo manager of the style changes made to a running edit; none
    // outside an edit.
    VLUndoManager *editingUndoManager();

    // ---- Display configuration and view state (VLGridViewViewState.cpp) ----
    // The grid's selection and focus as the document records it with its
    // undo steps: "VLCurrentTableName", "VLSelectedCells", "VLSelectedRows",
    // "VLSelectedCols", "VLFocusedRow"; empty without a current table.
    QVariantMap viewState() const;
    // Restores the selection and focus the present keys name and shows it;
    // none changes nothing.
    void setViewState(const std::optional<QVariantMap> &state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Tab and Shift+Tab walk the cells instead of the window's focus chain.
    bool focusNextPrevChild(bool next) override;
    // Row records for the subclasses' reloads: an entry's row with its styles
    // and heights in the current table of the current view, and an empty row.
    VLRowInfo makeRowInfoForEntry(VLEntry *entry, quint64 rowIndex) const;
    VLRowInfo makeEmptyRowInfo(quint64 rowIndex) const;
    std::vector<VLRowInfo> &mutableRowInfos() { return m_rowInfos; }
    // Recomputes origins, the smallest and greatest heights, the row table
    // and the minimum view height.
    void updateRowHints();
    // For the entry tables, which take sizes from the view beside them: the
    // header height unscaled and on screen (the edge views follow), the
    // scaled default row height, and the focused row a selection change
    // redraws as the old one.
    void setHeaderHeights(double unscaled, double scaled);
    void setScaledDefaultRowHeight(double height) { m_scaledDefaultRowHeight = height; }
    void setOldFocusedRow(qint64 row) { m_oldFocusedRow = row; }
    void setHeaderStyle(const std::shared_ptr<VLStyle> &style) { m_headerStyle = style; }
    bool allowsColSizing() const { return m_allowsColSizing; }
    // Tables that keep their columns and rows as they are switch these off.
    void setAllowsColSizing(bool allows) { m_allowsColSizing = allows; }
    void setAllowsColSelection(bool allows) { m_allowsColSelection = allows; }
    void setAllowsColReordering(bool allows) { m_allowsColReordering = allows; }
    void setAllowsRowSizing(bool allows) { m_allowsRowSizing = allows; }
    void setAllowsRowMoving(bool allows) { m_allowsRowMoving = allows; }
    bool allowsColSelection() const { return m_allowsColSelection; }
    bool allowsColReordering() const { return m_allowsColReordering; }
    bool allowsRowSizing() const { return m_allowsRowSizing; }
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    virtual void drawRow(QPainter &painter, qint64 row, const QRectF &rowRect, const VLRowInfo &info);
    // One cell's share of the outline and of the inner outline.
    void processNeighbors(qint64 cellIndex, const VLGridIndexSet &indexes);
    VLGridIndexSet m_selectedRows;
    VLGridIndexSet m_selectedCols;
    VLGridIndexSet m_selectedCells;
    VLGridIndexSet m_selectedEntries;
    VLGridCoord m_currentCell;
    VLGridCoord m_focusedCell;
    VLGridCoord m_clickedCell;

private:
    void observeDocument(VLDocument *document);
    // Measures the rows left to measure for a few milliseconds, those in
    // view first, and schedules itself again while some are left.
    void measureRowsInSlice();
    // Fills the row's light record in; true when its height changed (the
    // first such row is kept for the next placing of the rows).
    bool completeRow(qint64 row) const;
    void completeRowsInSlice();
    void scheduleCompletion();
    // Places the rows again from the first one completion changed.
    void placeRowsAfterCompletion();
    qint64 rowInSlot(quint64 slot) const;
    // The row covering a point's offset from the top (each row covers its
    // line below it): a search of the rows' origins. The last row at or
    // below the rows' height.
    qint64 rowAtOffset(quint64 offset) const;
    // The rectangle of the cell an index names, by the given measure; the
    // zero rectangle for an index out of range.
    QRectF rectOfCellIndex(qint64 index, QRectF (VLGridView::*rectOfCell)(qint64, qint64) const) const;
    double scaled(double unscaled) const;
    // The row indicator widens to the largest row number in the widest font
    // a row draws its number in, and narrows again to its default.
    virtual void fitIndikatorToRowNumbers();
    void scrollColumnToVisible(qint64 column);
    // Brings the rectangle into the enclosing scroll view's visible part.
    void scrollGridRectToVisible(const QRectF &rect);
    // The row's colour: its row style's cell colour, if any.
    QColor rowColorOfInfo(const VLRowInfo &info) const;
    // Marks for redisplay the areas of the clip view beside or below the grid
    // that the rectangle's rows or columns extend into.
    void setClipViewNeedsDisplayBeside(const QRectF &rect);
    // Focuses the cell, the row lowered to the last, the column kept inside.
    void moveFocusToEntryRow(qint64 row, qint64 column);

    VLDocument *m_document = nullptr;
    VLGridViewDisplayConfig *m_displayConfig = nullptr;
    QString m_currentTableName;
    std::shared_ptr<VLStyle> m_headerStyle;
    std::vector<VLNotificationObserverToken> m_documentObservers;
    VLNotificationObserverToken m_localeObserver = 0;

    std::vector<std::unique_ptr<VLTextGridCell>> m_headerCells;
    std::vector<std::unique_ptr<VLTextGridCell>> m_columnCells;
    quint64 m_defaultColWidth = 0;

    std::vector<VLRowInfo> m_rowInfos;
    // Where the rows end, as updateRowHints() placed them; rows are found
    // by their origins, which grow with the row.
    quint64 m_rowsHeight = 0;
    // Rows at their minimum height whose texts are still to be measured, in
    // order; a slice is scheduled while there are some.
    std::vector<qint64> m_rowsToMeasure;
    bool m_measureScheduled = false;
    // Rows whose records are light, and the completer that fills them in;
    // rows are completed from m_completeCursor on in slices. Completion on
    // demand happens in const readers: the records it fills are the grid's
    // cache of the entries, not its state.
    RowCompleter m_rowCompleter;
    mutable std::vector<bool> m_rowIncomplete;
    mutable qint64 m_rowsLeftToComplete = 0;
    qint64 m_completeCursor = 0;
    mutable qint64 m_firstRowChangedByCompletion = -1;
    mutable bool m_completeScheduled = false;
    mutable qint64 m_lastRowIndex = -1;
    quint64 m_defaultRowHeight = 0;
    quint64 m_smallestRowHeight = 0;
    quint64 m_greatestRowHeight = 0;
    double m_scaledDefaultRowHeight = 0;

    double m_scaleFactor = 1;
    double m_headerHeight = 17;
    double m_indikatorWidth = 33;
    static constexpr double defaultIndikatorWidth = 33;
    double m_scaledHeaderHeight = 17;
    double m_scaledIndikatorWidth = 33;
    quint64 m_horizontalLineWidth = 1;
    quint64 m_verticalLineWidth = 1;
    qint64 m_columnEndSpace = 10;

    bool m_drawsVerticalLine = true;
    bool m_drawsHorizontalLine = true;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = true;
    bool m_allowsColSelection = true;
    bool m_allowsEditing = true;
    bool m_allowsRowSizing = true;
    bool m_allowsRowMoving = true;
    bool m_allowsColSizing = true;
    bool m_allowsColReordering = true;
    bool m_shouldUseAttentionColor = true;
    bool m_shouldCallWillDrawMessages = false;
    bool m_constraintScrollView = false;
    bool m_hideSelection = false;

    qint64 m_focusedRow = -1;
    qint64 m_oldFocusedRow = -1;
    QPainterPath m_selectionPath;
    QPainterPath m_selectionPathInner;
    QPainterPath m_selectionPathForHeader;
    QPainterPath m_selectionPathForIndikator;
    QRectF m_currentSelectedRect;
    QRectF m_draggingRect;
    bool m_isMovingRow = false;
    bool m_isMovingColumn = false;
    QRectF m_rectForPopover;
    qint64 m_infoColumnIndex = VLGridNotFound;
    qint64 m_currentInfoColumnRowIndex = VLGridNotFound;
    QRectF m_currentInfoColumnRect;
    bool m_haveInfoColumn = false;
    // Hover over the info column: the hovered row's infos (none for a row
    // without an entry).
    bool m_mouseInInfoTrackingArea = false;
    std::optional<QList<std::shared_ptr<VLEntryStateInfoData>>> m_currentInfoColumnEntries;
    void resetInfoColumnHover();

    // Values set by cells.
    QPointer<QWidget> m_imagePreview;

    // In-place editing.
    VLTextView *m_editor = nullptr; // child widget, made on first use
    VLGridEditorRelay *m_editorRelay = nullptr; // child object
    VLTextView *m_textObject = nullptr;
    std::unique_ptr<VLTextGridCell> m_currentTextCell;
    QRectF m_lastEditRect;
    // Opens the editor on the focused cell (the shared part of the two
    // editing starts).
    void openEditorOnFocusedCell(const QEvent *event, bool select, bool popup);
    // Mouse input: what the press being tracked does with the moves and the
    // release, and the last press for counting double clicks.
    enum class MouseTracking { None, Cell, RowSelection, RowSizing };
    void trackRowSizingAt(const QPointF &location, bool fromTimer);
    void finishRowSelection();
    bool trackCellPress(VLTextGridCell *cell, const QPointF &location, int clickCount, const QRectF &cellRect);
    bool giveKeyToCell(VLTextGridCell *cell, const QString &text, const QRectF &cellRect);
    int clickCountOfPress(const QMouseEvent *event);
    void addEntriesBelowRowsTo(double y);
    void scrollClipViewTo(const QPointF &origin);
    MouseTracking m_mouseTracking = MouseTracking::None;
    VLTextGridCell *m_trackingCell = nullptr;
    bool m_inRowSizing = false;
    bool m_rowClickHandled = false;
    qint64 m_trackedRow = -1;
    int m_trackedClickCount = 0;
    QPointF m_trackStart;
    QPointF m_lastDragGlobal;
    double m_rowSizingOldHeight = 0;
    double m_rowSizingMinimum = 0;
    double m_rowSizingMaximum = 0;
    double m_autoscrollTop = 0;
    double m_autoscrollBottom = 0;
    bool m_autoscroll = false;
    int m_autoscrollTimer = 0;
    quint64 m_lastPressTime = 0;
    QPointF m_lastPressLocation;
    int m_lastClickCount = 0;

    // Header, indicator and corner views.
    QPointer<VLTableHeaderView> m_headerView;
    QPointer<VLTableIndikatorView> m_indikatorView;
    QPointer<VLTableCornerView> m_cornerView;
    std::unique_ptr<VLFixedVerticalCell> m_indikatorCell;
    qint64 m_draggedColIndex = -1;

    // Styles: the walk over the cells a change touches and what follows it.
    using CellStyleChange = std::function<bool(VLCellStyle &style)>;
    bool changeStyleOfCell(qint64 row, qint64 column, const CellStyleChange &change, bool fontChange,
        QList<VLUndoStyleDataObject> &records);
    bool changeStylesOfSelection(const CellStyleChange &change, bool fontChange, VLGridStyleTarget target);
    void finishStyleChange(const QList<VLUndoStyleDataObject> &records);
    void refreshAfterFontChange();
    VLGridIndexSet cellIndexesForStyleChange() const;
    std::shared_ptr<VLUndoManager> m_editingUndoManager;
    // Display configuration: the grid's look from the configuration and the
    // selection carried over to another table.
    void takeDisplayConfigLook();
    void switchToCurrentTableOfDisplayConfig();
};
