// The content view of a popover window: a rounded fill around the content
// with an arrow on the side that faces the positioning rectangle. Only the
// outline is filled; the margins around it stay transparent.
//
// Edges name the side of the positioning rectangle a popover is placed at,
// as the user sees it: 0 left, 1 below, 2 right, 3 above. The outline maths
// are done y-up (so the arcs and the clipping of the arrow base read as
// designed) and flipped once into the widget's y-down coordinates.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QPainterPath;

enum : int {
    VLPopoverEdgeLeft = 0,
    VLPopoverEdgeBelow = 1,
    VLPopoverEdgeRight = 2,
    VLPopoverEdgeAbove = 3,
};

enum : quint64 {
    VLPopoverAppearanceMinimal = 0,
    VLPopoverAppearanceHUD = 1,
};

class VLPopoverBackgroundView : public QWidget
{
public:
    VLPopoverBackgroundView(const QRect &frame, int popoverEdge, const QRectF &originScreenRect,
                            QWidget *parent = nullptr);

    static VLPopoverBackgroundView *backgroundViewForContentSize(const QSizeF &contentSize, int popoverEdge,
                                                                  const QRectF &originScreenRect);
    // The background's size around content of the given size.
    static QSizeF sizeForBackgroundViewWithContentSize(const QSizeF &contentSize, int popoverEdge);
    // Where the content sits inside the background (y-down), keeping its size.
    static QRectF contentViewFrameForContentFrame(const QRectF &contentFrame, int popoverEdge);
    // The side of the background that carries the arrow: opposite the popover edge.
    static int arrowEdgeForPopoverEdge(int popoverEdge);
    // The filled outline in y-down coordinates of a background `height` high:
    // `contentFrame` is the content's frame, `tip` the point the arrow aims at.
    static QPainterPath popoverPath(int arrowEdge, const QRectF &contentFrame, const QPointF &tip, qreal height);

    int popoverEdge() const { return m_popoverEdge; }
    QRectF screenOriginRect() const { return m_screenOriginRect; }
    void setScreenOriginRect(const QRectF &rect) { m_screenOriginRect = rect; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    quint64 popoverAppearance() const { return m_popoverAppearance; }
    void setPopoverAppearance(quint64 appearance);

    // The outline for this view's edge, content and origin rectangle.
    QPainterPath popoverPathForEdge(int popoverEdge) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    QWidget *contentWidget() const;
    void placeContent();

    int m_popoverEdge;
    QRectF m_screenOriginRect;
    QColor m_fillColor;
    quint64 m_popoverAppearance = VLPopoverAppearanceMinimal;
};
