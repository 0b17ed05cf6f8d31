// The configuration of the tracking Gantt chart: the Gantt chart measured
// against the baseline, on the tracking table, with critical tasks marked.
#pragma once

#include "VLGanttViewDisplayConfig.h"

class VLTrackingViewDisplayConfig : public VLGanttViewDisplayConfig
{
public:
    VLTrackingViewDisplayConfig(const QString &name, VLProject *project);

    QString viewClass() const override { return QStringLiteral("VLContentViewTrackingGantt"); }
    QString archiveClassName() const override { return QStringLiteral("VLTrackingViewDisplayConfig"); }
};
