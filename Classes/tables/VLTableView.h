// The base of every entry table (the task and resource tables, the usage and
// assignment tables). It is a grid that owns its column header, row indicator
// and corner, offers the column menus and their commands, moves and resizes
// columns by the mouse, searches its cells with the find bar of its scroll
// view, takes row and column drops, and above all leads a partner view row
// by row: the view beside it that shows the same rows again (the Gantt bar
// view, the usage detail grid) gets the table's header height, row heights,
// scale and selection through VLTableViewPartner.
//
// The table does not own its partner. A partner that is a QObject is
// watched: once it is destroyed the table has no partner.
#pragma once

#include "VLGridView.h"
#include "VLTextRange.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDrag;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class VLMiniToolbarView;
class VLTableViewPartner;
class VLTableViewTextFinder;

// The string table of the entry tables' menus and find bar.
inline const QString VLTableViewStringTable = QStringLiteral("VLTableViewStrings");

// What a subclass's drop hook asks the table to mark for a drag position.
enum class VLTableDropMark : qint32 {
    Refused = 0,
    // The row itself is the target.
    OnRow = 1,
    // An insertion line before the row.
    InsertionLine = 2,
};

// The names under which a dragged image or URL is handed to the drop hooks,
// and the other outside types the tables take.
inline const QString VLImagePBoardType = QStringLiteral("image/tiff");
inline const QString VLUrlPBoardType = QStringLiteral("text/uri-list");
inline const QString VLVCardPBoardType = QStringLiteral("text/vcard");
inline const QString VLPdfPBoardType = QStringLiteral("application/pdf");

// One searchable cell of the table's find text: where its characters lie in
// the text of all cells, and which cell they come from.
struct VLTextFinderIndexEntry {
    qint64 location = VLGridNotFound;
    qint64 length = 0;
    qint64 rowIndex = VLGridNotFound;
    qint64 colIndex = VLGridNotFound;
    QString string;
    qint64 end() const { return location + length; }
    bool contains(qint64 position) const { return position >= location && position < end(); }
};


class VLTableView : public VLGridView
{
public:
    explicit VLTableView(QWidget *parent = nullptr);
    ~VLTableView() override;

    // ---- Partner ----
    VLTableViewPartner *partnerView() const;
    // Not owned; a partner view takes the table's height.
    void setPartnerView(VLTableViewPartner *partner);
    // The partner's timeline changed height: the header follows it so that
    // the first rows of both line up. Nothing without a partner.
    void timelineHeightDidChange();

    // ---- Binding and layout ----
    void setDocument(VLDocument *document) override;
    void setDisplayConfig(VLGridViewDisplayConfig *config) override;
    // A factor equal to the current one changes nothing; otherwise the edit
    // in progress is aborted, the sizes are scaled (exactly for 1), the
    // partner is told first and lends its header height, and the table
    // reloads.
    void setScaleFactor(double factor) override;
    void setFrameSize(const QSize &size) override;
    void reloadData() override;
    // After the grid's end of an edit: the mini toolbar's buttons are
    // validated again, and a shown find bar searches the edited text.
    void textDidEndEditing(std::optional<int> movement) override;
    // The view is hidden: the find bar and the document are let go.
    virtual void viewWillHide();
    // Called on the previously active view of a content view; a table with a
    // partner unselects all when another view than its partner becomes
    // active. Always true.
    bool willChangeActiveView(QWidget *newActiveView);
    bool shouldShowColumnMenu() const { return m_shouldShowColumnMenu; }
    void setShouldShowColumnMenu(bool show) { m_shouldShowColumnMenu = show; }

