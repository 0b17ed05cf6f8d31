// The state indicators of an entry (error, warning, constraint, notes,
// attachment, …) as a row of small icons, one per kind in the order the
// entry lists them. A double click on the notes icon asks the grid to show
// the notes of that row.
#pragma once

#include "VLTextGridCell.h"

#include <QtGui/QImage>

#include <limits>

class VLTaskInfoGridCell : public VLTextGridCell
{
public:
    VLTaskInfoGridCell();
    QString className() const override;
    void updateValues(const VLTextGridCell &other) override;
    bool isEditable() const override { return false; }
    bool isSearchable() const override { return false; }

    // A list of the entry's indicators fills the icons (the first of each
    // kind only); any other value goes to the text cell and shows no icons.
    void setObjectValue(const QVariant &value) override;
    const QList<QImage> &images() const { return m_images; }
    // Where the notes icon is among the icons; noNotes without one.
    quint64 notesIndex() const { return m_notesIndex; }
    static constexpr quint64 noNotes = std::numeric_limits<quint64>::max();

    // The side of an icon: the smaller of ceil(11 × scale) and the cell
    // height less 2; icons follow each other 1 point apart.
    double iconSide(const QRectF &cellRect) const;
    QRectF iconRect(quint64 index, const QRectF &cellRect) const;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    // A mouse-down at the point (the view's coordinates) with its click
    // count: a double click on the notes icon opens the row's notes.
    bool mouseDownAtPoint(const QPointF &point, int clickCount, const QRectF &cellRect, QWidget *view);

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    QList<QImage> m_images;
    quint64 m_notesIndex = noNotes;
};
