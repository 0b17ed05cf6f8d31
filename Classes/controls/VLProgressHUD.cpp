#include "VLProgressHUD.h"

#include "VLCommons.h"
#include "VLException.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <numbers>

namespace {
// The angle between two fins: slightly short of a full turn, so the last fin
// does not quite meet the first.
constexpr double spinnerTurnRadians = 6.282185;
} // namespace

VLSpinningProgressIndicator::VLSpinningProgressIndicator(QWidget *parent)
    : QWidget(parent)
    , m_finColors(size_t(m_numFins))
    , m_animationTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_animationTimer->setInterval(tickInterval());
    connect(m_animationTimer, &QTimer::timeout, this, [this] { updateFrame(); });
}

VLSpinningProgressIndicator::~VLSpinningProgressIndicator() = default;

int VLSpinningProgressIndicator::tickInterval() const
{
    return 600 / std::max(m_numFins, 1);
}

bool VLSpinningProgressIndicator::timerIsRunning() const
{
    return m_animationTimer->isActive();
}

QColor VLSpinningProgressIndicator::finColor(int fin) const
{
    if (fin < 0 || fin >= int(m_finColors.size()))
        return QColor();
    return m_finColors[size_t(fin)];
}

bool VLSpinningProgressIndicator::isInWindow() const
{
    return parentWidget() || isVisible();
}

void VLSpinningProgressIndicator::startAnimation()
{
    if (!m_indeterminate || (m_isAnimating && !m_isFadingOut))
        return;
    actuallyStartAnimation();
}

void VLSpinningProgressIndicator::stopAnimation()
{
    m_isFadingOut = true;
}

void VLSpinningProgressIndicator::actuallyStartAnimation()
{
    actuallyStopAnimation();
    m_isAnimating = true;
    m_isFadingOut = false;
    m_position = 1;
    if (!m_displayedWhenStopped)
        setVisible(true);
    if (!isInWindow())
        return;
    m_animationTimer->start();
}

void VLSpinningProgressIndicator::actuallyStopAnimation()
{
    m_isAnimating = false;
    m_isFadingOut = false;
    if (!m_displayedWhenStopped)
        setVisible(false);
    m_animationTimer->stop();
    update();
}

void VLSpinningProgressIndicator::updateFrame()
{
    if (m_position < 1)
        m_position = m_numFins;
    --m_position;
    const double floor = floorAlpha();
    for (QColor &fin : m_finColors) {
        const double alpha = fin.isValid() ? fin.alphaF() : 0.0;
        fin = m_color;
        fin.setAlphaF(float(std::max(floor, alpha * 0.85)));
    }
    if (!m_isFadingOut) {
        m_finColors[size_t(m_position)] = m_color;
    } else {
        const bool faded = std::all_of(m_finColors.begin(), m_finColors.end(),
                                       [floor](const QColor &fin) { return std::abs(fin.alphaF() - floor) <= 0.01; });
        if (faded) {
            actuallyStopAnimation();
            return;
        }
    }
    update();
}

void VLSpinningProgressIndicator::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    for (QColor &fin : m_finColors) {
        if (!fin.isValid())
            continue;
        const float alpha = fin.alphaF();
        fin = color;
        fin.setAlphaF(alpha);
    }
    update();
}

void VLSpinningProgressIndicator::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    update();
}

void VLSpinningProgressIndicator::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

void VLSpinningProgressIndicator::setDisplayedWhenStopped(bool displayed)
{
    m_displayedWhenStopped = displayed;
    if (!m_isAnimating)
        setVisible(displayed);
}

void VLSpinningProgressIndicator::setUsesThreadedAnimation(bool threaded)
{
    if (threaded == m_usesThreadedAnimation)
        return;
    m_usesThreadedAnimation = threaded;
    if (m_isAnimating) {
        actuallyStopAnimation();
        actuallyStartAnimation();
    }
}

void VLSpinningProgressIndicator::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    if (!indeterminate && m_isAnimating)
        stopAnimation();
    update();
}

void VLSpinningProgressIndicator::setDoubleValue(double value)
{
    if (m_indeterminate)
        setIndeterminate(false);
    m_doubleValue = value;
    update();
}

void VLSpinningProgressIndicator::setMaxValue(double value)
{
    m_maxValue = value;
    update();
}

void VLSpinningProgressIndicator::setStyle(int style)
{
    if (style != spinningStyle)
        throw VLException(NSInternalInconsistencyException, QStringLiteral("Non-spinning styles not available."));
}

bool VLSpinningProgressIndicator::event(QEvent *event)
{
    // Arriving in a window starts an animation asked for before; leaving
    // every window stops it at once.
    if (event->type() == QEvent::ParentChange) {
        if (isInWindow()) {
            if (m_isAnimating && !m_animationTimer->isActive())
                actuallyStartAnimation();
        } else if (m_isAnimating) {
            actuallyStopAnimation();
        }
    }
    return QWidget::event(event);
}

void VLSpinningProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_drawsBackground)
        painter.fillRect(rect(), m_backgroundColor);
    const double size = std::min(width(), height());
    painter.translate(QRectF(rect()).center());
    if (m_indeterminate) {
        const QLineF fin(0, -size * 0.234375, 0, -size * 0.421875);
        for (int i = 0; i < m_numFins; ++i) {
            QColor color = m_isAnimating ? m_finColors[size_t(i)] : QColor();
            if (!color.isValid()) {
                // Stopped, or started and not yet ticked: the resting fin.
                color = m_color;
                color.setAlphaF(0.15f);
            }
            painter.setPen(QPen(color, size * 0.0859375, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(fin);
            // Counter-clockwise on screen.
            painter.rotate(-spinnerTurnRadians / m_numFins * 180.0 / std::numbers::pi);
        }
        return;
    }
    const double lineWidth = size * 0.01 + 1;
    const double radius = (size - lineWidth) / 2.1;
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(m_color, lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    // Nothing fills a pie whose maximum is zero or below.
    if (m_maxValue <= 0)
        return;
    const double fraction = std::clamp(m_doubleValue / m_maxValue, 0.0, 1.0);
    QPainterPath pie;
    pie.moveTo(0, 0);
    pie.arcTo(circle, 90, -360 * fraction);
    pie.closeSubpath();
    painter.fillPath(pie, m_color);
}

VLProgressHUDView::Layout VLProgressHUDView::layoutForWidth(int width, const QSize &textSize, const QSize &spinner)
{
    Layout layout;
    int labelWidth = textSize.width() > 0 ? textSize.width() + 10 : 0;
    labelWidth = std::min(labelWidth, width - 2 * margin);
    const int textHeight = textSize.height();
    layout.height = 2 * margin + textHeight + 4 + spinner.height();
    // The spinner on top, the label under it.
    layout.spinner = QRect(qRound((width - spinner.width()) / 2.0), margin, spinner.width(), spinner.height());
    layout.label = QRect(qRound((width - labelWidth) / 2.0), layout.height - margin - textHeight, labelWidth, textHeight);
    return layout;
}

VLProgressHUDView::VLProgressHUDView(QWidget *parent)
    : QWidget(parent)
    , m_progressIndicator(new VLSpinningProgressIndicator(this))
    , m_label(new QLabel(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(140, 140);
    m_progressIndicator->setGeometry(margin, margin, spinnerSize, spinnerSize);
    m_progressIndicator->setColor(Qt::white);
    m_progressIndicator->setBackgroundColor(Qt::transparent);
    m_progressIndicator->setDrawsBackground(true);
    m_progressIndicator->setUsesThreadedAnimation(false);
    m_progressIndicator->startAnimation();

    QFont font = m_label->font();
    font.setBold(true);
    font.setPointSizeF(16);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    m_label->setText(VLStandardText(QStringLiteral("Loading")));
    layoutSubviews();
}

QColor VLProgressHUDView::backColor() const
{
    QColor color = QColor::fromRgbF(0.1f, 0.1f, 0.1f);
    color.setAlphaF(float(opacity));
    return color;
}

void VLProgressHUDView::layoutSubviews()
{
    const QString text = m_label->text();
    const QFontMetrics metrics(m_label->font());
    const QSize textSize = text.isEmpty() ? QSize() : QSize(metrics.horizontalAdvance(text), metrics.height());
    const Layout layout = layoutForWidth(width(), textSize, m_progressIndicator->size());
    m_label->setGeometry(layout.label);
    m_progressIndicator->setGeometry(layout.spinner);
    resize(width(), layout.height);
}

void VLProgressHUDView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(panel, backColor());
}

VLProgressHUDWindow::VLProgressHUDWindow(VLProgressHUDView *view)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    view->setParent(this);
    view->move(0, 0);
    resize(view->size());
}

VLProgressHUD &VLProgressHUD::sharedProgressHUD()
{
    static VLProgressHUD *shared = new VLProgressHUD;
    return *shared;
}

VLProgressHUD::~VLProgressHUD()
{
    hide();
}

bool VLProgressHUD::isShown() const
{
    return m_hudWindow && m_hudWindow->isVisible();
}

void VLProgressHUD::show()
{
    if (isShown())
        return;
    auto *window = new VLProgressHUDWindow(new VLProgressHUDView);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->geometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->repaint();
    m_hudWindow = window;
}

void VLProgressHUD::hide()
{
    if (!isShown())
        return;
    m_hudWindow->close();
    m_hudWindow = nullptr;
}
