#include "VLProject.h"
#include "VLDocument.h"
#include "VLCommons.h"

#include "VLContentViewDisplayConfig.h"
#include "VLFilterDescription.h"
#include "VLFilterRuleItem.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLCoding.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLPrintInfo.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLOutlineWalk.h"
#include "VLResource.h"
#include "VLAssignment.h"
#include "VLResourceSheetDisplayConfig.h"
#include "VLResourceUsageDisplayConfig.h"
#include "VLSortDescriptor.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTaskSheetDisplayConfig.h"
#include "VLTaskUsageViewDisplayConfig.h"
#include "VLTaskWBSUndoObject.h"
#include "VLTrackingViewDisplayConfig.h"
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

// =====================================================================
// Standard views and the current view
// =====================================================================

QStringList VLProject::standartViewNames()
{
    return { VLTaskGanttViewName, VLTaskGanttTrackingViewName, VLTaskNetworkDiagramViewName, VLTaskSheetViewName,
        VLTaskUsageViewName, VLResourceSheetViewName, VLResourceUsageViewName };
}

std::shared_ptr<VLContentViewDisplayConfig> VLProject::displayConfigWithStandardView(const QString &name)
{
    if (name == VLTaskGanttViewName)
        return std::make_shared<VLGanttViewDisplayConfig>(name, this);
    if (name == VLTaskGanttTrackingViewName)
        return std::make_shared<VLTrackingViewDisplayConfig>(name, this);
    if (name == VLTaskNetworkDiagramViewName)
        return std::make_shared<VLNetworkViewDisplayConfig>(name, this);
    if (name == VLTaskSheetViewName)
        return std::make_shared<VLTaskSheetDisplayConfig>(name, this);
    if (name == VLTaskUsageViewName)
        return std::make_shared<VLTaskUsageViewDisplayConfig>(name, this);
    if (name == VLResourceSheetViewName)
        return std::make_shared<VLResourceSheetDisplayConfig>(name, this);
    if (name == VLResourceUsageViewName)
        return std::make_shared<VLResourceUsageDisplayConfig>(name, this);
    return nullptr;
}

void VLProject::initStandartViews()
{
    for (const QString &name : standartViewNames())
        setDisplayConfigForViewWithName(displayConfigWithStandardView(name), name);
    // A cleared project starts over with fresh views.
    const VLContentViewDisplayConfig *config = currentConfig();
    m_showsProjectSummary = config && config->showsProjectSummary();
}

VLContentViewDisplayConfig *VLProject::currentConfig() const
{
    return displayConfigForViewWithName(m_currentViewName);
}

void VLProject::setCurrentViewName(const QString &name)
{
    if (name == m_currentViewName)
        return;
    m_currentViewName = name;
    // The new view's own filter and order make its rows.
    currentFilterDidChange();
    // Its graphs were last computed while another view was shown.
    updateSummaryGraphs();
    if (m_document) {
        // Showing another view of a saved plan is worth keeping, but alone
        // never asks for a save.
        if (m_registerUndo && m_document->hasFileURL())
            m_document->updateChangeCount(VLDocumentChangeType::Discardable);
        m_document->invalidateRestorableState();
    }
    if (m_notify && m_document)
        postDocumentNotification(VLCurrentViewDidChangeNotification);
}

void VLProject::_setCurrentViewName(const QString &name)
{
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const QString former = m_currentViewName;
        undoManager->registerUndo(this, [this, former]() { _setCurrentViewName(former); });
    }
    m_currentViewName = name;
    if (!currentConfig())
        return;
    currentFilterDidChange();
    updateSummaryGraphs();
    if (m_document)
        postDocumentNotification(VLCurrentViewDidChangeNotification);
}

QStringList VLProject::localizedStandartViewNames()
{
    QStringList names;
    for (const QString &name : standartViewNames())
        names.append(localizedNameForView(name));
    return names;
}

QString VLProject::localizedNameForView(const QString &name)
{
    return VLLocalizedString(VLViewsStringTable, name, name);
}

// =====================================================================
// User-defined views
// =====================================================================

