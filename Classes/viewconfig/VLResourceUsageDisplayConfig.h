// The configuration of the resource usage view: resources with their
// assignments.
#pragma once

#include "VLUsageViewDisplayConfig.h"

class VLResourceUsageDisplayConfig : public VLUsageViewDisplayConfig
{
public:
    using VLUsageViewDisplayConfig::VLUsageViewDisplayConfig;

    qint32 filterType() const override { return 2; }
};
