// The window onto one view of a VLScrollView: the content, or the header,
// indicator or auxiliary view that scroll along with it. The shown view (the
// document view) is a child moved by the scroll position, so it is asked to
// paint only the part that shows. A document view that is a VLClipViewClient
// also takes over the clip view's background, presses in the empty space
// around it, its context menu and drags of the application's rows.
// A document view that is a VLVirtualCanvasView is not moved: it is kept as
// large as the clip view and told the scroll origin (see that header).
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QDragMoveEvent;
class QMimeData;
class VLClipViewClient;
class VLVirtualCanvasView;

class VLClipView : public QWidget
{
public:
    explicit VLClipView(QWidget *parent = nullptr);
    ~VLClipView() override;

    // The view becomes a child of the clip view; an earlier one is hidden and
    // handed back to no parent. A VLClipViewClient becomes the client and
    // the clip view accepts drops of dragDestinationTypes().
    void setDocumentView(QWidget *view);
    QWidget *documentView() const { return m_documentView; }
    // The document view as a virtual canvas; none for an ordinary view.
    VLVirtualCanvasView *canvasView() const { return m_documentView ? m_canvasView : nullptr; }
    // What the clip view scrolls over: a canvas view's canvas size, else the
    // document view's size (empty without a document view).
    QSizeF documentSize() const;
    // A canvas view calls this with itself when its canvas size changed: the
    // scroll view keeps the origin inside the canvas and updates its bars.
    static void canvasSizeDidChange(QWidget *canvasView);

    void setBackgroundDrawingClient(VLClipViewClient *client) { m_backgroundDrawingClient = client; }
    VLClipViewClient *backgroundDrawingClient() const { return m_backgroundDrawingClient; }

    // Unless null, the frame the clip view keeps whatever setFrame() asks.
    void setFixedFrame(const QRect &frame) { m_fixedFrame = frame; }
    QRect fixedFrame() const { return m_fixedFrame; }
    void setFrame(const QRect &frame);
    // Tells the client of a changed size.
    void setFrameSize(const QSize &size);
    QSize oldSize() const { return m_oldSize; }

    // The point of the document view shown at the clip view's top left
    // (for a canvas beyond the range of int, held at the int limits: read
    // scrollOrigin() there).
    QPoint boundsOrigin() const;
    // The same in points, exact on any canvas.
    QPointF scrollOrigin() const { return m_scrollOrigin; }
    // Moves the document view so that the point shows at the top left, then
    // lets the surrounding scroll view follow. No limits are applied here.
    void scrollToPoint(const QPoint &point);
    // The same for a canvas view, whose origin may lie beyond int; an
    // ordinary document view is moved to the nearest whole point.
    void scrollToCanvasPoint(const QPointF &point);
    // Told after each change of the scroll origin (a content view keeps the
    // rows of two panes in line with it); one listener, none clears.
    void setScrollOriginObserver(std::function<void()> observer) { m_scrollOriginObserver = std::move(observer); }
    // The part of the document view that shows, in its coordinates.
    QRect documentVisibleRect() const;
    // The same in points, exact on any canvas.
    QRectF visibleCanvasRect() const;

    void setDrawsBackground(bool draws) { m_drawsBackground = draws; }
    bool drawsBackground() const { return m_drawsBackground; }
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

    // Pasteboard types a clip view with a client accepts drops of.
    static QStringList dragDestinationTypes();
    // What a drag started from a view of the application may do with its
    // data: rows of the application copy, move or link among its own views
    // and only copy outside it; other data is not offered.
    static Qt::DropActions sourceOperationMask(const QMimeData *data, bool insideApplication);
    // Accepts an entering or moving drag with the action, or ignores it for
    // Qt::IgnoreAction.
    static void answerDrag(QDragMoveEvent *event, Qt::DropAction action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void documentViewDidResize();
    void tellScrollView();

    QPointer<QWidget> m_documentView;
    VLClipViewClient *m_backgroundDrawingClient = nullptr;
    VLVirtualCanvasView *m_canvasView = nullptr;
    QRect m_fixedFrame;
    QSize m_oldSize;
    QPointF m_scrollOrigin;
    std::function<void()> m_scrollOriginObserver;
    QColor m_backgroundColor = Qt::white;
    bool m_drawsBackground = true;
};
