// What the print tests share: a print view's pages written as a PDF, one
// page per printed page at one unit a point, and poppler's tools run on it.
#pragma once

#include "VLGridView.h"
#include "VLPrintGanttView.h"
#include "VLPrintInfo.h"
#include "VLPrintView.h"
#include "VLTask.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace printtest
{

inline bool writePdf(VLPrintView &view, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    writer.setPageSize(QPageSize(view.config()->paperSize(), QPageSize::Point));
    QPainter painter(&writer);
    return view.printPages(painter, writer, 1, view.pageCount());
}

// The tool's standard output.
inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool havePoppler()
{
    for (const char *tool : { "pdfinfo", "pdftotext", "pdftoppm" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// The text of printed page n.
inline QString pageText(const QString &path, quint64 page)
{
    return run(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path,
            QStringLiteral("-") });
}

// Printed page n of the PDF at 72 dots per inch: one pixel a point.
inline QImage pdfPage(const QString &path, quint64 page, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), path, prefix });
    return QImage(prefix + QStringLiteral(".png"));
}

// Pixels in the rectangle that are not the page's white.
inline int inkIn(const QImage &image, const QRectF &rect)
{
    int ink = 0;
    const QRect r = rect.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 235 || c.green() < 235 || c.blue() < 235)
                ++ink;
        }
    }
    return ink;
}

// A task whose bar runs from one timeline page column into the next, well
// into both so that both halves are drawn wide; no task when none does.
struct BarAcross {
    const VLTask *task = nullptr;
    quint64 startColumn = 0;
    qint64 row = 0;
};

inline BarAcross barAcrossPageColumns(const VLPrintGanttView &view, const VLGridView &grid)
{
    const auto &columns = view.horizontalPageData();
    const QRectF content = view.contentRect();
    for (qint64 r = 0; r < grid.entryCount(); ++r) {
        const auto *task = dynamic_cast<const VLTask *>(grid.entryAtIndex(r));
        if (!task || task->summary() || task->milestone() || !isDate(task->start()))
            continue;
        const quint64 s = view.pageColumnOfStart(task->start());
        const quint64 f = view.pageColumnOfFinish(task->finish());
        const QRectF span = view.planeSpan(task->start(), task->finish());
        if (s >= view.firstTimelinePageColumn() && f == s + 1 && f < columns.size()
            && span.right() - double(f) * content.width() - content.x() > 6
            && double(f) * content.width() + content.x() - span.x() > 6)
            return { task, s, r };
    }
    return {};
}

} // namespace printtest
