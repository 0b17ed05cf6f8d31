#include "VLPopover.h"

#include "VLAnimationContext.h"
#include "VLPopoverDelegate.h"
#include "VLPopoverWindow.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <cmath>

VLPopover::VLPopover(QWidget *contentView, QObject *parent)
    : QObject(parent)
    , m_contentView(contentView)
{
}

VLPopover::~VLPopover()
{
    removeEventMonitor();
    // Gone without a word to the delegate, which may be going away too.
    if (m_popoverWindow) {
        m_popoverWindow->setWillDestroy({});
        if (m_contentView)
            m_contentView->setParent(nullptr);
        delete m_popoverWindow.data();
    }
    delete m_contentView;
}

QWidget *VLPopover::popoverWindow() const
{
    return m_popoverWindow.data();
}

bool VLPopover::isShown() const
{
    return m_popoverWindow && m_popoverWindow->isVisible();
}

int VLPopover::nextEdgeForEdge(int edge, int preferredEdge)
{
    switch (edge) {
    case VLPopoverEdgeLeft:
        return preferredEdge == VLPopoverEdgeRight ? VLPopoverEdgeAbove : VLPopoverEdgeRight;
    case VLPopoverEdgeBelow:
        return preferredEdge == VLPopoverEdgeAbove ? VLPopoverEdgeRight : VLPopoverEdgeAbove;
    case VLPopoverEdgeRight:
        return preferredEdge == VLPopoverEdgeLeft ? VLPopoverEdgeAbove : VLPopoverEdgeLeft;
    default:
        return preferredEdge == VLPopoverEdgeBelow ? VLPopoverEdgeRight : VLPopoverEdgeBelow;
    }
}

QRectF VLPopover::popoverRectForEdge(int edge, const QRectF &p, const QSizeF &size)
{
    const qreal w = size.width(), h = size.height();
    // Centred across the side; the odd point of an odd size goes to the far
    // side in the designed y-up layout, which is the near side y-down.
    const qreal x = p.center().x() - std::floor(w / 2);
    const qreal y = p.center().y() - std::ceil(h / 2);
    switch (edge) {
    case VLPopoverEdgeLeft:
        return {p.left() - w, y, w, h};
    case VLPopoverEdgeBelow:
        return {x, p.bottom(), w, h};
    case VLPopoverEdgeRight:
        return {p.right(), y, w, h};
    default:
        return {x, p.top() - h, w, h};
    }
}

QRectF VLPopover::fitRect(const QRectF &rect, const QRectF &screen)
{
    QRectF r = rect;
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    // Top and right last: a frame larger than the screen keeps its top and
    // right side on screen.
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    if (r.right() > screen.right())
        r.moveRight(screen.right());
    return r;
}

bool VLPopover::checkPopoverSize(const QRectF &rect, const QRectF &screen)
{
    return screen.contains(fitRect(rect, screen));
}

QRectF VLPopover::popoverRectForContentSize(const QSizeF &contentSize, const QRectF &positioningRect,
                                            int preferredEdge, const QRectF &screenRect, int *popoverEdge)
{
    int edge = preferredEdge;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QSizeF size = VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize(contentSize, edge);
        const QRectF candidate = fitRect(popoverRectForEdge(edge, positioningRect, size), screenRect);
        if (screenRect.contains(candidate)) {
            if (popoverEdge)
                *popoverEdge = edge;
            return candidate;
        }
        edge = nextEdgeForEdge(edge, preferredEdge);
    }
    if (popoverEdge)
        *popoverEdge = preferredEdge;
    const QSizeF size = VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize(contentSize, preferredEdge);
    return fitRect(popoverRectForEdge(preferredEdge, positioningRect, size), screenRect);
}

