// The news feed as the user meets it: downloaded from the service the
// settings name (a local server here), read, remembered, announced, and
// scheduled only while news checks are on.
#include "NewsTestSupport.h"

#include "VLClock.h"
#include "VLNewsFeed.h"
#include "VLNewsFeedParser.h"
#include "VLNewsServiceFields.h"
#include "VLNotificationCenter.h"

#include <QDateTime>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Afternoon times in 24-hour form, a zone name, an offset, a wrong day name,
// an item without a date and one with a date that does not parse.
const QByteArray newsFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>Velaro</title>
  <item><title> Older </title><link>https://velaro.app/news/1</link><pubDate>Mon, 14 Dec 2026 09:15:00 GMT</pubDate></item>
  <item><title>Newest</title><description><![CDATA[<p>Version <b>3.1</b> is out.</p>]]></description>
        <link>https://velaro.app/news/3</link><guid>n3</guid><PUBDATE>Wed, 16 Dec 2026 14:30:00 +0100</PUBDATE></item>
  <item><title>Afternoon</title><link>https://velaro.app/news/2</link><pubDate>Fri, 15 Dec 2026 17:45:10 PST</pubDate></item>
  <item><title>Undated</title></item>
  <item><title>Twelve-hour</title><pubDate>Tue, 15 Dec 2026 2:30 PM GMT</pubDate></item>
  <item/>
</channel><item><title>Outside the channel</title></item></rss>)";

QDateTime newsUtc(const char *iso)
{
    return QDateTime::fromString(QLatin1String(iso) + QLatin1Char('Z'), Qt::ISODate);
}

struct NewsDateRow {
    const char *name;
    const char *text;
    const char *utc; // null: does not parse
};

const NewsDateRow newsDateRows[] = {
    {"afternoon GMT", "Tue, 15 Dec 2026 14:30:00 GMT", "2026-12-15T14:30:00"},
    {"offset", "Tue, 15 Dec 2026 23:59:59 +0200", "2026-12-15T21:59:59"},
    {"negative offset into the next day", "Tue, 15 Dec 2026 20:00:00 -0800", "2026-12-16T04:00:00"},
    {"US zone name", "Tue, 15 Dec 2026 16:00 EDT", "2026-12-15T20:00:00"},
    {"UT and no seconds", "15 Dec 2026 13:05 UT", "2026-12-15T13:05:00"},
    {"Z", "Tue, 15 Dec 2026 00:00:00 Z", "2026-12-15T00:00:00"},
    {"military zone reads as GMT", "Tue, 15 Dec 2026 18:00:00 A", "2026-12-15T18:00:00"},
    {"no zone", "Tue, 15 Dec 2026 18:00:00", "2026-12-15T18:00:00"},
    {"wrong day name", "Sun, 15 Dec 2026 18:00:00 GMT", "2026-12-15T18:00:00"},
    {"two-digit year", "15 Dec 26 18:00:00 GMT", "2026-12-15T18:00:00"},
    {"hour 24", "Tue, 15 Dec 2026 24:00:00 GMT", nullptr},
    {"twelve-hour form", "Tue, 15 Dec 2026 2:30 PM GMT", nullptr},
    {"unknown zone", "Tue, 15 Dec 2026 14:30:00 XYZ", nullptr},
    {"31 February", "31 Feb 2026 14:30:00 GMT", nullptr},
    {"ISO date", "2026-12-15T14:30:00Z", nullptr},
    {"empty", "", nullptr},
};

TEST(NewsFeedParser, ReadsRFC2822DatesWithA24HourClockAndZoneNames)
{
    for (const NewsDateRow &row : newsDateRows) {
        SCOPED_TRACE(row.name);
        const QDateTime parsed = VLNewsFeedParser::dateFromString(QLatin1String(row.text));
        if (!row.utc) {
            EXPECT_FALSE(parsed.isValid()) << qPrintable(parsed.toString(Qt::ISODate));
            continue;
        }
        EXPECT_EQ(parsed, newsUtc(row.utc)) << qPrintable(parsed.toString(Qt::ISODate));
    }
}

