// The configuration of the network diagram: task boxes without a table, so
// its rows keep the order by ID whatever order it names.
#pragma once

#include "VLContentViewDisplayConfig.h"

class VLNetworkViewDisplayConfig : public VLContentViewDisplayConfig
{
public:
    using VLContentViewDisplayConfig::VLContentViewDisplayConfig;

    qint32 filterType() const override { return 1; }
};
