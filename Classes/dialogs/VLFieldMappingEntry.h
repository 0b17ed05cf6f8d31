// One field of a delimited text as the text import sheet shows it: its name
// (the header text, the first line's value, or "Field" and its position) and
// the program field that receives its values, none when the field is not
// imported.
#pragma once

#include "VLColumnDescription.h"

#include <QtCore/QString>

class VLFieldMappingEntry
{
public:
    VLFieldMappingEntry() = default;
    explicit VLFieldMappingEntry(const QString &fieldName, const VLColumnDescriptionPtr &mappedField = {})
        : m_fieldName(fieldName)
        , m_mappedField(mappedField)
    {
    }

    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name) { m_fieldName = name; }
    const VLColumnDescriptionPtr &mappedField() const { return m_mappedField; }
    void setMappedField(const VLColumnDescriptionPtr &field) { m_mappedField = field; }

private:
    QString m_fieldName;
    // The catalogue owns the description; the entry only names it.
    VLColumnDescriptionPtr m_mappedField;
};
