#include "VLFlatButtonOnWhiteBackgroundCell.h"

#include "VLFocusRing.h"

#include <QPainter>

VLFlatButtonOnWhiteBackgroundCell::VLFlatButtonOnWhiteBackgroundCell(QWidget *parent)
    : QAbstractButton(parent)
{
}

void VLFlatButtonOnWhiteBackgroundCell::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

QSize VLFlatButtonOnWhiteBackgroundCell::sizeHint() const
{
    return iconSize() + QSize(4, 4);
}

void VLFlatButtonOnWhiteBackgroundCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : isDown() ? QIcon::Active : QIcon::Normal;
    // The icon picks the pixmap for the screen's pixel ratio, so it stays crisp.
    icon().paint(&painter, rect(), Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);
    // The ring runs in the margin around the icon.
    if (VLFocusRing::shows(this))
        VLFocusRing::draw(painter, rect(), 3, m_backgroundColor);
}
