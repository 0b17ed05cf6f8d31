// The configuration of the Gantt chart: a task table beside a timescale.
// Drawing toggles arrive with the chart itself.
#pragma once

#include "VLTimelineClientDisplayConfig.h"

class VLGanttViewDisplayConfig : public VLTimelineClientDisplayConfig
{
public:
    using VLTimelineClientDisplayConfig::VLTimelineClientDisplayConfig;

    qint32 filterType() const override { return 1; }
};
