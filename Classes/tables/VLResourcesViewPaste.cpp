// The resource table as a drag source, a drop target and a paste target:
// resource rows (moved within the table, copied from elsewhere), people
// dropped as vCards, copied cell and column values, tab-separated text,
// styles and images.
#include "VLResourcesView.h"

#include "VLCopiedEntries.h"
#include "VLEntryPasteboardData.h"
#include "VLGridViewDisplayConfig.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTaskTableShared.h"
#include "VLTextGridCell.h"
#include "VLTextLines.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"
#include "VLVCard.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace {

const QMimeData *resourceTableClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

QString resourceTableTextOf(const QMimeData *data)
{
    if (!data)
        return {};
    if (data->hasFormat(VLTabularTextPBoardType))
        return QString::fromUtf8(data->data(VLTabularTextPBoardType));
    return data->text();
}

QList<std::shared_ptr<VLResource>> resourceTableResourcesOf(const QByteArray &identifiers)
{
    QList<std::shared_ptr<VLResource>> resources;
    for (const auto &entry : VLEntryTables::copiedEntriesForIdentifiers(identifiers)) {
        if (auto resource = std::dynamic_pointer_cast<VLResource>(entry))
            resources.append(resource);
    }
    return resources;
}

QString resourceTableVCardText(const QMimeData *data)
{
    for (const QString &type : { VLVCardPBoardType, QStringLiteral("text/x-vcard") }) {
        if (data && data->hasFormat(type))
            return QString::fromUtf8(data->data(type));
    }
    return {};
}

// A new resource of the paste after the last row, as one undoable
// insertion (undoing it takes the values written into it along).
VLResource *resourceTableAppendResource(VLProject *plan, VLResourceKind kind)
{
    const qint64 row = plan->visibleResources().size();
    if (!plan->createResources(1, kind, row))
        return nullptr;
    return plan->resourceList().resourceAtRow(row);
}

} // namespace

// ---- Copy and paste ----

void VLResourcesView::copy()
{
    writeEntryValuesToPasteboard();
}

bool VLResourcesView::canPaste() const
{
    const QMimeData *data = resourceTableClipboard();
    if (!data || !project())
        return false;
    return data->hasFormat(VLResourcePBoardType) || data->hasFormat(VLGridColumnValuesPBoardType)
        || data->hasFormat(VLGridCellValuesPBoardType) || !resourceTableTextOf(data).isEmpty();
}

void VLResourcesView::paste()
{
    paste(0, QApplication::keyboardModifiers());
}

void VLResourcesView::paste(int tag, Qt::KeyboardModifiers modifiers)
{
    VLProject *plan = project();
    const QMimeData *data = resourceTableClipboard();
    if (!plan || !data || isEditing())
        return;
    // The paste starts at the resource of the first selected row (the
    // owning resource of an assignment row), as a plan row.
    qint64 start = VLEntryTables::pasteStartRow(*this);
    if (start >= 0)
        start = projectRowAtOrBefore(start);
    m_dropTargetRow = -1;
    const int mode = tag == 0 && modifiers == Qt::AltModifier ? 1 : tag;
    if (data->hasFormat(VLResourcePBoardType)) {
        const QList<std::shared_ptr<VLResource>> resources
            = resourceTableResourcesOf(data->data(VLResourcePBoardType));
        if (resources.isEmpty())
            return;
        if (mode == 1 && start >= 0 && start < plan->visibleResources().size())
            ++start;
        if (start < 0)
            start = plan->visibleResources().size();
        fillEmptyResourcesUpTo(start);
        if (plan->copyResources(resources, start))
            plan->postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
        return;
    }
    for (const QString &type : { VLGridColumnValuesPBoardType, VLGridCellValuesPBoardType }) {
        if (data->hasFormat(type)) {
            pasteValues(data, type, start, mode);
            return;
        }
    }
    const QString text = resourceTableTextOf(data);
    if (!text.isEmpty())
        openTextPaste(text);
}

