#include "VLProject.h"

#include "VLDocument.h"
#include "VLNotificationCenter.h"
#include "VLTask.h"
#include "VLUserInteraction.h"

// The status type of a plain status text (neither working nor done).
static constexpr int VLStatusTypePlain = 1;

void VLProject::postDocumentNotification(const QString &name, const QVariantMap &userInfo) const
{
    visibleRowsMayHaveChanged();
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

