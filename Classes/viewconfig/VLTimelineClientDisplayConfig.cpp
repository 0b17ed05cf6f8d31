#include "VLTimelineClientDisplayConfig.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h" // VLTimelineRangeDidChangedNotification
#include "VLSummaryGraph.h"
#include "VLUndoManager.h"

namespace
{

// A year of minutes: the span shown when the project gives no finish.
constexpr VLDateTime defaultTimelineSpan = 525600;

bool isUnsetDate(VLDateTime date)
{
    return !isDate(date);
}

} // namespace

VLTimelineClientDisplayConfig::VLTimelineClientDisplayConfig(const QString &name, VLProject *project)
    : VLGridViewDisplayConfig(name, project)
{
    const VLDateTime today = project ? stripTime(project->currentDate()) : 0;
    m_timelineStartDate = today;
    m_timelineFinishDate = today + defaultTimelineSpan;
    if (project)
        updateTimelineRange();
}

VLTimelineClientDisplayConfig::~VLTimelineClientDisplayConfig() = default;

void VLTimelineClientDisplayConfig::setProject(VLProject *project)
{
    VLGridViewDisplayConfig::setProject(project);
    if (project)
        updateTimelineRange();
}

void VLTimelineClientDisplayConfig::updateTimelineRange()
{
    if (!m_project)
        return;
    const qint32 unit = m_timelineUnitType[2];
    const bool automatic = m_customTimelineStartDate == nullDate;
    VLDateTime start = m_project->effectivStartDate();
    VLDateTime finish = m_project->effectivFinishDate();
    if (!automatic) {
        // Down to the day, a custom range runs from midnight to midnight.
        if (unit >= qint32(VLTimeUnitYear) && unit <= qint32(VLTimeUnitDay)) {
            m_customTimelineStartDate = stripTime(m_customTimelineStartDate);
            m_customTimelineFinishDate = stripTime(m_customTimelineFinishDate);
        }
        start = m_customTimelineStartDate;
        finish = m_customTimelineFinishDate;
    }
    if (isUnsetDate(start))
        start = m_project->startDate();
    if (isUnsetDate(start))
        start = stripTime(m_project->currentDate());
    if (isUnsetDate(finish))
        finish = m_project->finishDate();
    if (isUnsetDate(finish))
        finish = start + defaultTimelineSpan;

    const qint64 weekStart = m_project->weekStartDay();
    const qint64 tile = qint64(m_timelineTileFactor);
    const qint64 prefix = automatic ? qint64(m_timelinePrefix) : 0;
    const qint64 suffix = automatic ? qint64(m_timelineSuffix) : 0;
    m_timelineStartDate = timelineStartForDate(start, quint64(unit), weekStart, tile, prefix);
    m_timelineFinishDate = timelineFinishForDate(finish, quint64(unit), weekStart, tile, suffix);
    // Summary graphs cover the plan even while a custom range is shown.
    m_summariesStartDate = timelineStartForDate(
        m_project->effectivStartDate(), quint64(unit), weekStart, tile, qint64(m_timelinePrefix));
    m_summariesFinishDate = timelineFinishForDate(
        m_project->effectivFinishDate(), quint64(unit), weekStart, tile, qint64(m_timelineSuffix));
}

void VLTimelineClientDisplayConfig::setTimelineRangeFromDate(VLDateTime start, VLDateTime finish)
{
    if (start == m_customTimelineStartDate && finish == m_customTimelineFinishDate)
        return;
    VLUndoManager *undoManager = m_project ? m_project->undoManager() : nullptr;
    if (m_registerUndo && undoManager) {
        const VLDateTime oldStart = m_customTimelineStartDate;
        const VLDateTime oldFinish = m_customTimelineFinishDate;
        undoManager->registerUndo(
            this, guardedUndoStep([this, oldStart, oldFinish] { setTimelineRangeFromDate(oldStart, oldFinish); }));
        undoManager->setActionName(VLLocalizedString(
            QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeTimelineRange"), QString()));
    }
    if (start == nullDate || finish == nullDate) {
        m_customTimelineStartDate = nullDate;
        m_customTimelineFinishDate = nullDate;
    } else {
        m_customTimelineStartDate = start;
        m_customTimelineFinishDate = finish;
    }
    updateTimelineRange();
    if (m_notify)
        VLNotificationCenter::defaultCenter().postNotification(VLTimelineRangeDidChangedNotification, document());
}

void VLTimelineClientDisplayConfig::setTimelineUnitTypes(const std::array<qint32, 3> &units)
{
    m_timelineUnitType = units;
    updateTimelineRange();
}

void VLTimelineClientDisplayConfig::setTimelineTileFactor(quint64 factor)
{
    m_timelineTileFactor = factor > 0 ? factor : 1;
    updateTimelineRange();
}
