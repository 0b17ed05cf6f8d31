#include "VLScrollView.h"

#include "VLClipView.h"
#include "VLScrollViewDelegate.h"
#include "VLScrollViewDocumentView.h"
#include "VLScroller.h"
#include "VLSharedColors.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QVariantAnimation>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <cmath>

namespace {

// The show and hide animation: its length and the points of its progress at
// which the area's height is stepped.
constexpr int VLScrollViewAuxAnimationMilliseconds = 150;
constexpr double VLScrollViewProgressMarks[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr int VLScrollViewProgressMarkCount = int(std::size(VLScrollViewProgressMarks));
// The largest range a scroll bar is given; a longer canvas is stepped in
// units of several points.
constexpr double VLScrollViewScrollerRangeLimit = double(1 << 30);

VLClipView *scrollViewAccessoryClipView(QWidget *parent, const QColor &background)
{
    auto *clipView = new VLClipView(parent);
    clipView->setBackgroundColor(background);
    clipView->hide();
    return clipView;
}

} // namespace

// The band over the separator above the auxiliary area: it shows the up-down
// cursor and drags the area's height between the scroll view's minimum and
// maximum. It paints nothing, so line and area show through.
class VLScrollViewResizeBand : public QWidget
{
public:
    explicit VLScrollViewResizeBand(VLScrollView *scrollView)
        : QWidget(scrollView)
        , m_scrollView(scrollView)
    {
        setCursor(Qt::SizeVerCursor);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        m_pressY = event->globalPosition().y();
        m_startHeight = m_scrollView->auxAreaHeight();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const double height = m_startHeight - (event->globalPosition().y() - m_pressY);
        m_scrollView->setAuxAreaHeight(std::clamp(std::round(height), m_scrollView->minimumAuxAreaHeight(),
                                                  std::max(m_scrollView->minimumAuxAreaHeight(),
                                                           m_scrollView->maximumAuxAreaHeight())));
    }

private:
    VLScrollView *m_scrollView;
    double m_pressY = 0;
    double m_startHeight = 0;
};

VLScrollView::VLScrollView(QWidget *parent)
    : QWidget(parent)
{
    m_myClipView = new VLClipView(this);
    m_myClipView->setBackgroundColor(m_backgroundColor);
    m_indikatorClipView = scrollViewAccessoryClipView(this, m_backgroundColor);
    m_newHeaderClipView = scrollViewAccessoryClipView(this, m_backgroundColor);
    m_auxViewClipView = scrollViewAccessoryClipView(this, m_backgroundColor);
    m_maxAuxAreaHeight = height() - 100;
    m_resizeBand = new VLScrollViewResizeBand(this);

    m_auxViewAnimation = new QVariantAnimation(this);
    m_auxViewAnimation->setDuration(VLScrollViewAuxAnimationMilliseconds);
    m_auxViewAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    m_auxViewAnimation->setStartValue(0.0);
    m_auxViewAnimation->setEndValue(1.0);
    connect(m_auxViewAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { auxAreaAnimationAdvanced(value.toDouble()); });
    connect(m_auxViewAnimation, &QAbstractAnimation::finished, this, [this] { animationDidEnd(); });
}

VLScrollView::~VLScrollView()
{
    m_auxViewAnimation->stop();
    m_synchedScrollView = nullptr;
    m_scrollViewDelegate = nullptr;
}

VLScrollView *VLScrollView::enclosing(const QWidget *widget)
{
    for (QWidget *ancestor = widget ? widget->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *scrollView = dynamic_cast<VLScrollView *>(ancestor))
            return scrollView;
    }
    return nullptr;
}

