#include "VLDisclosureTextGridCell.h"

#include "VLGridView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <cmath>

VLDisclosureTextGridCell::VLDisclosureTextGridCell()
{
    setWraps(true);
}

QString VLDisclosureTextGridCell::className() const
{
    return QStringLiteral("VLDisclosureTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLDisclosureTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLDisclosureTextGridCell>();
}

void VLDisclosureTextGridCell::updateValues(const VLTextGridCell &other)
{
    VLTextGridCell::updateValues(other);
    if (const auto *disclosure = dynamic_cast<const VLDisclosureTextGridCell *>(&other)) {
        m_showDisclosureButton = disclosure->m_showDisclosureButton;
        m_isOpen = disclosure->m_isOpen;
        m_indentLevel = disclosure->m_indentLevel;
    }
}

QColor VLDisclosureTextGridCell::arrowColor()
{
    return Qt::black;
}

void VLDisclosureTextGridCell::setObjectValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const QString marker = text.left(3);
        bool digits = false;
        const qint64 level = text.size() > 6 ? text.mid(3, 4).toLongLong(&digits) : 0;
        const bool known = marker == QLatin1String("VLO") || marker == QLatin1String("VLC")
            || marker == QLatin1String("VLN");
        if (text.size() > 6 && known && digits) {
            m_showDisclosureButton = marker != QLatin1String("VLN");
            if (m_showDisclosureButton)
                m_isOpen = marker == QLatin1String("VLO");
            m_indentLevel = level - 1000;
            VLTextGridCell::setObjectValue(text.mid(7));
            return;
        }
    }
    m_showDisclosureButton = false;
    m_indentLevel = 0;
    VLTextGridCell::setObjectValue(value);
}

double VLDisclosureTextGridCell::indent() const
{
    const double s = scaleFactor();
    return std::floor(double(m_indentLevel) * 10 * s + 13 * std::min(s, 1.0));
}

QRectF VLDisclosureTextGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    const double shift = indent();
    return VLTextGridCell::textRectForCellRect(cellRect).adjusted(shift, 0, 0, 0);
}

QRectF VLDisclosureTextGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    if (!m_showDisclosureButton)
        return QRectF();
    return QRectF(cellRect.x(), cellRect.y() + 1, indent(), cellRect.height() - 1);
}

QPolygonF VLDisclosureTextGridCell::disclosureArrowInRect(const QRectF &buttonRect, bool open) const
{
    const double s = scaleFactor();
    const double a = 7 * std::min(s, 1.0);
    const double x = buttonRect.x() + buttonRect.width() - (2 + a);
    const double y = buttonRect.y() + 2 * s;
    if (open)
        return QPolygonF({ QPointF(x, y), QPointF(x + a, y), QPointF(x + a / 2, y + a - 1) });
    return QPolygonF({ QPointF(x, y), QPointF(x + a - 1, y + a / 2), QPointF(x, y + a) });
}

void VLDisclosureTextGridCell::drawDisclosureArrowInRect(const QRectF &buttonRect, bool open, QPainter &painter) const
{
    QPainterPath path;
    path.addPolygon(disclosureArrowInRect(buttonRect, open));
    path.closeSubpath();
    painter.fillPath(path, arrowColor());
}

void VLDisclosureTextGridCell::drawDownArrowInRect(const QRectF &rect, QPainter &painter) const
{
    if (m_showDisclosureButton && !rect.isEmpty())
        drawDisclosureArrowInRect(rect, m_isOpen, painter);
}

void VLDisclosureTextGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    VLTextGridCell::drawWithFrame(cellRect, view, painter);
    if (!m_showDisclosureButton || isPastLastData())
        return;
    painter.save();
    painter.setClipRect(cellRect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawDisclosureArrowInRect(buttonRectForCellRect(cellRect), m_isOpen, painter);
    painter.restore();
}

bool VLDisclosureTextGridCell::mouseDownAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    m_tracking = false;
    if (textRectForCellRect(cellRect).contains(point))
        return false;
    if (!m_showDisclosureButton || !buttonRectForCellRect(cellRect).contains(point))
        return true;
    m_tracking = true;
    m_lastTrackedPoint = point;
    return true;
}

void VLDisclosureTextGridCell::mouseDraggedToPoint(const QPointF &point)
{
    if (m_tracking)
        m_lastTrackedPoint = point;
}

bool VLDisclosureTextGridCell::mouseUpAtPoint(const QPointF &point)
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_lastTrackedPoint = point;
    if (!buttonRectForCellRect(lastValidFrame()).contains(m_lastTrackedPoint))
        return true;
    QWidget *view = controlView();
    if (!view || !isEnabled())
        return false;
    if (auto *grid = dynamic_cast<VLGridView *>(view))
        grid->didClickInCellButton(this);
    return true;
}