namespace
{

// A name the list does not hold yet: the name itself, else "name 2", …
QString uniqueName(const QString &name, const QStringList &taken)
{
    QString unique = name;
    for (qint64 number = 2; taken.contains(unique); ++number)
        unique = QStringLiteral("%1 %2").arg(name).arg(number);
    return unique;
}

} // namespace

void VLProject::addCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config, const QString &name)
{
    if (!config)
        return;
    // A custom view shares the registry with the standard views: it may not
    // take a standard view's name, nor stand under two names.
    const QStringList taken = m_customViewNames + standartViewNames();
    const QString unique = uniqueName(name, taken);
    {
        VLUpdateScope quiet(config.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        config->setIsCustomView(true);
        config->setName(unique);
        config->setProject(this);
        auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(config.get());
        if (grid && grid->customTableNames().isEmpty()) {
            grid->addCustomTable(
                VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Table"), QStringLiteral("Table")));
            grid->setCurrentTableName(grid->customTableNames().constLast());
        }
    }
    m_customViewNames.append(unique);
    m_viewDisplayConfigs.insert(unique, config);
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            undoManager->registerUndo(this, [this, config]() { _removeCustomView(config); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionAddCustomView"));
        }
    }
    if (m_notify && m_document)
        postDocumentNotification(VLNumberOfViewsDidChangeNotification,
            { { VLDisplayConfigKey, QVariant::fromValue(config.get()) }, { VLActionKey, QStringLiteral("add") } });
}

void VLProject::forEachEntry(const std::function<void(VLEntry &, int)> &visit) const
{
    for (const auto &task : m_tasks)
        visit(*task, 0);
    for (const auto &resource : m_resources)
        visit(*resource, 1);
    for (const auto &assignment : m_assignments)
        visit(*assignment, 2);
}

VLCustomViewUndoRecord VLProject::undoDictionaryForCustomView(
    const std::shared_ptr<VLContentViewDisplayConfig> &config) const
{
    VLCustomViewUndoRecord record;
    record.config = config;
    if (!config)
        return record;
    const QString name = config->name();
    record.position = m_customViewNames.indexOf(name);
    VLEntryStyleUndoArray *kept[] = { &record.tasks, &record.resources, &record.assignments };
    forEachEntry([&](VLEntry &entry, int kind) { entry.willRemoveCustomView(name, *kept[kind]); });
    return record;
}

void VLProject::removeCustomView(const QString &name)
{
    const auto config = m_viewDisplayConfigs.value(name);
    // The standard views are never removed.
    if (!config || !m_customViewNames.contains(name))
        return;
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const VLCustomViewUndoRecord record = undoDictionaryForCustomView(config);
            undoManager->registerUndo(this, [this, record]() { _addCustomView(record); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionRemoveCustomView"));
        }
    }
    m_customViewNames.removeAll(name);
    m_viewDisplayConfigs.remove(name);
    forEachEntry([&name](VLEntry &entry, int) { entry.didRemoveCustomView(name); });
    if (m_currentViewName == name)
        setCurrentViewName(VLTaskGanttViewName);
    if (m_notify && m_document)
        postDocumentNotification(VLNumberOfViewsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
}

void VLProject::_removeCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config)
{
    if (!config)
        return;
    const QString name = config->name();
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const VLCustomViewUndoRecord record = undoDictionaryForCustomView(config);
        undoManager->registerUndo(this, [this, record]() { _addCustomView(record); });
    }
    m_customViewNames.removeAll(name);
    m_viewDisplayConfigs.remove(name);
    forEachEntry([&name](VLEntry &entry, int) { entry.didRemoveCustomView(name); });
    if (m_currentViewName == name)
        setCurrentViewName(VLTaskGanttViewName);
    if (m_document)
        postDocumentNotification(VLNumberOfViewsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
}

void VLProject::_addCustomView(const VLCustomViewUndoRecord &record)
{
    const auto config = record.config;
    if (!config)
        return;
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(this, [this, config]() { _removeCustomView(config); });
    const QString name = config->name();
    m_customViewNames.insert(std::clamp<qsizetype>(record.position, 0, m_customViewNames.size()), name);
    m_viewDisplayConfigs.insert(name, config);
    for (const auto *entries : { &record.tasks, &record.resources, &record.assignments }) {
        for (const VLEntryStyleUndoDictionary &kept : *entries) {
            if (kept.entry)
                kept.entry->didAddCustomView(name, kept);
        }
    }
    if (m_document)
        postDocumentNotification(VLNumberOfViewsDidChangeNotification,
            { { VLDisplayConfigKey, QVariant::fromValue(config.get()) }, { VLActionKey, QStringLiteral("add") } });
}

bool VLProject::renameCustomViewWithName(const QString &oldName, QString &newName)
{
    // Only custom views have user names; a standard view keeps its own.
    if (oldName.trimmed().isEmpty() || newName.trimmed().isEmpty() || !m_customViewNames.contains(oldName)
        || !m_viewDisplayConfigs.contains(oldName))
        return false;
    // The view's own name counts as taken: renaming A to A gives "A 2".
    const QString chosen = uniqueName(newName, m_customViewNames + standartViewNames());
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const qsizetype position = m_customViewNames.indexOf(oldName);
            undoManager->registerUndo(
                this, [this, chosen, oldName, position]() { _renameCustomViewWithName(chosen, oldName, position); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionRenameCustomView"));
        }
    }
    const auto config = m_viewDisplayConfigs.take(oldName);
    m_customViewNames.removeAll(oldName);
    config->setName(chosen);
    m_customViewNames.append(chosen);
    m_viewDisplayConfigs.insert(chosen, config);
    newName = chosen;
    if (m_currentViewName == oldName)
        m_currentViewName = chosen;
    forEachEntry([&](VLEntry &entry, int) { entry.didRenameCustomView(oldName, chosen); });
    if (m_notify && m_document)
        postDocumentNotification(
            VLCustomViewDidRenameNotification, { { VLDisplayConfigKey, QVariant::fromValue(config.get()) } });
    return true;
}

void VLProject::_renameCustomViewWithName(const QString &oldName, const QString &newName, qsizetype position)
{
    const auto config = m_viewDisplayConfigs.value(oldName);
    if (!config || !m_customViewNames.contains(oldName))
        return;
    const qsizetype current = m_customViewNames.indexOf(oldName);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(
            this, [this, oldName, newName, current]() { _renameCustomViewWithName(newName, oldName, current); });
    m_viewDisplayConfigs.remove(oldName);
    m_customViewNames.removeAll(oldName);
    config->setName(newName);
    if (position < 0 || position > m_customViewNames.size())
        position = m_customViewNames.size();
    m_customViewNames.insert(position, newName);
    m_viewDisplayConfigs.insert(newName, config);
    if (m_currentViewName == oldName)
        m_currentViewName = newName;
    forEachEntry([&](VLEntry &entry, int) { entry.didRenameCustomView(oldName, newName); });
    if (m_document)
        postDocumentNotification(
            VLCustomViewDidRenameNotification, { { VLDisplayConfigKey, QVariant::fromValue(config.get()) } });
}

// =====================================================================
// Print settings
// =====================================================================

const std::shared_ptr<VLPrintInfo> &VLProject::printInfo()
{
    if (!m_printInfo && m_document)
        m_printInfo = std::make_shared<VLPrintInfo>(m_document);
    return m_printInfo;
}

void VLProject::setPrintInfo(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    const auto copyOf = [](const std::shared_ptr<VLPrintInfo> &info) { return info ? info->copy() : nullptr; };
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const auto former = copyOf(m_printInfo);
            undoManager->registerUndo(this, [this, former]() { _undoPrintInfoChange(former); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionProjectPrintInfoChange"));
        }
    }
    m_printInfo = copyOf(printInfo);
}

void VLProject::_undoPrintInfoChange(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const auto current = m_printInfo ? m_printInfo->copy() : nullptr;
        undoManager->registerUndo(this, [this, current]() { _undoPrintInfoChange(current); });
    }
    m_printInfo = printInfo;
}

// =====================================================================
// Archive of the views
// =====================================================================

void VLProject::saveViewsWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeStringList(VLProjectCustomViewNamesKey, m_customViewNames);
    QVariantMap configs;
    for (auto config = m_viewDisplayConfigs.cbegin(); config != m_viewDisplayConfigs.cend(); ++config)
        configs.insert(config.key(), VLCoding::toVariant(config.value()));
    coder.encodeVariant(VLProjectDisplayConfigsKey, configs);
    coder.encodeString(VLProjectCurrentViewNameKey, m_currentViewName);
    if (m_printInfo)
        coder.encodeObject(VLProjectPrintInfoKey, m_printInfo);
}

