#include "VLHeaderGridCell.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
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
    cell.VLTextGridCell::drawWithFrame(titleRectForDrawingRect(cell, drawingRect), view, painter);
    if (mouseInButton && !cell.printing())
        cell.drawDownArrowInRect(cell.buttonRectForCellRect(drawingRect), painter);
}

QRectF VLHeaderGridCell::titleRectForDrawingRect(const VLTextGridCell &cell, const QRectF &drawingRect)
{
    // Titles are laid out from the top; a header taller than its title
    // shows it in the middle, as column titles are read against the row.
    const QList<VLTextGridCell::TextLine> lines = cell.layoutLinesForSize(cell.containerSizeForCellRect(drawingRect));
    if (lines.isEmpty())
        return drawingRect;
    double used = 0;
    for (const VLTextGridCell::TextLine &line : lines)
        used = std::max(used, line.used.y() + line.used.height());
    const double free = cell.textRectForCellRect(drawingRect).height() - used * cell.scaleFactor();
    return free > 1 ? drawingRect.translated(0, std::floor(free / 2)) : drawingRect;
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
