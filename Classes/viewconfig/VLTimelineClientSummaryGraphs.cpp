// The summary-graph list of a timeline configuration: adding, removing and
// moving graphs with undo, the task-graph count, the area's visibility and
// height, the automatic resource-usage graph and the list's archive.
#include "VLTimelineClientDisplayConfig.h"

#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLSummaryGraph.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

namespace
{

const QString summaryGraphsKey = QStringLiteral("VLTimelineSummaryGraphs");
const QString summaryGraphsCountKey = QStringLiteral("VLTimelineSummaryGraphsCount");
const QString summaryGraphsAreaVisibleKey = QStringLiteral("VLTimelineSummaryGraphsAreaVisible");

bool isTaskGraph(const std::shared_ptr<VLSummaryGraph> &graph)
{
    return graph && graph->summaryGraphType() == VLSummaryGraph::TaskGraph;
}

bool isAutoGraph(const std::shared_ptr<VLSummaryGraph> &graph)
{
    return graph && graph->summaryGraphType() == VLSummaryGraph::AutoResourceUsageGraph;
}

} // namespace

// The steps and the notification of this file.
class VLTimelineSummaryGraphSupport
{
public:
    static void registerStep(VLTimelineClientDisplayConfig &config, std::function<void()> step, const char *actionKey)
    {
        VLUndoManager *manager = config.m_project ? config.m_project->undoManager() : nullptr;
        if (!manager)
            return;
        manager->registerUndo(&config, config.guardedUndoStep(std::move(step)));
        if (actionKey)
            manager->setActionName(
                VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QString::fromLatin1(actionKey)));
    }

    static void recompute(const VLTimelineClientDisplayConfig &config)
    {
        if (VLPresentation *presentation = VLPresentation::ofPlan(config.m_project))
            presentation->updateSummaryGraphs();
    }

    static void post(VLTimelineClientDisplayConfig &config)
    {
        if (!config.m_project)
            return;
        config.m_project->postDocumentNotification(VLNumberOfSummaryGraphsDidChangeNotifictaion,
            { { VLDisplayConfigKey, QVariant::fromValue(static_cast<VLContentViewDisplayConfig *>(&config)) } });
    }
};

using Support = VLTimelineSummaryGraphSupport;

std::shared_ptr<VLSummaryGraph> VLTimelineClientDisplayConfig::summaryGraphAtIndex(qsizetype index) const
{
    return m_summaryGraphs.value(index);
}

void VLTimelineClientDisplayConfig::setSummaryGraphAreaVisible(bool visible)
{
    if (visible == m_summaryGraphAreaVisible)
        return;
    if (m_registerUndo)
        Support::registerStep(
            *this, [this, visible] { setSummaryGraphAreaVisible(!visible); }, "VLUndoActionChangeSummaryGraphVisibility");
    m_summaryGraphAreaVisible = visible;
    if (m_notify && m_project)
        m_project->postDocumentNotification(VLDisplayConfigDidChangedNotification,
            { { VLChangedValueKey, summaryGraphsAreaVisibleKey } });
}

double VLTimelineClientDisplayConfig::summaryGraphAreaHeight() const
{
    if (m_summaryGraphs.isEmpty())
        return VLSummaryGraph::defaultLineHeight;
    double height = 0;
    for (const auto &graph : m_summaryGraphs)
        height += graph ? graph->lineHeight() : 0.0;
    return height;
}

double VLTimelineClientDisplayConfig::minimumSummaryGraphAreaHeight() const
{
    double height = 0;
    for (const auto &graph : m_summaryGraphs)
        height += graph ? graph->minimumLineHeight() : 0.0;
    return height;
}

void VLTimelineClientDisplayConfig::numberOfSummaryGraphsDidChange()
{
    m_summaryGraphCount = quint64(std::count_if(m_summaryGraphs.cbegin(), m_summaryGraphs.cend(), isTaskGraph));
}

std::shared_ptr<VLSummaryGraph> VLTimelineClientDisplayConfig::addSummaryGraphOfType(qint32 type, qsizetype index)
{
    auto graph = std::make_shared<VLSummaryGraph>(m_project, type);
    m_summaryGraphs.insert(std::clamp<qsizetype>(index, 0, m_summaryGraphs.size()), graph);
    if (isTaskGraph(graph))
        ++m_summaryGraphCount;
    Support::recompute(*this);
    if (m_registerUndo)
        Support::registerStep(*this, [this, graph] { _removeSummaryGraphForUndo(graph); }, "VLUndoActionAddSummaryGraph");
    if (m_notify)
        Support::post(*this);
    return graph;
}

