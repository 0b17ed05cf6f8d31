// The entry tables as drag sources, drop targets and paste targets: what
// every entry table does alike with copied values, text, styles and images,
// and the picture of a dragged row. The rows of the table's own kind are the
// subclass's.
#include "VLEntryTableView.h"

#include "VLCopiedEntries.h"
#include "VLEntry.h"
#include "VLEntryPasteboardData.h"
#include "VLEntryStyleEnvironment.h"
#include "VLGridViewDisplayConfig.h"
#include "VLImportExportOptions.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTaskTableShared.h"
#include "VLTextAttributes.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

const QMimeData *entryTableClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// The tabular text of a drag or the clipboard, else its plain text.
QString entryTableTextOf(const QMimeData *data)
{
    if (!data)
        return {};
    if (data->hasFormat(VLTabularTextPBoardType))
        return QString::fromUtf8(data->data(VLTabularTextPBoardType));
    return data->text();
}

} // namespace

// ---- Copy and paste ----

void VLEntryTableView::copy()
{
    writeEntryValuesToPasteboard();
}

bool VLEntryTableView::canPaste() const
{
    const QMimeData *data = entryTableClipboard();
    if (!data || !project())
        return false;
    return data->hasFormat(pasteboardType()) || data->hasFormat(VLGridColumnValuesPBoardType)
        || data->hasFormat(VLGridCellValuesPBoardType) || !entryTableTextOf(data).isEmpty();
}

void VLEntryTableView::paste()
{
    paste(0, QApplication::keyboardModifiers());
}

void VLEntryTableView::paste(int tag, Qt::KeyboardModifiers modifiers)
{
    const QMimeData *data = entryTableClipboard();
    if (!project() || !data || isEditing())
        return;
    // The paste starts at the entry of the first selected row (the owner of
    // an assignment row), as a plan row.
    const qint64 startRow = VLEntryTables::pasteStartRow(*this);
    const qint64 start = startRow < 0 ? -1 : projectRowAtOrBefore(startRow);
    m_dropTargetRow = -1;
    const int mode = tag == 0 && modifiers == Qt::AltModifier ? 1 : tag;
    if (data->hasFormat(pasteboardType())) {
        pasteEntryRows(data, start, mode);
        return;
    }
    for (const QString &type : { VLGridColumnValuesPBoardType, VLGridCellValuesPBoardType }) {
        if (data->hasFormat(type)) {
            pasteValues(data, type, start, mode);
            return;
        }
    }
    const QString text = entryTableTextOf(data);
    if (!text.isEmpty())
        openTextPaste(text);
}

QVariant VLEntryTableView::pastedValue(VLEntry *, const QString &, const QVariant &value) const
{
    return value;
}

