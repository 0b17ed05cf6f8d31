#include "VLMppDefaultFieldLayouts.h"

#include "VLMppField.h"
#include "VLMppFieldItem.h"

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppDefaultFieldLayouts::items(
    std::span<const VLMppDefaultFieldRow> rows, std::shared_ptr<VLMppField> (*makeField)(qint32))
{
    std::vector<std::unique_ptr<VLMppFieldItem>> result;
    result.reserve(rows.size());
    for (const VLMppDefaultFieldRow &row : rows)
        result.push_back(std::make_unique<VLMppFieldItem>(makeField(row.fieldType), row.location, row.block,
                                                          row.offset, row.key));
    return result;
}
