#include "VLButton.h"

#include "VLButtonCell.h"

#include <QMenu>
#include <QMetaMethod>
#include <QResizeEvent>

VLButton::VLButton(const QString &title, QWidget *parent)
    : VLOutlineFocusControl<QPushButton>(title, parent)
    , m_cell(new VLButtonCell(this))
{
    setFocusPolicy(Qt::StrongFocus);
}

void VLButton::setMenu(QMenu *menu)
{
    m_cell->setPopupMenu(menu);
}

QMenu *VLButton::menu() const
{
    return m_cell->popupMenu();
}

bool VLButton::hasAction() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked));
}

void VLButton::updateTruncationToolTip()
{
    setToolTip(sizeHint().width() > width() ? text() : QString());
}

void VLButton::resizeEvent(QResizeEvent *event)
{
    VLOutlineFocusControl<QPushButton>::resizeEvent(event);
    updateTruncationToolTip();
}

void VLButton::mousePressEvent(QMouseEvent *event)
{
    if (!VLTakeFocusForClick(this))
        return;
    if (m_cell->trackMousePress(event))
        return;
    QPushButton::mousePressEvent(event);
}

void VLButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_cell->trackMouseMove(event))
        return;
    QPushButton::mouseMoveEvent(event);
}

void VLButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_cell->trackMouseRelease(event)) {
        setDown(false);
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}
