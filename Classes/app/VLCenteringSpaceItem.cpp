#include "VLCenteringSpaceItem.h"

#include "VLStringTables.h"
#include "VLToolbarStatusView.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtWidgets/QToolBar>

// ---- VLCenteringSpaceView ----

VLCenteringSpaceView::VLCenteringSpaceView(VLCenteringSpaceItem *item, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(1, 1);
}

QSize VLCenteringSpaceView::sizeHint() const
{
    return QSize(qMax(0, minimumWidth()), 1);
}

QSize VLCenteringSpaceView::minimumSizeHint() const
{
    return sizeHint();
}

bool VLCenteringSpaceView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        observeWindow();
    return QWidget::event(event);
}

void VLCenteringSpaceView::observeWindow()
{
    // Only the window (and toolbar) it is in now; earlier ones are dropped.
    QWidget *window = this->window() != this ? this->window() : nullptr;
    QWidget *toolbar = qobject_cast<QToolBar *>(parentWidget());
    if (m_observedWindow != window) {
        if (m_observedWindow)
            m_observedWindow->removeEventFilter(this);
        m_observedWindow = window;
        if (window)
            window->installEventFilter(this);
    }
    if (m_observedToolbar != toolbar) {
        if (m_observedToolbar)
            m_observedToolbar->removeEventFilter(this);
        m_observedToolbar = toolbar;
        if (toolbar)
            toolbar->installEventFilter(this);
    }
    scheduleUpdate();
}

bool VLCenteringSpaceView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_observedWindow || watched == m_observedToolbar) && event->type() == QEvent::Resize)
        scheduleUpdate();
    return QWidget::eventFilter(watched, event);
}

void VLCenteringSpaceView::scheduleUpdate()
{
    // The toolbar lays its items out after the resize; measure after that.
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_updateScheduled = false;
        m_item->updateWidth();
    });
}

// ---- VLCenteringSpaceItem ----

VLCenteringSpaceItem::VLCenteringSpaceItem(QObject *parent)
    : QWidgetAction(parent)
    , m_view(new VLCenteringSpaceView(this))
{
    setDefaultWidget(m_view);
    setText(QString());
    setIconText(QString());
    setToolTip(QString());
    setObjectName(QStringLiteral("VLCenteringSpaceItem"));
}

QString VLCenteringSpaceItem::paletteLabel()
{
    return VLStringTables::localizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Centering Space Item"));
}

double VLCenteringSpaceItem::centeringWidth(const Placement &placement)
{
    if (!placement.inToolbar || placement.ownX <= 0)
        return 1;
    if (placement.isLast)
        return 0;
    const double next = placement.nextIsStatusView ? qMax(placement.nextWidth, statusViewMinimumWidth)
                                                   : placement.nextWidth;
    return qMax(0.0, (placement.toolbarWidth - next) * 0.5 - placement.ownX - 6);
}

VLCenteringSpaceItem::Placement VLCenteringSpaceItem::currentPlacement() const
{
    Placement placement;
    auto *toolbar = qobject_cast<QToolBar *>(m_view->parentWidget());
    if (!toolbar || !toolbar->actions().contains(const_cast<VLCenteringSpaceItem *>(this)))
        return placement;
    placement.inToolbar = true;
    placement.ownX = m_view->x();
    placement.toolbarWidth = toolbar->width();
    const QList<QAction *> actions = toolbar->actions();
    const qsizetype index = actions.indexOf(const_cast<VLCenteringSpaceItem *>(this));
    placement.isLast = index == actions.size() - 1;
    if (!placement.isLast) {
        QWidget *next = toolbar->widgetForAction(actions.at(index + 1));
        placement.nextWidth = next ? next->width() : 0;
        placement.nextIsStatusView = dynamic_cast<VLToolbarStatusView *>(next) != nullptr;
    }
    return placement;
}

double VLCenteringSpaceItem::updateWidth()
{
    m_width = centeringWidth(currentPlacement());
    const int width = qFloor(m_width);
    if (m_view->minimumWidth() != width || m_view->maximumWidth() != width) {
        m_view->setFixedWidth(width);
        m_view->updateGeometry();
    }
    return m_width;
}
