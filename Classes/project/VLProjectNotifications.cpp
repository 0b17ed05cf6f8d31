#include "VLProject.h"

#include "VLDocument.h"
#include "VLNotificationCenter.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUserInteraction.h"

// The status type of a plain status text (neither working nor done).
static constexpr int VLStatusTypePlain = 1;

void VLProject::postDocumentNotification(const QString &name, const QVariantMap &userInfo) const
{
    VLNotificationCenter::defaultCenter().postNotification(name, m_document, userInfo);
}

void VLProject::taskDidChange(VLTask *, bool needsRecalc)
{
    if (!needsRecalc)
        return;
    m_modes.setNeedsRecalc(true);
    // A batch command recalculates once at its end.
    if (m_modes.isMultipleTasks())
        return;
    recalcProjectWithRootTask(nullptr, false);
    if (m_lastWarningMessage.isEmpty())
        return;
    // The warning replaces the done text the recalculation just showed. It is
    // shown once: kept, it would reappear after every later edit long after
    // the change it speaks of.
    VLUserInteraction::current()->showStatusText(m_lastWarningMessage, VLStatusTypePlain);
    m_lastWarningMessage.clear();
}

void VLProject::taskDidLoad(VLTask *task)
{
    if (!task)
        return;
    if (task->uid() >= m_lastTaskUID)
        m_lastTaskUID = task->uid() + 1;
}

void VLProject::taskOrderDidChange()
{
    applyTaskFilter();
    if (m_modes.notify())
        postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

// The current view hears of a new range only when the document is not being
// read and the view follows the plan (a custom range stays as the user set it).
static bool shouldNotifyTimelineRange(const VLProject &project, const VLTimelineClientDisplayConfig *config)
{
    const VLDocument *document = project.document();
    return document && document->didFinishLoading() && project.currentConfig() == config
        && config->customTimelineStartDate() == nullDate;
}

void VLProject::updateTimelineRangeAndNotifiy(bool notify)
{
    bool notified = false;
    for (const auto &config : m_presentation->viewDisplayConfigs()) {
        auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(config.get());
        if (!timeline)
            continue;
        timeline->updateTimelineRange();
        if (notify && !notified && shouldNotifyTimelineRange(*this, timeline)) {
            postDocumentNotification(VLTimelineRangeDidChangedNotification);
            notified = true;
        }
    }
}

void VLProject::notifyTimelineRangeUpdate()
{
    for (const auto &config : m_presentation->viewDisplayConfigs()) {
        const auto *timeline = dynamic_cast<const VLTimelineClientDisplayConfig *>(config.get());
        if (timeline && shouldNotifyTimelineRange(*this, timeline)) {
            postDocumentNotification(VLTimelineRangeDidChangedNotification);
            return;
        }
    }
}
