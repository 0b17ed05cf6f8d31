// The configuration of the task sheet: the task table alone.
#pragma once

#include "VLGridViewDisplayConfig.h"

class VLTaskSheetDisplayConfig : public VLGridViewDisplayConfig
{
public:
    using VLGridViewDisplayConfig::VLGridViewDisplayConfig;

    qint32 filterType() const override { return 1; }
};
