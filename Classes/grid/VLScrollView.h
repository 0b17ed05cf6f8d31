// The scroll view every grid, table and chart sits in. Around the content it
// lays out the accessory views its document view supplies
// (VLScrollViewDocumentView): the header scrolls horizontally with the
// content, the indicator vertically, the auxiliary area (a band along the
// bottom, shown and hidden with a short animation) horizontally; the two
// corner views stay put. Two scroll views shown side by side may be synched:
// they then share the auxiliary area's height and the room of a find bar shown
// on either. The view is a plain widget laying out its own clip views and
// scroll bars (tile()); layout() answers the same frames without a window.
// A document view may be a virtual canvas (VLVirtualCanvasView): the bars
// then range over its canvas size, which may lie far beyond a widget's size
// (past the range of a scroll bar's int, a bar step stands for several
// points).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QScrollBar;
class QVariantAnimation;
class VLClipView;
class VLScrollViewDelegate;
class VLScrollViewResizeBand;

// What tiling depends on: sizes of the view and of what it shows.
struct VLScrollViewTileInput {
    QSizeF bounds;
    bool hasBorder = false;
    bool drawTopBorder = false;
    // Room the shown scroll bars take (0 for none and for overlay bars).
    double horizontalScrollerHeight = 0;
    double verticalScrollerWidth = 0;
    // Room at the top for the own or the synched view's find bar.
    double findBarRoom = 0;
    bool hasHeader = false;
    double headerHeight = 0;
    bool hasIndicator = false;
    double indicatorWidth = 0;
    bool hasCorner = false;
    bool hasAux = false;
    bool auxVisible = false;
    double auxHeight = 0;
    bool hasAuxCorner = false;
};

// Frames in the scroll view's coordinates (y down); null rectangles for what
// is not laid out.
struct VLScrollViewTileResult {
    QRectF content;
    QRectF header;
    QRectF indicator;
    QRectF corner;
    QRectF aux;
    QRectF auxCorner;
    bool auxCornerVisible = false;
    // The band over the separator above the auxiliary area.
    QRectF resizeRect;
    QRectF findBar;
    QRectF verticalScroller;
    QRectF horizontalScroller;
    double maximumAuxAreaHeight = 0;
};

class VLScrollView : public QWidget
{
public:
    explicit VLScrollView(QWidget *parent = nullptr);
    ~VLScrollView() override;

    // Pure tiling: where everything goes for the given sizes.
    static VLScrollViewTileResult layout(const VLScrollViewTileInput &input);
    // A frame in whole pixels: every edge rounded down, so that neighbours
    // touching in points never overlap.
    static QRect pixelFrame(const QRectF &frame);
    // The nearest scroll view among the widget's ancestors, or null.
    static VLScrollView *enclosing(const QWidget *widget);

    // Installs the accessory views of a VLScrollViewDocumentView; another
    // view leaves them as they were.
    void setDocumentView(QWidget *view);
    QWidget *documentView() const;
    VLClipView *contentClipView() const { return m_myClipView; }
    VLClipView *headerClipView() const { return m_newHeaderClipView; }
    VLClipView *indikatorClipView() const { return m_indikatorClipView; }
    VLClipView *auxViewClipView() const { return m_auxViewClipView; }
    QWidget *cornerView() const { return m_vlCornerView; }
    QWidget *auxCornerView() const { return m_auxCornerView; }

    void tile();

    // Only the content clip view scrolls through the scroll view (kept
    // inside the document); the accessory clip views follow it.
    void scrollClipView(VLClipView *clipView, const QPoint &point);
    // The same in points, for canvases beyond the range of int.
    void scrollClipViewToPoint(VLClipView *clipView, const QPointF &point);
    void reflectScrolledClipView(VLClipView *clipView);

    // Hiding the vertical scroll bar puts a VLScroller in its place, so that
    // the view keeps scrolling vertically.
    void setHasVerticalScroller(bool has);
    bool hasVerticalScroller() const { return m_verticalScroller != nullptr; }
    void setHasHorizontalScroller(bool has);
    bool hasHorizontalScroller() const { return m_hasHorizontalScroller; }
    QScrollBar *verticalScroller() const { return m_verticalScroller; }
    QScrollBar *horizontalScroller() const { return m_horizontalScroller; }

    // A one-point frame around everything.
    void setHasBorder(bool border);
    bool hasBorder() const { return m_hasBorder; }
    void setDrawTopBorder(bool draw);
    bool drawTopBorder() const { return m_drawTopBorder; }

    // Colours the scroll view and its content clip view; the accessory clip
    // views keep the colour they were made with.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

