// The maker's news: an RSS document fetched on a one-shot timer while news
// checks are on (and whenever the news window asks), the items of the last
// download, and the newest date ever seen, which decides when the news
// window opens by itself.
#pragma once

#include "VLDateTime.h"
#include "VLError.h"
#include "VLNewsFeedItem.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class VLNotificationCenter;
class VLUserDefaults;

inline const QString VLNewNewsAvailableNotifictaion = QStringLiteral("VLNewNewsAvailable");
inline const QString VLNewsDownloadFinishedNotifictaion = QStringLiteral("VLNewsDownloadFinished");
// User information of the download notification: a bool, and on failure
// the error (its user information with "Domain" and "Code" added).
inline const QString VLNewsSuccessKey = QStringLiteral("Success");
inline const QString VLNewsErrorKey = QStringLiteral("Error");
inline const QString NSLocalizedDescriptionKey = QStringLiteral("NSLocalizedDescription");
inline const QString NSErrorFailingURLStringKey = QStringLiteral("NSErrorFailingURLStringKey");

inline const QString VLDefaultsLastNewsfeedItemDateKey = QStringLiteral("VLLastNewsfeedItemDate");
inline const QString VLDefaultsLastNewsfeedUpdateDateKey = QStringLiteral("VLLastNewsfeedUpdateDate");

// Milliseconds from now to the next check: the first ever, the first after
// a start when there was one before, and every further one.
struct VLNewsFeedSchedule {
    int firstCheck = 30 * 60 * 1000;
    int checkAfterStart = 2 * 60 * 1000;
    int periodicCheck = 60 * 60 * 1000;
};

class VLNewsFeed
{
public:
    using Schedule = VLNewsFeedSchedule;
    // A feed larger than this is no news feed; the download is stopped.
    static constexpr qint64 maximumFeedSize = 4 * 1024 * 1024;
    static constexpr int transferTimeout = 30 * 1000;

    using CompletionBlock = std::function<void(const VLError &error)>;

    // Reads the remembered dates and, with news checks on, schedules the
    // first check.
    explicit VLNewsFeed(VLUserDefaults &defaults, VLNotificationCenter *center = nullptr,
                        const Schedule &schedule = {});
    ~VLNewsFeed();
    VLNewsFeed(const VLNewsFeed &) = delete;
    VLNewsFeed &operator=(const VLNewsFeed &) = delete;

    // Starts one download now unless one is running.
    void performDownload();
    // News checks were switched: on, a download starts unless one is running
    // or waiting; off, the waiting check is dropped.
    void userDefaultsDidChange();
    void fetchNewsFeedWithCompletionBlock(CompletionBlock block);
    void timerFireMethod();

    // The request's address: the service's with the installation's fields.
    QUrl requestURL() const;

    const QList<VLNewsFeedItem> &items() const { return m_items; }
    bool downloadActive() const { return m_downloadActive; }
    VLDateTime lastNewsDate() const { return m_lastNewsDate; }
    VLDateTime lastCheckTime() const { return m_lastCheckTime; }
    bool checksEnabled() const;
    bool checkTimerPending() const;
    // Milliseconds the pending check was scheduled for; -1 when none waits.
    int checkTimerInterval() const;

private:
    void scheduleCheck(int milliseconds);
    void dropTimer();
    void downloadDidFinish();
    void reportError(const VLError &error);
    void finishFetch(const VLError &error);

    VLUserDefaults &m_defaults;
    VLNotificationCenter &m_center;
    Schedule m_schedule;
    std::unique_ptr<QTimer> m_checkTimer;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_download;
    bool m_downloadActive = false;
    bool m_tooLarge = false;
    CompletionBlock m_completionBlock;
    VLDateTime m_lastNewsDate = nullDate;
    VLDateTime m_lastCheckTime = nullDate;
    QList<VLNewsFeedItem> m_items;
};
