#include "VLNotificationCenter.h"
#include "VLUndoManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

namespace
{

// A value whose setter records its inverse, and whose inverse records its own
// inverse in turn: the pattern every model setter follows.
struct Value {
    VLUndoManager *undoManager;
    int value = 0;
    QStringList *replays = nullptr;

    void set(int newValue)
    {
        const int old = value;
        value = newValue;
        undoManager->registerUndo(this, [this, old] {
            if (replays)
                replays->append(QStringLiteral("%1%2").arg(undoManager->isUndoing() ? "u" : "r").arg(old));
            set(old);
        });
    }
};

class UndoManagerTest : public ::testing::Test
{
protected:
    UndoManagerTest()
        : undo(&center)
    {
    }

    // Ends the current pass as the event loop would.
    void endPass() { undo.runLoopPassEnded(); }

    VLNotificationCenter center;
    VLUndoManager undo;
    Value a { &undo };
    Value b { &undo };
};

TEST_F(UndoManagerTest, UndoAndRedoRoundTrip)
{
    QStringList replays;
    a.replays = &replays;
    for (int v : { 1, 2, 3 }) {
        a.set(v);
        endPass();
    }
    EXPECT_EQ(undo.undoCount(), 3);
    EXPECT_FALSE(undo.canRedo());

    undo.undo();
    undo.undo();
    EXPECT_EQ(a.value, 1);
    EXPECT_TRUE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(a.value, 2);
    undo.undo();
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
    undo.undo(); // nothing left: harmless
    undo.redo();
    undo.redo();
    undo.redo();
    EXPECT_EQ(a.value, 3);
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(replays, QStringList({ "u2", "u1", "r2", "u1", "u0", "r1", "r2", "r3" }));
    EXPECT_FALSE(undo.isUndoing());
    EXPECT_FALSE(undo.isRedoing());
}

TEST_F(UndoManagerTest, InverseWithoutOwnInverseLeavesNothingToRedo)
{
    int value = 5;
    undo.registerUndo(&value, [&value] { value = 0; });
    undo.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(undo.canRedo());
}

// Both ways a pass of the event loop can end: the real event loop, and the
// hook for code that has none.
class UndoManagerPassTest : public UndoManagerTest, public ::testing::WithParamInterface<bool>
{
protected:
    void endPassForReal()
    {
        if (GetParam())
            QCoreApplication::processEvents();
        else
            endPass();
    }
};

TEST_P(UndoManagerPassTest, OnePassIsOneStep)
{
    a.set(1);
    b.set(1);
    a.set(2);
    EXPECT_EQ(undo.groupingLevel(), 1);
    EXPECT_TRUE(undo.canUndo());
    endPassForReal();
    EXPECT_EQ(undo.groupingLevel(), 0);
    b.set(7);
    endPassForReal();
    EXPECT_EQ(undo.undoCount(), 2);

    undo.undo();
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(a.value, 2);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
    undo.redo();
    EXPECT_EQ(a.value, 2);
    EXPECT_EQ(b.value, 1);
}

TEST_P(UndoManagerPassTest, ExplicitGroupKeepsThePassOpenUntilItEnds)
{
    undo.beginUndoGrouping();
    a.set(1);
    endPassForReal();
    // A command still waiting for its completion spans passes.
    EXPECT_EQ(undo.groupingLevel(), 2);
    a.set(2);
    undo.endUndoGrouping();
    endPassForReal();
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_EQ(undo.undoCount(), 1);
    undo.undo();
    EXPECT_EQ(a.value, 0);
}

INSTANTIATE_TEST_SUITE_P(, UndoManagerPassTest, ::testing::Values(true, false),
    [](const auto &info) { return info.param ? std::string("EventLoop") : std::string("Hook"); });

TEST_F(UndoManagerTest, UndoClosesThePassGroupFirst)
{
    a.set(1);
    a.set(2);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(undo.groupingLevel(), 0);
}

TEST_F(UndoManagerTest, NestedExplicitGroups)
{
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    a.set(1);
    undo.beginUndoGrouping();
    b.set(1);
    undo.beginUndoGrouping();
    undo.endUndoGrouping(); // empty: dropped
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 1);

    // Undo is refused inside an explicit nested group, undoNestedGroup takes
    // back the group last closed inside the open one.
    undo.beginUndoGrouping();
    undo.undo();
    EXPECT_EQ(b.value, 1);
    undo.endUndoGrouping();
    undo.undoNestedGroup();
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(a.value, 1);
    EXPECT_TRUE(undo.canRedo());

    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoCount(), 1);
    undo.undo();
    EXPECT_EQ(a.value, 0);
}