VLScrollViewTileResult VLScrollView::layout(const VLScrollViewTileInput &input)
{
    VLScrollViewTileResult result;
    const QRectF bounds(QPointF(), input.bounds);
    const QRectF inner = input.hasBorder ? bounds.adjusted(1, 1, -1, -1) : bounds;
    QRectF content = inner;
    if (!input.hasBorder && input.drawTopBorder)
        content.adjust(0, 1, 0, -1);
    content.setHeight(content.height() - input.horizontalScrollerHeight);
    content.setWidth(content.width() - input.verticalScrollerWidth);

    // The find bar (this view's or its partner's) takes a band at the top.
    const double findBarRoom = input.findBarRoom;
    result.findBar = QRectF(inner.x(), content.y(), inner.width(), findBarRoom);
    content.setTop(content.top() + findBarRoom);
    result.maximumAuxAreaHeight = input.bounds.height() - 100;

    QRectF header;
    if (input.hasHeader) {
        header = QRectF(content.x(), content.y(), content.width(), input.headerHeight);
        content.setTop(header.bottom());
    }

    // The auxiliary area along the bottom, kept clear of the header; a point
    // above it is left for its separator line.
    double auxHeight = input.auxHeight;
    QRectF aux;
    if (input.auxVisible) {
        auxHeight = std::max(0.0, std::min(result.maximumAuxAreaHeight - header.height(), input.auxHeight));
        aux = QRectF(content.x(), std::floor(content.bottom() - auxHeight), content.width(), auxHeight);
    }
    if (input.hasAux)
        content.setHeight(std::max(0.0, content.height() - (auxHeight + 1)));

    if (input.hasIndicator) {
        const QRectF indicator(input.hasBorder ? 1 : 0, content.y(), input.indicatorWidth, content.height());
        result.indicator = indicator;
        const double right = indicator.right();
        if (input.hasHeader) {
            header.setLeft(right);
            if (input.hasCorner)
                result.corner = QRectF(indicator.x(), header.y(), indicator.width(), header.height());
        }
        content.setLeft(right);
        if (input.hasAuxCorner && input.auxVisible) {
            if (input.hasAux)
                aux.setLeft(right);
            result.auxCorner = QRectF(indicator.x(), aux.y(), indicator.width(), auxHeight);
            result.auxCornerVisible = true;
        }
    }
    result.header = header;
    if (input.hasAux) {
        result.aux = aux;
        if (input.auxVisible)
            result.resizeRect = QRectF(0, aux.y() - 1, input.bounds.width(), 3);
    }
    result.content = content;

    // The scroll bars run along the right and bottom edges below the find bar.
    const double barWidth = input.verticalScrollerWidth;
    const double barHeight = input.horizontalScrollerHeight;
    QRectF vertical(inner.right() - barWidth, inner.y() + findBarRoom, barWidth,
                    std::max(0.0, inner.height() - findBarRoom - barHeight));
    // Clear of the top border line.
    if (input.drawTopBorder)
        vertical.adjust(0, 1, -1, 0);
    result.verticalScroller = vertical;
    result.horizontalScroller = QRectF(inner.x(), inner.bottom() - barHeight, inner.width() - barWidth, barHeight);
    return result;
}

