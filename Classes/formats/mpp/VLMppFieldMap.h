// Where the fields of one entity kind (tasks, resources or assignments) lie
// in an MPP9, MPP12 or MPP14 file: read from the file's field-map blob in the
// project property stream, or, without one, the version's default layout.
// The version subclasses name the fields of a blob, say how a blob entry's
// var-data key is found and supply the default layouts. Nothing here raises:
// entries of unknown fields are skipped, and a field type without an item
// reads as nothing.
#pragma once

#include "VLMppFieldItem.h"

#include <QtCore/QString>

#include <memory>
#include <unordered_map>
#include <vector>

enum class VLMppCalendarFormat;

class VLMppField;
class VLMppProps;
class VLMppVarData;

class VLMppFieldMap
{
public:
    VLMppFieldMap();
    virtual ~VLMppFieldMap();
    VLMppFieldMap(const VLMppFieldMap &) = delete;
    VLMppFieldMap &operator=(const VLMppFieldMap &) = delete;

    // Property item ids of the blobs; the first one the stream holds is read.
    // The empty map of a format version's class (MPP9, MPP12 or MPP14).
    static std::unique_ptr<VLMppFieldMap> mapForFormat(VLMppCalendarFormat format);

    static constexpr int taskFieldMapIds[2] = {0x20014, 0x3000014};
    static constexpr int resourceFieldMapIds[2] = {0x20015, 0x3000015};
    static constexpr int assignmentFieldMapIds[2] = {0x20017, 0x3000017};

    // Fill the map from the entity kind's blob, or from the default layout
    // when the stream holds neither blob id (an empty blob gives an empty map).
    void createTaskFieldMap(const VLMppProps &props);
    void createResourceFieldMap(const VLMppProps &props);
    void createAssignmentFieldMap(const VLMppProps &props);
    // Adds the items of a blob of 28-byte entries and raises the maxima. A
    // trailing entry shorter than 16 bytes is skipped.
    void createFieldMap(const uchar *data, qint32 dataSize);
    // Adds each item under its field's field type; the maxima stay.
    void populateDefaultData(std::vector<std::unique_ptr<VLMppFieldItem>> items);
    // Never adds an item: no field describes itself as an enterprise custom
    // field. Kept for looking into files by hand.
    void createEnterpriseCustomFieldMap(const VLMppProps &props, const char *className);

    // The largest fixed-data offset of block 0 or 1 the blob named (where the
    // last field starts); 0 for default layouts and other block indexes.
    qint32 maxFixedDataOffset(int blockIndex) const;
    const std::unordered_map<qint32, std::unique_ptr<VLMppFieldItem>> &fields() const { return m_fieldMaps; }
    const VLMppFieldItem *fieldItemWithID(qint32 fieldType) const;
    const VLMppFieldItem *fieldItemWithField(const VLMppField &field) const;
    qint32 fixedDataOffsetForField(const VLMppField &field) const;
    qint32 varDataKeyForField(const VLMppField &field) const;
    qint32 locationForField(const VLMppField &field) const;
    // The field of a var-data item with that key; any one where several share it.
    const VLMppField *fieldFromVarDataKey(qint32 varDataKey) const;
    VLMppFieldValue fieldDataWithID(qint32 uniqueId, const VLMppField &field, const VLMppFixedDataBlock fixedData[2],
                                    const VLMppVarData *varData) const;
    void clear();

    // Logs the maps of property items 0x3000014 to 0x3000019, for looking
    // into files by hand.
    void dumpKnownFieldMaps(const VLMppProps &props);
    QString stringValue() const;

    // Version hooks.
    virtual bool useTypeAsVarDataKey() const { return false; }
    virtual std::shared_ptr<VLMppField> fieldForIndentifier(quint32 fieldId) const;
    virtual qint32 substituteVarDataKey(const VLMppField &) const { return -1; }
    virtual std::vector<std::unique_ptr<VLMppFieldItem>> defaultTaskData() const { return {}; }
    virtual std::vector<std::unique_ptr<VLMppFieldItem>> defaultResourceData() const { return {}; }
    virtual std::vector<std::unique_ptr<VLMppFieldItem>> defaultAssignmentData() const { return {}; }

private:
    enum class Entity { Task, Resource, Assignment };
    void createEntityFieldMap(const VLMppProps &props, const int (&ids)[2], Entity entity);

    qint32 m_maxFixedDataOffset[2] = {0, 0};
    std::unordered_map<qint32, std::unique_ptr<VLMppFieldItem>> m_fieldMaps;
};
