// What the plan's commands tell or ask the presentation that shows it (its
// views, columns, styles and summary graphs), which lives above the plan:
// the plan holds it through this interface and never sees its types. A plan
// without one (an import's scratch plan) behaves as a plan without views:
// no current view, no filter, the order by ID, no graphs to keep.
#pragma once

#include "VLFilterType.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

class VLContentViewDisplayConfig;
class VLEntryStyleEnvironment;
class VLProject;
class VLResource;
class VLSummaryGraph;
class VLTask;
struct VLResourceUndoDictionary;
struct VLTaskUndoDictionary;

// A graph taken out of a view with the task or resource it shows, and where
// it stood, so that undo puts it back in place. The plan's undo records keep
// these for the presentation and never look inside.
struct VLSummaryGraphRecord {
    VLContentViewDisplayConfig *displayConfig = nullptr; // VLDisplayConfig
    quint64 graphIndex = 0; // VLGraphIndex
    std::shared_ptr<VLSummaryGraph> graph; // VLSummaryGraph
};

class VLPlanPresentation
{
public:
    virtual ~VLPlanPresentation() = default;

    // The presentation of a plan nobody shows: no views, no filter, the
    // order by ID, no columns of its own, no graphs; it keeps no state.
    static VLPlanPresentation &none();

    // ---- The plan starts over ----
    // No views and fresh column families, before the plan's own fresh start.
    virtual void clearViewsAndColumns() = 0;
    // The standard views (the Gantt view current) and the side-panel state,
    // once the plan has its summary task.
    virtual void initViewsAndPanels() = 0;

    // ---- The current view ----
    virtual QString currentViewName() const = 0;
    // The family of filters the current view uses.
    virtual VLFilterType currentViewFilterType() const = 0;
    // The filter the current view names; empty when none.
    virtual QString currentFilterName() const = 0;
    // The current view forgets its filter, recording and posting nothing.
    virtual void clearCurrentFilterNameQuietly() = 0;
    // Whether the current view shows the project summary row; none without
    // a current view.
    virtual std::optional<bool> currentViewShowsProjectSummary() const = 0;
    // The current view's setting, recording and posting nothing.
    virtual void setCurrentViewShowsProjectSummaryQuietly(bool shows) = 0;
    // The order the rows of the current view follow (empty: by ID).
    virtual QStringList currentViewOrder() const = 0;
    // Empties the current view's order without telling anyone.
    virtual void clearOrderBy() = 0;

    // ---- What the entries ask ----
    // The cell type of a task or resource custom column, -1 for none.
    virtual qint32 customColumnCellType(const QString &identifier) const = 0;
    virtual VLEntryStyleEnvironment *entryStyleEnvironment() = 0;

    // ---- Summary graphs and timelines ----
    // A task or resource is about to be removed: its graphs leave every view
    // with a timeline, each recorded with its position into the command's
    // undo record.
    virtual void checkSummaryGraphsForTaskDeletion(VLTask *task, VLTaskUndoDictionary &dictionary) = 0;
    virtual void checkResourceUsageGraphsForResourceDeletion(
        VLResource *resource, VLResourceUndoDictionary &dictionary)
        = 0;
    // Puts recorded graphs back where they stood.
    virtual void putBackSummaryGraphs(const QList<VLSummaryGraphRecord> &records) = 0;
    // Posts the graph-count change when the current view shows its graphs.
    virtual void postSummaryGraphCountChangeIfShown(bool changed) const = 0;
    // After a recalculation: the current view's graphs take the new values.
    virtual void updateSummaryGraphs() = 0;
    // Every view with a timescale recomputes its range; with notify the
    // current view hears of it.
    virtual void updateTimelineRangeAndNotifiy(bool notify) = 0;
    virtual void notifyTimelineRangeUpdate() = 0;
};
