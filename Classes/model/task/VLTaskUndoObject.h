// A value snapshot of a task's restorable fields: what an edit of duration,
// work, progress, stop or resume may change. VLTask::undoObject() fills it and
// VLTask::setUndoObject() copies it back; undo records keep it by value.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

enum class VLCostAccrual : qint32;
enum class VLDurationFormat : qint32;
enum class VLTaskKind : qint32;

struct VLTaskUndoObject {
    VLTaskKind type {};
    bool isNull = false;
    qint64 outlineLevel = 0;
    qint64 priority = 0;
    VLDateTime start = 0;
    VLDateTime actualStart = 0;
    VLDateTime scheduledStart = 0;
    VLDateTime finish = 0;
    VLDateTime actualFinish = 0;
    VLDateTime scheduledFinish = 0;
    VLDateTime deadline = 0;
    qint64 levelingDelay = 0;
    qint64 splitDuration = 0;
    qint64 duration = 0;
    qint64 actualDuration = 0;
    // Whole minutes; the task keeps the summary durations as reals.
    qint64 summaryDuration = 0;
    qint64 summaryActualDuration = 0;
    qint64 scheduledDuration = 0;
    VLDurationFormat durationFormat {};
    VLDurationFormat levelingDelayFormat {};
    qint64 work = 0;
    qint64 actualWork = 0;
    qint64 summaryWork = 0;
    qint64 overtimeWork = 0;
    qint64 actualOvertimeWork = 0;
    double cost = 0;
    double actualCost = 0;
    double overtimeCost = 0;
    double actualOvertimeCost = 0;
    double fixedCost = 0;
    VLCostAccrual fixedCostAccrual {};
    VLDateTime earlyStart = 0;
    VLDateTime earlyFinish = 0;
    VLDateTime lateStart = 0;
    VLDateTime lateFinish = 0;
    VLDateTime completeThrough = 0;
    VLDateTime resume = 0;
    qint64 startSlack = 0;
    qint64 finishSlack = 0;
    qint64 totalSlack = 0;
    qint64 freeSlack = 0;
    qint64 percentComplete = 0;
    qint64 percentWorkComplete = 0;
    bool manuallySheduled = false;
    bool resumeValid = false;
    bool effortDriven = false;
    bool overAllocated = false;
    bool milestone = false;
    bool summary = false;
    bool critical = false;
    bool isExpanded = false;
    bool isSplitTask = false;
    bool isVisible = false;
    bool recurringSummary = false;
    bool recurring = false;
    bool hideBar = false;
    bool drawRollup = false;
    bool inactive = false;
    // Declared by the record for the manual-scheduling fields; neither
    // undoObject() nor setUndoObject() touches them.
    qint64 wbsLevel = 0;
    QString manualStart;
    QString manualFinish;
    QString manualDuration;
    VLDateTime realLateStart = 0;
    VLDateTime realLateFinish = 0;

    bool operator==(const VLTaskUndoObject &) const = default;
};

Q_DECLARE_METATYPE(VLTaskUndoObject)

// Keys of a column write's undo values besides the column identifiers.
inline const QString VLTaskUndoSnapshotKey = QStringLiteral("VLTask");
inline const QString VLTaskPredecessorLinksKey = QStringLiteral("VLTaskPredecessorLinks");
inline const QString VLTaskSuccessorLinksKey = QStringLiteral("VLTaskSuccessorLinks");
inline const QString VLTaskSummaryConstraintTypeKey = QStringLiteral("VLTaskSummaryConstraintType");
// Where the saved predecessor links stood in the project's link list.
inline const QString VLTaskPredecessorLinkPositionsKey = QStringLiteral("VLTaskPredecessorLinkPositions");
