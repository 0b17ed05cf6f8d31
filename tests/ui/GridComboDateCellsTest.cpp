// The list and date cells edited in place on an imported plan: dates typed
// part by part or picked from the drop-down calendar, list values picked
// from the drop-down list or typed with completion; each commit is one undo
// step and reschedules the task and its successor. Then the cells' own
// formatting, parsing, completion and list editing, without a grid.
#include "GridTestTable.h"
#include "PickerTestSupport.h"

#include "VLCalendarWindow.h"
#include "VLCellStyle.h"
#include "VLGridColumn.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLComboBoxTableView.h"
#include "VLComboWindow.h"
#include "VLDatePickerGridCell.h"
#include "VLErrorPopover.h"
#include "VLListComboGridCells.h"
#include "VLMiniCalendar.h"
#include "VLMultiComboBoxGridCells.h"
#include "VLResource.h"
#include "VLScriptedUserInteraction.h"
#include "VLTaskColumns.h"
#include "VLTextView.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

std::shared_ptr<VLColumnDescription> comboDateColumn(const QString &identifier, const QString &cellClass)
{
    return VLColumnDescription::columnDescription(identifier, cellClass, false, 150, 20, 1000, 150, 0, 0, 0);
}

bool comboListOpen()
{
    return VLComboWindow::defaultPopUp()->isPoppedUp();
}

bool calendarOpen()
{
    return VLCalendarWindow::defaultPopUp()->isRunning() && VLCalendarWindow::defaultPopUp()->isVisible();
}

class ComboDateGrid : public GridTestTable
{
public:
    using GridTestTable::GridTestTable;
};

struct ComboDateFixture {
    VLClockPin clock { pickerUtc(2003, 1, 6, 9, 0) };
    PickerLocaleScope locale { QStringLiteral("de_DE") };
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent installed { &user };
    GridTestPlan plan;
    QWidget window;
    ComboDateGrid *grid = new ComboDateGrid(&window);
    // A drop-down that nothing closes would hold the test in its loop.
    QTimer watchdog;

    ComboDateFixture()
    {
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (comboListOpen() || calendarOpen()) {
                ADD_FAILURE() << "a drop-down stayed open";
                VLComboWindow::defaultPopUp()->closePopup();
                VLCalendarWindow::defaultPopUp()->closePopup();
            }
        });
        watchdog.start(4000);
        user.setDefaultAnswer({ true, 0, false });
        grid->showDocument(&plan.document);
        grid->setColumns({ comboDateColumn(VLTaskName, QStringLiteral("VLTextGridCell")),
            comboDateColumn(VLTaskStart, QStringLiteral("VLDatePickerGridCell")),
            comboDateColumn(VLTaskConstraintType, QStringLiteral("VLConstraintTypeGridCell")),
            comboDateColumn(VLTaskConstraintDate, QStringLiteral("VLDatePickerGridCell")),
            comboDateColumn(VLTaskType, QStringLiteral("VLTaskTypeGridCell")),
            comboDateColumn(VLTaskResourceNames, QStringLiteral("VLResourcesTextGridCell")) });
        window.resize(1100, 500);
        grid->resize(1100, 500);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        grid->setFocus();
        plan.undoManager.runLoopPassEnded();
    }
    qint64 column(const QString &identifier) const { return grid->indexOfColumnWithIdentifier(identifier); }
    qint64 rowOfTask(const QString &name) const
    {
        for (qint64 row = 0; row < grid->entryCount(); ++row) {
            if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row)); task && task->name() == name)
                return row;
        }
        return VLGridNotFound;
    }
    VLTask *task(qint64 row) const { return dynamic_cast<VLTask *>(grid->entryAtIndex(row)); }
    QString editorText() const { return grid->currentEditor() ? grid->currentEditor()->toPlainText() : QString(); }
    void press(Qt::Key key) { QTest::keyClick(grid->currentEditor(), key); }
    // Runs `inside` once a drop-down opened by what `start` does is running;
    // a drop-down still open after two seconds is closed as a failure.
    void whileDropDownOpen(const std::function<void()> &start, const std::function<bool()> &isOpen,
        const std::function<void()> &inside, const std::function<void()> &close)
    {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (ran || !isOpen())
                return;
            ran = true;
            inside();
        });
        poll.start(10);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            ADD_FAILURE() << "drop-down still open";
            close();
        });
        guard.start(3000);
        start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran && !isOpen(); }, 3000));
    }
};

} // namespace

