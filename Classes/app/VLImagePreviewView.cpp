#include "VLImagePreviewView.h"

#include <QtCore/QTimeLine>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>

VLImagePreviewView::VLImagePreviewView(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QTimeLine(animationMilliseconds, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_animation->setFrameRange(0, numberOfSteps);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->setUpdateInterval(animationMilliseconds / numberOfSteps);
    connect(m_animation, &QTimeLine::frameChanged, this, [this](int step) { progressMark(step); });
    connect(m_animation, &QTimeLine::finished, this, [this] { animationDidEnd(); });
}

VLImagePreviewView::~VLImagePreviewView() = default;

QRectF VLImagePreviewView::fittedRect(const QRectF &bounds, const QSizeF &imageSize)
{
    QSizeF fitted(0, 0);
    if (imageSize.width() > 0 && imageSize.height() > 0) {
        const qreal scale = qMin(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
        fitted = scale < 1 ? imageSize * scale : imageSize;
    }
    const qreal x = qMax(0.0, bounds.x() + (bounds.width() - fitted.width()) / 2);
    const qreal y = qMax(0.0, bounds.y() + (bounds.height() - fitted.height()) / 2);
    return QRectF(QPointF(x, y), fitted);
}

VLImagePreviewView::Steps VLImagePreviewView::stepsBetween(const QRectF &fromRect, const QRectF &toRect)
{
    return {(fromRect.x() - toRect.x()) / numberOfSteps, (fromRect.y() - toRect.y()) / numberOfSteps,
            (toRect.width() - fromRect.width()) / numberOfSteps, (toRect.height() - fromRect.height()) / numberOfSteps};
}

QRectF VLImagePreviewView::showingRect(const QRectF &fromRect, const Steps &steps, int step)
{
    return QRectF(fromRect.x() - step * steps.x, fromRect.y() - step * steps.y, fromRect.width() + step * steps.width,
                  fromRect.height() + step * steps.height);
}

QRectF VLImagePreviewView::closingRect(const QRectF &toRect, const Steps &steps, int step)
{
    return QRectF(toRect.x() + step * steps.x, toRect.y() + step * steps.y, toRect.width() - step * steps.width,
                  toRect.height() - step * steps.height);
}

void VLImagePreviewView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void VLImagePreviewView::setBackgroundImage(const QImage &image)
{
    m_backgroundImage = image;
    update();
}

bool VLImagePreviewView::isAnimating() const
{
    return m_animation->state() == QTimeLine::Running;
}

void VLImagePreviewView::computeTarget()
{
    m_toRect = fittedRect(QRectF(rect()), m_image.deviceIndependentSize());
    m_steps = stepsBetween(m_fromRect, m_toRect);
}

void VLImagePreviewView::showImage(const QImage &image, const QRectF &fromRect, const QImage &backgroundImage)
{
    m_animation->stop();
    m_image = image;
    m_backgroundImage = backgroundImage;
    m_fromRect = m_imageRect = fromRect;
    m_fraction = 1;
    computeTarget();
    setFocus(Qt::OtherFocusReason);
    m_show = true;
    m_animation->setDirection(QTimeLine::Forward);
    m_animation->start();
    update();
}

void VLImagePreviewView::closePreview()
{
    if (!m_show)
        return;
    m_animation->stop();
    // Whatever the opening had reached, closing starts from the shown place.
    m_imageRect = m_toRect;
    m_fraction = 0;
    m_show = false;
    m_animation->start();
    update();
}

void VLImagePreviewView::progressMark(int step)
{
    // The place after `step` marks; a mark the timer skipped is made up
    // for, so the image always ends where it should.
    if (step <= 0)
        return;
    if (m_show) {
        m_fraction = 1.0 - qreal(step) / numberOfSteps;
        m_imageRect = showingRect(m_fromRect, m_steps, step);
    } else {
        m_imageRect = closingRect(m_toRect, m_steps, step);
    }
    update();
}

void VLImagePreviewView::animationDidEnd()
{
    m_fraction = 0;
    if (m_show) {
        m_imageRect = m_toRect;
        update();
        return;
    }
    m_imageRect = m_fromRect;
    update();
    if (m_hideAction)
        m_hideAction();
}

void VLImagePreviewView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_image.isNull())
        return;
    computeTarget();
    m_imageRect = m_toRect;
    update();
}

void VLImagePreviewView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_backgroundImage.isNull() && m_fraction > 0) {
        painter.setOpacity(m_fraction);
        painter.drawImage(QRectF(rect()), m_backgroundImage);
        painter.setOpacity(1);
    }
    if (!m_image.isNull() && !m_imageRect.isEmpty())
        painter.drawImage(m_imageRect, m_image);
}

void VLImagePreviewView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        closePreview();
}

void VLImagePreviewView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closePreview();
        return;
    }
    QWidget::keyPressEvent(event);
}
