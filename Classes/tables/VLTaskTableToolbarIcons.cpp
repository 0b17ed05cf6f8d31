#include "VLTaskTableToolbarIcons.h"

#include "VLMiniToolbarView.h"
#include "VLSharedColors.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <cmath>

namespace {

// A person's head and shoulders at the left of the square.
void entryTableGlyphPerson(QPainterPath &path)
{
    path.addEllipse(QRectF(2.5, 2, 5, 5));
    path.moveTo(0.5, 14);
    path.cubicTo(0.5, 7.5, 9.5, 7.5, 9.5, 14);
    path.closeSubpath();
}

void entryTableGlyphArrow(QPainterPath &path, double fromX, double toX, double y)
{
    const double direction = toX > fromX ? 1 : -1;
    path.addRect(QRectF(std::min(fromX, toX), y - 0.8, std::abs(toX - fromX) - 2, 1.6)
                     .translated(direction > 0 ? 0 : 2, 0));
    path.moveTo(toX, y);
    path.lineTo(toX - direction * 3.5, y - 3);
    path.lineTo(toX - direction * 3.5, y + 3);
    path.closeSubpath();
}

void entryTableGlyphDraw(QPainter &painter, VLEntryTableGlyph glyph)
{
    using Glyph = VLEntryTableGlyph;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VLSecondaryTextColor());
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (glyph) {
    case Glyph::New:
        path.addRect(QRectF(7.2, 2, 1.6, 12));
        path.addRect(QRectF(2, 7.2, 12, 1.6));
        break;
    case Glyph::Indent:
    case Glyph::Outdent:
        for (int i = 0; i < 4; ++i)
            path.addRect(QRectF(i == 1 || i == 2 ? 7 : 1, 2 + i * 3.6, i == 1 || i == 2 ? 8 : 14, 1.4));
        path.moveTo(glyph == Glyph::Indent ? 5.5 : 1, 8);
        path.lineTo(glyph == Glyph::Indent ? 1 : 5.5, 5);
        path.lineTo(glyph == Glyph::Indent ? 1 : 5.5, 11);
        path.closeSubpath();
        break;
    case Glyph::Link:
    case Glyph::Unlink:
        path.addRoundedRect(QRectF(1, 3, 6, 4), 1, 1);
        path.addRoundedRect(QRectF(9, 9, 6, 4), 1, 1);
        if (glyph == Glyph::Link) {
            path.addRect(QRectF(6, 4.3, 5, 1.4));
            path.addRect(QRectF(10.3, 4.3, 1.4, 5));
        } else {
            path.addRect(QRectF(6, 4.3, 2.5, 1.4));
            path.addRect(QRectF(10.3, 6.5, 1.4, 2.5));
        }
        break;
    case Glyph::AssignResource:
        entryTableGlyphPerson(path);
        path.addRect(QRectF(12, 4, 1.4, 7));
        path.addRect(QRectF(9.2, 6.8, 7, 1.4));
        break;
    case Glyph::RemoveResource:
        entryTableGlyphPerson(path);
        path.addRect(QRectF(9.2, 6.8, 6.8, 1.4));
        break;
    case Glyph::ReplaceResource:
        entryTableGlyphPerson(path);
        entryTableGlyphArrow(path, 10, 16, 4.5);
        entryTableGlyphArrow(path, 16, 10, 10.5);
        break;
    case Glyph::GoTo:
        path.addRect(QRectF(1, 2, 1.4, 12));
        entryTableGlyphArrow(path, 4, 15, 8);
        break;
    case Glyph::Split:
        path.addRect(QRectF(1, 5, 5, 6));
        path.addRect(QRectF(10, 5, 5, 6));
        for (int i = 0; i < 3; ++i)
            path.addRect(QRectF(6.5 + i * 1.2, 7.4, 0.6, 1.2));
        break;
    case Glyph::Search: {
        QPainterPath ring;
        ring.addEllipse(QRectF(1.5, 1.5, 9, 9));
        QPainterPath hole;
        hole.addEllipse(QRectF(3.3, 3.3, 5.4, 5.4));
        path.addPath(ring.subtracted(hole));
        QPainterPath handle;
        handle.moveTo(9.2, 10.6);
        handle.lineTo(10.6, 9.2);
        handle.lineTo(15, 13.6);
        handle.lineTo(13.6, 15);
        handle.closeSubpath();
        path.addPath(handle);
        break;
    }
    case Glyph::Gear: {
        QPainterPath wheel;
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRect(QRectF(7, 0.5, 2, 3));
            QTransform turn;
            turn.translate(8, 8);
            turn.rotate(45.0 * i);
            turn.translate(-8, -8);
            wheel.addPath(turn.map(tooth));
        }
        wheel.addEllipse(QRectF(2.5, 2.5, 11, 11));
        QPainterPath hole;
        hole.addEllipse(QRectF(5.8, 5.8, 4.4, 4.4));
        path.addPath(wheel.simplified().subtracted(hole));
        break;
    }
    case Glyph::Task:
        // A bar on its row between two tick marks.
        path.addRoundedRect(QRectF(2, 5, 12, 6), 1.5, 1.5);
        path.addRect(QRectF(1, 2, 1.2, 12));
        path.addRect(QRectF(13.8, 2, 1.2, 12));
        break;
    case Glyph::WorkResource:
        path.addEllipse(QRectF(5, 1.5, 6, 6));
        path.moveTo(2, 15);
        path.cubicTo(2, 7.5, 14, 7.5, 14, 15);
        path.closeSubpath();
        break;
    case Glyph::MaterialResource: {
        // A crate.
        QPainterPath box;
        box.addRect(QRectF(2, 4, 12, 10));
        QPainterPath lid;
        lid.addRect(QRectF(3.2, 5.2, 9.6, 2.2));
        path.addPath(box.subtracted(lid));
        path.addRect(QRectF(1, 2, 14, 1.6));
        break;
    }
    case Glyph::CostResource: {
        // A coin.
        QPainterPath coin;
        coin.addEllipse(QRectF(1.5, 1.5, 13, 13));
        QPainterPath inner;
        inner.addEllipse(QRectF(3, 3, 10, 10));
        path.addPath(coin.subtracted(inner));
        path.addRect(QRectF(7.3, 4.5, 1.4, 7));
        path.addRect(QRectF(5.5, 6, 5, 1.3));
        path.addRect(QRectF(5.5, 8.7, 5, 1.3));
        break;
    }
    }
    painter.drawPath(path);
}

} // namespace

QIcon VLEntryTableGlyphIcon(VLEntryTableGlyph glyph)
{
    return VLMiniToolbarView::drawnButtonImage([glyph](QPainter &painter) { entryTableGlyphDraw(painter, glyph); });
}