// A date typed part by part into the start cell moves the task; the
// successor follows; one undo step brings both back.
TEST(GridComboDateEditing, TypedStartDateMovesTaskAndSuccessor)
{
    ComboDateFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    const qint64 successorRow = f.rowOfTask(QStringLiteral("Related Task 1b"));
    ASSERT_NE(row, VLGridNotFound);
    ASSERT_NE(successorRow, VLGridNotFound);
    VLTask *task = f.task(row);
    VLTask *successor = f.task(successorRow);
    const VLDateTime start = task->start(), finish = task->finish(), successorStart = successor->start();
    const int undoSteps = f.plan.undoManager.undoCount();

    const qint64 column = f.column(VLTaskStart);
    f.grid->editColumn(column, row, nullptr, true);
    ASSERT_TRUE(f.grid->isEditing());
    EXPECT_EQ(f.editorText(), QStringLiteral("07.01.2003 08:00"));
    QTest::keyClicks(f.grid->currentEditor(), QStringLiteral("14"));
    EXPECT_EQ(f.editorText(), QStringLiteral("14.01.2003 08:00"));
    f.press(Qt::Key_Return);
    EXPECT_FALSE(f.grid->isEditing());

    EXPECT_EQ(dateFromVLDateTime(task->start()), pickerUtc(2003, 1, 14, 8, 0));
    EXPECT_EQ(task->finish() - task->start(), finish - start);
    EXPECT_GE(successor->start(), task->finish());
    EXPECT_GT(successor->start(), successorStart);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);
    f.plan.undoManager.undo();
    EXPECT_EQ(task->start(), start);
    EXPECT_EQ(successor->start(), successorStart);
}

// The drop-down calendar, opened with the down arrow, takes the day picked
// in it; Return commits it to the plan as one step.
TEST(GridComboDateEditing, CalendarPickedDateMovesTaskAndSuccessor)
{
    ComboDateFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    const qint64 successorRow = f.rowOfTask(QStringLiteral("Related Task 1b"));
    VLTask *task = f.task(row);
    VLTask *successor = f.task(successorRow);
    const VLDateTime successorStart = successor->start();
    const int undoSteps = f.plan.undoManager.undoCount();

    f.grid->editColumn(f.column(VLTaskStart), row, nullptr, true);
    ASSERT_TRUE(f.grid->isEditing());
    f.whileDropDownOpen([&] { f.press(Qt::Key_Down); }, calendarOpen,
        [&] {
            VLCalendarWindow *calendar = VLCalendarWindow::defaultPopUp();
            EXPECT_EQ(calendar->curDate(), VLDateTimeFromDate(pickerUtc(2003, 1, 7, 8, 0)));
            // Up steps the day at the caret; Return takes the calendar's day.
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Up);
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Up);
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Return);
        },
        [] { VLCalendarWindow::defaultPopUp()->closePopup(); });
    ASSERT_TRUE(f.grid->isEditing());
    EXPECT_EQ(f.editorText(), QStringLiteral("09.01.2003 08:00"));
    f.press(Qt::Key_Return);
    EXPECT_FALSE(f.grid->isEditing());
    EXPECT_EQ(dateFromVLDateTime(task->start()), pickerUtc(2003, 1, 9, 8, 0));
    EXPECT_GE(successor->start(), task->finish());
    EXPECT_GT(successor->start(), successorStart);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);
}

