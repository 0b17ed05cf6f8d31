// A split view with a flat one-point divider in the separator grey. While
// shouldDrawToolbarSplitter is on, each divider is also drawn across the
// 30-point band at the split view's top edge where the panes' mini toolbars
// sit. The holder hears the end of a divider drag through its delegate.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QSplitter>

class VLSplitView;

class VLSplitViewDelegate
{
public:
    virtual ~VLSplitViewDelegate() = default;
    virtual void splitViewDidEndMouseTracking(VLSplitView *splitView) = 0;
};

class VLSplitView : public QSplitter
{
public:
    enum DividerStyle { DividerStyleThick = 1, DividerStyleThin = 2, DividerStylePaneSplitter = 3 };

    explicit VLSplitView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~VLSplitView() override;

    void setShouldDrawToolbarSplitter(bool draw);
    bool shouldDrawToolbarSplitter() const { return m_shouldDrawToolbarSplitter; }
    // Takes effect at the next redisplay.
    void setDividerColor(const QColor &color) { m_dividerColor = color; }
    QColor dividerColor() const { return m_dividerColor; }
    // The split view reports white whatever it is given.
    QColor backgroundColor() const { return Qt::white; }
    void setBackgroundColor(const QColor &) {}
    void setDividerStyle(DividerStyle style);
    DividerStyle dividerStyle() const { return m_dividerStyle; }
    int dividerThickness() const;
    void setDelegate(VLSplitViewDelegate *delegate) { m_delegate = delegate; }
    VLSplitViewDelegate *delegate() const { return m_delegate; }

    // Moves the divider at index (0 between the first two panes), kept within
    // the minimum sizes of the two panes beside it.
    void setPosition(int position, int dividerIndex);

    // Where each divider starts along the split axis, for panes of these sizes.
    static QList<int> dividerPositions(const QList<int> &paneSizes, int thickness);
    // The position the divider at index may take: the panes on its two sides
    // keep at least their minimum sizes and the other dividers stay.
    static int constrainedDividerPosition(int position, int dividerIndex, const QList<int> &paneSizes,
                                          const QList<int> &minimumSizes, int thickness);
    // The line in a divider of this size (the divider may be wider than its
    // line, to be easier to grab).
    static QRect dividerLineRect(const QSize &dividerSize, int thickness, Qt::Orientation orientation);
    // The rectangles a thin divider fills: the divider itself and, with the
    // toolbar splitter, the toolbar band at the divider's position.
    static QList<QRect> dividerFillRects(const QRect &divider, const QRect &bounds, bool drawToolbarSplitter);

    // Called by the dividers.
    void drawDividerInRect(QPainter &painter, const QRect &rect, QWidget *divider);
    void dividerDidEndMouseTracking();

protected:
    QSplitterHandle *createHandle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_shouldDrawToolbarSplitter = true;
    QColor m_dividerColor;
    DividerStyle m_dividerStyle = DividerStyleThin;
    VLSplitViewDelegate *m_delegate = nullptr;
};
