// Drawing without transparency, for print queues.
//
// A print system that turns pages into PostScript on their way to the
// printer (a PDF queue among them) flattens every page that holds a
// translucent colour or a picture with an alpha channel into one bitmap:
// the text of the job is lost to search and copying, and the job grows
// tenfold. The pages we print are opaque paper, so translucency is only
// ever "this colour over the paper": this device takes the drawing of a
// page and hands it on to the printer's painter with every colour, gradient
// and picture already composed over the paper's colour, keeping text as
// text and shapes as shapes.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPaintDevice>
#include <QtGui/QTransform>

#include <memory>

class QPainter;
class VLOpaquePaintEngine;

class VLOpaquePaintDevice : public QPaintDevice
{
public:
    // Forwards into `target` (kept open by the caller), whose present
    // transform stays the base of every transform drawn with; measures as
    // the target's device seen through that transform.
    VLOpaquePaintDevice(QPainter *target, const QColor &paper = Qt::white);
    ~VLOpaquePaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // A colour composed over the paper, fully opaque.
    static QColor flattened(const QColor &colour, const QColor &paper, double opacity = 1);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<VLOpaquePaintEngine> m_engine;
    QPainter *m_target;
    QTransform m_base;
};
