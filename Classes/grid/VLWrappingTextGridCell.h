// Long texts (notes) that wrap at word boundaries instead of being cut at the
// end of the line.
#pragma once

#include "VLTextGridCell.h"

class VLWrappingTextGridCell : public VLTextGridCell
{
public:
    VLWrappingTextGridCell();
    QString className() const override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
};
