#include "VLNewsWindowController.h"

#include "VLToolbarStatusView.h"

#include "VLDefaults.h"
#include "VLICUDateFormat.h"
#include "VLNewsDrawing.h"
#include "VLNewsServiceFields.h"
#include "VLSharedColors.h"
#include "VLShellServices.h"
#include "VLSmallSystemFont.h"
#include "VLStringTables.h"
#include "VLUserDefaults.h"
#include "VLWindowLayout.h"

#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace
{

VLNewsWindowController *g_sharedNewsWindowController = nullptr;

constexpr int newsSidebarWidth = 150;
constexpr int newsDateRole = Qt::UserRole + 1;
// Minutes after the last check within which opening the window shows the
// items it has instead of downloading again.
constexpr VLDateTime newsRecheckMinutes = 30;

QString newsWindowText(const char *key)
{
    return VLStringTables::localizedString(QStringLiteral("VLNewsWindowStrings"), QLatin1String(key));
}

// The news browser's document: every resource is refused here, before the
// document's own fallback would read a local file.
class VLNewsDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;
    int refused = 0;

protected:
    QVariant loadResource(int, const QUrl &) override
    {
        ++refused;
        return {};
    }
};

// A list row: the item's date in small bold type above its title.
class VLNewsItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const QFontMetrics date(dateFont());
        const QFontMetrics title(option.font);
        return QSize(newsSidebarWidth, 6 + date.height() + 2 + title.height() + 6);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect inner = option.rect.adjusted(8, 6, -8, -6);
        painter->save();
        painter->setFont(dateFont());
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : VLSecondaryTextColor());
        const QFontMetrics date(dateFont());
        painter->drawText(QRect(inner.left(), inner.top(), inner.width(), date.height()), Qt::AlignLeft,
                          date.elidedText(index.data(newsDateRole).toString(), Qt::ElideRight, inner.width()));
        painter->setFont(option.font);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : VLTextColor());
        const QFontMetrics title(option.font);
        painter->drawText(QRect(inner.left(), inner.top() + date.height() + 2, inner.width(), title.height()),
                          Qt::AlignLeft,
                          title.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, inner.width()));
        painter->restore();
    }

private:
    static QFont dateFont()
    {
        QFont font = VLSmallSystemFont();
        font.setBold(true);
        return font;
    }
};

enum class NewsIcon { Back, Next, Sidebar, Refresh };

// The toolbar's pictures, drawn in the text colour like the other
// monochrome toolbar images.
QIcon newsToolbarIcon(NewsIcon kind)
{
    return VLNewsDrawnIcon(QSize(18, 18), [kind](QPainter &painter) {
        painter.setPen(QPen(VLTextColor(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        switch (kind) {
        case NewsIcon::Back:
            painter.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(6, 9), QPointF(11, 14)}));
            break;
        case NewsIcon::Next:
            painter.drawPolyline(QPolygonF({QPointF(7, 4), QPointF(12, 9), QPointF(7, 14)}));
            break;
        case NewsIcon::Sidebar:
            painter.setPen(QPen(VLTextColor(), 1.2));
            painter.drawRoundedRect(QRectF(2.5, 3.5, 13, 11), 2, 2);
            painter.fillRect(QRectF(3.5, 4.5, 4, 9), VLSecondaryTextColor());
            break;
        case NewsIcon::Refresh:
            painter.drawArc(QRectF(3.5, 3.5, 11, 11), 60 * 16, 280 * 16);
            painter.drawPolyline(QPolygonF({QPointF(10.5, 2), QPointF(12.5, 4.2), QPointF(10, 5.8)}));
            break;
        }
    });
}

} // namespace

