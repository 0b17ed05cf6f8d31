#include "VLWrappingTextGridCell.h"

VLWrappingTextGridCell::VLWrappingTextGridCell()
{
    setWraps(true);
}

QString VLWrappingTextGridCell::className() const
{
    return QStringLiteral("VLWrappingTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLWrappingTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLWrappingTextGridCell>();
}