TEST(NewsFeedParser, ReadsTheChannelsItemsNewestFirst)
{
    QList<VLNewsFeedItem> items;
    ASSERT_TRUE(VLNewsFeedParser::parse(newsFixture, &items));
    QStringList titles;
    for (const VLNewsFeedItem &item : items)
        titles.append(item.title);
    // The element outside the channel and the empty item are no items; the
    // dates that do not parse count as date 0 and sort last, in their order.
    EXPECT_EQ(titles, (QStringList{"Newest", "Afternoon", "Older", "Undated", "Twelve-hour"}));
    EXPECT_EQ(items[0].date, VLDateTimeFromDate(newsUtc("2026-12-16T13:30:00")));
    EXPECT_EQ(items[0].desc, QStringLiteral("<p>Version <b>3.1</b> is out.</p>"));
    EXPECT_EQ(items[0].guid, QStringLiteral("n3"));
    EXPECT_EQ(items[0].link, QStringLiteral("https://velaro.app/news/3"));
    EXPECT_EQ(items[1].date, VLDateTimeFromDate(newsUtc("2026-12-16T01:45:10"))) << "17:45 PST is the next day in GMT";
    EXPECT_EQ(items[2].title, QStringLiteral("Older")) << "texts are trimmed";
    EXPECT_EQ(items[3].date, 0);
}

