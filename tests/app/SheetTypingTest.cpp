// Typing into the sheets of the document window as a user does: a click on
// a cell, keys, Tab and Return.
#include "DocumentWindowTestSupport.h"
#include "VLAssignmentTableView.h"
#include "VLCellStyle.h"
#include "VLDurationTextGridCell.h"
#include "VLFixedVerticalCell.h"
#include "VLFontSubstitution.h"
#include "VLNewAssignmentsController.h"
#include "VLPointPaintDevice.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTextView.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

qint64 columnOf(VLGridView *grid, std::initializer_list<QString> identifiers)
{
    for (const QString &identifier : identifiers) {
        const qint64 column = grid->indexOfColumnWithIdentifier(identifier);
        if (column != VLGridNotFound)
            return column;
    }
    return VLGridNotFound;
}

// A user's click on the cell: the first selects, typing starts the edit.
void clickCell(VLGridView *grid, qint64 row, qint64 column)
{
    grid->scrollCellToVisible(grid->cellIndexForRow(row, column));
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->rectForCellAtRow(row, column).center().toPoint());
}

// Each key to the widget that has the focus then, as the window system
// sends it: the first key of an edit opens the editor.
void typeKeys(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

// A new user's first act: text typed into an empty row below the entries
// becomes a new entry named by it, in one undo step; Tab goes on to the next
// cell of that entry, and what is typed there is its value too.
TEST(SheetTyping, TextTypedIntoAnEmptyRowMakesTheEntry)
{
    struct Case {
        const char *name;
        int view;
        QString nameColumn;
        QString nameValue; // the column that holds the plain name
        QString nextColumn;
        QString nextTyped;
        QString nextValue;
    };
    const Case cases[] = {
        { "task", 0, VLTaskNameForDisclosure, VLTaskName, VLTaskDurationString, QStringLiteral("3"), QStringLiteral("3 d") },
        { "resource", 5, VLResourceName, VLResourceName, VLResourceType, QStringLiteral("Material"),
            QString::number(qint32(VLResourceKind::Material)) },
    };
    OpenWindow w;
    VLUndoManager &undo = w.plan.document.undoManager();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        w.controller->showView(row.view);
        VLGridView *grid = w.grid();
        ASSERT_TRUE(grid);
        const qint64 nameColumn = columnOf(grid, { row.nameColumn });
        ASSERT_NE(nameColumn, VLGridNotFound);
        ASSERT_EQ(columnOf(grid, { row.nextColumn }), nameColumn + 1);
        const qint64 entries = grid->entryCount();
        undo.runLoopPassEnded();

        // Typed and confirmed: one new entry, taken back by one undo.
        clickCell(grid, entries, nameColumn);
        typeKeys(QStringLiteral("Order the crates"));
        ASSERT_TRUE(grid->isEditing());
        pressKey(Qt::Key_Return);
        undo.runLoopPassEnded();
        ASSERT_EQ(grid->entryCount(), entries + 1);
        ASSERT_TRUE(grid->entryAtIndex(entries));
        EXPECT_EQ(grid->entryAtIndex(entries)->valueForColumn(row.nameValue).toString(),
            QStringLiteral("Order the crates"));
        undo.undo();
        EXPECT_EQ(grid->entryCount(), entries);

        // Typed, Tab, typed again: both texts land in the one new entry.
        clickCell(grid, entries, nameColumn);
        typeKeys(QStringLiteral("Pack the books"));
        pressKey(Qt::Key_Tab);
        undo.runLoopPassEnded();
        ASSERT_EQ(grid->entryCount(), entries + 1);
        EXPECT_EQ(grid->focusedCell(), (VLGridCoord { nameColumn + 1, entries }));
        typeKeys(row.nextTyped);
        pressKey(Qt::Key_Return);
        undo.runLoopPassEnded();
        VLEntry *entry = grid->entryAtIndex(entries);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->valueForColumn(row.nameValue).toString(), QStringLiteral("Pack the books"));
        EXPECT_EQ(entry->valueForColumn(row.nextColumn).toString(), row.nextValue);
        EXPECT_EQ(grid->entryCount(), entries + 1);

        // A click and Escape make nothing.
        clickCell(grid, entries + 1, nameColumn);
        typeKeys(QStringLiteral("x"));
        pressKey(Qt::Key_Escape);
        undo.runLoopPassEnded();
        EXPECT_EQ(grid->entryCount(), entries + 1);
    }
}

