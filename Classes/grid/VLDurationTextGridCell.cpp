#include "VLDurationTextGridCell.h"

VLDurationTextGridCell::VLDurationTextGridCell()
{
    setWraps(false);
}

QString VLDurationTextGridCell::className() const
{
    return QStringLiteral("VLDurationTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLDurationTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLDurationTextGridCell>();
}
