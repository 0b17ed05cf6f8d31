// Printed pages of a print view onto a paged device (a printer or a PDF
// writer), and the PDF file of all its pages written atomically: the one road
// by which the preview prints and every PDF export is written.
#pragma once

#include <QtCore/QString>

class QPagedPaintDevice;
class VLPrintView;
struct VLError;

// Draws printed pages from..to (1-based; 0 for the first or last) with the
// painter scaled to dotsPerPoint device units per point. The print views
// measure fonts on the device, so it should have 72 dots per inch (vector
// devices lose nothing by it). False when the layout had an error or has no
// page.
// With opaque, every translucent colour and picture reaches the device
// already composed over the paper (see VLOpaquePainting.h): for print queues.
bool VLPrintPages(VLPrintView &view, QPagedPaintDevice &device, double dotsPerPoint, quint64 from = 0, quint64 to = 0,
    bool opaque = false);
// The PDF of every page on the view's paper, orientation and margins;
// false with the reason, and the file untouched, when it cannot be written.
bool VLWritePrintPdf(VLPrintView &view, const QString &path, const QString &title, VLError *error);