void VLProject::loadViewsWithCoder(VLArchiveDecoder &coder)
{
    const QVariantMap archived = coder.decodeVariant(VLProjectDisplayConfigsKey).toMap();
    QHash<QString, std::shared_ptr<VLContentViewDisplayConfig>> configs;
    for (auto entry = archived.cbegin(); entry != archived.cend(); ++entry) {
        const auto config = VLCoding::fromVariant<VLContentViewDisplayConfig>(entry.value());
        if (!config)
            continue;
        // The registry's key is the view's name.
        VLUpdateScope quiet(config.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        config->setName(entry.key());
        config->setProject(this);
        configs.insert(entry.key(), config);
    }
    // Every standard view is there, of its own kind, whatever the file held.
    for (const QString &name : standartViewNames()) {
        const auto stored = configs.value(name);
        const auto fresh = displayConfigWithStandardView(name);
        if (!stored || typeid(*stored) != typeid(*fresh) || stored->isCustomView())
            configs.insert(name, fresh);
    }
    QStringList customNames;
    for (const QVariant &name : coder.decodeVariant(VLProjectCustomViewNamesKey).toList()) {
        const QString view = name.toString();
        const auto config = configs.value(view);
        if (config && !standartViewNames().contains(view) && !customNames.contains(view)) {
            config->setIsCustomView(true);
            customNames.append(view);
        }
    }
    // Configurations neither standard nor listed as custom views are dropped.
    for (auto config = configs.begin(); config != configs.end();) {
        if (standartViewNames().contains(config.key()) || customNames.contains(config.key()))
            ++config;
        else
            config = configs.erase(config);
    }
    m_viewDisplayConfigs = configs;
    m_customViewNames = customNames;
    const QVariant current = coder.decodeVariant(VLProjectCurrentViewNameKey);
    m_currentViewName = m_viewDisplayConfigs.contains(current.toString()) ? current.toString() : VLTaskGanttViewName;
    if (const auto printInfo = VLCoding::fromVariant<VLPrintInfo>(coder.decodeVariant(VLProjectPrintInfoKey))) {
        printInfo->setDocument(m_document);
        m_printInfo = printInfo;
    }
    m_showsProjectSummary = currentConfig() && currentConfig()->showsProjectSummary();
}

// =====================================================================
// The current view's filter and order
// =====================================================================

QString VLProject::currentFilterName() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config ? config->currentFilterName() : QString();
}

