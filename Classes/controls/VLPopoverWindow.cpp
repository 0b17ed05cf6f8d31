#include "VLPopoverWindow.h"

#include "VLPopoverBackgroundView.h"
#include "VLWindowShape.h"

#include <QKeyEvent>
#include <QPainterPath>

VLPopoverWindow::VLPopoverWindow(QWidget *parentWindow, bool canBeKey)
    : QWidget(parentWindow, Qt::Tool | Qt::FramelessWindowHint)
    , m_canBeKey(canBeKey)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!canBeKey) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setFocusPolicy(Qt::NoFocus);
    }
}

VLPopoverWindow::~VLPopoverWindow()
{
    if (m_willDestroy)
        m_willDestroy();
}

void VLPopoverWindow::setBackgroundView(QWidget *backgroundView)
{
    m_backgroundView = backgroundView;
    backgroundView->setParent(this);
    backgroundView->setGeometry(rect());
    backgroundView->show();
    updateShape();
}

void VLPopoverWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_escape) {
        event->accept();
        // The handler may close, and so delete, this window.
        const std::function<void()> escape = m_escape;
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VLPopoverWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
    updateShape();
}

void VLPopoverWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The arrow aims at the origin rectangle from wherever the window is.
    updateShape();
}

void VLPopoverWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateShape();
}

void VLPopoverWindow::updateShape()
{
    auto *background = dynamic_cast<VLPopoverBackgroundView *>(m_backgroundView);
    if (!background)
        return;
    VLShapeWindowToOutline(this, background->popoverPathForEdge(background->popoverEdge())
                                     .translated(background->pos()));
}
