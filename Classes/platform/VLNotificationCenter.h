// Synchronous notification centre: observers are closures registered for a
// notification name and/or a sender, and are removed again by token.
#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QMutex;

// One posted notification. The sender is an identity only (never dereferenced
// by the centre), so any object may post, QObject or not.
struct VLNotification {
    QString name;
    const void *object = nullptr;
    QVariantMap userInfo;
};

using VLNotificationObserverToken = quint64;

class VLNotificationCenter
{
public:
    using Block = std::function<void(const VLNotification &)>;

    VLNotificationCenter();
    ~VLNotificationCenter();
    VLNotificationCenter(const VLNotificationCenter &) = delete;
    VLNotificationCenter &operator=(const VLNotificationCenter &) = delete;

    static VLNotificationCenter &defaultCenter();

    // An empty name observes every notification; a null sender observes every
    // sender. The owner, when given, lets an object drop all of its observers
    // at once with removeObserversWithOwner(). Never answers 0.
    VLNotificationObserverToken addObserver(
        const QString &name, const void *sender, Block block, const void *owner = nullptr);
    // Safe at any time, also from inside a block being delivered; an observer
    // removed during a delivery is not called again, not even for that post.
    void removeObserver(VLNotificationObserverToken token);
    void removeObserversWithOwner(const void *owner);

    // Delivers at once, on the calling thread, in registration order. Observers
    // added while a notification is being delivered first hear the next one.
    void postNotification(const QString &name, const void *sender, const QVariantMap &userInfo = {});
    void postNotification(const VLNotification &notification);
    // For code on a worker thread (a document being read) whose observers
    // touch the user interface: delivers on the GUI thread, at once when
    // called there. With waitUntilDone the caller blocks until delivery ended;
    // without it the centre must outlive the delivery.
    void postNotificationOnMainThread(const VLNotification &notification, bool waitUntilDone);

    int observerCount() const;

private:
    struct Observer;
    std::vector<std::shared_ptr<Observer>> m_observers;
    VLNotificationObserverToken m_nextToken = 1;
    std::unique_ptr<QMutex> m_mutex;
};
