#include "VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <thread>

namespace
{

const QString DidChange = QStringLiteral("VLTestDidChangeNotification");
const QString DidMove = QStringLiteral("VLTestDidMoveNotification");

int senderA = 0;
int senderB = 0;

class NotificationCenterTest : public ::testing::Test
{
protected:
    // Registers an observer that appends its label to the log.
    VLNotificationObserverToken observe(const QString &label, const QString &name, const void *sender)
    {
        return center.addObserver(name, sender, [this, label](const VLNotification &) { log.append(label); });
    }

    VLNotificationCenter center;
    QStringList log;
};

TEST_F(NotificationCenterTest, DeliversToMatchingObserversInRegistrationOrder)
{
    struct Case {
        const char *name;
        QString postedName;
        const void *postedSender;
        QStringList expected;
    };
    const Case cases[] = {
        { "name and sender", DidChange, &senderA, { "any", "change", "changeA", "fromA" } },
        { "other sender", DidChange, &senderB, { "any", "change" } },
        { "other name", DidMove, &senderA, { "any", "fromA" } },
        { "no sender", DidChange, nullptr, { "any", "change" } },
    };
    observe("any", QString(), nullptr);
    observe("change", DidChange, nullptr);
    observe("changeA", DidChange, &senderA);
    observe("fromA", QString(), &senderA);
    observe("moveB", DidMove, &senderB);
    for (const Case &c : cases) {
        log.clear();
        center.postNotification(c.postedName, c.postedSender);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(NotificationCenterTest, PassesNameSenderAndUserInfo)
{
    VLNotification received;
    center.addObserver(DidChange, nullptr, [&](const VLNotification &n) { received = n; });
    center.postNotification(DidChange, &senderB, { { "VLEntry", 42 } });
    EXPECT_EQ(received.name, DidChange);
    EXPECT_EQ(received.object, &senderB);
    EXPECT_EQ(received.userInfo.value("VLEntry").toInt(), 42);
}

TEST_F(NotificationCenterTest, RemovalDuringDelivery)
{
    VLNotificationObserverToken first = 0, self = 0, later = 0;
    first = observe("first", DidChange, nullptr);
    self = center.addObserver(DidChange, nullptr, [&](const VLNotification &) {
        log.append("self");
        center.removeObserver(self);
        center.removeObserver(later);
        center.removeObserver(first);
    });
    later = observe("later", DidChange, nullptr);
    observe("last", DidChange, nullptr);

    center.postNotification(DidChange, nullptr);
    // The later observer was removed before its turn and is skipped; the
    // earlier one had already been called.
    EXPECT_EQ(log, QStringList({ "first", "self", "last" }));

    log.clear();
    center.postNotification(DidChange, nullptr);
    EXPECT_EQ(log, QStringList({ "last" }));
    EXPECT_EQ(center.observerCount(), 1);
}

TEST_F(NotificationCenterTest, PostingAndAddingFromInsideAHandler)
{
    center.addObserver(DidChange, nullptr, [&](const VLNotification &) {
        log.append("change");
        center.postNotification(DidMove, nullptr);
        observe("added", DidChange, nullptr);
    });
    observe("move", DidMove, nullptr);
    observe("change2", DidChange, nullptr);

    center.postNotification(DidChange, nullptr);
    // The nested post is delivered at once; an observer added meanwhile
    // first hears the next post.
    EXPECT_EQ(log, QStringList({ "change", "move", "change2" }));

    log.clear();
    center.postNotification(DidChange, nullptr);
    EXPECT_TRUE(log.contains("added"));
}

TEST_F(NotificationCenterTest, RemoveObserversWithOwner)
{
    int owner = 0;
    center.addObserver(
        DidChange, nullptr, [&](const VLNotification &) { log.append("owned1"); }, &owner);
    center.addObserver(
        DidMove, nullptr, [&](const VLNotification &) { log.append("owned2"); }, &owner);
    observe("other", DidChange, nullptr);

    center.removeObserversWithOwner(&owner);
    center.removeObserver(0); // the null token names nobody
    center.postNotification(DidChange, nullptr);
    center.postNotification(DidMove, nullptr);
    EXPECT_EQ(log, QStringList({ "other" }));
}

TEST_F(NotificationCenterTest, CentersAreIndependent)
{
    observe("mine", DidChange, nullptr);
    VLNotificationCenter::defaultCenter().postNotification(DidChange, nullptr);
    VLNotificationCenter other;
    other.postNotification(DidChange, nullptr);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(&VLNotificationCenter::defaultCenter(), &VLNotificationCenter::defaultCenter());
}

TEST_F(NotificationCenterTest, PostOnMainThreadFromAWorker)
{
    QThread *deliveredOn = nullptr;
    center.addObserver(DidChange, nullptr, [&](const VLNotification &) { deliveredOn = QThread::currentThread(); });
    std::atomic<bool> done = false;
    bool deliveredBeforeReturn = false;
    std::thread worker([&] {
        center.postNotificationOnMainThread({ DidChange, nullptr, {} }, true);
        deliveredBeforeReturn = deliveredOn != nullptr;
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(deliveredBeforeReturn);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());

    // On the GUI thread itself it is an ordinary post.
    deliveredOn = nullptr;
    center.postNotificationOnMainThread({ DidChange, nullptr, {} }, false);
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}

} // namespace
