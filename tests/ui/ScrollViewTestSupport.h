// A document view for the scroll and clip view tests: it supplies any of the
// five accessory views (plain widgets filled with their own colours) and
// records what a clip view hands over to it.
#pragma once

#include "VLClipView.h"
#include "VLClipViewClient.h"
#include "VLScrollView.h"
#include "VLScrollViewDelegate.h"
#include "VLScrollViewDocumentView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

class ScrollTestSolidView : public QWidget
{
public:
    ScrollTestSolidView(const QColor &color, const QSize &size)
        : m_color(color)
    {
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// Which accessory views the fake document view supplies.
enum ScrollTestAccessory {
    ScrollTestHeader = 1,
    ScrollTestIndicator = 2,
    ScrollTestCorner = 4,
    ScrollTestAux = 8,
    ScrollTestAuxCorner = 16,
    ScrollTestAll = 31,
};

class ScrollTestDocumentView : public ScrollTestSolidView, public VLScrollViewDocumentView, public VLClipViewClient
{
public:
    static constexpr int headerHeight = 20;
    static constexpr int indicatorWidth = 30;
    static constexpr int auxViewHeight = 60;
    static inline const QColor headerColor = QColor(0, 0, 200);
    static inline const QColor cornerColor = QColor(200, 0, 0);
    static inline const QColor auxCornerColor = QColor(0, 150, 0);
    static inline const QColor clientBackground = QColor(250, 250, 0);

    ScrollTestDocumentView(int accessories, const QSize &size)
        : ScrollTestSolidView(QColor(230, 230, 255), size)
    {
        if (accessories & ScrollTestHeader)
            m_header = new ScrollTestSolidView(headerColor, QSize(size.width(), headerHeight));
        if (accessories & ScrollTestIndicator)
            m_indicator = new ScrollTestSolidView(Qt::gray, QSize(indicatorWidth, size.height()));
        if (accessories & ScrollTestCorner)
            m_corner = new ScrollTestSolidView(cornerColor, QSize(10, 10));
        if (accessories & ScrollTestAux)
            m_aux = new ScrollTestSolidView(Qt::cyan, QSize(size.width(), auxViewHeight));
        if (accessories & ScrollTestAuxCorner)
            m_auxCorner = new ScrollTestSolidView(auxCornerColor, QSize(10, 10));
    }

    QWidget *vlCornerView() const override { return m_corner; }
    QWidget *vlHeaderView() const override { return m_header; }
    QWidget *indikatorView() const override { return m_indicator; }
    QWidget *auxView() const override { return m_aux; }
    QWidget *auxCornerView() const override { return m_auxCorner; }

    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override
    {
        backgroundRects << rect;
        painter.fillRect(rect, clientBackground);
    }
    bool mouseDownInClipView(VLClipView *, QMouseEvent *event) override
    {
        clipPresses << event->position().toPoint();
        return takesClipPresses;
    }
    void clipViewDidChangeFrameSize(VLClipView *, const QSize &size) override { clipSizes << size; }
    Qt::DropAction draggingEntered(QDragEnterEvent *) override
    {
        ++dragsEntered;
        return Qt::CopyAction;
    }
    bool performDragOperation(QDropEvent *) override
    {
        ++drops;
        return true;
    }
    void draggingEnded() override { ++dragsEnded; }

    QList<QRect> backgroundRects;
    QList<QPoint> clipPresses;
    QList<QSize> clipSizes;
    QList<QPoint> menuPositions;
    QList<QPoint> ownPresses;
    bool takesClipPresses = true;
    int dragsEntered = 0;
    int drops = 0;
    int dragsEnded = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        menuPositions << event->pos();
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override { ownPresses << event->position().toPoint(); }

private:
    QWidget *m_header = nullptr;
    QWidget *m_indicator = nullptr;
    QWidget *m_corner = nullptr;
    QWidget *m_aux = nullptr;
    QWidget *m_auxCorner = nullptr;
};

struct ScrollTestDelegate : VLScrollViewDelegate {
    QList<bool> visibilityChanges;
    int animationEnds = 0;
    void scrollViewDidChangeAuxAreaVisibility(VLScrollView *, bool visible) override { visibilityChanges << visible; }
    void scrollViewDidEndAuxAreaAnimation(VLScrollView *) override { ++animationEnds; }
};