// A constraint type picked from the drop-down list (moving down the list
// writes each row into the editor, Return takes it) and one typed with
// completion reach the task; a late-start constraint date moves the task and
// its successor.
TEST(GridComboDateEditing, ConstraintTypeFromListAndTyped)
{
    ComboDateFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    const qint64 successorRow = f.rowOfTask(QStringLiteral("Related Task 1b"));
    VLTask *task = f.task(row);
    VLTask *successor = f.task(successorRow);
    const qint64 typeColumn = f.column(VLTaskConstraintType);
    const int undoSteps = f.plan.undoManager.undoCount();
    const VLDateTime successorStart = successor->start();

    // Picked: from As Soon As Possible two rows down to Must Start On.
    f.grid->selectCellAtRow(row, typeColumn, false);
    f.whileDropDownOpen([&] { f.grid->editCurrentCellAndPopupWithEvent(nullptr); }, comboListOpen,
        [&] {
            VLComboWindow *list = VLComboWindow::defaultPopUp();
            EXPECT_EQ(list->list()->currentRow(), 0);
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Down);
            EXPECT_EQ(f.editorText(), VLStandardText(QStringLiteral("VLAsLateAsPossible")));
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Down);
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Return);
        },
        [] { VLComboWindow::defaultPopUp()->closePopup(); });
    ASSERT_TRUE(f.grid->isEditing());
    EXPECT_EQ(f.editorText(), VLStandardText(QStringLiteral("VLMustStartOn")));
    f.press(Qt::Key_Return);
    EXPECT_FALSE(f.grid->isEditing());
    EXPECT_EQ(task->constraintType(), VLConstraintType::MustStartOn);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);

    // The constraint date typed: the day part of the default (the start).
    f.grid->editColumn(f.column(VLTaskConstraintDate), row, nullptr, true);
    ASSERT_TRUE(f.grid->isEditing());
    QTest::keyClicks(f.grid->currentEditor(), QStringLiteral("15"));
    f.press(Qt::Key_Return);
    EXPECT_FALSE(f.grid->isEditing());
    EXPECT_EQ(dateFromVLDateTime(task->start()).date(), QDate(2003, 1, 15));
    EXPECT_GE(successor->start(), task->finish());
    EXPECT_GT(successor->start(), successorStart);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 2);

    // Typed: "as s" completes to As Soon As Possible; the list that typing
    // opens is left with Escape, Return commits.
    f.grid->editColumn(typeColumn, row, nullptr, true);
    ASSERT_TRUE(f.grid->isEditing());
    f.whileDropDownOpen([&] { QTest::keyClicks(f.grid->currentEditor(), QStringLiteral("as s")); }, comboListOpen,
        [&] { QTest::keyClick(f.grid->currentEditor(), Qt::Key_Escape); },
        [] { VLComboWindow::defaultPopUp()->closePopup(); });
    EXPECT_EQ(f.editorText(), VLStandardText(QStringLiteral("VLAsSoonAsPossible")));
    f.press(Qt::Key_Return);
    EXPECT_FALSE(f.grid->isEditing());
    EXPECT_EQ(task->constraintType(), VLConstraintType::AsSoonAsPossible);
    EXPECT_EQ(dateFromVLDateTime(task->start()).date(), QDate(2003, 1, 7));
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 3);
}

// The arrow of a focused list cell opens the list only when the press is
// released over it; a press in the text edits without the list.
TEST(GridComboDateEditing, ArrowButtonOpensTheListWhenReleasedOverIt)
{
    ComboDateFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    const qint64 column = f.column(VLTaskType);
    f.grid->selectCellAtRow(row, column, false);
    const QRectF cellRect = f.grid->rectForCellAtRow(row, column);
    const QPoint arrow = f.grid->dataCellAtIndex(column)->buttonRectForCellRect(cellRect).center().toPoint();
    const QPoint text = f.grid->dataCellAtIndex(column)->textRectForCellRect(cellRect).center().toPoint();
    ASSERT_LT(text.x(), arrow.x());

    // Pressed on the arrow, released elsewhere: nothing.
    QTest::mousePress(f.grid, Qt::LeftButton, {}, arrow);
    QTest::mouseMove(f.grid, text);
    QTest::mouseRelease(f.grid, Qt::LeftButton, {}, text);
    EXPECT_FALSE(f.grid->isEditing());

    // Pressed and released on the arrow: the edit starts and the list opens
    // on the task's type.
    f.whileDropDownOpen(
        [&] {
            QTest::mousePress(f.grid, Qt::LeftButton, {}, arrow);
            QTest::mouseRelease(f.grid, Qt::LeftButton, {}, arrow);
            EXPECT_TRUE(f.grid->isEditing());
        },
        comboListOpen,
        [&] {
            EXPECT_EQ(VLComboWindow::defaultPopUp()->list()->currentRow(), int(f.task(row)->taskType()));
            QTest::keyClick(f.grid->currentEditor(), Qt::Key_Escape);
        },
        [] { VLComboWindow::defaultPopUp()->closePopup(); });
    EXPECT_TRUE(f.grid->isEditing());
    f.press(Qt::Key_Escape);
    EXPECT_FALSE(f.grid->isEditing());

    // A press in the text edits without opening the list.
    QTest::mouseClick(f.grid, Qt::LeftButton, {}, text);
    EXPECT_TRUE(f.grid->isEditing());
    QTest::qWait(300);
    EXPECT_FALSE(comboListOpen());
    f.press(Qt::Key_Escape);
}

