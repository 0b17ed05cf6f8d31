// The task table's rows: the plan's visible tasks, then the empty rows, and
// the reload protocol towards the partner view beside them.
#include "VLTaskTableView.h"

#include "VLBarStyle.h"
#include "VLColumnTables.h"
#include "VLGridViewDisplayConfig.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTableViewPartner.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTaskTableShared.h"

#include <cmath>

VLTaskTableView::VLTaskTableView(QWidget *parent)
    : VLTableView(parent)
{
    buildMenus();
}

VLTaskTableView::~VLTaskTableView() = default;

QString VLTaskTableView::pasteboardType() const
{
    return VLTaskPBoardType;
}

QString VLTaskTableView::entryIdIdentifier() const
{
    return QStringLiteral("VLTaskId");
}

bool VLTaskTableView::showsProjectSummary() const
{
    const VLProject *plan = project();
    return plan && plan->showsProjectSummary();
}

VLTask *VLTaskTableView::taskAtRow(qint64 row) const
{
    return dynamic_cast<VLTask *>(entryAtIndex(row));
}

std::set<qint64> VLTaskTableView::selectedTasks() const
{
    return { selectedEntries().begin(), selectedEntries().end() };
}

void VLTaskTableView::reloadData()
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
    // The task table's only partner is the Gantt bar view: with one, every
    // row is drawn as a bar beside the table too.
    VLTableViewPartner *partner = partnerView();
    const bool barsVisible = partner != nullptr;
    const double scale = scaleFactor();
    const std::shared_ptr<VLStyle> normal = styles ? styles->standardStyleWithName(VLTaskTypeNormalKey) : nullptr;
    const QList<std::shared_ptr<VLTask>> &tasks = plan->visibleTasks();

    quint64 defaultHeight = normal ? quint64(normal->minimumTableRowHeight()) : defaultRowHeight();
    if (partner && normal)
        defaultHeight = quint64(normal->minimumRowHeight());
    setDefaultRowHeight(defaultHeight);
    partnerWillReloadWithCount(tasks.size(), true);

    // The partner keeps the records it is handed until the next reload: the
    // list never grows past what is reserved here.
    rows.reserve(size_t(tasks.size() + emptyRowCount));
    const QColor attention = config ? config->attentionColor() : QColor();
    const bool indicateCritical = config && config->indicateCriticalTasks();
    const quint64 lineWidth = horizontalLineWidth();
    quint64 y = 0;
    quint64 rowIndex = 0;
    for (const std::shared_ptr<VLTask> &task : tasks) {
        // The bar view lays the bar out anew from the row it gets; a task
        // no chart has placed yet keeps having no drawing block at all.
        if (!task->barRect().isNull())
            task->mutableDrawingState().barRect = QRectF();
        VLRowInfo info;
        info.setEntry(task.get());
        info.setIsBarViewVisible(barsVisible);
        info.setScaleFactor(scale);
        info.setRowIndex(rowIndex);
        info.setCellStyles(task->cellStylesOfTable(table, viewName));
        info.setCustomRowHeight(quint32(
            std::min<quint64>(task->customRowHeightForTable(table, viewName), VLRowInfo::maximumRowHeight)));
        std::shared_ptr<VLStyle> rowStyle = styles ? styles->styleWithName(task->styleNameForView(viewName, table, config))
                                                   : nullptr;
        if (!rowStyle)
            rowStyle = normal;
        info.setRowStyle(rowStyle);
        if (barsVisible) {
            std::shared_ptr<VLBarStyle> barStyle = std::dynamic_pointer_cast<VLBarStyle>(task->barStyleForView(viewName));
            if (!barStyle && rowStyle)
                barStyle = rowStyle->barStyle();
            // The row style's bar style is shared by every row of the style:
            // a critical task draws with its own copy in the attention colour.
            const bool useAttention = indicateCritical && task->critical();
            if (barStyle && useAttention) {
                barStyle = std::dynamic_pointer_cast<VLBarStyle>(barStyle->copyStyle());
                barStyle->setAttentionColor(attention);
                barStyle->setUseAttentionColor(true);
            }
            info.setBarStyle(barStyle);
        }
        VLEntryTables::applyRowHeight(*this, info, table, viewName);
        info.setRowOriginY(y);
        rows.push_back(std::move(info));
        partnerDidProcessRow(qint64(rows.size()) - 1);
        // Every record carries its own row, with or without a partner.
        ++rowIndex;
        y += rows.back().scaledRowHeight() + lineWidth;
    }

    const std::shared_ptr<VLBarStyle> emptyBarStyle = barsVisible && normal ? normal->barStyle() : nullptr;
    for (qint64 i = 0; i < emptyRowCount; ++i) {
        VLRowInfo info;
        info.setIsBarViewVisible(barsVisible);
        info.setScaleFactor(scale);
        info.setRowIndex(rowIndex);
        info.setRowStyle(normal);
        info.setBarStyle(emptyBarStyle);
        info.updateMinHeight();
        info.setRowHeight(info.minimumTableRowHeight() ? info.minimumTableRowHeight() : quint32(defaultHeight));
        const double scaled = emptyBarStyle
            ? emptyBarStyle->minimumRowHeightForScaleFactor(scale, info.minimumTableRowHeight())
            : std::ceil(double(info.rowHeight()) * scale);
        info.setScaledRowHeight(quint32(std::ceil(scaled)));
        info.setRowOriginY(y);
        y += info.scaledRowHeight() + lineWidth;
        rows.push_back(std::move(info));
    }

    VLTableView::reloadData();
    partnerDidReload();
}

bool VLTaskTableView::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    // Nothing goes above the project summary task.
    if (row == 0 && showsProjectSummary())
        row = 1;
    return plan->createTasks(quint64(count), row);
}

bool VLTaskTableView::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    return plan->removeTasksAtRows({ rows.begin(), rows.end() });
}

void VLTaskTableView::didClickInButtonOfCell(VLTextGridCell *, qint64 row, qint64)
{
    VLProject *plan = project();
    VLTask *task = taskAtRow(row);
    if (!plan || !task)
        return;
    if (task->isExpanded())
        plan->collapseTasksAtRows({ row });
    else
        plan->expandTasksAtRows({ row });
    reloadData();
}

void VLTaskTableView::doubleClickedRow(qint64 row)
{
    if (taskAtRow(row) && m_inspectorHandler)
        m_inspectorHandler(QStringLiteral("VLTask"));
}

qint64 VLTaskTableView::rowIndexForInsertTasks() const
{
    qint64 row = VLEntryTables::insertRow(*this, false);
    if (row == 0 && showsProjectSummary())
        row = 1;
    return row;
}

void VLTaskTableView::fillEmptyTasksUpTo(qint64 row)
{
    const qint64 entries = entryCount();
    if (row > entries)
        addEntries(row - entries, entries);
}

qint64 VLTaskTableView::prepareInsertRow(bool below)
{
    if (!project())
        return -1;
    qint64 row = VLEntryTables::insertRow(*this, below);
    if (row == 0 && showsProjectSummary())
        row = 1;
    // The gap up to the row is filled at the end of the tasks, where the
    // project can put them.
    fillEmptyTasksUpTo(row);
    return row;
}