void VLPopover::showRelativeToRect(const QRect &rect, QWidget *view, int preferredEdge)
{
    if (!view || !m_contentView)
        return;
    const QRect positioning = rect.isEmpty() ? view->rect() : rect;
    QScreen *screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    m_screenVisibleRect = screen ? QRectF(screen->availableGeometry()) : QRectF();
    m_originalViewSize = m_contentView->size();

    const QRectF screenPositioningRect(view->mapToGlobal(positioning.topLeft()), QSizeF(positioning.size()));
    const QSize contentSize = m_contentSize.isEmpty() ? m_contentView->size() : m_contentSize;
    int edge = preferredEdge;
    const QRectF frame = popoverRectForContentSize(QSizeF(contentSize), screenPositioningRect, preferredEdge,
                                                   m_screenVisibleRect, &edge);

    // Shown again while it fades out: that close ends now and the popover
    // opens anew, rather than vanishing when the fade ends. Its delegate,
    // showing it again, has already set up what it shows, so the close it
    // overtook is not reported: that would clear the new showing.
    if (m_closing) {
        m_closing = false;
        dropWindow();
    }
    if (isShown()) {
        // Only moved: the background keeps its edge, nothing fades and the
        // delegate hears nothing.
        m_backgroundView->setScreenOriginRect(screenPositioningRect);
        m_popoverWindow->setGeometry(frame.toAlignedRect());
        m_backgroundView->update();
        return;
    }

    if (m_delegate)
        m_delegate->popoverWillShow(this);
    QWidget *parentWindow = view->window();
    if (m_behavior != VLPopoverBehaviorApplicationDefined)
        installEventMonitors(parentWindow);

    m_backgroundView =
        VLPopoverBackgroundView::backgroundViewForContentSize(QSizeF(contentSize), edge, screenPositioningRect);
    m_backgroundView->setPopoverAppearance(m_popoverAppearance);
    m_contentView->setParent(m_backgroundView);
    m_contentView->resize(contentSize);
    m_contentView->show();

    auto *window = new VLPopoverWindow(parentWindow, m_canBecomeKey);
    window->setBackgroundView(m_backgroundView);
    window->setGeometry(frame.toAlignedRect());
    window->setWillDestroy([this] {
        // The parent window took the popover window with it.
        if (m_contentView)
            m_contentView->setParent(nullptr);
        m_backgroundView = nullptr;
        removeEventMonitor();
    });
    window->setEscapeHandler([this] { close(); });
    m_popoverWindow = window;
    m_closing = false;

    m_parentWindow = parentWindow;
    m_parentWindowPosition = parentWindow->geometry().topLeft();
    parentWindow->installEventFilter(this);

    if (m_animates)
        window->setWindowOpacity(0.0);
    window->show();
    window->raise();
    // A popover that takes the keyboard has it from the start: the window
    // system would leave the keys with the document window.
    if (m_canBecomeKey) {
        m_activatingPopover = true;
        window->activateWindow();
        m_activatingPopover = false;
    }

    if (!m_animates) {
        if (m_delegate)
            m_delegate->popoverDidShow(this);
        return;
    }
    QPointer<VLPopover> self(this);
    VLAnimationContext::animateWithDuration(
        m_fadeDuration, [window] { VLAnimationContext::setAnimatedProperty(window, "windowOpacity", 1.0); },
        [self] {
            if (self && self->m_delegate)
                self->m_delegate->popoverDidShow(self);
        });
}

void VLPopover::close()
{
    if (!isShown() || m_closing)
        return;
    if (m_delegate && !m_delegate->popoverShouldClose(this))
        return;
    removeEventMonitor();
    if (m_delegate)
        m_delegate->popoverWillClose(this);
    if (!m_animates) {
        finishClose();
        return;
    }
    m_closing = true;
    QPointer<VLPopover> self(this);
    QPointer<VLPopoverWindow> window = m_popoverWindow;
    VLAnimationContext::animateWithDuration(
        m_fadeDuration, [window] { VLAnimationContext::setAnimatedProperty(window, "windowOpacity", 0.0); },
        [self, window] {
            // Only the close that started this fade, not a later showing.
            if (self && self->m_closing && self->m_popoverWindow == window)
                self->finishClose();
        });
}

