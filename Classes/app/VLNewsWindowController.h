// The news window: the feed's items in a list beside the selected item's
// text, with back and next, a sidebar toggle and a status line. There is no
// web engine here, so the item's description is shown as rich text in a
// browser that loads nothing from outside (VLNewsBrowser) and its article
// opens in the user's web browser. One shared instance owns the feed for the
// whole run.
#pragma once

#include "VLNewsFeed.h"
#include "VLNotificationCenter.h"

#include <QMainWindow>
#include <QTextBrowser>

#include <memory>

class QAction;
class QLabel;
class VLToolbarStatusView;
class QListWidget;
class QSplitter;

// Rich text from the network, shown without fetching anything it refers to:
// neither remote images nor local files (a feed must not be able to read
// the user's files into the window). The refusal sits in the document, as
// a text document reads local files by itself when its browser's
// loadResource has nothing. Links are handed to openExternalURL.
class VLNewsBrowser : public QTextBrowser
{
public:
    explicit VLNewsBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
    // How many resources the text asked for and was refused.
    int refusedResourceCount() const;
};

class VLNewsWindowController : public QMainWindow
{
public:
    // The shared instance on the settings and notification centre of the
    // document controller; made (and its feed's timer started) on first use.
    static VLNewsWindowController *sharedController();
    // Forgets the shared instance (it is deleted); for the end of the run.
    static void releaseSharedController();

    explicit VLNewsWindowController(VLUserDefaults &defaults, VLNotificationCenter *center = nullptr,
                                    const VLNewsFeed::Schedule &schedule = {}, QWidget *parent = nullptr);
    ~VLNewsWindowController() override;

    // Opens an address from the news in the user's web browser; only http
    // and https go out, anything else (file:, custom handlers) is dropped.
    // True when it was handed on.
    static bool openExternalURL(const QUrl &url);

    void showWindow();
    void userDefaultsDidChange();

    void onBackBtnClicked();
    void onNextBtnClicked();
    void onToggleSidebarClicked();
    void onRefreshClicked();

    VLNewsFeed &newsfeed() { return *m_newsfeed; }
    QListWidget *feedTable() const { return m_feedTable; }
    VLNewsBrowser *webView() const { return m_webView; }
    QAction *backAction() const { return m_backAction; }
    QAction *nextAction() const { return m_nextAction; }
    QAction *openInBrowserAction() const { return m_openInBrowserAction; }
    // The status field: the selected item's date (in bold) and title, and
    // the spinner while the feed downloads.
    VLToolbarStatusView *statusView() const { return m_statusView; }
    QSplitter *splitView() const { return m_splitView; }
    // The list's width in the split view (0 when it is hidden).
    int sidebarWidth() const;

private:
    void reloadTable();
    void selectRow(int row);
    void tableViewSelectionDidChange();
    void updateButtonStates();
    void newsDownloadFinished(const VLNotification &notification);
    void showNoNews();
    QString formattedDate(VLDateTime date) const;
    int selectedRow() const;

    std::unique_ptr<VLNewsFeed> m_newsfeed;
    VLNotificationCenter &m_center;
    VLNotificationObserverToken m_observer = 0;
    bool m_tableConnected = false;
    QSplitter *m_splitView = nullptr;
    QListWidget *m_feedTable = nullptr;
    VLNewsBrowser *m_webView = nullptr;
    VLToolbarStatusView *m_statusView = nullptr;
    QAction *m_backAction = nullptr;
    QAction *m_nextAction = nullptr;
    QAction *m_toggleSidebarAction = nullptr;
    QAction *m_refreshAction = nullptr;
    QAction *m_openInBrowserAction = nullptr;
};
