// Editing a cell of the grid in place: the field editor opens over the cell,
// takes typed keys, and ends with Return (commit, one undo step, the plan
// recalculated), Escape (nothing written) or a refusal shown at the cell.
#include "GridCellDrawing.h"
#include "GridTestTable.h"

#include "VLErrorPopover.h"
#include "VLPopoverTextView.h"
#include "VLGridCellFormatter.h"
#include "VLScriptedUserInteraction.h"
#include "VLTaskColumns.h"
#include "VLTextView.h"

#include <QtGui/QTextDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The task table's entry creation: new tasks fill the rows up to an empty
// row that gets a value.
class GridEditingTable : public GridTestTable
{
public:
    using GridTestTable::GridTestTable;
    bool addEntries(qint64 count, qint64 row) override
    {
        return project() && project()->createTasks(quint64(count), row);
    }
    bool makesEntries() const override { return true; }
};

struct GridEditingFixture {
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent installed { &user };
    GridTestPlan plan;
    GridEditingTable grid;

    GridEditingFixture()
    {
        user.setDefaultAnswer({ true, 0, false });
        grid.showDocument(&plan.document);
        grid.resize(1400, 700);
        grid.show();
        plan.undoManager.runLoopPassEnded();
    }
    // The column of the field, under whichever of its names the table uses.
    qint64 column(const QString &identifier) const
    {
        const QString alternative = identifier == VLTaskName ? VLTaskNameForDisclosure
            : identifier == VLTaskDuration                   ? VLTaskDurationString
                                                             : identifier;
        const qint64 found = grid.indexOfColumnWithIdentifier(identifier);
        return found != VLGridNotFound ? found : grid.indexOfColumnWithIdentifier(alternative);
    }
    qint64 rowOfTask(const QString &name) const
    {
        for (qint64 row = 0; row < grid.entryCount(); ++row) {
            if (auto *task = dynamic_cast<VLTask *>(grid.entryAtIndex(row)); task && task->name() == name)
                return row;
        }
        return VLGridNotFound;
    }
    VLTask *task(qint64 row) const { return dynamic_cast<VLTask *>(grid.entryAtIndex(row)); }
    // Opens the editor with all text selected and types over it.
    void type(qint64 row, qint64 column, const QString &text)
    {
        grid.editColumn(column, row, nullptr, true);
        ASSERT_TRUE(grid.isEditing());
        QTest::keyClicks(grid.currentEditor(), text);
    }
    void press(Qt::Key key) { QTest::keyClick(grid.currentEditor(), key); }
    QString shown(qint64 row, qint64 column) const
    {
        return grid.dataCellAtIndex(column)->formatter()
            ? grid.dataCellAtIndex(column)->formatter()->stringForObjectValue(grid.valueForCellAtRow(row, column))
            : grid.valueForCellAtRow(row, column).toString();
    }
};

} // namespace

