// Pictures of the news window with two items and of the feedback popover
// over a main window, at scale 1 and 2, for people to look at:
// `app_news_screenshot OUT_DIR`. The feed comes from a local server.
#include "WidgetPicture.h"
#include "NewsTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLFeedbackPopoverController.h"
#include "VLNewsWindowController.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <cstdio>

namespace
{

const char *const screenshotFeed = R"(<rss version="2.0"><channel>
  <item><title>Velaro 3.1 is out</title><link>https://velaro.app/news/31</link>
        <description>&lt;p&gt;The new version brings &lt;b&gt;faster scheduling&lt;/b&gt; of large plans,
        a cleaner print preview and many small improvements.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Up to twice as fast on
        100,000 tasks&lt;/li&gt;&lt;li&gt;Headers and footers edited in place&lt;/li&gt;&lt;/ul&gt;</description>
        <pubDate>Wed, 16 Dec 2026 15:20:00 GMT</pubDate></item>
  <item><title>Tips for resource levelling</title><link>https://velaro.app/news/tips</link>
        <description>How to keep your team busy but not overbooked.</description>
        <pubDate>Tue, 15 Dec 2026 13:00:00 GMT</pubDate></item>
</channel></rss>)";

bool screenshotSave(QWidget *widget, const QString &path, qreal scale)
{
    if (!saveWidgetPicture(widget, path, scale)) {
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("news-screenshots");
    QDir().mkpath(out);

    NewsTestShellServices services;
    NewsTestHttpServer server;
    server.setResponse(200, screenshotFeed);
    services.userDefaults().setObject(server.url(QStringLiteral("/feed.rss")).toString(), VLDefaultsNewsFeedURLKey);

    VLNewsWindowController news(services.userDefaults());
    news.resize(760, 460);
    news.showWindow();
    for (int i = 0; i < 250 && news.newsfeed().downloadActive(); ++i)
        QTest::qWait(20);
    if (news.feedTable()->count() != 2) {
        fprintf(stderr, "the news window shows %d items\n", news.feedTable()->count());
        return 1;
    }
    QTest::qWait(50);

    // A main window for the popover to point at and to take a picture of.
    QMainWindow main;
    main.resize(760, 460);
    QToolBar *toolbar = main.addToolBar(QStringLiteral("Toolbar"));
    auto *feedbackButton = new QPushButton(QStringLiteral("Feedback"));
    toolbar->addWidget(feedbackButton);
    auto *content = new QLabel(QStringLiteral("Plan"));
    content->setAlignment(Qt::AlignCenter);
    main.setCentralWidget(content);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) {
        fprintf(stderr, "the main window is not shown\n");
        return 1;
    }
    services.setMainDocumentWindow(&main);
    VLFeedbackPopoverController *feedback
        = VLFeedbackPopoverController::showForButton(feedbackButton, VLFeedbackPopoverController::Support);
    feedback->popover()->setAnimates(false);
    QTest::keyClicks(feedback->messageField(), QStringLiteral("The print preview cuts off the legend."));
    QTest::keyClicks(feedback->emailField(), QStringLiteral("me@example.com"));
    feedback->addAttachments({QUrl::fromLocalFile(QStringLiteral("/tmp/Quarterly plan.vlp3")),
                              QUrl::fromLocalFile(QStringLiteral("/tmp/legend.pdf")),
                              QUrl::fromLocalFile(QStringLiteral("/tmp/Reports"))});
    feedback->includeScreenshotButton()->click();
    QTest::qWait(400);
    QWidget *popover = feedback->popover()->popoverWindow();
    if (!popover) {
        fprintf(stderr, "no feedback popover\n");
        return 1;
    }

    bool saved = true;
    for (const qreal scale : {1.0, 2.0}) {
        const QString suffix = QStringLiteral("@%1x.png").arg(scale);
        saved = screenshotSave(&news, out + QStringLiteral("/news-window") + suffix, scale) && saved;
        saved = screenshotSave(popover, out + QStringLiteral("/feedback-popover") + suffix, scale) && saved;
    }
    feedback->hidePopover();
    QTest::qWait(20);
    return saved ? 0 : 1;
}
