#include "VLCommons.h"
#include "VLDocument.h"
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLFilterDescription.h"
#include "VLFilterRuleItem.h"
#include "VLCoding.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLLocalizedString.h"
#include "VLOutlineWalk.h"
#include "VLResource.h"
#include "VLAssignment.h"
#include "VLSortDescriptor.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTaskWBSUndoObject.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLWBSMask.h"

#include <algorithm>
#include <functional>

namespace
{



// The text an entry shows in the column, for the text operators.
template<class Entry> QString entryText(const Entry &entry, const QString &column)
{
    const QVariant value = entry.valueForColumn(column);
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    return entry.stringValueForColumn(column, {});
}

template<class Entry> bool ruleMatches(const Entry &entry, const VLFilterRuleItem &rule)
{
    const QString column = rule.columnIdentifier();
    const QVariant other = rule.valueIsColumn()
        ? entry.valueForColumn(rule.value().template value<VLFilterColumnReference>().identifier)
        : rule.value();
    switch (rule.op()) {
    case VLFilterRuleItem::BeginsWith:
    case VLFilterRuleItem::Contains: {
        const QString wanted = !other.isValid() || other.isNull() ? QString() : other.toString();
        if (wanted.isEmpty())
            return false;
        const QString own = entryText(entry, column);
        return rule.op() == VLFilterRuleItem::BeginsWith ? own.startsWith(wanted, Qt::CaseInsensitive)
                                                         : own.contains(wanted, Qt::CaseInsensitive);
    }
    case VLFilterRuleItem::IsEqual:
    case VLFilterRuleItem::IsNotEqual:
    case VLFilterRuleItem::IsGreaterThan:
    case VLFilterRuleItem::IsGreaterThanOrEqualTo:
    case VLFilterRuleItem::IsLessThan:
    case VLFilterRuleItem::IsLessThanOrEqualTo: {
        const int result = entry.compareValue(other, column);
        switch (rule.op()) {
        case VLFilterRuleItem::IsEqual:
            return result == 0;
        case VLFilterRuleItem::IsNotEqual:
            return result != 0;
        case VLFilterRuleItem::IsGreaterThan:
            return result > 0;
        case VLFilterRuleItem::IsGreaterThanOrEqualTo:
            return result >= 0;
        case VLFilterRuleItem::IsLessThan:
            return result < 0;
        default:
            return result <= 0;
        }
    }
    default:
        return false;
    }
}

template<class Entry> bool passes(const Entry &entry, const VLFilterDescription &filter)
{
    qsizetype matches = 0;
    for (const auto &rule : filter.rules()) {
        if (ruleMatches(entry, *rule))
            ++matches;
    }
    return filter.filterOption() == 0 ? matches == filter.rules().size() : matches >= 1;
}

bool isProjectSummaryTask(const VLTask &task)
{
    return task.outlineLevel() == 0 && !task.summaryTask();
}

} // namespace

// The steps of this file's commands.
struct VLProject::ViewSteps {
    // The undo and redo of sorting the resources, and the tasks.
    static void _undoSortResources(VLProject &p, const QList<std::shared_ptr<VLResource>> &resources);
    static void _undoSortTasks(VLProject &p, const QList<std::shared_ptr<VLTask>> &tasks);
    // A copy of the mask and every task's level text, and putting them back
    // (which registers the present state as its inverse).
    static VLWBSMaskUndoRecord wbsMaskUndoRecord(VLProject &p);
    static void setWbsMaskForUndo(VLProject &p, const VLWBSMaskUndoRecord &record);
    static void _addChildsOfSummary(VLTask *summary, QList<VLTaskWBSUndoObject> &array);
    // The undo and redo of rebuilding WBS codes.
    static void _undoRebuildWbsCode(VLProject &p, const QList<VLTaskWBSUndoObject> &records);
};

// A change of the current view's settings made as part of another change:
// the configuration records and posts nothing of its own.
void VLProject::setShowsProjectSummary(bool shows)
{
    m_showsProjectSummary = shows;
    visibleRowsMayHaveChanged();
    m_presentation->setCurrentViewShowsProjectSummaryQuietly(shows);
}

// =====================================================================
// Filter sets
// =====================================================================

QList<std::shared_ptr<VLFilterDescription>> VLProject::filters() const
{
    const VLFilterType filterType = m_presentation->currentViewFilterType();
    if (filterType == VLFilterDescription::TaskFilter)
        return m_taskFilters.values();
    if (filterType == VLFilterDescription::ResourceFilter)
        return m_resourceFilters.values();
    return {};
}

