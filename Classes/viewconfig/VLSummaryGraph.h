// One graph of the summary-graph area below a view's timeline: what it
// summarises (a summary task or a resource) and of which kind it is.
//
// The model today keeps graphs in their views and removes and restores them
// with the tasks and resources they show; their value series, periods and
// drawing data arrive with the graph computation.
#pragma once

#include <QtCore/QtGlobal>

#include <memory>

class VLContentViewDisplayConfig;
class VLResource;
class VLTask;

class VLSummaryGraph
{
public:
    enum Type : qint32 {
        TaskGraph = 0,
        ResourceGraph = 1,
        ResourceUsageGraph = 2,
        AutoResourceUsageGraph = 100,
    };

    explicit VLSummaryGraph(qint32 type = TaskGraph) : m_summaryGraphType(type) { }

    qint32 summaryGraphType() const { return m_summaryGraphType; }
    // Not owned: the task or resource is owned by the project, which removes
    // the graph before it lets the entry go.
    VLTask *summaryTask() const { return m_summaryTask; }
    void setSummaryTask(VLTask *task) { m_summaryTask = task; }
    VLResource *summaryResource() const { return m_summaryResource; }
    void setSummaryResource(VLResource *resource) { m_summaryResource = resource; }

private:
    qint32 m_summaryGraphType = TaskGraph;
    VLTask *m_summaryTask = nullptr;
    VLResource *m_summaryResource = nullptr;
};

// A graph taken out of a view with the task or resource it shows, and where
// it stood, so that undo puts it back in place.
struct VLSummaryGraphRecord {
    VLContentViewDisplayConfig *displayConfig = nullptr; // VLDisplayConfig
    quint64 graphIndex = 0; // VLGraphIndex
    std::shared_ptr<VLSummaryGraph> graph; // VLSummaryGraph
};
