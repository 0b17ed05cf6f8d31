#include "VLMppFieldMap.h"

#include "VLMppCalendarReader.h"
#include "VLMppField.h"
#include "VLMppFieldMap12.h"
#include "VLMppFieldMap14.h"
#include "VLMppFieldMap9.h"
#include "VLMppProps.h"
#include "VLMppUtility.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace {
// A blob entry is 28 bytes; what the map reads lies in its first 16.
constexpr int mppFieldMapEntrySize = 28;
constexpr int mppFieldMapEntryReadSize = 16;
constexpr int mppFieldMapNotInFixedData = 0xFFFF;
} // namespace

VLMppFieldMap::VLMppFieldMap()
{
    m_fieldMaps.reserve(10);
}

VLMppFieldMap::~VLMppFieldMap() = default;

std::shared_ptr<VLMppField> VLMppFieldMap::fieldForIndentifier(quint32) const
{
    return nullptr;
}

void VLMppFieldMap::createTaskFieldMap(const VLMppProps &props)
{
    createEntityFieldMap(props, taskFieldMapIds, Entity::Task);
}

void VLMppFieldMap::createResourceFieldMap(const VLMppProps &props)
{
    createEntityFieldMap(props, resourceFieldMapIds, Entity::Resource);
}

void VLMppFieldMap::createAssignmentFieldMap(const VLMppProps &props)
{
    createEntityFieldMap(props, assignmentFieldMapIds, Entity::Assignment);
}

void VLMppFieldMap::createEntityFieldMap(const VLMppProps &props, const int (&ids)[2], Entity entity)
{
    int size = 0;
    const uchar *data = props.byteArrayValueOfType(ids[0], &size);
    if (!data)
        data = props.byteArrayValueOfType(ids[1], &size);
    if (data) {
        createFieldMap(data, size);
        return;
    }
    // An item without bytes is still a blob: it gives an empty map.
    for (int id : ids) {
        for (const VLMppPropsItem &item : props.items()) {
            if (item.typeId == id)
                return;
        }
    }
    switch (entity) {
    case Entity::Task:
        populateDefaultData(defaultTaskData());
        break;
    case Entity::Resource:
        populateDefaultData(defaultResourceData());
        break;
    case Entity::Assignment:
        populateDefaultData(defaultAssignmentData());
        break;
    }
}

void VLMppFieldMap::createFieldMap(const uchar *data, qint32 dataSize)
{
    if (!data || dataSize <= 0)
        return;
    qint32 block = 0;
    qint32 previousOffset = 0;
    for (qint64 i = 0; i + mppFieldMapEntryReadSize <= dataSize; i += mppFieldMapEntrySize) {
        const int at = int(i);
        quint32 firstWord = quint32(getInt(data, at));
        const qint32 offset = getShort(data, at + 4);
        const quint32 fieldId = quint32(getInt(data, at + 12));
        std::shared_ptr<VLMppField> field = fieldForIndentifier(fieldId);
        if (!field)
            continue;
        qint32 key = 0;
        if (!useTypeAsVarDataKey()) {
            key = getByte(data, at + 6);
        } else if (const qint32 substitute = substituteVarDataKey(*field); substitute >= 0) {
            key = substitute;
            firstWord = 0;
        } else {
            key = qint32(fieldId & 0xFFFF);
        }
        qint32 location = VLMppFieldItem::InFixedData;
        if (offset == mppFieldMapNotInFixedData) {
            if (firstWord != 0)
                location = VLMppFieldItem::Elsewhere;
            else
                location = key != 0 ? VLMppFieldItem::InVarData : VLMppFieldItem::Absent;
        } else {
            // Offsets restart where the next block begins.
            if (offset < previousOffset)
                ++block;
            if (block <= 1)
                m_maxFixedDataOffset[block] = std::max(m_maxFixedDataOffset[block], offset);
            previousOffset = offset;
        }
        const qint32 itemOffset = location == VLMppFieldItem::InFixedData ? offset : VLMppFieldItem::noFixedDataOffset;
        const qint32 fieldType = field->fieldType();
        m_fieldMaps[fieldType] = std::make_unique<VLMppFieldItem>(std::move(field), location, block, itemOffset, key);
    }
}

void VLMppFieldMap::populateDefaultData(std::vector<std::unique_ptr<VLMppFieldItem>> items)
{
    for (std::unique_ptr<VLMppFieldItem> &item : items) {
        if (item) {
            const qint32 fieldType = item->field().fieldType();
            m_fieldMaps[fieldType] = std::move(item);
        }
    }
}

