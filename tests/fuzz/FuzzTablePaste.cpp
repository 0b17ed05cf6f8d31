// The task and resource tables' paste and drop of clipboard data from
// outside: the bytes go onto the clipboard (or into a drop) under the type
// the first byte names, and the table pastes them as the Paste command or a
// drop does, into a small plan; the paste is then undone, which must bring
// back the plan's rows, and redone.
//
// The first byte: bits 0-2 the road (0 copied rows, 1 copied column values,
// 2 copied cell values, 3 tab-separated text pasted, 4 tab-separated text
// dropped onto the row, 5 vCards dropped on the resource table or plain
// text pasted into the task table), bit 3 the resource table, bit 4 paste
// below the selection (Alt+Paste), bit 5 the usage view's table (entries
// with their assignment rows) instead of the sheet's. The second byte: the selected row (the
// table's row count or more: no selection). The rest: the data. In copied
// rows "$PLAN" stands for the plan's identifier, which is new for every
// plan, so that rows copied in a seed can name the plan's own entries.
#include "FuzzTablePaste.h"

#include "VLGridView.h"
#include "VLTableView.h"
#include "VLUndoManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>

namespace
{

// Widgets need a QApplication; made before the first input.
const bool tablePasteApplication = [] {
    VLFuzz::setApplicationMaker(VLFuzz::makeWidgetsApplication);
    return true;
}();

enum TablePasteRoad { CopiedRows, ColumnValues, CellValues, PastedText, DroppedText, VCardsOrPlainText };

qsizetype tablePasteRowCount(const VLFuzz::TablePastePlan &plan, bool resources)
{
    return resources ? plan.project->visibleResources().size() : plan.project->visibleTasks().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)tablePasteApplication;
    if (size < 2)
        return 0;
    const int road = data[0] & 7;
    const bool resources = data[0] & 8;
    const bool below = data[0] & 16;
    const bool usage = data[0] & 32;
    const uint8_t selected = data[1];
    QByteArray payload = VLFuzz::bytes(data + 2, size - 2);

    VLFuzz::TablePastePlan plan(resources, usage);
    VLTableView *table = plan.table;
    table->unselectAll();
    if (selected < table->rowCount())
        table->selectRow(selected, false);

    auto *mimeData = new QMimeData;
    QString dropType;
    switch (road) {
    case CopiedRows:
        payload.replace("$PLAN", plan.project->guid().toUtf8());
        mimeData->setData(resources ? VLResourcePBoardType : VLTaskPBoardType, payload);
        break;
    case ColumnValues:
        mimeData->setData(VLGridColumnValuesPBoardType, payload);
        break;
    case CellValues:
        mimeData->setData(VLGridCellValuesPBoardType, payload);
        break;
    case PastedText:
        mimeData->setData(VLTabularTextPBoardType, payload);
        break;
    case DroppedText:
        mimeData->setData(VLTabularTextPBoardType, payload);
        dropType = VLTabularTextPBoardType;
        break;
    case VCardsOrPlainText:
        if (resources) {
            mimeData->setData(VLVCardPBoardType, payload);
            dropType = VLVCardPBoardType;
        } else {
            mimeData->setText(QString::fromUtf8(payload));
        }
        break;
    default:
        delete mimeData;
        return 0;
    }

    const qsizetype rowsBefore = tablePasteRowCount(plan, resources);
    if (dropType.isEmpty()) {
        QGuiApplication::clipboard()->setMimeData(mimeData);
        plan.perform(QStringLiteral("paste"), below ? 1 : 0);
    } else {
        const qint64 row = selected < table->rowCount() ? selected : table->entryCount();
        plan.drop(dropType, mimeData, row);
        delete mimeData;
    }
    VLFuzz::undoAndRedo(plan, [&plan, resources, rowsBefore]() {
        const qsizetype rowsAfter = tablePasteRowCount(plan, resources);
        return rowsAfter == rowsBefore ? QString() : QStringLiteral("%1 rows of %2").arg(rowsAfter).arg(rowsBefore);
    });
    QGuiApplication::clipboard()->clear();
    return 0;
}
