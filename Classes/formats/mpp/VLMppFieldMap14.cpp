#include "VLMppFieldMap14.h"

#include "VLMppAssignmentField14.h"
#include "VLMppDefaultFieldLayouts.h"
#include "VLMppResourceField14.h"
#include "VLMppTaskField14.h"

namespace {

// Field type → var-data key for the field types whose MPP14 blob entries
// carry their value under a key other than the identifier. Built at compile
// time, so it needs no start-up work or locking.
struct MppFieldMap14KeyRange {
    qint32 firstFieldType;
    qint32 lastFieldType;
    qint32 firstKey;
};
constexpr MppFieldMap14KeyRange mppFieldMap14SubstituteKeys[] = {
    {111, 113, 16414}, {131, 137, 16417}, {115, 123, 16394}, {114, 114, 16403}, {160, 169, 16404},
};

std::shared_ptr<VLMppField> mppFieldMap14TaskField(qint32 fieldType)
{
    return std::make_shared<VLMppTaskField14>(VLMppTaskField14::identifierForTaskFieldId(fieldType), fieldType,
                                              VLMppField::dataTypeForTaskField(fieldType));
}

std::shared_ptr<VLMppField> mppFieldMap14ResourceField(qint32 fieldType)
{
    return std::make_shared<VLMppResourceField14>(VLMppResourceField14::identifierForResourceFieldId(fieldType),
                                                  fieldType, VLMppField::dataTypeForResourceField(fieldType));
}

std::shared_ptr<VLMppField> mppFieldMap14AssignmentField(qint32 fieldType)
{
    return std::make_shared<VLMppAssignmentField14>(
        VLMppAssignmentField14::identifierForAssignmentFieldId(fieldType), fieldType,
        VLMppField::dataTypeForAssignmentField(fieldType));
}

} // namespace

std::shared_ptr<VLMppField> VLMppFieldMap14::fieldForIndentifier(quint32 fieldId) const
{
    const qint32 identifier = qint32(fieldId & 0xFFFF);
    switch (fieldId >> 16) {
    case 0x0B40:
        return VLMppTaskField14::fieldWithUnmappedIdentifier(identifier);
    case 0x0C40:
        return VLMppResourceField14::fieldWithUnmappedIdentifier(identifier);
    case 0x0F40:
        return VLMppAssignmentField14::fieldWithUnmappedIdentifier(identifier);
    default:
        return nullptr;
    }
}

qint32 VLMppFieldMap14::substituteVarDataKey(const VLMppField &field) const
{
    const qint32 fieldType = field.fieldType();
    for (const MppFieldMap14KeyRange &range : mppFieldMap14SubstituteKeys) {
        if (fieldType >= range.firstFieldType && fieldType <= range.lastFieldType)
            return range.firstKey + (fieldType - range.firstFieldType);
    }
    return -1;
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap14::defaultTaskData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::taskLayout14(), mppFieldMap14TaskField);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap14::defaultResourceData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::resourceLayout14(), mppFieldMap14ResourceField);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap14::defaultAssignmentData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::assignmentLayout14(),
                                           mppFieldMap14AssignmentField);
}
