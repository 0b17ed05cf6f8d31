// Drags over a table: the type chosen, the row under the pointer handed to
// the subclass's hook with the operation, the mark the hook asks for, a drop
// handed to the other hook, and the mark cleared when the drag leaves.
#include "TableViewTestSupport.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>

#include <gtest/gtest.h>

namespace {

class DropTestTable : public TestTableView
{
public:
    using TestTableView::dragEnterEvent;
    using TestTableView::dragLeaveEvent;
    using TestTableView::dragMoveEvent;
    using TestTableView::dropEvent;

    VLTableDropMark answer = VLTableDropMark::OnRow;
    QString askedType;
    qint64 askedRow = -1;
    Qt::DropAction askedOperation = Qt::IgnoreAction;
    QString droppedType;

    VLTableDropMark acceptDropWithType(const QString &type, const QDropEvent *, Qt::DropAction &operation,
        qint64 &row) override
    {
        askedType = type;
        askedRow = row;
        askedOperation = operation;
        return answer;
    }
    bool performDropWithType(const QString &type, QDropEvent *) override
    {
        droppedType = type;
        return true;
    }
};

struct DropFixture : TableFixture {
    DropTestTable *dropTable = nullptr;
    DropFixture()
    {
        // A table of the drop hooks in place of the fixture's.
        dropTable = new DropTestTable;
        dropTable->showDocument(&document);
        scrollView.setDocumentView(dropTable);
        delete table;
        table = dropTable;
    }
    Qt::DropAction enter(QMimeData *data, const QPointF &at, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDragEnterEvent event(at.toPoint(), actions, data, Qt::LeftButton, Qt::NoModifier);
        dropTable->dragEnterEvent(&event);
        return event.dropAction();
    }
    Qt::DropAction move(QMimeData *data, const QPointF &at, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDragMoveEvent event(at.toPoint(), actions, data, Qt::LeftButton, Qt::NoModifier);
        dropTable->dragMoveEvent(&event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
};

} // namespace

TEST(TableViewDragging, TheHookGetsTheTypeRowAndOperation)
{
    DropFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    DropTestTable &table = *fixture.dropTable;
    QMimeData tasks;
    tasks.setData(VLTaskPBoardType, "GUID|3");
    const QRectF row2 = table.rectForRow(2);

    // Copy and move allowed: a move, asked for the row under the pointer.
    EXPECT_EQ(fixture.enter(&tasks, QPointF(40, row2.center().y())), Qt::MoveAction);
    EXPECT_EQ(table.askedType, VLTaskPBoardType);
    EXPECT_EQ(table.askedRow, 2);
    EXPECT_EQ(table.askedOperation, Qt::MoveAction);
    EXPECT_TRUE(table.draggingRect().intersects(row2));
    // Only copy allowed from outside.
    EXPECT_EQ(fixture.move(&tasks, QPointF(40, row2.center().y()), Qt::CopyAction), Qt::CopyAction);

    // An insertion line before row 0 lies at 0.5.
    table.answer = VLTableDropMark::InsertionLine;
    fixture.move(&tasks, QPointF(40, 3));
    EXPECT_EQ(table.askedRow, 0);
    EXPECT_EQ(table.draggingRect().y(), 0.5);
    EXPECT_EQ(table.draggingRect().height(), 2);

    // Tab-separated text from another program is tabular text.
    QMimeData text;
    text.setText(QStringLiteral("Design\t3d\nBuild\t5d\n"));
    fixture.move(&text, QPointF(40, row2.center().y()));
    EXPECT_EQ(table.askedType, VLTabularTextPBoardType);

    // A refusal answers none and takes the mark away.
    table.answer = VLTableDropMark::Refused;
    EXPECT_EQ(fixture.move(&tasks, QPointF(40, row2.center().y())), Qt::IgnoreAction);
    EXPECT_TRUE(table.draggingRect().isNull());

    // A type the table does not know is refused.
    QMimeData unknown;
    unknown.setData(QStringLiteral("application/x-unknown"), "x");
    table.askedType.clear();
    EXPECT_EQ(fixture.move(&unknown, QPointF(40, row2.center().y())), Qt::IgnoreAction);
    EXPECT_TRUE(table.askedType.isEmpty());
}

TEST(TableViewDragging, RowsBelowTheTableAndTheHeaderArea)
{
    DropFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    DropTestTable &table = *fixture.dropTable;
    QMimeData tasks;
    tasks.setData(VLTaskPBoardType, "GUID|3");
    // An empty row after the entries is that row; the hook decides.
    const qint64 emptyRow = table.entryCount() + 2;
    table.checkDragForType(VLTaskPBoardType, table.rectForRow(emptyRow).center(), nullptr);
    EXPECT_EQ(table.askedRow, emptyRow);
    // Over the header: only column types are considered.
    table.askedRow = -1;
    EXPECT_EQ(table.checkDragForType(VLTaskPBoardType, QPointF(40, -5), nullptr), Qt::IgnoreAction);
    EXPECT_EQ(table.askedRow, -1);
}

TEST(TableViewDragging, ADropGoesToTheHookAndLeavingClearsTheMark)
{
    DropFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    DropTestTable &table = *fixture.dropTable;
    QMimeData tasks;
    tasks.setData(VLTaskPBoardType, "GUID|3");
    const QPointF at(40, table.rectForRow(1).center().y());
    fixture.enter(&tasks, at);
    EXPECT_TRUE(table.draggingRect().isValid());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &tasks, Qt::LeftButton, Qt::NoModifier);
    table.dropEvent(&drop);
    EXPECT_EQ(table.droppedType, VLTaskPBoardType);
    EXPECT_TRUE(drop.isAccepted());
    // After the drop the selection shows again and no row is marked.
    EXPECT_FALSE(table.hideSelection());

    fixture.enter(&tasks, at);
    QDragLeaveEvent leave;
    table.dragLeaveEvent(&leave);
    EXPECT_FALSE(table.hideSelection());
}
