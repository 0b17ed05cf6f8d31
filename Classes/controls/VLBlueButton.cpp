#include "VLBlueButton.h"

#include "VLBlueButtonCell.h"
#include "VLFocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

VLBlueButton::VLBlueButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
{
    setCheckable(false);
}

void VLBlueButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        update();
    QPushButton::changeEvent(event);
}

void VLBlueButton::paintEvent(QPaintEvent *event)
{
    const QRectF bezel = VLBlueButtonCell::bezelRect(rect());
    if (!VLBlueButtonCell::isHighlighted(this)) {
        QPushButton::paintEvent(event);
        if (VLFocusRing::shows(this)) {
            QPainter painter(this);
            VLFocusRing::draw(painter, bezel, 5, palette().color(QPalette::Button));
        }
        return;
    }
    QStylePainter painter(this);
    VLBlueButtonCell::drawHighlightedBezel(painter, rect());
    // The title on the dark bezel, in the interior rectangle.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = bezel.toRect();
    option.palette.setColor(QPalette::ButtonText, Qt::white);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (VLFocusRing::shows(this))
        VLFocusRing::draw(painter, bezel, 5, VLBlueButtonCell::gradientStartColor());
}
