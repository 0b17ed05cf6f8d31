// A round of task editing on a generated plan of 300 tasks, in the window
// File > Open shows, through the side panels: the navigation page switches
// to the task sheet, the task inspector edits three tasks at once, adds a
// predecessor through the link popover and the notes of two tasks through
// the notes popover; Update Project and Save Baseline run from the menus;
// then the window's Undo walks every step back to the
// plan as it was opened, compared by its MS Project XML export.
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
#include "VLMiniToolbarButton.h"
#include "VLNavigationTreeItem.h"
#include "VLNavigationOutlineView.h"
#include "VLNavigationViewController.h"
#include "VLNotesEditController.h"
#include "VLPlaceholderTextView.h"
#include "VLPopover.h"
#include "VLProjectFiles.h"
#include "VLSaveBaselineController.h"
#include "VLSchedulingMessagesController.h"
#include "VLSheetController.h"
#include "VLSidePanelHost.h"
#include "VLTask.h"
#include "VLTaskInspectorController.h"

#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtTest/QTest>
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
    VLSheetController *update = sheetOf("VLMenuUpdateProject", "VLUpdateProject");
    ASSERT_TRUE(update);
    update->findChild<QRadioButton *>(QStringLiteral("entireProject"))->click();
    update->findChild<QRadioButton *>(QStringLiteral("completeThrough"))->click();
    const VLDateTime through = w.plan().startDate() + 10 * 24 * 60;
    update->findChild<VLDatePicker *>(QStringLiteral("date"))->setObjectValue(dateFromVLDateTime(through));
    finishSheet(update);
    EXPECT_EQ(w.steps(), steps + 1);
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

    // Undo walks every step back: the plan is the one opened.
    EXPECT_NE(w.exported(), asOpened);
    while (w.steps() > opened)
        w.undo();
    EXPECT_EQ(w.exported(), asOpened);
}
