#include "VLContainerChildViewController.h"

#include "VLFooterView.h"
#include "VLMiniToolbarButton.h"

#include <QtWidgets/QVBoxLayout>

VLContainerChildViewController::VLContainerChildViewController(QObject *parent)
    : QObject(parent)
{
}

VLContainerChildViewController::~VLContainerChildViewController()
{
    if (!m_childView)
        return;
    m_childView->setController(nullptr);
    // A view no container took goes with its controller.
    if (!m_childView->parent())
        delete m_childView.data();
}

VLContainerChildView *VLContainerChildViewController::childView()
{
    if (!m_initialized) {
        if (!m_childView)
            setChildView(new VLContainerChildView);
        // Set before initView so that a page asking for its own view there
        // does not build it twice.
        m_initialized = true;
        initView();
    }
    return m_childView;
}

void VLContainerChildViewController::setChildView(VLContainerChildView *view)
{
    m_childView = view;
    if (view)
        view->setController(this);
}

QString VLContainerChildViewController::defaultsSaveKey() const
{
    return VLCurrentSelectedNavigationViewKey;
}

VLFooterView *VLContainerChildViewController::installListWithFooter(QWidget *list, const QString &footerName, QWidget *header)
{
    VLContainerChildView *page = childView();
    auto *footer = new VLFooterView(QRect(0, 0, 200, VLFooterView::barHeight()));
    footer->setObjectName(footerName);
    footer->setDrawBorderLine(false);
    footer->setIsSourceList(true);
    footer->setFixedHeight(VLFooterView::barHeight());
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (header)
        layout->addWidget(header);
    layout->addWidget(list, 1);
    layout->addWidget(footer);
    page->setSourceListView(list);
    page->setFooterView(footer);
    setFooterView(footer);
    page->setFocusProxy(list);
    return footer;
}

VLMiniToolbarButton *VLContainerChildViewController::addFooterButton(
    VLFooterView *footer, const QIcon &image, const QString &toolTip, int place, const QString &name)
{
    auto *button = new VLMiniToolbarButton(QRect(4 + place * 28, 3, 28, 23), footer->buttonParent());
    button->setIcon(image);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}
