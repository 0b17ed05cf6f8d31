// The resource table as a drag source, a drop target and a paste target:
// resource rows (moved within the table, copied from elsewhere), people
// dropped as vCards, copied cell and column values, tab-separated text,
// styles and images.
#include "VLResourcesView.h"

#include "VLCopiedEntries.h"
#include "VLEntryPasteboardData.h"
#include "VLEntryStyleEnvironment.h"
#include "VLGridViewDisplayConfig.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLTextGridCell.h"
#include "VLTextLines.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"
#include "VLOutsideResources.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

namespace {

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

// ---- Paste ----

bool VLResourcesView::pasteEntryRows(const QMimeData *data, qint64 start, int mode)
{
    VLProject *plan = project();
    const QList<std::shared_ptr<VLResource>> resources
        = VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType));
    if (resources.isEmpty())
        return false;
    if (mode == 1 && start >= 0 && start < plan->visibleResources().size())
        ++start;
    if (start < 0)
        start = plan->visibleResources().size();
    fillEmptyResourcesUpTo(start);
    if (!plan->copyResources(resources, start))
        return false;
    plan->postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
    return true;
}

VLEntry *VLResourcesView::appendPastedEntry(qsizetype copiedRow)
{
    VLProject *plan = project();
    if (!plan)
        return nullptr;
    // The kind of the copied row's resource.
    const QList<std::shared_ptr<VLEntry>> copied = VLCopiedEntries::entries();
    const VLEntry *source = copiedRow >= 0 && copiedRow < copied.size() ? copied.at(copiedRow).get() : nullptr;
    const VLResourceKind kind = source && source->entryType() == 1 ? source->resourceType() : VLResourceKind::Work;
    return resourceTableAppendResource(plan, kind);
}

VLEntry *VLResourcesView::insertPastedEntryAt(qint64 planRow)
{
    VLProject *plan = project();
    if (!plan || !plan->createResources(1, VLResourceKind::Work, planRow))
        return nullptr;
    return plan->resourceList().resourceAtRow(planRow);
}

QVariant VLResourcesView::pastedValue(VLEntry *entry, const QString &column, const QVariant &value) const
{
    VLProject *plan = project();
    if (!plan || column != VLResourceName)
        return value;
    const QString name = value.toString();
    VLResource *named = plan->resourceList().resourceWithName(name);
    if (!named || named == entry)
        return value;
    return plan->resourceList().validResourceNameWithName(name);
}

void VLResourcesView::didPasteValues(qint64)
{
    VLProject *plan = project();
    if (!plan)
        return;
    plan->recalcProjectWithRootTask(nullptr, false);
    plan->applyResourceFilter();
    plan->postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

void VLResourcesView::peformPasteOfTabularData(const QString &text, const QVariantMap &options)
{
    VLProject *plan = project();
    if (!plan || text.isEmpty())
        return;
    qint64 start = takeDropTargetRow();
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

QString VLResourcesView::dragLabelOf(const VLEntry &entry) const
{
    const auto *resource = dynamic_cast<const VLResource *>(&entry);
    return resource ? resource->name() : QString();
}

QIcon VLResourcesView::dragIconOf(const VLEntry &entry) const
{
    const auto *resource = dynamic_cast<const VLResource *>(&entry);
    switch (resource ? resource->resourceType() : VLResourceKind::Work) {
    case VLResourceKind::Material:
        return VLEntryTableGlyphIcon(VLEntryTableGlyph::MaterialResource);
    case VLResourceKind::Cost:
        return VLEntryTableGlyphIcon(VLEntryTableGlyph::CostResource);
    default:
        return VLEntryTableGlyphIcon(VLEntryTableGlyph::WorkResource);
    }
}

bool VLResourcesView::dropBelowRowsGivesRowCount(const QString &type) const
{
    return type == VLVCardPBoardType || VLEntryTableView::dropBelowRowsGivesRowCount(type);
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
    return VLEntryTableView::acceptDrop(type, data, sameWindow, operation, row);
}

bool VLResourcesView::performDrop(
    const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row)
{
    if (!project() || !data)
        return false;
    if (type == VLResourcePBoardType)
        return dropResourceRows(data, fromOwnIndicator && !copyOnly, row);
    if (type == VLVCardPBoardType)
        return dropVCards(resourceTableVCardText(data), row);
    return VLEntryTableView::performDrop(type, data, fromOwnIndicator, copyOnly, row);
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
    const QList<std::shared_ptr<VLResource>> resources = VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType));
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
    const QPointer<VLResourcesView> table(this);
    return VLOutsideResources::add(plan, VLOutsideResources::resourcesFromVCards(plan, text), row, [table] {
        if (table)
            table->reloadData();
    });
}
