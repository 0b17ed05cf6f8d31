#include "VLComboBoxCell.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

bool VLComboBoxCell::isWantedEvent(QWidget *receiver, const QMouseEvent *event) const
{
    QWidget *view = controlView();
    if (!view || !receiver || receiver->window() != view->window())
        return false;
    const QPoint inView = view->mapFromGlobal(event->globalPosition().toPoint());
    return textCellRect().contains(inView);
}