void VLResourcesView::pasteValues(const QMimeData *data, const QString &type, qint64 start, int mode)
{
    VLProject *plan = project();
    const auto records = std::make_shared<QList<std::shared_ptr<VLEntryPasteboardData>>>(
        VLEntryTables::copiedRecords(data, type));
    // The kind of each copied row's resource, for the new resources: the
    // copy lists one entry per copied row, unless the list changed since
    // (then the new resources are work resources). Values copied from
    // another kind of table do not fit resources, nor do the rows of
    // assignments (copied in the resource usage table).
    const QList<std::shared_ptr<VLEntry>> copied = VLCopiedEntries::entries();
    const bool listed = copied.size() == records->size();
    QList<VLResourceKind> kinds;
    for (qsizetype k = 0; k < records->size(); ++k) {
        if (records->at(k)->entryType() != 1)
            continue;
        const VLEntry *entry = listed ? copied.at(k).get() : nullptr;
        kinds.append(entry && entry->entryType() == 1 ? entry->resourceType() : VLResourceKind::Work);
    }
    records->removeIf([](const auto &record) { return record->entryType() != 1; });
    if (records->isEmpty())
        return;
    const bool below = mode == 1;
    // The plan rows of the selected rows' resources.
    std::set<qint64> selection;
    for (const qint64 row : VLEntryTables::rowsOfSelection(*this))
        selection.insert(projectRowAtOrBefore(row));
    const auto nextSelected = [selection](qint64 row) -> qint64 {
        const auto next = selection.upper_bound(row);
        return next == selection.end() ? -1 : *next;
    };
    const auto finish = [plan](qint64 updateCount) {
        if (updateCount <= 0)
            return;
        plan->recalcProjectWithRootTask(nullptr, false);
        plan->applyResourceFilter();
        plan->postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
    };
    // A pasted name is made unique among the plan's resources.
    const auto prepare = [plan](VLEntry *entry, const QString &column, const QVariant &value) -> QVariant {
        if (column != VLResourceName)
            return value;
        const QString name = value.toString();
        VLResource *named = plan->resourceList().resourceWithName(name);
        if (!named || named == entry)
            return value;
        return plan->resourceList().validResourceNameWithName(name);
    };

    auto batch = std::make_shared<VLEntryTables::Batch>(plan, true);
    qint64 walkStart = start;
    qint64 initialCount = 0;
    if (type == VLGridCellValuesPBoardType) {
        qint64 adjusted = start;
        const qint64 entries = plan->visibleResources().size();
        if (below && adjusted >= 0 && adjusted < entries)
            ++adjusted;
        if (adjusted < 0)
            adjusted = entries;
        // Cells pasted into the empty rows: empty work resources up to and
        // including the start row, which takes the first pasted row.
        if (adjusted > entries) {
            addEntries(adjusted - entries + 1, entryCount());
            initialCount = adjusted - entries + 1;
        }
        // Copied cells of one row go in like several rows; below the
        // selection the new resources follow the first selected row.
        walkStart = below ? start : adjusted;
    }

    struct WalkState {
        qsizetype next = 0;
        qint64 target = -1;
    };
    auto state = std::make_shared<WalkState>();
    state->target = walkStart;
    VLEntryTables::ValueWalk::run(
        batch,
        [plan, records, kinds, state, below, nextSelected](VLEntryTables::WalkStep &step) {
            if (state->next >= records->size())
                return false;
            const qsizetype k = state->next++;
            step.record = records->at(k).get();
            const VLResourceKind kind = k < kinds.size() ? kinds.at(k) : VLResourceKind::Work;
            VLResource *resource = nullptr;
            if (state->target < 0) {
                resource = resourceTableAppendResource(plan, kind);
                step.isNew = true;
            } else if (below) {
                ++state->target;
                if (plan->createResources(1, VLResourceKind::Work, state->target))
                    resource = plan->resourceList().resourceAtRow(state->target);
                step.isNew = true;
            } else {
                const qint64 row = state->target;
                resource = plan->resourceList().resourceAtRow(row);
                state->target = nextSelected(row);
                if (!resource) {
                    resource = resourceTableAppendResource(plan, kind);
                    step.isNew = true;
                    state->target = -1;
                }
            }
            step.entry = resource;
            return resource != nullptr;
        },
        prepare, finish, initialCount);
}

void VLResourcesView::openTextPaste(const QString &text)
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
    options.insert(VLMappingInfoEntryTypeKey, int(VLImportExportOptions::EntryResources));
    peformPasteOfTabularData(text, options);
}

