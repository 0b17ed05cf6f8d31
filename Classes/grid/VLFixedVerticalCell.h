// The cell of a row number in a grid's row indicator: one line, tinted when
// its row is selected or focused, with the same menu button as the column
// header cells (VLHeaderGridCell).
#pragma once

#include "VLTextGridCell.h"

class QMenu;

class VLFixedVerticalCell : public VLTextGridCell
{
public:
    VLFixedVerticalCell();
    ~VLFixedVerticalCell() override;
    QString className() const override;

    const std::shared_ptr<QMenu> &popupMenu() const { return m_popupMenu; }
    void setPopupMenu(const std::shared_ptr<QMenu> &menu) { m_popupMenu = menu; }
    bool mouseInButton() const { return m_mouseInButton; }
    void setMouseInButton(bool inButton) { m_mouseInButton = inButton; }

    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    bool trackMouse(const QRectF &cellRect, QWidget *view) override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    std::shared_ptr<QMenu> m_popupMenu;
    bool m_mouseInButton = false;
};
