// A round of task editing on a generated plan of 300 tasks, in the window
// File > Open shows, through the side panels: the navigation page switches
// to the task sheet, the task inspector edits three tasks at once, takes a
// start picked on a Sunday through the scheduling question and a deadline,
// adds a predecessor through the link popover and the notes of two tasks
// through the notes popover; Update Project and Save Baseline run from the
// menus; the messages page lists the new warnings and shows a warned task;
// then the window's Undo walks every step back to the plan as it was
// opened, compared by its MS Project XML export.
#include "DocumentTestSupport.h"

#include "MenuItems.h"
#include "VLBaseline.h"
#include "VLComboBox.h"
#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLContentView.h"
#include "VLEntryInspectorController.h"
#include "VLErrorPopover.h"
#include "VLPopoverTextView.h"
#include "VLLink.h"
#include "VLLinkPropsViewController.h"
#include "VLLocalizedString.h"
#include "VLMessagesController.h"
#include "VLMessagesTableCellView.h"
#include "VLMiniCalendar.h"
#include "VLLibraryOutlineView.h"
#include "VLMiniToolbarButton.h"
#include "VLNavigationTreeItem.h"
#include "VLNavigationOutlineView.h"
#include "VLNavigationViewController.h"
#include "VLNotesEditController.h"
#include "VLPlaceholderTextView.h"
#include "VLPopover.h"
#include "VLProjectFiles.h"
#include "VLProjectStateEntry.h"
#include "VLSaveBaselineController.h"
#include "VLSchedulingMessagesController.h"
#include "VLSheetController.h"
#include "VLSidePanelHost.h"
#include "VLTask.h"
#include "VLTaskInspectorController.h"

#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct GeneratedPlanWindow : SamplePlanWindow {
    VLTaskInspectorController *inspector() const
    {
        auto *entry = dynamic_cast<VLEntryInspectorController *>(window->entryInspector());
        return entry ? dynamic_cast<VLTaskInspectorController *>(entry->currentInspectorController()) : nullptr;
    }
    QByteArray exported() const { return VLProjectFiles::exportXMLFileWithOptions(plan()); }
    // Plain tasks of the sheet (no summaries, no milestones), first to last.
    QList<VLTask *> plainTasks() const
    {
        QList<VLTask *> tasks;
        for (qint64 row = 0; grid() && row < grid()->entryCount(); ++row) {
            auto *task = dynamic_cast<VLTask *>(grid()->entryAtIndex(row));
            if (task && !task->summary() && task->duration() > 0 && task != plan().projectTask())
                tasks.append(task);
        }
        return tasks;
    }
    void selectTasks(const QList<VLTask *> &tasks)
    {
        selectEntries(QList<const VLEntry *>(tasks.cbegin(), tasks.cend()));
        QCoreApplication::processEvents();
    }
    int steps() const
    {
        document->undoManager().runLoopPassEnded();
        return document->undoManager().undoCount();
    }
};

// Types into a field as a person does and leaves it with Return.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Opens the calendar of a date field with its button, goes to the day's
// month, clicks the day and commits with Return, as a person picks a date.
void pickDay(VLDatePicker *picker, VLDateTime day)
{
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->buttonRect().center());
    ASSERT_TRUE(picker->isPopoverShown());
    VLMiniCalendar *calendar = VLDatePicker::sharedCalendar();
    // A field without a date opens on today's month: the calendar's arrows
    // lead to the day's.
    for (int months = 0; months < 36 && !calendar->dayFrameForDate(day).isValid(); ++months) {
        if (day < calendar->visibleMonth())
            calendar->previousMonth();
        else
            calendar->nextMonth();
    }
    const QRectF frame = calendar->dayFrameForDate(day);
    ASSERT_TRUE(frame.isValid());
    QTest::mouseClick(calendar, Qt::LeftButton, {}, frame.center().toPoint());
    QTest::keyClick(picker, Qt::Key_Return);
}

} // namespace

