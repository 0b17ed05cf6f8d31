// The baselines a resource owns: a VLBaseline under its own archived class name,
// so that files tell the owners' baselines apart.
#pragma once

#include "VLBaseline.h"

class VLResourceBaseline : public VLBaseline
{
public:
    using VLBaseline::VLBaseline;

    QString archiveClassName() const override { return QStringLiteral("VLResourceBaseline"); }

protected:
    std::shared_ptr<VLBaseline> makeEmpty(VLEntry *entry) const override
    {
        return std::make_shared<VLResourceBaseline>(entry);
    }
};
