#include "VLGridColumnCells.h"

#include "VLColumnDescription.h"
#include "VLCustomGridCell.h"
#include "VLHeaderGridCell.h"

#include <algorithm>

VLParagraphStyle VLGridColumnParagraphStyle(quint64 alignment, bool wraps)
{
    return { qint32(alignment), wraps ? VLLineBreakByWordWrapping : VLLineBreakByTruncatingTail };
}

std::unique_ptr<VLHeaderGridCell> VLGridMakeHeaderCell(const std::shared_ptr<VLColumnDescription> &description,
    VLCellStyle *headerCellStyle)
{
    auto header = std::make_unique<VLHeaderGridCell>();
    header->setColumnDescription(description);
    header->setIdentifier(description->identifier());
    header->setStringValue(description->caption());
    header->setWraps(true);
    header->setParagraphStyle(VLGridColumnParagraphStyle(description->headerAlignment(), true));
    header->setCellStyle(headerCellStyle);
    header->setWidth(quint64(std::max<qint64>(description->width(), 0)));
    return header;
}

std::unique_ptr<VLTextGridCell> VLGridMakeDataCell(const std::shared_ptr<VLColumnDescription> &description,
    VLDocument *document, bool editable, bool showsDatesWithTime)
{
    std::unique_ptr<VLTextGridCell> data = VLTextGridCell::cellWithClassName(description->cellClass());
    data->setColumnDescription(description);
    data->setIdentifier(description->identifier());
    data->setParagraphStyle(VLGridColumnParagraphStyle(description->dataAlignment(), data->wraps()));
    data->setWidth(quint64(std::max<qint64>(description->width(), 0)));
    data->setIsEditable(editable && !description->readOnly());
    data->setDocument(document);
    if (auto *custom = dynamic_cast<VLCustomGridCell *>(data.get());
        custom && description->cellType() != VLColumnDescription::noCellType)
        custom->setCellType(description->cellType());
    data->setShowsDatesWithTime(showsDatesWithTime);
    return data;
}
