#include "VLContainerView.h"

#include "VLActiveLook.h"
#include "VLContainerChildView.h"
#include "VLSharedColors.h"
#include "VLStringTables.h"

#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

#include <cmath>

namespace {

constexpr int containerDefaultPanelWidth = 250;

} // namespace

VLContainerView::VLContainerView(const QRect &frame, QWidget *parent, bool fromArchive)
    : QWidget(parent)
{
    QRect initial = frame;
    if (!fromArchive)
        initial.setWidth(containerDefaultPanelWidth);
    setGeometry(initial);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tabBarView = new VLTabBarView(QRect(0, 0, width(), VLMiniToolbarView::barHeight()), this);
    m_tabBarView->setDelegate(this);
    VLRepaintOnActiveLookChange(this);
    m_emptySelectionString = VLStringTables::localizedString(QStringLiteral("LocalizableStrings"),
                                                             QStringLiteral("VLEmptySelectionLabel"), QString());
}

VLContainerView::~VLContainerView()
{
    m_tabBarView->setDelegate(nullptr);
    m_tabBarView->removeAllTabItems();
    // Pages that are not shown have no parent; the shown one goes with its parent.
    for (VLContainerChildView *page : std::as_const(m_childViews)) {
        if (page->parentWidget() != this)
            delete page;
    }
}

VLContainerChildView *VLContainerView::shownChildView() const
{
    for (VLContainerChildView *page : m_childViews) {
        if (page->parentWidget() == this)
            return page;
    }
    return nullptr;
}

QRect VLContainerView::pageRect(const QRect &bounds, int panelWidth)
{
    QRect rect = bounds;
    if (rect.width() == 0)
        rect.setWidth(panelWidth);
    rect.setTop(rect.top() + VLMiniToolbarView::barHeight());
    return rect;
}

QRect VLContainerView::emptySelectionTextRect(const QRect &bounds)
{
    const int top = int(std::floor(bounds.y() + bounds.height() / 2.0 - 15));
    return QRect(bounds.x(), top, bounds.width(), 30);
}

void VLContainerView::addChildView(VLContainerChildView *page)
{
    m_childViews.append(page);
    page->setParent(nullptr);
    m_tabBarView->addTabItem(page->tabBarItem());
}

QRect VLContainerView::layOutTabBar()
{
    const QRect rect = pageRect(this->rect(), m_panelWidth);
    m_tabBarView->resize(rect.width(), m_tabBarView->height());
    return rect;
}

void VLContainerView::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_childViews.size())
        return;
    if (index == m_selectedIndex) {
        const QRect rect = layOutTabBar();
        m_tabBarView->update();
        m_childViews[index]->setGeometry(rect);
        return;
    }
    VLContainerChildView *shown = shownChildView();
    if (shown && !shown->viewShouldHide())
        return;
    switchToPage(index);
}

void VLContainerView::switchToPage(int index)
{
    m_selectedIndex = index;
    m_tabBarView->setSelectedIndex(index);
    displayPage(index);
    if (m_delegate)
        m_delegate->containerViewSelectedIndexDidChange(this, index);
}

void VLContainerView::displayPage(int index)
{
    const QRect rect = layOutTabBar();
    if (VLContainerChildView *shown = shownChildView()) {
        shown->viewWillHide();
        shown->hide();
        shown->setParent(nullptr);
        shown->viewDidHide();
    }
    VLContainerChildView *page = m_childViews[index];
    page->setGeometry(rect);
    page->viewWillShow();
    page->setParent(this);
    page->show();

    if (page->isSourceList()) {
        m_tabBarView->setIsSourceList(true);
        const QColor background = page->sourceListView()->palette().color(QPalette::Base);
        m_tabBarView->setBackgroundColor(background);
        m_tabBarView->setInactiveBackgroundColor(background);
    } else {
        m_tabBarView->setIsSourceList(false);
        m_tabBarView->setBackgroundColor(page->backgroundColor());
        m_tabBarView->setInactiveBackgroundColor(page->backgroundColor());
    }
    page->viewDidShow();
    m_currentChildView = page;
    if (VLContainerPageController *controller = page->controller())
        controller->invalidateRestorableState();
}

void VLContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tabBarView->resize(width(), m_tabBarView->height());
    // The shown page follows the container's width and height.
    if (VLContainerChildView *shown = shownChildView(); shown && event->oldSize().isValid()) {
        const QSize delta = event->size() - event->oldSize();
        shown->resize(shown->size() + delta);
    }
}

void VLContainerView::viewWillShow()
{
    if (VLContainerChildView *shown = shownChildView()) {
        shown->setGeometry(shown->x(), VLMiniToolbarView::barHeight(), shown->width(),
                           height() - VLMiniToolbarView::barHeight());
        shown->viewWillShow();
    }
}

void VLContainerView::viewDidShow()
{
    m_tabBarView->resize(m_panelWidth, m_tabBarView->height());
    VLContainerChildView *shown = shownChildView();
    if (!shown)
        return;
    shown->resize(m_panelWidth, shown->height());
    shown->viewDidShow();
}

void VLContainerView::viewWillHide()
{
    if (VLContainerChildView *shown = shownChildView())
        shown->viewWillHide();
}

void VLContainerView::viewDidHide()
{
    if (VLContainerChildView *shown = shownChildView())
        shown->viewDidHide();
}

bool VLContainerView::viewShouldHide()
{
    VLContainerChildView *shown = shownChildView();
    return !shown || shown->viewShouldHide();
}

bool VLContainerView::tabBarViewSelectedIndexShouldChange(VLTabBarView *, int)
{
    return viewShouldHide();
}

void VLContainerView::tabBarViewSelectedIndexDidChange(VLTabBarView *, int index)
{
    // The tab bar asked the shown page already: a refusal left its selection
    // on that page (which only lays out again), and a page that agreed is not
    // asked a second time (one that asks the user would ask twice).
    if (index < 0 || index >= m_childViews.size())
        return;
    if (index == m_selectedIndex)
        setSelectedIndex(index);
    else
        switchToPage(index);
}

QFont VLContainerView::emptySelectionFontFor(const QFont &base)
{
    QFont font = base;
    // Large text: 18 points where the system font is 13.
    font.setPointSizeF(font.pointSizeF() * 18.0 / 13.0);
    return font;
}

void VLContainerView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), VLPanelGreyColor());
    const QRect textRect = emptySelectionTextRect(rect());
    if (!textRect.intersects(event->rect()) || m_emptySelectionString.isEmpty())
        return;
    painter.save();
    painter.setFont(emptySelectionFont());
    // Secondary text: legible on the panel grey, yet quieter than content.
    painter.setPen(VLSecondaryTextColor());
    const QString text = painter.fontMetrics().elidedText(m_emptySelectionString, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignCenter, text);
    painter.restore();
}