    // ---- Selection, with the partner ----
    void selectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect) override;
    void updateSelectionPath() override;
    void unselectAll() override;
    // The partner's selection moved: the entry of its focused row becomes
    // the table's only selected entry.
    void partnerViewSelectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect);
    // The partner unselected all: rows, columns and cells go (the selected
    // entries stay); the partner is not told back.
    void partnerViewUnselectAll();

    // ---- Row heights, negotiated with the partner ----
    double getMinimunRowHeight(qint64 row) const override;
    double getScaledMinimumLineHeight(qint64 row) const override;
    // A height the user set (row resizing).
    void setScaledCustomRowHeight(double height, qint64 row, bool ignoreConstraints) override;
    // A height the table computed (a wrapping editor grew).
    void setScaledRowHeight(double height, qint64 row, bool ignoreConstraints) override;
    void fitHeightOfRow(qint64 row) override;
    void fitRowHeights() override;
    void rowHeightsChanged() override;
    // Commands.
    void fitHeightsOfSelectedRows();
    void fitHeightsOfAllRows();

    // ---- Entry tables fill these in ----
    // The column identifier of the table's ID column; empty here.
    virtual QString entryIdIdentifier() const;
    virtual void cut() {}
    virtual void copy() {}
    virtual void paste() {}
    // Whether the command (by its action name) is enabled now; also decides
    // the menu items of the column menus and the mini toolbar's buttons.
    bool validateSelector(const char *selector, QObject *sender) const override;

    // ---- Header style and drawing of the edge views (VLTableViewHeader.cpp) ----
    void onHeaderStyleDidChange();
    // One column, header and all rows, at the top left of the painter's
    // device: the image of a dragged column.
    void drawDragColumn(QPainter &painter, qint64 column, const QRectF &rect);
    void drawHeaderInRect(QPainter &painter, const QRectF &rect) override;

    // ---- Header and indicator mouse (VLTableViewHeader.cpp) ----
    void mouseDownInHeader(QMouseEvent *event) override;
    void mouseMovedInHeader(QMouseEvent *event) override;
    void mouseExitedFromHeader() override;
    void mouseDownInIndikator(QMouseEvent *event) override;
    void mouseMovedInIndikator(QMouseEvent *event) override;
    void mouseExitedFromIndikator() override;
    bool mouseInHeader() const { return m_mouseInHeader; }
    void setMouseInHeader(bool inside) { m_mouseInHeader = inside; }
    bool mouseInIndikator() const { return m_mouseInIndikator; }
    void setMouseInIndikator(bool inside) { m_mouseInIndikator = inside; }
    // The column whose menu button shows (-1 for none) and the button.
    qint64 currentHeaderBtnIndex() const { return m_currentHeaderBtnIndex; }
    QRectF currentHeaderBtnRect() const { return m_currentHeaderBtnRect; }
    qint64 currentRowBtnIndex() const { return m_currentRowBtnIndex; }
    bool inColSizing() const { return m_inColSizing; }
    // Moves the selected columns so that they start at the target column
    // (drop of a column move); one undo step.
    bool commitColumnMoveToIndex(qint64 target);
    // Runs the drag of moved columns instead of the platform's drag and
    // owns it (tests drive it offscreen, where no real drag runs); none
    // restores the platform's.
    using ColumnDragRunner = std::function<void(QDrag *drag)>;
    void setColumnDragRunner(ColumnDragRunner runner) { m_columnDragRunner = std::move(runner); }
    // The same for the drag of rows by their indicator.
    void setRowDragRunner(ColumnDragRunner runner) { m_rowDragRunner = std::move(runner); }
    // A column from the columns library ("GUID|identifier") dropped at a
    // point of the header.
    bool dropLibraryColumn(const QString &payload, const QPointF &location);

    // ---- Column menus and commands (VLTableViewColumns.cpp) ----
    void buildColumnMenu() override;
    void addColumn(const std::shared_ptr<VLColumnDescription> &column, qint64 index) override;
    void removeColumnAtIndex(qint64 index) override;
    QMenu *columnMenu() const { return m_columnMenu.get(); }
    QMenu *cornerMenu() const { return m_cornerMenu.get(); }
    QMenu *menuForEventInHeader(QContextMenuEvent *event) override;
    QMenu *menuForEventInIndikator(QContextMenuEvent *event) override;
    QMenu *menuForEvent(QContextMenuEvent *event) override;
    // The view's menu of its entries (content view); none here.
    virtual QMenu *entryMenu() const { return nullptr; }
    // The mini toolbar of the view (content view); none here.
    virtual VLMiniToolbarView *miniToolbarView() const { return nullptr; }
    void columnSortAscending();
    void columnSortDescending();
    void columnIDSortAscending();
    void columnIDSortDescending();
    void columnHide();
    void columnEdit();
    void columnAddColumn(QAction *item);
    void columnNewColumn();
    void columnEditColumns();
    void columnSetOptimalWidth() {}
    // The manage-columns sheet belongs to the window layer, which hands it
    // in here once; without it the command does nothing.
    using ManageColumnsRunner = std::function<void(VLTableView *table)>;
    static void setManageColumnsRunner(ManageColumnsRunner runner);

    // ---- Find (VLTableViewFind.cpp) ----
    void rebuildTextFindIndex();
    const std::vector<VLTextFinderIndexEntry> &textFinderIndex() const { return m_textFinderIndex; }
    const VLTextFinderIndexEntry *indexEntryForCharacterIndex(qint64 position) const;
    // Find-bar actions by their code (1 show, 2 next, 3 previous, 7 set the
    // search text, 11 hide).
    void performTextFinderAction(int action);
    // Escape: closes a shown find bar, else aborts the edit in progress.
    void cancelOperation();
    VLTableViewTextFinder *textFinder() const { return m_textFinder.get(); }
    // The find bar's client side.
    qint64 stringLength() const { return m_textFinderIndexLength; }
    QString stringAtIndex(qint64 position, VLTextRange *effectiveRange, bool *endsWithSearchBoundary) const;
    VLTextRange visibleCharacterRange() const;
    QList<VLTextRange> visibleTextRanges() const;
    void scrollRangeToVisible(const VLTextRange &range);
    QList<QRectF> rectsForCharacterRange(const VLTextRange &range);
    void drawCharactersInRange(QPainter &painter, const VLTextRange &range, QWidget *view);

    // ---- Drag and drop (VLTableViewDragging.cpp) ----
    // The types the table takes, in the order it registers them.
    static QStringList registeredDragTypes();
    static Qt::DropActions sourceOperationMask(bool insideApplication);
    Qt::DropAction draggingEntered(QDragEnterEvent *event) override;
    Qt::DropAction draggingUpdated(QDragMoveEvent *event) override;
    void draggingExited(QDragLeaveEvent *event) override;
    void draggingEnded() override;
    bool performDragOperation(QDropEvent *event) override;
    // The operation for a drag of the type at a point (table coordinates);
    // places or clears the drop mark.
    Qt::DropAction checkDragForType(const QString &type, const QPointF &location, const QDropEvent *info);
    void updateInsertionMarkWithType(VLTableDropMark mark, qint64 row);
    // The subclass's part: whether (and how) a drop of the type at the row
    // is taken; it may change the operation and the row. The base refuses.
    virtual VLTableDropMark acceptDropWithType(const QString &type, const QDropEvent *info,
        Qt::DropAction &operation, qint64 &row);
    // Does the drop; the base refuses.
    virtual bool performDropWithType(const QString &type, QDropEvent *info);

