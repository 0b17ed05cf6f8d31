// The display configuration of the views built on a table of entries.
// Tables and columns arrive with the grid views; the model only asks whether
// a view has tables.
#pragma once

#include "VLContentViewDisplayConfig.h"

class VLGridViewDisplayConfig : public VLContentViewDisplayConfig
{
public:
    using VLContentViewDisplayConfig::VLContentViewDisplayConfig;

    bool hasTables() const override { return true; }
};
