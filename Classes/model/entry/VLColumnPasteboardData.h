// The value of one column of one copied row, as a grid puts it on the
// pasteboard when whole columns are copied.
#pragma once

#include "VLCoding.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// "Indentifier" is the key files and other processes use; it stays spelled so.
inline const QString VLColumnPasteboardDataIdentifierKey = QStringLiteral("Indentifier");
inline const QString VLColumnPasteboardDataValueKey = QStringLiteral("DataValue");

class VLColumnPasteboardData : public VLCoding
{
public:
    QString columnIdentifier() const { return m_columnIdentifier; }
    void setColumnIdentifier(const QString &identifier) { m_columnIdentifier = identifier; }
    // The value as the entry's valueForColumn() answered it; null for none.
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }

    // The value as it travels: images as PNG data (the keyed archive knows
    // no image values), anything else unchanged.
    static QVariant archivableValue(const QVariant &value);
    // Whether the value is of a plain kind that may travel: none, a scalar,
    // text, a date, or a list of those; never an object or a dictionary.
    static bool isPlainValue(const QVariant &value);

    QString archiveClassName() const override { return QStringLiteral("VLColumnPasteboardData"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    QString m_columnIdentifier;
    QVariant m_value;
};
