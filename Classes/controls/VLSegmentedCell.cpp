#include "VLSegmentedCell.h"

#include "VLSharedColors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace {

// A segment's padding and the space between its image and label follow the
// font, so a larger font makes larger segments.
qreal segmentPadding(const QFontMetricsF &metrics)
{
    return metrics.averageCharWidth() * 1.2;
}

qreal imageExtent(const QFontMetricsF &metrics)
{
    return std::ceil(metrics.height());
}

} // namespace

VLSegmentedCell VLSegmentedCell::initWithSegmentedCell(const VLSegmentedCell &other)
{
    VLSegmentedCell cell;
    cell.setSegmentCount(other.segmentCount());
    cell.m_segmentStyle = other.m_segmentStyle;
    cell.m_trackingMode = other.m_trackingMode;
    for (int i = 0; i < other.segmentCount(); ++i) {
        const Segment &source = other.m_segments[i];
        Segment &target = cell.m_segments[i];
        target.image = source.image;
        target.imageScaling = source.imageScaling;
        target.toolTip = source.toolTip;
        target.width = source.width;
    }
    return cell;
}

void VLSegmentedCell::setSegmentCount(int count)
{
    m_segments.resize(std::max(0, count));
}

void VLSegmentedCell::setTrackingMode(TrackingMode mode)
{
    m_trackingMode = mode;
    // Modes keep what they can of the selection: one segment survives a
    // switch to SelectOne, none survives a switch to Momentary.
    if (mode == TrackingMode::Momentary) {
        for (Segment &segment : m_segments)
            segment.selected = false;
    } else if (mode == TrackingMode::SelectOne) {
        setSelectedSegment(selectedSegment());
    }
}

const VLSegmentedCell::Segment &VLSegmentedCell::at(int segment) const
{
    static const Segment none;
    return segment >= 0 && segment < m_segments.size() ? m_segments[segment] : none;
}

VLSegmentedCell::Segment &VLSegmentedCell::slot(int segment)
{
    // Writing past the end grows the control, as setting a label on a new
    // segment index does in an interface file.
    if (segment >= m_segments.size())
        m_segments.resize(segment + 1);
    static Segment scratch;
    if (segment < 0) {
        scratch = Segment();
        return scratch;
    }
    return m_segments[segment];
}

void VLSegmentedCell::setSelected(bool selected, int segment)
{
    if (segment < 0 || segment >= m_segments.size())
        return;
    if (selected && m_trackingMode == TrackingMode::SelectOne) {
        setSelectedSegment(segment);
        return;
    }
    m_segments[segment].selected = selected;
}

int VLSegmentedCell::selectedSegment() const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i].selected)
            return i;
    }
    return -1;
}

void VLSegmentedCell::setSelectedSegment(int segment)
{
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i].selected = i == segment;
}

bool VLSegmentedCell::activateSegment(int segment)
{
    if (segment < 0 || segment >= m_segments.size() || !m_segments[segment].enabled)
        return false;
    switch (m_trackingMode) {
    case TrackingMode::SelectOne:
        setSelectedSegment(segment);
        break;
    case TrackingMode::SelectAny:
        m_segments[segment].selected = !m_segments[segment].selected;
        break;
    case TrackingMode::Momentary:
        break;
    }
    return true;
}

qreal VLSegmentedCell::naturalWidth(int segment, const QFont &font) const
{
    const Segment &s = at(segment);
    if (s.width > 0)
        return s.width;
    const QFontMetricsF metrics(font);
    qreal content = 0;
    if (!s.image.isNull())
        content += imageExtent(metrics);
    if (!s.label.isEmpty())
        content += (content > 0 ? metrics.averageCharWidth() * 0.5 : 0) + metrics.horizontalAdvance(s.label);
    return std::ceil(content + 2 * segmentPadding(metrics));
}

