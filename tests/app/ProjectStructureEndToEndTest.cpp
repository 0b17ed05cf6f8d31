// A round of the plan's structure on a generated plan of 300 tasks, in the
// window File > Open shows, each change through the sheet or popover a user
// opens from the menus, the tables' menus and the side panels: seven hours a
// day in the project options (no hours refused), WBS codes with a prefix and
// renumbered, a filter that asks for a duration applied with three days, the
// rows sorted by finish without new numbers, the task sheet's columns
// managed and one renamed in its popover, a custom column made in the
// columns library and dropped onto the header, a weekly series with one
// meeting on a holiday moved, a split, two tasks and then the whole project
// moved, the statistics' totals; then the plan saved and reopened alike, and
// Undo walks every step back to the plan as opened, compared by its MS
// Project XML export.
#include "DocumentTestSupport.h"
#include "SheetRefusal.h"
#include "SheetsWindow.h"
#include "TableViewSupport.h"

#include "VLCalendar.h"
#include "VLColumnDescription.h"
#include "VLColumnListController.h"
#include "VLColumnPropsController.h"
#include "VLColumnsTableView.h"
#include "VLContainerChildView.h"
#include "VLContainerView.h"
#include "VLCreateMultipleTasksController.h"
#include "VLDatePartFormatter.h"
#include "VLDatePicker.h"
#include "VLDatePickerCell.h"
#include "VLFilterDescription.h"
#include "VLFilterEditSheetController.h"
#include "VLFilterParamSheetController.h"
#include "VLFilterRuleItem.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLManageColumnsController.h"
#include "VLMoveProjectSheetController.h"
#include "VLMoveTaskSheetController.h"
#include "VLPlanOptions.h"
#include "VLPopover.h"
#include "VLProjectFiles.h"
#include "VLProjectInspectorController.h"
#include "VLProjectOptionsController.h"
#include "VLProjectStatsController.h"
#include "VLRecurringTaskData.h"
#include "VLSegmentedControl.h"
#include "VLSimpleTabHeaderView.h"
#include "VLSortGridSheetController.h"
#include "VLSplitTaskSheetController.h"
#include "VLTableHeaderView.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"
#include "VLWBSCodeRegenerateSheetController.h"
#include "VLWBSCodeSheetController.h"
#include "VLWBSMask.h"

#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct StructureWindow : SheetsWindow {
    QByteArray exported() const { return VLProjectFiles::exportXMLFileWithOptions(plan()); }
    int steps() const
    {
        document->undoManager().runLoopPassEnded();
        return document->undoManager().undoCount();
    }
    VLTableView *table() const { return dynamic_cast<VLTableView *>(grid()); }
    QStringList shownColumns() const { return tableShownColumns(table()); }
    // Plain tasks of the plan (no summaries, milestones or occurrences of a
    // series), first to last.
    QList<VLTask *> plainTasks() const
    {
        QList<VLTask *> tasks;
        for (const auto &task : plan().tasks()) {
            const VLTask *parent = task->summaryTask();
            if (!task->summary() && task->duration() > 0 && task.get() != plan().projectTask()
                && !(parent && parent->recurringSummary()))
                tasks.append(task.get());
        }
        return tasks;
    }
    // The item of the rows' menu of the task table, chosen.
    void chooseRowMenuItem(const char *action) const
    {
        QAction *item = findMenuItemForAction(table()->entryMenu(), QString::fromLatin1(action));
        ASSERT_TRUE(item) << action;
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
        QCoreApplication::processEvents();
    }
    void chooseHeaderItem(qint64 column, const char *name) const { chooseTableHeaderItem(table(), column, name); }
    // The filter menu's item of that title (its first item when none).
    void chooseFilter(const QString &title) const
    {
        QAction *filters = findMenuItem(window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentFilter"));
        ASSERT_TRUE(filters && filters->menu());
        emit filters->menu()->aboutToShow();
        const QList<QAction *> items = filters->menu()->actions();
        ASSERT_FALSE(items.isEmpty());
        QAction *chosen = title.isEmpty() ? items.constFirst() : nullptr;
        for (QAction *item : items)
            if (!title.isEmpty() && item->text() == title)
                chosen = item;
        ASSERT_TRUE(chosen) << qPrintable(title);
        chosen->trigger();
        QCoreApplication::processEvents();
    }
};