TEST_F(UndoManagerTest, WithoutGroupingByEventRegistrationsNeedAGroup)
{
    undo.setGroupsByEvent(false);
    a.set(1);
    EXPECT_FALSE(undo.canUndo());
    undo.beginUndoGrouping();
    a.set(2);
    undo.endUndoGrouping();
    undo.endUndoGrouping(); // unbalanced: ignored
    undo.undo();
    EXPECT_EQ(a.value, 1);
}

TEST_F(UndoManagerTest, RegistrationCanBeDisabledCounted)
{
    undo.disableUndoRegistration();
    undo.disableUndoRegistration();
    a.set(1);
    undo.enableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    a.set(2);
    undo.enableUndoRegistration();
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    EXPECT_FALSE(undo.canUndo());
    undo.enableUndoRegistration(); // unbalanced: stays enabled, no negative count
    undo.disableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    undo.enableUndoRegistration();

    a.set(3);
    endPass();
    undo.undo();
    EXPECT_EQ(a.value, 2);
}

TEST_F(UndoManagerTest, DisabledRegistrationLeavesActionNameAlone)
{
    a.set(1);
    undo.setActionName("Typing");
    endPass();
    undo.disableUndoRegistration();
    a.set(2);
    undo.setActionName("Loading");
    undo.enableUndoRegistration();
    EXPECT_EQ(undo.undoActionName(), "Typing");
}

TEST_F(UndoManagerTest, RemoveAllActionsWithTarget)
{
    a.set(1);
    b.set(1);
    endPass();
    a.set(2);
    endPass();
    b.set(2);
    undo.beginUndoGrouping();
    a.set(3);

    undo.removeAllActionsWithTarget(&a);
    undo.endUndoGrouping();
    endPass();
    // The step that held only a's inverse is gone.
    EXPECT_EQ(undo.undoCount(), 2);
    undo.undo();
    EXPECT_EQ(b.value, 1);
    undo.undo();
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(a.value, 3);
    EXPECT_FALSE(undo.canUndo());

    undo.removeAllActionsWithTarget(&b);
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoManagerTest, RemovingTargetsFromInsideAnInverse)
{
    a.set(1);
    b.set(1);
    endPass();
    b.set(2);
    endPass();
    // An inverse that forgets another object's records, as deleting it would.
    undo.registerUndo(&a, [this] { undo.removeAllActionsWithTarget(&b); });
    endPass();
    undo.undo();
    EXPECT_EQ(undo.undoCount(), 1);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 2);
}

TEST_F(UndoManagerTest, RemoveAllActions)
{
    a.set(1);
    endPass();
    undo.undo();
    a.set(2);
    undo.beginUndoGrouping();
    a.set(3);
    undo.disableUndoRegistration();

    undo.removeAllActions();
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    // The open groups stay open so their owners can still end them.
    EXPECT_EQ(undo.groupingLevel(), 2);
    undo.endUndoGrouping();
    endPass();
    EXPECT_EQ(undo.undoCount(), 0);
}

TEST_F(UndoManagerTest, RedoStackClearedOnlyByNewRegistrations)
{
    a.set(1);
    endPass();
    a.set(2);
    endPass();
    undo.undo();
    undo.undo();
    EXPECT_EQ(undo.redoCount(), 2);
    undo.redo(); // its inverse is recorded for undo without touching redo
    EXPECT_EQ(undo.redoCount(), 1);
    undo.beginUndoGrouping();
    undo.endUndoGrouping();
    endPass();
    EXPECT_TRUE(undo.canRedo());

    b.set(5);
    EXPECT_FALSE(undo.canRedo());
    endPass();
    undo.redo();
    EXPECT_EQ(a.value, 1);
}

