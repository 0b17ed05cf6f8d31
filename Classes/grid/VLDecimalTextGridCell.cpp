#include "VLDecimalTextGridCell.h"

#include "VLNumberGridFormatter.h"

VLDecimalTextGridCell::VLDecimalTextGridCell()
{
    resetNumberFormatter();
}

QString VLDecimalTextGridCell::className() const
{
    return QStringLiteral("VLDecimalTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLDecimalTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLDecimalTextGridCell>();
}

std::shared_ptr<VLNumberGridFormatter> VLDecimalTextGridCell::makeNumberFormatter() const
{
    auto formatter = std::make_shared<VLNumberGridFormatter>(VLNumberGridFormatter::DecimalStyle);
    formatter->setAllowsFloats(true);
    formatter->setDecimalSeparatorAlwaysShown(false);
    return formatter;
}
