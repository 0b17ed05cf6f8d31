// The presentation's views: the standard views and the current view, the
// user-defined views with undo, the views by name, the print settings, the
// archive of the views, and the current view's filter name and order.
#include "VLPresentation.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLCoding.h"
#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPrintInfo.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceSheetDisplayConfig.h"
#include "VLResourceUsageDisplayConfig.h"
#include "VLTask.h"
#include "VLTaskSheetDisplayConfig.h"
#include "VLTaskUsageViewDisplayConfig.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTrackingViewDisplayConfig.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <algorithm>
#include <functional>

// =====================================================================
// Views by name
// =====================================================================

VLContentViewDisplayConfig *VLPresentation::displayConfigForViewWithName(const QString &name) const
{
    return m_viewDisplayConfigs.value(name).get();
}

void VLPresentation::setDisplayConfigForViewWithName(
    const std::shared_ptr<VLContentViewDisplayConfig> &config, const QString &name)
{
    if (!config)
        return;
    config->setProject(&m_plan);
    m_viewDisplayConfigs.insert(name, config);
}

// =====================================================================
// Standard views and the current view
// =====================================================================

QStringList VLPresentation::standartViewNames()
{
    return { VLTaskGanttViewName, VLTaskGanttTrackingViewName, VLTaskNetworkDiagramViewName, VLTaskSheetViewName,
        VLTaskUsageViewName, VLResourceSheetViewName, VLResourceUsageViewName };
}

std::shared_ptr<VLContentViewDisplayConfig> VLPresentation::displayConfigWithStandardView(const QString &name)
{
    if (name == VLTaskGanttViewName)
        return std::make_shared<VLGanttViewDisplayConfig>(name, &m_plan);
    if (name == VLTaskGanttTrackingViewName)
        return std::make_shared<VLTrackingViewDisplayConfig>(name, &m_plan);
    if (name == VLTaskNetworkDiagramViewName)
        return std::make_shared<VLNetworkViewDisplayConfig>(name, &m_plan);
    if (name == VLTaskSheetViewName)
        return std::make_shared<VLTaskSheetDisplayConfig>(name, &m_plan);
    if (name == VLTaskUsageViewName)
        return std::make_shared<VLTaskUsageViewDisplayConfig>(name, &m_plan);
    if (name == VLResourceSheetViewName)
        return std::make_shared<VLResourceSheetDisplayConfig>(name, &m_plan);
    if (name == VLResourceUsageViewName)
        return std::make_shared<VLResourceUsageDisplayConfig>(name, &m_plan);
    return nullptr;
}

void VLPresentation::initStandartViews()
{
    for (const QString &name : standartViewNames())
        setDisplayConfigForViewWithName(displayConfigWithStandardView(name), name);
    // A cleared project starts over with fresh views.
    const VLContentViewDisplayConfig *config = currentConfig();
    m_plan.setShowsProjectSummary(config && config->showsProjectSummary());
}

VLContentViewDisplayConfig *VLPresentation::currentConfig() const
{
    return displayConfigForViewWithName(m_currentViewName);
}

void VLPresentation::setCurrentViewName(const QString &name)
{
    if (name == m_currentViewName)
        return;
    m_currentViewName = name;
    // The new view's own filter and order make its rows.
    m_plan.currentFilterDidChange();
    // Its graphs were last computed while another view was shown.
    updateSummaryGraphs();
    if (m_plan.document()) {
        // Showing another view of a saved plan is worth keeping, but alone
        // never asks for a save.
        if (m_plan.modes().registerUndo() && m_plan.document()->hasFileURL())
            m_plan.document()->updateChangeCount(VLDocumentChangeType::Discardable);
        m_plan.document()->invalidateRestorableState();
    }
    if (m_plan.modes().notify() && m_plan.document())
        m_plan.postDocumentNotification(VLCurrentViewDidChangeNotification);
}

void VLPresentation::_setCurrentViewName(const QString &name)
{
    if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
        const QString former = m_currentViewName;
        undoManager->registerUndo(&m_plan, [this, former]() { _setCurrentViewName(former); });
    }
    m_currentViewName = name;
    if (!currentConfig())
        return;
    m_plan.currentFilterDidChange();
    updateSummaryGraphs();
    if (m_plan.document())
        m_plan.postDocumentNotification(VLCurrentViewDidChangeNotification);
}

QStringList VLPresentation::localizedStandartViewNames()
{
    QStringList names;
    for (const QString &name : standartViewNames())
        names.append(localizedNameForView(name));
    return names;
}

QString VLPresentation::localizedNameForView(const QString &name)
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