QRect VLScrollView::pixelFrame(const QRectF &frame)
{
    const int left = int(std::floor(frame.left()));
    const int top = int(std::floor(frame.top()));
    const int right = int(std::floor(frame.right()));
    const int bottom = int(std::floor(frame.bottom()));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void VLScrollView::setDocumentView(QWidget *view)
{
    m_myClipView->setDocumentView(view);
    const auto *supplier = dynamic_cast<const VLScrollViewDocumentView *>(view);
    if (!supplier)
        return;
    installClipped(m_newHeaderClipView, supplier->vlHeaderView(), m_hasHeaderView);
    installClipped(m_indikatorClipView, supplier->indikatorView(), m_hasIndikatorView);
    installCorner(m_vlCornerView, supplier->vlCornerView(), m_hasCornerView);
    installClipped(m_auxViewClipView, supplier->auxView(), m_hasAuxView);
    installCorner(m_auxCornerView, supplier->auxCornerView(), m_hasAuxCornerView);
    tile();
}

QWidget *VLScrollView::documentView() const
{
    return m_myClipView->documentView();
}

void VLScrollView::installClipped(VLClipView *clipView, QWidget *view, bool &has)
{
    has = view != nullptr;
    clipView->scrollToPoint(QPoint());
    clipView->setVisible(has);
    clipView->setDocumentView(view);
}

void VLScrollView::installCorner(QPointer<QWidget> &slot, QWidget *view, bool &has)
{
    if (slot && slot != view) {
        slot->hide();
        slot->setParent(nullptr);
    }
    slot = view;
    has = view != nullptr;
    if (view) {
        view->setParent(this);
        view->show();
    }
}

QScrollBar *VLScrollView::shownScroller(Qt::Orientation orientation) const
{
    QScrollBar *scroller = orientation == Qt::Vertical ? m_verticalScroller
                                                       : (m_hasHorizontalScroller ? m_horizontalScroller : nullptr);
    return scroller && !scroller->isHidden() ? scroller : nullptr;
}

double VLScrollView::findBarRoomForTiling()
{
    const bool willHide = m_willHideFindbar;
    m_willHideFindbar = false;
    if (m_findBarView && m_findBarVisible) {
        if (m_synchedScrollView)
            m_synchedScrollView->tile();
        return m_findBarView->height();
    }
    if (m_findBarView && willHide && m_synchedScrollView)
        m_synchedScrollView->tile();
    // Beside a partner whose find bar shows, the same room stays empty here.
    if (m_synchedScrollView && m_synchedScrollView->isFindBarVisible())
        return m_synchedScrollView->findBarView()->height();
    return 0;
}

VLScrollViewTileInput VLScrollView::tileInput(double findBarRoom) const
{
    VLScrollViewTileInput input;
    input.bounds = size();
    input.hasBorder = m_hasBorder;
    input.drawTopBorder = m_drawTopBorder;
    if (QScrollBar *bar = shownScroller(Qt::Horizontal))
        input.horizontalScrollerHeight = bar->sizeHint().height();
    if (QScrollBar *bar = shownScroller(Qt::Vertical))
        input.verticalScrollerWidth = bar->sizeHint().width();
    input.findBarRoom = findBarRoom;
    input.hasHeader = m_hasHeaderView && m_newHeaderClipView->documentView();
    if (input.hasHeader)
        input.headerHeight = m_newHeaderClipView->documentSize().height();
    input.hasIndicator = m_hasIndikatorView && m_indikatorClipView->documentView();
    if (input.hasIndicator)
        input.indicatorWidth = m_indikatorClipView->documentSize().width();
    input.hasCorner = m_hasCornerView && m_vlCornerView;
    input.hasAux = m_hasAuxView;
    input.auxVisible = m_auxAreaVisible;
    input.auxHeight = m_auxAreaHeight;
    input.hasAuxCorner = m_hasAuxCornerView && m_auxCornerView;
    return input;
}

void VLScrollView::tile()
{
    // A synched partner tiling back while this view tiles has nothing to add.
    if (m_tiling)
        return;
    QScopedValueRollback guard(m_tiling, true);

    const double findBarRoom = findBarRoomForTiling();
    const VLScrollViewTileResult frames = layout(tileInput(findBarRoom));
    m_maxAuxAreaHeight = frames.maximumAuxAreaHeight;

    if (m_hasHeaderView)
        m_newHeaderClipView->setFrame(pixelFrame(frames.header));
    if (m_hasIndikatorView)
        m_indikatorClipView->setFrame(pixelFrame(frames.indicator));
    if (m_vlCornerView && !frames.corner.isNull())
        m_vlCornerView->setGeometry(pixelFrame(frames.corner));
    if (m_auxCornerView) {
        if (frames.auxCornerVisible)
            m_auxCornerView->setGeometry(pixelFrame(frames.auxCorner));
        m_auxCornerView->setVisible(frames.auxCornerVisible);
    }
    m_resizeRect = QRectF();
    if (m_hasAuxView) {
        m_auxViewClipView->setFrame(pixelFrame(frames.aux));
        m_resizeRect = frames.resizeRect;
    }
    // Not while the area opens or closes.
    const bool resizable = !m_resizeRect.isNull() && m_auxViewAnimation->state() != QAbstractAnimation::Running;
    m_resizeBand->setVisible(resizable);
    if (resizable) {
        m_resizeBand->setGeometry(pixelFrame(m_resizeRect));
        m_resizeBand->raise();
    }
    const QRect content = pixelFrame(frames.content);
    m_myClipView->setFixedFrame(content);
    m_myClipView->setFrame(content);

    if (m_findBarView) {
        m_findBarView->setVisible(m_findBarVisible);
        if (m_findBarVisible)
            m_findBarView->setGeometry(pixelFrame(frames.findBar));
    }
    if (QScrollBar *bar = shownScroller(Qt::Vertical))
        bar->setGeometry(pixelFrame(frames.verticalScroller));
    if (QScrollBar *bar = shownScroller(Qt::Horizontal))
        bar->setGeometry(pixelFrame(frames.horizontalScroller));

    // A smaller clip view may leave the content scrolled past its end.
    scrollClipViewToPoint(m_myClipView, m_myClipView->scrollOrigin());
    reflectScrolledClipView(m_myClipView);
    update();
}

void VLScrollView::scrollClipView(VLClipView *clipView, const QPoint &point)
{
    scrollClipViewToPoint(clipView, QPointF(point));
}

void VLScrollView::scrollClipViewToPoint(VLClipView *clipView, const QPointF &point)
{
    if (clipView != m_myClipView)
        return;
    QPointF constrained;
    if (m_myClipView->documentView()) {
        const QSizeF room = m_myClipView->documentSize() - QSizeF(m_myClipView->size());
        constrained.setX(std::clamp(point.x(), 0.0, std::max(0.0, std::floor(room.width()))));
        constrained.setY(std::clamp(point.y(), 0.0, std::max(0.0, std::floor(room.height()))));
    }
    m_myClipView->scrollToCanvasPoint(constrained);
    bringClipViewsInStep();
}

void VLScrollView::reflectScrolledClipView(VLClipView *clipView)
{
    if (clipView != m_myClipView)
        return;
    bringClipViewsInStep();
    updateScrollers();
}

void VLScrollView::bringClipViewsInStep()
{
    const QPointF origin = m_myClipView->scrollOrigin();
    if (m_hasHeaderView && m_newHeaderClipView->scrollOrigin().x() != origin.x())
        m_newHeaderClipView->scrollToCanvasPoint(QPointF(origin.x(), 0));
    if (m_hasAuxView) {
        const bool wider = m_auxViewClipView->documentSize().width() > m_auxViewClipView->width();
        if (m_auxViewClipView->documentView() && wider && m_auxViewClipView->scrollOrigin().x() != origin.x())
            m_auxViewClipView->scrollToCanvasPoint(QPointF(origin.x(), 0));
    }
    if (m_hasIndikatorView && m_indikatorClipView->scrollOrigin().y() != origin.y())
        m_indikatorClipView->scrollToCanvasPoint(QPointF(0, origin.y()));
}

void VLScrollView::updateScrollers()
{
    const QSizeF clip(m_myClipView->size());
    const QSizeF room = m_myClipView->documentView()
        ? (m_myClipView->documentSize() - clip).expandedTo(QSizeF(0, 0))
        : QSizeF(0, 0);
    const QPointF origin = m_myClipView->scrollOrigin();
    // A bar's step stands for as many points as keep its range within int.
    const auto reflect = [](QScrollBar *bar, double &unit, double room, double page, double value) {
        unit = room > VLScrollViewScrollerRangeLimit ? std::ceil(room / VLScrollViewScrollerRangeLimit) : 1;
        if (!bar)
            return;
        const QSignalBlocker quiet(bar);
        bar->setRange(0, int(std::ceil(std::floor(room) / unit)));
        bar->setPageStep(std::max(1, int(page / unit)));
        bar->setSingleStep(std::max(1, int(lineScroll / unit)));
        bar->setValue(int(std::round(value / unit)));
    };
    reflect(m_horizontalScroller, m_horizontalScrollerUnit, room.width(), clip.width(), origin.x());
    reflect(m_verticalScroller, m_verticalScrollerUnit, room.height(), clip.height(), origin.y());
}

double VLScrollView::scrollerUnit(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_horizontalScrollerUnit : m_verticalScrollerUnit;
}

void VLScrollView::setHasVerticalScroller(bool has)
{
    if (has && m_verticalScroller)
        return;
    QScrollBar *scroller = has ? new QScrollBar(Qt::Vertical, this) : new VLScroller(this);
    delete m_verticalScroller;
    m_verticalScroller = scroller;
    connect(scroller, &QScrollBar::valueChanged, this, [this](int value) {
        scrollClipViewToPoint(
            m_myClipView, QPointF(m_myClipView->scrollOrigin().x(), value * scrollerUnit(Qt::Vertical)));
    });
    scroller->show();
    tile();
}

void VLScrollView::setHasHorizontalScroller(bool has)
{
    if (has == m_hasHorizontalScroller)
        return;
    m_hasHorizontalScroller = has;
    if (has && !m_horizontalScroller) {
        m_horizontalScroller = new QScrollBar(Qt::Horizontal, this);
        connect(m_horizontalScroller, &QScrollBar::valueChanged, this, [this](int value) {
            scrollClipViewToPoint(
                m_myClipView, QPointF(value * scrollerUnit(Qt::Horizontal), m_myClipView->scrollOrigin().y()));
        });
    }
    if (m_horizontalScroller)
        m_horizontalScroller->setVisible(has);
    tile();
}

void VLScrollView::setHasBorder(bool border)
{
    m_hasBorder = border;
    tile();
}

void VLScrollView::setDrawTopBorder(bool draw)
{
    m_drawTopBorder = draw;
    tile();
}

void VLScrollView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    m_myClipView->setBackgroundColor(color);
    update();
}