VLNewsBrowser::VLNewsBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setDocument(new VLNewsDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant VLNewsBrowser::loadResource(int, const QUrl &)
{
    return {};
}

int VLNewsBrowser::refusedResourceCount() const
{
    const auto *newsDocument = dynamic_cast<const VLNewsDocument *>(document());
    return newsDocument ? newsDocument->refused : 0;
}

VLNewsWindowController *VLNewsWindowController::sharedController()
{
    if (!g_sharedNewsWindowController) {
        VLShellServices *services = VLShellServices::shared();
        VLUserDefaults &defaults = services ? services->userDefaults() : VLUserDefaults::standardUserDefaults();
        g_sharedNewsWindowController = new VLNewsWindowController(defaults);
    }
    return g_sharedNewsWindowController;
}

void VLNewsWindowController::releaseSharedController()
{
    delete g_sharedNewsWindowController;
    g_sharedNewsWindowController = nullptr;
}

bool VLNewsWindowController::openExternalURL(const QUrl &url)
{
    if (!VLNewsServiceFields::isWebAddress(url))
        return false;
    return QDesktopServices::openUrl(url);
}

VLNewsWindowController::VLNewsWindowController(VLUserDefaults &defaults, VLNotificationCenter *center,
                                               const VLNewsFeed::Schedule &schedule, QWidget *parent)
    : QMainWindow(parent)
    , m_newsfeed(std::make_unique<VLNewsFeed>(defaults, center, schedule))
    , m_center(center ? *center : VLNotificationCenter::defaultCenter())
{
    setObjectName(QStringLiteral("VLNewsWindow"));
    setWindowTitle(newsWindowText("WindowTitle"));
    resize(780, 520);

    m_splitView = new QSplitter(Qt::Horizontal, this);
    m_splitView->setChildrenCollapsible(true);
    m_feedTable = new QListWidget(m_splitView);
    m_feedTable->setItemDelegate(new VLNewsItemDelegate(m_feedTable));
    m_feedTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_feedTable->setUniformItemSizes(true);
    m_feedTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_feedTable->setAccessibleName(newsWindowText("WindowTitle"));
    m_webView = new VLNewsBrowser(m_splitView);
    m_webView->setAccessibleName(newsWindowText("WindowTitle"));
    m_webView->document()->setDocumentMargin(16);
    m_splitView->addWidget(m_feedTable);
    m_splitView->addWidget(m_webView);
    m_splitView->setStretchFactor(1, 1);
    m_splitView->setSizes({newsSidebarWidth + 50, 600});
    setCentralWidget(m_splitView);
    QObject::connect(m_feedTable, &QListWidget::itemSelectionChanged, m_feedTable, [this] {
        tableViewSelectionDidChange();
        updateButtonStates();
    });
    QObject::connect(m_webView, &QTextBrowser::anchorClicked, m_webView, [this](const QUrl &link) {
        const int row = selectedRow();
        const QUrl base = row >= 0 && row < m_newsfeed->items().size() ? QUrl(m_newsfeed->items().at(row).link) : QUrl();
        openExternalURL(base.resolved(link));
    });

    QToolBar *toolbar = addToolBar(newsWindowText("WindowTitle"));
    toolbar->setObjectName(QStringLiteral("VLNewsToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto addToolbarAction = [&](QAction *&slot, const QIcon &icon, const char *tooltip, const QKeySequence &key,
                               void (VLNewsWindowController::*handler)()) {
        slot = toolbar->addAction(icon, newsWindowText(tooltip));
        slot->setToolTip(newsWindowText(tooltip) + QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText)));
        slot->setShortcut(key);
        QObject::connect(slot, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    addToolbarAction(m_backAction, newsToolbarIcon(NewsIcon::Back), "ToolbarButtonBackTooltip",
              QKeySequence::Back, &VLNewsWindowController::onBackBtnClicked);
    addToolbarAction(m_nextAction, newsToolbarIcon(NewsIcon::Next), "ToolbarButtonNextTooltip",
              QKeySequence::Forward, &VLNewsWindowController::onNextBtnClicked);
    toolbar->addSeparator();
    addToolbarAction(m_toggleSidebarAction, newsToolbarIcon(NewsIcon::Sidebar), "ToolbarButtonToggleSidebarTooltip",
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &VLNewsWindowController::onToggleSidebarClicked);
    addToolbarAction(m_refreshAction, newsToolbarIcon(NewsIcon::Refresh), "ToolbarButtonRefreshTooltip",
              QKeySequence::Refresh, &VLNewsWindowController::onRefreshClicked);

    // The status field: the selected item's date and title, and a spinner
    // while the feed downloads.
    auto *status = new VLToolbarStatusView(toolbar);
    status->setObjectName(QStringLiteral("VLNewsStatusView"));
    status->setMinimumSize(150, 25);
    status->setMaximumSize(500, 25);
    status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_statusView = status;
    // The field takes the room first (up to its maximum); what is left
    // centres it.
    auto *leading = new QWidget(toolbar);
    leading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    toolbar->addWidget(leading);
    toolbar->addWidget(status);
    auto *trailing = new QWidget(toolbar);
    trailing->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    toolbar->addWidget(trailing);
    m_openInBrowserAction = toolbar->addAction(newsWindowText("OpenInBrowser"));
    m_openInBrowserAction->setToolTip(newsWindowText("OpenInBrowserTooltip"));
    m_openInBrowserAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    if (auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(m_openInBrowserAction)))
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QObject::connect(m_openInBrowserAction, &QAction::triggered, this, [this] {
        const int row = selectedRow();
        if (row >= 0 && row < m_newsfeed->items().size())
            openExternalURL(QUrl(m_newsfeed->items().at(row).link));
    });
    auto *closeAction = new QAction(this);
    closeAction->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    QObject::connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);

    setTabOrder(m_feedTable, m_webView);
    m_observer = m_center.addObserver(
        VLNewsDownloadFinishedNotifictaion, m_newsfeed.get(),
        [this](const VLNotification &notification) { newsDownloadFinished(notification); }, this);
    updateButtonStates();
}

VLNewsWindowController::~VLNewsWindowController()
{
    m_center.removeObserversWithOwner(this);
    if (g_sharedNewsWindowController == this)
        g_sharedNewsWindowController = nullptr;
}

int VLNewsWindowController::sidebarWidth() const
{
    const QList<int> sizes = m_splitView->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
}

int VLNewsWindowController::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_feedTable->selectedItems();
    return selected.isEmpty() ? -1 : m_feedTable->row(selected.first());
}