void VLTimelineClientDisplayConfig::addSummaryGraph(const std::shared_ptr<VLSummaryGraph> &graph)
{
    if (!graph || m_summaryGraphs.contains(graph))
        return;
    m_summaryGraphs.append(graph);
    if (isTaskGraph(graph))
        ++m_summaryGraphCount;
    Support::recompute(*this);
    if (m_registerUndo)
        Support::registerStep(*this, [this, graph] { _removeSummaryGraphForUndo(graph); }, "VLUndoActionAddSummaryGraph");
    if (m_notify)
        Support::post(*this);
}

void VLTimelineClientDisplayConfig::removeSummaryGraph(const std::shared_ptr<VLSummaryGraph> &graph)
{
    const qsizetype index = m_summaryGraphs.indexOf(graph);
    if (index < 0)
        return;
    if (isAutoGraph(graph)) {
        hideAutoResourceUsageGraph();
        return;
    }
    if (m_registerUndo)
        Support::registerStep(
            *this, [this, graph, index] { _addSummaryGraphForUndo(graph, index); }, "VLUndoActionRemoveSummaryGraph");
    m_summaryGraphs.removeAt(index);
    if (isTaskGraph(graph))
        --m_summaryGraphCount;
    Support::recompute(*this);
    if (m_notify)
        Support::post(*this);
}

void VLTimelineClientDisplayConfig::removeSummaryGraphAtIndex(qsizetype index)
{
    if (index >= 0 && index < m_summaryGraphs.size())
        removeSummaryGraph(m_summaryGraphs.at(index));
}

void VLTimelineClientDisplayConfig::moveSummaryGraphAtIndex(qsizetype from, qsizetype to)
{
    const qsizetype count = m_summaryGraphs.size();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    m_summaryGraphs.move(from, to);
    if (m_registerUndo)
        Support::registerStep(*this, [this, from, to] { _moveSummaryGraphAtIndex(to, from); }, "VLUndoActionMoveSummaryGraph");
    if (m_notify)
        Support::post(*this);
}

void VLTimelineClientDisplayConfig::_addSummaryGraphForUndo(const std::shared_ptr<VLSummaryGraph> &graph, qsizetype index)
{
    Support::registerStep(*this, [this, graph] { _removeSummaryGraphForUndo(graph); }, nullptr);
    m_summaryGraphs.insert(std::clamp<qsizetype>(index, 0, m_summaryGraphs.size()), graph);
    if (isTaskGraph(graph))
        ++m_summaryGraphCount;
    Support::recompute(*this);
    Support::post(*this);
}

void VLTimelineClientDisplayConfig::_removeSummaryGraphForUndo(const std::shared_ptr<VLSummaryGraph> &graph)
{
    const qsizetype index = m_summaryGraphs.indexOf(graph);
    if (index < 0)
        return;
    Support::registerStep(*this, [this, graph, index] { _addSummaryGraphForUndo(graph, index); }, nullptr);
    if (isTaskGraph(graph))
        --m_summaryGraphCount;
    m_summaryGraphs.removeAt(index);
    Support::recompute(*this);
    Support::post(*this);
}

void VLTimelineClientDisplayConfig::_moveSummaryGraphAtIndex(qsizetype from, qsizetype to)
{
    const qsizetype count = m_summaryGraphs.size();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    m_summaryGraphs.move(from, to);
    Support::registerStep(*this, [this, from, to] { _moveSummaryGraphAtIndex(to, from); }, nullptr);
    if (m_notify)
        Support::post(*this);
}

// ---------------------------------------------------------------------------
// The automatic resource-usage graph

std::shared_ptr<VLSummaryGraph> VLTimelineClientDisplayConfig::autoResourceUsageGraph() const
{
    if (!m_autoResourceUsageGraphVisible)
        return nullptr;
    const auto found = std::find_if(m_summaryGraphs.cbegin(), m_summaryGraphs.cend(), isAutoGraph);
    return found == m_summaryGraphs.cend() ? nullptr : *found;
}

VLResource *VLTimelineClientDisplayConfig::currentAutoResource() const
{
    const auto found = std::find_if(m_summaryGraphs.cbegin(), m_summaryGraphs.cend(), isAutoGraph);
    return found == m_summaryGraphs.cend() ? nullptr : (*found)->autoResource();
}

void VLTimelineClientDisplayConfig::setCurrentAutoResource(VLResource *resource)
{
    const auto found = std::find_if(m_summaryGraphs.cbegin(), m_summaryGraphs.cend(), isAutoGraph);
    if (found != m_summaryGraphs.cend())
        (*found)->setAutoResource(resource);
}

