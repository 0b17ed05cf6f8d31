// The configuration of the assignment tables of the new-assignments dialog,
// with a column family of its own. It lives while the dialog is open and is
// never archived.
#pragma once

#include "VLGridViewDisplayConfig.h"

class VLResourceAssignmentColumns;

class VLResourceAssignmentsDisplayConfig : public VLGridViewDisplayConfig
{
public:
    // Without horizontal grid lines.
    VLResourceAssignmentsDisplayConfig(const QString &name, VLProject *project);
    ~VLResourceAssignmentsDisplayConfig() override;

    VLGridColumn *gridColumns() const override;
    QString archiveClassName() const override { return QStringLiteral("VLResourceAssignmentsDisplayConfig"); }

private:
    std::unique_ptr<VLResourceAssignmentColumns> m_columns;
};