// Text that names no list item, and text that is no date, is refused: the
// old value stays, nothing is written; a date refusal carries the
// formatter's error at the cell, a list refusal only beeps.
TEST(GridComboDateEditing, RefusedTextKeepsTheOldValue)
{
    struct Case {
        const char *name;
        QString column;
        QString text;
        bool withPopover;
    };
    const Case cases[] = {
        { "no task type", VLTaskType, QStringLiteral("Fixed Nothing"), false },
        { "no date", VLTaskStart, QStringLiteral("31.02.x"), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComboDateFixture f;
        ASSERT_TRUE(f.plan.loaded);
        const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
        const qint64 column = f.column(c.column);
        const QVariant before = f.grid->valueForCellAtRow(row, column);
        const int undoSteps = f.plan.undoManager.undoCount();
        const int beeps = f.user.beepCount();
        f.grid->editColumn(column, row, nullptr, true);
        ASSERT_TRUE(f.grid->isEditing());
        // The editor's text is set as a paste would leave it: no typing,
        // so no list opens.
        f.grid->currentEditor()->setPlainText(c.text);
        QTest::qWait(250);
        EXPECT_FALSE(comboListOpen());
        ASSERT_EQ(f.editorText(), c.text);
        f.press(Qt::Key_Return);
        EXPECT_TRUE(f.grid->isEditing());
        EXPECT_EQ(f.user.beepCount(), beeps + 1);
        EXPECT_EQ(VLErrorPopover::sharedPopover()->isShown(), c.withPopover);
        EXPECT_EQ(f.grid->valueForCellAtRow(row, column), before);
        f.press(Qt::Key_Escape);
        EXPECT_FALSE(f.grid->isEditing());
        f.plan.undoManager.runLoopPassEnded();
        EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps);
    }
}

// ---- The cells on their own ----

