// The configuration of the network diagram: task boxes without a table, so
// its rows keep the order by ID whatever order it names.
#pragma once

#include "VLContentViewDisplayConfig.h"

class VLNetworkViewDisplayConfig : public VLContentViewDisplayConfig
{
public:
    // Critical tasks marked, at 125 % whatever new views start with.
    VLNetworkViewDisplayConfig(const QString &name, VLProject *project);

    VLFilterType filterType() const override { return VLTaskFilterType; }
    QString viewClass() const override { return QStringLiteral("VLContentViewNetworkView"); }
    QString tableImageForTable(const QString &) const override;
    // The task family's columns (the boxes show task fields).
    ColumnDictionary columns() const override;
    QString archiveClassName() const override { return QStringLiteral("VLNetworkViewDisplayConfig"); }
};