void VLResourcesView::peformPasteOfTabularData(const QString &text, const QVariantMap &options)
{
    VLProject *plan = project();
    if (!plan || text.isEmpty())
        return;
    qint64 start = m_dropTargetRow;
    m_dropTargetRow = -1;
    if (start < 0)
        start = VLEntryTables::pasteStartRow(*this);
    // Plan rows: a line goes into each resource from the start on, past
    // the assignment rows between them.
    start = start < 0 ? plan->visibleResources().size() : projectRowAtOrBefore(start);
    VLUndoManager *undo = plan->documentUndoManager();
    if (undo)
        undo->beginUndoGrouping();
    fillEmptyResourcesUpTo(start);
    const QString delimiter = VLTextLines::delimiterWithOptions(options);
    QList<std::shared_ptr<VLResource>> newResources;
    {
        VLUpdateScope batch(plan, VLUpdateMode::MultipleResources | VLUpdateMode::NoNotify);
        qsizetype scan = 0;
        qint64 row = start;
        QStringList namesTaken;
        for (QString line = getNextCSVLineWithScanPos(text, scan, QString(), delimiter); !line.isNull();
             line = getNextCSVLineWithScanPos(text, scan, QString(), delimiter), ++row) {
            if (row < plan->visibleResources().size()) {
                VLResource *resource = plan->visibleResources().at(row).get();
                VLUpdateScope quiet(resource, VLUpdateMode::NoNotify);
                VLTextLines::loadTextRepresentation(*resource, line, options);
                continue;
            }
            std::shared_ptr<VLResource> resource = VLResource::resourceWithProject(plan);
            bool loaded = false;
            {
                VLUpdateScope quietPlan(plan, VLUpdateMode::NoUndo);
                VLUpdateScope quiet(resource.get(), VLUpdateMode::NoNotify | VLUpdateMode::NoUndo);
                resource->setType(VLResourceKind::Work);
                resource->setName(plan->resourceList().validResourceNameWithName(
                    VLLocalizedString(VLStandardStringTable, QStringLiteral("Resource"))));
                resource->setIsNull(false);
                loaded = VLTextLines::loadTextRepresentation(*resource, line, options);
            }
            // A line that gives the resource nothing adds no resource.
            if (loaded)
                newResources.append(resource);
        }
        if (!newResources.isEmpty())
            plan->insertResources(newResources, plan->resources().size());
    }
    plan->recalcProjectWithRootTask(nullptr, false);
    plan->applyResourceFilter();
    if (undo)
        undo->endUndoGrouping();
    plan->postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

// ---- Dragging and dropping ----

QByteArray VLResourcesView::dragItemForEntryAtRowIndex(qint64 row) const
{
    VLResource *resource = resourceAtRow(row);
    if (!resource)
        return {};
    VLCopiedEntries::append(resource);
    return resource->pasteboardIdentifier().toUtf8();
}

VLTableDropMark VLResourcesView::acceptDropWithType(
    const QString &type, const QDropEvent *info, Qt::DropAction &operation, qint64 &row)
{
    // Rows and text dropped onto an assignment row (of the usage table) aim
    // at the first row below it that is not one.
    if ((type == VLResourcePBoardType || type == VLVCardPBoardType || type == VLTabularTextPBoardType) && row >= 0 && row < entryCount())
        row = tableRowForProjectRow(projectRowAtOrAfter(row));
    return acceptDrop(type, info ? info->mimeData() : nullptr, VLEntryTables::dropComesFromWindow(*this, info),
        operation, row);
}

bool VLResourcesView::performDropWithType(const QString &type, QDropEvent *info)
{
    const bool rowsOrText
        = type == VLResourcePBoardType || type == VLVCardPBoardType || type == VLTabularTextPBoardType;
    const qint64 row = VLEntryTables::dropRow(*this, info, rowsOrText);
    if (row < 0 && type != VLTabularTextPBoardType)
        return false;
    const bool copyOnly = info && !(info->possibleActions() & Qt::MoveAction);
    return performDrop(type, info ? info->mimeData() : nullptr, VLEntryTables::dropComesFromIndicator(*this, info),
        copyOnly, row);
}

VLTableDropMark VLResourcesView::acceptDrop(
    const QString &type, const QMimeData *data, bool sameWindow, Qt::DropAction &operation, qint64 row) const
{
    if (type == VLResourcePBoardType) {
        if (!sameWindow)
            operation = Qt::CopyAction;
        return VLTableDropMark::InsertionLine;
    }
    if (type == VLVCardPBoardType) {
        operation = Qt::CopyAction;
        return VLTableDropMark::InsertionLine;
    }
    if (type == VLTabularTextPBoardType) {
        operation = row >= 0 && row < entryCount() ? Qt::MoveAction : Qt::CopyAction;
        return VLTableDropMark::OnRow;
    }
    return VLEntryTables::acceptEntryDrop(*this, type, data, operation, row);
}

bool VLResourcesView::performDrop(
    const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row)
{
    VLProject *plan = project();
    if (!plan || !data)
        return false;
    if (type == VLResourcePBoardType)
        return dropResourceRows(data, fromOwnIndicator && !copyOnly, row);
    if (type == VLVCardPBoardType)
        return dropVCards(resourceTableVCardText(data), row);
    if (type == VLTabularTextPBoardType) {
        const QString text = resourceTableTextOf(data);
        if (text.isEmpty())
            return false;
        // The lines start at the row the drop marked.
        m_dropTargetRow = row >= 0 && row < entryCount() ? tableRowForProjectRow(projectRowAtOrAfter(row)) : row;
        openTextPaste(text);
        return true;
    }
    return VLEntryTables::performEntryDrop(*this, type, data, row);
}

void VLResourcesView::reselectResources(const QList<VLResource *> &resources)
{
    VLProject *plan = project();
    for (VLResource *resource : resources) {
        const qint64 row = plan ? tableRowForProjectRow(plan->resourceList().rowForResource(resource)) : -1;
        if (row >= 0 && row < rowCount())
            selectRow(row, true);
    }
}

bool VLResourcesView::dropResourceRows(const QMimeData *data, bool move, qint64 row)
{
    VLProject *plan = project();
    QList<VLResource *> remembered;
    for (const qint64 selected : selectedEntries()) {
        if (VLResource *resource = resourceAtRow(selected))
            remembered.append(resource);
    }
    const QList<std::shared_ptr<VLResource>> resources = resourceTableResourcesOf(data->data(VLResourcePBoardType));
    if (resources.isEmpty())
        return false;
    // Dropped on an assignment row, the resources go in front of the next
    // resource.
    row = projectRowAtOrAfter(row);
    if (move) {
        fillEmptyResourcesUpTo(row);
        if (!plan->moveResources(resources, row))
            return false;
    } else {
        unselectAll();
        fillEmptyResourcesUpTo(row);
        if (!plan->copyResources(resources, row))
            return false;
    }
    unselectAll();
    reloadData();
    reselectResources(remembered);
    return true;
}

bool VLResourcesView::dropVCards(const QString &text, qint64 row)
{
    VLProject *plan = project();
    if (!plan || text.isEmpty())
        return false;
    row = projectRowAtOrAfter(row < 0 ? entryCount() : row);
    // The cards of the text, each up to its end line.
    QList<std::shared_ptr<VLResource>> collected;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(QLatin1String("END:VCARD"), from, Qt::CaseInsensitive);
        end = end < 0 ? text.size() : end + int(qstrlen("END:VCARD"));
        const QString card = text.mid(from, end - from);
        from = end;
        if (!card.contains(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive))
            continue;
        if (std::shared_ptr<VLResource> resource = VLVCard::resourceFromCard(plan, card))
            collected.append(resource);
    }
    if (collected.isEmpty())
        return false;

    QStringList duplicateNames;
    QList<std::shared_ptr<VLResource>> fresh;
    for (const auto &resource : collected) {
        const VLResource *named = plan->resourceList().resourceWithName(resource->name());
        if (named && named->resourceType() == resource->resourceType())
            duplicateNames.append(resource->name());
        else
            fresh.append(resource);
    }
    const QPointer<VLResourcesView> table(this);
    const auto copyIn = [table, plan, row](const QList<std::shared_ptr<VLResource>> &resources) {
        if (resources.isEmpty())
            return false;
        if (!plan->copyResources(resources, row))
            return false;
        if (table)
            table->reloadData();
        return true;
    };
    if (duplicateNames.isEmpty())
        return copyIn(collected);

    const QString message
        = VLLocalizedString(QStringLiteral("VLSchedulingMessages"), QStringLiteral("VLExternalResourceMessage"))
              .arg(duplicateNames.join(QStringLiteral(", ")));
    if (!plan->options().showShedulingMessages()) {
        plan->setLastWarningMessage(message);
        return copyIn(fresh);
    }
    const QStringList choices = {
        VLLocalizedString(QStringLiteral("VLSchedulingMessages"), QStringLiteral("VLExternalResourceOption1")),
        VLLocalizedString(QStringLiteral("VLSchedulingMessages"), QStringLiteral("VLExternalResourceOption2")),
    };
    // The people stay with the question until it is answered; cancelling it
    // drops nobody in.
    VLUserInteraction::current()->askSchedulingQuestion(
        10, message, choices, [copyIn, collected, fresh](bool ok, int selectedOption, bool) {
            if (!ok)
                return;
            copyIn(selectedOption == 0 ? fresh : collected);
        });
    return true;
}