// Enumeration cells show the item at the value's position and read typed
// text back to the position, in any letter case; other text is refused.
TEST(GridListComboCells, EnumerationsToTextAndBack)
{
    struct Case {
        const char *name;
        std::function<std::unique_ptr<VLTextGridCell>()> make;
        QVariant value;
        QString shown;
        QString typed;
        std::optional<qint64> parsed;
    };
    const auto make = [](const char *className) {
        return [className] { return VLTextGridCell::cellWithClassName(QString::fromLatin1(className)); };
    };
    const Case cases[] = {
        { "task type", make("VLTaskTypeGridCell"), qint64(2), QStringLiteral("Fixed Work"),
            QStringLiteral("fixed duration"), 1 },
        { "constraint", make("VLConstraintTypeGridCell"), qint64(4), QStringLiteral("Start No Earlier Than"),
            QStringLiteral("FINISH NO LATER THAN"), 7 },
        { "resource type", make("VLResourceTypeGridCell"), qint64(0), QStringLiteral("Material"),
            QStringLiteral("Cost"), 2 },
        { "accrual end", make("VLCostAccrualGridCell"), qint64(2), QStringLiteral("End"),
            QStringLiteral("prorated"), 1 },
        { "accrual start", make("VLCostAccrualGridCell"), qint64(0), QStringLiteral("Start"),
            QStringLiteral("start"), 0 },
        { "custom contour", make("VLWorkContourGridCell"), qint64(8), QString(), QStringLiteral("Bell"), 6 },
        { "rate table", make("VLCostRateTableGridCell"), qint64(1), QStringLiteral("B"), QStringLiteral("e"), 4 },
        { "unknown text", make("VLTaskTypeGridCell"), QVariant(), QString(), QStringLiteral("Fixed"), std::nullopt },
        { "empty text", make("VLTaskTypeGridCell"), qint64(1), QStringLiteral("Fixed Duration"), QString(),
            std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<VLTextGridCell> cell = c.make();
        auto *combo = dynamic_cast<VLComboBoxGridCell *>(cell.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isLookupCombo());
        EXPECT_TRUE(combo->completes());
        cell->setObjectValue(c.value);
        EXPECT_EQ(cell->stringValue(), c.shown);
        EXPECT_EQ(cell->objectValue(), c.value) << "the value stays as given";
        // A copy (the edit's) shows the same.
        EXPECT_EQ(cell->copy()->stringValue(), c.shown);
        QVariant parsed;
        const bool accepted = cell->isEntryAcceptable(c.typed, &parsed, nullptr);
        EXPECT_EQ(accepted, c.parsed.has_value());
        if (c.parsed)
            EXPECT_EQ(parsed.toLongLong(), *c.parsed);
    }
}

// The three modes read the same text three ways; completion selects the
// item the typed text begins, and an exact or unknown text stays as typed.
TEST(GridListComboCells, ModesAndCompletion)
{
    VLComboBoxGridCell cell;
    cell.addItemsWithObjectValues({ QStringLiteral("Fixed Units"), QStringLiteral("Fixed Duration"),
        QStringLiteral("Fixed Work") });
    QVariant value;
    ASSERT_TRUE(cell.isEntryAcceptable(QStringLiteral("fixed work"), &value, nullptr));
    EXPECT_EQ(value, QVariant(QStringLiteral("fixed work")));
    cell.setAcceptsOnlyListEntries(true);
    ASSERT_TRUE(cell.isEntryAcceptable(QStringLiteral("fixed work"), &value, nullptr));
    EXPECT_EQ(value, QVariant(QStringLiteral("Fixed Work")));
    EXPECT_FALSE(cell.isEntryAcceptable(QStringLiteral("fixed"), &value, nullptr));
    cell.setIsLookupCombo(true);
    ASSERT_TRUE(cell.isEntryAcceptable(QStringLiteral("fixed work"), &value, nullptr));
    EXPECT_EQ(value.toLongLong(), 2);

    struct Step {
        const char *typed;
        const char *completed;
        qint64 selected;
    };
    const Step steps[] = {
        { "fixed d", "Fixed Duration", 1 },
        { "fixed work", "fixed work", 1 }, // exact: the selection stays
        { "q", "q", -1 },
        { "Fixed ", "Fixed Units", 0 },
        { "", "Fixed Units", 0 }, // every item begins with nothing
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.typed);
        EXPECT_EQ(cell.completedString(QString::fromUtf8(step.typed)), QString::fromUtf8(step.completed));
        EXPECT_EQ(cell.indexOfSelectedItem(), step.selected);
    }

    cell.setNumberOfVisibleItems(8);
    EXPECT_EQ(cell.numberOfVisibleItems(), 10);
    cell.setNumberOfVisibleItems(12);
    EXPECT_EQ(cell.numberOfVisibleItems(), 12);
    cell.setItemHeight(14);
    EXPECT_EQ(cell.itemHeight(), 16);
    cell.setObjectValue(qint64(7));
    EXPECT_EQ(cell.stringValue(), QString());
    EXPECT_EQ(cell.indexOfSelectedItem(), -1);
    EXPECT_EQ(cell.itemObjectValueAtIndex(5), QVariant());
    // A printed cell has no button area.
    const QRectF frame(0, 0, 100, 18);
    const double shown = cell.textRectForCellRect(frame).width();
    cell.setPrinting(true);
    EXPECT_EQ(cell.textRectForCellRect(frame).width(), shown + VLComboBoxGridCell::ButtonWidth);
}

// The calendar and resource lists follow the plan: the project calendar is
// marked, the task calendar cell starts with the automatic item, resource
// names are listed sorted and read back in their own letter case.
TEST(GridListComboCells, ModelListsFollowThePlan)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    VLCalendarGridCell calendars;
    VLTaskCalendarGridCell taskCalendars;
    VLResourceNameGridCell resources;
    calendars.setDocument(&plan.document);
    taskCalendars.setDocument(&plan.document);
    resources.setDocument(&plan.document);
    ASSERT_GE(calendars.numberOfItems(), 2);
    const QString suffix = VLStandardText(QStringLiteral("VLProjectStandartCalendarSuffix"));
    EXPECT_EQ(calendars.stringValueAtIndex(0), QStringLiteral("Standard") + suffix);
    EXPECT_EQ(calendars.stringValueAtIndex(1), QStringLiteral("Night Shift"));
    EXPECT_EQ(taskCalendars.numberOfItems(), calendars.numberOfItems() + 1);
    EXPECT_TRUE(taskCalendars.stringValueAtIndex(0).contains(QStringLiteral("Standard")));
    QVariant value;
    ASSERT_TRUE(taskCalendars.isEntryAcceptable(QStringLiteral("night shift"), &value, nullptr));
    EXPECT_EQ(value.toLongLong(), 2);
    ASSERT_TRUE(calendars.isEntryAcceptable(QStringLiteral("Night Shift"), &value, nullptr));
    EXPECT_EQ(value.toLongLong(), 1);

    QStringList names;
    for (VLResource *resource : plan.project->resourceList().resourcesSortedByName())
        names << resource->name();
    ASSERT_FALSE(names.isEmpty());
    ASSERT_EQ(resources.numberOfItems(), names.size());
    EXPECT_EQ(resources.stringValueAtIndex(0), names.first());
    ASSERT_TRUE(resources.isEntryAcceptable(names.first().toUpper(), &value, nullptr));
    EXPECT_EQ(value.toString(), names.first());
    EXPECT_FALSE(resources.isEntryAcceptable(QStringLiteral("Nobody At All"), &value, nullptr));

    // A rename is heard from the plan.
    VLResource *first = plan.project->resourceList().resourcesSortedByName().first();
    first->setName(QStringLiteral("Aaron Renamed"));
    VLNotificationCenter::defaultCenter().postNotification(VLResourceDidChangeNotification, first);
    EXPECT_EQ(resources.stringValueAtIndex(0), QStringLiteral("Aaron Renamed"));
}

