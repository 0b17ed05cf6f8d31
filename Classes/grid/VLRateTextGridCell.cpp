#include "VLRateTextGridCell.h"

VLRateTextGridCell::VLRateTextGridCell()
{
    setWraps(false);
}

QString VLRateTextGridCell::className() const
{
    return QStringLiteral("VLRateTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLRateTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLRateTextGridCell>();
}
