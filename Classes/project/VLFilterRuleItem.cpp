#include "VLFilterRuleItem.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <QtCore/QVariantMap>

VLFilterRuleItem::VLFilterRuleItem(const QString &column, qint32 op, const QVariant &value)
    : m_column(column)
    , m_operator(op)
    , m_value(value)
{
}

QVariant VLFilterRuleItem::columnValue(const QString &identifier)
{
    return QVariant::fromValue(VLFilterColumnReference { identifier });
}

void VLFilterRuleItem::updateData(const VLFilterRuleItem &other)
{
    m_column = other.m_column;
    m_operator = other.m_operator;
    m_value = other.m_value;
}

std::shared_ptr<VLFilterRuleItem> VLFilterRuleItem::copy() const
{
    auto rule = std::make_shared<VLFilterRuleItem>();
    rule->updateData(*this);
    return rule;
}

void VLFilterRuleItem::encodeWithCoder(VLArchiveEncoder &coder) const
{
    if (valueIsColumn()) {
        const QVariantMap column { { VLFilterRuleItemColumnIdentifierKey,
            m_value.value<VLFilterColumnReference>().identifier } };
        coder.encodeVariant(VLFilterRuleItemValueKey, column);
    } else if (m_value.isValid() && !m_value.isNull()) {
        coder.encodeVariant(VLFilterRuleItemValueKey, m_value);
    }
    coder.encodeString(VLFilterRuleItemColumnDescKey, m_column);
    coder.encodeInt32(VLFilterRuleItemOperatorKey, m_operator);
}

void VLFilterRuleItem::initWithCoder(VLArchiveDecoder &coder)
{
    m_value = coder.containsValueForKey(VLFilterRuleItemValueKey) ? coder.decodeVariant(VLFilterRuleItemValueKey)
                                                                  : QVariant();
    if (m_value.metaType().id() == QMetaType::QVariantMap)
        m_value = columnValue(m_value.toMap().value(VLFilterRuleItemColumnIdentifierKey).toString());
    m_column = coder.containsValueForKey(VLFilterRuleItemColumnDescKey)
        ? coder.decodeString(VLFilterRuleItemColumnDescKey)
        : QString();
    m_operator = coder.decodeInt32(VLFilterRuleItemOperatorKey);
}