// Several values in one cell: typing completes the item at the caret and
// tidies the separators; choosing a list row replaces the item at the caret
// or appends one.
TEST(GridMultiComboCells, CompletionTidyingAndChoosing)
{
    struct Typed {
        const char *name;
        const char *text;
        const char *tidy;
        qsizetype caret;
        qsizetype tidyCaret;
        qsizetype count;
    };
    const Typed tidyCases[] = {
        { "one item", "  Bob", "Bob", 5, 3, 1 },
        { "a blank being typed", "Ann; First ", "Ann; First ", 11, 11, 2 },
        { "two items", "Bob;an", "Bob; an", 6, 7, 2 },
        { "trailing semicolon", "Bob;", "Bob;", 4, 4, 2 },
        { "doubled semicolon", "Bob;;Ann", "Bob; Ann", 8, 8, 2 },
        { "blank slot", "Bob; ;Ann", "Bob; ; Ann", 9, 10, 2 },
        { "caret in first", "Bob;Ann", "Bob; Ann", 2, 2, 2 },
    };
    for (const Typed &c : tidyCases) {
        SCOPED_TRACE(c.name);
        const auto tidy = VLMultiComboBoxCellTextGridCell::tidyText(QString::fromUtf8(c.text), c.caret);
        EXPECT_EQ(tidy.text, QString::fromUtf8(c.tidy));
        EXPECT_EQ(tidy.caret, c.tidyCaret);
        EXPECT_EQ(tidy.count, c.count);
    }

    struct Chosen {
        const char *name;
        const char *text;
        qsizetype caret;
        const char *result;
        qsizetype newCaret;
    };
    const Chosen chosenCases[] = {
        { "after a complete first item", "Anna", 4, "Anna; Bob", 9 },
        { "into the first item", "Anna; Andrew", 2, "Bob; Andrew", 3 },
        { "behind the last semicolon", "Anna; An", 8, "Anna; Bob", 9 },
        { "before a semicolon", "Anna;; Andrew", 5, "Anna;; Bob", 10 },
        { "middle item", "Anna; Jo; Andrew", 7, "Anna; Bob; Andrew", 9 },
        { "empty text", "", 0, "Bob", 3 },
    };
    for (const Chosen &c : chosenCases) {
        SCOPED_TRACE(c.name);
        qsizetype caret = -1;
        EXPECT_EQ(VLMultiComboBoxCellTextGridCell::textWithChosenItem(
                      QString::fromUtf8(c.text), c.caret, QStringLiteral("Bob"), &caret),
            QString::fromUtf8(c.result));
        EXPECT_EQ(caret, c.newCaret);
    }

    VLMultiComboBoxCellTextGridCell cell;
    cell.addItemsWithObjectValues({ QStringLiteral("Anna"), QStringLiteral("Andrew"), QStringLiteral("Bob") });
    EXPECT_EQ(cell.completedString(QStringLiteral("an")), QStringLiteral("Anna"));
    EXPECT_EQ(cell.indexOfSelectedItem(), 0);
    EXPECT_EQ(cell.completedString(QStringLiteral("anna")), QStringLiteral("anna"));
    EXPECT_EQ(cell.indexOfSelectedItem(), -1) << "an exact item does not keep the selection";
    QVariant value;
    ASSERT_TRUE(cell.isEntryAcceptable(QStringLiteral("Bob; Nobody"), &value, nullptr));
    EXPECT_EQ(value.toString(), QStringLiteral("Bob; Nobody"));
}

