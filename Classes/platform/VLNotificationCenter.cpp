#include "VLNotificationCenter.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <atomic>

struct VLNotificationCenter::Observer {
    VLNotificationObserverToken token;
    QString name;
    const void *sender;
    const void *owner;
    Block block;
    // Cleared on removal so that a snapshot taken by a running delivery skips it.
    std::atomic<bool> alive { true };
};

VLNotificationCenter::VLNotificationCenter()
    : m_mutex(std::make_unique<QMutex>())
{
}

VLNotificationCenter::~VLNotificationCenter() = default;

VLNotificationCenter &VLNotificationCenter::defaultCenter()
{
    static VLNotificationCenter center;
    return center;
}

VLNotificationObserverToken VLNotificationCenter::addObserver(
    const QString &name, const void *sender, Block block, const void *owner)
{
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->sender = sender;
    observer->owner = owner;
    observer->block = std::move(block);
    QMutexLocker locker(m_mutex.get());
    observer->token = m_nextToken++;
    m_observers.push_back(observer);
    return observer->token;
}

void VLNotificationCenter::removeObserver(VLNotificationObserverToken token)
{
    if (!token)
        return;
    QMutexLocker locker(m_mutex.get());
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
        [token](const std::shared_ptr<Observer> &observer) { return observer->token == token; });
    if (it == m_observers.end())
        return;
    (*it)->alive = false;
    m_observers.erase(it);
}

void VLNotificationCenter::removeObserversWithOwner(const void *owner)
{
    if (!owner)
        return;
    QMutexLocker locker(m_mutex.get());
    std::erase_if(m_observers, [owner](const std::shared_ptr<Observer> &observer) {
        if (observer->owner != owner)
            return false;
        observer->alive = false;
        return true;
    });
}

void VLNotificationCenter::postNotification(const QString &name, const void *sender, const QVariantMap &userInfo)
{
    postNotification(VLNotification { name, sender, userInfo });
}

void VLNotificationCenter::postNotification(const VLNotification &notification)
{
    // Deliver from a snapshot and outside the lock: blocks routinely add and
    // remove observers and post further notifications.
    std::vector<std::shared_ptr<Observer>> matching;
    {
        QMutexLocker locker(m_mutex.get());
        for (const auto &observer : m_observers) {
            if (!observer->name.isEmpty() && observer->name != notification.name)
                continue;
            if (observer->sender && observer->sender != notification.object)
                continue;
            matching.push_back(observer);
        }
    }
    for (const auto &observer : matching) {
        if (observer->alive)
            observer->block(notification);
    }
}

void VLNotificationCenter::postNotificationOnMainThread(const VLNotification &notification, bool waitUntilDone)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        postNotification(notification);
        return;
    }
    QMetaObject::invokeMethod(
        application, [this, notification] { postNotification(notification); },
        waitUntilDone ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

int VLNotificationCenter::observerCount() const
{
    QMutexLocker locker(m_mutex.get());
    return int(m_observers.size());
}
