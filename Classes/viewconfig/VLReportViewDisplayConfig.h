// The configuration of the report view: five fixed reports offered as its
// tables. No project view is made of it; the report view uses it when the
// current configuration is one.
#pragma once

#include "VLContentViewDisplayConfig.h"

class VLReportViewDisplayConfig : public VLContentViewDisplayConfig
{
public:
    // Neither custom views nor custom tables; the first report shows.
    VLReportViewDisplayConfig(const QString &name, VLProject *project);

    QString viewClass() const override { return QStringLiteral("VLContentViewReportView"); }
    bool hasTables() const override { return true; }
    QStringList standardTableNames() const override;
    QString tableImageForTable(const QString &) const override
    {
        return QStringLiteral("VLNavigationViewReportTemplate");
    }
    // The class the report view makes to draw the current report.
    QString reportDrawerClassName() const { return QStringLiteral("VLReportDrawer"); }
    QString archiveClassName() const override { return QStringLiteral("VLReportViewDisplayConfig"); }
};