void VLEntryTableView::pasteValues(const QMimeData *data, const QString &type, qint64 start, int mode)
{
    VLProject *plan = project();
    const auto records = std::make_shared<QList<std::shared_ptr<VLEntryPasteboardData>>>(
        VLEntryTables::copiedRecords(data, type));
    // Values copied from another kind of table do not fit, nor do the rows
    // of assignments (copied in a usage table). The copied-entries list
    // names one entry per copied row unless it changed since: the rows kept
    // remember their place in it (-1 when it no longer matches).
    const bool listed = VLCopiedEntries::entries().size() == records->size();
    auto sources = std::make_shared<QList<qsizetype>>();
    for (qsizetype k = 0; k < records->size(); ++k) {
        if (records->at(k)->entryType() == pastedEntryType())
            sources->append(listed ? k : -1);
    }
    records->removeIf([type = pastedEntryType()](const auto &record) { return record->entryType() != type; });
    if (records->isEmpty())
        return;
    const bool below = mode == 1;
    // The plan rows of the selected rows' entries.
    std::set<qint64> selection;
    for (const qint64 row : VLEntryTables::rowsOfSelection(*this))
        selection.insert(projectRowAtOrBefore(row));
    const auto nextSelected = [selection](qint64 row) -> qint64 {
        const auto next = selection.upper_bound(row);
        return next == selection.end() ? -1 : *next;
    };
    const QPointer<VLEntryTableView> table(this);
    const auto finish = [table](qint64 updateCount) {
        if (table && updateCount > 0)
            table->didPasteValues(updateCount);
    };
    const auto prepare = [table](VLEntry *entry, const QString &column, const QVariant &value) {
        return table ? table->pastedValue(entry, column, value) : value;
    };
    // A new entry after the last one for the copied row.
    const auto append = [table, sources](qsizetype copiedRow) -> VLEntry * {
        return table ? table->appendPastedEntry(sources->value(copiedRow, -1)) : nullptr;
    };

    auto batch = std::make_shared<VLEntryTables::Batch>(plan, true);
    qint64 walkStart = start;
    qint64 initialCount = 0;
    if (type == VLGridCellValuesPBoardType) {
        qint64 adjusted = start;
        const qint64 entries = visibleEntryCount();
        if (below && adjusted >= 0 && adjusted < entries)
            ++adjusted;
        if (refusesEntriesAtRow(adjusted))
            return;
        if (adjusted < 0)
            adjusted = entries;
        if (adjusted > entries && fillsCellPasteStartRow()) {
            // Empty entries up to and including the start row, which takes
            // the first pasted row.
            addEntries(adjusted - entries + 1, entryCount());
            initialCount = adjusted - entries + 1;
        } else if (adjusted > entries) {
            // Empty entries up to the start row; the first pasted row
            // becomes a new entry there.
            fillEmptyEntriesUpTo(adjusted);
            initialCount = adjusted - entries;
            adjusted = -1;
        }
        if (records->size() == 1 && pastesOneRowOverSelection()) {
            // One copied row goes into every selected row from the start on.
            auto target
                = std::make_shared<qint64>(adjusted < 0 && !selection.empty() ? *selection.begin() : adjusted);
            VLEntryTables::ValueWalk::run(
                batch,
                [table, records, target, nextSelected, append](VLEntryTables::WalkStep &step) {
                    if (!table || *target < 0)
                        return false;
                    const qint64 row = *target;
                    VLEntry *entry = table->entryAtPlanRow(row);
                    if (!entry) {
                        entry = append(0);
                        step.isNew = true;
                    }
                    *target = nextSelected(row);
                    step.entry = entry;
                    step.record = records->first().get();
                    return entry != nullptr;
                },
                prepare, finish, initialCount);
            return;
        }
        // Copied cells of several rows go in like copied columns; below the
        // selection the new entries follow the first selected row.
        walkStart = below ? start : adjusted;
    }

    // Several copied rows, one after the other into the rows from the start
    // on (the selected rows when not below), new entries where the rows end.
    struct WalkState {
        qsizetype next = 0;
        qint64 target = -1;
    };
    auto state = std::make_shared<WalkState>();
    state->target = walkStart;
    VLEntryTables::ValueWalk::run(
        batch,
        [table, records, state, below, nextSelected, append](VLEntryTables::WalkStep &step) {
            if (!table || state->next >= records->size())
                return false;
            const qsizetype copiedRow = state->next++;
            step.record = records->at(copiedRow).get();
            VLEntry *entry = nullptr;
            if (state->target < 0) {
                entry = append(copiedRow);
                step.isNew = true;
            } else if (below) {
                ++state->target;
                entry = table->insertPastedEntryAt(state->target);
                step.isNew = true;
            } else {
                const qint64 row = state->target;
                entry = table->entryAtPlanRow(row);
                state->target = nextSelected(row);
                if (!entry) {
                    entry = append(copiedRow);
                    step.isNew = true;
                    state->target = -1;
                }
            }
            step.entry = entry;
            return entry != nullptr;
        },
        prepare, finish, initialCount);
}

void VLEntryTableView::openTextPaste(const QString &text)
{
    if (m_textPasteHandler) {
        m_textPasteHandler(text);
        return;
    }
    // Without the window's paste sheet the fields go to the table's columns
    // in their order, from the selected cell's column on.
    QVariantMap options;
    options.insert(VLMappingInfoFieldMappingListKey, VLEntryTables::pasteFieldMappings(*this, text));
    options.insert(VLMappingInfoTextDelimiterKey, QStringLiteral("\t"));
    options.insert(VLMappingInfoIsPasteKey, true);
    options.insert(VLMappingInfoEntryTypeKey, m_commands.textImportEntryType);
    peformPasteOfTabularData(text, options);
}

