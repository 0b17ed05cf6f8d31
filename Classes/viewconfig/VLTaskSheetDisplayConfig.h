// The configuration of the task sheet: the task table alone.
#pragma once

#include "VLEntryColumnSet.h"

class VLTaskSheetDisplayConfig : public VLEntryColumnSet<VLGridViewDisplayConfig, VLEntryColumnKind::Task>
{
public:
    VLTaskSheetDisplayConfig(const QString &name, VLProject *project);

    QString viewClass() const override { return QStringLiteral("VLContentViewTasks"); }
    QString archiveClassName() const override { return QStringLiteral("VLTaskSheetDisplayConfig"); }
};
