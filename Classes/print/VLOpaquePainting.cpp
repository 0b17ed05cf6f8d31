#include "VLOpaquePainting.h"

#include <QtGui/QBrush>
#include <QtGui/QGradient>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QPixmap>

#include <cmath>

namespace
{

QImage flattenedImage(const QImage &image, const QColor &paper, double opacity)
{
    if (!image.hasAlphaChannel() && opacity >= 1)
        return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.fill(paper.rgb());
    QPainter painter(&out);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), image);
    return out;
}

QGradient *flattenedGradient(const QGradient &gradient, const QColor &paper, double opacity)
{
    QGradient *copy = nullptr;
    switch (gradient.type()) {
    case QGradient::LinearGradient:
        copy = new QLinearGradient(static_cast<const QLinearGradient &>(gradient));
        break;
    case QGradient::RadialGradient:
        copy = new QRadialGradient(static_cast<const QRadialGradient &>(gradient));
        break;
    case QGradient::ConicalGradient:
        copy = new QConicalGradient(static_cast<const QConicalGradient &>(gradient));
        break;
    default:
        return nullptr;
    }
    QGradientStops stops = gradient.stops();
    for (QGradientStop &stop : stops)
        stop.second = VLOpaquePaintDevice::flattened(stop.second, paper, opacity);
    copy->setStops(stops);
    return copy;
}

} // namespace

QColor VLOpaquePaintDevice::flattened(const QColor &colour, const QColor &paper, double opacity)
{
    const double alpha = std::clamp(colour.alphaF() * opacity, 0.0, 1.0);
    if (alpha >= 1)
        return colour.toRgb();
    const QColor c = colour.toRgb();
    const QColor p = paper.toRgb();
    const auto over = [alpha](double top, double bottom) { return top * alpha + bottom * (1 - alpha); };
    return QColor::fromRgbF(float(over(c.redF(), p.redF())), float(over(c.greenF(), p.greenF())),
        float(over(c.blueF(), p.blueF())));
}

class VLOpaquePaintEngine : public QPaintEngine
{
public:
    VLOpaquePaintEngine(QPainter *target, const QTransform &base, const QColor &paper)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_target(target)
        , m_base(base)
        , m_paper(paper.isValid() ? paper.toRgb() : QColor(Qt::white))
    {
    }

    bool begin(QPaintDevice *) override
    {
        m_target->save();
        return true;
    }
    bool end() override
    {
        m_target->restore();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
        if (flags & (DirtyPen | DirtyOpacity)) {
            if (flags & DirtyPen)
                m_pen = state.pen();
            QPen pen = m_pen;
            pen.setBrush(flatBrush(m_pen.brush()));
            m_target->setPen(pen);
        }
        if (flags & (DirtyBrush | DirtyOpacity)) {
            if (flags & DirtyBrush)
                m_brush = state.brush();
            m_target->setBrush(flatBrush(m_brush));
        }
        if (flags & DirtyBrushOrigin)
            m_target->setBrushOrigin(state.brushOrigin());
        if (flags & DirtyBackground)
            m_target->setBackground(flatBrush(state.backgroundBrush()));
        if (flags & DirtyBackgroundMode)
            m_target->setBackgroundMode(state.backgroundMode());
        if (flags & DirtyFont)
            m_target->setFont(state.font());
        if (flags & DirtyHints) {
            m_target->setRenderHints(m_target->renderHints(), false);
            m_target->setRenderHints(state.renderHints(), true);
        }
        // The clip is set in the coordinates in force when it was set: the
        // transform first.
        if (flags & DirtyTransform)
            m_target->setTransform(state.transform() * m_base);
        if (flags & DirtyClipRegion)
            m_target->setClipRegion(state.clipRegion(), state.clipOperation());
        if (flags & DirtyClipPath)
            m_target->setClipPath(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipEnabled)
            m_target->setClipping(state.isClipEnabled());
    }

    void drawPath(const QPainterPath &path) override { m_target->drawPath(path); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        switch (mode) {
        case PolylineMode:
            m_target->drawPolyline(points, count);
            break;
        case OddEvenMode:
            m_target->drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
        case ConvexMode:
            m_target->drawPolygon(points, count, Qt::WindingFill);
            break;
        }
    }
    void drawRects(const QRectF *rects, int count) override { m_target->drawRects(rects, count); }
    void drawLines(const QLineF *lines, int count) override { m_target->drawLines(lines, count); }
    void drawEllipse(const QRectF &rect) override { m_target->drawEllipse(rect); }
    void drawPoints(const QPointF *points, int count) override { m_target->drawPoints(points, count); }
    void drawTextItem(const QPointF &point, const QTextItem &item) override { m_target->drawTextItem(point, item); }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        m_target->drawImage(rect, flattenedImage(pixmap.toImage(), m_paper, m_opacity), source);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source, Qt::ImageConversionFlags flags) override
    {
        m_target->drawImage(rect, flattenedImage(image, m_paper, m_opacity), source, flags);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        m_target->drawTiledPixmap(
            rect, QPixmap::fromImage(flattenedImage(pixmap.toImage(), m_paper, m_opacity)), offset);
    }

private:
    QBrush flatBrush(const QBrush &brush) const
    {
        QBrush out = brush;
        switch (brush.style()) {
        case Qt::NoBrush:
            return out;
        case Qt::LinearGradientPattern:
        case Qt::RadialGradientPattern:
        case Qt::ConicalGradientPattern:
            if (const QGradient *gradient = brush.gradient()) {
                if (std::unique_ptr<QGradient> flat { flattenedGradient(*gradient, m_paper, m_opacity) }) {
                    out = QBrush(*flat);
                    out.setTransform(brush.transform());
                }
            }
            return out;
        case Qt::TexturePattern:
            out.setTextureImage(flattenedImage(brush.textureImage(), m_paper, m_opacity));
            return out;
        default:
            out.setColor(VLOpaquePaintDevice::flattened(brush.color(), m_paper, m_opacity));
            return out;
        }
    }

    QPainter *m_target;
    QTransform m_base;
    QColor m_paper;
    QPen m_pen;
    QBrush m_brush;
    double m_opacity = 1;
};

VLOpaquePaintDevice::VLOpaquePaintDevice(QPainter *target, const QColor &paper)
    : m_target(target)
    , m_base(target->transform())
{
    m_engine = std::make_unique<VLOpaquePaintEngine>(target, m_base, paper);
}

VLOpaquePaintDevice::~VLOpaquePaintDevice() = default;

QPaintEngine *VLOpaquePaintDevice::paintEngine() const
{
    return m_engine.get();
}

int VLOpaquePaintDevice::metric(PaintDeviceMetric metric) const
{
    QPaintDevice *device = m_target->device();
    if (!device)
        return QPaintDevice::metric(metric);
    // Lengths as the target's device measures them through the base
    // transform (a painter scaled to points sees a device in points).
    const double scale = std::max(1e-9, std::sqrt(std::abs(m_base.determinant())));
    switch (metric) {
    case PdmWidth:
        return int(std::lround(device->width() / scale));
    case PdmHeight:
        return int(std::lround(device->height() / scale));
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return int(std::lround(device->logicalDpiX() / scale));
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return int(std::lround(device->logicalDpiY() / scale));
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDevicePixelRatio:
        return device->devicePixelRatio();
    case PdmDevicePixelRatioScaled:
        return int(std::lround(device->devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale()));
    }
    return QPaintDevice::metric(metric);
}
