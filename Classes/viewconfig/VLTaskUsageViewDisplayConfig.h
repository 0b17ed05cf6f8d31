// The configuration of the task usage view: tasks with their assignments.
#pragma once

#include "VLUsageViewDisplayConfig.h"

class VLTaskUsageViewDisplayConfig : public VLUsageViewDisplayConfig
{
public:
    using VLUsageViewDisplayConfig::VLUsageViewDisplayConfig;

    qint32 filterType() const override { return 1; }
};
