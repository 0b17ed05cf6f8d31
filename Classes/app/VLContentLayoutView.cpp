#include "VLContentLayoutView.h"

#include "VLCommons.h"
#include "VLContentView.h"
#include "VLLocalizedString.h"
#include "VLProgressHUD.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

VLContentLayoutView::VLContentLayoutView(QWidget *parent)
    : QWidget(parent)
    , m_progressIndicator(new VLSpinningProgressIndicator(this))
{
    m_progressIndicator->setAccessibleName(VLLocalizedString(VLStandardStringTable, QStringLiteral("Loading")));
    showProgress();
}

VLContentLayoutView::~VLContentLayoutView() = default;

void VLContentLayoutView::showProgress()
{
    m_showingProgress = true;
    if (m_contentView)
        m_contentView->hide();
    layOutProgress();
    m_progressIndicator->show();
    m_progressIndicator->startAnimation();
}

void VLContentLayoutView::hideProgress()
{
    m_showingProgress = false;
    m_progressIndicator->stopAnimation();
    m_progressIndicator->hide();
    if (m_contentView)
        m_contentView->show();
}

void VLContentLayoutView::setContentView(VLContentView *view)
{
    if (VLContentView *former = m_contentView) {
        former->viewWillHide();
        former->hide();
        former->setParent(nullptr);
        m_contentView = nullptr;
        if (former != view)
            delete former;
    }
    m_contentView = view;
    if (!view)
        return;
    view->setGeometry(contentRect());
    view->viewWillShow();
    view->setParent(this);
    view->setVisible(!m_showingProgress);
    view->viewDidShow();
    // Above the spinner, which shows only while the content is hidden.
    view->raise();
}

void VLContentLayoutView::abortEditing()
{
    if (m_contentView)
        m_contentView->abortEditing();
}

QImage VLContentLayoutView::imageRepresentationOfVisibleArea()
{
    if (width() <= 0 || height() <= 0)
        return QImage();
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void VLContentLayoutView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
}

void VLContentLayoutView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(contentRect());
    layOutProgress();
}

void VLContentLayoutView::layOutProgress()
{
    constexpr int side = 32;
    m_progressIndicator->setGeometry(QRect(0, 0, side, side).translated(rect().center() - QPoint(side / 2, side / 2)));
}
