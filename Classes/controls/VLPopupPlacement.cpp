#include "VLPopupPlacement.h"

#include <algorithm>

QRect VLPopupFrameBelowOrAbove(const QRect &anchor, const QSize &size, const QRect &screen, int gap)
{
    QRect frame(QPoint(anchor.left(), anchor.top() + anchor.height() + gap), size);
    if (frame.bottom() > screen.bottom()) {
        const QRect above(QPoint(anchor.left(), anchor.top() - gap - size.height()), size);
        if (above.top() >= screen.top())
            frame = above;
    }
    if (screen.isEmpty())
        return frame;
    // Larger than the screen: its top-left corner stays visible.
    const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - size.width()));
    const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - size.height()));
    frame.moveTo(x, y);
    return frame;
}