VLFilterDescription *VLProject::currentFilter() const
{
    const QString name = m_presentation->currentFilterName();
    if (name.isEmpty())
        return nullptr;
    const VLFilterType filterType = m_presentation->currentViewFilterType();
    if (filterType == VLFilterDescription::TaskFilter)
        return m_taskFilters.value(name).get();
    if (filterType == VLFilterDescription::ResourceFilter)
        return m_resourceFilters.value(name).get();
    return nullptr;
}

void VLProject::initStandartFilters()
{
    m_taskFilters.clear();
    m_resourceFilters.clear();
    for (const QString &name : VLFilterDescription::standardTaskFilterNames())
        m_taskFilters.insert(name, VLFilterDescription::standardFilterWithName(name, this));
    for (const QString &name : VLFilterDescription::standardResourceFilterNames())
        m_resourceFilters.insert(name, VLFilterDescription::standardFilterWithName(name, this));
}

bool VLProject::_array(const QList<std::shared_ptr<VLFilterDescription>> &array, const VLFilterDescription *filter)
{
    if (!filter)
        return false;
    return std::any_of(array.cbegin(), array.cend(),
        [filter](const std::shared_ptr<VLFilterDescription> &other) { return other->name() == filter->name(); });
}

void VLProject::updateFiltersWithFiltersInArray(const QList<std::shared_ptr<VLFilterDescription>> &filters)
{
    const QList<std::shared_ptr<VLFilterDescription>> taskFilters = m_taskFilters.values();
    const QList<std::shared_ptr<VLFilterDescription>> resourceFilters = m_resourceFilters.values();

    if (m_modes.registerUndo()) {
        QList<std::shared_ptr<VLFilterDescription>> copies;
        for (const auto &filter : taskFilters)
            copies.append(filter->copy());
        for (const auto &filter : resourceFilters)
            copies.append(filter->copy());
        if (VLUndoManager *undoManager = documentUndoManager()) {
            undoManager->registerUndo(this, [this, copies]() { updateFiltersWithFiltersInArray(copies); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionProjectFilters"));
        }
    }

    bool currentFilterCleared = false;
    const auto dropMissing
        = [&](const QList<std::shared_ptr<VLFilterDescription>> &current, VLFilterMap &map, VLFilterType filterType) {
              for (const auto &filter : current) {
                  if (_array(filters, filter.get()))
                      continue;
                  if (m_presentation->currentViewFilterType() == filterType
                      && m_presentation->currentFilterName() == filter->name()) {
                      m_presentation->clearCurrentFilterNameQuietly();
                      currentFilterCleared = true;
                  }
                  map.remove(filter->name());
              }
          };
    dropMissing(taskFilters, m_taskFilters, VLFilterDescription::TaskFilter);
    dropMissing(resourceFilters, m_resourceFilters, VLFilterDescription::ResourceFilter);

    for (const auto &filter : filters) {
        VLFilterMap &map = filter->filterType() == VLFilterDescription::TaskFilter ? m_taskFilters : m_resourceFilters;
        if (const auto existing = map.value(filter->name()))
            existing->updateData(*filter);
        else
            map.insert(filter->name(), filter);
    }

    const bool hasCurrentFilter = currentFilter() != nullptr;
    if (currentFilterCleared || hasCurrentFilter)
        currentFilterDidChange();
    if (m_modes.notify() && m_document) {
        postDocumentNotification(VLNumberOfFiltersDidChangeNotification);
        if (currentFilterCleared || hasCurrentFilter)
            postDocumentNotification(VLCurrentFilterDidChangeNotification);
    }
}

void VLProject::currentFilterDidChange()
{
    visibleRowsMayHaveChanged();
    const VLFilterType filterType = m_presentation->currentViewFilterType();
    if (filterType == VLFilterDescription::TaskFilter)
        applyTaskFilter();
    else if (filterType == VLFilterDescription::ResourceFilter)
        applyResourceFilter();
}

void VLProject::filtersDidChange()
{
    visibleRowsMayHaveChanged();
    bool currentFilterCleared = false;
    if (currentFilter()) {
        currentFilterDidChange();
    } else if (!m_presentation->currentFilterName().isEmpty()) {
        // The view names a filter that the dialog removed: it shows all rows.
        m_presentation->clearCurrentFilterNameQuietly();
        currentFilterDidChange();
        currentFilterCleared = true;
    }
    if (m_modes.notify() && m_document) {
        postDocumentNotification(VLNumberOfFiltersDidChangeNotification);
        if (currentFilterCleared || currentFilter())
            postDocumentNotification(VLCurrentFilterDidChangeNotification);
    }
}

// =====================================================================
// Applying filters
// =====================================================================

bool VLProject::entryPassesFilter(const VLTask &task, const VLFilterDescription &filter)
{
    return passes(task, filter);
}

bool VLProject::entryPassesFilter(const VLResource &resource, const VLFilterDescription &filter)
{
    return passes(resource, filter);
}

void VLProject::applyTaskFilter()
{
    if (const std::optional<bool> shows = m_presentation->currentViewShowsProjectSummary())
        m_showsProjectSummary = *shows;
    m_visibleTasks.clear();
    for (const VLTaskPtr &task : std::as_const(m_tasks))
        task->setIsVisibleValue(false);
    VLTask *root = projectTask();
    if (!root)
        return;
    root->setIsVisibleValue(m_showsProjectSummary);
    root->setDrawRollupValue(false);
    if (m_showsProjectSummary)
        m_visibleTasks.append(m_tasks.first());
    else
        root->setIsExpanded(true);

    VLFilterDescription *filter = currentFilter();
    if (filter && filter->filterType() != VLFilterDescription::ResourceFilter)
        filter->loadParamData(m_filterValues, m_presentation->currentViewName());
    processChildTasksForTask(root);
}

void VLProject::processChildTasksForTask(VLTask *task)
{
    VLFilterDescription *filter = currentFilter();
    if (filter && filter->filterType() == VLFilterDescription::ResourceFilter)
        filter = nullptr;
    if (!filter && m_showsProjectSummary && m_visibleTasks.isEmpty() && !m_tasks.isEmpty())
        m_visibleTasks.append(m_tasks.first());
    // Without a filter only the children of expanded summaries are rows (and
    // those of the project task when its own row is hidden).
    VLTask *root = projectTask();
    const auto opens = [&](const VLTask &summary) {
        return filter || (&summary == root && !m_showsProjectSummary) || summary.isExpanded();
    };
    if (!opens(*task))
        return;
    const QStringList order = m_presentation->currentViewOrder();
    const auto sortedChildren = [&order](const VLTask &summary) {
        VLTaskList children = summary.childTasks();
        sortTaskList(children, order);
        return children;
    };
    walkOutlineBelow(task, sortedChildren, [&](const VLTask &, VLTask &child) {
        const VLTaskPtr row = child.shared_from_this();
        if (!filter) {
            child.setIsVisibleValue(true);
            m_visibleTasks.append(row);
        } else if (passes(child, *filter)) {
            if (filter->showSummaries())
                checkSummariesOfTask(&child);
            child.setIsVisibleValue(true);
            m_visibleTasks.append(row);
        }
        return child.summary() && opens(child);
    });
}

void VLProject::checkSummariesOfTask(VLTask *task)
{
    VLTask *summary = task ? task->summaryTask() : nullptr;
    // Every task the pass made visible is in visibleTasks, so the flag
    // answers membership without a search of the list.
    if (!summary || isProjectSummaryTask(*summary) || summary->isVisible())
        return;
    QList<VLTask *> chain;
    for (VLTask *up = summary; up && !isProjectSummaryTask(*up); up = up->summaryTask())
        chain.prepend(up);
    for (VLTask *up : std::as_const(chain)) {
        if (up->isVisible())
            continue;
        up->setIsVisibleValue(true);
        m_visibleTasks.append(up->shared_from_this());
    }
}

void VLProject::applyResourceFilter()
{
    updateResourceIds();
    VLFilterDescription *filter = currentFilter();
    if (filter && filter->filterType() == VLFilterDescription::TaskFilter)
        filter = nullptr;
    if (filter)
        filter->loadParamData(m_filterValues, m_presentation->currentViewName());
    m_visibleResources.clear();
    for (const auto &resource : std::as_const(m_resources)) {
        if (!filter || passes(*resource, *filter))
            m_visibleResources.append(resource);
    }
    sortVisibleResources(m_presentation->currentViewOrder());
}

// =====================================================================
// Sorting
// =====================================================================

void VLProject::sortVisibleResources(const QStringList &order)
{
    VLSortEntries(m_visibleResources, VLSortDescriptor::sortOrder(order, VLResourceId));
}

void VLProject::sortTaskList(QList<std::shared_ptr<VLTask>> &tasks, const QStringList &order)
{
    QList<VLSortDescriptor> descriptors = VLSortDescriptor::sortOrder(order, VLTaskId);
    for (VLSortDescriptor &descriptor : descriptors) {
        if (descriptor.column == VLTaskNameForDisclosure)
            descriptor.column = VLTaskName;
    }
    // The project summary task after every task whatever the keys. Blank
    // rows have no values but their IDs: they keep their place in the ID
    // order and come after the filled rows under any other key.
    const auto rank = [](const VLTask &task) { return isProjectSummaryTask(task) ? 1 : 0; };
    // Children are kept in ID order, the usual view order: a list already in
    // it is what the stable sort would give back, and checking it costs a
    // comparison of IDs per task where the sort reads every task's value.
    if (descriptors.size() == 1 && !descriptors.first().descending
        && (descriptors.first().column == VLTaskId || descriptors.first().column == VLEntryIdColumn)) {
        const auto inOrder = [&rank](const VLTaskPtr &a, const VLTaskPtr &b) {
            const int rankA = rank(*a);
            const int rankB = rank(*b);
            return rankA != rankB ? rankA < rankB : a->taskId() <= b->taskId();
        };
        if (std::adjacent_find(tasks.cbegin(), tasks.cend(), std::not_fn(inOrder)) == tasks.cend())
            return;
    }
    VLSortEntries(tasks, descriptors, rank);
}

void VLProject::sortResources(const QStringList &order)
{
    m_presentation->clearOrderBy();
    if (m_modes.registerUndo()) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const QList<std::shared_ptr<VLResource>> former = m_resources;
            undoManager->registerUndo(this, [this, former]() { ViewSteps::_undoSortResources(*this, former); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionSortResources"));
        }
    }
    QList<std::shared_ptr<VLResource>> sorted = m_resources;
    VLSortEntries(sorted, VLSortDescriptor::sortOrder(order, VLResourceId));
    m_resources = sorted;
    applyResourceFilter();
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

void VLProject::ViewSteps::_undoSortResources(VLProject &p, const QList<std::shared_ptr<VLResource>> &resources)
{
    if (VLUndoManager *undoManager = p.documentUndoManager()) {
        const QList<std::shared_ptr<VLResource>> current = p.m_resources;
        undoManager->registerUndo(&p, [&p, current]() { _undoSortResources(p, current); });
    }
    p.m_resources = resources;
    p.applyResourceFilter();
    if (p.m_document)
        p.postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

void VLProject::sortChildTasksForTask(VLTask *summary, const QStringList &order, QList<std::shared_ptr<VLTask>> &array) const
{
    if (!summary)
        return;
    const auto sortedChildren = [&order](const VLTask &task) {
        VLTaskList children = task.childTasks();
        sortTaskList(children, order);
        return children;
    };
    walkOutlineBelow(summary, sortedChildren, [&array](const VLTask &, VLTask &child) {
        array.append(child.shared_from_this());
        return child.summary();
    });
}

void VLProject::sortTasks(const QStringList &order)
{
    if (m_tasks.isEmpty())
        return;
    m_presentation->clearOrderBy();
    const QStringList effective = order.isEmpty() ? QStringList { VLTaskId + QStringLiteral("|asc") } : order;
    if (m_modes.registerUndo()) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const VLTaskList former = m_tasks;
            undoManager->registerUndo(this, [this, former]() { ViewSteps::_undoSortTasks(*this, former); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionSortTasks"));
        }
    }
    VLTaskList sorted;
    sorted.reserve(m_tasks.size());
    sorted.append(m_tasks.first());
    sortChildTasksForTask(m_tasks.first().get(), effective, sorted);
    m_tasks = sorted;
    m_modes.setNeedsRebuild(true);
    recalcProjectWithRootTask(nullptr, true);
    applyTaskFilter();
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::ViewSteps::_undoSortTasks(VLProject &p, const QList<std::shared_ptr<VLTask>> &tasks)
{
    if (VLUndoManager *undoManager = p.documentUndoManager()) {
        const VLTaskList current = p.m_tasks;
        undoManager->registerUndo(&p, [&p, current]() { _undoSortTasks(p, current); });
    }
    p.m_tasks = tasks;
    p.m_modes.setNeedsRebuild(true);
    p.recalcProjectWithRootTask(nullptr, true);
    p.applyTaskFilter();
    if (p.m_document)
        p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::sortVisibleTasks(const QStringList &)
{
    applyTaskFilter();
}

// =====================================================================
// WBS codes
// =====================================================================

VLWBSMaskUndoRecord VLProject::ViewSteps::wbsMaskUndoRecord(VLProject &p)
{
    VLWBSMaskUndoRecord record;
    record.mask = p.wbsMask()->copy();
    for (const VLTaskPtr &task : std::as_const(p.m_tasks)) {
        const QString levelText = task->wbsLevelString();
        record.levelTexts.insert(
            task->guid(), QVariantList { levelText.isNull() ? QVariant() : QVariant(levelText), task->wbsCode() });
    }
    return record;
}

void VLProject::setWbsMask(const VLWBSMask &mask, VLChangeOptions options)
{
    if (options.testFlag(VLChange::RegisterUndo)) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const VLWBSMaskUndoRecord record = ViewSteps::wbsMaskUndoRecord(*this);
            undoManager->registerUndo(this, [this, record]() { ViewSteps::setWbsMaskForUndo(*this, record); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionProjectWbsMaskChange"));
        }
    }
    VLWBSMask *own = wbsMask();
    own->updateValues(mask);
    // A mask edited apart from the project (or made without one) must not
    // take the project's mask away from its project.
    own->setProject(this);
    if (VLTask *root = projectTask())
        root->rebuildWbsCodes();
    if (options.testFlag(VLChange::Notify) && m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::ViewSteps::setWbsMaskForUndo(VLProject &p, const VLWBSMaskUndoRecord &record)
{
    if (VLUndoManager *undoManager = p.documentUndoManager()) {
        const VLWBSMaskUndoRecord current = wbsMaskUndoRecord(p);
        undoManager->registerUndo(&p, [&p, current]() { setWbsMaskForUndo(p, current); });
    }
    VLWBSMask *own = p.wbsMask();
    if (record.mask)
        own->updateValues(*record.mask);
    own->setProject(&p);
    // The level texts go back first: free-text levels regenerate from them.
    for (const VLTaskPtr &task : std::as_const(p.m_tasks)) {
        const auto found = record.levelTexts.constFind(task->guid());
        if (found != record.levelTexts.cend()) {
            const QVariant levelText = found->toList().value(0);
            task->setWbsLevelStringValue(levelText.isNull() ? QString() : levelText.toString());
        }
    }
    if (VLTask *root = p.projectTask())
        root->rebuildWbsCodes();
    // Then every recorded code and level as it was: a plan read without
    // codes, or with codes of its own, gets those back rather than the
    // mask's.
    for (const VLTaskPtr &task : std::as_const(p.m_tasks)) {
        const auto found = record.levelTexts.constFind(task->guid());
        if (found == record.levelTexts.cend())
            continue;
        const QVariantList kept = found->toList();
        task->setWbsLevelStringValue(kept.value(0).isNull() ? QString() : kept.value(0).toString());
        task->setWbsCodeValue(kept.value(1).toString());
    }
    if (p.m_document)
        p.postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::ViewSteps::_addChildsOfSummary(VLTask *summary, QList<VLTaskWBSUndoObject> &array)
{
    if (!summary)
        return;
    walkOutlineBelow(summary, [&array](const VLTask &, VLTask &child) {
        array.append(VLTaskWBSUndoObject(child.shared_from_this()));
        return child.summary();
    });
}

void VLProject::rebuildWbsCodeOfTasksAtRows(const std::set<qint64> &rows, bool includeSubtasks)
{
    QList<VLTaskWBSUndoObject> records;
    if (!rows.empty()) {
        std::set<qint64> work = rows;
        // Erasing the rows of descendants leaves the iterator valid: they
        // all come after the summary's own row.
        for (auto it = work.begin(); it != work.end(); ++it) {
            if (*it < 0 || *it >= m_visibleTasks.size())
                continue;
            const VLTaskPtr task = m_visibleTasks.at(*it);
            records.append(VLTaskWBSUndoObject(task));
            task->updateWbsCode();
            task->updateWbsLevel();
            if (includeSubtasks && task->summary()) {
                const qint64 row = *it;
                PlanSteps::_removeChildsOfSummary(*this, task.get(), work);
                it = work.find(row);
                ViewSteps::_addChildsOfSummary(task.get(), records);
                task->rebuildWbsCodes();
            }
        }
    } else {
        for (const VLTaskPtr &task : std::as_const(m_tasks))
            records.append(VLTaskWBSUndoObject(task));
        if (VLTask *root = projectTask())
            root->rebuildWbsCodes();
    }
    if (records.isEmpty())
        return;
    if (m_modes.registerUndo()) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            undoManager->registerUndo(this, [this, records]() { ViewSteps::_undoRebuildWbsCode(*this, records); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionTaskRebuildWBSCode"));
        }
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLTaskDidChangeNotification);
}

void VLProject::ViewSteps::_undoRebuildWbsCode(VLProject &p, const QList<VLTaskWBSUndoObject> &records)
{
    QList<VLTaskWBSUndoObject> current;
    current.reserve(records.size());
    for (const VLTaskWBSUndoObject &record : records)
        current.append(record.restore());
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, current]() { _undoRebuildWbsCode(p, current); });
    if (p.m_document)
        p.postDocumentNotification(VLTaskDidChangeNotification);
}