void VLMppFieldMap::createEnterpriseCustomFieldMap(const VLMppProps &props, const char *className)
{
    Q_UNUSED(className);
    int size = 0;
    const uchar *data = props.byteArrayValueOfType(0x24013C5, &size);
    if (!data || size < 8)
        return;
    const quint32 fieldId = quint32(getInt(data, 4));
    const std::shared_ptr<VLMppField> field = fieldForIndentifier(fieldId);
    // Only a field describing itself as an enterprise custom field would be
    // added, and no field has a description.
    if (!field || !field->stringValue().startsWith(QLatin1String("Enterprise Custom Field")))
        return;
    m_fieldMaps[field->fieldType()] = std::make_unique<VLMppFieldItem>(field, VLMppFieldItem::InVarData, 0, 0,
                                                                       qint32(fieldId & 0xFFFF));
}

qint32 VLMppFieldMap::maxFixedDataOffset(int blockIndex) const
{
    return blockIndex == 0 || blockIndex == 1 ? m_maxFixedDataOffset[blockIndex] : 0;
}

const VLMppFieldItem *VLMppFieldMap::fieldItemWithID(qint32 fieldType) const
{
    const auto found = m_fieldMaps.find(fieldType);
    return found == m_fieldMaps.end() ? nullptr : found->second.get();
}

const VLMppFieldItem *VLMppFieldMap::fieldItemWithField(const VLMppField &field) const
{
    return fieldItemWithID(field.fieldType());
}

qint32 VLMppFieldMap::fixedDataOffsetForField(const VLMppField &field) const
{
    const VLMppFieldItem *item = fieldItemWithField(field);
    return item ? item->fixedDataOffset() : -1;
}

qint32 VLMppFieldMap::varDataKeyForField(const VLMppField &field) const
{
    const VLMppFieldItem *item = fieldItemWithField(field);
    return item ? item->varDataKey() : -1;
}

qint32 VLMppFieldMap::locationForField(const VLMppField &field) const
{
    const VLMppFieldItem *item = fieldItemWithField(field);
    return item ? item->location() : qint32(VLMppFieldItem::Absent);
}

const VLMppField *VLMppFieldMap::fieldFromVarDataKey(qint32 varDataKey) const
{
    for (const auto &[fieldType, item] : m_fieldMaps) {
        if (item->location() == VLMppFieldItem::InVarData && item->varDataKey() == varDataKey)
            return &item->field();
    }
    return nullptr;
}

VLMppFieldValue VLMppFieldMap::fieldDataWithID(qint32 uniqueId, const VLMppField &field,
                                               const VLMppFixedDataBlock fixedData[2],
                                               const VLMppVarData *varData) const
{
    const VLMppFieldItem *item = fieldItemWithField(field);
    return item ? item->readDataWithId(uniqueId, fixedData, varData) : VLMppFieldValue();
}

void VLMppFieldMap::clear()
{
    m_fieldMaps.clear();
    m_maxFixedDataOffset[0] = 0;
    m_maxFixedDataOffset[1] = 0;
}

void VLMppFieldMap::dumpKnownFieldMaps(const VLMppProps &props)
{
    for (int id = 0x3000014; id <= 0x3000019; ++id) {
        int size = 0;
        const uchar *data = props.byteArrayValueOfType(id, &size);
        if (!data)
            continue;
        createFieldMap(data, size);
        qDebug().noquote() << QStringLiteral("Field map 0x%1:").arg(id, 0, 16) << stringValue();
        clear();
    }
}

QString VLMppFieldMap::stringValue() const
{
    std::vector<qint32> fieldTypes;
    fieldTypes.reserve(m_fieldMaps.size());
    for (const auto &entry : m_fieldMaps)
        fieldTypes.push_back(entry.first);
    std::sort(fieldTypes.begin(), fieldTypes.end());
    QString text = QStringLiteral("Field map: largest fixed-data offsets %1 and %2\n")
                       .arg(m_maxFixedDataOffset[0])
                       .arg(m_maxFixedDataOffset[1]);
    for (qint32 fieldType : fieldTypes)
        text += m_fieldMaps.at(fieldType)->stringValue() + QLatin1Char('\n');
    return text;
}

std::unique_ptr<VLMppFieldMap> VLMppFieldMap::mapForFormat(VLMppCalendarFormat format)
{
    switch (format) {
    case VLMppCalendarFormat::Mpp9:
        return std::make_unique<VLMppFieldMap9>();
    case VLMppCalendarFormat::Mpp12:
        return std::make_unique<VLMppFieldMap12>();
    case VLMppCalendarFormat::Mpp14:
        break;
    }
    return std::make_unique<VLMppFieldMap14>();
}