// Typing into the resource names cell of the grid completes the item at
// the caret; the list that opens is dismissed and the names reach the task.
TEST(GridMultiComboCells, TypedResourceNamesInTheGrid)
{
    ComboDateFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    QStringList names;
    for (const auto &resource : f.plan.project->resources()) {
        if (resource && !resource->name().isEmpty())
            names << resource->name();
    }
    ASSERT_GE(names.size(), 2);
    const int undoSteps = f.plan.undoManager.undoCount();
    f.grid->editColumn(f.column(VLTaskResourceNames), row, nullptr, true);
    ASSERT_TRUE(f.grid->isEditing());
    const QString typed = names.at(0) + QStringLiteral(";") + names.at(1).left(2).toLower();
    f.whileDropDownOpen([&] { QTest::keyClicks(f.grid->currentEditor(), typed); }, comboListOpen,
        [&] { QTest::keyClick(f.grid->currentEditor(), Qt::Key_Escape); },
        [] { VLComboWindow::defaultPopUp()->closePopup(); });
    const QString expected = names.at(0) + QStringLiteral("; ") + names.at(1);
    EXPECT_EQ(f.editorText(), expected);
    f.press(Qt::Key_Return);
    EXPECT_FALSE(f.grid->isEditing());
    EXPECT_EQ(f.task(row)->resourceNames(), expected);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);
}

// A date-only cell keeps the time of day of its value; an empty text or the
// placeholder clears the date; other text is refused with an error text.
// A date cell too narrow for the date with its time shows the whole date
// without the time, not a date cut in the middle, and all dates of a column
// take the same form at a width.
TEST(GridDatePickerCell, NarrowCellShowsTheWholeDateWithoutItsTime)
{
    PickerLocaleScope locale { QStringLiteral("en_US") };
    VLDatePickerGridCell cell;
    // Cut at the end, as the grid sets up its data cells.
    cell.setParagraphStyle({ VLLeftTextAlignment, VLLineBreakByTruncatingTail });
    const QDateTime morning = pickerUtc(2003, 1, 7, 8, 0);
    const QDateTime evening = pickerUtc(2003, 1, 7, 17, 0);
    const auto forms = [&](const QDateTime &date) {
        cell.setShowsTime(false);
        cell.setObjectValue(QVariant(date));
        const QString dateOnly = cell.stringValue();
        cell.setShowsTime(true);
        cell.setObjectValue(QVariant(date));
        return std::pair { cell.stringValue(), dateOnly };
    };
    for (const QDateTime &date : { morning, evening }) {
        const auto [full, dateOnly] = forms(date);
        ASSERT_TRUE(full.startsWith(dateOnly)) << full.toStdString();
        ASSERT_GT(full.size(), dateOnly.size());
    }

    // Narrowing the cell point by point: the whole text, then the date alone
    // (which the drawing cuts once it no longer fits either); never the date
    // and time cut, and the same form for both times of day.
    bool dateAlone = false;
    for (double width = 300; width >= 20; width -= 1) {
        SCOPED_TRACE(width);
        const QRectF rect(0, 0, width, 17);
        bool withTime[2];
        for (int i = 0; i < 2; ++i) {
            const auto [full, dateOnly] = forms(i == 0 ? morning : evening);
            const QString shown = cell.shownStringForCellRect(rect);
            ASSERT_TRUE(shown == full || shown == dateOnly) << shown.toStdString();
            withTime[i] = shown == full;
            if (withTime[i]) {
                const QList<VLTextGridCell::TextLine> lines = cell.layoutLinesForSize(cell.containerSizeForCellRect(rect));
                ASSERT_FALSE(lines.isEmpty());
                EXPECT_EQ(lines.first().shown, full);
            }
        }
        EXPECT_EQ(withTime[0], withTime[1]);
        EXPECT_FALSE(dateAlone && withTime[0]);
        dateAlone = dateAlone || !withTime[0];
    }
    EXPECT_TRUE(dateAlone);
}