void VLTimelineClientDisplayConfig::showAutoResourceUsageGraph(VLResource *resource)
{
    if (std::any_of(m_summaryGraphs.cbegin(), m_summaryGraphs.cend(), isAutoGraph))
        return;
    auto graph = std::make_shared<VLSummaryGraph>(m_project, VLSummaryGraph::AutoResourceUsageGraph);
    {
        const VLUpdateScope noUndo(graph.get(), VLUpdateMode::NoUndo);
        graph->setAutoResource(resource);
    }
    m_summaryGraphs.append(graph);
    Support::recompute(*this);
    m_autoResourceUsageGraphVisible = true;
    const bool showsArea = !m_summaryGraphAreaVisible;
    m_summaryGraphAreaVisible = true;
    // Undo also hides the area this showed, other graphs or not.
    if (m_registerUndo)
        Support::registerStep(*this, [this, graph, showsArea] {
            _removeAutoResourceUsageGraph(graph);
            if (showsArea)
                m_summaryGraphAreaVisible = false;
        }, "VLUndoActionAddSummaryGraph");
    if (m_notify)
        Support::post(*this);
}

void VLTimelineClientDisplayConfig::hideAutoResourceUsageGraph()
{
    const auto found = std::find_if(m_summaryGraphs.cbegin(), m_summaryGraphs.cend(), isAutoGraph);
    if (found == m_summaryGraphs.cend())
        return;
    const std::shared_ptr<VLSummaryGraph> graph = *found;
    const qsizetype index = found - m_summaryGraphs.cbegin();
    // Undo also puts back an area the user had hidden.
    const bool areaWasVisible = m_summaryGraphAreaVisible;
    if (m_registerUndo)
        Support::registerStep(*this, [this, graph, index, areaWasVisible] {
            _addAutoResourceUsageGraph(graph, index);
            m_summaryGraphAreaVisible = areaWasVisible;
        }, "VLUndoActionRemoveSummaryGraph");
    m_summaryGraphs.removeAt(index);
    m_autoResourceUsageGraphVisible = false;
    if (m_summaryGraphs.isEmpty())
        m_summaryGraphAreaVisible = false;
    if (m_notify)
        Support::post(*this);
}

void VLTimelineClientDisplayConfig::_addAutoResourceUsageGraph(const std::shared_ptr<VLSummaryGraph> &graph, qsizetype index)
{
    Support::registerStep(*this, [this, graph] { _removeAutoResourceUsageGraph(graph); }, nullptr);
    m_summaryGraphs.insert(std::clamp<qsizetype>(index, 0, m_summaryGraphs.size()), graph);
    Support::recompute(*this);
    m_autoResourceUsageGraphVisible = true;
    m_summaryGraphAreaVisible = true;
    Support::post(*this);
}

void VLTimelineClientDisplayConfig::_removeAutoResourceUsageGraph(const std::shared_ptr<VLSummaryGraph> &graph)
{
    const qsizetype index = m_summaryGraphs.indexOf(graph);
    if (index < 0)
        return;
    Support::registerStep(*this, [this, graph, index] { _addAutoResourceUsageGraph(graph, index); }, nullptr);
    m_summaryGraphs.removeAt(index);
    m_autoResourceUsageGraphVisible = false;
    if (m_summaryGraphs.isEmpty())
        m_summaryGraphAreaVisible = false;
    Support::post(*this);
}

// ---------------------------------------------------------------------------
// Archive

void VLTimelineClientDisplayConfig::encodeSummaryGraphs(VLArchiveEncoder &coder) const
{
    coder.encodeObjectList(summaryGraphsKey, m_summaryGraphs);
    coder.encodeInt64(summaryGraphsCountKey, qint64(m_summaryGraphCount));
    coder.encodeBool(summaryGraphsAreaVisibleKey, m_summaryGraphAreaVisible);
}

void VLTimelineClientDisplayConfig::initSummaryGraphs(VLArchiveDecoder &coder)
{
    m_summaryGraphs.clear();
    bool hasAutoGraph = false;
    for (const auto &graph : VLArchiveReading::objectList<VLSummaryGraph>(coder, summaryGraphsKey)) {
        if (m_summaryGraphs.contains(graph) || (isAutoGraph(graph) && hasAutoGraph))
            continue;
        hasAutoGraph = hasAutoGraph || isAutoGraph(graph);
        if (!graph->document())
            graph->setDocument(m_project);
        m_summaryGraphs.append(graph);
    }
    // The count is the list's, whatever the file says.
    numberOfSummaryGraphsDidChange();
    m_summaryGraphAreaVisible = VLArchiveReading::boolean(coder, summaryGraphsAreaVisibleKey).value_or(false);
    m_autoResourceUsageGraphVisible = hasAutoGraph;
}
