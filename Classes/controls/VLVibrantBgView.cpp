#include "VLVibrantBgView.h"

#include "VLActiveLook.h"

#include <QPainter>
#include <QPaintEvent>

VLVibrantBgView::VLVibrantBgView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    VLRepaintOnActiveLookChange(this);
}

void VLVibrantBgView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor fill = VLShowsActiveLook(this) ? QColor(226, 229, 233, 235) : QColor(240, 240, 240, 235);
    painter.fillRect(event->rect(), fill);
}

VLVibrantBgView *VLVibrantBgView::insertUnderChildrenOf(QWidget *bar, const QRect &frame)
{
    auto *background = new VLVibrantBgView(frame);
    const auto children = bar->children();
    for (QObject *child : children) {
        if (!child->isWidgetType())
            continue;
        auto *view = static_cast<QWidget *>(child);
        const bool hidden = view->isHidden();
        const QPoint position = view->pos() - frame.topLeft();
        view->setParent(background);
        view->move(position);
        view->setHidden(hidden);
    }
    background->setParent(bar);
    background->show();
    return background;
}
