#include "VLPercentTextGridCell.h"

#include "VLNumberGridFormatter.h"

VLPercentTextGridCell::VLPercentTextGridCell()
{
    resetNumberFormatter();
}

QString VLPercentTextGridCell::className() const
{
    return QStringLiteral("VLPercentTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLPercentTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLPercentTextGridCell>();
}

std::shared_ptr<VLNumberGridFormatter> VLPercentTextGridCell::makeNumberFormatter() const
{
    auto formatter = std::make_shared<VLNumberGridFormatter>(VLNumberGridFormatter::PercentStyle);
    formatter->setAllowsFloats(true);
    return formatter;
}
