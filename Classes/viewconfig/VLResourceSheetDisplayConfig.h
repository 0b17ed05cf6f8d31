// The configuration of the resource sheet: the resource table alone.
#pragma once

#include "VLEntryColumnSet.h"

class VLResourceSheetDisplayConfig : public VLEntryColumnSet<VLGridViewDisplayConfig, VLEntryColumnKind::Resource>
{
public:
    VLResourceSheetDisplayConfig(const QString &name, VLProject *project);

    QString viewClass() const override { return QStringLiteral("VLContentViewResources"); }
    QString archiveClassName() const override { return QStringLiteral("VLResourceSheetDisplayConfig"); }
};