void VLPresentation::addCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config, const QString &name)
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
        config->setProject(&m_plan);
        auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(config.get());
        if (grid && grid->customTableNames().isEmpty()) {
            grid->addCustomTable(VLLocalizedString(
                QStringLiteral("LocalizableStrings"), QStringLiteral("Table"), QStringLiteral("Table")));
            grid->setCurrentTableName(grid->customTableNames().constLast());
        }
    }
    m_customViewNames.append(unique);
    m_viewDisplayConfigs.insert(unique, config);
    if (m_plan.modes().registerUndo()) {
        if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
            undoManager->registerUndo(&m_plan, [this, config]() { _removeCustomView(config); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionAddCustomView"));
        }
    }
    if (m_plan.modes().notify() && m_plan.document())
        m_plan.postDocumentNotification(VLNumberOfViewsDidChangeNotification,
            { { VLDisplayConfigKey, QVariant::fromValue(config.get()) }, { VLActionKey, QStringLiteral("add") } });
}

void VLPresentation::forEachEntry(const std::function<void(VLEntry &, int)> &visit) const
{
    for (const auto &task : m_plan.tasks())
        visit(*task, 0);
    for (const auto &resource : m_plan.resources())
        visit(*resource, 1);
    for (const auto &assignment : m_plan.assignments())
        visit(*assignment, 2);
}

VLCustomViewUndoRecord VLPresentation::undoDictionaryForCustomView(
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

void VLPresentation::removeCustomView(const QString &name)
{
    const auto config = m_viewDisplayConfigs.value(name);
    // The standard views are never removed.
    if (!config || !m_customViewNames.contains(name))
        return;
    if (m_plan.modes().registerUndo()) {
        if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
            const VLCustomViewUndoRecord record = undoDictionaryForCustomView(config);
            undoManager->registerUndo(&m_plan, [this, record]() { _addCustomView(record); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionRemoveCustomView"));
        }
    }
    m_customViewNames.removeAll(name);
    m_viewDisplayConfigs.remove(name);
    forEachEntry([&name](VLEntry &entry, int) { entry.didRemoveCustomView(name); });
    if (m_currentViewName == name)
        setCurrentViewName(VLTaskGanttViewName);
    if (m_plan.modes().notify() && m_plan.document())
        m_plan.postDocumentNotification(
            VLNumberOfViewsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
}

void VLPresentation::_removeCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config)
{
    if (!config)
        return;
    const QString name = config->name();
    if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
        const VLCustomViewUndoRecord record = undoDictionaryForCustomView(config);
        undoManager->registerUndo(&m_plan, [this, record]() { _addCustomView(record); });
    }
    m_customViewNames.removeAll(name);
    m_viewDisplayConfigs.remove(name);
    forEachEntry([&name](VLEntry &entry, int) { entry.didRemoveCustomView(name); });
    if (m_currentViewName == name)
        setCurrentViewName(VLTaskGanttViewName);
    if (m_plan.document())
        m_plan.postDocumentNotification(
            VLNumberOfViewsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
}

void VLPresentation::_addCustomView(const VLCustomViewUndoRecord &record)
{
    const auto config = record.config;
    if (!config)
        return;
    if (VLUndoManager *undoManager = m_plan.documentUndoManager())
        undoManager->registerUndo(&m_plan, [this, config]() { _removeCustomView(config); });
    const QString name = config->name();
    m_customViewNames.insert(std::clamp<qsizetype>(record.position, 0, m_customViewNames.size()), name);
    m_viewDisplayConfigs.insert(name, config);
    for (const auto *entries : { &record.tasks, &record.resources, &record.assignments }) {
        for (const VLEntryStyleUndoDictionary &kept : *entries) {
            if (kept.entry)
                kept.entry->didAddCustomView(name, kept);
        }
    }
    if (m_plan.document())
        m_plan.postDocumentNotification(VLNumberOfViewsDidChangeNotification,
            { { VLDisplayConfigKey, QVariant::fromValue(config.get()) }, { VLActionKey, QStringLiteral("add") } });
}

bool VLPresentation::renameCustomViewWithName(const QString &oldName, QString &newName)
{
    // Only custom views have user names; a standard view keeps its own.
    if (oldName.trimmed().isEmpty() || newName.trimmed().isEmpty() || !m_customViewNames.contains(oldName)
        || !m_viewDisplayConfigs.contains(oldName))
        return false;
    // The view's own name counts as taken: renaming A to A gives "A 2".
    const QString chosen = uniqueName(newName, m_customViewNames + standartViewNames());
    if (m_plan.modes().registerUndo()) {
        if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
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
    if (m_plan.modes().notify() && m_plan.document())
        m_plan.postDocumentNotification(
            VLCustomViewDidRenameNotification, { { VLDisplayConfigKey, QVariant::fromValue(config.get()) } });
    return true;
}

void VLPresentation::_renameCustomViewWithName(const QString &oldName, const QString &newName, qsizetype position)
{
    const auto config = m_viewDisplayConfigs.value(oldName);
    if (!config || !m_customViewNames.contains(oldName))
        return;
    const qsizetype current = m_customViewNames.indexOf(oldName);
    if (VLUndoManager *undoManager = m_plan.documentUndoManager())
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
    if (m_plan.document())
        m_plan.postDocumentNotification(
            VLCustomViewDidRenameNotification, { { VLDisplayConfigKey, QVariant::fromValue(config.get()) } });
}

// =====================================================================
// Print settings
// =====================================================================

const std::shared_ptr<VLPrintInfo> &VLPresentation::printInfo()
{
    if (!m_printInfo && m_plan.document())
        m_printInfo = std::make_shared<VLPrintInfo>(m_plan.document());
    return m_printInfo;
}

void VLPresentation::setPrintInfo(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    const auto copyOf = [](const std::shared_ptr<VLPrintInfo> &info) { return info ? info->copy() : nullptr; };
    if (m_plan.modes().registerUndo()) {
        if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
            const auto former = copyOf(m_printInfo);
            undoManager->registerUndo(&m_plan, [this, former]() { _undoPrintInfoChange(former); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionProjectPrintInfoChange"));
        }
    }
    m_printInfo = copyOf(printInfo);
}

void VLPresentation::_undoPrintInfoChange(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
        const auto current = m_printInfo ? m_printInfo->copy() : nullptr;
        undoManager->registerUndo(&m_plan, [this, current]() { _undoPrintInfoChange(current); });
    }
    m_printInfo = printInfo;
}

// =====================================================================
// Archive of the views
// =====================================================================

void VLPresentation::saveViewsWithCoder(VLArchiveEncoder &coder) const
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

void VLPresentation::loadViewsWithCoder(VLArchiveDecoder &coder)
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
        config->setProject(&m_plan);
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
        printInfo->setDocument(m_plan.document());
        m_printInfo = printInfo;
    }
    m_plan.setShowsProjectSummary(currentConfig() && currentConfig()->showsProjectSummary());
}

// =====================================================================
// The current view's filter and order
// =====================================================================

QString VLPresentation::currentFilterName() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config ? config->currentFilterName() : QString();
}