    void setSynchedScrollView(VLScrollView *view) { m_synchedScrollView = view; }
    void setScrollViewDelegate(VLScrollViewDelegate *delegate) { m_scrollViewDelegate = delegate; }
    VLScrollViewDelegate *scrollViewDelegate() const { return m_scrollViewDelegate; }

    // Auxiliary area.
    double auxAreaHeight() const { return m_auxAreaHeight; }
    void setAuxAreaHeight(double height);
    // As setAuxAreaHeight(), always retiling and not passed to the synched view.
    void updateAuxAreaHeight(double height);
    double minimumAuxAreaHeight() const { return m_minAuxAreaHeight; }
    void setMinimumAuxAreaHeight(double height) { m_minAuxAreaHeight = height; }
    double maximumAuxAreaHeight() const { return m_maxAuxAreaHeight; }
    void setMaximumAuxAreaHeight(double height) { m_maxAuxAreaHeight = height; }
    bool isAuxViewVisible() const { return m_hasAuxView && m_auxAreaVisible; }
    // Flips the flag and the stored heights only; neither tiles nor tells.
    void setIsAuxViewVisible(bool visible);
    void showAuxView(bool animate);
    void showAuxViewWithNewHeight(double height, bool animate);
    void hideAuxView(bool animate);
    // The show and hide animation, for driving it to a given time.
    QVariantAnimation *auxAreaAnimation() const { return m_auxViewAnimation; }
    // The band above the auxiliary area that drags its height between the
    // minimum and the maximum; laid out while the area shows and stands.
    QRectF resizeRect() const { return m_resizeRect; }

    // Find bar: a view of the owner's shown above the content.
    void setFindBarView(QWidget *view);
    QWidget *findBarView() const { return m_findBarView; }
    void setFindBarVisible(bool visible);
    bool isFindBarVisible() const { return m_findBarView && m_findBarVisible; }
    void findBarViewDidChangeHeight() { tile(); }

    // Pixels a wheel notch or arrow key scrolls by.
    static constexpr int lineScroll = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    VLScrollViewTileInput tileInput(double findBarRoom) const;
    double findBarRoomForTiling();
    void bringClipViewsInStep();
    void updateScrollers();
    void scrollContentBy(const QPointF &delta);
    // Points one step of a scroll bar stands for (1 up to the bar's range).
    double scrollerUnit(Qt::Orientation orientation) const;
    QScrollBar *shownScroller(Qt::Orientation orientation) const;
    void installClipped(VLClipView *clipView, QWidget *view, bool &has);
    void installCorner(QPointer<QWidget> &slot, QWidget *view, bool &has);
    void finishAuxChange(bool animate);
    void startAuxAreaAnimation();
    void auxAreaAnimationAdvanced(double progress);
    void animationDidReachProgressMark(double progress);
    void animationDidEnd();
    void tellDelegate();

    bool m_drawTopBorder = false;
    bool m_hasBorder = false;
    VLClipView *m_myClipView = nullptr;
    VLClipView *m_indikatorClipView = nullptr;
    VLClipView *m_newHeaderClipView = nullptr;
    VLClipView *m_auxViewClipView = nullptr;
    QPointer<VLScrollView> m_synchedScrollView;
    VLScrollViewDelegate *m_scrollViewDelegate = nullptr;
    bool m_auxAreaVisible = false;
    double m_auxAreaHeight = 0;
    double m_newAuxAreaHeight = 0;
    double m_oldAuxAreaHeight = 0;
    // The height before the running hide, given back to a later show.
    double m_auxAreaHeightBeforeHide = 0;
    double m_minAuxAreaHeight = 50;
    double m_maxAuxAreaHeight = 0;
    QVariantAnimation *m_auxViewAnimation = nullptr;
    int m_nextProgressMark = 0;
    bool m_hasHeaderView = false;
    bool m_hasAuxView = false;
    bool m_hasIndikatorView = false;
    bool m_hasCornerView = false;
    QPointer<QWidget> m_vlCornerView;
    bool m_hasAuxCornerView = false;
    QPointer<QWidget> m_auxCornerView;
    bool m_willHideFindbar = false;
    QRectF m_resizeRect;
    VLScrollViewResizeBand *m_resizeBand = nullptr;
    bool m_auxAreaWasVisible = false;
    QColor m_backgroundColor = Qt::white;
    QScrollBar *m_verticalScroller = nullptr;
    QScrollBar *m_horizontalScroller = nullptr;
    bool m_hasHorizontalScroller = false;
    double m_horizontalScrollerUnit = 1;
    double m_verticalScrollerUnit = 1;
    QPointer<QWidget> m_findBarView;
    bool m_findBarVisible = false;
    bool m_tiling = false;
};
