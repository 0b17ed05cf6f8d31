// A list of table columns edited by dragging: rows are reordered by dragging
// them between rows, and taken out by dragging them off the list and letting
// go there (the owner is asked first). The owner keeps the columns; the list
// only tells it what the user did, and the owner fills it anew. Used for the
// print preview's repeating columns and for managing a table's columns.
#pragma once

#include <QtWidgets/QListWidget>

#include <functional>

class VLColumnsTableView : public QListWidget
{
public:
    explicit VLColumnsTableView(QWidget *parent = nullptr);

    void setColumnTitles(const QStringList &titles);
    QStringList columnTitles() const;
    // The selected rows, ascending.
    QList<qsizetype> selectedRows() const;

    // Rows dragged off the list and let go there: whether they go. Without
    // a handler they stay.
    std::function<bool(const QList<qsizetype> &rows)> shouldDeleteRows;
    // Rows dragged between rows: the row before which they go.
    std::function<void(const QList<qsizetype> &rows, qsizetype toRow)> moveRows;
    // Rows of another list of the same owner dropped between rows: the row
    // before which they go. Without a handler such drops are refused.
    std::function<void(VLColumnsTableView *source, const QList<qsizetype> &rows, qsizetype toRow)> insertRowsFrom;

    // Where a drop at the viewport point would put the rows: the row before
    // which they go, or -1 on a row's middle, which is refused.
    qsizetype dropRowAt(const QPoint &viewportPoint) const;
    // A drag of the rows that ended at the global point with the action:
    // removes them when it ended off the list. Answers whether they went.
    bool dragEnded(const QList<qsizetype> &rows, Qt::DropAction action, const QPoint &globalPoint);
    // The rows of the drag in progress that started here, ascending.
    const QList<qsizetype> &dragRows() const { return m_dragRows; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The list the drag came from, when it takes part: this one, or a
    // partner whose rows this one inserts.
    VLColumnsTableView *dragSource(const QDropEvent *event) const;

    QList<qsizetype> m_dragRows;
};