// Values typed one after another into one cell, each edit opened as a user
// opens it: each typed value is the value, never joined to the one before.
TEST(SheetTyping, EachTypedDurationReplacesTheLastOne)
{
    OpenWindow w;
    w.controller->showView(0);
    VLGridView *grid = w.grid();
    ASSERT_TRUE(grid);
    const qint64 column = columnOf(grid, { VLTaskDurationString, VLTaskDuration });
    ASSERT_NE(column, VLGridNotFound);
    qint64 row = VLGridNotFound;
    for (qint64 r = 0; r < grid->entryCount() && row == VLGridNotFound; ++r) {
        auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(r));
        if (task && !task->summary() && task->duration() > 0)
            row = r;
    }
    ASSERT_NE(row, VLGridNotFound);
    auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row));
    enum class Opened { Typing, DoubleClick, ReturnKey };
    struct Case {
        const char *typed;
        Opened opened;
        qint64 minutes;
    };
    const Case cases[] = { { "2", Opened::Typing, 2 * 8 * 60 }, { "3", Opened::Typing, 3 * 8 * 60 },
        { "4", Opened::Typing, 4 * 8 * 60 }, { "2", Opened::DoubleClick, 2 * 8 * 60 },
        { "3", Opened::DoubleClick, 3 * 8 * 60 }, { "4", Opened::DoubleClick, 4 * 8 * 60 },
        { "1w", Opened::ReturnKey, 5 * 8 * 60 }, { "3d", Opened::ReturnKey, 3 * 8 * 60 } };
    clickCell(grid, row, column);
    for (const Case &typing : cases) {
        SCOPED_TRACE(typing.typed);
        SCOPED_TRACE(int(typing.opened));
        const QPoint center = grid->rectForCellAtRow(row, column).center().toPoint();
        if (typing.opened == Opened::DoubleClick)
            QTest::mouseDClick(grid, Qt::LeftButton, {}, center);
        else if (typing.opened == Opened::ReturnKey)
            pressKey(Qt::Key_Return);
        typeKeys(QString::fromLatin1(typing.typed));
        ASSERT_TRUE(grid->isEditing());
        pressKey(Qt::Key_Return);
        w.plan.document.undoManager().runLoopPassEnded();
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(task->duration(), typing.minutes);
        EXPECT_EQ(grid->focusedCell(), (VLGridCoord { column, row }));
    }
}

// The editor shows the text where and as large as the cell drew it: editing
// starts without the text shrinking or jumping, at every zoom.
TEST(SheetTyping, TheEditorShowsTheTextWhereTheCellDrewIt)
{
    OpenWindow w;
    w.controller->showView(0);
    VLGridView *grid = w.grid();
    ASSERT_TRUE(grid);
    struct Case {
        const char *column;
        double scale;
    };
    const Case cases[] = { { "VLTaskNameForDisclosure", 1 }, { "VLTaskDurationString", 1 },
        { "VLTaskNameForDisclosure", 1.5 }, { "VLTaskDurationString", 2 } };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.column);
        SCOPED_TRACE(row.scale);
        grid->setScaleFactor(row.scale);
        const qint64 column = grid->indexOfColumnWithIdentifier(QString::fromLatin1(row.column));
        ASSERT_NE(column, VLGridNotFound);
        const qint64 taskRow = 2;
        grid->scrollCellToVisible(grid->cellIndexForRow(taskRow, column));
        grid->editColumn(column, taskRow, nullptr, false);
        ASSERT_TRUE(grid->isEditing());
        VLTextView *editor = grid->currentEditor();
        VLTextGridCell *cell = grid->currentTextCell();
        ASSERT_TRUE(editor && cell);
        const QString text = editor->toPlainText();
        ASSERT_FALSE(text.isEmpty());
        // Where the cell draws the characters, and where the editor shows them.
        const QList<QRectF> drawn
            = cell->rectsForGlyphRange(0, text.size(), grid->rectForCellAtRow(taskRow, column));
        ASSERT_EQ(drawn.size(), 1);
        QTextCursor cursor(editor->document());
        const QRect first = editor->cursorRect(cursor);
        cursor.movePosition(QTextCursor::End);
        const QRect last = editor->cursorRect(cursor);
        const QPoint origin = editor->viewport()->mapTo(grid, QPoint(0, 0));
        const QRectF shown(origin.x() + first.x(), origin.y() + first.y(), last.x() - first.x(), first.height());
        EXPECT_NEAR(shown.width(), drawn.first().width(), 2 * row.scale) << qPrintable(text);
        EXPECT_NEAR(shown.left(), drawn.first().left(), 2 * row.scale);
        EXPECT_NEAR(shown.center().y(), drawn.first().center().y(), 2 * row.scale);
        grid->abortEditing();
    }
}

