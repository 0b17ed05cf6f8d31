// The questions the plan's validating setters ask reach the user as a
// window-modal dialog on the plan's window: a start put into the sheet
// before the finish of the task's predecessor asks whether to remove the
// link; the answer decides, and Escape or the first option leave the plan
// as it was. With the plan's scheduling messages off nothing is asked, and
// without a window the change is abandoned at once. Runs on the tests' own
// plan, opened as File > Open opens it.
#include "DocumentTestSupport.h"

#include "VLContentView.h"
#include "VLGridView.h"
#include "VLPlanOptions.h"
#include "VLSchedulingMessagesController.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <thread>

using namespace documenttest;

namespace {

// The sheet of the window's current view: the grid the user types into.
VLGridView *windowSheet(VLDocumentWindowController *window)
{
    return window->currentView() ? window->currentView()->gridView() : nullptr;
}

qint64 rowOfTask(VLGridView *grid, const QString &name)
{
    for (qint64 row = 0; row < grid->entryCount(); ++row) {
        if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row)); task && task->name() == name)
            return row;
    }
    return VLGridNotFound;
}

VLSchedulingMessagesController *visibleQuestion()
{
    return VLSchedulingMessagesController::visibleController();
}

// "Related Task 1b" follows "Related Task 1a" (finish to start) and starts a
// day after it; the user types 1a's start as 1b's start.
struct StartBeforePredecessor : SamplePlanWindow {
    VLGridView *grid = nullptr;
    VLTask *task = nullptr;
    VLTask *predecessor = nullptr;
    QStringList before;

    bool prepare()
    {
        grid = windowSheet(window);
        task = taskNamed(plan(), QStringLiteral("Related Task 1b"));
        predecessor = taskNamed(plan(), QStringLiteral("Related Task 1a"));
        before = planSnapshot(plan());
        return grid && task && predecessor && task->predecessorLinks().size() == 1;
    }
    // Puts the predecessor's start into the task's Start cell, as the
    // sheet does when a date is committed (typed or picked).
    void typeStart()
    {
        const qint64 column = grid->indexOfColumnWithIdentifier(VLTaskStart);
        const qint64 row = rowOfTask(grid, task->name());
        ASSERT_NE(column, VLGridNotFound);
        ASSERT_NE(row, VLGridNotFound);
        grid->setValue(predecessor->valueForColumn(VLTaskStart), row, column);
    }
    VLSchedulingMessagesController *waitForQuestion()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return visibleQuestion() != nullptr; }, 5000));
        return visibleQuestion();
    }
    // OK, or Escape for none.
    void finish(QPushButton *button)
    {
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else if (VLSchedulingMessagesController *question = visibleQuestion())
            QTest::keyClick(question, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(0);
        document->undoManager().runLoopPassEnded();
    }
};

} // namespace

#define QUESTIONS_WINDOW(Type, w)                                                                                      \
    Type w;                                                                                                            \
    ASSERT_TRUE(w.open(w.shell.writeFixturePlan()))

// The dialog shows on the plan's window, window-modal, with the message and
// the two answers, the first on; the chosen answer decides what happens.
TEST(SchedulingQuestions, StartBeforePredecessorAsksOnThePlansWindow)
{
    struct Case {
        const char *name;
        int option; // radio button chosen; -1 leaves the first one on
        bool ok; // OK, else Escape
        bool applied;
    };
    const Case cases[] = {
        { "second answer, OK: links removed, start set", 1, true, true },
        { "first answer untouched, OK: nothing changes", -1, true, false },
        { "second answer, Escape: nothing changes", 1, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QUESTIONS_WINDOW(StartBeforePredecessor, w);
        ASSERT_TRUE(w.prepare());
        ASSERT_TRUE(w.plan().options().showShedulingMessages());
        const VLDateTime newStart = w.predecessor->start();
        w.typeStart();
        VLSchedulingMessagesController *question = w.waitForQuestion();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->parentWidget(), w.window->window());
        EXPECT_EQ(question->windowModality(), Qt::WindowModal);
        EXPECT_EQ(question->messageType(), 6);
        EXPECT_TRUE(question->messageText().contains(QString::number(w.task->taskId())));
        ASSERT_EQ(question->optionTitles().size(), 2);
        EXPECT_TRUE(question->optionButton(0)->isChecked());
        // Nothing has changed while the question is up.
        EXPECT_EQ(planSnapshot(w.plan()), w.before);
        if (c.option >= 0)
            QTest::mouseClick(question->optionButton(c.option), Qt::LeftButton);
        w.finish(c.ok ? question->okButton() : nullptr);
        EXPECT_FALSE(visibleQuestion());
        if (c.applied) {
            EXPECT_EQ(w.task->start(), newStart);
            EXPECT_TRUE(w.task->predecessorLinks().isEmpty());
            EXPECT_TRUE(w.document->isDocumentEdited());
            // One undo step brings the link and the start back.
            w.document->undoManager().undo();
            EXPECT_EQ(planSnapshot(w.plan()), w.before);
        } else {
            EXPECT_EQ(planSnapshot(w.plan()), w.before);
            EXPECT_EQ(w.task->predecessorLinks().size(), 1);
        }
    }
}

