// The window onto one view of a VLScrollView: the content, or the header,
// indicator or auxiliary view that scroll along with it. The shown view (the
// document view) is a child moved by the scroll position, so it is asked to
// paint only the part that shows. A document view that is a VLClipViewClient
// also takes over the clip view's background, presses in the empty space
// around it, its context menu and drags of the application's rows.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QDragMoveEvent;
class QMimeData;
class VLClipViewClient;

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

    void setBackgroundDrawingClient(VLClipViewClient *client) { m_backgroundDrawingClient = client; }
    VLClipViewClient *backgroundDrawingClient() const { return m_backgroundDrawingClient; }

    // Unless null, the frame the clip view keeps whatever setFrame() asks.
    void setFixedFrame(const QRect &frame) { m_fixedFrame = frame; }
    QRect fixedFrame() const { return m_fixedFrame; }
    void setFrame(const QRect &frame);
    // Tells the client of a changed size.
    void setFrameSize(const QSize &size);
    QSize oldSize() const { return m_oldSize; }

    // The point of the document view shown at the clip view's top left.
    QPoint boundsOrigin() const { return m_boundsOrigin; }
    // Moves the document view so that the point shows at the top left, then
    // lets the surrounding scroll view follow. No limits are applied here.
    void scrollToPoint(const QPoint &point);
    // The part of the document view that shows, in its coordinates.
    QRect documentVisibleRect() const;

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
    QRect m_fixedFrame;
    QSize m_oldSize;
    QPoint m_boundsOrigin;
    QColor m_backgroundColor = Qt::white;
    bool m_drawsBackground = true;
};
