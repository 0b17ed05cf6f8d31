// The baselines a assignment owns: a VLBaseline under its own archived class name,
// so that files tell the owners' baselines apart.
#pragma once

#include "VLBaseline.h"

class VLAssignmentBaseline : public VLBaseline
{
public:
    using VLBaseline::VLBaseline;

    QString archiveClassName() const override { return QStringLiteral("VLAssignmentBaseline"); }

protected:
    std::shared_ptr<VLBaseline> makeEmpty(VLEntry *entry) const override
    {
        return std::make_shared<VLAssignmentBaseline>(entry);
    }
};
