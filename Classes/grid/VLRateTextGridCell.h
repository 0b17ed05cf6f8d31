// Pay rates: the resource's rate texts show and read them, so the cell is a
// plain single-line text cell.
#pragma once

#include "VLTextGridCell.h"

class VLRateTextGridCell : public VLTextGridCell
{
public:
    VLRateTextGridCell();
    QString className() const override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
};
