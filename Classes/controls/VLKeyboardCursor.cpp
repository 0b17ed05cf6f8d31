#include "VLKeyboardCursor.h"

#include <QtCore/qnamespace.h>

std::optional<int> VLKeyboardCursorTarget(int key, int current, int count, const std::function<bool(int)> &available)
{
    int from = current;
    int step = 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        if (from < 0)
            from = count;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Home:
        from = -1;
        step = 1;
        break;
    case Qt::Key_End:
        from = count;
        step = -1;
        break;
    default:
        return std::nullopt;
    }
    for (int index = from + step; index >= 0 && index < count; index += step) {
        if (available(index))
            return index;
    }
    return current;
}

bool VLKeyboardCursorChooses(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}
