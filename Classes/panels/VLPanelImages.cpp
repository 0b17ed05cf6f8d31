#include "VLPanelImages.h"

#include "VLMiniToolbarView.h"
#include "VLSharedColors.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter &)>;

void fill(QPainter &painter, const QPainterPath &path, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
}

// The navigation tab: an outline of a view and two indented tables.
void drawNavigation(QPainter &painter)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 2, 14, 3), 1, 1);
    path.addRoundedRect(QRectF(4, 7, 11, 2.5), 1, 1);
    path.addRoundedRect(QRectF(4, 11.5, 11, 2.5), 1, 1);
    fill(painter, path, Qt::black);
}

// The messages tab: a speech bubble with an exclamation mark cut out.
void drawMessages(QPainter &painter)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1, 1.5, 14, 10), 3, 3);
    bubble.moveTo(4, 11);
    bubble.lineTo(4, 15);
    bubble.lineTo(8, 11);
    bubble.closeSubpath();
    bubble.setFillRule(Qt::WindingFill);
    QPainterPath mark;
    mark.addRect(QRectF(7.2, 3.5, 1.6, 4.2));
    mark.addEllipse(QRectF(7.15, 8.4, 1.7, 1.7));
    fill(painter, bubble.simplified().subtracted(mark), Qt::black);
}

// The guide tab: a book seen from the front.
void drawGuide(QPainter &painter)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 1.5, 12, 13), 1.5, 1.5);
    QPainterPath spine;
    spine.addRect(QRectF(4.5, 1.5, 1.2, 13));
    fill(painter, path.subtracted(spine), Qt::black);
}

// A table: a framed grid of two columns.
void drawTable(QPainter &painter, const QColor &color)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1.2));
    painter.drawRoundedRect(QRectF(2, 3, 12, 10), 1.2, 1.2);
    painter.drawLine(QPointF(2, 6.5), QPointF(14, 6.5));
    painter.drawLine(QPointF(6.5, 3), QPointF(6.5, 13));
}

void drawCustomTable(QPainter &painter, const QColor &color)
{
    drawTable(painter, color);
    // A small star in the corner marks the user's own table.
    QPainterPath star;
    star.addEllipse(QRectF(10, 9, 5, 5));
    fill(painter, star, color);
}

void drawNetwork(QPainter &painter, const QColor &color)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1.2));
    painter.drawRect(QRectF(1.5, 2, 5, 4));
    painter.drawRect(QRectF(9.5, 2, 5, 4));
    painter.drawRect(QRectF(5.5, 10, 5, 4));
    painter.drawLine(QPointF(4, 6), QPointF(7, 10));
    painter.drawLine(QPointF(12, 6), QPointF(9, 10));
}

void drawError(QPainter &painter)
{
    QPainterPath disc;
    disc.addEllipse(QRectF(1, 1, 14, 14));
    fill(painter, disc, QColor(204, 40, 40));
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
    painter.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
}

void drawWarning(QPainter &painter)
{
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15.5, 14.5);
    triangle.lineTo(0.5, 14.5);
    triangle.closeSubpath();
    fill(painter, triangle, QColor(214, 140, 0));
    QPainterPath mark;
    mark.addRect(QRectF(7.2, 5, 1.6, 5));
    mark.addEllipse(QRectF(7.1, 11, 1.8, 1.8));
    fill(painter, mark, Qt::white);
}

// Entry kinds: a bar (task), a person (resource), a person on a bar
// (assignment).
void drawTask(QPainter &painter)
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(1, 5, 14, 6), 1.5, 1.5);
    fill(painter, bar, VLAccentColor());
}

void drawResource(QPainter &painter, const QRectF &box)
{
    QPainterPath person;
    const qreal w = box.width();
    person.addEllipse(QRectF(box.x() + w * 0.32, box.y(), w * 0.36, w * 0.36));
    person.moveTo(box.x(), box.bottom());
    person.cubicTo(box.x(), box.y() + w * 0.45, box.right(), box.y() + w * 0.45, box.right(), box.bottom());
    person.closeSubpath();
    fill(painter, person, VLSecondaryTextColor());
}

void drawAssignment(QPainter &painter)
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(1, 10, 14, 4.5), 1.2, 1.2);
    fill(painter, bar, VLAccentColor());
    drawResource(painter, QRectF(4, 1, 8, 8));
}

// The footer's remove button: a minus sign.
void drawRemove(QPainter &painter)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 7.2, 10, 1.8), 0.6, 0.6);
    fill(painter, path, VLSecondaryTextColor());
}

