// The display configuration of every view that draws a timescale beside its
// table (Gantt, tracking Gantt, task and resource usage): the visible date
// range, automatic or custom, the bottom tier's unit and column span, and the
// summary graphs shown below the chart.
//
// Label formats, tier presets, zoom, the grid toggles and the archive arrive
// with the timescale views; this holds what the project's recalculation and
// editing rely on.
#pragma once

#include "VLDateTime.h"
#include "VLGridViewDisplayConfig.h"

#include <QtCore/QList>

#include <array>
#include <memory>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLResource;
class VLSummaryGraph;

inline const QString VLNumberOfSummaryGraphsDidChangeNotifictaion = QStringLiteral("VLNumberOfSummaryGraphsDidChange");

class VLTimelineClientDisplayConfig : public VLGridViewDisplayConfig
{
public:
    VLTimelineClientDisplayConfig(const QString &name, VLProject *project);
    ~VLTimelineClientDisplayConfig() override;

    bool hasTimeline() const override { return true; }
    void setProject(VLProject *project) override;

    // Recomputes the timeline and summaries ranges from the project's
    // effective range, or from the custom range when one is set.
    virtual void updateTimelineRange();
    // Sets the custom range, or makes the range automatic when either date is
    // nullDate; one undo step.
    void setTimelineRangeFromDate(VLDateTime start, VLDateTime finish);

    VLDateTime timelineStartDate() const { return m_timelineStartDate; }
    VLDateTime timelineFinishDate() const { return m_timelineFinishDate; }
    VLDateTime customTimelineStartDate() const { return m_customTimelineStartDate; }
    VLDateTime customTimelineFinishDate() const { return m_customTimelineFinishDate; }
    VLDateTime summariesStartDate() const { return m_summariesStartDate; }
    VLDateTime summariesFinishDate() const { return m_summariesFinishDate; }

    // Units of the three tiers, top to bottom: 0 year, 1 quarter, 2 month,
    // 3 week, 4 day, 5 hour, 6 minute.
    const std::array<qint32, 3> &timelineUnitType() const { return m_timelineUnitType; }
    void setTimelineUnitTypes(const std::array<qint32, 3> &units);
    quint64 timelineTileFactor() const { return m_timelineTileFactor; }
    void setTimelineTileFactor(quint64 factor);
    quint64 timelinePrefix() const { return m_timelinePrefix; }
    quint64 timelineSuffix() const { return m_timelineSuffix; }

    // Summary graphs, top to bottom (VLTimelineClientSummaryGraphs.cpp).
    // Adding, removing and moving graphs registers undo while registerUndo
    // is on, has the project recompute the current view's graphs and posts
    // VLNumberOfSummaryGraphsDidChangeNotifictaion while notify is on.
    QList<std::shared_ptr<VLSummaryGraph>> &summaryGraphs() { return m_summaryGraphs; }
    const QList<std::shared_ptr<VLSummaryGraph>> &summaryGraphs() const { return m_summaryGraphs; }
    std::shared_ptr<VLSummaryGraph> summaryGraphAtIndex(qsizetype index) const;
    bool summaryGraphAreaVisible() const { return m_summaryGraphAreaVisible; }
    // Undoable.
    void setSummaryGraphAreaVisible(bool visible);
    // The line heights of all graphs; 50 for an empty area.
    double summaryGraphAreaHeight() const;
    double minimumSummaryGraphAreaHeight() const;
    // The number of task graphs in the list.
    quint64 numberOfSummaryGraphs() const { return m_summaryGraphCount; }
    void numberOfSummaryGraphsDidChange();
    std::shared_ptr<VLSummaryGraph> addSummaryGraphOfType(qint32 type, qsizetype index);
    void addSummaryGraph(const std::shared_ptr<VLSummaryGraph> &graph);
    // The automatic graph is hidden instead.
    void removeSummaryGraph(const std::shared_ptr<VLSummaryGraph> &graph);
    void removeSummaryGraphAtIndex(qsizetype index);
    void moveSummaryGraphAtIndex(qsizetype from, qsizetype to);
    // The automatic resource-usage graph: at most one in the list, which
    // follows the resource selected in the resource library.
    bool autoResourceUsageGraphVisible() const { return m_autoResourceUsageGraphVisible; }
    void setAutoResourceUsageGraphVisible(bool visible) { m_autoResourceUsageGraphVisible = visible; }
    std::shared_ptr<VLSummaryGraph> autoResourceUsageGraph() const;
    // Appends one for the resource (and shows a hidden area) unless the list
    // has one already.
    void showAutoResourceUsageGraph(VLResource *resource);
    // Takes it out; an area left empty is hidden.
    void hideAutoResourceUsageGraph();
    void setCurrentAutoResource(VLResource *resource);
    VLResource *currentAutoResource() const;
    // The undo and redo steps.
    void _addSummaryGraphForUndo(const std::shared_ptr<VLSummaryGraph> &graph, qsizetype index);
    void _removeSummaryGraphForUndo(const std::shared_ptr<VLSummaryGraph> &graph);
    void _moveSummaryGraphAtIndex(qsizetype from, qsizetype to);
    void _addAutoResourceUsageGraph(const std::shared_ptr<VLSummaryGraph> &graph, qsizetype index);
    void _removeAutoResourceUsageGraph(const std::shared_ptr<VLSummaryGraph> &graph);
    // The graph list, the task-graph count and the area flag in the
    // configuration's archive. Reading recounts and repairs: one automatic
    // graph at most, graphs of the configuration's document.
    void encodeSummaryGraphs(VLArchiveEncoder &coder) const;
    void initSummaryGraphs(VLArchiveDecoder &coder);
    friend class VLTimelineSummaryGraphSupport;

protected:
    QList<std::shared_ptr<VLSummaryGraph>> m_summaryGraphs;
    bool m_summaryGraphAreaVisible = false;
    quint64 m_summaryGraphCount = 0;
    bool m_autoResourceUsageGraphVisible = false;
    VLDateTime m_timelineStartDate = 0;
    VLDateTime m_timelineFinishDate = 0;
    VLDateTime m_customTimelineStartDate = nullDate;
    VLDateTime m_customTimelineFinishDate = nullDate;
    VLDateTime m_summariesStartDate = 0;
    VLDateTime m_summariesFinishDate = 0;
    quint64 m_timelineTileFactor = 1;
    quint64 m_timelinePrefix = 1;
    quint64 m_timelineSuffix = 7;
    std::array<qint32, 3> m_timelineUnitType { 2, 3, 4 };
};
