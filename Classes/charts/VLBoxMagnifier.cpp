#include "VLBoxMagnifier.h"

#include "VLBoxStyle.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLNetworkLayout.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <cmath>

namespace
{
// The clear margin around the box, on every side.
constexpr int boxMagnifierMargin = 2;

QRect boxMagnifierScreenArea(QPoint point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

// ---- View ----

VLBoxMagnifierView::VLBoxMagnifierView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

VLBoxMagnifierView::~VLBoxMagnifierView() = default;

void VLBoxMagnifierView::setBox(VLTask *task, const VLBoxStyle *style)
{
    m_task = task && style ? task->weak_from_this() : std::weak_ptr<VLTask>();
    m_style = task && style ? style->copy() : nullptr;
    update();
}

VLTask *VLBoxMagnifierView::task() const
{
    return m_task.lock().get();
}

QSize VLBoxMagnifierView::boxSize() const
{
    if (m_task.expired() || !m_style)
        return QSize();
    return VLNetworkMetrics::forScale(magnification, VLBoxStyle::boxSize()).boxSize;
}

void VLBoxMagnifierView::paintEvent(QPaintEvent *)
{
    const std::shared_ptr<VLTask> task = m_task.lock();
    if (!task || !m_style)
        return;
    const QSize size = boxSize();
    const QRectF frame(std::ceil((width() - size.width()) / 2.0), std::ceil((height() - size.height()) / 2.0),
        size.width(), size.height());
    QPainter painter(this);
    VLDrawingPainter::paint(painter, VLTaskDrawing::drawBoxWithFrame(*task, frame, *m_style, magnification, false, false));
}

// ---- Panel ----

VLBoxMagnifierWindow::VLBoxMagnifierWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("VLBoxMagnifierWindow"));
    resize(300, 70);
    m_view = new VLBoxMagnifierView(this);
    m_view->setGeometry(rect());
}

VLBoxMagnifierWindow *VLBoxMagnifierWindow::sharedPanel()
{
    // Lives as long as the application; made on first use.
    static QPointer<VLBoxMagnifierWindow> panel;
    if (!panel)
        panel = new VLBoxMagnifierWindow();
    return panel;
}

QRect VLBoxMagnifierWindow::frameForAnchor(QPoint anchor, QSize boxSize, int belowAnchor, const QRect &screenArea)
{
    const QSize size = boxSize + QSize(2 * boxMagnifierMargin, 2 * boxMagnifierMargin);
    // The box's bottom-left corner on the anchor, the margin around it.
    QRect frame(QPoint(anchor.x() - boxMagnifierMargin, anchor.y() + boxMagnifierMargin - size.height()), size);
    if (screenArea.isValid()) {
        if (frame.right() > screenArea.right())
            frame.translate(-frame.width(), 0);
        if (frame.top() < screenArea.top())
            frame.moveTop(belowAnchor);
    }
    return frame;
}

void VLBoxMagnifierWindow::showPanelForMouseDownWithBox(
    VLTask *task, const VLBoxStyle *style, QWidget *, QPoint globalPointer)
{
    VLBoxMagnifierWindow *panel = sharedPanel();
    panel->m_view->setBox(task, style);
    if (panel->m_view->boxSize().isEmpty()) {
        hidePanel();
        return;
    }
    const QPoint anchor = globalPointer + QPoint(5, -5);
    panel->showFrame(frameForAnchor(anchor, panel->m_view->boxSize(), globalPointer.y() + 5,
                         boxMagnifierScreenArea(globalPointer)),
        true);
}

void VLBoxMagnifierWindow::showPanelForKeyDownWithBox(
    VLTask *task, const VLBoxStyle *style, QWidget *parentView, const QRectF &boxRect, qreal offset)
{
    VLBoxMagnifierWindow *panel = sharedPanel();
    panel->m_view->setBox(task, style);
    if (panel->m_view->boxSize().isEmpty()) {
        hidePanel();
        return;
    }
    QRect box = boxRect.toAlignedRect();
    if (parentView)
        box.moveTopLeft(parentView->mapToGlobal(box.topLeft()));
    const QPoint anchor(qRound(box.x() - offset + box.width() - 20), box.y());
    panel->showFrame(frameForAnchor(anchor, panel->m_view->boxSize(), box.bottom() + 1 - boxMagnifierMargin,
                         boxMagnifierScreenArea(box.topLeft())),
        false);
}

void VLBoxMagnifierWindow::showFrame(const QRect &frame, bool untilButtonUp)
{
    setGeometry(frame);
    m_view->setGeometry(rect());
    m_view->update();
    if (untilButtonUp != m_hidesOnButtonUp) {
        m_hidesOnButtonUp = untilButtonUp;
        if (untilButtonUp)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    if (!isVisible())
        show();
    raise();
}

void VLBoxMagnifierWindow::hidePanel()
{
    VLBoxMagnifierWindow *panel = sharedPanel();
    panel->m_view->setBox(nullptr, nullptr);
    if (panel->m_hidesOnButtonUp) {
        panel->m_hidesOnButtonUp = false;
        qApp->removeEventFilter(panel);
    }
    panel->hide();
}

bool VLBoxMagnifierWindow::isPanelVisible()
{
    return sharedPanel()->isVisible();
}

bool VLBoxMagnifierWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Shown for a pressed button: the release ends the display, wherever it
    // lands. The event goes on to its receiver.
    if (m_hidesOnButtonUp && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        hidePanel();
    return QWidget::eventFilter(watched, event);
}
