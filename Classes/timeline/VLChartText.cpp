#include "VLChartText.h"

#include "VLPointPaintDevice.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

double VLChartTextWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font, &VLPointPaintDevice()).horizontalAdvance(text);
}

bool VLChartDrawText(QPainter &painter, const QString &text, const QFont &font, const QRectF &box,
                     Qt::Alignment alignment, bool onlyWhenItFits)
{
    if (text.isEmpty())
        return false;
    QTextLayout layout(text, font, &VLPointPaintDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return false;
    }
    line.setLineWidth(1.0e6);
    layout.endLayout();
    const double width = line.naturalTextWidth();
    // A value cut at its tile's edge would read as another number ("10 h"
    // cut to "10"), and labels of neighbouring tiles that touch run into
    // one another.
    if (onlyWhenItFits && width > box.width() - 2)
        return false;
    double x = box.x();
    if (alignment & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() - width;
    double y = box.y();
    if (alignment & Qt::AlignVCenter)
        y += (box.height() - line.height()) / 2;
    layout.draw(&painter, QPointF(x, y));
    return true;
}