void VLScrollView::setAuxAreaHeight(double height)
{
    if (height == m_auxAreaHeight)
        return;
    updateAuxAreaHeight(height);
    if (m_synchedScrollView)
        m_synchedScrollView->updateAuxAreaHeight(height);
}

void VLScrollView::updateAuxAreaHeight(double height)
{
    m_oldAuxAreaHeight = m_auxAreaHeight;
    m_auxAreaHeight = height;
    m_auxAreaVisible = height > 0;
    tile();
}

void VLScrollView::setIsAuxViewVisible(bool visible)
{
    if (visible == m_auxAreaVisible)
        return;
    m_auxAreaVisible = visible;
    if (visible) {
        m_auxAreaHeight = m_oldAuxAreaHeight;
        return;
    }
    m_oldAuxAreaHeight = m_auxAreaHeight;
    m_auxAreaHeight = 0;
}

void VLScrollView::showAuxView(bool animate)
{
    if (!m_hasAuxView || m_auxAreaVisible)
        return;
    m_auxAreaWasVisible = false;
    m_auxAreaVisible = true;
    m_newAuxAreaHeight = m_oldAuxAreaHeight;
    finishAuxChange(animate);
}

void VLScrollView::showAuxViewWithNewHeight(double height, bool animate)
{
    if (!m_hasAuxView)
        return;
    m_auxAreaWasVisible = m_auxAreaVisible;
    m_auxAreaVisible = true;
    m_newAuxAreaHeight = height;
    finishAuxChange(animate);
}

