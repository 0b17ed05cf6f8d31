// The cell of a column title in a grid's header: the title wraps, a selected
// column is tinted, and while the mouse is over the small button at the
// bottom-right corner it shows a down arrow for the column's pop-up menu.
// The row-header cell (VLFixedVerticalCell) shares the design through the
// static helpers below.
#pragma once

#include "VLTextGridCell.h"

class QMenu;

class VLHeaderGridCell : public VLTextGridCell
{
public:
    VLHeaderGridCell();
    ~VLHeaderGridCell() override;
    QString className() const override;

    // The menu the cell's button offers; shared with whoever built it.
    const std::shared_ptr<QMenu> &popupMenu() const { return m_popupMenu; }
    void setPopupMenu(const std::shared_ptr<QMenu> &menu) { m_popupMenu = menu; }
    // Set by the grid and the table while the mouse is over the button.
    bool mouseInButton() const { return m_mouseInButton; }
    void setMouseInButton(bool inButton) { m_mouseInButton = inButton; }
    // What the header shows: the column title.
    QString description() const { return stringValue(); }

    // The 11-point square at the cell rectangle's bottom-right corner.
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    // Narrower by the button on screen; the full width while printing.
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    // Tint when selected, the title centred in the height (one point higher), the arrow while
    // the mouse is over the button (never in print).
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    // The cell tracks nothing: it answers whether there is a menu for the
    // view that owns the cell to show.
    bool trackMouse(const QRectF &cellRect, QWidget *view) override;

    // The side of the menu button of header and row-header cells.
    static constexpr double headerButtonSide = 11;
    static QRectF headerButtonRect(const QRectF &cellRect);
    // Fills the cell with the selection tint when highlighted, lets the cell
    // draw its text in the drawing rectangle and adds the menu arrow.
    static void drawHeaderCell(VLTextGridCell &cell, bool highlighted, bool mouseInButton, const QRectF &cellRect,
        const QRectF &drawingRect, QWidget *view, QPainter &painter);
    // The drawing rectangle moved down so that the cell's title lies in the
    // middle of its height.
    static QRectF titleRectForDrawingRect(const VLTextGridCell &cell, const QRectF &drawingRect);

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    std::shared_ptr<QMenu> m_popupMenu;
    bool m_mouseInButton = false;
};
