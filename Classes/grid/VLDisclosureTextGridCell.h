// The outline name of a row: the text is indented by the row's outline level
// and summary rows get a triangle that expands or collapses them. The value
// comes from the entry as a marker ("VLO" expanded summary, "VLC" collapsed
// summary, "VLN" no triangle), four digits holding the level plus 1000 and
// the name; any other value is plain text at level 0.
#pragma once

#include "VLTextGridCell.h"

class VLDisclosureTextGridCell : public VLTextGridCell
{
public:
    VLDisclosureTextGridCell();
    QString className() const override;
    void updateValues(const VLTextGridCell &other) override;
    bool drawsArrow() const override { return true; }
    // The cell's button beside the field editor is its disclosure triangle,
    // drawn as the cell draws it; a task without one shows nothing there.
    void drawDownArrowInRect(const QRectF &rect, QPainter &painter) const override;

    void setObjectValue(const QVariant &value) override;
    bool showDisclosureButton() const { return m_showDisclosureButton; }
    void setShowDisclosureButton(bool show) { m_showDisclosureButton = show; }
    bool isOpen() const { return m_isOpen; }
    void setIsOpen(bool open) { m_isOpen = open; }
    qint64 indentLevel() const { return m_indentLevel; }
    void setIndentLevel(qint64 level) { m_indentLevel = level; }

    // floor(level × 10 × scale + 13 × min(scale, 1)).
    double indent() const;
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    // The indent left of the text; the zero rectangle without a triangle.
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    // A 7-point triangle (smaller below scale 1) 2 points before the end of
    // the button rectangle: pointing right when closed, down when open.
    QPolygonF disclosureArrowInRect(const QRectF &buttonRect, bool open) const;
    void drawDisclosureArrowInRect(const QRectF &buttonRect, bool open, QPainter &painter) const;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;

    // The click on the triangle, tracked by the grid as press, moves and
    // release (points in the view's coordinates). A press in the text is
    // left to the grid (false); elsewhere outside the triangle it is
    // swallowed (true); on the triangle the cell tracks until the release.
    bool mouseDownAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view);
    bool isTrackingButton() const { return m_tracking; }
    void mouseDraggedToPoint(const QPointF &point);
    // Ends the tracking: released on the triangle of an enabled cell, the
    // grid expands or collapses the row (true); a disabled cell or no view
    // answers false; released elsewhere nothing happens (true).
    bool mouseUpAtPoint(const QPointF &point);

    static QColor arrowColor();

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    bool m_showDisclosureButton = false;
    bool m_isOpen = false;
    qint64 m_indentLevel = 0;
    bool m_tracking = false;
    QPointF m_lastTrackedPoint;
};