TEST(GridDatePickerCell, ParsingKeepsTheTimeAndClears)
{
    VLClockPin clock { pickerUtc(2021, 6, 9, 12, 0) };
    PickerLocaleScope locale { QStringLiteral("de_DE") };
    VLDatePickerGridCell cell;
    cell.setShowsTime(false);
    cell.setObjectValue(QVariant(pickerUtc(2021, 3, 14, 9, 30)));
    EXPECT_EQ(cell.currentDate(), VLDateTimeFromDate(pickerUtc(2021, 3, 14, 9, 30)));
    EXPECT_FALSE(cell.stringValue().isEmpty());
    EXPECT_FALSE(cell.stringValue().contains(QStringLiteral("09:30")));

    struct Case {
        const char *name;
        QString text;
        bool accepted;
        QVariant value;
    };
    const Case cases[] = {
        { "another day keeps 09:30", QStringLiteral("15.03.2021"), true, QVariant(pickerUtc(2021, 3, 15, 9, 30)) },
        { "empty clears", QString(), true, QVariant() },
        { "placeholder clears", cell.editFormat().toLower(), true, QVariant() },
        { "letters", QStringLiteral("next week"), false, QVariant() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariant value = QStringLiteral("untouched");
        QString error;
        EXPECT_EQ(cell.isEntryAcceptable(c.text, &value, &error), c.accepted);
        if (c.accepted)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_FALSE(error.isEmpty());
    }
    cell.setShowsTime(true);
    QVariant value;
    ASSERT_TRUE(cell.isEntryAcceptable(QStringLiteral("15.03.2021 17:45"), &value, nullptr));
    EXPECT_EQ(value, QVariant(pickerUtc(2021, 3, 15, 17, 45)));
    cell.setObjectValue(QVariant());
    EXPECT_EQ(cell.currentDate(), nullDate);
    EXPECT_EQ(cell.stringValue(), QString());
}

// In the grid's editor: the arrow keys walk the date parts, a typed
// separator moves on, Delete empties the field to its placeholder, which
// commits as no date.
TEST(GridDatePickerCell, PartsInTheEditorAndClearing)
{
    ComboDateFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const qint64 row = f.rowOfTask(QStringLiteral("Related Task 1a"));
    f.grid->editColumn(f.column(VLTaskStart), row, nullptr, true);
    ASSERT_TRUE(f.grid->isEditing());
    auto *cell = dynamic_cast<VLDatePickerGridCell *>(f.grid->currentTextCell());
    ASSERT_NE(cell, nullptr);
    const auto selected = [&] { return f.grid->currentEditor()->textCursor().selectedText(); };
    f.press(Qt::Key_Right);
    EXPECT_EQ(selected(), QStringLiteral("01"));
    f.press(Qt::Key_Right);
    EXPECT_EQ(selected(), QStringLiteral("2003"));
    QTest::keyClicks(f.grid->currentEditor(), QStringLiteral(" "));
    EXPECT_EQ(selected(), QStringLiteral("08"));
    f.press(Qt::Key_Right);
    f.press(Qt::Key_Right);
    EXPECT_EQ(selected(), QStringLiteral("00")) << "the minutes are the last part";
    f.press(Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("08"));
    f.press(Qt::Key_Up);
    EXPECT_EQ(f.editorText(), QStringLiteral("07.01.2003 08:00")) << "up does not step in the editor";
    f.press(Qt::Key_Backspace);
    EXPECT_EQ(f.editorText(), cell->editFormat().toLower());
    EXPECT_EQ(cell->currentDate(), nullDate);
}

TEST(GridDatePickerCell, DefaultDateColumnsHoldTheWidestDateInBold)
{
    // A summary row's dates are bold: at the standard width the widest date
    // of the year must still show whole, not cut with an ellipsis.
    PickerLocaleScope locale { QStringLiteral("en_US") };
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    const VLCellStyle::Ptr summary = VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey);
    ASSERT_TRUE(summary);
    VLDatePickerGridCell cell;
    cell.setParagraphStyle({ VLLeftTextAlignment, VLLineBreakByTruncatingTail });
    cell.setCellStyle(summary.get());
    cell.setShowsTime(false);
    cell.setObjectValue(QVariant(pickerUtc(2000, 12, 28, 8, 0)));
    const QString whole = cell.stringValue();
    for (const char *key : { "VLTaskStart", "VLTaskFinish", "VLTaskBaseStart", "VLTaskDeadline" }) {
        SCOPED_TRACE(key);
        const auto column = VLPresentation::of(*plan.project).taskColumns().column(QString::fromLatin1(key));
        ASSERT_TRUE(column);
        const QRectF rect(0, 0, double(column->width()), 17);
        const QList<VLTextGridCell::TextLine> lines = cell.layoutLinesForSize(cell.containerSizeForCellRect(rect));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first().shown, whole);
    }
}
