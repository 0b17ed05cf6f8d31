#include "VLNewsFeed.h"

#include "VLDefaults.h"
#include "VLNewsFeedParser.h"
#include "VLNewsServiceFields.h"
#include "VLNotificationCenter.h"
#include "VLStringTables.h"
#include "VLUserDefaults.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace
{

QString newsText(const char *key)
{
    return VLStringTables::localizedString(QStringLiteral("VLNewsWindowStrings"), QLatin1String(key));
}

VLError newsError(const QString &description, const QString &reason = {})
{
    VLError error(VLErrorDomain, 1, {{NSLocalizedDescriptionKey, description}});
    if (!reason.isEmpty())
        error.userInfo.insert(NSLocalizedFailureReasonErrorKey, reason);
    return error;
}

} // namespace

VLNewsFeed::VLNewsFeed(VLUserDefaults &defaults, VLNotificationCenter *center, const Schedule &schedule)
    : m_defaults(defaults)
    , m_center(center ? *center : VLNotificationCenter::defaultCenter())
    , m_schedule(schedule)
{
    m_lastNewsDate = VLDateTimeFromNSNumber(m_defaults.objectForKey(VLDefaultsLastNewsfeedItemDateKey));
    m_lastCheckTime = VLDateTimeFromNSNumber(m_defaults.objectForKey(VLDefaultsLastNewsfeedUpdateDateKey));
    if (checksEnabled())
        scheduleCheck(isDate(m_lastCheckTime) ? m_schedule.checkAfterStart : m_schedule.firstCheck);
}

VLNewsFeed::~VLNewsFeed()
{
    if (m_download) {
        QNetworkReply *download = m_download;
        m_download = nullptr;
        download->disconnect();
        download->abort();
        download->deleteLater();
    }
}

bool VLNewsFeed::checksEnabled() const
{
    return m_defaults.boolForKey(VLDefaultsCheckForNewsKey);
}

bool VLNewsFeed::checkTimerPending() const
{
    return m_checkTimer && m_checkTimer->isActive();
}

int VLNewsFeed::checkTimerInterval() const
{
    return checkTimerPending() ? m_checkTimer->interval() : -1;
}

void VLNewsFeed::scheduleCheck(int milliseconds)
{
    dropTimer();
    m_checkTimer = std::make_unique<QTimer>();
    m_checkTimer->setSingleShot(true);
    m_checkTimer->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(m_checkTimer.get(), &QTimer::timeout, [this] { timerFireMethod(); });
    m_checkTimer->start(milliseconds);
}

void VLNewsFeed::dropTimer()
{
    if (!m_checkTimer)
        return;
    m_checkTimer->stop();
    // The timer may be the one calling in; it goes once its signal returned.
    m_checkTimer.release()->deleteLater();
}

void VLNewsFeed::timerFireMethod()
{
    dropTimer();
    performDownload();
}

void VLNewsFeed::userDefaultsDidChange()
{
    if (checksEnabled()) {
        if (!m_downloadActive && !checkTimerPending())
            performDownload();
    } else {
        dropTimer();
    }
}

void VLNewsFeed::performDownload()
{
    if (m_downloadActive)
        return;
    dropTimer();
    m_lastCheckTime = now();
    m_defaults.setObject(NSNumberFromVLDateTime(m_lastCheckTime), VLDefaultsLastNewsfeedUpdateDateKey);
    m_defaults.synchronize();
    fetchNewsFeedWithCompletionBlock([this](const VLError &error) {
        if (!error.isNull()) {
            qWarning("Error: %s", qPrintable(error.failureReason()));
        } else if (!m_items.isEmpty() && m_items.first().date > m_lastNewsDate) {
            m_lastNewsDate = m_items.first().date;
            m_defaults.setObject(NSNumberFromVLDateTime(m_lastNewsDate), VLDefaultsLastNewsfeedItemDateKey);
            m_defaults.synchronize();
            m_center.postNotification(VLNewNewsAvailableNotifictaion, this);
        }
        if (checksEnabled())
            scheduleCheck(m_schedule.periodicCheck);
        QVariantMap userInfo{{VLNewsSuccessKey, error.isNull()}};
        if (!error.isNull()) {
            QVariantMap errorInfo = error.userInfo;
            errorInfo.insert(QStringLiteral("Domain"), error.domain);
            errorInfo.insert(QStringLiteral("Code"), error.code);
            userInfo.insert(VLNewsErrorKey, errorInfo);
        }
        m_center.postNotification(VLNewsDownloadFinishedNotifictaion, this, userInfo);
    });
}

