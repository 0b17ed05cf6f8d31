// Decimal numbers (indexes such as the cost performance) in the locale's
// format, with fractions.
#pragma once

#include "VLNumericTextGridCell.h"

class VLDecimalTextGridCell : public VLNumericTextGridCell
{
public:
    VLDecimalTextGridCell();
    QString className() const override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
    std::shared_ptr<VLNumberGridFormatter> makeNumberFormatter() const override;
};
