// What the print tests share: a print view's pages written as a PDF, one
// page per printed page at one unit a point, and poppler's tools run on it.
#pragma once

#include "VLPrintInfo.h"
#include "VLPrintView.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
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

} // namespace printtest
