#include "VLMiniToolbarButton.h"

#include "VLButtonCell.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>

VLMiniToolbarButton::VLMiniToolbarButton(const QRect &frame, QWidget *parent)
    : QToolButton(parent)
    , m_cell(new VLButtonCell(this, [this] { return hasAction(); }))
{
    setGeometry(frame);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::TabFocus);
    // Images larger than the button shrink to fit, keeping their proportions.
    setIconSize(QSize(frame.width() - 8, frame.height() - 4));
}

void VLMiniToolbarButton::setPopupMenu(QMenu *menu)
{
    m_cell->setPopupMenu(menu);
}

QMenu *VLMiniToolbarButton::popupMenu() const
{
    return m_cell->popupMenu();
}

bool VLMiniToolbarButton::hasAction() const
{
    return defaultAction() || isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked));
}

bool VLMiniToolbarButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange && accessibleName() == m_nameFromToolTip) {
        m_nameFromToolTip = toolTip();
        setAccessibleName(m_nameFromToolTip);
    }
    return QToolButton::event(event);
}

void VLMiniToolbarButton::mousePressEvent(QMouseEvent *event)
{
    if (m_cell->trackMousePress(event))
        return;
    QToolButton::mousePressEvent(event);
}

void VLMiniToolbarButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_cell->trackMouseMove(event))
        return;
    QToolButton::mouseMoveEvent(event);
}

void VLMiniToolbarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_cell->trackMouseRelease(event)) {
        setDown(false);
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void VLMiniToolbarButton::keyPressEvent(QKeyEvent *event)
{
    QMenu *menu = popupMenu();
    const int key = event->key();
    const bool opensMenu = menu && event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Down || (!hasAction() && (key == Qt::Key_Space || key == Qt::Key_Return)));
    if (!opensMenu) {
        QToolButton::keyPressEvent(event);
        return;
    }
    menu->popup(mapToGlobal(VLButtonCell::menuPositionForFrame(rect())));
}
