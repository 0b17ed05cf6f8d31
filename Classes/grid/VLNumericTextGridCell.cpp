#include "VLNumericTextGridCell.h"

#include "VLNumberGridFormatter.h"

VLNumericTextGridCell::VLNumericTextGridCell()
{
    setWraps(false);
    resetNumberFormatter();
}

QString VLNumericTextGridCell::className() const
{
    return QStringLiteral("VLNumericTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLNumericTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLNumericTextGridCell>();
}

std::shared_ptr<VLNumberGridFormatter> VLNumericTextGridCell::makeNumberFormatter() const
{
    return std::make_shared<VLNumberGridFormatter>(VLNumberGridFormatter::NoStyle);
}

VLNumberGridFormatter *VLNumericTextGridCell::numberFormatter() const
{
    return dynamic_cast<VLNumberGridFormatter *>(formatter().get());
}

void VLNumericTextGridCell::resetNumberFormatter()
{
    setFormatter(makeNumberFormatter());
    setObjectValue(objectValue());
}

void VLNumericTextGridCell::currentLocaleDidChange()
{
    resetNumberFormatter();
}
