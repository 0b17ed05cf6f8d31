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

protected:
    void drawCell(QPainter &painter, int row, int column, const QRectF &frame, bool highlighted) override;
    bool isCellEnabled(int row, int column) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::vector<VLDayCell> m_cells;
    VLDayMatrixDelegate *m_delegate = nullptr;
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
