#include "VLPopoverWindow.h"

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
}

void VLPopoverWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
}