protected:
    // Ctrl+F shows the find bar, F3 and Shift+F3 (Ctrl+G, Ctrl+Shift+G)
    // find the next and previous match, Escape closes the bar or aborts the
    // edit; the rest is the grid's.
    void keyPressEvent(QKeyEvent *event) override;
    // The grid's rows, then the highlight of the match the find bar found.
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Runs the drag of moved columns (a test may run it its own way).
    virtual void execColumnDrag(QDrag *drag);
    void execRowDrag(QDrag *drag) override;
    // The moves and the release of a press in the header that the table
    // tracks (a column resize, a press that may become a column move).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    // Reload protocol for the subclasses' reloads: the partner hears how
    // many entry rows come, and (task and resource tables) lends the
    // scaled default row height; each entry row is reported once it is laid
    // out; then the grid reloads and the partner hears the end.
    void partnerWillReloadWithCount(qint64 count, bool askDefaultRowHeight);
    void partnerDidProcessRow(qint64 row);
    void partnerDidReload();

private:
    // Edge-view steps shared by the layout operations: header cells and edge
    // views take the grid's sizes, the scroll view re-tiles.
    void layoutEdgeViewsForHeader();
    void takeHeaderHeightFromPartner();
    void writeSelectionToDisplayConfig();
    void redrawRowBand(qint64 row, double top, double height);
    // Heights of one row: the raised unscaled height and the scaled one.
    bool negotiateRowHeight(double height, qint64 row, bool ignoreConstraints, quint32 *unscaled, quint32 *scaled,
        double *oldScaled, quint32 *oldUnscaled);
    // Steps 2 and 3 of fitting: the record's and the entry's heights.
    void applyFittedHeight(qint64 row, double needed);

    // Header mouse.
    void clearHeaderButton();
    bool finishEditingForEdgeClick();
    void selectColAndTrackMouseWithEvent(QMouseEvent *event);
    void moveColWithEvent(QMouseEvent *event, const QPointF &startPos);
    void resizeCol(qint64 column, QMouseEvent *event);
    void trackColumnResizeTo(double x);
    void endColumnResize();
    // Menus.
    void buildMenus();
    void fillColumnsSubmenu(QMenu *submenu, bool separatorBeforeCustom);
    void setColumnItemState(const QString &identifier, bool on);
    // Clears the hover of the column a shared menu command acts on and
    // answers its index before the reset (-1 for the corner).
    qint64 takeMenuColumnIndex();
    void sortCurrentTable(const QString &identifier, bool ascending);
    // Drops.
    QString dropTypeFor(const QMimeData *data, bool forEntered) const;
    void redrawDropMark(bool resetFlags);
    void autoscrollForDrag(const QPointF &location);
    Qt::DropAction dragEnteredAt(QDropEvent *event, const QPointF &location);
    Qt::DropAction dragUpdatedAt(QDropEvent *event, const QPointF &location);
    bool performDropAt(QDropEvent *event, const QPointF &location);
    void dragEndedWith(const QMimeData *data);

    bool m_shouldShowColumnMenu = true;
    VLTableViewPartner *m_partner = nullptr;
    QPointer<QObject> m_partnerObject;
    bool m_partnerIsObject = false;
    bool m_mouseInHeader = false;
    bool m_mouseInIndikator = false;
    VLNotificationObserverToken m_headerStyleObserver = 0;

    std::vector<VLTextFinderIndexEntry> m_textFinderIndex;
    qint64 m_textFinderIndexLength = 0;
    std::unique_ptr<VLTableViewTextFinder> m_textFinder;

    std::unique_ptr<QMenu> m_columnMenu;
    std::shared_ptr<QMenu> m_cornerMenu;
    QPointer<QMenu> m_columnsSubmenu;
    QPointer<QMenu> m_columnsSubmenu2;

    qint64 m_currentHeaderBtnIndex = -1;
    QRectF m_currentHeaderBtnRect;
    qint64 m_currentRowBtnIndex = -1;

    // Column resizing and the press that may become a column move.
    enum class HeaderTracking { None, ColumnResize, ColumnPress };
    HeaderTracking m_headerTracking = HeaderTracking::None;
    bool m_inColSizing = false;
    qint64 m_sizingColumn = -1;
    double m_sizingLeft = 0;
    double m_sizingStartWidth = 0;
    double m_sizingMin = 0;
    double m_sizingMax = 0;
    double m_lastSizingX = 0;
    bool m_sizingAutoscroll = false;
    int m_sizingTimer = 0;
    QPointF m_columnPressPoint;
    // The data of the drag over the table itself, while it lasts.
    const QMimeData *m_dragData = nullptr;
    bool m_columnPressChanged = false;
    ColumnDragRunner m_columnDragRunner;
    ColumnDragRunner m_rowDragRunner;
};
