// The grid of the network diagram, kept apart from any widget: every task
// reachable from the project summary gets one box in a cell of a grid of
// rows and columns, placed by a walk along the outline and the successor
// links. A summary's children start in the summary's row, one column to its
// right; a task's first successor continues its row and every further one
// opens a new row directly below; a box already placed that a later
// predecessor needs further right is pushed right together with the rest of
// its row (and the rows hanging off the moved boxes). Visible tasks the walk
// does not reach (their only predecessors are hidden siblings, or they sit in
// a cycle of siblings) are placed afterwards in rows of their own, so no
// visible task is missing from the diagram.
//
// The layout is never edited: every change of tasks, links, visibility or
// the relevant settings lays the project out again. Rows are a linked list
// and cells are sparse (a row keeps its boxes in column order and only a
// cell count), so inserting rows and pushing boxes costs what it moves, not
// what the grid holds; boxes are found by task through a hash.
//
// Geometry: every box has the size of the standard box style at the scale
// factor, cells are one cell spacing apart and the first cell is one spacing
// from the top left corner. Rectangles are those of the full grid; a view
// that hides the project summary box (column 0) shifts everything left by
// columnPitch() itself.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QtGlobal>

#include <memory>

class VLLink;
class VLPlanServices;
class VLTask;

// Box, spacing and summary-mark sizes at a scale factor. Box sides and the
// spacing are odd so lines through their middle fall on whole points.
struct VLNetworkMetrics {
    QSize boxSize;
    qint64 cellSpacing = 21;
    qint64 summaryClosureSize = 10;

    // styleBoxSize is the standard box style's size (220 by 60 unless a
    // style says otherwise).
    static VLNetworkMetrics forScale(double scaleFactor, QSizeF styleBoxSize);
    // The sizes at scale 1.
    static VLNetworkMetrics unscaled(QSizeF styleBoxSize);
};

// A cell of the grid; row and column -1 for none.
struct VLNetworkCell {
    qint64 row = -1;
    qint64 column = -1;
    bool isValid() const { return row >= 0 && column >= 0; }
    bool operator==(const VLNetworkCell &) const = default;
};

class VLNetworkLayout
{
public:
    VLNetworkLayout();
    ~VLNetworkLayout();
    VLNetworkLayout(const VLNetworkLayout &) = delete;
    VLNetworkLayout &operator=(const VLNetworkLayout &) = delete;

    // ---- Layout ----
    // Lays the project out from its summary task (always in cell (0, 0),
    // also when the view hides it), then computes the rectangles and the
    // links. The tasks are read, never changed; the layout holds them
    // without owning them, so lay out again (or clear()) before a task it
    // shows goes away.
    void layoutProject(const VLPlanServices &project);
    // The same for an outline given by its root and its links (tests, print).
    void layoutFromProjectTask(VLTask *projectTask, const QList<VLLink *> &links);
    // No boxes, no rows, no links.
    void clear();

    // ---- Scale and sizes ----
    // Rectangles and links follow the factor; the grid does not change.
    void setScaleFactor(double scaleFactor);
    double scaleFactor() const;
    // The standard box style's size; 220 by 60 until set.
    void setStyleBoxSize(QSizeF styleBoxSize);
    QSizeF styleBoxSize() const;
    const VLNetworkMetrics &metrics() const;
    QSize boxSize() const;
    qint64 cellSpacing() const;
    qint64 summaryClosureSize() const;
    // The distance from one column's (row's) start to the next one's.
    qint64 columnPitch() const;
    qint64 rowPitch() const;
    // The size the grid needs: right edge of the widest row's last cell, two
    // spacings below the last row; at least two spacings wide.
    QSizeF frameSize() const;

    // ---- Grid ----
    qint64 rowCount() const;
    // The largest cell count of any row.
    qint64 columnCount() const;
    // Cells of a row (trailing ones may be empty); 0 outside the grid.
    qint64 numberOfColumnsInRow(qint64 row) const;
    // The tasks that have a box, in placement order (the project summary
    // first); previous/next item and hit testing follow this order.
    const QList<VLTask *> &boxes() const;
    qint64 numberOfBoxes() const;
    bool hasBox(const VLTask *task) const;
    VLNetworkCell cellOfTask(const VLTask *task) const;
    // The task in a cell, or nullptr (an empty cell, or outside the grid).
    VLTask *taskAt(qint64 row, qint64 column) const;
    VLTask *taskAt(VLNetworkCell cell) const { return taskAt(cell.row, cell.column); }

    // ---- Keyboard navigation within a row ----
    // First non-empty cell; the cell count when all are empty; 0 for no cells.
    qint64 firstValidColumnIndex(qint64 row) const;
    // Last non-empty cell among 1 .. count - 1 (cell 0 is not tested, 0 when
    // none holds a box); -1 for a row without cells.
    qint64 lastValidColumnIndex(qint64 row) const;
    // The next non-empty cell right of x, clamped to the first and last valid ones.
    qint64 nextValidColumnIndexForIndex(qint64 row, qint64 x) const;
    // The previous non-empty cell left of x, clamped likewise.
    qint64 priorValidColumnIndexForIndex(qint64 row, qint64 x) const;
    // x when its cell holds a box, else the prior valid cell, else the next one.
    qint64 validColumnIndexForIndex(qint64 row, qint64 x) const;

    // ---- Geometry ----
    // The box of a task in grid coordinates; null when it has none.
    QRectF boxRect(const VLTask *task) const;
    QRectF cellRect(qint64 row, qint64 column) const;
    // The task whose box contains the point (grid coordinates), or nullptr.
    VLTask *taskAtPoint(QPointF point) const;
    // The tasks whose boxes meet the rectangle, in placement order.
    QList<VLTask *> tasksInRect(const QRectF &rect) const;

    // ---- Links ----
    // The links whose two tasks have boxes, sorted by the top of their frame
    // (the union of the two boxes); drawing may stop at the first link whose
    // frame starts below the area drawn.
    const QList<VLLink *> &links() const;
    QRectF linkFrame(const VLLink *link) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
