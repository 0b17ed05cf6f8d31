// A yes/no value shown as a small box with a check mark. The cell is never
// edited as text: a click in the box, or space, Return or Enter while the
// cell is focused, toggles the value and commits it to the row's entry
// through the grid. Any value but a number counts as unchecked.
#pragma once

#include "VLTextGridCell.h"

class VLCheckBoxGridCell : public VLTextGridCell
{
public:
    VLCheckBoxGridCell();
    QString className() const override;
    bool isEditable() const override { return false; }
    bool isSearchable() const override { return false; }

    // Whether the value is a number whose boolean is true.
    static bool isCheckedValue(const QVariant &value);
    bool isChecked() const { return isCheckedValue(objectValue()); }

    // The box: floor(9 × scale) points square, centred, 4 points before the
    // right edge, or 3 points after the left edge by the paragraph alignment.
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;

    // Stores and answers the negation of the value (YES for a value that is
    // not a number).
    QVariant toggleValue(const QVariant &value);
    QVariant toggleObjectValue() { return toggleValue(objectValue()); }

    // A mouse-down at the point (the view's coordinates) in the cell
    // rectangle: inside the box the value toggles and goes to the focused
    // cell of the grid the view is; answers whether the cell took the click.
    bool trackMouseAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view);
    // A key with the text typed while the cell is focused: space, Return,
    // line feed and Enter toggle; answers whether the cell took the key.
    bool keyDownWithText(const QString &text, const QRectF &cellRect, QWidget *view);

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    // Rows below the last entry show nothing and take no clicks.
    bool takesInput(QWidget *view) const;
    void commitToView(const QVariant &value, const QRectF &cellRect, QWidget *view);
};
