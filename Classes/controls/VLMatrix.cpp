#include "VLMatrix.h"

#include "VLControlColors.h"
#include "VLControlsAccessibility.h"
#include "VLFocusRing.h"
#include "VLOutlineRowFocus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

VLMatrix::VLMatrix(int rows, int columns, QWidget *parent)
    : QWidget(parent)
    , m_rows(std::max(rows, 0))
    , m_columns(std::max(columns, 0))
{
    setFocusPolicy(Qt::StrongFocus);
}

QSize VLMatrix::cellSize() const
{
    if (m_cellSize.isValid())
        return m_cellSize;
    const QFontMetrics metrics(font());
    // Room for a short weekday name or a two-digit day with a margin.
    return QSize(metrics.horizontalAdvance(QStringLiteral("Www")) + 8, metrics.height() + 6);
}

void VLMatrix::setCellSize(const QSize &size)
{
    m_cellSize = size;
    updateGeometry();
    update();
}

QSize VLMatrix::sizeHint() const
{
    const QSize cell = cellSize();
    return QSize(cell.width() * m_columns, cell.height() * m_rows);
}

void VLMatrix::selectCell(int row, int column)
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        row = column = -1;
    const bool changed = row != m_selectedRow || column != m_selectedColumn;
    m_selectedRow = row;
    m_selectedColumn = column;
    update();
    if (changed)
        VLControlsAccessibilityNotifySelection(this);
}

QRect VLMatrix::cellFrame(int row, int column) const
{
    const QSize cell = cellSize();
    return QRect(column * cell.width(), row * cell.height(), cell.width(), cell.height());
}

bool VLMatrix::getRow(int *row, int *column, const QPoint &point) const
{
    const QSize cell = cellSize();
    if (point.x() < 0 || point.y() < 0 || cell.isEmpty())
        return false;
    const int r = point.y() / cell.height();
    const int c = point.x() / cell.width();
    if (r >= m_rows || c >= m_columns)
        return false;
    *row = r;
    *column = c;
    return true;
}

bool VLMatrix::isCellEnabled(int, int) const
{
    return true;
}

void VLMatrix::sendAction()
{
    if (m_action)
        m_action(this);
}

void VLMatrix::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column)
            drawCell(painter, row, column, cellFrame(row, column),
                     row == m_selectedRow && column == m_selectedColumn);
    }
    // The selected cell shows where the arrows go; the ring that keys reach the grid.
    if (VLFocusRing::shows(this))
        VLFocusRing::draw(painter, QRectF(QPointF(0, 0), QSizeF(sizeHint())) & QRectF(rect()), 2,
                          VLControlColors::controlBackgroundColor());
}

void VLMatrix::mousePressEvent(QMouseEvent *event)
{
    if (!VLTakeFocusForClick(this))
        return;
    int row = 0;
    int column = 0;
    if (event->button() != Qt::LeftButton || !getRow(&row, &column, event->position().toPoint())
        || !isCellEnabled(row, column))
        return;
    selectCell(row, column);
    sendAction();
}

void VLMatrix::keyPressEvent(QKeyEvent *event)
{
    int row = std::max(m_selectedRow, 0);
    int column = std::max(m_selectedColumn, 0);
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(column - 1, 0);
        break;
    case Qt::Key_Right:
        column = std::min(column + 1, m_columns - 1);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, m_rows - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_selectedRow >= 0)
            sendAction();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (isCellEnabled(row, column))
        selectCell(row, column);
}
