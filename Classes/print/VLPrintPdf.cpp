#include "VLPrintPdf.h"

#include "VLError.h"
#include "VLFileSaving.h"
#include "VLLocalizedString.h"
#include "VLOpaquePainting.h"
#include "VLPrintInfo.h"
#include "VLPrintView.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

bool VLPrintPages(VLPrintView &view, QPagedPaintDevice &device, double dotsPerPoint, quint64 from, quint64 to,
    bool opaque)
{
    if (view.hadError() || view.pageCount() == 0)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(dotsPerPoint, dotsPerPoint);
    bool printed = false;
    if (opaque) {
        VLOpaquePaintDevice flattening(&painter, view.paperColor());
        QPainter pages(&flattening);
        printed = view.printPages(pages, device, from ? from : 1, to ? to : view.pageCount());
        pages.end();
    } else {
        printed = view.printPages(painter, device, from ? from : 1, to ? to : view.pageCount());
    }
    return painter.end() && printed;
}

bool VLWritePrintPdf(VLPrintView &view, const QString &path, const QString &title, VLError *error)
{
    const auto config = view.config();
    if (!config || view.hadError() || view.pageCount() == 0) {
        if (error) {
            *error = VLFileSaving::notSavedError(path, view.hadError() ? view.errorMsg()
                    : VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"), QStringLiteral("NothingToPrint")));
        }
        return false;
    }
    const QPageLayout layout(QPageSize(config->naturalPaperSize(), QPageSize::Point, config->paperName()),
        config->paperOrientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    return VLFileSaving::saveFile(
        path,
        [&](QIODevice &device, VLError *) {
            QPdfWriter writer(&device);
            writer.setCreator(QStringLiteral("Velaro"));
            writer.setTitle(title);
            // One unit a point: the pages' fonts and lengths are in points.
            // The PDF stays vector, so this limits no detail.
            writer.setResolution(72);
            writer.setPageLayout(layout);
            return VLPrintPages(view, writer, 1.0);
        },
        error);
}