// A name of millions of characters read from a file: the window measures
// its row and draws it from no more characters than the row can show, and
// the name stays whole in the plan.
TEST(SheetTyping, AHugeNameIsLaidOutOnlyAsFarAsItsRowShowsIt)
{
    OpenWindow w(false);
    ASSERT_TRUE(w.plan.loaded);
    const QList<std::shared_ptr<VLTask>> &tasks = w.plan.plan().visibleTasks();
    ASSERT_GT(tasks.size(), 3);
    VLTask *task = tasks.at(2).get();
    QString huge;
    const QString words = QStringLiteral("crates of books and lamps ");
    huge.reserve(4'000'000 + words.size());
    while (huge.size() < 4'000'000)
        huge += words;
    QString lines = huge.left(200'000);
    for (qsizetype i = 40; i < lines.size(); i += 41)
        lines[i] = QLatin1Char('\n');
    tasks.at(3)->setName(lines);
    task->setName(huge);
    w.open();
    w.controller->showView(3);
    w.controller->showView(0);
    VLGridView *grid = w.grid();
    ASSERT_TRUE(grid);
    grid->grab();
    const qsizetype laidOut = VLTextGridCell::longestTextLaidOut();
    EXPECT_GT(laidOut, 0) << laidOut;
    EXPECT_LT(laidOut, huge.size() / 10) << "a value is laid out only as far as its row shows it";
    // Too long for the editor, the value is not edited in place: nothing of
    // it is cut off by an edit.
    const qint64 column = grid->indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
    grid->editColumn(column, 2, nullptr, true);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(VLTextGridCell::longestTextLaidOut(), laidOut);
    EXPECT_EQ(task->name(), huge);
    EXPECT_EQ(tasks.at(3)->name(), lines);
}

// The plan's currency is every money text's: the rates a resource's row
// shows and its cost per use alike.
TEST(SheetTyping, EveryMoneyTextOfAResourceRowShowsThePlansCurrency)
{
    OpenWindow w(false);
    ASSERT_TRUE(w.plan.loaded);
    w.plan.plan().setCurrencySymbol(QStringLiteral("£"));
    w.open();
    w.controller->showView(5);
    VLGridView *grid = w.grid();
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->entryCount(), 0);
    for (const QString &identifier : { VLResourceStandardRate, VLResourceOvertimeRate, VLResourceCostPerUse }) {
        SCOPED_TRACE(qPrintable(identifier));
        const qint64 column = grid->indexOfColumnWithIdentifier(identifier);
        ASSERT_NE(column, VLGridNotFound);
        VLTextGridCell *cell = grid->dataCellAtIndex(column);
        cell->setObjectValue(grid->valueForCellAtRow(0, column));
        const QString shown = cell->stringValue();
        EXPECT_TRUE(shown.contains(QStringLiteral("£"))) << qPrintable(shown);
        EXPECT_FALSE(shown.contains(QLatin1Char('$'))) << qPrintable(shown);
    }
}