// Return commits what was typed as one undo step; the task and its
// successor are rescheduled, and undo brings every value back.
TEST(GridEditing, ReturnCommitsOneUndoableStepAndReschedules)
{
    struct Case {
        const char *name;
        QString column;
        // The text to type into the cell of the task's row.
        std::function<QString(GridEditingFixture &, qint64 row, qint64 column)> text;
        std::function<void(GridEditingFixture &, VLTask *task, VLTask *successor)> check;
    };
    const Case cases[] = {
        { "name", VLTaskName, [](auto &, qint64, qint64) { return QStringLiteral("Renamed task"); },
            [](auto &, VLTask *task, VLTask *) { EXPECT_EQ(task->name(), QStringLiteral("Renamed task")); } },
        { "duration", VLTaskDuration, [](auto &, qint64, qint64) { return QStringLiteral("3d"); },
            [](auto &, VLTask *task, VLTask *successor) {
                EXPECT_EQ(task->duration(), 3 * 8 * 60);
                EXPECT_GE(successor->start(), task->finish());
                EXPECT_EQ(dateFromVLDateTime(successor->start()).date(), QDate(2003, 1, 10));
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridEditingFixture f;
        ASSERT_TRUE(f.plan.loaded);
        const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
        const qint64 successorRow = f.rowOfTask(QStringLiteral("Related Task 1b"));
        const qint64 column = f.column(c.column);
        ASSERT_NE(row, VLGridNotFound);
        ASSERT_NE(successorRow, VLGridNotFound);
        ASSERT_NE(column, VLGridNotFound);
        VLTask *task = f.task(row);
        VLTask *successor = f.task(successorRow);
        const QString before = f.shown(row, column);
        const VLDateTime start = task->start(), finish = task->finish(), successorStart = successor->start();
        const QString name = task->name();
        const int undoSteps = f.plan.undoManager.undoCount();

        f.type(row, column, c.text(f, row, column));
        f.press(Qt::Key_Return);
        EXPECT_FALSE(f.grid.isEditing());
        EXPECT_EQ(VLErrorPopover::hideTimer(), nullptr);
        c.check(f, task, successor);
        EXPECT_EQ(f.grid.focusedCell(), (VLGridCoord { column, row }));
        f.plan.undoManager.runLoopPassEnded();
        EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);

        f.plan.undoManager.undo();
        EXPECT_EQ(f.shown(row, column), before);
        EXPECT_EQ(task->name(), name);
        EXPECT_EQ(task->start(), start);
        EXPECT_EQ(task->finish(), finish);
        EXPECT_EQ(successor->start(), successorStart);
    }
}

// Text the cell cannot read is refused at the cell: the popover shows, the
// editor stays with the text as typed, and nothing reaches the plan; Escape
// then closes the editor without writing, as it does for acceptable text.
TEST(GridEditing, RefusedTextAndEscapeKeepTheOldValue)
{
    struct Case {
        const char *name;
        QString column;
        QString text;
        bool refused;
    };
    const Case cases[] = {
        { "letters as a duration", VLTaskDuration, QStringLiteral("abc"), true },
        { "escape after a good duration", VLTaskDuration, QStringLiteral("9d"), false },
        { "escape after a name", VLTaskName, QStringLiteral("Never written"), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridEditingFixture f;
        ASSERT_TRUE(f.plan.loaded);
        const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
        const qint64 column = f.column(c.column);
        ASSERT_NE(column, VLGridNotFound);
        const QString before = f.shown(row, column);
        const int undoSteps = f.plan.undoManager.undoCount();
        const int beeps = f.user.beepCount();

        f.type(row, column, c.text);
        if (c.refused) {
            f.press(Qt::Key_Return);
            EXPECT_TRUE(f.grid.isEditing());
            EXPECT_EQ(f.grid.currentEditor()->toPlainText(), c.text);
            EXPECT_EQ(f.user.beepCount(), beeps + 1);
            EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown());
            EXPECT_FALSE(VLErrorPopover::sharedPopover()->errorView()->text().trimmed().isEmpty());
            EXPECT_EQ(f.shown(row, column), before);
        }
        f.press(Qt::Key_Escape);
        EXPECT_FALSE(f.grid.isEditing());
        EXPECT_FALSE(f.grid.currentEditor());
        EXPECT_EQ(VLErrorPopover::hideTimer(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([] { return !VLErrorPopover::sharedPopover()->isShown(); }));
        EXPECT_EQ(f.shown(row, column), before);
        f.plan.undoManager.runLoopPassEnded();
        EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps);
        // The next edit starts from the committed value with a fresh editor.
        f.grid.editColumn(column, row, nullptr, true);
        EXPECT_EQ(f.grid.currentEditor()->toPlainText(), f.grid.currentTextCell()->stringValue());
        EXPECT_NE(f.grid.currentEditor()->toPlainText(), c.text);
        EXPECT_FALSE(f.grid.currentEditor()->document()->isUndoAvailable());
        f.press(Qt::Key_Escape);
    }
}

// Tab commits and moves the focus to the next cell without opening the
// editor there; Back-tab moves back.
TEST(GridEditing, TabCommitsAndMovesTheFocus)
{
    GridEditingFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    const qint64 column = f.column(VLTaskName);
    ASSERT_LT(column + 1, f.grid.columnCount());
    f.type(row, column, QStringLiteral("Tabbed"));
    f.press(Qt::Key_Tab);
    EXPECT_EQ(f.task(row)->name(), QStringLiteral("Tabbed"));
    EXPECT_FALSE(f.grid.isEditing());
    EXPECT_EQ(f.grid.focusedCell(), (VLGridCoord { column + 1, row }));
    f.grid.editColumn(column + 1, row, nullptr, true);
    ASSERT_TRUE(f.grid.isEditing());
    QTest::keyClick(f.grid.currentEditor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.grid.focusedCell(), (VLGridCoord { column, row }));
}

// An empty row below the entries is edited as it is; text typed into it
// makes its entry (and those before it) when the edit ends, and the name
// lands on the new task. An edit without text makes nothing.
TEST(GridEditing, EditingAnEmptyRowCreatesTheEntry)
{
    GridEditingFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 entries = f.grid.entryCount();
    const qint64 row = entries + 2;
    const qint64 column = f.column(VLTaskName);
    // An edit without text makes nothing.
    f.grid.editColumn(column, row, nullptr, true);
    EXPECT_TRUE(f.grid.isEditing());
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.grid.entryCount(), entries);

    // Text makes the entries up to the row, the last one named by it.
    f.type(row, column, QStringLiteral("Fresh task"));
    EXPECT_EQ(f.grid.entryCount(), entries);
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.grid.entryCount(), entries + 3);
    ASSERT_NE(f.task(row), nullptr);
    EXPECT_EQ(f.task(row)->name(), QStringLiteral("Fresh task"));
    EXPECT_EQ(f.grid.rowCount(), entries + 3 + VLGridView::emptyRowCount);
}