void VLPresentation::setCurrentFilterName(const QString &name)
{
    if (VLContentViewDisplayConfig *config = currentConfig())
        config->setCurrentFilterName(name);
}

VLFilterType VLPresentation::currentViewFilterType() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config ? config->filterType() : VLNoFilterType;
}

bool VLPresentation::currentViewHasTables() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config && config->hasTables();
}

QStringList VLPresentation::orderByColumnNames() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config ? config->orderByColumnNames() : QStringList();
}

void VLPresentation::setOrderByColumnNames(const QStringList &order)
{
    if (VLContentViewDisplayConfig *config = currentConfig())
        config->setOrderByColumnNames(order);
}

void VLPresentation::clearOrderBy()
{
    if (VLContentViewDisplayConfig *config = currentConfig())
        config->clearOrderBy();
}

QStringList VLPresentation::currentViewOrder() const
{
    const VLContentViewDisplayConfig *config = currentConfig();
    return config && config->hasTables() ? config->orderByColumnNames() : QStringList();
}

void VLPresentation::clearCurrentFilterNameQuietly()
{
    if (VLContentViewDisplayConfig *config = currentConfig()) {
        VLUpdateScope quiet(config, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        config->setCurrentFilterName(QString());
    }
}

std::optional<bool> VLPresentation::currentViewShowsProjectSummary() const
{
    if (const VLContentViewDisplayConfig *config = currentConfig())
        return config->showsProjectSummary();
    return std::nullopt;
}

void VLPresentation::setCurrentViewShowsProjectSummaryQuietly(bool shows)
{
    if (VLContentViewDisplayConfig *config = currentConfig()) {
        VLUpdateScope quiet(config, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        config->setShowsProjectSummary(shows);
    }
}

// =====================================================================
// Timeline ranges
// =====================================================================

// The current view hears of a new range only when the document is not being
// read and the view follows the plan (a custom range stays as the user set it).
static bool shouldNotifyTimelineRange(const VLPresentation &presentation, const VLTimelineClientDisplayConfig *config)
{
    const VLDocument *document = presentation.plan().document();
    return document && document->didFinishLoading() && presentation.currentConfig() == config
        && config->customTimelineStartDate() == nullDate;
}

void VLPresentation::updateTimelineRangeAndNotifiy(bool notify)
{
    bool notified = false;
    for (const auto &config : m_viewDisplayConfigs) {
        auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(config.get());
        if (!timeline)
            continue;
        timeline->updateTimelineRange();
        if (notify && !notified && shouldNotifyTimelineRange(*this, timeline)) {
            m_plan.postDocumentNotification(VLTimelineRangeDidChangedNotification);
            notified = true;
        }
    }
}

void VLPresentation::notifyTimelineRangeUpdate()
{
    for (const auto &config : m_viewDisplayConfigs) {
        const auto *timeline = dynamic_cast<const VLTimelineClientDisplayConfig *>(config.get());
        if (timeline && shouldNotifyTimelineRange(*this, timeline)) {
            m_plan.postDocumentNotification(VLTimelineRangeDidChangedNotification);
            return;
        }
    }
}