TEST_F(UndoManagerTest, ActionNamesFollowTheirSteps)
{
    a.set(1);
    undo.setActionName("Typing");
    endPass();
    a.set(2);
    undo.setActionName("Move Tasks");
    endPass();
    undo.setActionName("Indent"); // no open group: the top step
    EXPECT_EQ(undo.undoActionName(), "Indent");

    undo.undo();
    EXPECT_EQ(undo.redoActionName(), "Indent");
    EXPECT_EQ(undo.undoActionName(), "Typing");
    undo.redo();
    EXPECT_EQ(undo.undoActionName(), "Indent");
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undo.redoActionName(), QString());

    struct Case {
        const char *name;
        QString title;
        QString expected;
    };
    const Case cases[] = {
        { "undo", undo.undoMenuItemTitle(), "Undo Indent" },
        { "redo nothing", undo.redoMenuItemTitle(), "Redo" },
        { "redo named", VLUndoManager::redoMenuTitleForUndoActionName("Typing"), "Redo Typing" },
        { "undo unnamed", VLUndoManager::undoMenuTitleForUndoActionName(QString()), "Undo" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.title, c.expected) << c.name;
}

TEST_F(UndoManagerTest, LevelsOfUndo)
{
    EXPECT_EQ(undo.levelsOfUndo(), 0);
    for (int v = 1; v <= 5; ++v) {
        a.set(v);
        endPass();
    }
    EXPECT_EQ(undo.undoCount(), 5);
    undo.setLevelsOfUndo(2);
    EXPECT_EQ(undo.undoCount(), 2);
    a.set(6);
    endPass();
    EXPECT_EQ(undo.undoCount(), 2);
    undo.undo();
    undo.undo();
    undo.undo();
    EXPECT_EQ(a.value, 4);
}

TEST_F(UndoManagerTest, GroupUserInfoTravelsWithTheStep)
{
    int viewState = 1;
    undo.setGroupUserInfoProvider([&viewState] { return QVariant(QStringLiteral("view%1").arg(viewState)); });
    a.set(1);
    endPass();
    viewState = 2;
    a.set(2);
    endPass();
    EXPECT_EQ(undo.undoGroupUserInfo().toString(), "view2");
    undo.setGroupUserInfo("gantt");
    EXPECT_EQ(undo.groupUserInfo().toString(), "gantt");

    viewState = 3;
    undo.undo();
    // The redo step belongs to the same view as the step it replays.
    EXPECT_EQ(undo.redoGroupUserInfo().toString(), "gantt");
    EXPECT_EQ(undo.undoGroupUserInfo().toString(), "view1");
    undo.redo();
    EXPECT_EQ(undo.undoGroupUserInfo().toString(), "gantt");
}

TEST_F(UndoManagerTest, PostsNotifications)
{
    QStringList log;
    QVariantMap didUndoInfo;
    const QString names[] = { VLUndoManagerCheckpointNotification, VLUndoManagerDidOpenUndoGroupNotification,
        VLUndoManagerWillCloseUndoGroupNotification, VLUndoManagerDidCloseUndoGroupNotification,
        VLUndoManagerWillUndoChangeNotification, VLUndoManagerDidUndoChangeNotification,
        VLUndoManagerWillRedoChangeNotification, VLUndoManagerDidRedoChangeNotification };
    for (const QString &name : names) {
        center.addObserver(name, &undo, [&](const VLNotification &n) {
            log.append(QString(n.name).remove("VLUndoManager").remove("Notification"));
            if (n.name == VLUndoManagerDidUndoChangeNotification)
                didUndoInfo = n.userInfo;
        });
    }
    a.set(1);
    undo.setActionName("Typing");
    undo.setGroupUserInfo(7);
    endPass();
    EXPECT_EQ(log,
        QStringList({ "Checkpoint", "DidOpenUndoGroup", "WillCloseUndoGroup", "Checkpoint", "DidCloseUndoGroup" }));

    log.clear();
    undo.undo();
    EXPECT_EQ(log,
        QStringList(
            { "WillUndoChange", "DidOpenUndoGroup", "WillCloseUndoGroup", "DidCloseUndoGroup", "DidUndoChange" }));
    EXPECT_EQ(didUndoInfo.value(VLUndoManagerActionNameKey).toString(), "Typing");
    EXPECT_EQ(didUndoInfo.value(VLUndoManagerGroupUserInfoKey).toInt(), 7);

    log.clear();
    undo.redo();
    EXPECT_EQ(log.first(), "WillRedoChange");
    EXPECT_EQ(log.last(), "DidRedoChange");
}

TEST_F(UndoManagerTest, PendingPassEndDoesNotOutliveTheManager)
{
    {
        VLUndoManager shortLived(&center);
        shortLived.registerUndo(this, [] {});
    }
    QCoreApplication::processEvents(); // must not touch the destroyed manager
    SUCCEED();
}

} // namespace
