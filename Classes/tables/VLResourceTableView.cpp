// The resource table's rows: the plan's visible resources, then the empty
// rows.
#include "VLResourceTableView.h"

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

VLResourceTableView::VLResourceTableView(QWidget *parent)
    : VLTableView(parent)
{
    buildMenus();
}

VLResourceTableView::~VLResourceTableView() = default;

QString VLResourceTableView::pasteboardType() const
{
    return VLResourcePBoardType;
}

QString VLResourceTableView::entryIdIdentifier() const
{
    return QStringLiteral("VLResourceId");
}

VLResource *VLResourceTableView::resourceAtRow(qint64 row) const
{
    return dynamic_cast<VLResource *>(entryAtIndex(row));
}

std::set<qint64> VLResourceTableView::selectedResources() const
{
    return { selectedEntries().begin(), selectedEntries().end() };
}

void VLResourceTableView::reloadData()
{
    std::vector<VLRowInfo> &rows = mutableRowInfos();
    rows.clear();
    VLProject *plan = project();
    if (!plan) {
        VLTableView::reloadData();
        return;
    }
    VLStyleManager *styles = styleManager();
    VLGridViewDisplayConfig *config = displayConfig();
    const QString viewName = config ? config->name() : QString();
    const QString table = currentTableName();
    const double scale = scaleFactor();
    const std::shared_ptr<VLStyle> work = styles ? styles->standardStyleWithName(VLResourceTypeWorkKey) : nullptr;
    const QList<std::shared_ptr<VLResource>> &resources = plan->visibleResources();

    const quint64 defaultHeight = work ? quint64(work->minimumRowHeight()) : defaultRowHeight();
    setDefaultRowHeight(defaultHeight);
    partnerWillReloadWithCount(resources.size(), true);

    rows.reserve(size_t(resources.size() + emptyRowCount));
    const quint64 lineWidth = horizontalLineWidth();
    quint64 y = 0;
    quint64 rowIndex = 0;
    for (const std::shared_ptr<VLResource> &resource : resources) {
        VLRowInfo info;
        info.setEntry(resource.get());
        info.setIsBarViewVisible(false);
        info.setScaleFactor(scale);
        info.setRowIndex(rowIndex);
        info.setCellStyles(resource->cellStylesOfTable(table, viewName));
        info.setCustomRowHeight(quint32(
            std::min<quint64>(resource->customRowHeightForTable(table, viewName), VLRowInfo::maximumRowHeight)));
        std::shared_ptr<VLStyle> rowStyle
            = styles ? styles->styleWithName(resource->styleNameForView(viewName, table, config)) : nullptr;
        info.setRowStyle(rowStyle ? rowStyle : work);
        VLEntryTables::applyRowHeight(*this, info, table, viewName);
        info.setRowOriginY(y);
        rows.push_back(std::move(info));
        partnerDidProcessRow(qint64(rows.size()) - 1);
        ++rowIndex;
        y += rows.back().scaledRowHeight() + lineWidth;
    }
    for (qint64 i = 0; i < emptyRowCount; ++i) {
        VLRowInfo info;
        info.setScaleFactor(scale);
        info.setRowIndex(rowIndex);
        info.setRowStyle(styles ? styles->styleWithName(VLResourceTypeWorkKey) : work);
        info.updateMinHeight();
        info.setRowHeight(info.minimumTableRowHeight() ? info.minimumTableRowHeight() : quint32(defaultHeight));
        info.setScaledRowHeight(quint32(std::ceil(double(info.rowHeight()) * scale)));
        info.setRowOriginY(y);
        y += info.scaledRowHeight() + lineWidth;
        rows.push_back(std::move(info));
    }
    VLTableView::reloadData();
    partnerDidReload();
}

bool VLResourceTableView::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    return plan->createResources(quint64(count), VLResourceKind::Work, row);
}

bool VLResourceTableView::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    const qsizetype before = plan->resources().size();
    plan->removeResourcesAtRows({ rows.begin(), rows.end() });
    return plan->resources().size() < before;
}

void VLResourceTableView::doubleClickedRow(qint64 row)
{
    if (resourceAtRow(row) && m_inspectorHandler)
        m_inspectorHandler(QStringLiteral("VLResource"));
}

void VLResourceTableView::addCustomColumnAtIndex(qint64 index)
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

void VLResourceTableView::fillEmptyResourcesUpTo(qint64 row)
{
    const qint64 entries = entryCount();
    if (row > entries)
        addEntries(row - entries, entries);
}

qint64 VLResourceTableView::prepareInsertRow(bool below)
{
    if (!project())
        return -1;
    const qint64 row = VLEntryTables::insertRow(*this, below);
    fillEmptyResourcesUpTo(row);
    return row;
}
