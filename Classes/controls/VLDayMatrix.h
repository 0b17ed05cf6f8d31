// A grid of day cells whose delegate may refuse a click before the selection
// changes; the calendar dialogs use one row of weekdays (VLWeekdayMatrix) and
// a month grid (VLDayOfMonthMatrix).
#pragma once

#include "VLDayCell.h"
#include "VLMatrix.h"

#include <optional>
#include <vector>

class QMouseEvent;
class VLDayMatrix;

class VLDayMatrixDelegate
{
public:
    virtual ~VLDayMatrixDelegate() = default;
    // No answer (the default) lets every click through; false drops the click.
    // An arrow key that would move the selection asks too, without an event.
    virtual std::optional<bool> matrixShouldChangeSelection(VLDayMatrix *matrix, QMouseEvent *event);
};

class VLDayMatrix : public VLMatrix
{
public:
    VLDayMatrix(int rows, int columns, QWidget *parent = nullptr);

    VLDayMatrixDelegate *delegate() const { return m_delegate; }
    void setDelegate(VLDayMatrixDelegate *delegate) { m_delegate = delegate; }

    // The cell at row, column (row-major); null outside the grid.
    VLDayCell *cellAt(int row, int column);
    const VLDayCell *cellAt(int row, int column) const;
    VLDayCell *selectedCell();

    // Several cells chosen at once: a Ctrl-click adds or takes away one
    // cell, a Shift-click the cells from the last one clicked; a plain click
    // or an arrow key chooses one. Off by default (one cell, the matrix's
    // selected cell).
    bool allowsMultipleSelection() const { return m_multiple; }
    void setAllowsMultipleSelection(bool allows) { m_multiple = allows; }
    bool isCellSelected(int row, int column) const;
    void setCellSelected(int row, int column, bool selected);
    // Row-major indexes of the chosen cells, in order.
    std::vector<int> selectedIndexes() const;
    void deselectAllCells();

protected:
    void drawCell(QPainter &painter, int row, int column, const QRectF &frame, bool highlighted) override;
    bool isCellEnabled(int row, int column) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A cell's own tool tip where it has one.
    bool event(QEvent *event) override;

private:
    std::vector<VLDayCell> m_cells;
    VLDayMatrixDelegate *m_delegate = nullptr;
    bool m_multiple = false;
    std::vector<bool> m_chosen;
    int m_anchor = -1;
};

class VLWeekdayMatrix : public VLDayMatrix
{
public:
    explicit VLWeekdayMatrix(QWidget *parent = nullptr)
        : VLDayMatrix(1, 7, parent)
    {
    }
};

class VLDayOfMonthMatrix : public VLDayMatrix
{
public:
    explicit VLDayOfMonthMatrix(QWidget *parent = nullptr)
        : VLDayMatrix(6, 7, parent)
    {
    }
};
