// The entry inspector on a real document window: it hosts the task
// inspector for the focused view's selection, shows the values the selected
// tasks share and marks the others, and commits an edit to all of them in
// one undo step with one recalculation and one notification; refused text
// stays in its field with the message beside it.
#include "TaskInspectorTestSupport.h"

#include "VLBarView.h"
#include "VLDatePicker.h"
#include "VLEntryInspectorController.h"
#include "VLErrorPopover.h"
#include "VLInspectorOutlineView.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPopoverTextView.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTaskInspectorController.h"
#include "RecalculationCounter.h"
#include "VLUserInteraction.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

const QStringList threeTasks = { QStringLiteral("Second Task"), QStringLiteral("Related Task 1a"),
    QStringLiteral("Related Task 2a") };

} // namespace

TEST(TaskInspector, EntryPageReplacesItsStandInAndFollowsTheSelection)
{
    InspectorWindow window;
    ASSERT_TRUE(window.entryInspector());
    EXPECT_EQ(window.controller->inspectorContainer()->shownChildView(), window.entryInspector()->childView());
    window.grid()->unselectAll();
    QApplication::processEvents();
    EXPECT_FALSE(window.taskInspector()) << "no selection, no hosted inspector";
    auto *empty = window.entryInspector()->childView()->findChild<QLabel *>(QStringLiteral("VLEntryInspectorEmptySelection"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    window.select({ QStringLiteral("Second Task") });
    ASSERT_TRUE(window.taskInspector());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(window.taskInspector()->currentTask(), window.task(QStringLiteral("Second Task")));
    // Moving into the page lands on its first group; Tab goes on to the name.
    window.entryInspector()->childView()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(),
        VLLocalizedString(QStringLiteral("VLInspectorsStrings"), QStringLiteral("GroupTaskGeneral")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.taskInspector()->nameField());
    EXPECT_EQ(window.taskInspector()->nameField()->text(), QStringLiteral("Second Task"));
    // The chart takes the focus and its own selection: the inspector
    // follows the focused part.
    VLContentView *view = window.controller->currentView();
    ASSERT_TRUE(view && view->barView());
    view->barView()->setFocus();
    view->setActiveView(view->barView());
    view->selectEntry(window.task(QStringLiteral("Related Task 1a")));
    QApplication::processEvents();
    ASSERT_TRUE(window.taskInspector());
    EXPECT_EQ(window.taskInspector()->currentTask(), window.task(QStringLiteral("Related Task 1a")));
    // Hidden, the page hosts nothing; shown again, it shows the selection.
    window.controller->showProjectInfoInspector();
    EXPECT_FALSE(window.taskInspector());
    window.controller->showEntryInspector();
    ASSERT_TRUE(window.taskInspector());
    EXPECT_EQ(window.taskInspector()->nameField()->text(), QStringLiteral("Related Task 1a"));
}

TEST(TaskInspector, TreeOfGroupsAndTheirStoredStates)
{
    InspectorWindow window;
    window.select({ QStringLiteral("Second Task") });
    VLTaskInspectorController *inspector = window.taskInspector();
    ASSERT_TRUE(inspector);
    struct Group {
        const char *identifier, *defaultsKey;
        bool registeredDefault;
        QStringList rows;
    };
    const Group groups[] = {
        { "VLGroupCellTaskGeneral", "VLTaskGeneralExpanded", true, { "TaskGeneral", "TaskProgress", "TaskNotes" } },
        { "VLGroupCellTaskExtras", "VLTaskExtrasExpanded", false,
            { "TaskConstraints", "TaskCalculation", "TaskCosts" } },
        { "VLGroupCellTaskAppearance", "VLTaskAppearanceExpanded", true, { "TaskAppearance" } },
        { "VLGroupCellTaskResources", "VLTaskResourcesExpanded", true, { "TaskResourceAssignments" } },
        { "VLGroupCellTaskPredecessor", "VLTaskPredecessorsExpanded", true, { "TaskPredesessor" } },
        { "VLGroupCellTaskSuccessor", "VLTaskSuccessorsExpanded", false, { "TaskSuccsessor" } },
    };
    VLInspectorTreeNode *root = inspector->rootNode();
    ASSERT_EQ(root->childCount(), qsizetype(std::size(groups)));
    for (qsizetype i = 0; i < root->childCount(); ++i) {
        const Group &expected = groups[i];
        SCOPED_TRACE(expected.identifier);
        const VLInspectorTreeDataItem *item = root->childAt(i)->item();
        EXPECT_EQ(item->identifier(), QLatin1String(expected.identifier));
        EXPECT_EQ(item->userDefaultsKey(), QLatin1String(expected.defaultsKey));
        EXPECT_EQ(window.defaults().registeredDefaults().value(item->userDefaultsKey()).toBool(),
            expected.registeredDefault);
        EXPECT_EQ(item->isExpanded(), expected.registeredDefault);
        QStringList rows;
        for (const auto &row : root->childAt(i)->children())
            rows.append(row->item()->identifier());
        EXPECT_EQ(rows, expected.rows);
    }
    // Opening Extras is kept for the next inspector.
    inspector->outlineView()->expandItem(root->childAt(1));
    EXPECT_TRUE(window.defaults().boolForKey(QStringLiteral("VLTaskExtrasExpanded")));
}

TEST(TaskInspector, SeveralTasksShowSharedAndMixedValues)
{
    InspectorWindow window;
    window.select(threeTasks);
    VLTaskInspectorController *inspector = window.taskInspector();
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->currentTask(), nullptr);
    EXPECT_EQ(inspector->selectedEntries().size(), 3u);
    const QString multiple = VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Multiple"));
    // Different names and durations: empty fields saying "Multiple".
    EXPECT_TRUE(inspector->nameField()->text().isEmpty());
    EXPECT_EQ(inspector->nameField()->placeholderText(), multiple);
    EXPECT_TRUE(inspector->durationField()->text().isEmpty());
    EXPECT_EQ(inspector->durationField()->placeholderText(), multiple);
    // All in days, all as soon as possible: shared.
    EXPECT_EQ(inspector->durationFormatPopUp()->currentText(),
        VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLLongDaysDesc")));
    EXPECT_EQ(inspector->constraintTypePopUp()->currentIndex(), 0);
    EXPECT_FALSE(inspector->constraintDatePicker()->isEnabled()) << "as soon as possible takes no date";
    // Same start, different finishes.
    EXPECT_FALSE(inspector->startPicker()->isMultiple());
    EXPECT_TRUE(inspector->finishPicker()->isMultiple());
    // One task alone: the "Multiple" items are gone again.
    window.select({ QStringLiteral("Second Task") });
    EXPECT_EQ(inspector->durationFormatPopUp()->count(), 5);
    EXPECT_FALSE(inspector->finishPicker()->isMultiple());
    EXPECT_EQ(inspector->nameField()->text(), QStringLiteral("Second Task"));
}

TEST(TaskInspector, DurationOfThreeTasksIsOneUndoStep)
{
    InspectorWindow window;
    window.select(threeTasks);
    VLTaskInspectorController *inspector = window.taskInspector();
    ASSERT_TRUE(inspector);
    struct Before {
        qint64 duration, start, finish;
    };
    QList<Before> before;
    for (const QString &name : threeTasks) {
        const VLTask *task = window.task(name);
        before.append({ task->duration(), task->start(), task->finish() });
    }
    int notifications = 0;
    bool withEntry = false;
    VLNotificationCenter::defaultCenter().addObserver(VLTaskDidChangeNotification,
        static_cast<VLDocument *>(&window.plan.document), [&](const VLNotification &note) {
            ++notifications;
            withEntry = note.userInfo.contains(VLEntryKey);
        },
        &window);
    VLUndoManager &undo = window.plan.document.undoManager();
    undo.runLoopPassEnded();
    InspectorWindow::type(inspector->durationField(), QStringLiteral("3d"));
    undo.runLoopPassEnded();
    for (const QString &name : threeTasks)
        EXPECT_EQ(window.task(name)->duration(), 3 * 480) << qPrintable(name);
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(withEntry) << "several tasks: no entry named";
    // The inspector shows the shared value now.
    EXPECT_EQ(inspector->durationField()->text(),
        VLTask::durationStringValue(3 * 480, window.task(threeTasks[0])->durationFormat(), &window.plan.plan()));
    QList<Before> after;
    for (const QString &name : threeTasks) {
        const VLTask *task = window.task(name);
        after.append({ task->duration(), task->start(), task->finish() });
    }
    ASSERT_TRUE(undo.canUndo());
    // Undo and redo each put every task back and recalculate the plan a
    // bounded number of times, not once a task.
    RecalculationCounter counter;
    for (const bool undoing : { true, false }) {
        SCOPED_TRACE(undoing ? "undo" : "redo");
        counter.recalculations = 0;
        undoing ? undo.undo() : undo.redo();
        EXPECT_GE(counter.recalculations, 1);
        EXPECT_LE(counter.recalculations, 2);
        for (qsizetype i = 0; i < threeTasks.size(); ++i) {
            const VLTask *task = window.task(threeTasks[i]);
            const Before &expected = undoing ? before[i] : after[i];
            SCOPED_TRACE(qPrintable(threeTasks[i]));
            EXPECT_EQ(task->duration(), expected.duration);
            EXPECT_EQ(task->start(), expected.start);
            EXPECT_EQ(task->finish(), expected.finish);
        }
    }
    undo.undo();
    EXPECT_FALSE(undo.canUndo()) << "one step held the three changes";
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(&window);
}

TEST(TaskInspector, RefusedTextKeepsTheValueAndShowsTheMessage)
{
    InspectorWindow window;
    window.select({ QStringLiteral("Second Task") });
    VLTaskInspectorController *inspector = window.taskInspector();
    ASSERT_TRUE(inspector);
    VLTask *task = window.task(QStringLiteral("Second Task"));
    const qint64 percent = task->percentComplete();
    const qint64 duration = task->duration();
    struct Case {
        const char *name;
        QLineEdit *field;
        const char *text;
    };
    const Case cases[] = {
        { "percent above 100", inspector->percentCompleteField(), "150" },
        { "duration that is no duration", inspector->durationField(), "soon" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InspectorWindow::type(c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(task->percentComplete(), percent);
        EXPECT_EQ(task->duration(), duration);
        EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown());
        EXPECT_FALSE(VLErrorPopover::sharedPopover()->errorView()->text().isEmpty());
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.text)) << "the typed text stays";
        EXPECT_FALSE(window.entryInspector()->viewShouldHide()) << "the page keeps the refused edit";
        VLErrorPopover::closePopover();
        inspector->updateData();
    }
}

TEST(TaskInspector, ChoicesCommitAndMultipleItemsDoNot)
{
    InspectorWindow window;
    window.select({ QStringLiteral("Second Task"), QStringLiteral("Related Task 1a") });
    VLTaskInspectorController *inspector = window.taskInspector();
    ASSERT_TRUE(inspector);
    VLTask *first = window.task(QStringLiteral("Second Task"));
    VLTask *second = window.task(QStringLiteral("Related Task 1a"));
    // Weeks for both, each keeping its own estimated state.
    QComboBox *format = inspector->durationFormatPopUp();
    format->setCurrentIndex(3);
    Q_EMIT format->activated(3);
    EXPECT_EQ(qint32(first->durationFormat()) % 32, 9);
    EXPECT_EQ(qint32(second->durationFormat()) % 32, 9);
    // Mixed milestone states: a click on the mixed check box sets all.
    QCheckBox *complete = inspector->completeCheckBox();
    complete->click();
    EXPECT_EQ(first->percentComplete(), 100);
    EXPECT_EQ(second->percentComplete(), 100);
    struct Pure {
        const char *name;
        int index, estimated, enumerated;
        qint32 code;
    };
    const Pure codes[] = { { "weeks estimated", 3, 1, 0, 41 }, { "weeks", 3, 0, 0, 9 }, { "weeks elapsed", 3, 0, 1, 10 },
        { "out of range", 7, 1, 0, 7 } };
    for (const Pure &c : codes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLTaskInspectorController::durationFormatForIndex(c.index, c.estimated, c.enumerated), c.code);
    }
    EXPECT_EQ(VLTaskInspectorController::indexForDurationFormat(39), 2);
    EXPECT_EQ(VLTaskInspectorController::indexForDurationFormat(20), VLTaskInspectorController::NotFound);
    EXPECT_EQ(VLTaskInspectorController::indexForDurationFormat(1), -1);
}

