#include "VLDayMatrix.h"

#include "VLControlsAccessibility.h"

#include <QMouseEvent>
#include <QPainter>

std::optional<bool> VLDayMatrixDelegate::matrixShouldChangeSelection(VLDayMatrix *, QMouseEvent *)
{
    return std::nullopt;
}

VLDayMatrix::VLDayMatrix(int rows, int columns, QWidget *parent)
    : VLMatrix(rows, columns, parent)
    , m_cells(size_t(std::max(rows, 0)) * size_t(std::max(columns, 0)))
{
    VLControlsAccessibilityInstall();
}

VLDayCell *VLDayMatrix::cellAt(int row, int column)
{
    return const_cast<VLDayCell *>(std::as_const(*this).cellAt(row, column));
}

const VLDayCell *VLDayMatrix::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= numberOfRows() || column >= numberOfColumns())
        return nullptr;
    return &m_cells[size_t(row) * size_t(numberOfColumns()) + size_t(column)];
}

VLDayCell *VLDayMatrix::selectedCell()
{
    return cellAt(selectedRow(), selectedColumn());
}

void VLDayMatrix::drawCell(QPainter &painter, int row, int column, const QRectF &frame, bool highlighted)
{
    VLDayCell cell = *cellAt(row, column);
    cell.setHighlighted(highlighted);
    cell.drawInteriorWithFrame(painter, frame);
}

bool VLDayMatrix::isCellEnabled(int row, int column) const
{
    const VLDayCell *cell = cellAt(row, column);
    return cell && cell->isEnabled();
}

void VLDayMatrix::mousePressEvent(QMouseEvent *event)
{
    if (m_delegate && m_delegate->matrixShouldChangeSelection(this, event) == false)
        return;
    VLMatrix::mousePressEvent(event);
}