TEST(NewsFeedParser, RefusesDamagedDocumentsWhole)
{
    const QByteArray damaged[] = {
        "",
        "<rss><channel><item><title>cut",
        "<rss><channel><item><title>a</title></item></channel></rss><extra/>",
    };
    for (const QByteArray &data : damaged) {
        SCOPED_TRACE(data.constData());
        QList<VLNewsFeedItem> items{VLNewsFeedItem()};
        QString error;
        EXPECT_FALSE(VLNewsFeedParser::parse(data, &items, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(items.size(), 1) << "a refused document leaves the list alone";
    }
    QList<VLNewsFeedItem> items;
    EXPECT_TRUE(VLNewsFeedParser::parse("<html><body><item><title>a</title></item></body></html>", &items));
    EXPECT_TRUE(items.isEmpty()) << "well-formed, but no RSS items";

    // An external entity is never loaded.
    items.clear();
    VLNewsFeedParser::parse("<!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                            "<rss><channel><item><title>a&x;</title></item></channel></rss>",
                            &items);
    for (const VLNewsFeedItem &item : std::as_const(items))
        EXPECT_FALSE(item.title.contains(QStringLiteral("root"))) << qPrintable(item.title);
}

// One feed on the local server, its settings in a temporary folder, and the
// notifications it posts.
class NewsFeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        defaults().setObject(m_server.url(QStringLiteral("/feed.rss")).toString(), VLDefaultsNewsFeedURLKey);
        m_center.addObserver({}, nullptr, [this](const VLNotification &notification) {
            m_posted.append(notification);
        });
    }
    VLUserDefaults &defaults() { return m_services.userDefaults(); }
    std::unique_ptr<VLNewsFeed> makeFeed(const VLNewsFeed::Schedule &schedule = {})
    {
        return std::make_unique<VLNewsFeed>(defaults(), &m_center, schedule);
    }
    // Downloads once and waits for the end.
    void download(VLNewsFeed &feed)
    {
        const qsizetype before = m_posted.size();
        feed.performDownload();
        QDeadlineTimer deadline(5000);
        while (finished().size() <= before && !deadline.hasExpired() && feed.downloadActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(feed.downloadActive());
    }
    QList<VLNotification> posted(const QString &name) const
    {
        QList<VLNotification> found;
        for (const VLNotification &notification : m_posted) {
            if (notification.name == name)
                found.append(notification);
        }
        return found;
    }
    QList<VLNotification> finished() const { return posted(VLNewsDownloadFinishedNotifictaion); }

    NewsTestShellServices m_services;
    NewsTestHttpServer m_server;
    VLNotificationCenter m_center;
    QList<VLNotification> m_posted;
};

TEST_F(NewsFeedTest, AnnouncesOnlyNewerNewsAndRemembersTheDate)
{
    m_server.setResponse(200, newsFixture);
    auto feed = makeFeed();
    download(*feed);
    ASSERT_EQ(feed->items().size(), 5);
    ASSERT_EQ(posted(VLNewNewsAvailableNotifictaion).size(), 1);
    EXPECT_EQ(posted(VLNewNewsAvailableNotifictaion).first().object, feed.get());
    EXPECT_EQ(finished().last().userInfo.value(VLNewsSuccessKey), QVariant(true));
    EXPECT_FALSE(finished().last().userInfo.contains(VLNewsErrorKey));
    const VLDateTime newest = VLDateTimeFromDate(newsUtc("2026-12-16T13:30:00"));
    EXPECT_EQ(feed->lastNewsDate(), newest);
    EXPECT_EQ(VLDateTimeFromNSNumber(defaults().objectForKey(VLDefaultsLastNewsfeedItemDateKey)), newest);
    EXPECT_TRUE(isDate(VLDateTimeFromNSNumber(defaults().objectForKey(VLDefaultsLastNewsfeedUpdateDateKey))));

    // The same feed again, also after a restart: nothing new to announce.
    download(*feed);
    auto restarted = makeFeed();
    download(*restarted);
    EXPECT_EQ(posted(VLNewNewsAvailableNotifictaion).size(), 1);
    EXPECT_EQ(finished().size(), 3);

    // One item later than any seen: announced once more.
    QByteArray later = newsFixture;
    later.replace("Fri, 15 Dec 2026 17:45:10 PST", "Thu, 17 Dec 2026 15:00:00 GMT");
    m_server.setResponse(200, later);
    download(*restarted);
    EXPECT_EQ(posted(VLNewNewsAvailableNotifictaion).size(), 2);
    EXPECT_EQ(restarted->lastNewsDate(), VLDateTimeFromDate(newsUtc("2026-12-17T15:00:00")));
}

TEST_F(NewsFeedTest, AFailedDownloadPostsItsErrorAndLeavesNoItems)
{
    struct Row {
        const char *name;
        int status;
        QByteArray body;
    };
    const Row rows[] = {
        {"server error", 500, "oops"},
        {"not found", 404, ""},
        {"not XML", 200, "<rss><channel><item>"},
    };
    auto feed = makeFeed();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.setResponse(200, newsFixture);
        download(*feed);
        ASSERT_FALSE(feed->items().isEmpty());
        m_server.setResponse(row.status, row.body);
        download(*feed);
        EXPECT_TRUE(feed->items().isEmpty());
        const QVariantMap userInfo = finished().last().userInfo;
        EXPECT_EQ(userInfo.value(VLNewsSuccessKey), QVariant(false));
        const QVariantMap error = userInfo.value(VLNewsErrorKey).toMap();
        EXPECT_EQ(error.value(QStringLiteral("Domain")).toString(), VLErrorDomain);
        EXPECT_EQ(error.value(QStringLiteral("Code")).toInt(), 1);
        EXPECT_FALSE(error.value(NSLocalizedDescriptionKey).toString().isEmpty());
        EXPECT_FALSE(error.value(NSLocalizedFailureReasonErrorKey).toString().isEmpty());
    }

    // Nobody listening at the address.
    defaults().setObject(QStringLiteral("http://127.0.0.1:1/feed.rss"), VLDefaultsNewsFeedURLKey);
    download(*feed);
    EXPECT_EQ(finished().last().userInfo.value(VLNewsSuccessKey), QVariant(false));
    // A failure still schedules the next check.
    EXPECT_EQ(feed->checkTimerInterval(), VLNewsFeed::Schedule().periodicCheck);
}