TEST(PanelsInspectorEndToEnd, EditsThroughThePanelsUndoToThePlanAsOpened)
{
    if (!QFileInfo::exists(GeneratedPlanWindow::generatorPath()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    GeneratedPlanWindow w;
    ASSERT_TRUE(w.openGenerated());
    ASSERT_GE(w.plan().tasks().size(), 300);
    const QByteArray asOpened = w.exported();
    ASSERT_EQ(w.exported(), asOpened) << "the export of an unchanged plan is the same twice";
    const int opened = w.steps();
    const auto warningsOf = [&w] {
        QSet<QPair<const VLEntry *, QString>> warnings;
        for (const auto &warning : w.plan().warnings())
            warnings.insert({ warning->entry(), warning->message() });
        return warnings;
    };
    const auto warningsAsOpened = warningsOf();

    // The navigation page lists the standard views and switches to the
    // task sheet.
    w.window->showNavigationContainer();
    w.window->navigationContainer()->setSelectedIndex(VLNavigationViewsPage);
    VLNavigationViewController *navigation = w.window->navigationPage();
    ASSERT_TRUE(navigation);
    QStringList views;
    for (const auto &section : navigation->navigationSections())
        views << section->identifier;
    for (const QString &standard : VLPresentation::standartViewNames())
        EXPECT_TRUE(views.contains(standard)) << qPrintable(standard);
    const VLNavigationTreeItem *sheetItem = nullptr;
    for (const auto &section : navigation->navigationSections()) {
        if (section->identifier == VLTaskSheetViewName)
            sheetItem = section.get();
    }
    ASSERT_TRUE(sheetItem);
    navigation->outlineView()->selectionModel()->setCurrentIndex(
        navigation->indexForItem(sheetItem), QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    ASSERT_EQ(VLPresentation::of(w.plan()).currentViewName(), VLTaskSheetViewName);
    EXPECT_EQ(w.steps(), opened) << "switching views is no edit";

    // Three tasks of different durations in the task inspector: the
    // duration shows as mixed, then one typed value goes to all three in
    // one step.
    w.window->showEntryInspector();
    QCoreApplication::processEvents();
    QList<VLTask *> three;
    for (VLTask *task : w.plainTasks()) {
        if (three.size() < 2 || task->duration() != three.first()->duration())
            three.append(task);
        if (three.size() == 3)
            break;
    }
    ASSERT_EQ(three.size(), 3);
    w.selectTasks(three);
    VLTaskInspectorController *inspector = w.inspector();
    ASSERT_TRUE(inspector);
    EXPECT_TRUE(inspector->durationField()->text().isEmpty());
    EXPECT_EQ(inspector->durationField()->placeholderText(),
        VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Multiple")));
    QList<qint64> before;
    for (VLTask *task : three)
        before << task->duration();
    int steps = w.steps();
    typeInto(inspector->durationField(), QStringLiteral("4d"));
    // Four working days at the least: resources on calendars of their own
    // may stretch a task beyond them.
    for (qsizetype i = 0; i < three.size(); ++i) {
        EXPECT_GE(three[i]->duration(), 4 * w.plan().options().minutesPerDay()) << qPrintable(three[i]->name());
        if (before[i] != 4 * w.plan().options().minutesPerDay())
            EXPECT_NE(three[i]->duration(), before[i]) << qPrintable(three[i]->name());
    }
    EXPECT_EQ(w.steps(), steps + 1);

    // A start put on a Sunday in the inspector's start field, picked in its
    // calendar: the messages dialog asks on the plan's window, and its
    // option that moves the start to the next working day is taken.
    VLTask *moved = three[1];
    w.selectTasks({ moved });
    inspector = w.inspector();
    ASSERT_TRUE(inspector && inspector->currentTask() == moved);
    // A Sunday after both the task's start and the plan's: the link and the
    // plan's start have nothing to ask about it.
    VLDateTime sunday = std::max(moved->start(), w.plan().startDate()) + VLMinutesPerDay;
    while (dateFromVLDateTime(sunday).date().dayOfWeek() != Qt::Sunday)
        sunday += VLMinutesPerDay;
    const VLDateTime startBefore = moved->start();
    steps = w.steps();
    pickDay(inspector->startPicker(), sunday);
    ASSERT_TRUE(QTest::qWaitFor([] { return VLSchedulingMessagesController::visibleController() != nullptr; }, 5000));
    VLSchedulingMessagesController *question = VLSchedulingMessagesController::visibleController();
    EXPECT_EQ(question->parentWidget(), w.window->window());
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_EQ(question->messageType(), 2) << qPrintable(question->messageText());
    ASSERT_EQ(question->optionTitles().size(), 3);
    EXPECT_EQ(moved->start(), startBefore) << "nothing changes while it asks";
    QTest::mouseClick(question->optionButton(1), Qt::LeftButton);
    QTest::mouseClick(question->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(0);
    EXPECT_FALSE(VLSchedulingMessagesController::visibleController());
    EXPECT_EQ(dateFromVLDateTime(moved->start()).date(), dateFromVLDateTime(sunday).date().addDays(1))
        << "Monday, the next working day";
    EXPECT_EQ(dateFromVLDateTime(moved->start()).time(), QTime(8, 0)) << "at its first working hour";
    EXPECT_EQ(w.steps(), steps + 1);

    // A deadline on the moved task's first day, before its finish: the
    // recalculation warns of it.
    steps = w.steps();
    pickDay(inspector->deadlinePicker(), moved->start());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.steps(), steps + 1);
    EXPECT_LT(moved->deadline(), moved->finish());

    // A predecessor through the link popover the inspector's add button
    // opens, typed by task number.
    VLTask *follower = three[2];
    // A task neither after the follower (a loop) nor linked to it already.
    QSet<VLTask *> refused { follower };
    QList<VLTask *> next { follower };
    while (!next.isEmpty()) {
        for (const auto &link : next.takeFirst()->successorLinks()) {
            if (link->successor() && !refused.contains(link->successor())) {
                refused.insert(link->successor());
                next.append(link->successor());
            }
        }
    }
    for (const auto &link : follower->predecessorLinks())
        refused.insert(link->predecessor());
    VLTask *leader = nullptr;
    for (VLTask *task : w.plainTasks()) {
        if (!refused.contains(task) && !leader)
            leader = task;
    }
    ASSERT_TRUE(leader);
    w.selectTasks({ follower });
    inspector = w.inspector();
    ASSERT_TRUE(inspector && inspector->currentTask() == follower);
    const qsizetype predecessors = follower->predecessorLinks().size();
    steps = w.steps();
    VLLinkPropsViewController *links = VLLinkPropsViewController::sharedController();
    links->popover()->setAnimates(false);
    QTest::mouseClick(inspector->addButton(VLTaskInspectorController::Table::Predecessors), Qt::LeftButton);
    ASSERT_TRUE(links->popoverVisible());
    typeInto(links->taskField(), QString::number(leader->taskId()));
    links->onBtnDoneClicked();
    QCoreApplication::processEvents();
    EXPECT_FALSE(links->popoverVisible());
    ASSERT_EQ(follower->predecessorLinks().size(), predecessors + 1);
    EXPECT_EQ(follower->predecessorLinks().last()->predecessor(), leader);
    EXPECT_EQ(inspector->table(VLTaskInspectorController::Table::Predecessors)->model()->rowCount(), predecessors + 1);
    EXPECT_EQ(w.steps(), steps + 1);

    // The notes of two tasks in the notes popover of the inspector's button.
    const QList<VLTask *> two = { three[0], three[1] };
    w.selectTasks(two);
    inspector = w.inspector();
    ASSERT_TRUE(inspector);
    steps = w.steps();
    VLNotesEditController *notes = VLNotesEditController::sharedController();
    notes->popover()->setAnimates(false);
    QTest::mouseClick(inspector->notesButton(), Qt::LeftButton);
    ASSERT_TRUE(notes->popoverVisible());
    EXPECT_EQ(notes->entries().size(), 2u);
    notes->notesView()->setFocus();
    QTest::keyClicks(notes->notesView(), QStringLiteral("Checked on site"));
    notes->onBtnDoneClicked();
    QCoreApplication::processEvents();
    for (VLTask *task : two)
        EXPECT_EQ(task->notes(), QStringLiteral("Checked on site"));
    EXPECT_EQ(w.steps(), steps + 1);

    // Update Project marks the work up to a date as done, Save Baseline
    // keeps the plan as baseline 1: one step each, from the window's menus.
    const auto sheetOf = [&w](const char *menuItem, const char *kind) -> VLSheetController * {
        QAction *item = findMenuItem(w.window->window()->menuBar()->actions(), QString::fromLatin1(menuItem));
        if (!item)
            return nullptr;
        item->trigger();
        QCoreApplication::processEvents();
        return VLSheetController::visibleSheet(w.window->window(), QString::fromLatin1(kind));
    };
    const auto finishSheet = [&w](VLSheetController *sheet) {
        QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.endEvent();
    };
    steps = w.steps();
    const QByteArray beforeUpdate = w.exported();
    VLSheetController *update = sheetOf("VLMenuUpdateProject", "VLUpdateProject");
    ASSERT_TRUE(update);
    update->findChild<QRadioButton *>(QStringLiteral("entireProject"))->click();
    update->findChild<QRadioButton *>(QStringLiteral("completeThrough"))->click();
    const VLDateTime through = w.plan().startDate() + 10 * 24 * 60;
    update->findChild<VLDatePicker *>(QStringLiteral("date"))->setObjectValue(dateFromVLDateTime(through));
    finishSheet(update);
    EXPECT_EQ(w.steps(), steps + 1);
    EXPECT_NE(w.exported(), beforeUpdate) << "the work up to the date is done";
    EXPECT_GT(three[0]->actualDuration(), 0) << "the first of the three starts with the plan";
    steps = w.steps();
    const QByteArray beforeBaseline = w.exported();
    VLSheetController *baseline = sheetOf("VLMenuSaveBaseline", "VLSaveBaseline");
    ASSERT_TRUE(baseline);
    auto *saveTo = baseline->findChild<QComboBox *>(QStringLiteral("saveTo"));
    ASSERT_TRUE(saveTo);
    baseline->findChild<QRadioButton *>(QStringLiteral("entireProject"))->click();
    saveTo->setCurrentIndex(int(VLSaveBaselineController::baselineNumbers(saveTo).indexOf(1)));
    finishSheet(baseline);
    EXPECT_EQ(w.steps(), steps + 1);
    EXPECT_NE(w.exported(), beforeBaseline) << "the plan keeps the baseline";

    // The messages page lists the warnings of the last recalculation, the
    // new ones among them under their tasks' names; a double click on one
    // selects its task in the current view.
    QList<VLTask *> warned;
    for (const auto &warning : w.plan().warnings()) {
        auto *task = dynamic_cast<VLTask *>(warning->entry());
        if (task && !warningsAsOpened.contains({ warning->entry(), warning->message() }) && !warned.contains(task))
            warned.append(task);
    }
    ASSERT_TRUE(warned.contains(moved)) << "the deadline's warning is new";
    w.window->onShowMessages();
    VLMessagesController *messages = w.window->messagesPage();
    ASSERT_TRUE(messages);
    QTreeView *list = messages->outlineView();
    const QModelIndex warningsGroup = list->model()->index(1, 0);
    QModelIndex movedLine;
    QStringList lines;
    for (int row = 0; row < list->model()->rowCount(warningsGroup); ++row) {
        const QModelIndex line = list->model()->index(row, 0, warningsGroup);
        lines << line.data().toString();
        if (line.data().toString() == moved->caption()
            && line.data(VLMessagesTableCellView::MessageRole).toString().contains(QStringLiteral("deadline"), Qt::CaseInsensitive))
            movedLine = line;
    }
    for (VLTask *task : warned)
        EXPECT_TRUE(lines.contains(task->caption())) << qPrintable(task->caption());
    ASSERT_TRUE(movedLine.isValid());
    steps = w.steps();
    list->setFocus(Qt::OtherFocusReason);
    list->scrollTo(movedLine);
    const QPoint at = list->visualRect(movedLine).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    const std::set<qint64> selected = w.window->currentView()->selectedTasks();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(w.plan().visibleTasks().at(qsizetype(*selected.begin())).get(), moved);
    EXPECT_EQ(w.steps(), steps) << "showing a message is no edit";

    // Undo walks every step back: the plan is the one opened.
    EXPECT_NE(w.exported(), asOpened);
    while (w.steps() > opened)
        w.undo();
    EXPECT_EQ(w.exported(), asOpened);
}