QList<QRectF> VLSegmentedCell::layoutSegments(const QRectF &frame, const QList<qreal> &fixedWidths,
                                              const QList<qreal> &naturalWidths, qreal gap)
{
    const int count = int(naturalWidths.size());
    QList<QRectF> rects;
    if (count == 0)
        return rects;
    qreal fixedTotal = 0;
    qreal flexibleTotal = 0;
    for (int i = 0; i < count; ++i) {
        if (fixedWidths.value(i) > 0)
            fixedTotal += fixedWidths[i];
        else
            flexibleTotal += naturalWidths[i];
    }
    const qreal room = frame.width() - gap * (count - 1) - fixedTotal;
    // Spare room goes to the self-sizing segments in proportion; when there
    // is none they keep their natural widths and run past the frame.
    const qreal stretch = flexibleTotal > 0 ? std::max(1.0, room / flexibleTotal) : 1.0;
    qreal x = frame.left();
    for (int i = 0; i < count; ++i) {
        const qreal w = fixedWidths.value(i) > 0 ? fixedWidths[i] : naturalWidths[i] * stretch;
        rects.append(QRectF(x, frame.top(), w, frame.height()));
        x += w + gap;
    }
    // Rounding leaves the last edge exactly on the frame's when it fits.
    if (flexibleTotal > 0 && room >= flexibleTotal)
        rects.last().setRight(frame.right());
    return rects;
}

QList<QRectF> VLSegmentedCell::segmentRects(const QRectF &frame, const QFont &font) const
{
    QList<qreal> fixed;
    QList<qreal> natural;
    for (int i = 0; i < segmentCount(); ++i) {
        fixed.append(m_segments[i].width);
        natural.append(naturalWidth(i, font));
    }
    return layoutSegments(frame, fixed, natural, gapBetweenSegments());
}

QRectF VLSegmentedCell::imageRect(const QSizeF &imageSize, const QRectF &bounds, ImageScaling scaling)
{
    if (imageSize.isEmpty() || bounds.isEmpty())
        return QRectF();
    QSizeF size = imageSize;
    switch (scaling) {
    case ImageScaling::AxesIndependently:
        return bounds;
    case ImageScaling::None:
        break;
    case ImageScaling::ProportionallyDown:
        if (size.width() > bounds.width() || size.height() > bounds.height())
            size.scale(bounds.size(), Qt::KeepAspectRatio);
        break;
    case ImageScaling::ProportionallyUpOrDown:
        size.scale(bounds.size(), Qt::KeepAspectRatio);
        break;
    }
    QRectF rect(QPointF(), size);
    rect.moveCenter(bounds.center());
    return rect;
}

int VLSegmentedCell::segmentAt(const QPointF &point, const QRectF &frame, const QFont &font) const
{
    const QList<QRectF> rects = segmentRects(frame, font);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point))
            return i;
    }
    return -1;
}

qreal VLSegmentedCell::cornerRadius(qreal height) const
{
    switch (m_segmentStyle) {
    case SegmentStyle::SmallSquare:
        return 0;
    case SegmentStyle::RoundRect:
        return height / 2;
    default:
        return std::min(5.0, height / 4);
    }
}

