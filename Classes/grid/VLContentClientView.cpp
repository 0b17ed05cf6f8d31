#include "VLContentClientView.h"

#include "VLContentViewHost.h"

VLContentClientView::VLContentClientView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool VLContentClientView::validateSelector(const char *, QObject *) const
{
    return true;
}

void VLContentClientView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_contentView)
        m_contentView->setActiveView(this);
}
