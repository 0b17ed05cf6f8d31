// The task table's rows: the plan's visible tasks, then the empty rows, and
// the reload protocol towards the partner view beside them.
#include "VLTasksView.h"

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

#include <QtWidgets/QApplication>

#include <cmath>
#include <iterator>

VLTasksView::VLTasksView(QWidget *parent)
    : VLEntryTableView(commandTable(), parent)
{
    m_linkMenu = VLEntryTables::commandMenu(
        this, VLEntryTables::taskLinkItems, std::size(VLEntryTables::taskLinkItems),
        [this](const QString &action, int tag) { performAction(action, tag, QApplication::keyboardModifiers()); },
        [this](const QString &action, int tag) { return validateAction(action, tag); });
}

VLTasksView::~VLTasksView() = default;

QString VLTasksView::pasteboardType() const
{
    return VLTaskPBoardType;
}

QString VLTasksView::entryIdIdentifier() const
{
    return QStringLiteral("VLTaskId");
}

bool VLTasksView::showsProjectSummary() const
{
    const VLProject *plan = project();
    return plan && plan->showsProjectSummary();
}

VLTask *VLTasksView::taskAtRow(qint64 row) const
{
    return dynamic_cast<VLTask *>(entryAtIndex(row));
}

VLEntry *VLTasksView::ownEntryAtRow(qint64 row) const
{
    return taskAtRow(row);
}

qint64 VLTasksView::visibleEntryCount() const
{
    const VLProject *plan = project();
    return plan ? plan->visibleTasks().size() : 0;
}

VLEntry *VLTasksView::entryAtPlanRow(qint64 planRow) const
{
    const VLProject *plan = project();
    return plan && planRow >= 0 && planRow < plan->visibleTasks().size() ? plan->visibleTasks().at(planRow).get()
                                                                          : nullptr;
}

std::set<qint64> VLTasksView::selectedTasks() const
{
    return { selectedEntries().begin(), selectedEntries().end() };
}

void VLTasksView::reloadData()
{
    VLProject *plan = project();
    if (!plan) {
        forgetRowsToMeasure();
        mutableRowInfos().clear();
        VLTableView::reloadData();
        return;
    }
    VLStyleManager *styles = styleManager();
    VLGridViewDisplayConfig *config = displayConfig();
    const QString viewName = config ? config->name() : QString();
    // The task table's only partner is the Gantt bar view: with one, every
    // row is drawn as a bar beside the table too.
    VLTableViewPartner *partner = partnerView();
    const bool barsVisible = partner != nullptr;
    const std::shared_ptr<VLStyle> normal = styles ? styles->standardStyleWithName(VLTaskTypeNormalKey) : nullptr;
    const QList<std::shared_ptr<VLTask>> &tasks = plan->visibleTasks();

    quint64 defaultHeight = normal ? quint64(normal->minimumTableRowHeight()) : defaultRowHeight();
    if (partner && normal)
        defaultHeight = quint64(normal->minimumRowHeight());
    setDefaultRowHeight(defaultHeight);
    partnerWillReloadWithCount(tasks.size(), true);

    const QColor attention = config ? config->attentionColor() : QColor();
    const bool indicateCritical = config && config->indicateCriticalTasks();
    // The bar style of a task's row, with the entry read from the record: it
    // also serves rows completed after this reload.
    const VLEntryTables::RowLayout::Prepare prepare
        = [viewName, barsVisible, indicateCritical, attention](
              VLRowInfo &info, const std::shared_ptr<VLStyle> &rowStyle) {
              auto *task = static_cast<VLTask *>(info.entry());
              if (!barsVisible)
                  return;
              std::shared_ptr<VLBarStyle> barStyle
                  = std::dynamic_pointer_cast<VLBarStyle>(task->barStyleForView(viewName));
              if (!barStyle && rowStyle)
                  barStyle = rowStyle->barStyle();
              // The row style's bar style is shared by every row of the
              // style: a critical task draws with its own copy in the
              // attention colour.
              if (barStyle && indicateCritical && task->critical()) {
                  barStyle = std::dynamic_pointer_cast<VLBarStyle>(barStyle->copyStyle());
                  barStyle->setAttentionColor(attention);
                  barStyle->setUseAttentionColor(true);
              }
              info.setBarStyle(barStyle);
          };
    // The layout outlives the reload when rows are left to complete.
    const auto layout = std::make_shared<VLEntryTables::RowLayout>(
        *this, mutableRowInfos(), tasks.size() + emptyRowCount, [this](qint64 row) { partnerDidProcessRow(row); });
    layout->measureEagerlyAtMost(eagerlyMeasuredRows);
    layout->completeEagerlyAtMost(eagerlyCompletedRows);
    for (const std::shared_ptr<VLTask> &task : tasks)
        layout->addEntryRow(task.get(), normal, barsVisible, prepare);
    layout->addEmptyRows(emptyRowCount, normal, defaultHeight, barsVisible,
        barsVisible && normal ? normal->barStyle() : nullptr);

    VLTableView::reloadData();
    if (const qint64 firstLight = layout->firstLightRow(); firstLight >= 0) {
        completeRowsLater(firstLight, [layout, normal, prepare](VLRowInfo &info, qint64 row) {
            layout->completeEntryRow(info, row, normal, prepare);
        });
    }
    partnerDidReload();
}

bool VLTasksView::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    // Nothing goes above the project summary task.
    if (row == 0 && showsProjectSummary())
        row = 1;
    return plan->createTasks(quint64(count), row);
}

bool VLTasksView::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    return plan->removeTasksAtRows({ rows.begin(), rows.end() });
}

void VLTasksView::didClickInButtonOfCell(VLTextGridCell *, qint64 row, qint64)
{
    VLProject *plan = project();
    VLTask *task = taskAtRow(row);
    if (!plan || !task)
        return;
    const qint64 planRow = projectRowAtOrBefore(row);
    if (task->isExpanded())
        plan->collapseTasksAtRows({ planRow });
    else
        plan->expandTasksAtRows({ planRow });
    reloadData();
}

qint64 VLTasksView::rowIndexForInsertTasks() const
{
    const qint64 row = VLEntryTables::insertRow(*this, false);
    return refusesEntriesAtRow(row) ? row + 1 : row;
}