// The row numbers of a large plan are read whole: the indicator widens to
// the largest number in the font of every row that shows one, the bold
// summary rows' too, at every zoom.
TEST(SheetTyping, RowNumbersOfALargePlanAreNotCut)
{
    OpenWindow w(false);
    ASSERT_TRUE(w.plan.loaded);
    VLProject &plan = w.plan.plan();
    const qint64 tasks = plan.visibleTasks().size();
    ASSERT_TRUE(plan.createTasks(quint64(100'000 - tasks), tasks));
    w.open();
    w.controller->showView(0);
    VLGridView *grid = w.grid();
    ASSERT_TRUE(grid);
    VLFixedVerticalCell *cell = grid->indikatorCell();
    ASSERT_TRUE(cell);
    const QString largest = QStringLiteral("100000");
    ASSERT_EQ(grid->entryAtIndex(grid->entryCount() - 1)->valueForColumn(VLEntryIdColumn).toString(), largest);
    for (const double scale : { 1.0, 1.5, 2.0 }) {
        SCOPED_TRACE(scale);
        grid->setScaleFactor(scale);
        QSet<VLCellStyle *> styles;
        for (qint64 row = 0; row < grid->entryCount(); ++row) {
            const VLRowInfo *info = grid->rowInfoForRow(row);
            if (info && info->rowStyle())
                styles.insert(info->rowStyle()->cellStyle().get());
        }
        ASSERT_GE(styles.size(), 2) << "summary and task rows";
        bool bold = false;
        for (VLCellStyle *style : std::as_const(styles)) {
            const QFont font = VLRenderingFont(fontAttribute(style->textAttributes()).value_or(VLDefaultCellFont()));
            bold = bold || font.bold();
            const QRectF rowRect(0, 0, grid->indikatorWidth(), grid->rectForRow(0).height());
            const double textWidth = cell->textRectForCellRect(rowRect).width();
            EXPECT_LE(QFontMetricsF(font, &VLPointPaintDevice()).horizontalAdvance(largest) * scale, textWidth)
                << qPrintable(font.toString());
            cell->setCellStyle(style);
            cell->setScaleFactor(scale);
            cell->setObjectValue(largest);
            const QList<VLTextGridCell::TextLine> lines
                = cell->layoutLinesForSize(cell->containerSizeForCellRect(rowRect));
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines.first().shown, largest);
        }
        EXPECT_TRUE(bold) << "a summary row's number is bold";
    }
}

// Every column title of the standard sheets and of the assign dialog's
// tables is read whole in its header, at every zoom: the columns' standard
// widths fit their titles.
TEST(SheetTyping, ColumnTitlesOfTheStandardTablesAreNotCut)
{
    const auto expectTitlesWhole = [](VLGridView *grid) {
        for (const double scale : { 1.0, 1.5, 2.0 }) {
            SCOPED_TRACE(scale);
            grid->setScaleFactor(scale);
            for (const auto &header : grid->headerCells()) {
                const QString title = header->stringValue();
                if (title.isEmpty())
                    continue;
                // Neither cut with an ellipsis nor clipped at the edge.
                const QSizeF container = header->containerSizeForCellRect(header->frame());
                QString shown;
                for (const VLTextGridCell::TextLine &line : header->layoutLinesForSize(container)) {
                    shown += line.shown;
                    EXPECT_LE(line.used.right(), container.width() + 0.5) << qPrintable(header->identifier());
                }
                static const QRegularExpression space(QStringLiteral("\\s"));
                EXPECT_EQ(QString(shown).remove(space), QString(title).remove(space))
                    << qPrintable(header->identifier());
            }
        }
        grid->setScaleFactor(1);
    };
    OpenWindow w;
    for (const int view : { 3, 5, 0 }) {
        SCOPED_TRACE(view);
        w.controller->showView(view);
        ASSERT_TRUE(w.grid());
        expectTitlesWhole(w.grid());
    }
    // The assign dialog of a task.
    w.grid()->selectRow(2, false);
    QAbstractButton *assign = nullptr;
    for (QAbstractButton *button : w.controller->currentView()->findChildren<QAbstractButton *>())
        if (button->property("vlAction").toString() == QLatin1String("taskAssignResources") && button->isVisible())
            assign = button;
    ASSERT_TRUE(assign);
    QTest::mouseClick(assign, Qt::LeftButton);
    VLNewAssignmentsController *dialog = nullptr;
    for (auto *shown : w.controller->window()->findChildren<VLNewAssignmentsController *>())
        if (shown->isVisible())
            dialog = shown;
    ASSERT_TRUE(dialog);
    for (VLGridView *table : { static_cast<VLGridView *>(dialog->assignmentsTable()),
             static_cast<VLGridView *>(dialog->workAssignmentsTable()),
             static_cast<VLGridView *>(dialog->materialAssignmentsTable()),
             static_cast<VLGridView *>(dialog->costAssignmentsTable()) }) {
        SCOPED_TRACE(qPrintable(table->currentTableName()));
        expectTitlesWhole(table);
    }
    dialog->reject();
}
