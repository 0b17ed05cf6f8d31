// One rule of a filter: a column, an operator and a value. The value is a
// constant (number, text, date, flag) or another column of the same entry.
//
// Until the view configuration's column descriptions exist, a rule names its
// columns by identifier, which is all that testing a rule reads of them.
#pragma once

#include "VLCoding.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

// Archive keys.
inline const QString VLFilterRuleItemValueKey = QStringLiteral("VLFilterRuleItemValue");
inline const QString VLFilterRuleItemColumnDescKey = QStringLiteral("VLFilterRuleItemColumnDesc");
inline const QString VLFilterRuleItemOperatorKey = QStringLiteral("VLFilterRuleItemOperator");
// The key under which an archived rule value names another column.
inline const QString VLFilterRuleItemColumnIdentifierKey = QStringLiteral("VLColumnIdentifier");

// A rule value that stands for the entry's own value in another column.
struct VLFilterColumnReference {
    QString identifier;
    bool operator==(const VLFilterColumnReference &other) const { return identifier == other.identifier; }
};
Q_DECLARE_METATYPE(VLFilterColumnReference)

class VLFilterRuleItem : public VLCoding
{
public:
    enum Operator : qint32 {
        IsEqual = 0,
        IsNotEqual = 1,
        IsGreaterThan = 2,
        IsGreaterThanOrEqualTo = 3,
        IsLessThan = 4,
        IsLessThanOrEqualTo = 5,
        BeginsWith = 6,
        Contains = 7,
    };

    VLFilterRuleItem() = default;
    VLFilterRuleItem(const QString &column, qint32 op, const QVariant &value);

    QString columnIdentifier() const { return m_column; }
    void setColumnIdentifier(const QString &column) { m_column = column; }
    qint32 op() const { return m_operator; }
    void setOperator(qint32 op) { m_operator = op; }
    // A constant, a VLFilterColumnReference, or a null QVariant for none.
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    bool valueIsColumn() const { return m_value.userType() == qMetaTypeId<VLFilterColumnReference>(); }
    static QVariant columnValue(const QString &identifier);

    // Column, operator and value of the other rule.
    void updateData(const VLFilterRuleItem &other);
    std::shared_ptr<VLFilterRuleItem> copy() const;

    QString archiveClassName() const override { return QStringLiteral("VLFilterRuleItem"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    QString m_column;
    qint32 m_operator = IsEqual;
    QVariant m_value;
};
