#include "VLButtonCell.h"

#include <QMenu>
#include <QMouseEvent>
#include "VLButton.h"
#include <QTimer>

VLButtonCell::VLButtonCell(VLButton *button)
    : VLButtonCell(button, [button] { return button->hasAction(); })
{
}

VLButtonCell::VLButtonCell(QAbstractButton *button, std::function<bool()> hasAction)
    : QObject(button)
    , m_button(button)
    , m_hasAction(std::move(hasAction))
    , m_menuTimer(new QTimer(this))
{
    m_menuTimer->setSingleShot(true);
    m_menuTimer->setInterval(menuDelayMilliseconds);
    connect(m_menuTimer, &QTimer::timeout, this, [this] { menuDelayElapsed(); });
}

bool VLButtonCell::hasAction() const
{
    return m_hasAction && m_hasAction();
}

int VLButtonCell::menuDelay() const
{
    return m_menuTimer->interval();
}

void VLButtonCell::setMenuDelay(int milliseconds)
{
    m_menuTimer->setInterval(milliseconds);
}

bool VLButtonCell::trackMousePress(QMouseEvent *event)
{
    m_menuShown = false;
    if (!m_popupMenu || event->button() != Qt::LeftButton)
        return false;
    if (!hasAction()) {
        // A menu-only button: the menu is the action, just under the button.
        m_menuShown = true;
        m_popupMenu->popup(m_button->mapToGlobal(QPoint(0, 26)));
        return true;
    }
    m_menuTimer->start();
    return false;
}

bool VLButtonCell::trackMouseMove(QMouseEvent *)
{
    // Any movement starts the wait for a still press anew.
    if (m_menuTimer->isActive())
        m_menuTimer->start();
    return m_menuShown;
}

bool VLButtonCell::trackMouseRelease(QMouseEvent *)
{
    m_menuTimer->stop();
    if (!m_menuShown)
        return false;
    m_menuShown = false;
    return true;
}

bool VLButtonCell::isWaitingForMenu() const
{
    return m_menuTimer->isActive();
}

QPoint VLButtonCell::menuPositionForFrame(const QRect &cellFrame)
{
    return QPoint(cellFrame.x() + 1, qRound(cellFrame.y() + cellFrame.height() + 5.5));
}

void VLButtonCell::menuDelayElapsed()
{
    m_menuTimer->stop();
    if (!m_popupMenu)
        return;
    // The press becomes the menu: the button lets go without a click.
    m_menuShown = true;
    m_button->setDown(false);
    m_popupMenu->popup(m_button->mapToGlobal(menuPositionForFrame(m_button->rect())));
}
