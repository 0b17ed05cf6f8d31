// The resource table's rows: the plan's visible resources, then the empty
// rows.
#include "VLResourcesView.h"

#include "VLGridViewDisplayConfig.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTaskTableShared.h"
#include "VLUpdateScope.h"

#include <cmath>

VLResourcesView::VLResourcesView(QWidget *parent)
    : VLEntryTableView(commandTable(), parent)
{
}

VLResourcesView::~VLResourcesView() = default;

QString VLResourcesView::pasteboardType() const
{
    return VLResourcePBoardType;
}

QString VLResourcesView::entryIdIdentifier() const
{
    return QStringLiteral("VLResourceId");
}

VLResource *VLResourcesView::resourceAtRow(qint64 row) const
{
    return dynamic_cast<VLResource *>(entryAtIndex(row));
}

VLEntry *VLResourcesView::ownEntryAtRow(qint64 row) const
{
    return resourceAtRow(row);
}

qint64 VLResourcesView::visibleEntryCount() const
{
    const VLProject *plan = project();
    return plan ? plan->visibleResources().size() : 0;
}

VLEntry *VLResourcesView::entryAtPlanRow(qint64 planRow) const
{
    VLProject *plan = project();
    return plan ? plan->resourceList().resourceAtRow(planRow) : nullptr;
}

std::set<qint64> VLResourcesView::selectedResources() const
{
    return { selectedEntries().begin(), selectedEntries().end() };
}

void VLResourcesView::reloadData()
{
    VLProject *plan = project();
    if (!plan) {
        mutableRowInfos().clear();
        VLTableView::reloadData();
        return;
    }
    VLStyleManager *styles = styleManager();
    const std::shared_ptr<VLStyle> work = styles ? styles->standardStyleWithName(VLResourceTypeWorkKey) : nullptr;
    const QList<std::shared_ptr<VLResource>> &resources = plan->visibleResources();

    const quint64 defaultHeight = work ? quint64(work->minimumRowHeight()) : defaultRowHeight();
    setDefaultRowHeight(defaultHeight);
    partnerWillReloadWithCount(resources.size(), true);

    VLEntryTables::RowLayout layout(*this, mutableRowInfos(), resources.size() + emptyRowCount,
        [this](qint64 row) { partnerDidProcessRow(row); });
    // As in the task table: the first screens measured now, the rest later.
    layout.measureEagerlyAtMost(eagerlyMeasuredRows);
    for (const std::shared_ptr<VLResource> &resource : resources)
        layout.addEntryRow(resource.get(), work);
    layout.addEmptyRows(emptyRowCount, styles ? styles->styleWithName(VLResourceTypeWorkKey) : work, defaultHeight);
    VLTableView::reloadData();
    partnerDidReload();
}

bool VLResourcesView::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    return plan->createResources(quint64(count), VLResourceKind::Work, row);
}

bool VLResourcesView::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    const qsizetype before = plan->resources().size();
    plan->removeResourcesAtRows({ rows.begin(), rows.end() });
    return plan->resources().size() < before;
}

void VLResourcesView::addCustomColumnAtIndex(qint64 index)
{
    VLProject *plan = project();
    if (!plan)
        return;
    std::shared_ptr<VLColumnDescription> column;
    {
        VLUpdateScope quiet(plan, VLUpdateMode::NoNotify);
        column = VLPresentation::of(*plan).addNewResourceCustomColumn();
    }
    if (column)
        addColumn(column, index);
}