void VLProject::setCurrentFilterName(const QString &name)
{
    if (VLContentViewDisplayConfig *config = currentConfig())
        config->setCurrentFilterName(name);
}

qint32 VLProject::currentViewFilterType() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config ? config->filterType() : 0;
}

bool VLProject::currentViewHasTables() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config && config->hasTables();
}

QStringList VLProject::orderByColumnNames() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config ? config->orderByColumnNames() : QStringList();
}

void VLProject::setOrderByColumnNames(const QStringList &order)
{
    if (VLContentViewDisplayConfig *config = currentConfig())
        config->setOrderByColumnNames(order);
}

void VLProject::clearOrderBy()
{
    if (VLContentViewDisplayConfig *config = currentConfig())
        config->clearOrderBy();
}

// A change of the current view's settings made as part of another change:
// the configuration records and posts nothing of its own.
template<class Change> static void changeQuietly(VLContentViewDisplayConfig *config, Change change)
{
    VLUpdateScope quiet(config, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    change(config);
}

void VLProject::setShowsProjectSummary(bool shows)
{
    m_showsProjectSummary = shows;
    if (VLContentViewDisplayConfig *config = currentConfig())
        changeQuietly(config, [shows](VLContentViewDisplayConfig *c) { c->setShowsProjectSummary(shows); });
}

QStringList VLProject::currentViewOrder() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config && config->hasTables() ? config->orderByColumnNames() : QStringList();
}