// Types into the field as a person does: all of it replaced, then Return.
void structureType(QWidget *field, const QString &text, Qt::Key end = Qt::Key_Return)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, end);
    QCoreApplication::processEvents();
}

// Chooses the pop-up's item whose data is given, as a click on it does.
void structureChoose(QComboBox *popUp, const QVariant &data)
{
    ASSERT_TRUE(popUp);
    const int index = popUp->findData(data);
    ASSERT_GE(index, 0) << qPrintable(data.toString());
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// The start put into a date field as typed, then Tab.
void structureTypeDate(VLDatePicker *picker, const QDateTime &date)
{
    picker->setFocus(Qt::TabFocusReason);
    picker->replaceAllText(picker->dateCell()->formatter().editingStringForObjectValue(date));
    QTest::keyClick(picker, Qt::Key_Tab);
}

bool structureShowsRefusal(const char *key)
{
    const QString reason = VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
    return sheetRefusalShown().startsWith(reason.left(reason.indexOf(u'%')));
}

// What the reopened plan must keep besides its export: codes, filters and
// the columns of the tables.
struct StructureKept {
    QString prefix;
    QStringList customFilters;
    QStringList customColumns;
    QStringList sheetColumns;
    bool operator==(const StructureKept &) const = default;
};

StructureKept structureKept(VLProject &plan)
{
    StructureKept kept;
    kept.prefix = plan.wbsMask()->prefix();
    for (const auto &filter : plan.filters())
        if (filter->isCustom())
            kept.customFilters << filter->title() + u' ' + QString::number(filter->rules().size());
    VLPresentation &presentation = VLPresentation::of(plan);
    for (const auto &column : presentation.sortedTaskCustomColumns())
        kept.customColumns << column->identifier();
    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(presentation.displayConfigForViewWithName(VLTaskSheetViewName));
    if (config) {
        for (const auto &column : config->columnsForTableWithName(config->currentTableName()).value_or(VLGridViewDisplayConfig::ColumnList()))
            kept.sheetColumns << column->identifier() + u' ' + column->caption();
    }
    return kept;
}

} // namespace

