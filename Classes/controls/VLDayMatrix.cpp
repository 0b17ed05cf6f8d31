#include "VLDayMatrix.h"

#include "VLControlsAccessibility.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <QPainter>

std::optional<bool> VLDayMatrixDelegate::matrixShouldChangeSelection(VLDayMatrix *, QMouseEvent *)
{
    return std::nullopt;
}

VLDayMatrix::VLDayMatrix(int rows, int columns, QWidget *parent)
    : VLMatrix(rows, columns, parent)
    , m_cells(size_t(std::max(rows, 0)) * size_t(std::max(columns, 0)))
    , m_chosen(m_cells.size(), false)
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
    cell.setHighlighted(m_multiple ? isCellSelected(row, column) : highlighted);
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
    int row = 0;
    int column = 0;
    if (!m_multiple || event->button() != Qt::LeftButton || !getRow(&row, &column, event->position().toPoint())
        || !isCellEnabled(row, column)) {
        VLMatrix::mousePressEvent(event);
        if (m_multiple && selectedRow() >= 0) {
            deselectAllCells();
            setCellSelected(selectedRow(), selectedColumn(), true);
        }
        return;
    }
    const int index = row * numberOfColumns() + column;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
        m_chosen[size_t(index)] = !m_chosen[size_t(index)];
    } else if ((modifiers & Qt::ShiftModifier) && m_anchor >= 0) {
        std::fill(m_chosen.begin(), m_chosen.end(), false);
        for (int i = std::min(m_anchor, index); i <= std::max(m_anchor, index); ++i)
            m_chosen[size_t(i)] = isCellEnabled(i / numberOfColumns(), i % numberOfColumns());
    } else {
        std::fill(m_chosen.begin(), m_chosen.end(), false);
        m_chosen[size_t(index)] = true;
    }
    if (!(modifiers & Qt::ShiftModifier))
        m_anchor = index;
    // The clicked cell is where the arrows go on from.
    VLMatrix::mousePressEvent(event);
}

void VLDayMatrix::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_delegate && m_delegate->matrixShouldChangeSelection(this, nullptr) == false)
            return;
        break;
    default:
        break;
    }
    const int row = selectedRow();
    const int column = selectedColumn();
    VLMatrix::keyPressEvent(event);
    if (m_multiple && (row != selectedRow() || column != selectedColumn())) {
        // Taking the choice away forgets where the arrow went: keep it.
        const int newRow = selectedRow();
        const int newColumn = selectedColumn();
        deselectAllCells();
        setCellSelected(newRow, newColumn, true);
        sendAction();
    }
}

bool VLDayMatrix::isCellSelected(int row, int column) const
{
    if (!cellAt(row, column))
        return false;
    if (!m_multiple)
        return row == selectedRow() && column == selectedColumn();
    return m_chosen[size_t(row * numberOfColumns() + column)];
}

void VLDayMatrix::setCellSelected(int row, int column, bool selected)
{
    if (!cellAt(row, column))
        return;
    if (!m_multiple) {
        if (selected)
            selectCell(row, column);
        else if (row == selectedRow() && column == selectedColumn())
            selectCell(-1, -1);
        return;
    }
    m_chosen[size_t(row * numberOfColumns() + column)] = selected;
    if (selected) {
        m_anchor = row * numberOfColumns() + column;
        selectCell(row, column);
    }
    update();
}

std::vector<int> VLDayMatrix::selectedIndexes() const
{
    std::vector<int> indexes;
    for (int row = 0; row < numberOfRows(); ++row) {
        for (int column = 0; column < numberOfColumns(); ++column) {
            if (isCellSelected(row, column))
                indexes.push_back(row * numberOfColumns() + column);
        }
    }
    return indexes;
}

void VLDayMatrix::deselectAllCells()
{
    std::fill(m_chosen.begin(), m_chosen.end(), false);
    m_anchor = -1;
    selectCell(-1, -1);
}

bool VLDayMatrix::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int row = 0;
        int column = 0;
        const VLDayCell *cell = getRow(&row, &column, help->pos()) ? cellAt(row, column) : nullptr;
        const QString tip = cell && !cell->toolTip().isEmpty() ? cell->toolTip() : toolTip();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, cellFrame(row, column));
        return true;
    }
    return VLMatrix::event(event);
}
