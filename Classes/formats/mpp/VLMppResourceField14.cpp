#include "VLMppResourceField14.h"

#include "VLMppFieldRanges.h"

namespace {

// What changed against the version-9 table.
constexpr VLMppFieldRange mppResourceFieldChanges14[] = {
    {272, 272, 209, 209}, {808, 808, 399, 399}
};
constexpr qint32 mppResourceFieldsDropped14[] = {152, 300, 341};

constexpr VLMppFieldTable<809> mppResourceFieldTable14(VLMppResourceField14::noFieldValue, 531,
                                                       {VLMppResourceFieldRanges9, mppResourceFieldChanges14},
                                                       mppResourceFieldsDropped14);

} // namespace

qint32 VLMppResourceField14::resourceFieldId(qint32 identifier)
{
    return mppResourceFieldTable14.fieldType(identifier);
}

qint32 VLMppResourceField14::identifierForResourceFieldId(qint32 fieldType)
{
    return mppResourceFieldTable14.identifier(fieldType);
}

std::shared_ptr<VLMppField> VLMppResourceField14::fieldWithIdentifier(qint32 identifier)
{
    return mppResourceFieldTable14.field<VLMppResourceField14>(identifier, dataTypeForResourceField);
}

std::shared_ptr<VLMppField> VLMppResourceField14::fieldWithUnmappedIdentifier(qint32 identifier)
{
    return fieldWithIdentifier(identifier);
}
