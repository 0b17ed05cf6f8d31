// One entry of a custom field's value list, as the field value code looks it
// up by unique id: the value's bytes, its description, further bytes of the
// entry and the unique id of its parent entry.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class VLMppCustomFieldItem
{
public:
    explicit VLMppCustomFieldItem(qint32 uniqueID)
        : m_uniqueID(uniqueID)
    {
    }

    qint32 uniqueID() const { return m_uniqueID; }
    const QByteArray &value() const { return m_value; }
    int valueSize() const { return int(m_value.size()); }
    void setValue(QByteArray value) { m_value = std::move(value); }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    const QByteArray &unknown() const { return m_unknown; }
    int unknownSize() const { return int(m_unknown.size()); }
    void setUnknown(QByteArray unknown) { m_unknown = std::move(unknown); }
    qint32 parent() const { return m_parentId; }
    void setParent(qint32 parentId) { m_parentId = parentId; }

private:
    qint32 m_uniqueID;
    QByteArray m_value;
    QString m_description;
    QByteArray m_unknown;
    qint32 m_parentId = 0;
};
