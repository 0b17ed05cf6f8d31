// Writes seeds of the table paste target (FuzzTablePaste.cpp) into the
// folder given: what the tables' own Copy puts on the clipboard (rows, cells
// and columns of the small plan's task and resource tables), with the road
// and selection bytes in front.
//
//   fuzz_table_paste_seed_maker OUTDIR
#include "FuzzTablePaste.h"

#include "VLGridView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

namespace
{

bool writeTablePasteSeed(const QString &folder, const QString &name, uint8_t road, uint8_t row, const QByteArray &data)
{
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    bytes.append(char(road));
    bytes.append(char(row));
    bytes.append(data);
    return file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    VLFuzz::setApplicationMaker(VLFuzz::makeWidgetsApplication);
    VLFuzz::initialize();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    int written = 0;
    for (const bool resources : { false, true }) {
        VLFuzz::TablePastePlan plan(resources);
        VLTableView *table = plan.table;
        const uint8_t tableBit = resources ? 8 : 0;
        const QString prefix = resources ? QStringLiteral("resources-") : QStringLiteral("tasks-");
        const QString guid = plan.project->guid();
        const auto copied = [](const QString &type) {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            return data ? data->data(type) : QByteArray();
        };

        // Two rows.
        table->unselectAll();
        table->selectRow(0, false);
        table->selectRow(1, true);
        plan.perform(QStringLiteral("copy"), 0);
        QByteArray rows = copied(resources ? VLResourcePBoardType : VLTaskPBoardType);
        rows.replace(guid.toUtf8(), "$PLAN");
        written += writeTablePasteSeed(folder, prefix + QStringLiteral("rows"), tableBit | 0, 2, rows);
        written += writeTablePasteSeed(folder, prefix + QStringLiteral("rows-below"), tableBit | 16, 0, rows);
        // The row's cells as values go over the next row.
        written += writeTablePasteSeed(
            folder, prefix + QStringLiteral("row-cells"), tableBit | 2, 1, copied(VLGridCellValuesPBoardType));
        const QByteArray text = copied(VLTabularTextPBoardType);
        written += writeTablePasteSeed(folder, prefix + QStringLiteral("row-text"), tableBit | 3, 0xff, text);
        written += writeTablePasteSeed(folder, prefix + QStringLiteral("row-text-dropped"), tableBit | 4, 1, text);

        // One cell of the second column.
        table->unselectAll();
        table->selectCellAtRow(0, 1, false);
        plan.perform(QStringLiteral("copy"), 0);
        written += writeTablePasteSeed(
            folder, prefix + QStringLiteral("cell"), tableBit | 2, 1, copied(VLGridCellValuesPBoardType));

        // The second column.
        table->unselectAll();
        table->selectCol(1, false);
        plan.perform(QStringLiteral("copy"), 0);
        written += writeTablePasteSeed(
            folder, prefix + QStringLiteral("column"), tableBit | 1, 0, copied(VLGridColumnValuesPBoardType));
    }
    // The usage views' tables: cells of owner and assignment rows, pasted
    // over the rows from the second on (an assignment row where the owner
    // has assignments), in place and below.
    for (const bool resources : { false, true }) {
        VLFuzz::TablePastePlan plan(resources, true);
        VLTableView *table = plan.table;
        const uint8_t bits = 32 | (resources ? 8 : 0);
        const QString prefix = resources ? QStringLiteral("usage-resources-") : QStringLiteral("usage-tasks-");
        table->unselectAll();
        for (qint64 row = 0; row < std::min<qint64>(table->entryCount(), 5); ++row)
            table->selectCellAtRow(row, 1, true);
        plan.perform(QStringLiteral("copy"), 0);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        const QByteArray cells = data ? data->data(VLGridCellValuesPBoardType) : QByteArray();
        written += writeTablePasteSeed(folder, prefix + QStringLiteral("cells"), bits | 2, 1, cells);
        written += writeTablePasteSeed(folder, prefix + QStringLiteral("cells-below"), bits | 16 | 2, 1, cells);
    }
    std::printf("%d seeds written to %s\n", written, argv[1]);
    return written > 0 ? 0 : 1;
}
