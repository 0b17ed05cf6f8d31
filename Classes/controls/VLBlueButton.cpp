#include "VLBlueButton.h"

#include "VLActiveLook.h"
#include "VLBlueButtonCell.h"
#include "VLSharedColors.h"
#include "VLFocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

VLBlueButton::VLBlueButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
{
    setCheckable(false);
    // The bezel follows the window's activation at once, not at the next
    // hover or focus change.
    VLRepaintOnActiveLookChange(this);
    // A ring on the blue bezel would hardly stand out from its dark stroke;
    // the focus ring goes around the button instead.
    VLFocusRing::attachOutside(this);
}

void VLBlueButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        update();
    QPushButton::changeEvent(event);
}

void VLBlueButton::paintEvent(QPaintEvent *event)
{
    if (!VLBlueButtonCell::isHighlighted(this)) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    VLBlueButtonCell::drawHighlightedBezel(painter, rect());
    // The title on the dark bezel, in the interior rectangle.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = VLBlueButtonCell::bezelRect(rect()).toRect();
    option.palette.setColor(QPalette::ButtonText, VLSelectedTextColor());
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}
