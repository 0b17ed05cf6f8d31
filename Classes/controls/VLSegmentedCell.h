// What a segmented control shows and how its segments select: the segments
// with their labels, images, tooltips and widths, the look and the tracking
// mode. The geometry and the drawing are here so that a control, a grid cell
// or a test can use them without a window.
#pragma once

#include <QIcon>
#include <QList>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;
class QPalette;

class VLSegmentedCell
{
public:
    enum class SegmentStyle { Automatic, Rounded, RoundRect, TexturedRounded, SmallSquare, Separated };
    // SelectOne keeps exactly one segment selected (radio buttons), SelectAny
    // toggles each segment on its own (check boxes), Momentary selects a
    // segment only while its action runs (push buttons).
    enum class TrackingMode { SelectOne, SelectAny, Momentary };
    enum class ImageScaling { ProportionallyDown, AxesIndependently, None, ProportionallyUpOrDown };

    VLSegmentedCell() = default;
    // A new cell with the other cell's segment count, style and tracking
    // mode, and per segment its image, image scaling, tooltip and width;
    // labels, tags, enabled states and the selection start afresh.
    static VLSegmentedCell initWithSegmentedCell(const VLSegmentedCell &other);

    int segmentCount() const { return int(m_segments.size()); }
    void setSegmentCount(int count);
    SegmentStyle segmentStyle() const { return m_segmentStyle; }
    void setSegmentStyle(SegmentStyle style) { m_segmentStyle = style; }
    TrackingMode trackingMode() const { return m_trackingMode; }
    void setTrackingMode(TrackingMode mode);

    QString label(int segment) const { return at(segment).label; }
    void setLabel(const QString &label, int segment) { slot(segment).label = label; }
    QIcon image(int segment) const { return at(segment).image; }
    void setImage(const QIcon &image, int segment) { slot(segment).image = image; }
    ImageScaling imageScaling(int segment) const { return at(segment).imageScaling; }
    void setImageScaling(ImageScaling scaling, int segment) { slot(segment).imageScaling = scaling; }
    QString toolTip(int segment) const { return at(segment).toolTip; }
    void setToolTip(const QString &toolTip, int segment) { slot(segment).toolTip = toolTip; }
    // 0 lets the segment size itself to its content.
    qreal width(int segment) const { return at(segment).width; }
    void setWidth(qreal width, int segment) { slot(segment).width = width; }
    int tag(int segment) const { return at(segment).tag; }
    void setTag(int tag, int segment) { slot(segment).tag = tag; }
    bool isEnabled(int segment) const { return at(segment).enabled; }
    void setEnabled(bool enabled, int segment) { slot(segment).enabled = enabled; }

    bool isSelected(int segment) const { return at(segment).selected; }
    // Follows the tracking mode: selecting in SelectOne drops the others.
    void setSelected(bool selected, int segment);
    // The first selected segment, or -1.
    int selectedSegment() const;
    void setSelectedSegment(int segment);
    // What a click or Space on the segment does under the tracking mode;
    // answers whether the segment took it.
    bool activateSegment(int segment);

    // The width the segment asks for with the given font: its set width, or
    // room for its image and label.
    qreal naturalWidth(int segment, const QFont &font) const;
    // Segment rectangles inside frame, left to right. Segments with a set
    // width keep it; the others share what is left in proportion to their
    // natural widths (never below them).
    QList<QRectF> segmentRects(const QRectF &frame, const QFont &font) const;
    static QList<QRectF> layoutSegments(const QRectF &frame, const QList<qreal> &fixedWidths,
                                        const QList<qreal> &naturalWidths, qreal gap);
    static QRectF imageRect(const QSizeF &imageSize, const QRectF &bounds, ImageScaling scaling);
    // The segment under a point, or -1.
    int segmentAt(const QPointF &point, const QRectF &frame, const QFont &font) const;
    qreal gapBetweenSegments() const { return m_segmentStyle == SegmentStyle::Separated ? 4 : 0; }
    qreal cornerRadius(qreal height) const;

    struct DrawState {
        int pressedSegment = -1;
        int focusSegment = -1;
        bool enabled = true;
        bool hasFocus = false;
    };
    void draw(QPainter &painter, const QRectF &frame, const QFont &font, const QPalette &palette,
              const DrawState &state) const;

private:
    struct Segment {
        QString label;
        QIcon image;
        ImageScaling imageScaling = ImageScaling::ProportionallyDown;
        QString toolTip;
        qreal width = 0;
        int tag = 0;
        bool enabled = true;
        bool selected = false;
    };
    const Segment &at(int segment) const;
    Segment &slot(int segment);

    QList<Segment> m_segments;
    SegmentStyle m_segmentStyle = SegmentStyle::Automatic;
    TrackingMode m_trackingMode = TrackingMode::SelectOne;
};