TEST(TaskInspector, SummaryTaskAloneLocksItsCalculatedFields)
{
    InspectorWindow window;
    struct Case {
        const char *name;
        QStringList tasks;
        bool durationEnabled;
    };
    const Case cases[] = {
        { "one summary", { QStringLiteral("First Task") }, false },
        { "two summaries", { QStringLiteral("First Task"), QStringLiteral("Recurring Task") }, true },
        { "a summary and a task", { QStringLiteral("First Task"), QStringLiteral("Second Task") }, true },
        { "one task", { QStringLiteral("Second Task") }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.select(c.tasks);
        VLTaskInspectorController *inspector = window.taskInspector();
        ASSERT_TRUE(inspector);
        for (QWidget *control : std::initializer_list<QWidget *> { inspector->durationField(),
                 inspector->startPicker(), inspector->finishPicker(), inspector->estimatedCheckBox(),
                 inspector->taskTypePopUp(), inspector->milestoneCheckBox(), inspector->percentCompleteField() })
            EXPECT_EQ(control->isEnabled(), c.durationEnabled) << qPrintable(control->objectName());
        // The name, the fixed cost and the display switches stay open.
        EXPECT_TRUE(inspector->nameField()->isEnabled());
        EXPECT_TRUE(inspector->fixedCostField()->isEnabled());
        EXPECT_TRUE(inspector->hideBarCheckBox()->isEnabled());
    }
}

namespace {

// Answers the plan's scheduling questions later, as a dialog does, with the
// option it was given; counts what it was asked.
struct LaterAnswers : VLUserInteraction {
    int option = 0;
    bool ok = true;
    int asked = 0;
    void askSchedulingQuestion(int, const QString &, const QStringList &, QuestionCompletion completion) override
    {
        ++asked;
        QTimer::singleShot(0, [completion, this] { completion(ok, option, false); });
    }
    void showStatusText(const QString &, int) override {}
    void beep() override {}
};

} // namespace

TEST(TaskInspector, StartBeforeThePredecessorAsksAndWaitsForTheAnswer)
{
    struct Case {
        const char *name;
        int option;
        bool ok;
        bool applied;
    };
    const Case cases[] = {
        { "first answer: nothing changes", 0, true, false },
        { "cancelled: nothing changes", 1, false, false },
        { "second answer: the start is set", 1, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InspectorWindow window;
        LaterAnswers answers;
        answers.option = c.option;
        answers.ok = c.ok;
        VLUserInteraction::setCurrent(&answers);
        window.select({ QStringLiteral("Related Task 1a") });
        VLTaskInspectorController *inspector = window.taskInspector();
        ASSERT_TRUE(inspector);
        window.select({ QStringLiteral("Related Task 1b") });
        VLTask *task = window.task(QStringLiteral("Related Task 1b"));
        const qint64 start = task->start();
        VLUndoManager &undo = window.plan.document.undoManager();
        undo.runLoopPassEnded();
        // A step down of the first part of the date (earlier than the
        // predecessor's finish either way), then Tab commits it.
        VLDatePicker *picker = inspector->startPicker();
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::keyClick(picker, Qt::Key_Tab);
        EXPECT_EQ(answers.asked, 1);
        // The task waits for the answer.
        EXPECT_EQ(task->start(), start);
        // Every question the change asks is answered in turn.
        for (int turn = 0; turn < 5; ++turn)
            QTest::qWait(0);
        undo.runLoopPassEnded();
        EXPECT_EQ(task->start() != start, c.applied) << answers.asked << " questions";
        // The field shows the task's start, changed or not.
        EXPECT_EQ(VLDateTimeFromDate(picker->objectValue().toDateTime()), task->start());
        if (c.applied) {
            undo.undo();
            EXPECT_EQ(task->start(), start) << "one undo step";
        }
        VLUserInteraction::setCurrent(nullptr);
    }
}

TEST(TaskInspector, PriorAndNextButtonsMoveTheSelection)
{
    InspectorWindow window;
    window.select({ QStringLiteral("Related Task 1a") });
    VLTaskInspectorController *inspector = window.taskInspector();
    ASSERT_TRUE(inspector);
    EXPECT_TRUE(inspector->priorButton()->isEnabled());
    EXPECT_TRUE(inspector->nextButton()->isEnabled());
    QTest::mouseClick(inspector->nextButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(window.taskInspector());
    EXPECT_EQ(window.taskInspector()->currentTask(), window.task(QStringLiteral("Related Task 1b")));
    QTest::mouseClick(window.taskInspector()->priorButton(), Qt::LeftButton);
    QTest::mouseClick(window.taskInspector()->priorButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window.taskInspector()->currentTask(), window.task(QStringLiteral("Task Relationships")));
    // At the first row there is no prior entry.
    window.select({ QStringLiteral("First Task") });
    EXPECT_FALSE(window.taskInspector()->priorButton()->isEnabled());
    EXPECT_TRUE(window.taskInspector()->nextButton()->isEnabled());
}
