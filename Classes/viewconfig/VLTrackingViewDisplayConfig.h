// The configuration of the tracking Gantt chart: the Gantt chart measured
// against the baseline.
#pragma once

#include "VLGanttViewDisplayConfig.h"

class VLTrackingViewDisplayConfig : public VLGanttViewDisplayConfig
{
public:
    using VLGanttViewDisplayConfig::VLGanttViewDisplayConfig;
};
