// Draws one large button of a side bar: a dark row with an image above a
// short title, lighter while unselected, with a shadow across the top edge of
// the selected row and two dark lines along the right edge. Frames are in the
// side bar's rows' own coordinates (y-down, the row's top at frame.top()).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtCore/QRect>
#include <QtCore/QString>

class QFont;
class QPainter;
class QRect;

class VLSideBarButtonCell
{
public:
    QString title;
    QImage image;
    // Shown while the row is not selected, when there is one.
    QImage alternateImage;
    bool on = false;

    static QColor fillColor(bool on) { return on ? QColor(54, 54, 54) : QColor(65, 65, 65); }
    QColor textColor() const { return on ? QColor(Qt::white) : QColor(Qt::lightGray); }
    // Where the image and the title go in a row of this frame.
    static QRect imageRect(const QRect &frame);
    static QRect titleRect(const QRect &frame);
    // The image's own pixels darkened by a third, for unselected rows.
    static QImage darkenedImage(const QImage &image);

    void drawWithFrame(QPainter &painter, const QRect &frame, const QFont &font) const;
    void drawBezelWithFrame(QPainter &painter, const QRect &frame) const;
};
