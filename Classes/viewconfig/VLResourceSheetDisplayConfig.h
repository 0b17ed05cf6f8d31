// The configuration of the resource sheet: the resource table alone.
#pragma once

#include "VLGridViewDisplayConfig.h"

class VLResourceSheetDisplayConfig : public VLGridViewDisplayConfig
{
public:
    using VLGridViewDisplayConfig::VLGridViewDisplayConfig;

    qint32 filterType() const override { return 2; }
};