void VLSegmentedCell::draw(QPainter &painter, const QRectF &frame, const QFont &font, const QPalette &palette,
                           const DrawState &state) const
{
    const QList<QRectF> rects = segmentRects(frame, font);
    if (rects.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The shared palette, as every control draws with it; the given palette
    // no longer decides the colours.
    Q_UNUSED(palette);
    const QColor border = VLControlBorderColor();
    const QColor face = VLControlFaceColor();
    const QColor accent = VLAccentColor();
    const qreal radius = cornerRadius(frame.height());
    const bool joined = m_segmentStyle != SegmentStyle::Separated;

    // The outline of a group of segments; half-point insets keep the
    // one-point border on whole device pixels.
    auto outlineOf = [&](const QRectF &r) {
        QPainterPath path;
        path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        return path;
    };
    const QRectF whole(rects.first().topLeft(), rects.last().bottomRight());
    const QPainterPath frameOutline = outlineOf(whole);

    for (int i = 0; i < rects.size(); ++i) {
        const Segment &segment = m_segments[i];
        const QPainterPath outline = joined ? frameOutline : outlineOf(rects[i]);
        painter.save();
        painter.setClipPath(outline);
        QColor fill = face;
        // A selected segment of a disabled control keeps its mark in grey,
        // not in the accent a user can act on.
        if (segment.selected)
            fill = state.enabled && segment.enabled ? accent : VLSeparatorGreyColor();
        if (i == state.pressedSegment)
            fill = fill.darker(120);
        painter.fillRect(rects[i], fill);
        painter.restore();

        const bool enabled = state.enabled && segment.enabled;
        const QColor ink = segment.selected ? VLSelectedTextColor() : enabled ? VLTextColor() : VLDisabledTextColor();
        const qreal padding = segmentPadding(metrics);
        const QRectF content = rects[i].adjusted(padding, 0, -padding, 0);
        const qreal extent = segment.image.isNull() ? 0 : imageExtent(metrics);
        const qreal spacing = extent > 0 && !segment.label.isEmpty() ? metrics.averageCharWidth() * 0.5 : 0;
        const qreal textWidth = segment.label.isEmpty() ? 0 : metrics.horizontalAdvance(segment.label);
        const qreal used = std::min(content.width(), extent + spacing + textWidth);
        qreal x = content.left() + (content.width() - used) / 2;
        if (extent > 0) {
            const QSize available = segment.image.availableSizes().value(0, QSize(16, 16));
            // An image as large as the text line or a little larger keeps its
            // own size (a 16-point icon beside 15-point text is not shrunk
            // and blurred); the segment's height is the limit.
            const qreal side = std::max(extent, std::min<qreal>(available.height(), rects[i].height() - 4));
            const QRectF box(x - (side - extent) / 2, rects[i].center().y() - side / 2, side, side);
            const QRectF target = imageRect(QSizeF(available), box, segment.imageScaling);
            // Drawn from the pixmap made for the device's pixel ratio, at its
            // own size, from a whole device pixel: no resampling.
            const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            const QSize logical = target.size().toSize();
            if (!logical.isEmpty()) {
                const QPixmap pixmap = segment.image.pixmap(logical, ratio, enabled ? QIcon::Normal : QIcon::Disabled);
                const QSizeF drawn = pixmap.deviceIndependentSize();
                const QPointF origin(std::round((target.center().x() - drawn.width() / 2) * ratio) / ratio,
                                     std::round((target.center().y() - drawn.height() / 2) * ratio) / ratio);
                painter.drawPixmap(origin, pixmap);
            }
            x += extent + spacing;
        }
        if (!segment.label.isEmpty()) {
            painter.setPen(ink);
            const QRectF textRect(x, rects[i].top(), content.right() - x, rects[i].height());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(segment.label, Qt::ElideRight, textRect.width() + 0.5));
        }
        if (!joined) {
            painter.setPen(QPen(border, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(outline);
        }
    }

    if (joined) {
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(frameOutline);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 1; i < rects.size(); ++i) {
            const qreal x = std::floor(rects[i].left());
            painter.drawLine(QPointF(x, whole.top() + 1), QPointF(x, whole.bottom() - 1));
        }
        painter.setRenderHint(QPainter::Antialiasing);
    }

    if (state.hasFocus && state.focusSegment >= 0 && state.focusSegment < rects.size()) {
        const bool onAccent = m_segments[state.focusSegment].selected;
        QPen ring(onAccent ? VLSelectedTextColor() : VLFocusRingColor(), 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rects[state.focusSegment].adjusted(2, 2, -2, -2), std::max(0.0, radius - 2),
                                std::max(0.0, radius - 2));
    }
    painter.restore();
}
