#include "VLSegmentedControl.h"

#include "VLControlsAccessibility.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

int segmentedControlHeight(const QFontMetrics &metrics)
{
    return metrics.height() + 10;
}

} // namespace

VLSegmentedControl::VLSegmentedControl(QWidget *parent)
    : QWidget(parent)
{
    VLControlsAccessibilityInstall();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void VLSegmentedControl::setCell(const VLSegmentedCell &cell)
{
    m_cell = cell;
    m_focusSegment = std::clamp(m_focusSegment, 0, std::max(0, m_cell.segmentCount() - 1));
    m_trackedSegment = m_pressedSegment = -1;
    updateGeometry();
    update();
}

int VLSegmentedControl::selectedSegment() const
{
    return m_cell.selectedSegment();
}

void VLSegmentedControl::setSelectedSegment(int segment)
{
    m_cell.setSelectedSegment(segment);
    update();
    VLControlsAccessibilityNotifySelection(this);
}

void VLSegmentedControl::setSelected(bool selected, int segment)
{
    m_cell.setSelected(selected, segment);
    update();
    VLControlsAccessibilityNotifySelection(this);
}

QList<QRectF> VLSegmentedControl::segmentRects() const
{
    return m_cell.segmentRects(QRectF(rect()), font());
}

int VLSegmentedControl::segmentAt(const QPointF &point) const
{
    return m_cell.segmentAt(point, QRectF(rect()), font());
}

QSize VLSegmentedControl::sizeHint() const
{
    qreal width = m_cell.gapBetweenSegments() * std::max(0, m_cell.segmentCount() - 1);
    for (int i = 0; i < m_cell.segmentCount(); ++i)
        width += m_cell.naturalWidth(i, font());
    return QSize(int(std::ceil(width)), segmentedControlHeight(fontMetrics()));
}

QSize VLSegmentedControl::minimumSizeHint() const
{
    return sizeHint();
}

void VLSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    VLSegmentedCell::DrawState state;
    state.pressedSegment = m_pressedSegment;
    state.focusSegment = m_focusSegment;
    state.enabled = isEnabled();
    state.hasFocus = hasFocus();
    m_cell.draw(painter, QRectF(rect()), font(), palette(), state);
}

void VLSegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int segment = segmentAt(event->position());
    if (segment < 0 || !m_cell.isEnabled(segment))
        return;
    m_trackedSegment = m_pressedSegment = segment;
    update();
}

void VLSegmentedControl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_trackedSegment < 0)
        return;
    // The segment looks pressed only while the mouse is over it.
    const int pressed = segmentAt(event->position()) == m_trackedSegment ? m_trackedSegment : -1;
    if (pressed != m_pressedSegment) {
        m_pressedSegment = pressed;
        update();
    }
}

void VLSegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_trackedSegment < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int tracked = m_trackedSegment;
    m_trackedSegment = m_pressedSegment = -1;
    update();
    // Letting go outside the pressed segment cancels, as on a push button.
    if (segmentAt(event->position()) == tracked) {
        m_focusSegment = tracked;
        activate(tracked);
    }
}

void VLSegmentedControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(layoutDirection() == Qt::RightToLeft ? 1 : -1);
        return;
    case Qt::Key_Right:
        moveFocus(layoutDirection() == Qt::RightToLeft ? -1 : 1);
        return;
    case Qt::Key_Space:
        activate(m_focusSegment);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool VLSegmentedControl::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int segment = segmentAt(help->pos());
        const QString tip = m_cell.toolTip(segment);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, segmentRects().value(segment).toAlignedRect());
        }
        return true;
    }
    return QWidget::event(event);
}

void VLSegmentedControl::activate(int segment)
{
    QList<bool> selectionBefore;
    for (int i = 0; i < m_cell.segmentCount(); ++i)
        selectionBefore.append(m_cell.isSelected(i));
    if (!m_cell.activateSegment(segment))
        return;
    m_clickedSegment = segment;
    update();
    bool changed = false;
    for (int i = 0; i < m_cell.segmentCount(); ++i)
        changed |= selectionBefore[i] != m_cell.isSelected(i);
    if (changed)
        VLControlsAccessibilityNotifySelection(this);
    if (changed && m_selectionAction)
        m_selectionAction();
    if (m_action)
        m_action(segment);
}

void VLSegmentedControl::moveFocus(int step)
{
    // Disabled segments are passed over; at either end the focus stays.
    for (int i = m_focusSegment + step; i >= 0 && i < m_cell.segmentCount(); i += step) {
        if (m_cell.isEnabled(i)) {
            m_focusSegment = i;
            update();
            return;
        }
    }
}
