// One field of an MPP task, resource or assignment: the identifier the file
// uses for it, our own field type (the same in every format version) and the
// data type that says how its bytes decode. The subclasses translate the
// identifiers of one entity and one table version; this class holds the data
// types, which are shared by all versions.
#pragma once

#include <QtCore/QString>

#include <memory>

class VLMppField
{
public:
    VLMppField(qint32 identifier, qint32 fieldType, qint32 dataType)
        : m_fieldId(identifier), m_fieldType(fieldType), m_dataType(dataType)
    {
    }
    virtual ~VLMppField() = default;

    qint32 fieldId() const { return m_fieldId; }
    qint32 fieldType() const { return m_fieldType; }
    qint32 dataType() const { return m_dataType; }
    QString stringValue() const { return QString(); }

    // Data type of a field type of the entity; 1 outside the entity's table.
    static qint32 dataTypeForTaskField(qint32 fieldType);
    static qint32 dataTypeForResourceField(qint32 fieldType);
    static qint32 dataTypeForAssignmentField(qint32 fieldType);

    // The base class has no table: no identifier gives a field.
    static std::shared_ptr<VLMppField> fieldWithIdentifier(qint32) { return nullptr; }
    static std::shared_ptr<VLMppField> fieldWithUnmappedIdentifier(qint32) { return nullptr; }

private:
    const qint32 m_fieldId;
    const qint32 m_fieldType;
    const qint32 m_dataType;
};