TEST(ProjectStructureEndToEnd, SheetsAndPanelsChangeThePlanAndUndoWalksBack)
{
    if (!QFileInfo::exists(StructureWindow::generatorPath()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    StructureWindow w;
    ASSERT_TRUE(w.openGenerated());
    ASSERT_GE(w.plan().tasks().size(), 300);
    w.choose(VLTaskSheetViewName);
    const QByteArray asOpened = w.exported();
    const StructureKept keptAsOpened = structureKept(w.plan());
    const QStringList columnsAsOpened = w.shownColumns();
    const int opened = w.steps();
    int steps = opened;

    // ---- Project options: no hours a day is refused beside the field; 7 is taken.
    w.chooseMenuItem("VLMenuProjectOptions");
    auto *options = w.sheet<VLProjectOptionsController>("VLProjectOptions");
    ASSERT_TRUE(options);
    options->tabHeader()->onButtonClicked(2);
    auto *hoursPerDay = w.control<QDoubleSpinBox>(options, "hoursPerDay");
    ASSERT_TRUE(hoursPerDay && hoursPerDay->isVisible());
    EXPECT_EQ(hoursPerDay->value(), 8.0);
    structureType(hoursPerDay, QStringLiteral("0"), Qt::Key_Tab);
    w.click(options->okButton());
    ASSERT_EQ(w.sheet<VLProjectOptionsController>("VLProjectOptions"), options) << "stays open";
    EXPECT_TRUE(structureShowsRefusal("ValueGreaterThanZero")) << qPrintable(sheetRefusalShown());
    EXPECT_EQ(w.plan().options().minutesPerDay(), 480);
    structureType(hoursPerDay, QStringLiteral("7"), Qt::Key_Tab);
    w.click(options->okButton());
    EXPECT_FALSE(w.sheet<VLProjectOptionsController>("VLProjectOptions"));
    EXPECT_EQ(w.plan().options().minutesPerDay(), 420);
    EXPECT_EQ(w.steps(), ++steps);
    const qint64 day = w.plan().options().minutesPerDay();

    // ---- WBS codes: a prefix and one level of numbers, then every task renumbered.
    w.chooseMenuItem("VLMenuWBSCodeDefinition");
    auto *mask = w.sheet<VLWBSCodeSheetController>("VLWBSCodeSheet");
    ASSERT_TRUE(mask);
    structureType(w.control<QLineEdit>(mask, "prefix"), QStringLiteral("VL-"), Qt::Key_Tab);
    const int levels = int(mask->currentMask()->items().size());
    if (levels == 0) {
        // The row below the levels makes one: its sequence pop-up, opened in the cell.
        QTableView *codes = mask->levelsTable();
        const QModelIndex cell = codes->model()->index(0, VLWBSCodeSheetController::SequenceColumn);
        codes->setCurrentIndex(cell);
        codes->edit(cell);
        QCoreApplication::processEvents();
        auto *popUp = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_TRUE(popUp) << "the cell edits in a pop-up";
        popUp->setCurrentIndex(0);
        emit popUp->activated(0);
        QCoreApplication::processEvents();
        ASSERT_EQ(mask->currentMask()->items().size(), 1);
    }
    EXPECT_TRUE(mask->previewField()->text().startsWith(QStringLiteral("VL-"))) << qPrintable(mask->previewField()->text());
    w.click(mask->okButton());
    EXPECT_EQ(w.plan().wbsMask()->prefix(), QStringLiteral("VL-"));
    EXPECT_EQ(w.steps(), ++steps);
    w.grid()->unselectAll();
    w.chooseMenuItem("VLMenuRenumberWBS");
    auto *renumber = w.sheet<VLWBSCodeRegenerateSheetController>("VLWBSCodeRegenerateSheet");
    ASSERT_TRUE(renumber);
    w.control<QRadioButton>(renumber, "allTasks")->click();
    w.click(renumber->okButton());
    EXPECT_FALSE(w.sheet<VLWBSCodeRegenerateSheetController>("VLWBSCodeRegenerateSheet"));
    QSet<QString> codes;
    for (const auto &task : w.plan().tasks()) {
        if (task.get() == w.plan().projectTask())
            continue;
        EXPECT_TRUE(task->wbsCode().startsWith(QStringLiteral("VL-"))) << qPrintable(task->wbsCode());
        codes.insert(task->wbsCode());
    }
    EXPECT_EQ(codes.size(), w.plan().tasks().size() - 1) << "one code per task";
    steps = w.steps();

    // ---- A filter that asks for a duration: "Duration greater than ?".
    QAction *filterMenu = findMenuItem(w.window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentFilter"));
    ASSERT_TRUE(filterMenu && filterMenu->menu());
    emit filterMenu->menu()->aboutToShow();
    filterMenu->menu()->actions().constLast()->trigger();
    QCoreApplication::processEvents();
    auto *filters = w.sheet<VLFilterEditSheetController>("VLFilterEditSheet");
    ASSERT_TRUE(filters);
    auto *addFilter = w.control<QToolButton>(filters, "addFilter");
    ASSERT_TRUE(addFilter && addFilter->menu());
    for (QAction *item : addFilter->menu()->actions())
        if (item->objectName() == QLatin1String("addTaskFilter"))
            item->trigger();
    VLFilterDescription *longer = filters->currentFilter();
    ASSERT_TRUE(longer);
    auto *list = w.control<QListWidget>(filters, "filters");
    list->editItem(list->currentItem());
    QCoreApplication::processEvents();
    auto *titleEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(titleEditor) << "the title edits in the list";
    structureType(titleEditor, QStringLiteral("Longer than"));
    EXPECT_EQ(longer->title(), QStringLiteral("Longer than"));
    w.control<QCheckBox>(filters, "needsParamEntry")->click();
    ASSERT_EQ(filters->ruleCount(), 1);
    QWidget *rule = filters->ruleEditor(0);
    structureChoose(rule->findChild<QComboBox *>(QStringLiteral("field")), QStringLiteral("VLTaskDurationString"));
    structureChoose(rule->findChild<QComboBox *>(QStringLiteral("operator")), 2);
    EXPECT_FALSE(rule->findChild<QLineEdit *>(QStringLiteral("textValue"))->isEnabled()) << "the value is asked";
    w.click(filters->okButton());
    EXPECT_FALSE(w.sheet<VLFilterEditSheetController>("VLFilterEditSheet"));
    EXPECT_EQ(w.steps(), ++steps);

    w.chooseFilter(QStringLiteral("Longer than"));
    auto *values = w.sheet<VLFilterParamSheetController>("VLFilterParamSheet");
    ASSERT_TRUE(values);
    ASSERT_EQ(values->rowCount(), 1);
    structureType(values->valueEditor(0), QStringLiteral("3d"), Qt::Key_Tab);
    w.click(values->okButton());
    ASSERT_TRUE(w.plan().currentFilter());
    EXPECT_EQ(w.plan().currentFilter()->title(), QStringLiteral("Longer than"));
    // The rows: every task longer than three days of seven hours, and the
    // summaries above them.
    QSet<const VLTask *> expectedRows, shownRows;
    for (VLTask *task : w.plainTasks())
        if (task->duration() > 3 * day)
            expectedRows.insert(task);
    ASSERT_FALSE(expectedRows.isEmpty());
    for (qint64 row = 0; row < w.grid()->entryCount(); ++row) {
        auto *task = dynamic_cast<VLTask *>(w.grid()->entryAtIndex(row));
        if (!task)
            continue;
        if (!task->summary()) {
            shownRows.insert(task);
            continue;
        }
        bool above = false;
        for (const VLTask *shown : std::as_const(expectedRows))
            for (const VLTask *parent = shown->summaryTask(); parent && !above; parent = parent->summaryTask())
                above = parent == task;
        EXPECT_TRUE(above || task->duration() > 3 * day) << qPrintable(task->name());
    }
    EXPECT_EQ(shownRows, expectedRows);
    EXPECT_LT(shownRows.size(), w.plainTasks().size());
    EXPECT_EQ(w.steps(), ++steps) << "the view's filter is a step of its own";
    w.chooseFilter(QString());
    EXPECT_FALSE(w.plan().currentFilter());
    EXPECT_EQ(w.steps(), ++steps);

    // ---- Sorted by finish, latest first, the tasks keeping their numbers.
    QStringList numbers;
    for (const auto &task : w.plan().tasks())
        numbers << QString::number(task->taskId()) + u' ' + task->name();
    w.chooseRowMenuItem("showSortSheet");
    auto *sort = w.sheet<VLSortGridSheetController>("VLSortGridSheet");
    ASSERT_TRUE(sort);
    structureChoose(w.control<QComboBox>(sort, "field1"), QStringLiteral("VLTaskFinish"));
    w.control<QComboBox>(sort, "order1")->setCurrentIndex(1);
    EXPECT_FALSE(w.control<QCheckBox>(sort, "renumberEntries")->isChecked());
    w.click(sort->okButton());
    const QList<VLDateTime> finishes = tableTopLevelFinishes(w.grid());
    ASSERT_GT(finishes.size(), 1);
    EXPECT_TRUE(std::is_sorted(finishes.rbegin(), finishes.rend())) << "latest finish first";
    QStringList numbersAfter;
    for (const auto &task : w.plan().tasks())
        numbersAfter << QString::number(task->taskId()) + u' ' + task->name();
    EXPECT_EQ(numbersAfter, numbers) << "no new numbers";
    EXPECT_EQ(w.steps(), steps) << "the view's order is no edit";

    // ---- The sheet's columns: one hidden and one moved, then one renamed.
    const QStringList columnsBefore = w.shownColumns();
    w.chooseHeaderItem(1, "ColumnsMenuItemEditColumns");
    auto *manage = w.sheet<VLManageColumnsController>("VLManageColumns");
    ASSERT_TRUE(manage);
    manage->assignedList()->setCurrentRow(1);
    w.control<QPushButton>(manage, "removeColumns")->click();
    const qsizetype last = manage->assignedColumns().size() - 1;
    manage->assignedList()->moveRows({ last }, 0);
    QStringList chosen;
    for (const auto &column : manage->assignedColumns())
        chosen << column->identifier();
    w.click(manage->okButton());
    EXPECT_EQ(w.shownColumns(), chosen);
    EXPECT_FALSE(chosen.contains(columnsBefore.at(1))) << "hidden";
    EXPECT_EQ(chosen.constFirst(), columnsBefore.constLast()) << "moved to the front";
    EXPECT_EQ(w.steps(), ++steps);

    const qint64 renamed = 1;
    w.chooseHeaderItem(renamed, "ColumnsMenuItemEdit");
    VLColumnPropsController *props = VLStandardColumnPropsController::sharedController();
    ASSERT_TRUE(props->popoverVisible());
    structureType(props->contentView()->findChild<QLineEdit *>(QStringLiteral("title")), QStringLiteral("Job"));
    w.endEvent();
    EXPECT_EQ(w.table()->headerCells()[renamed]->columnDescription()->caption(), QStringLiteral("Job"));
    props->hidePopover();
    EXPECT_EQ(w.steps(), ++steps);

    // ---- A custom column made in the columns library, dropped onto the header.
    w.window->showLibraryContainer();
    w.window->libraryContainer()->setSelectedIndex(VLLibraryColumnsPage);
    QCoreApplication::processEvents();
    VLContainerChildView *libraryPage = w.window->libraryContainer()->currentChildView();
    auto *library = libraryPage ? dynamic_cast<VLColumnListController *>(libraryPage->controller()) : nullptr;
    ASSERT_TRUE(library);
    emit library->newItemsMenu()->aboutToShow();
    QAction *addColumn = nullptr;
    for (QAction *item : library->newItemsMenu()->actions())
        if (item->objectName() == QLatin1String("AddTaskColumn"))
            addColumn = item;
    ASSERT_TRUE(addColumn && addColumn->isEnabled());
    addColumn->trigger();
    w.endEvent();
    VLPresentation &presentation = VLPresentation::of(w.plan());
    ASSERT_EQ(presentation.sortedTaskCustomColumns().size(), 1);
    const QString custom = presentation.sortedTaskCustomColumns().constFirst()->identifier();
    EXPECT_TRUE(VLCustomColumnPropsController::sharedController()->popoverVisible()) << "its popover opens";
    VLCustomColumnPropsController::sharedController()->hidePopover();
    EXPECT_EQ(w.steps(), ++steps);
    QMimeData payload;
    payload.setData(VLColumnPBoardType, library->dragPayload(library->itemForColumn(custom)).toUtf8());
    VLTableHeaderView *header = w.table()->headerView();
    ASSERT_TRUE(header);
    const QPoint at(5, header->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &drop);
    w.endEvent();
    EXPECT_EQ(w.shownColumns().constFirst(), custom);
    EXPECT_EQ(w.steps(), ++steps);

    // ---- A weekly meeting, ten Wednesdays from 6 January 2027; 10 February
    // is a holiday of the plan's calendar, and that meeting moves to the
    // next working day.
    const QDate firstMeeting(2027, 1, 6);
    const QDate holiday(2027, 2, 10);
    ASSERT_FALSE(w.plan().projectCalendar()->isWorkday(VLDateTimeFromDate(QDateTime(holiday, QTime(), Qt::UTC))))
        << "the generated calendar's holiday";
    w.chooseMenuItem("VLMenuNewRecurringTask");
    auto *series = w.sheet<VLCreateMultipleTasksController>("VLCreateMultipleTasks");
    ASSERT_TRUE(series);
    auto *seriesName = w.control<QLineEdit>(series, "taskName");
    seriesName->setFocus();
    seriesName->selectAll();
    QTest::keyClicks(seriesName, QStringLiteral("Site meeting"));
    structureTypeDate(w.control<VLDatePicker>(series, "start"), QDateTime(firstMeeting, QTime(8, 0), Qt::UTC));
    w.control<QComboBox>(series, "periodical")->setCurrentIndex(2);
    w.control<QSpinBox>(series, "occurrences")->setValue(10);
    // Wednesday chosen in the week's days, the day it opened with left.
    auto *weekdays = w.control<VLSegmentedControl>(series, "weekdays");
    ASSERT_TRUE(weekdays && weekdays->isVisible());
    QList<int> chosenDays;
    for (int segment = 0; segment < weekdays->segmentCount(); ++segment)
        if (weekdays->isSelected(segment))
            chosenDays << segment;
    for (int segment = 0; segment < weekdays->segmentCount(); ++segment)
        if (weekdays->cell().tag(segment) == 3 && !weekdays->isSelected(segment))
            QTest::mouseClick(weekdays, Qt::LeftButton, {}, weekdays->segmentRects().at(segment).center().toPoint());
    for (int segment : chosenDays)
        if (weekdays->cell().tag(segment) != 3)
            QTest::mouseClick(weekdays, Qt::LeftButton, {}, weekdays->segmentRects().at(segment).center().toPoint());
    QList<QDate> planned;
    for (qint64 date : series->recurringData().startDates())
        planned << dateFromVLDateTime(date).date();
    ASSERT_EQ(planned.size(), 10);
    EXPECT_EQ(planned.constFirst(), firstMeeting);
    EXPECT_TRUE(planned.contains(holiday));
    w.click(series->okButton());
    VLSheetController *question = w.sheet<VLSheetController>("VLRecurringWorkfree");
    ASSERT_TRUE(question) << "the holiday is asked about";
    w.control<QRadioButton>(question, "continueAndMove")->click();
    w.click(question->okButton());
    EXPECT_FALSE(w.sheet<VLCreateMultipleTasksController>("VLCreateMultipleTasks"));
    VLTask *meetings = taskNamed(w.plan(), QStringLiteral("Site meeting"));
    ASSERT_TRUE(meetings && meetings->recurringSummary());
    QList<QDate> meetingDays;
    for (int n = 1; n <= 10; ++n) {
        VLTask *meeting = taskNamed(w.plan(), QStringLiteral("Site meeting-%1").arg(n));
        ASSERT_TRUE(meeting) << n;
        meetingDays << dateFromVLDateTime(meeting->start()).date();
    }
    for (int n = 0; n < 10; ++n) {
        const QDate wednesday = firstMeeting.addDays(7 * n);
        EXPECT_EQ(meetingDays[n], wednesday == holiday ? holiday.addDays(1) : wednesday) << n + 1;
    }
    EXPECT_EQ(w.steps(), ++steps);

    // ---- A task split where the sheet proposes, two others moved three
    // working days forward.
    QList<VLTask *> plain;
    for (VLTask *task : w.plainTasks())
        if (task->duration() >= 2 * day)
            plain.append(task);
    ASSERT_GE(plain.size(), 3);
    VLTask *split = plain[0];
    w.selectEntries({ split });
    w.chooseRowMenuItem("taskSplit");
    auto *splitSheet = w.sheet<VLSplitTaskSheetController>("VLSplitTaskSheet");
    ASSERT_TRUE(splitSheet);
    w.click(splitSheet->okButton());
    EXPECT_GT(split->splitDuration(), 0) << "the bar has its gap";
    EXPECT_EQ(w.steps(), ++steps);

    const QList<VLTask *> moved = { plain[1], plain.constLast() };
    QList<VLDateTime> startsBefore;
    for (VLTask *task : moved)
        startsBefore << task->start();
    w.selectEntries({ moved[0], moved[1] });
    w.chooseRowMenuItem("tasksMoveForwardCustom");
    auto *moveSheet = w.sheet<VLMoveTaskSheetController>("VLMoveTaskSheet");
    ASSERT_TRUE(moveSheet);
    structureType(w.control<QSpinBox>(moveSheet, "days"), QStringLiteral("3"), Qt::Key_Tab);
    w.click(moveSheet->okButton());
    for (qsizetype i = 0; i < moved.size(); ++i) {
        const VLDateTime expected = moved[i]->startForDate(startsBefore[i], 3 * day);
        EXPECT_EQ(int(moved[i]->constraintType()), 4) << "start no earlier than";
        EXPECT_EQ(moved[i]->constraintDate(), expected);
        // No earlier: a predecessor moved along may hold it later still.
        EXPECT_GE(moved[i]->start(), expected) << qPrintable(moved[i]->name());
    }
    EXPECT_EQ(w.steps(), ++steps);

    // ---- The whole project a week later.
    const VLDateTime planStart = w.plan().startDate();
    const VLDateTime firstStart = w.plan().projectTask()->start();
    w.chooseMenuItem("VLMenuMoveProject");
    auto *moveProject = w.sheet<VLMoveProjectSheetController>("VLMoveProjectSheet");
    ASSERT_TRUE(moveProject);
    structureTypeDate(w.control<VLDatePicker>(moveProject, "newStartDate"), dateFromVLDateTime(planStart + 7 * VLMinutesPerDay));
    w.click(moveProject->okButton());
    EXPECT_EQ(w.plan().startDate(), planStart + 7 * VLMinutesPerDay);
    EXPECT_GE(w.plan().projectTask()->start(), firstStart + 7 * VLMinutesPerDay - VLMinutesPerDay)
        << "the plan's first start follows";
    EXPECT_EQ(w.steps(), ++steps);

    // ---- The statistics popover of the project inspector: the plan's totals.
    w.window->showProjectInfoInspector();
    QCoreApplication::processEvents();
    VLProjectInspectorController *projectPage = nullptr;
    for (QObject *child : w.window->children())
        if (auto *found = dynamic_cast<VLProjectInspectorController *>(child))
            projectPage = found;
    ASSERT_TRUE(projectPage);
    VLProjectStatsController *stats = VLProjectStatsController::sharedController();
    stats->popover()->setAnimates(false);
    QTest::mouseClick(projectPage->statisticsButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(stats->popoverVisible());
    const VLTask *summary = w.plan().projectTask();
    QTableWidget *totals = stats->totalsTable();
    EXPECT_EQ(totals->item(0, 1)->text(), VLTask::durationStringValue(summary->duration(), summary->durationFormat(), &w.plan()));
    EXPECT_EQ(totals->item(0, 2)->text(), VLTask::workStringValue(summary->work(), &w.plan()));
    EXPECT_EQ(totals->item(2, 2)->text(), VLTask::workStringValue(0, &w.plan())) << "nothing done yet";
    for (int row = 0; row < totals->rowCount(); ++row)
        for (int column = 1; column < totals->columnCount(); ++column)
            EXPECT_EQ(totals->item(row, column)->text(),
                VLProjectStatsController::cellText(&w.plan(), VLProjectStatsController::TotalsTable, row, column))
                << row << " " << column;
    EXPECT_EQ(stats->datesTable()->item(0, 2)->text(),
        VLProjectStatsController::cellText(&w.plan(), VLProjectStatsController::DatesTable, 0, 2));
    EXPECT_FALSE(stats->datesTable()->item(0, 2)->text().isEmpty()) << "the plan's finish";
    QTest::mouseClick(stats->contentView()->findChild<QPushButton *>(QStringLiteral("btnDone")), Qt::LeftButton);
    QTest::qWaitFor([stats] { return !stats->popoverVisible(); }, 2000);
    EXPECT_EQ(w.steps(), steps) << "looking is no edit";

    // ---- Saved, and a copy of the file reopened: the same plan.
    const QByteArray changed = w.exported();
    const StructureKept keptChanged = structureKept(w.plan());
    EXPECT_NE(changed, asOpened);
    EXPECT_FALSE(keptChanged == keptAsOpened);
    const QString saved = w.shell.path(QStringLiteral("structure.vlp3"));
    VLError error;
    ASSERT_TRUE(w.document->saveToURL(saved, &error)) << qPrintable(error.failureReason());
    const QString copy = w.shell.path(QStringLiteral("structure-copy.vlp3"));
    ASSERT_TRUE(QFile::copy(saved, copy));
    Shell::Opened reopened = w.shell.open(copy);
    ASSERT_TRUE(reopened.document) << qPrintable(reopened.error.failureReason());
    EXPECT_EQ(VLProjectFiles::exportXMLFileWithOptions(reopened.document->plan()), changed);
    EXPECT_TRUE(structureKept(reopened.document->plan()) == keptChanged);
    bool closed = false;
    w.shell.controller->closeDocument(reopened.document, [&closed](bool done) { closed = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));

    // ---- Undo walks every step back: the plan as it was opened.
    while (w.steps() > opened)
        w.undo();
    EXPECT_EQ(w.exported(), asOpened);
    EXPECT_TRUE(structureKept(w.plan()) == keptAsOpened);
    EXPECT_EQ(w.shownColumns(), columnsAsOpened);
}
