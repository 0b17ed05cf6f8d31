#include "VLToolbarStatusView.h"

#include "VLActiveLook.h"
#include "VLProgressHUD.h"
#include "VLSharedColors.h"
#include "VLSmallSystemFont.h"
#include "VLStringTables.h"

#include <QtCore/QtMath>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>

namespace {

constexpr qreal statusIconSize = 14;
constexpr qreal statusProgressSize = 16;

QColor statusColorWithAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// Takes the rightmost part of running for an icon and its count: the area,
// the icon 5 points down at its left, the count 4 right of the icon, 4 down.
void takeCountArea(QRectF &running, const QSizeF &iconSize, qreal textWidth, QRectF &area, QPointF &iconOrigin,
                   QRectF &textRect)
{
    const qreal width = iconSize.width() + textWidth + 8;
    area = QRectF(running.right() - width, running.y(), width, running.height());
    running.setWidth(running.width() - width);
    iconOrigin = QPointF(area.x(), area.y() + 5);
    textRect = QRectF(area.x() + iconSize.width() + 4, area.y() + 4, area.width() - iconSize.width(), area.height());
}

QPixmap statusIconPixmap(qreal devicePixelRatio, const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(QSize(qRound(statusIconSize * devicePixelRatio), qRound(statusIconSize * devicePixelRatio)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

void drawStatusIconMark(QPainter &painter, const QColor &color, qreal top, qreal bottom)
{
    // An exclamation mark: a bar and a dot, centred.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const qreal centre = statusIconSize / 2;
    painter.drawRoundedRect(QRectF(centre - 1, top, 2, bottom - top - 3), 1, 1);
    painter.drawEllipse(QPointF(centre, bottom - 1), 1.1, 1.1);
}

} // namespace

VLToolbarStatusView::VLToolbarStatusView(QWidget *parent)
    : QWidget(parent)
    , m_lastColor(statusColorWithAlpha(VLTextColor(), 0.6))
    , m_disabledColor(statusColorWithAlpha(VLDisabledTextColor(), 0.6))
    , m_progress(new VLSpinningProgressIndicator(this))
{
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_progress->setDrawsBackground(false);
    m_progress->setDisplayedWhenStopped(false);
    m_progress->setGeometry(progressFrame(rect()).toRect());
    m_progress->hide();
    resize(qCeil(m_cell.currentWidth()), VLToolbarStatusCell::buttonHeight(fontMetrics().height()));
    VLRepaintOnActiveLookChange(this);
    updateAccessibleText();
}

VLToolbarStatusView::~VLToolbarStatusView() = default;

VLToolbarStatusView::Layout VLToolbarStatusView::layoutForBounds(const QRectF &bounds, const Counts &counts,
                                                                   bool showProgress)
{
    Layout layout;
    layout.cellFrame = bounds.adjusted(2, 2, -2, -2).translated(0, -1);
    QRectF running = layout.cellFrame;
    if (counts.errors > 0)
        takeCountArea(running, counts.errorIconSize, counts.errorTextWidth, layout.errorRect, layout.errorIconOrigin,
                      layout.errorTextRect);
    if (counts.warnings > 0)
        takeCountArea(running, counts.warningIconSize, counts.warningTextWidth, layout.warningRect,
                      layout.warningIconOrigin, layout.warningTextRect);
    running = QRectF(running.x() + 7, running.y() + 4, running.width() - 7, running.height());
    if (showProgress)
        running = QRectF(running.x() + 19, running.y(), running.width() - 19, running.height());
    layout.textRect = running;
    return layout;
}

QRectF VLToolbarStatusView::progressFrame(const QRectF &bounds)
{
    return QRectF(bounds.topLeft() + QPointF(4, 4), QSizeF(statusProgressSize, statusProgressSize));
}

QString VLToolbarStatusView::countText(unsigned long count)
{
    return QString::number(count);
}

VLToolbarStatusView::Counts VLToolbarStatusView::counts() const
{
    const QFontMetricsF metrics(VLSmallSystemFont());
    Counts counts;
    counts.errors = m_numberOfErrors;
    counts.warnings = m_numberOfWarnings;
    counts.errorIconSize = counts.warningIconSize = QSizeF(statusIconSize, statusIconSize);
    counts.errorTextWidth = m_numberOfErrors ? metrics.horizontalAdvance(countText(m_numberOfErrors)) : 0;
    counts.warningTextWidth = m_numberOfWarnings ? metrics.horizontalAdvance(countText(m_numberOfWarnings)) : 0;
    return counts;
}

VLToolbarStatusView::Layout VLToolbarStatusView::currentLayout() const
{
    return layoutForBounds(QRectF(rect()), counts(), showProgress());
}

void VLToolbarStatusView::updateLayout()
{
    m_layout = currentLayout();
}

void VLToolbarStatusView::setStatusStringWithBoldPrefix(const QString &boldPrefix, const QString &rest)
{
    setStatusString(boldPrefix + rest);
    m_boldPrefixLength = int(boldPrefix.size());
}

void VLToolbarStatusView::setStatusString(const QString &text, const QColor &color)
{
    m_statusString = text;
    m_boldPrefixLength = 0;
    if (text.isEmpty() || !color.isValid())
        m_lastColor = statusColorWithAlpha(VLTextColor(), 0.85);
    else
        m_lastColor = color;
    updateAccessibleText();
    update();
}

void VLToolbarStatusView::setNumberOfErrors(unsigned long count)
{
    m_numberOfErrors = count;
    updateAccessibleText();
    updateLayout();
    update();
}

void VLToolbarStatusView::setNumberOfWarnings(unsigned long count)
{
    m_numberOfWarnings = count;
    updateAccessibleText();
    updateLayout();
    update();
}

void VLToolbarStatusView::setShowProgress(bool show)
{
    if (show) {
        m_progress->setGeometry(progressFrame(rect()).toRect());
        m_progress->show();
        m_progress->startAnimation();
    } else {
        m_progress->stopAnimation();
        m_progress->hide();
    }
    updateLayout();
    update();
}

bool VLToolbarStatusView::showProgress() const
{
    return !m_progress->isHidden();
}

void VLToolbarStatusView::setStatusString(const QString &text, unsigned long errors, unsigned long warnings,
                                          bool showProgress)
{
    m_statusString = text;
    m_boldPrefixLength = 0;
    m_numberOfErrors = errors;
    m_numberOfWarnings = warnings;
    setShowProgress(showProgress);
    updateAccessibleText();
    updateLayout();
    repaint();
}

void VLToolbarStatusView::setLastColor(const QColor &color)
{
    m_lastColor = color;
    update();
}

QColor VLToolbarStatusView::currentTextColor() const
{
    return isEnabled() && VLShowsActiveLook(this) ? m_lastColor : m_disabledColor;
}

void VLToolbarStatusView::updateAccessibleText()
{
    // A screen reader reads the text, then the counts the icons stand for.
    setAccessibleName(m_statusString);
    const QString table = QStringLiteral("VLToolbarStrings");
    QStringList counts;
    if (m_numberOfErrors)
        counts << VLStringTables::localizedString(table, QStringLiteral("StatusErrorCount")).arg(m_numberOfErrors);
    if (m_numberOfWarnings)
        counts << VLStringTables::localizedString(table, QStringLiteral("StatusWarningCount")).arg(m_numberOfWarnings);
    setAccessibleDescription(counts.join(QStringLiteral(", ")));
}

QPixmap VLToolbarStatusView::errorImage(qreal devicePixelRatio)
{
    return statusIconPixmap(devicePixelRatio, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(215, 48, 39));
        painter.drawEllipse(QRectF(0.5, 0.5, statusIconSize - 1, statusIconSize - 1));
        drawStatusIconMark(painter, Qt::white, 3, statusIconSize - 2.5);
    });
}

QPixmap VLToolbarStatusView::warningImage(qreal devicePixelRatio)
{
    return statusIconPixmap(devicePixelRatio, [](QPainter &painter) {
        QPainterPath triangle;
        triangle.moveTo(statusIconSize / 2, 0.8);
        triangle.lineTo(statusIconSize - 0.5, statusIconSize - 1);
        triangle.lineTo(0.5, statusIconSize - 1);
        triangle.closeSubpath();
        painter.setPen(QPen(QColor(196, 140, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(247, 190, 30));
        painter.drawPath(triangle);
        drawStatusIconMark(painter, QColor(40, 30, 0), 4.5, statusIconSize - 2.5);
    });
}

QPixmap VLToolbarStatusView::pressedImage(const QPixmap &image)
{
    QPixmap pressed = image;
    QPainter painter(&pressed);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), QColor(0, 0, 0, qRound(0.33 * 255)));
    return pressed;
}

QSize VLToolbarStatusView::sizeHint() const
{
    return m_cell.cellSize(fontMetrics().height());
}

QSize VLToolbarStatusView::minimumSizeHint() const
{
    return QSize(60, VLToolbarStatusCell::buttonHeight(fontMetrics().height()));
}

void VLToolbarStatusView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cell.setCurrentWidth(width());
    m_progress->setGeometry(progressFrame(rect()).toRect());
    updateLayout();
}

