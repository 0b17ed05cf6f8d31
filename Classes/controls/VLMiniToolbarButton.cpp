#include "VLMiniToolbarButton.h"

#include <QMenu>

VLMiniToolbarButton::VLMiniToolbarButton(const QRect &frame, QWidget *parent)
    : QToolButton(parent)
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
    setMenu(menu);
    setPopupMode(menu ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}
