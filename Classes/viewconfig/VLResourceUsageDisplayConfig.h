// The configuration of the resource usage view: resources with their
// assignments.
#pragma once

#include "VLUsageViewDisplayConfig.h"

class VLResourceUsageDisplayConfig : public VLUsageViewDisplayConfig
{
public:
    VLResourceUsageDisplayConfig(const QString &name, VLProject *project)
        : VLUsageViewDisplayConfig(name, project, EntryKind::Resource)
    {
    }

    QString archiveClassName() const override { return QStringLiteral("VLResourceUsageDisplayConfig"); }
};