qint64 VLEntryTableView::takeDropTargetRow()
{
    const qint64 row = m_dropTargetRow;
    m_dropTargetRow = -1;
    return row;
}

// ---- Dragging and dropping ----

QByteArray VLEntryTableView::dragItemForEntryAtRowIndex(qint64 row) const
{
    VLEntry *entry = ownEntryAtRow(row);
    if (!entry)
        return {};
    VLCopiedEntries::append(entry);
    return entry->pasteboardIdentifier().toUtf8();
}

QPixmap VLEntryTableView::dragImageForRow(qint64 row) const
{
    const VLEntry *entry = ownEntryAtRow(row);
    if (!entry)
        return {};
    const QString label = dragLabelOf(*entry).section(QLatin1Char('\n'), 0, 0);
    const QFont font = smallSystemFont();
    const QFontMetricsF metrics(font);
    const double w = std::ceil(metrics.horizontalAdvance(label));
    const double h = std::ceil(metrics.height());
    // The icon, h points square at (0, 2), then the label at (h + 4, 2).
    const QSizeF size(w + h + 4, h + 4);
    const qreal ratio = devicePixelRatioF();
    QPixmap picture((size * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    dragIconOf(*entry).paint(&painter, QRect(0, 2, int(h), int(h)));
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(h + 4, 2, w, h), Qt::AlignLeft | Qt::AlignVCenter, label);
    return picture;
}

bool VLEntryTableView::dropBelowRowsGivesRowCount(const QString &type) const
{
    return type == pasteboardType() || type == VLTabularTextPBoardType;
}

VLTableDropMark VLEntryTableView::acceptDropWithType(
    const QString &type, const QDropEvent *info, Qt::DropAction &operation, qint64 &row)
{
    // Rows and text dropped onto an assignment row (of a usage table) aim at
    // the first row below it that is not one.
    if (dropAimsBelowAssignments(type) && row >= 0 && row < entryCount())
        row = tableRowForProjectRow(projectRowAtOrAfter(row));
    return acceptDrop(type, info ? info->mimeData() : nullptr, VLEntryTables::dropComesFromWindow(*this, info),
        operation, row);
}

bool VLEntryTableView::performDropWithType(const QString &type, QDropEvent *info)
{
    const qint64 row = VLEntryTables::dropRow(*this, info, dropBelowRowsGivesRowCount(type));
    if (row < 0 && type != VLTabularTextPBoardType)
        return false;
    const bool copyOnly = info && !(info->possibleActions() & Qt::MoveAction);
    return performDrop(type, info ? info->mimeData() : nullptr, VLEntryTables::dropComesFromIndicator(*this, info),
        copyOnly, row);
}

VLTableDropMark VLEntryTableView::acceptDrop(
    const QString &type, const QMimeData *data, bool, Qt::DropAction &operation, qint64 row) const
{
    if (type == VLTabularTextPBoardType) {
        if (refusesEntriesAtRow(row))
            return VLTableDropMark::Refused;
        operation = row >= 0 && row < entryCount() ? Qt::MoveAction : Qt::CopyAction;
        return VLTableDropMark::OnRow;
    }
    return VLEntryTables::acceptEntryDrop(*this, type, data, operation, row);
}

bool VLEntryTableView::performDrop(const QString &type, const QMimeData *data, bool, bool, qint64 row)
{
    if (!project() || !data)
        return false;
    if (type == VLTabularTextPBoardType) {
        const QString text = entryTableTextOf(data);
        if (text.isEmpty())
            return false;
        // The lines start at the row the drop marked.
        m_dropTargetRow = row >= 0 && row < entryCount() ? tableRowForProjectRow(projectRowAtOrAfter(row)) : row;
        openTextPaste(text);
        return true;
    }
    return VLEntryTables::performEntryDrop(*this, type, data, row);
}