void VLPopover::finishClosing()
{
    if (m_closing)
        finishClose();
}

void VLPopover::finishClose()
{
    m_closing = false;
    dropWindow();
    if (m_delegate)
        m_delegate->popoverDidClose(this);
}

void VLPopover::dropWindow()
{
    if (m_parentWindow)
        m_parentWindow->removeEventFilter(this);
    m_parentWindow = nullptr;
    if (m_contentView) {
        const QPoint origin = m_contentView->pos();
        m_contentView->hide();
        m_contentView->setParent(nullptr);
        m_contentView->setGeometry(QRect(origin, m_originalViewSize));
    }
    m_backgroundView = nullptr;
    if (m_popoverWindow) {
        m_popoverWindow->setWillDestroy({});
        m_popoverWindow->close(); // deletes itself
        m_popoverWindow = nullptr;
    }
}

void VLPopover::installEventMonitors(QWidget *parentWindow)
{
    removeEventMonitor();
    m_monitoring = true;
    qApp->installEventFilter(this);
    if (m_behavior == VLPopoverBehaviorTransient) {
        m_applicationStateConnection = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                                               [this](Qt::ApplicationState state) {
                                                   if (state != Qt::ApplicationActive)
                                                       appResignedActive();
                                               });
    }
    Q_UNUSED(parentWindow); // its deactivation is seen by the filter on it
}

void VLPopover::removeEventMonitor()
{
    if (m_monitoring)
        qApp->removeEventFilter(this);
    m_monitoring = false;
    disconnect(m_applicationStateConnection);
    m_applicationStateConnection = {};
}

void VLPopover::appResignedActive()
{
    if (m_behavior == VLPopoverBehaviorTransient)
        close();
}

void VLPopover::parentWindowResignedKey()
{
    if (m_behavior == VLPopoverBehaviorSemitransient)
        m_parentWindowResignedKey = true;
}

void VLPopover::handleMonitoredClick(const QPointF &globalPosition)
{
    if (!m_popoverWindow)
        return;
    const bool inside = QRectF(m_popoverWindow->geometry()).contains(globalPosition);
    if (m_behavior == VLPopoverBehaviorTransient) {
        if (!inside)
            close();
        return;
    }
    if (!m_parentWindow || QApplication::activeWindow() != m_parentWindow)
        return;
    // The click that made the parent window active again does not close.
    if (!inside && QRectF(m_parentWindow->geometry()).contains(globalPosition) && !m_parentWindowResignedKey)
        close();
    m_parentWindowResignedKey = false;
}

bool VLPopover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parentWindow) {
        if (event->type() == QEvent::Move && m_popoverWindow) {
            const QPoint position = m_parentWindow->geometry().topLeft();
            m_popoverWindow->move(m_popoverWindow->pos() + position - m_parentWindowPosition);
            m_parentWindowPosition = position;
        } else if (event->type() == QEvent::WindowDeactivate) {
            // Handing the keyboard to its own popover is no resigning.
            if (!m_activatingPopover && QApplication::activeWindow() != m_popoverWindow)
                parentWindowResignedKey();
        }
    }
    if (!m_monitoring || !watched->isWidgetType())
        return false;
    const QEvent::Type wanted =
        m_behavior == VLPopoverBehaviorTransient ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    if (event->type() != wanted)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    // A click ignored by a widget travels on to its parents: handle it once.
    if (mouse->timestamp() == m_lastMonitoredTimestamp && mouse->globalPosition() == m_lastMonitoredPosition)
        return false;
    m_lastMonitoredTimestamp = mouse->timestamp();
    m_lastMonitoredPosition = mouse->globalPosition();
    handleMonitoredClick(mouse->globalPosition());
    return false;
}
