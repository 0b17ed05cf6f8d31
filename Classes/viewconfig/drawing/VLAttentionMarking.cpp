#include "VLAttentionMarking.h"

#include "VLContentViewDisplayConfig.h"
#include "VLEntry.h"

bool VLViewMarksEntry(const VLContentViewDisplayConfig *config, const VLEntry &entry)
{
    if (!config)
        return false;
    // Tasks are marked for being critical, resources and assignments for
    // being over-allocated.
    if (entry.entryType() == VLEntryTypeTask)
        return config->indicateCriticalTasks() && entry.critical();
    return config->indicateOverallocatedEntries() && entry.overAllocated();
}

QColor VLViewAttentionColor(const VLContentViewDisplayConfig *config)
{
    const QColor color = config ? config->attentionColor() : QColor();
    return color.isValid() ? color : QColor(Qt::red);
}
