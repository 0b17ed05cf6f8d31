// Percentages: the value 0.25 shows as 25 % in the locale's format; typed
// fractions are taken, and a number typed without the sign is a percentage.
#pragma once

#include "VLNumericTextGridCell.h"

class VLPercentTextGridCell : public VLNumericTextGridCell
{
public:
    VLPercentTextGridCell();
    QString className() const override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
    std::shared_ptr<VLNumberGridFormatter> makeNumberFormatter() const override;
};
