#include "VLContainerChildView.h"

#include "VLCommons.h"
#include "VLContainerView.h"
#include "VLFooterScrollView.h"
#include "VLFooterView.h"
#include "VLLocalizedString.h"
#include "VLSharedColors.h"

#include <QtCore/QChildEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeView>

VLContainerChildView::VLContainerChildView(QWidget *parent)
    : QWidget(parent)
    , m_backgroundColor(VLPanelGreyColor())
    , m_emptySelectionString(VLLocalizedString(VLStandardStringTable, QStringLiteral("VLEmptySelectionLabel")))
{
}

void VLContainerChildView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void VLContainerChildView::setEmptySelectionString(const QString &text)
{
    m_emptySelectionString = text;
    update();
}

void VLContainerChildView::setSourceListView(QWidget *view)
{
    m_sourceListView = view;
    watchSourceList();
    applyFooterBorderRule();
}

VLFooterView *VLContainerChildView::footerView() const
{
    return m_footerView;
}

void VLContainerChildView::setFooterView(VLFooterView *footer)
{
    m_footerView = footer;
    applyFooterBorderRule();
}

void VLContainerChildView::viewWillShow()
{
    if (m_controller)
        m_controller->viewWillShow();
}

void VLContainerChildView::viewDidShow()
{
    if (m_controller)
        m_controller->viewDidShow();
}

void VLContainerChildView::viewWillHide()
{
    if (m_controller)
        m_controller->viewWillHide();
}

void VLContainerChildView::viewDidHide()
{
    if (m_controller)
        m_controller->viewDidHide();
}

bool VLContainerChildView::viewShouldHide()
{
    return m_controller ? m_controller->viewShouldHide() : true;
}

void VLContainerChildView::hidePopover()
{
    if (m_controller)
        m_controller->hideDetailPopover();
}

void VLContainerChildView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyFooterBorderRule();
    if (m_controller)
        m_controller->viewFrameSizeDidChange(event->size());
}

void VLContainerChildView::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // A child made with the page as parent is announced before it is
    // whole; it is looked at again once polished.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        takeChild(event->child());
}

void VLContainerChildView::takeChild(QObject *child)
{
    // Only an outline counts as the page's source list: a table beside it
    // is content, not the list the footer belongs to.
    if (auto *outline = qobject_cast<QTreeView *>(child)) {
        if (!m_sourceListView)
            setSourceListView(outline);
        if (auto *footerScroll = dynamic_cast<VLFooterScrollView *>(child); footerScroll && !m_footerView)
            setFooterView(footerScroll->footerView());
        return;
    }
    if (auto *footerScroll = dynamic_cast<VLFooterScrollView *>(child)) {
        if (!m_sourceListView && qobject_cast<QTreeView *>(footerScroll->widget())) {
            setSourceListView(footerScroll->widget());
            if (!m_footerView)
                setFooterView(footerScroll->footerView());
        }
        return;
    }
    if (auto *footer = dynamic_cast<VLFooterView *>(child); footer && !m_footerView)
        setFooterView(footer);
}

void VLContainerChildView::watchSourceList()
{
    auto *list = qobject_cast<QAbstractScrollArea *>(m_sourceListView.data());
    if (!list)
        return;
    // The list's content grows and shrinks with its rows, its visible part
    // with the page: both move the scroll bar's range.
    disconnect(m_sourceListWatch);
    m_sourceListWatch = connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { applyFooterBorderRule(); });
}

bool VLContainerChildView::footerDrawsBorderLine(bool sourceList, bool hasFooter, int contentHeight, int visibleHeight)
{
    return sourceList && hasFooter && contentHeight > visibleHeight;
}

void VLContainerChildView::applyFooterBorderRule()
{
    auto *list = qobject_cast<QAbstractScrollArea *>(m_sourceListView.data());
    if (!list || !m_footerView)
        return;
    const int visible = list->viewport()->height();
    const int content = visible + list->verticalScrollBar()->maximum() - list->verticalScrollBar()->minimum();
    const bool draw = footerDrawsBorderLine(isSourceList(), true, content, visible);
    if (m_footerView->drawBorderLine() != draw)
        m_footerView->setDrawBorderLine(draw);
}

void VLContainerChildView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backgroundColor);
    if (m_emptySelectionString.isEmpty())
        return;
    const QRect band = VLContainerView::emptySelectionTextRect(rect());
    if (!band.intersects(event->rect()))
        return;
    painter.save();
    painter.setFont(VLContainerView::emptySelectionFontFor(font()));
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(band, Qt::AlignCenter, painter.fontMetrics().elidedText(m_emptySelectionString, Qt::ElideRight, band.width()));
    painter.restore();
}