// The editor covers the cell's text area at every scale, its text grows
// with the scale, and a scale change during the edit moves it along.
TEST(GridEditing, EditorSitsOverTheCellAtEveryScale)
{
    GridEditingFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1b"));
    const qint64 column = f.column(VLTaskName);
    const auto expectOverCell = [&](double scale) {
        SCOPED_TRACE(scale);
        const QRectF cellRect = f.grid.rectForCellAtRow(row, column);
        const QRectF textRect = f.grid.currentTextCell()->textRectForCellRect(cellRect);
        const QRect editor = f.grid.currentEditor()->geometry();
        EXPECT_EQ(editor.topLeft(), textRect.toAlignedRect().topLeft());
        EXPECT_GE(editor.width(), int(textRect.width()) - 1);
        EXPECT_LE(editor.bottom(), cellRect.bottom() + 1);
        const QRectF background = f.grid.currentEditorBgRect();
        EXPECT_TRUE(background.contains(cellRect));
        EXPECT_TRUE(background.contains(QRectF(editor)));
        EXPECT_TRUE(f.grid.lastEditRect().contains(background));
    };
    double baseSize = 0;
    for (const double scale : { 1.0, 2.0 }) {
        f.grid.setScaleFactor(scale);
        f.grid.editColumn(column, row, nullptr, false);
        ASSERT_TRUE(f.grid.isEditing());
        expectOverCell(scale);
        const double size = f.grid.currentEditor()->document()->size().height();
        if (scale == 1)
            baseSize = size;
        else
            EXPECT_GT(size, baseSize * 1.5);
        f.press(Qt::Key_Escape);
    }
    f.grid.setScaleFactor(1);
    f.grid.editColumn(column, row, nullptr, false);
    f.grid.setScaleFactor(2);
    ASSERT_TRUE(f.grid.isEditing());
    expectOverCell(2);
}

// While a name is edited the grid keeps the cell's button area drawn beside
// the editor: a summary's disclosure triangle in its place left of the text,
// nothing for a task without one, and never an arrow across the text.
TEST(GridEditing, EditedNameKeepsItsDisclosureTriangleBesideTheText)
{
    GridEditingFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 column = f.column(VLTaskName);
    ASSERT_NE(column, VLGridNotFound);
    qint64 summary = VLGridNotFound;
    for (qint64 row = 0; row < f.grid.entryCount() && summary == VLGridNotFound; ++row) {
        if (f.task(row)->summary() && f.task(row)->isExpanded() && f.task(row)->outlineLevel() > 0)
            summary = row;
    }
    ASSERT_NE(summary, VLGridNotFound);
    struct Case {
        const char *name;
        qint64 row;
        bool triangle;
    } cases[] = { { "summary", summary, true }, { "task", f.rowOfTask(QStringLiteral("Related Task 1a")), false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.grid.selectCellAtRow(c.row, column, false);
        f.grid.editColumn(column, c.row, nullptr, true);
        ASSERT_TRUE(f.grid.isEditing());
        const QRectF cellRect = f.grid.rectForCellAtRow(c.row, column);
        const QRectF text = f.grid.dataCellAtIndex(column)->textRectForCellRect(cellRect);
        // The grid alone, without the editor widget on it.
        QImage image(f.grid.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        f.grid.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        EXPECT_FALSE(gridCellHasDarkInk(image, text.adjusted(1, 1, -1, -1)));
        const QRectF button(cellRect.x() + 1, cellRect.y() + 1, text.x() - cellRect.x() - 1, cellRect.height() - 2);
        EXPECT_EQ(gridCellHasDarkInk(image, button), c.triangle);
        f.press(Qt::Key_Escape);
        EXPECT_FALSE(f.grid.isEditing());
    }
}
