#include "VLContainerChildViewController.h"

#include "VLFooterView.h"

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