void VLScrollView::hideAuxView(bool animate)
{
    if (!m_hasAuxView || !m_auxAreaVisible)
        return;
    m_auxAreaWasVisible = true;
    m_oldAuxAreaHeight = m_auxAreaHeight;
    m_auxAreaHeightBeforeHide = m_auxAreaHeight;
    m_newAuxAreaHeight = 0;
    if (animate) {
        startAuxAreaAnimation();
        return;
    }
    m_auxAreaHeight = 0;
    m_auxAreaVisible = false;
    m_newAuxAreaHeight = -1;
    tile();
    if (m_synchedScrollView)
        m_synchedScrollView->updateAuxAreaHeight(0);
    tellDelegate();
}

void VLScrollView::finishAuxChange(bool animate)
{
    if (animate) {
        startAuxAreaAnimation();
        return;
    }
    m_auxAreaHeight = m_newAuxAreaHeight;
    m_newAuxAreaHeight = -1;
    tile();
    if (m_synchedScrollView)
        m_synchedScrollView->updateAuxAreaHeight(m_auxAreaHeight);
    tellDelegate();
}

void VLScrollView::startAuxAreaAnimation()
{
    // One animation serves every show and hide; a new one takes over.
    m_auxViewAnimation->stop();
    m_nextProgressMark = 0;
    m_auxViewAnimation->start();
}

void VLScrollView::auxAreaAnimationAdvanced(double progress)
{
    if (m_auxViewAnimation->state() != QAbstractAnimation::Running && progress < 1.0)
        return;
    while (m_nextProgressMark < VLScrollViewProgressMarkCount
           && progress + 1e-9 >= VLScrollViewProgressMarks[m_nextProgressMark])
        animationDidReachProgressMark(VLScrollViewProgressMarks[m_nextProgressMark++]);
}

