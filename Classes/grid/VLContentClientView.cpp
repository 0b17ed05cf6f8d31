#include "VLContentClientView.h"

#include "VLContentViewDisplayConfig.h"
#include "VLContentViewHost.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLScrollView.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

VLContentClientView::VLContentClientView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

VLContentClientView::~VLContentClientView()
{
    m_contentView = nullptr;
    // The toolbar and the auxiliary view live in the content view's
    // hierarchy; whichever of them is still there goes with this view.
    delete m_toolbarView.data();
    delete m_auxView.data();
}

VLMiniToolbarView *VLContentClientView::toolbarView() const
{
    if (!m_toolbarView) {
        auto *toolbar = new VLMiniToolbarView(QRect(0, 0, std::max(width(), 1), VLMiniToolbarView::barHeight()));
        toolbar->setDrawTopBorder(false);
        m_toolbarView = toolbar;
    }
    return m_toolbarView;
}

bool VLContentClientView::validateSelector(const char *, QObject *) const
{
    return true;
}

bool VLContentClientView::validateUserInterfaceItem(QObject *item) const
{
    if (!item)
        return false;
    const QByteArray selector = item->property(selectorProperty).toString().toLatin1();
    if (selector.isEmpty())
        return true;
    return validateSelector(selector.constData(), item);
}

void VLContentClientView::validateToolbarButtons()
{
    for (VLMiniToolbarButton *button : toolbarView()->findChildren<VLMiniToolbarButton *>())
        button->setEnabled(validateUserInterfaceItem(button));
}

void VLContentClientView::setAuxView(QWidget *view)
{
    if (view == m_auxView)
        return;
    delete m_auxView.data();
    m_auxView = view;
}

QWidget *VLContentClientView::auxCornerView() const
{
    const auto *aux = dynamic_cast<const VLAuxView *>(m_auxView.data());
    return aux ? aux->auxCornerView() : nullptr;
}

VLScrollView *VLContentClientView::auxScrollView() const
{
    if (!hasAuxView())
        return nullptr;
    // The view sits in the content clip view of its scroll view.
    const QWidget *clip = parentWidget();
    return clip ? dynamic_cast<VLScrollView *>(clip->parentWidget()) : nullptr;
}

bool VLContentClientView::isAuxViewVisible() const
{
    const VLScrollView *scrollView = auxScrollView();
    return scrollView && scrollView->isAuxViewVisible();
}

void VLContentClientView::showAuxView()
{
    if (VLScrollView *scrollView = auxScrollView())
        scrollView->showAuxView(true);
}

void VLContentClientView::hideAuxView()
{
    if (VLScrollView *scrollView = auxScrollView())
        scrollView->hideAuxView(true);
}

void VLContentClientView::setEntryMenu(QMenu *menu)
{
    if (menu == m_entryMenu.get())
        return;
    m_entryMenu.reset(menu);
}

void VLContentClientView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_contentView)
        m_contentView->setActiveView(this);
}

void VLContentClientView::applyBackgroundColor(const VLContentViewDisplayConfig *config)
{
    if (!config)
        return;
    const QColor color = config->effectiveBackgroundColor();
    if (VLMiniToolbarView *toolbar = toolbarView()) {
        toolbar->setBackgroundColor(color);
        toolbar->setInactiveBackgroundColor(color);
    }
    if (VLScrollView *scrollView = VLScrollView::enclosing(this))
        scrollView->setBackgroundColor(color);
}
