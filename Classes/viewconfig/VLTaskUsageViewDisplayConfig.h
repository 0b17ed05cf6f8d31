// The configuration of the task usage view: tasks with their assignments.
#pragma once

#include "VLUsageViewDisplayConfig.h"

class VLTaskUsageViewDisplayConfig : public VLUsageViewDisplayConfig
{
public:
    VLTaskUsageViewDisplayConfig(const QString &name, VLProject *project)
        : VLUsageViewDisplayConfig(name, project, EntryKind::Task)
    {
    }

    QString archiveClassName() const override { return QStringLiteral("VLTaskUsageViewDisplayConfig"); }
};
