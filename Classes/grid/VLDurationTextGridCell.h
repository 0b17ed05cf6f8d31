// Durations and work: the entry's column access turns them into text and reads
// typed text back, so the cell is a plain single-line text cell.
#pragma once

#include "VLTextGridCell.h"

class VLDurationTextGridCell : public VLTextGridCell
{
public:
    VLDurationTextGridCell();
    QString className() const override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
};
