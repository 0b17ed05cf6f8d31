#include "VLNewsDrawing.h"

#include "VLMiniToolbarView.h"

#include <QPainter>
#include <QPixmap>

QIcon VLNewsDrawnIcon(const QSize &size, const std::function<void(QPainter &)> &draw)
{
    return VLMiniToolbarView::drawnButtonImage(draw, size);
}
