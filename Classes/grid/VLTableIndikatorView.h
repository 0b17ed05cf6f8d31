// The row indicator strip of a grid: the row numbers to the left of the
// rows, in the indicator clip view of the grid's scroll view, scrolling
// vertically with them. The grid draws it (drawIndikatorInRect) and takes
// its presses, hover, menus and every drag of rows over it.
#pragma once

#include "VLClipViewClient.h"
#include "VLPresevingContentView.h"

#include <QtCore/QPointer>

#include <algorithm>

class QMimeData;
class VLGridView;

class VLTableIndikatorView : public VLPresevingContentView, public VLClipViewClient
{
public:
    explicit VLTableIndikatorView(QWidget *parent = nullptr);
    ~VLTableIndikatorView() override;

    VLGridView *tableView() const { return m_tableView; }
    void setTableView(VLGridView *table);

    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    // Presses in the clip view beside the indicator go to the table.
    bool mouseDownInClipView(VLClipView *clipView, QMouseEvent *event) override;

    // Rows dragged from here copy, move or link inside the application and
    // only copy outside it.
    static Qt::DropActions sourceOperationMask(const QMimeData *data, bool insideApplication);

    // Drags of rows over the indicator are the table's.
    Qt::DropAction draggingEntered(QDragEnterEvent *event) override;
    Qt::DropAction draggingUpdated(QDragMoveEvent *event) override;
    void draggingExited(QDragLeaveEvent *event) override;
    void draggingEnded() override;
    bool performDragOperation(QDropEvent *event) override;

    // The part that reports hover: the view without its 3 leftmost points.
    QRectF trackingRect() const { return QRectF(3, 0, std::max(0, width() - 3), height()); }

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPointer<VLGridView> m_tableView;
    bool m_pressed = false;
    bool m_mouseInside = false;
};