TEST_F(NewsFeedTest, ChecksAreScheduledOnlyWhileTheSettingIsOn)
{
    const VLNewsFeed::Schedule schedule;
    {
        auto firstRun = makeFeed();
        EXPECT_EQ(firstRun->checkTimerInterval(), schedule.firstCheck) << "30 minutes after the very first start";
    }
    defaults().setObject(NSNumberFromVLDateTime(now() - 24 * 60), VLDefaultsLastNewsfeedUpdateDateKey);
    auto feed = makeFeed();
    EXPECT_EQ(feed->checkTimerInterval(), schedule.checkAfterStart) << "2 minutes after later starts";

    defaults().setBool(false, VLDefaultsCheckForNewsKey);
    feed->userDefaultsDidChange();
    EXPECT_FALSE(feed->checkTimerPending());
    EXPECT_FALSE(feed->downloadActive());
    EXPECT_FALSE(makeFeed()->checkTimerPending()) << "no timer at start with checks off";
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_server.requests().isEmpty()) << "nothing is sent while checks are off";

    // Switched on with nothing pending: a download at once, then hourly.
    m_server.setResponse(200, newsFixture);
    defaults().setBool(true, VLDefaultsCheckForNewsKey);
    feed->userDefaultsDidChange();
    EXPECT_TRUE(feed->downloadActive());
    ASSERT_TRUE(m_server.waitForRequests(1));
    QDeadlineTimer deadline(5000);
    while (feed->downloadActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(feed->checkTimerInterval(), schedule.periodicCheck);
    // Switched off after the download: the hourly check is dropped.
    defaults().setBool(false, VLDefaultsCheckForNewsKey);
    feed->userDefaultsDidChange();
    EXPECT_FALSE(feed->checkTimerPending());
}

TEST_F(NewsFeedTest, TheTimerDownloadsByItself)
{
    m_server.setResponse(200, newsFixture);
    auto feed = makeFeed({20, 20, 60 * 60 * 1000});
    ASSERT_TRUE(m_server.waitForRequests(1));
    QDeadlineTimer deadline(5000);
    while (finished().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(feed->items().size(), 5);
    EXPECT_EQ(feed->checkTimerInterval(), 60 * 60 * 1000);
}

TEST_F(NewsFeedTest, TheRequestCarriesNoHardwareAddress)
{
    m_server.setResponse(200, newsFixture);
    auto feed = makeFeed();
    download(*feed);
    ASSERT_EQ(m_server.requests().size(), 1);
    const NewsTestHttpServer::Request &request = m_server.requests().first();
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.headers.value("accept"), QByteArray("application/rss+xml,*/*;q=0.1"));
    const QUrlQuery query(QUrl(QString::fromLatin1(request.target)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("MVAppIdentifier")), VLNewsServiceFields::applicationIdentifier());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("MVLanguageCode")), QStringLiteral("en"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("MVOSName")), QStringLiteral("LINUX"));
    EXPECT_TRUE(request.target.contains("&MVMacAddress=&"));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("MVMacAddress")).isEmpty()) << "nothing identifying over http";

    // Over https: a salted hash, stable for the installation, never the
    // address itself; another installation's salt gives another value.
    const QString address = QStringLiteral("02:42:AC:11:00:02");
    const QUrl https(QStringLiteral("https://news.example/feed"));
    const QString id = VLNewsServiceFields::installationIdentifier(defaults(), https, address);
    EXPECT_EQ(id.size(), 64);
    EXPECT_FALSE(id.contains(QStringLiteral("02:42"), Qt::CaseInsensitive));
    EXPECT_FALSE(id.contains(QStringLiteral("0242ac110002"), Qt::CaseInsensitive));
    EXPECT_EQ(VLNewsServiceFields::installationIdentifier(defaults(), https, address), id);
    {
        VLUserDefaults otherInstallation(m_services.folderPath() + QStringLiteral("/other.ini"));
        EXPECT_NE(VLNewsServiceFields::installationIdentifier(otherInstallation, https, address), id);
    }
}

} // namespace