QUrl VLNewsFeed::requestURL() const
{
    QUrl url(m_defaults.stringForKey(VLDefaultsNewsFeedURLKey));
    QUrlQuery query;
    // The service reads the query as it always has: only the identifier is
    // encoded, the other values are plain letters, digits and hex.
    query.addQueryItem(VLNewsServiceFields::appIdentifierField,
                       QString::fromLatin1(QUrl::toPercentEncoding(VLNewsServiceFields::applicationIdentifier())));
    query.addQueryItem(VLNewsServiceFields::languageCodeField, VLNewsServiceFields::languageCode(m_defaults));
    // Present even when empty ("MVMacAddress="): a null value would drop the '='.
    QString installation = VLNewsServiceFields::installationIdentifier(m_defaults, url);
    if (installation.isNull())
        installation = QStringLiteral("");
    query.addQueryItem(VLNewsServiceFields::macAddressField, installation);
    query.addQueryItem(VLNewsServiceFields::osNameField, VLNewsServiceFields::osName());
    url.setQuery(query);
    return url;
}

void VLNewsFeed::fetchNewsFeedWithCompletionBlock(CompletionBlock block)
{
    if (m_downloadActive)
        return;
    m_completionBlock = std::move(block);
    const QUrl url = requestURL();
    if (!VLNewsServiceFields::isWebAddress(url)) {
        qWarning("An error occurred while downloading the news feed: %s", qPrintable(url.toDisplayString()));
        reportError(newsError(newsText("DownloadStartError")));
        return;
    }
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(transferTimeout);
    request.setRawHeader("Accept", "application/rss+xml,*/*;q=0.1");
    m_downloadActive = true;
    m_tooLarge = false;
    QNetworkReply *download = m_network->get(request);
    m_download = download;
    QObject::connect(download, &QNetworkReply::downloadProgress, download, [this, download](qint64 received, qint64) {
        if (received > maximumFeedSize && !m_tooLarge) {
            m_tooLarge = true;
            download->abort();
        }
    });
    QObject::connect(download, &QNetworkReply::finished, download, [this] { downloadDidFinish(); });
}

void VLNewsFeed::downloadDidFinish()
{
    QNetworkReply *download = m_download;
    m_download = nullptr;
    if (!download)
        return;
    download->deleteLater();
    m_downloadActive = false;
    const int status = download->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (download->error() != QNetworkReply::NoError || m_tooLarge || (status != 0 && status != 200)) {
        QString reason = download->errorString();
        if (m_tooLarge)
            reason = newsText("FeedTooLarge");
        m_items.clear();
        VLError error = newsError(reason);
        error.userInfo.insert(NSErrorFailingURLStringKey, download->url().toString());
        reportError(error);
        return;
    }
    QList<VLNewsFeedItem> items;
    QString parseError;
    if (!VLNewsFeedParser::parse(download->readAll(), &items, &parseError)) {
        m_items.clear();
        reportError(newsError(newsText("ParseError"), parseError));
        return;
    }
    m_items = items;
    finishFetch(VLError());
}

void VLNewsFeed::reportError(const VLError &error)
{
    if (!m_completionBlock)
        return;
    VLError wrapped = newsError(newsText("RetrieveError"), error.userInfo.value(NSLocalizedDescriptionKey).toString());
    wrapped.userInfo.insert(QStringLiteral("NSUnderlyingError"), error.userInfo);
    wrapped.userInfo.insert(NSErrorFailingURLStringKey,
                            error.userInfo.value(NSErrorFailingURLStringKey, QStringLiteral("(null)")));
    finishFetch(wrapped);
}

void VLNewsFeed::finishFetch(const VLError &error)
{
    // The block may start the next fetch; it is released first.
    CompletionBlock block = std::move(m_completionBlock);
    m_completionBlock = nullptr;
    if (block)
        block(error);
}