void VLToolbarStatusView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void VLToolbarStatusView::paintEvent(QPaintEvent *)
{
    m_cell.setCurrentWidth(width());
    updateLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = currentTextColor();
    VLToolbarStatusCell::drawBezel(painter, m_layout.cellFrame, this, isEnabled());

    const qreal ratio = devicePixelRatioF();
    const QFont countFont = VLSmallSystemFont();
    auto drawCount = [&](const QPixmap &icon, bool down, const QPointF &origin, const QRectF &textRect,
                         unsigned long count) {
        painter.drawPixmap(origin, down ? pressedImage(icon) : icon);
        painter.setFont(countFont);
        painter.setPen(color);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, countText(count));
    };
    if (m_numberOfErrors)
        drawCount(errorImage(ratio), m_errorButtonDown, m_layout.errorIconOrigin, m_layout.errorTextRect,
                  m_numberOfErrors);
    if (m_numberOfWarnings)
        drawCount(warningImage(ratio), m_warningsButtonDown, m_layout.warningIconOrigin, m_layout.warningTextRect,
                  m_numberOfWarnings);

    if (!m_statusString.isEmpty() && m_layout.textRect.width() > 0) {
        painter.setPen(color);
        QRectF textRect = m_layout.textRect;
        QString rest = m_statusString;
        if (m_boldPrefixLength > 0) {
            // The bold part first, then the rest in the room it leaves.
            QFont bold = font();
            bold.setBold(true);
            const QString prefix = m_statusString.left(m_boldPrefixLength);
            rest = m_statusString.mid(m_boldPrefixLength);
            const QFontMetricsF boldMetrics(bold);
            const QString shownPrefix = boldMetrics.elidedText(prefix, Qt::ElideRight, textRect.width());
            painter.setFont(bold);
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shownPrefix);
            textRect.setLeft(textRect.left() + boldMetrics.horizontalAdvance(shownPrefix));
        }
        if (!rest.isEmpty() && textRect.width() > 0) {
            painter.setFont(font());
            const QString shown = QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, textRect.width());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        }
    }
}

void VLToolbarStatusView::mousePressEvent(QMouseEvent *event)
{
    // With nothing to count the field is only a display.
    if (event->button() != Qt::LeftButton || (m_numberOfErrors == 0 && m_numberOfWarnings == 0)) {
        event->ignore();
        return;
    }
    const QPointF point = event->position();
    m_lastMousePosition = point;
    if (m_numberOfWarnings && m_layout.warningRect.contains(point))
        m_warningsButtonDown = true;
    else if (m_numberOfErrors && m_layout.errorRect.contains(point))
        m_errorButtonDown = true;
    else {
        event->ignore();
        return;
    }
    repaint();
}

void VLToolbarStatusView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_errorButtonDown || m_warningsButtonDown)
        m_lastMousePosition = event->position();
}

void VLToolbarStatusView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !(m_errorButtonDown || m_warningsButtonDown))
        return;
    m_lastMousePosition = event->position();
    const QRectF area = m_warningsButtonDown ? m_layout.warningRect : m_layout.errorRect;
    m_errorButtonDown = m_warningsButtonDown = false;
    repaint();
    if (area.contains(m_lastMousePosition) && m_action)
        m_action();
}
