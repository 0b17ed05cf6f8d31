#include "VLHeaderGridCell.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

VLHeaderGridCell::VLHeaderGridCell()
{
    setWraps(true);
}

VLHeaderGridCell::~VLHeaderGridCell() = default;

QString VLHeaderGridCell::className() const
{
    return QStringLiteral("VLHeaderGridCell");
}

std::unique_ptr<VLTextGridCell> VLHeaderGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLHeaderGridCell>();
}

QRectF VLHeaderGridCell::headerButtonRect(const QRectF &cellRect)
{
    return QRectF(cellRect.x() + cellRect.width() - headerButtonSide,
        cellRect.y() + cellRect.height() - headerButtonSide, headerButtonSide, headerButtonSide);
}

QRectF VLHeaderGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    return headerButtonRect(cellRect);
}

QRectF VLHeaderGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    QRectF rect = VLTextGridCell::textRectForCellRect(cellRect);
    if (!printing())
        rect.setWidth(rect.width() - headerButtonSide);
    return rect;
}

void VLHeaderGridCell::drawHeaderCell(VLTextGridCell &cell, bool highlighted, bool mouseInButton,
    const QRectF &cellRect, const QRectF &drawingRect, QWidget *view, QPainter &painter)
{
    if (highlighted)
        painter.fillRect(cellRect, VLSelectionTintColor());
    cell.VLTextGridCell::drawWithFrame(drawingRect, view, painter);
    if (mouseInButton && !cell.printing())
        cell.drawDownArrowInRect(cell.buttonRectForCellRect(drawingRect), painter);
}

void VLHeaderGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    drawHeaderCell(*this, selected(), m_mouseInButton, cellRect, cellRect.translated(0, -1), view, painter);
}

bool VLHeaderGridCell::trackMouse(const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    return m_popupMenu != nullptr;
}