// "Don't show again" switches the plan's scheduling messages off; the next
// conflicting edit is then refused without a question, the message kept
// as the plan's last warning.
TEST(SchedulingQuestions, DontShowAgainTurnsTheQuestionsOff)
{
    QUESTIONS_WINDOW(StartBeforePredecessor, w);
    ASSERT_TRUE(w.prepare());
    w.typeStart();
    VLSchedulingMessagesController *question = w.waitForQuestion();
    ASSERT_TRUE(question);
    // The box acts at once, before the dialog ends, and a second click
    // takes it back.
    QTest::mouseClick(question->dontShowAgainCheckBox(), Qt::LeftButton);
    EXPECT_FALSE(w.plan().options().showShedulingMessages());
    QTest::mouseClick(question->dontShowAgainCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(w.plan().options().showShedulingMessages());
    QTest::mouseClick(question->dontShowAgainCheckBox(), Qt::LeftButton);
    w.finish(nullptr);
    EXPECT_FALSE(w.plan().options().showShedulingMessages());
    EXPECT_TRUE(w.document->isDocumentEdited());
    EXPECT_EQ(planSnapshot(w.plan()), w.before);

    w.typeStart();
    QTest::qWait(50);
    EXPECT_FALSE(visibleQuestion());
    EXPECT_EQ(planSnapshot(w.plan()), w.before);
    EXPECT_FALSE(w.plan().lastWarningMessage().isEmpty());
}

// The plain error of link creation: its title and message, OK only.
TEST(SchedulingQuestions, PlainErrorShowsTitleAndMessageWithOKOnly)
{
    QUESTIONS_WINDOW(SamplePlanWindow, w);
    bool answered = false;
    VLUserInteraction::current()->askSchedulingQuestion(100, QStringLiteral("Link not made\nA task cannot follow itself."),
        {}, [&answered](bool, int option, bool) {
            answered = true;
            EXPECT_EQ(option, 0);
        });
    VLSchedulingMessagesController *dialog = visibleQuestion();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parentWidget(), w.window->window());
    EXPECT_EQ(dialog->titleText(), QStringLiteral("Link not made"));
    EXPECT_EQ(dialog->messageText(), QStringLiteral("A task cannot follow itself."));
    EXPECT_TRUE(dialog->optionTitles().isEmpty());
    EXPECT_TRUE(dialog->dontShowAgainCheckBox()->isHidden());
    // Return ends it with OK.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(answered);
}

// The status texts of the plan (such as the recalculation's) reach the
// window's status line.
TEST(SchedulingQuestions, StatusTextsReachTheWindowsStatusLine)
{
    QUESTIONS_WINDOW(SamplePlanWindow, w);
    VLUserInteraction::current()->showStatusText(QStringLiteral("Calculating"), VLUserInteraction::StatusWorking);
    EXPECT_EQ(w.window->lastStatusMessage(), QStringLiteral("Calculating"));
    // From a worker thread it arrives once the interface thread runs.
    std::thread worker([] {
        VLUserInteraction::current()->showStatusText(QStringLiteral("Calculated"), VLUserInteraction::StatusDone);
    });
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window->lastStatusMessage() == QStringLiteral("Calculated"); }, 5000));
}

// Without a window nobody can answer: the question ends at once with the
// first answer, which abandons the change, so the setter's chain ends.
TEST(SchedulingQuestions, WithoutAWindowTheChangeIsAbandonedAtOnce)
{
    Shell shell;
    ASSERT_FALSE(shell.controller->currentDocument());
    int answers = 0;
    VLUserInteraction::current()->askSchedulingQuestion(6, QStringLiteral("Task 5 is linked."),
        { QStringLiteral("Cancel the change."), QStringLiteral("Remove the link.") },
        [&answers](bool ok, int option, bool dontShowAgain) {
            ++answers;
            EXPECT_FALSE(ok);
            EXPECT_EQ(option, 0);
            EXPECT_FALSE(dontShowAgain);
        });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(visibleQuestion());
}

// The one dialog is reused: each message replaces the answers of the one
// before, an untouched dialog answers 0, a single answer always 0.
TEST(SchedulingQuestions, TheSharedDialogTakesEachMessagesAnswers)
{
    QUESTIONS_WINDOW(SamplePlanWindow, w);
    struct Case {
        const char *name;
        int type;
        QStringList options;
        int choose; // -1 leaves the first on
        int answer;
    };
    const Case cases[] = {
        { "three answers, the third", 2, { "a", "b", "c" }, 2, 2 },
        { "two answers, untouched", 6, { "a", "b" }, -1, 0 },
        { "two answers, the second", 6, { "a", "b" }, 1, 1 },
        { "one answer", 14, { "a" }, -1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int answer = -1;
        VLUserInteraction::current()->askSchedulingQuestion(c.type, QStringLiteral("Message"), c.options,
            [&answer](bool ok, int option, bool) { answer = ok ? option : -2; });
        VLSchedulingMessagesController *dialog = visibleQuestion();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog, VLSchedulingMessagesController::sharedController());
        EXPECT_EQ(dialog->messageType(), c.type);
        EXPECT_EQ(dialog->optionTitles(), c.options);
        EXPECT_FALSE(dialog->dontShowAgainCheckBox()->isHidden());
        // On the radio button's circle: a short title leaves the middle of
        // the row empty.
        if (QAbstractButton *button = c.choose >= 0 ? dialog->optionButton(c.choose) : nullptr)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(visibleQuestion());
    }
}
