// A grid of equally sized cells of which one is selected: arrows move the
// selection, Enter or Space sends the action, a click takes the focus first
// and then selects the cell under it. Takes the focus only while enabled and
// shows it with a ring around the cells.
#pragma once

#include <QWidget>

#include <functional>

class QPainter;

class VLMatrix : public QWidget
{
public:
    VLMatrix(int rows, int columns, QWidget *parent = nullptr);

    int numberOfRows() const { return m_rows; }
    int numberOfColumns() const { return m_columns; }
    // The size of one cell; by default it follows the font.
    QSize cellSize() const;
    void setCellSize(const QSize &size);

    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    // Selects a cell (-1, -1 for none) without sending the action.
    void selectCell(int row, int column);
    // The cell under point, or false when point lies outside every cell.
    bool getRow(int *row, int *column, const QPoint &point) const;
    QRect cellFrame(int row, int column) const;

    void setAction(std::function<void(VLMatrix *)> action) { m_action = std::move(action); }

    QSize sizeHint() const override;

protected:
    virtual void drawCell(QPainter &painter, int row, int column, const QRectF &frame, bool highlighted) = 0;
    virtual bool isCellEnabled(int row, int column) const;
    void sendAction();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_rows;
    int m_columns;
    QSize m_cellSize;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    std::function<void(VLMatrix *)> m_action;
};
