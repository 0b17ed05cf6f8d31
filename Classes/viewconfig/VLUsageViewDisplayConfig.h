// The configuration of the views that show values per timescale period
// beside their table. The usage detail columns and the usage grid's
// selection arrive with the usage views.
#pragma once

#include "VLTimelineClientDisplayConfig.h"

class VLUsageViewDisplayConfig : public VLTimelineClientDisplayConfig
{
public:
    using VLTimelineClientDisplayConfig::VLTimelineClientDisplayConfig;
};