QString VLNewsWindowController::formattedDate(VLDateTime date) const
{
    static const VLICUDateFormat format(VLICUDateFormat::MediumStyle, VLICUDateFormat::ShortStyle);
    return format.format(dateFromVLDateTime(date));
}

void VLNewsWindowController::userDefaultsDidChange()
{
    m_newsfeed->userDefaultsDidChange();
}

void VLNewsWindowController::showWindow()
{
    if (isVisible()) {
        raise();
        activateWindow();
        reloadTable();
        return;
    }
    VLShellServices *services = VLShellServices::shared();
    VLPlaceWindowForDocumentWindow(this, services ? services->mainDocumentWindow() : nullptr);
    show();
    m_tableConnected = true;
    reloadTable();
    const VLDateTime lastCheck = isDate(m_newsfeed->lastCheckTime()) ? m_newsfeed->lastCheckTime() : 0;
    const bool checksOn = m_newsfeed->checksEnabled();
    const bool stale = now() - lastCheck > newsRecheckMinutes || m_newsfeed->items().isEmpty();
    if (!m_newsfeed->downloadActive() && (!checksOn || stale)) {
        m_statusView->setShowProgress(true);
        m_newsfeed->performDownload();
    }
}

void VLNewsWindowController::reloadTable()
{
    if (!m_tableConnected)
        return;
    QSignalBlocker blocker(m_feedTable);
    m_feedTable->clear();
    for (const VLNewsFeedItem &item : m_newsfeed->items()) {
        auto *row = new QListWidgetItem(item.title, m_feedTable);
        row->setData(newsDateRole, formattedDate(item.date));
        row->setToolTip(item.title);
    }
    blocker.unblock();
    // Row 0 even when it was selected before the reload: its text is shown
    // again from the new items.
    m_feedTable->setCurrentRow(-1);
    if (m_feedTable->count() > 0)
        selectRow(0);
    tableViewSelectionDidChange();
    updateButtonStates();
}

void VLNewsWindowController::selectRow(int row)
{
    m_feedTable->setCurrentRow(row);
}

void VLNewsWindowController::tableViewSelectionDidChange()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_newsfeed->items().size()) {
        m_statusView->setStatusString(QString());
        m_statusView->setToolTip(QString());
        m_openInBrowserAction->setEnabled(false);
        if (m_newsfeed->items().isEmpty())
            showNoNews();
        return;
    }
    const VLNewsFeedItem &item = m_newsfeed->items().at(row);
    const QString date = formattedDate(item.date);
    m_statusView->setStatusStringWithBoldPrefix(date, QLatin1Char(' ') + item.title);
    m_statusView->setToolTip(date + QLatin1Char(' ') + item.title);
    const QUrl link(item.link);
    const bool linkOpens = VLNewsServiceFields::isWebAddress(link);
    m_openInBrowserAction->setEnabled(linkOpens);
    QString html = QStringLiteral("<h2>%1</h2><p style=\"color:%2\">%3</p>")
                       .arg(item.title.toHtmlEscaped(), VLSecondaryTextColor().name(), date.toHtmlEscaped());
    html += Qt::mightBeRichText(item.desc) ? item.desc : Qt::convertFromPlainText(item.desc);
    if (linkOpens) {
        html += QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                    .arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped(), newsWindowText("OpenInBrowser").toHtmlEscaped());
    }
    m_webView->setHtml(html);
}

void VLNewsWindowController::updateButtonStates()
{
    const int count = m_newsfeed->items().size();
    if (!m_tableConnected || count == 0) {
        m_backAction->setEnabled(false);
        m_nextAction->setEnabled(false);
        return;
    }
    const int row = std::max(selectedRow(), 0);
    m_backAction->setEnabled(row > 0);
    m_nextAction->setEnabled(row < count - 1);
}

void VLNewsWindowController::onBackBtnClicked()
{
    const int row = selectedRow();
    if (row > 0)
        selectRow(row - 1);
    updateButtonStates();
}

void VLNewsWindowController::onNextBtnClicked()
{
    // Nothing selected counts as the first row, so Next goes to the second.
    const int row = std::max(selectedRow(), 0) + 1;
    if (row < m_feedTable->count())
        selectRow(row);
    updateButtonStates();
}

void VLNewsWindowController::onToggleSidebarClicked()
{
    const int total = std::max(m_splitView->width(), newsSidebarWidth * 2);
    if (sidebarWidth() == 0 || !m_feedTable->isVisible())
        m_splitView->setSizes({newsSidebarWidth, total - newsSidebarWidth});
    else
        m_splitView->setSizes({0, total});
}

void VLNewsWindowController::onRefreshClicked()
{
    tableViewSelectionDidChange();
}

void VLNewsWindowController::showNoNews()
{
    m_webView->setHtml(newsWindowText("NoNews"));
}

void VLNewsWindowController::newsDownloadFinished(const VLNotification &notification)
{
    m_statusView->setShowProgress(false);
    if (!isVisible())
        return;
    // A failed download leaves no items, so the list empties and the page
    // says there are no news, as it does for an empty feed.
    Q_UNUSED(notification);
    reloadTable();
}
