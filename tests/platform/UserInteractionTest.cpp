#include "VLScriptedUserInteraction.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

struct Reply {
    int calls = 0;
    bool ok = false;
    int option = -1;
    bool dontShowAgain = false;

    VLUserInteraction::QuestionCompletion completion()
    {
        return [this](bool ok_, int option_, bool dontShowAgain_) {
            ++calls;
            ok = ok_;
            option = option_;
            dontShowAgain = dontShowAgain_;
        };
    }
};

TEST(UserInteractionTest, WithoutUserInterfaceQuestionsAreRefusedAtOnce)
{
    VLUserInteraction *silent = VLUserInteraction::current();
    ASSERT_NE(silent, nullptr);
    Reply reply;
    reply.ok = true;
    silent->askSchedulingQuestion(11, "Move the project?", { "Cancel", "Keep", "Clear" }, reply.completion());
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(reply.ok);
    silent->showStatusText("Calculating", VLUserInteraction::StatusWorking);
    silent->beep();
}

TEST(UserInteractionTest, ScopedCurrentInstallsAndRestores)
{
    VLUserInteraction *before = VLUserInteraction::current();
    VLScriptedUserInteraction outer;
    {
        VLUserInteraction::ScopedCurrent scope(&outer);
        EXPECT_EQ(VLUserInteraction::current(), &outer);
        VLScriptedUserInteraction inner;
        {
            VLUserInteraction::ScopedCurrent innerScope(&inner);
            VLUserInteraction::current()->beep();
        }
        EXPECT_EQ(VLUserInteraction::current(), &outer);
        EXPECT_EQ(inner.beepCount(), 1);
    }
    EXPECT_EQ(VLUserInteraction::current(), before);
}

TEST(UserInteractionTest, ScriptedAnswersInOrderThenTheDefault)
{
    VLScriptedUserInteraction user;
    user.enqueueAnswer(2, true);
    user.enqueueRefusal();
    user.enqueueAnswer(1);

    struct Case {
        const char *name;
        bool ok;
        int option;
        bool dontShowAgain;
    };
    const Case cases[] = {
        { "first", true, 2, true },
        { "refusal", false, 0, false },
        { "third", true, 1, false },
        { "queue empty", false, 0, false },
    };
    for (const Case &c : cases) {
        Reply reply;
        user.askSchedulingQuestion(3, c.name, { "A", "B", "C" }, reply.completion());
        EXPECT_EQ(reply.calls, 1) << c.name;
        EXPECT_EQ(reply.ok, c.ok) << c.name;
        EXPECT_EQ(reply.option, c.option) << c.name;
        EXPECT_EQ(reply.dontShowAgain, c.dontShowAgain) << c.name;
    }
    user.setDefaultAnswer({ true, 1, false });
    Reply reply;
    user.askSchedulingQuestion(4, "last", {}, reply.completion());
    EXPECT_EQ(reply.option, 1);

    const auto questions = user.questions();
    ASSERT_EQ(questions.size(), 5);
    EXPECT_EQ(questions[0].messageType, 3);
    EXPECT_EQ(questions[0].message, "first");
    EXPECT_EQ(questions[0].options, QStringList({ "A", "B", "C" }));
    EXPECT_EQ(questions[4].messageType, 4);
}

TEST(UserInteractionTest, DeferredAnswersArriveLater)
{
    VLScriptedUserInteraction user;
    user.setDefersAnswers(true);
    user.enqueueAnswer(1);
    user.enqueueAnswer(2);
    Reply first, second;
    // The first completion asks a follow-up question, as a command may.
    user.askSchedulingQuestion(1, "first", {}, [&](bool ok, int option, bool dontShow) {
        first.completion()(ok, option, dontShow);
        user.askSchedulingQuestion(2, "follow-up", {}, second.completion());
    });
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(user.pendingQuestionCount(), 1);

    EXPECT_EQ(user.answerPendingQuestions(), 2);
    EXPECT_EQ(first.option, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.option, 2);
    EXPECT_EQ(user.pendingQuestionCount(), 0);
}

TEST(UserInteractionTest, RecordsStatusTextsAndBeepsFromAnyThread)
{
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent scope(&user);
    std::thread worker([] {
        VLUserInteraction::current()->showStatusText("Calculating", VLUserInteraction::StatusWorking);
        VLUserInteraction::current()->beep();
    });
    worker.join();
    VLUserInteraction::current()->showStatusText("Done", VLUserInteraction::StatusDone);

    const auto texts = user.statusTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, "Calculating");
    EXPECT_EQ(texts[0].type, 3);
    EXPECT_EQ(texts[1].type, 0);
    EXPECT_EQ(user.beepCount(), 1);
    user.clearRecords();
    EXPECT_TRUE(user.statusTexts().isEmpty());
    EXPECT_EQ(user.beepCount(), 0);
}

} // namespace