void VLScrollView::animationDidReachProgressMark(double progress)
{
    if (m_newAuxAreaHeight != 0) {
        setAuxAreaHeight(m_auxAreaHeight + progress * (m_newAuxAreaHeight - m_auxAreaHeight));
        return;
    }
    // Each step shrinks the height before the previous one, so the area
    // closes faster towards the end.
    setAuxAreaHeight(m_oldAuxAreaHeight * (1 - progress));
}

void VLScrollView::animationDidEnd()
{
    // Marks the timer skipped over still step the height in order.
    auxAreaAnimationAdvanced(1.0);
    const bool hiding = m_newAuxAreaHeight == 0;
    m_auxAreaHeight = m_newAuxAreaHeight;
    m_auxAreaVisible = m_newAuxAreaHeight != 0;
    m_newAuxAreaHeight = -1;
    // The steps of a hide leave a sliver as the previous height; the next
    // show brings back the area as it was before the hide.
    if (hiding)
        m_oldAuxAreaHeight = m_auxAreaHeightBeforeHide;
    tile();
    tellDelegate();
}

void VLScrollView::tellDelegate()
{
    if (!m_scrollViewDelegate)
        return;
    if (m_auxAreaVisible != m_auxAreaWasVisible)
        m_scrollViewDelegate->scrollViewDidChangeAuxAreaVisibility(this, m_auxAreaVisible);
    m_scrollViewDelegate->scrollViewDidEndAuxAreaAnimation(this);
}

void VLScrollView::setFindBarView(QWidget *view)
{
    if (m_findBarView && m_findBarView != view)
        m_findBarView->hide();
    m_findBarView = view;
    if (view) {
        // The bar lies on the scroll view's own background.
        view->setAutoFillBackground(false);
        view->setParent(this);
        view->setVisible(m_findBarVisible);
    }
    tile();
}

void VLScrollView::setFindBarVisible(bool visible)
{
    if (!visible)
        m_willHideFindbar = true;
    m_findBarVisible = visible;
    tile();
}

void VLScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tile();
}

void VLScrollView::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(dirty, m_backgroundColor);
    const QColor line = VLSeparatorGreyColor();
    const auto drawLine = [&](int y) { painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), line); };
    if (m_hasBorder) {
        const QRect frame = rect();
        for (const QRect &edge : {QRect(0, 0, frame.width(), 1), QRect(0, frame.height() - 1, frame.width(), 1),
                                  QRect(0, 0, 1, frame.height()), QRect(frame.width() - 1, 0, 1, frame.height())})
            painter.fillRect(edge, line);
    }
    if (m_drawTopBorder)
        drawLine(0);
    // A find bar above the header: a line closes it off.
    if (m_hasHeaderView && m_newHeaderClipView->y() > 1)
        drawLine(m_newHeaderClipView->y() - 1);
    if (isAuxViewVisible()) {
        const int y = m_auxViewClipView->y() - 1;
        if (y >= dirty.top() && y <= dirty.bottom())
            drawLine(y);
    }
}

void VLScrollView::scrollContentBy(const QPointF &delta)
{
    scrollClipViewToPoint(m_myClipView, m_myClipView->scrollOrigin() + delta);
}

void VLScrollView::wheelEvent(QWheelEvent *event)
{
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * QApplication::wheelScrollLines() * lineScroll;
    // Only along the axis the wheel moved most, and only where scrolling is on.
    const bool horizontal = std::abs(delta.x()) > std::abs(delta.y());
    if (horizontal ? !m_hasHorizontalScroller : !m_verticalScroller) {
        event->ignore();
        return;
    }
    scrollContentBy(horizontal ? QPointF(-std::round(delta.x()), 0) : QPointF(0, -std::round(delta.y())));
    event->accept();
}

void VLScrollView::keyPressEvent(QKeyEvent *event)
{
    const int page = std::max(lineScroll, m_myClipView->height() - lineScroll);
    const double end = m_myClipView->documentSize().height();
    const double x = m_myClipView->scrollOrigin().x();
    switch (event->key()) {
    case Qt::Key_PageDown:
        scrollContentBy(QPointF(0, page));
        break;
    case Qt::Key_PageUp:
        scrollContentBy(QPointF(0, -page));
        break;
    case Qt::Key_Home:
        scrollClipViewToPoint(m_myClipView, QPointF(x, 0));
        break;
    case Qt::Key_End:
        scrollClipViewToPoint(m_myClipView, QPointF(x, end));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
