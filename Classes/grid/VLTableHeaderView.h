// The column header strip of a grid: it sits in the header clip view of the
// grid's scroll view and scrolls horizontally with the rows. It draws nothing
// of its own (the grid draws the column titles, drawHeaderInRect) and hands
// presses, hover and menus to the grid. What it owns is the feedback while
// columns are dragged over it: a move of the grid's selected columns, or a
// column dropped from the columns library into the current table.
#pragma once

#include "VLClipViewClient.h"
#include "VLPresevingContentView.h"

#include <QtCore/QPointer>

class QMimeData;
class VLGridView;

// Columns of a table being moved within it.
inline const QString VLColumnMovingPBoardType = QStringLiteral("application/x-velaro-column-moving");
// A column from the columns library: the project's GUID and the column
// identifier joined by "|".
inline const QString VLColumnPBoardType = QStringLiteral("application/x-velaro-column");

class VLTableHeaderView : public VLPresevingContentView, public VLClipViewClient
{
public:
    explicit VLTableHeaderView(QWidget *parent = nullptr);
    ~VLTableHeaderView() override;

    VLGridView *tableView() const { return m_tableView; }
    // The header follows the table's width from then on.
    void setTableView(VLGridView *table);

    // The header's part of its clip view's background and presses there.
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    bool mouseDownInClipView(VLClipView *, QMouseEvent *) override { return false; }

    // What a drag that started here may do: columns of this table move
    // within the application, library columns copy; nothing leaves it.
    static Qt::DropActions sourceOperationMask(const QMimeData *data, bool insideApplication);

    // Drag feedback; location in the header's coordinates, fromThisHeader
    // when the drag was started by this header. Entered and updated answer
    // the operation offered (Qt::IgnoreAction refuses).
    Qt::DropAction draggingEnteredAt(const QMimeData *data, const QPointF &location, bool fromThisHeader);
    Qt::DropAction draggingUpdatedAt(const QMimeData *data, const QPointF &location, bool fromThisHeader);
    // Leaving and ending clear the table's column-moving state and the mark.
    void draggingEnded() override;

    // Mouse tracking runs while the header has a table.
    void enableTrackingArea();
    void disableTrackingArea();

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A library column's identifier when the table can take it; empty when
    // the drag is refused.
    QString acceptableLibraryColumn(const QMimeData *data) const;
    // Places the insertion mark at the left or right edge of the column.
    void placeMark(qint64 column, bool rightSide, bool reachBelowRows);
    bool columnInSelection(qint64 column) const;
    bool tableShorterThanClipView() const;
    void redisplayMark(double grow);
    void autoscroll(const QPointF &location);

    QPointer<VLGridView> m_tableView;
    bool m_tracking = false;
};
