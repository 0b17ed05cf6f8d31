// The news window driven as a user would: opened, its items browsed with
// back and next, links followed only to the web, nothing loaded from what a
// feed refers to.
#include "NewsTestSupport.h"

#include "VLClock.h"
#include "VLNewsWindowController.h"
#include "VLToolbarStatusView.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QImage>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace
{

// Stands in for the desktop's browser: QDesktopServices hands it the
// address through setSource, which asks loadResource for it.
class NewsOpenedUrls : public QTextBrowser
{
public:
    QVariant loadResource(int, const QUrl &name) override
    {
        opened.append(name);
        return QString();
    }
    QList<QUrl> opened;
};

QByteArray newsWindowFeed(const QUrl &server, const QUrl &localPicture)
{
    return QStringLiteral(R"(<rss version="2.0"><channel>
  <item><title>Second &amp; older</title><link>https://velaro.app/news/1</link>
        <description>&lt;p&gt;A picture: &lt;img src="%1"&gt; &lt;img src="%2"&gt;
        &lt;a href="/more"&gt;more&lt;/a&gt;&lt;/p&gt;</description>
        <pubDate>Tue, 15 Dec 2026 13:00:00 GMT</pubDate></item>
  <item><title>First</title><link>https://velaro.app/news/2</link><description>Plain text news</description>
        <pubDate>Wed, 16 Dec 2026 15:20:00 GMT</pubDate></item>
</channel></rss>)")
        .arg(server.resolved(QUrl(QStringLiteral("/pic.png"))).toString(), localPicture.toString())
        .toUtf8();
}

class NewsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_services.userDefaults().setObject(m_server.url(QStringLiteral("/feed.rss")).toString(),
                                            VLDefaultsNewsFeedURLKey);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_localPicture = QUrl::fromLocalFile(m_services.folderPath() + QStringLiteral("/local.png"));
        picture.save(m_localPicture.toLocalFile(), "PNG");
        m_server.setResponse(200, newsWindowFeed(m_server.url(), m_localPicture));
        for (const char *scheme : {"http", "https", "file", "velaro"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "setSource");
        m_window = std::make_unique<VLNewsWindowController>(m_services.userDefaults(), &m_center);
    }
    void TearDown() override
    {
        m_window.reset();
        for (const char *scheme : {"http", "https", "file", "velaro"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    void showAndWait()
    {
        m_window->showWindow();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QDeadlineTimer deadline(5000);
        while (m_window->newsfeed().downloadActive() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(m_window->newsfeed().downloadActive());
    }
    int selectedRow() const { return m_window->feedTable()->currentRow(); }

    NewsTestShellServices m_services;
    NewsTestHttpServer m_server;
    VLNotificationCenter m_center;
    NewsOpenedUrls m_browser;
    std::unique_ptr<VLNewsWindowController> m_window;
    QUrl m_localPicture;
};

TEST_F(NewsWindowTest, OpeningDownloadsAndShowsTheNewestItem)
{
    showAndWait();
    ASSERT_EQ(m_window->feedTable()->count(), 2);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(m_window->feedTable()->item(0)->text(), QStringLiteral("First"));
    EXPECT_TRUE(m_window->webView()->toPlainText().contains(QStringLiteral("Plain text news")));
    EXPECT_TRUE(m_window->statusView()->statusString().contains(QStringLiteral("First")));
    // The date comes first, in bold.
    EXPECT_GT(m_window->statusView()->boldPrefixLength(), 0);
    EXPECT_FALSE(m_window->statusView()->statusString().left(m_window->statusView()->boldPrefixLength()).contains(
        QStringLiteral("First")));
    EXPECT_FALSE(m_window->statusView()->showProgress());
    EXPECT_FALSE(m_window->backAction()->isEnabled());
    EXPECT_TRUE(m_window->nextAction()->isEnabled());
}

TEST_F(NewsWindowTest, BackAndNextWalkTheItems)
{
    showAndWait();
    QTest::keySequence(m_window.get(), QKeySequence::Forward);
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_TRUE(m_window->backAction()->isEnabled());
    EXPECT_FALSE(m_window->nextAction()->isEnabled());
    EXPECT_TRUE(m_window->statusView()->statusString().contains(QStringLiteral("Second & older")));
    m_window->onNextBtnClicked();
    EXPECT_EQ(selectedRow(), 1) << "nothing after the last row";
    QTest::keySequence(m_window.get(), QKeySequence::Back);
    EXPECT_EQ(selectedRow(), 0);

    // No selection counts as the first row: Next goes to the second.
    m_window->feedTable()->clearSelection();
    m_window->feedTable()->setCurrentRow(-1);
    m_window->onNextBtnClicked();
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(NewsWindowTest, LinksOpenInTheBrowserOnlyForTheWeb)
{
    struct Row {
        const char *url;
        bool opens;
    };
    const Row rows[] = {
        {"https://velaro.app/news/2", true},
        {"http://velaro.app/a", true},
        {"HTTPS://velaro.app/b", true},
        {"file:///etc/passwd", false},
        {"velaro://open?file=/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"http:///no-host", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url);
        m_browser.opened.clear();
        EXPECT_EQ(VLNewsWindowController::openExternalURL(QUrl(QLatin1String(row.url))), row.opens);
        EXPECT_EQ(m_browser.opened.size(), row.opens ? 1 : 0);
    }

    // A click in the item's text: relative links are read against the
    // item's own address.
    showAndWait();
    m_window->onNextBtnClicked();
    m_browser.opened.clear();
    Q_EMIT m_window->webView()->anchorClicked(QUrl(QStringLiteral("/more")));
    Q_EMIT m_window->webView()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    ASSERT_EQ(m_browser.opened.size(), 1);
    EXPECT_EQ(m_browser.opened.first(), QUrl(QStringLiteral("https://velaro.app/more")));
    m_window->openInBrowserAction()->trigger();
    ASSERT_EQ(m_browser.opened.size(), 2);
    EXPECT_EQ(m_browser.opened.last(), QUrl(QStringLiteral("https://velaro.app/news/1")));
}

TEST_F(NewsWindowTest, NothingAFeedRefersToIsLoaded)
{
    showAndWait();
    const int feedRequests = m_server.requests().size();
    m_window->onNextBtnClicked();
    ASSERT_TRUE(m_window->webView()->toHtml().contains(QStringLiteral("pic.png")));
    m_window->webView()->grab();
    QTest::qWait(200);
    EXPECT_EQ(m_server.requests().size(), feedRequests) << "the remote picture was fetched";
    EXPECT_GE(m_window->webView()->refusedResourceCount(), 2);
    // A local file named by the feed is not read into the window either.
    EXPECT_FALSE(m_window->webView()->document()->resource(QTextDocument::ImageResource, m_localPicture).isValid());
}

TEST_F(NewsWindowTest, NoNewsShowsTheLocalPage)
{
    const QByteArray responses[] = {"<rss version=\"2.0\"><channel></channel></rss>", "not a feed"};
    for (const QByteArray &response : responses) {
        SCOPED_TRACE(response.constData());
        m_window->close();
        m_server.setResponse(200, response);
        showAndWait();
        EXPECT_EQ(m_window->feedTable()->count(), 0);
        EXPECT_TRUE(m_window->webView()->toPlainText().contains(QStringLiteral("No news right now")));
        EXPECT_FALSE(m_window->backAction()->isEnabled());
        EXPECT_FALSE(m_window->nextAction()->isEnabled());
        EXPECT_FALSE(m_window->openInBrowserAction()->isEnabled());
    }
}

TEST_F(NewsWindowTest, OpeningDownloadsAgainOnlyWhenTheItemsAreOld)
{
    showAndWait();
    ASSERT_EQ(m_server.requests().size(), 1);
    // Checked a moment ago and items there: the window shows them as they are.
    m_window->close();
    showAndWait();
    EXPECT_EQ(m_server.requests().size(), 1);
    // Half an hour later it looks again.
    {
        const VLClockPin later(QDateTime::currentDateTimeUtc().addSecs(31 * 60));
        m_window->close();
        showAndWait();
        EXPECT_EQ(m_server.requests().size(), 2);
    }
    // With news checks off nothing runs by itself, so opening always looks.
    m_services.userDefaults().setBool(false, VLDefaultsCheckForNewsKey);
    m_window->userDefaultsDidChange();
    m_window->close();
    showAndWait();
    EXPECT_EQ(m_server.requests().size(), 3);
    EXPECT_FALSE(m_window->newsfeed().checkTimerPending());
}

TEST_F(NewsWindowTest, TheSidebarToggles)
{
    showAndWait();
    ASSERT_GT(m_window->sidebarWidth(), 0);
    m_window->onToggleSidebarClicked();
    EXPECT_EQ(m_window->sidebarWidth(), 0);
    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(m_window->sidebarWidth(), 150);
}

} // namespace