// The graphics library's tab: a framed picture of a hill under a sun.
void drawGraphics(QPainter &painter)
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1, 2.5, 14, 11), 1.5, 1.5);
    frame.addRect(QRectF(2.5, 4, 11, 8));
    fill(painter, frame, VLSecondaryTextColor());
    QPainterPath picture;
    picture.moveTo(2.5, 12);
    picture.lineTo(6.5, 7.5);
    picture.lineTo(9.5, 10);
    picture.lineTo(11, 8.8);
    picture.lineTo(13.5, 12);
    picture.closeSubpath();
    picture.addEllipse(QRectF(10, 5, 2.2, 2.2));
    fill(painter, picture, VLSecondaryTextColor());
}

// Styles: bars of three looks stacked, as a style shows a cell, a bar and a box.
void drawStyles(QPainter &painter)
{
    QPainterPath bars;
    bars.addRoundedRect(QRectF(1.5, 2, 13, 3), 1, 1);
    bars.addRoundedRect(QRectF(4, 6.5, 10.5, 3), 1, 1);
    bars.addRoundedRect(QRectF(1.5, 11, 8, 3), 1, 1);
    fill(painter, bars, VLSecondaryTextColor());
}

void drawStyle(QPainter &painter, bool custom)
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(1.5, 5.5, 13, 5), 1.5, 1.5);
    if (custom)
        bar.addEllipse(QRectF(11, 1, 4, 4));
    fill(painter, bar, VLSecondaryTextColor());
}

// Three columns side by side; a custom column's middle one is filled.
void drawColumns(QPainter &painter, bool custom)
{
    QPainterPath frames;
    for (int i = 0; i < 3; ++i) {
        frames.addRoundedRect(QRectF(1.5 + i * 4.7, 1.5, 3.6, 13), 0.8, 0.8);
        frames.addRect(QRectF(2.5 + i * 4.7, 2.5, 1.6, 11));
    }
    fill(painter, frames, VLSecondaryTextColor());
    if (custom) {
        QPainterPath middle;
        middle.addRect(QRectF(6.2, 2.5, 2.2, 11));
        fill(painter, middle, VLSecondaryTextColor());
    }
}

const QHash<QString, Drawing> &panelDrawings()
{
    static const QHash<QString, Drawing> drawings = {
        { QStringLiteral("VLFooterRemove"), drawRemove },
        { QStringLiteral("VLNavigationView"), drawNavigation },
        { QStringLiteral("VLNavigationMessages"), drawMessages },
        { QStringLiteral("VLNavigationGuide"), drawGuide },
        { QStringLiteral("VLNavigationViewTableTemplate"), [](QPainter &p) { drawTable(p, VLSecondaryTextColor()); } },
        { QStringLiteral("VLNavigationViewCustomTemplate"),
            [](QPainter &p) { drawCustomTable(p, VLSecondaryTextColor()); } },
        { QStringLiteral("VLNavigationViewNetworkdiagramTemplate"),
            [](QPainter &p) { drawNetwork(p, VLSecondaryTextColor()); } },
        { QStringLiteral("VLNavigationViewNetworkdiagramCustomTemplate"),
            [](QPainter &p) {
                drawNetwork(p, VLSecondaryTextColor());
                QPainterPath mark;
                mark.addEllipse(QRectF(11, 10, 4.5, 4.5));
                fill(p, mark, VLSecondaryTextColor());
            } },
        { QStringLiteral("ErrorIcon"), drawError },
        { QStringLiteral("WarningIcon"), drawWarning },
        { QStringLiteral("VLEntryTask"), drawTask },
        { QStringLiteral("VLEntryResource"), [](QPainter &p) { drawResource(p, QRectF(2, 1, 12, 14)); } },
        { QStringLiteral("VLEntryAssignment"), drawAssignment },
        { QStringLiteral("Library_GraphicsList"), drawGraphics },
        { QStringLiteral("Library_StylesList"), drawStyles },
        { QStringLiteral("LibraryStyleStandardIcon"), [](QPainter &p) { drawStyle(p, false); } },
        { QStringLiteral("LibraryStyleCustomIcon"), [](QPainter &p) { drawStyle(p, true); } },
        { QStringLiteral("Library_ColumnsList"), [](QPainter &p) { drawColumns(p, false); } },
        { QStringLiteral("LibraryColumnsStandardIcon"), [](QPainter &p) { drawColumns(p, false); } },
        { QStringLiteral("LibraryColumnsCustomIcon"), [](QPainter &p) { drawColumns(p, true); } },
    };
    return drawings;
}

} // namespace

QIcon VLPanelImageNamed(const QString &name)
{
    static QHash<QString, QIcon> made;
    if (const auto found = made.constFind(name); found != made.cend())
        return *found;
    const auto drawing = panelDrawings().constFind(name);
    if (drawing == panelDrawings().cend())
        return QIcon();
    const QIcon icon = VLMiniToolbarView::drawnButtonImage(*drawing);
    made.insert(name, icon);
    return icon;
}
