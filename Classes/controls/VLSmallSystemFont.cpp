#include "VLSmallSystemFont.h"

#include <QtWidgets/QApplication>

QFont VLSmallSystemFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    return font;
}