static void clearCurrentFilterNameQuietly(VLContentViewDisplayConfig *config)
{
    changeQuietly(config, [](VLContentViewDisplayConfig *c) { c->setCurrentFilterName(QString()); });
}

// =====================================================================
// Filter sets
// =====================================================================

QList<std::shared_ptr<VLFilterDescription>> VLProject::filters() const
{
    const qint32 filterType = currentViewFilterType();
    if (filterType == VLFilterDescription::TaskFilter)
        return m_taskFilters.values();
    if (filterType == VLFilterDescription::ResourceFilter)
        return m_resourceFilters.values();
    return {};
}

VLFilterDescription *VLProject::currentFilter() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    if (!config || config->currentFilterName().isEmpty())
        return nullptr;
    if (config->filterType() == VLFilterDescription::TaskFilter)
        return m_taskFilters.value(config->currentFilterName()).get();
    if (config->filterType() == VLFilterDescription::ResourceFilter)
        return m_resourceFilters.value(config->currentFilterName()).get();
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

    if (m_registerUndo) {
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
    const auto dropMissing = [&](const QList<std::shared_ptr<VLFilterDescription>> &current, VLFilterMap &map,
                                 qint32 filterType) {
        for (const auto &filter : current) {
            if (_array(filters, filter.get()))
                continue;
            VLContentViewDisplayConfig *config = currentConfig();
            if (config && config->filterType() == filterType && config->currentFilterName() == filter->name()) {
                clearCurrentFilterNameQuietly(config);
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
    if (m_notify && m_document) {
        postDocumentNotification(VLNumberOfFiltersDidChangeNotification);
        if (currentFilterCleared || hasCurrentFilter)
            postDocumentNotification(VLCurrentFilterDidChangeNotification);
    }
}

void VLProject::currentFilterDidChange()
{
    const qint32 filterType = currentViewFilterType();
    if (filterType == VLFilterDescription::TaskFilter)
        applyTaskFilter();
    else if (filterType == VLFilterDescription::ResourceFilter)
        applyResourceFilter();
}

void VLProject::filtersDidChange()
{
    bool currentFilterCleared = false;
    if (currentFilter()) {
        currentFilterDidChange();
    } else if (!currentFilterName().isEmpty()) {
        // The view names a filter that the dialog removed: it shows all rows.
        clearCurrentFilterNameQuietly(currentConfig());
        currentFilterDidChange();
        currentFilterCleared = true;
    }
    if (m_notify && m_document) {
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
    if (const VLContentViewDisplayConfig *config = currentConfig())
        m_showsProjectSummary = config->showsProjectSummary();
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
        filter->loadParamData(m_filterValues, m_currentViewName);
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
    const QStringList order = currentViewOrder();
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
        filter->loadParamData(m_filterValues, m_currentViewName);
    m_visibleResources.clear();
    for (const auto &resource : std::as_const(m_resources)) {
        if (!filter || passes(*resource, *filter))
            m_visibleResources.append(resource);
    }
    sortVisibleResources(currentViewOrder());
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
    clearOrderBy();
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const QList<std::shared_ptr<VLResource>> former = m_resources;
            undoManager->registerUndo(this, [this, former]() { _undoSortResources(former); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionSortResources"));
        }
    }
    QList<std::shared_ptr<VLResource>> sorted = m_resources;
    VLSortEntries(sorted, VLSortDescriptor::sortOrder(order, VLResourceId));
    m_resources = sorted;
    applyResourceFilter();
    if (m_notify && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

void VLProject::_undoSortResources(const QList<std::shared_ptr<VLResource>> &resources)
{
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const QList<std::shared_ptr<VLResource>> current = m_resources;
        undoManager->registerUndo(this, [this, current]() { _undoSortResources(current); });
    }
    m_resources = resources;
    applyResourceFilter();
    if (m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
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
    clearOrderBy();
    const QStringList effective = order.isEmpty() ? QStringList { VLTaskId + QStringLiteral("|asc") } : order;
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const VLTaskList former = m_tasks;
            undoManager->registerUndo(this, [this, former]() { _undoSortTasks(former); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionSortTasks"));
        }
    }
    VLTaskList sorted;
    sorted.reserve(m_tasks.size());
    sorted.append(m_tasks.first());
    sortChildTasksForTask(m_tasks.first().get(), effective, sorted);
    m_tasks = sorted;
    m_needsRebuild = true;
    recalcProjectWithRootTask(nullptr, true);
    applyTaskFilter();
    if (m_notify && m_document)
        postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::_undoSortTasks(const QList<std::shared_ptr<VLTask>> &tasks)
{
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const VLTaskList current = m_tasks;
        undoManager->registerUndo(this, [this, current]() { _undoSortTasks(current); });
    }
    m_tasks = tasks;
    m_needsRebuild = true;
    recalcProjectWithRootTask(nullptr, true);
    applyTaskFilter();
    if (m_document)
        postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::sortVisibleTasks(const QStringList &)
{
    applyTaskFilter();
}

// =====================================================================
// WBS codes
// =====================================================================

VLWBSMaskUndoRecord VLProject::wbsMaskUndoRecord()
{
    VLWBSMaskUndoRecord record;
    record.mask = wbsMask()->copy();
    for (const VLTaskPtr &task : std::as_const(m_tasks)) {
        const QString levelText = task->wbsLevelString();
        record.levelTexts.insert(task->guid(), levelText.isNull() ? QVariant() : QVariant(levelText));
    }
    return record;
}

void VLProject::setWbsMask(const VLWBSMask &mask, VLChangeOptions options)
{
    if (options.testFlag(VLChange::RegisterUndo)) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const VLWBSMaskUndoRecord record = wbsMaskUndoRecord();
            undoManager->registerUndo(this, [this, record]() { setWbsMaskForUndo(record); });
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

void VLProject::setWbsMaskForUndo(const VLWBSMaskUndoRecord &record)
{
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const VLWBSMaskUndoRecord current = wbsMaskUndoRecord();
        undoManager->registerUndo(this, [this, current]() { setWbsMaskForUndo(current); });
    }
    VLWBSMask *own = wbsMask();
    if (record.mask)
        own->updateValues(*record.mask);
    own->setProject(this);
    // The level texts go back first: free-text levels regenerate from them,
    // so their codes come back as they were.
    for (const VLTaskPtr &task : std::as_const(m_tasks)) {
        const auto found = record.levelTexts.constFind(task->guid());
        if (found != record.levelTexts.cend())
            task->setWbsLevelStringValue(found->isNull() ? QString() : found->toString());
    }
    if (VLTask *root = projectTask())
        root->rebuildWbsCodes();
    if (m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::_addChildsOfSummary(VLTask *summary, QList<VLTaskWBSUndoObject> &array) const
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
                _removeChildsOfSummary(task.get(), work);
                it = work.find(row);
                _addChildsOfSummary(task.get(), records);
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
    if (m_registerUndo) {
        if (VLUndoManager *undoManager = documentUndoManager()) {
            undoManager->registerUndo(this, [this, records]() { _undoRebuildWbsCode(records); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionTaskRebuildWBSCode"));
        }
    }
    if (m_notify && m_document)
        postDocumentNotification(VLTaskDidChangeNotification);
}

void VLProject::_undoRebuildWbsCode(const QList<VLTaskWBSUndoObject> &records)
{
    QList<VLTaskWBSUndoObject> current;
    current.reserve(records.size());
    for (const VLTaskWBSUndoObject &record : records)
        current.append(record.restore());
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(this, [this, current]() { _undoRebuildWbsCode(current); });
    if (m_document)
        postDocumentNotification(VLTaskDidChangeNotification);
}
