#include "VLFooterView.h"

#include "VLActiveLook.h"
#include "VLFocusRing.h"
#include "VLNotificationCenter.h"
#include "VLSharedColors.h"
#include "VLTextEditingMonitor.h"
#include "VLVibrantBgView.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QPainter>
#include <QPaintEvent>

VLFooterView::VLFooterView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , m_buttonParent(this)
{
    QRect initial = frame;
    initial.setHeight(barHeight());
    setGeometry(initial);
    m_buttonParent->installEventFilter(this);
    VLRepaintOnActiveLookChange(this);
    VLTextEditingMonitor::observe(this, [this] { textDidBeginEditing(); }, [this] { textDidEndEditing(); });
}

VLFooterView::~VLFooterView()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

bool VLFooterView::isOpaque() const
{
    if (m_isSourceList || !m_drawBackground)
        return false;
    return m_backgroundColor.alpha() == 255;
}

QRect VLFooterView::sourceListBackgroundFrame() const
{
    // The hairline along the top edge stays uncovered.
    QRect frame = rect();
    if (m_drawBorderLine)
        frame.setTop(1);
    return frame;
}

void VLFooterView::setDrawBorderLine(bool draw)
{
    m_drawBorderLine = draw;
    if (m_isSourceList && m_sourceListBackground)
        m_sourceListBackground->setGeometry(sourceListBackgroundFrame());
    update();
}

void VLFooterView::setIsSourceList(bool sourceList)
{
    m_isSourceList = sourceList;
    if (sourceList && !m_sourceListBackground) {
        m_sourceListBackground = VLVibrantBgView::insertUnderChildrenOf(this, sourceListBackgroundFrame());
        m_buttonParent = m_sourceListBackground;
        m_buttonParent->installEventFilter(this);
    }
    update();
}

void VLFooterView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_sourceListBackground)
        m_sourceListBackground->resize(width(), m_sourceListBackground->height());
}

void VLFooterView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_drawBackground && m_backgroundColor.isValid() && !m_isSourceList)
        painter.fillRect(event->rect(), m_backgroundColor);
    if (m_drawBorderLine) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(event->rect().x(), 0, event->rect().width(), 1), VLSeparatorGreyColor());
    }
}

bool VLFooterView::eventFilter(QObject *watched, QEvent *event)
{
    // The holder's buttons are often flat, so nothing of their own shows the
    // focus: each gets the shared ring around it once it is in place.
    if (watched == m_buttonParent && event->type() == QEvent::ChildPolished) {
        if (auto *button = qobject_cast<QAbstractButton *>(static_cast<QChildEvent *>(event)->child()))
            VLFocusRing::attachOutside(button);
    }
    return QWidget::eventFilter(watched, event);
}

void VLFooterView::textDidBeginEditing()
{
    if (m_hadBegin || !VLIsInMainWindow(this) || VLWindowHasSheet(this))
        return;
    m_hadBegin = true;
    m_enabledBeforeEdit.clear();
    m_lockedViews.clear();
    const auto views = m_buttonParent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *view : views) {
        m_lockedViews.insert(view, view);
        m_enabledBeforeEdit.insert(view, view->isEnabled());
        view->setEnabled(false);
    }
}

void VLFooterView::textDidEndEditing()
{
    // Released whatever the window's state is by now, and each view gets back
    // its own earlier state: a button that was off (nothing to act on) stays off.
    if (!m_hadBegin)
        return;
    m_hadBegin = false;
    for (auto it = m_lockedViews.cbegin(); it != m_lockedViews.cend(); ++it) {
        if (QWidget *view = it.value().data())
            view->setEnabled(m_enabledBeforeEdit.value(it.key(), true));
    }
    m_lockedViews.clear();
    m_enabledBeforeEdit.clear();
}
