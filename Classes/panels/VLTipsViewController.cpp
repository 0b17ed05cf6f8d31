#include "VLTipsViewController.h"

#include "VLLocalizedString.h"
#include "VLPanelImages.h"
#include "VLSharedColors.h"

#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString guideStrings = QStringLiteral("VLGuideStrings");

// The guide is the program's own text: it links nowhere and loads nothing
// from outside, whatever its markup names.
class GuideBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

void VLTipsViewController::initView()
{
    VLContainerChildView *page = childView();
    page->setTabBarItem(VLTabBarItem(VLPanelImageNamed(QStringLiteral("VLNavigationGuide")),
        VLLocalizedString(guideStrings, QStringLiteral("GuideTooltip"))));
    page->setBackgroundColor(VLControlBackgroundColor());
    page->setEmptySelectionString(QString());
    m_webView = new GuideBrowser;
    m_webView->setObjectName(QStringLiteral("VLTipsView"));
    m_webView->setAccessibleName(VLLocalizedString(guideStrings, QStringLiteral("GuideTitle")));
    m_webView->setOpenLinks(false);
    m_webView->setFrameShape(QFrame::NoFrame);
    m_webView->setFocusPolicy(Qt::StrongFocus);
    m_webView->setHtml(VLLocalizedString(guideStrings, QStringLiteral("GuideHTML")));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_webView);
    page->setFocusProxy(m_webView);
}
