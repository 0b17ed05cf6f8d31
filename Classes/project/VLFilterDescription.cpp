#include "VLFilterDescription.h"

#include <algorithm>

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLFilterRuleItem.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTaskColumns.h"

namespace
{

const VLStartupAction filterDescriptionArchiveClasses([] { VLFilterDescription::registerArchiveClasses(); });

using Op = VLFilterRuleItem::Operator;

struct StandardRule {
    const QString *column;
    qint32 op;
    QVariant value; // invalid: entered by the user
    const QString *valueColumn = nullptr;
};

struct StandardFilter {
    const QString *name;
    qint32 filterType;
    bool needsParamEntry;
    QList<StandardRule> rules;
};

const QList<StandardFilter> &standardFilters()
{
    static const QList<StandardFilter> filters {
        { &VLTaskFilterCompleted, 1, false, { { &VLTaskPercentComplete, Op::IsEqual, qint64(100) } } },
        { &VLTaskFilterNotCompleted, 1, false, { { &VLTaskPercentComplete, Op::IsLessThan, qint64(100) } } },
        { &VLTaskFilterNotStarted, 1, false, { { &VLTaskPercentComplete, Op::IsEqual, qint64(0) } } },
        { &VLTaskFilterUseResource, 1, true, { { &VLTaskResourceNames, Op::Contains, QVariant() } } },
        { &VLTaskFilterCritical, 1, false, { { &VLTaskCritical, Op::IsEqual, true } } },
        { &VLTaskFilterMilestones, 1, false, { { &VLTaskMilestone, Op::IsEqual, true } } },
        { &VLTaskFilterSummaries, 1, false, { { &VLTaskSummary, Op::IsEqual, true } } },
        { &VLTaskFilterDateRange, 1, true,
            { { &VLTaskStart, Op::IsGreaterThanOrEqualTo, QVariant() },
                { &VLTaskStart, Op::IsLessThanOrEqualTo, QVariant() } } },
        { &VLTaskFilterTaskRange, 1, true,
            { { &VLTaskId, Op::IsGreaterThanOrEqualTo, QVariant() }, { &VLTaskId, Op::IsLessThanOrEqualTo, QVariant() } } },
        { &VLTaskFilterEstimatedDuration, 1, false, { { &VLTaskEstimated, Op::IsEqual, true } } },
        { &VLTaskFilterCostsGreatherThan, 1, true, { { &VLTaskCost, Op::IsGreaterThan, QVariant() } } },
        { &VLResourceFilterOverWorkBudget, 2, false,
            { { &VLResourceWork, Op::IsGreaterThan, QVariant(), &VLResourceBaseWork },
                { &VLResourceBaseWork, Op::IsNotEqual, 0.0 } } },
        { &VLResourceFilterOverCostBudget, 2, false,
            { { &VLResourceCost, Op::IsGreaterThan, QVariant(), &VLResourceBaseCost },
                { &VLResourceBaseCost, Op::IsNotEqual, 0.0 } } },
        { &VLResourceFilterGroup, 2, true, { { &VLResourceGroup, Op::IsEqual, QVariant() } } },
        { &VLResourceFilterBudget, 2, false, { { &VLResourceBudget, Op::IsEqual, true } } },
        { &VLResourceFilterWork, 2, false, { { &VLResourceType, Op::IsEqual, qint64(1) } } },
        { &VLResourceFilterMaterial, 2, false, { { &VLResourceType, Op::IsEqual, qint64(0) } } },
        { &VLResourceFilterCost, 2, false, { { &VLResourceType, Op::IsEqual, qint64(2) } } },
        { &VLResourceFilterResourceRange, 2, true,
            { { &VLResourceId, Op::IsGreaterThanOrEqualTo, QVariant() },
                { &VLResourceId, Op::IsLessThanOrEqualTo, QVariant() } } },
        { &VLResourceFilterOverallocated, 2, false, { { &VLResourceOverAllocated, Op::IsEqual, true } } },
    };
    return filters;
}

QStringList namesOfType(qint32 filterType)
{
    QStringList names;
    for (const StandardFilter &filter : standardFilters()) {
        if (filter.filterType == filterType)
            names.append(*filter.name);
    }
    return names;
}

} // namespace

VLFilterDescription::VLFilterDescription() = default;

VLFilterDescription::~VLFilterDescription() = default;

const QStringList &VLFilterDescription::standardTaskFilterNames()
{
    static const QStringList names = namesOfType(TaskFilter);
    return names;
}

const QStringList &VLFilterDescription::standardResourceFilterNames()
{
    static const QStringList names = namesOfType(ResourceFilter);
    return names;
}

std::shared_ptr<VLFilterDescription> VLFilterDescription::standardFilterWithName(const QString &name, VLProject *)
{
    auto filter = std::make_shared<VLFilterDescription>();
    filter->m_isCustom = false;
    filter->m_name = name;
    filter->m_showSummaries = true;
    filter->m_needsParamEntry = false;
    for (const StandardFilter &standard : standardFilters()) {
        if (*standard.name != name)
            continue;
        filter->m_filterType = standard.filterType;
        filter->m_needsParamEntry = standard.needsParamEntry;
        for (const StandardRule &rule : standard.rules) {
            const QVariant value = rule.valueColumn ? VLFilterRuleItem::columnValue(*rule.valueColumn) : rule.value;
            filter->addRule(*rule.column, rule.op, value);
        }
        break;
    }
    return filter;
}

VLFilterRuleItem *VLFilterDescription::addRule(const QString &column, qint32 op, const QVariant &value)
{
    auto rule = std::make_shared<VLFilterRuleItem>(column, op, value);
    m_rules.append(rule);
    return rule.get();
}

QString VLFilterDescription::title() const
{
    if (m_isCustom)
        return m_title;
    const QString text = VLLocalizedString(QStringLiteral("LocalizableStrings"), m_name, QString(""));
    return text.isEmpty() ? m_name : text;
}

int VLFilterDescription::compareTitle(const VLFilterDescription &other) const
{
    const int result = title().compare(other.title(), Qt::CaseInsensitive);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

void VLFilterDescription::updateData(const VLFilterDescription &other)
{
    if (&other == this)
        return;
    m_filterType = other.m_filterType;
    m_filterOption = other.m_filterOption;
    m_showSummaries = other.m_showSummaries;
    m_isCustom = other.m_isCustom;
    m_needsParamEntry = other.m_needsParamEntry;
    m_name = other.m_name;
    if (m_isCustom)
        m_title = other.m_title;
    QList<std::shared_ptr<VLFilterRuleItem>> rules;
    for (const auto &rule : other.m_rules)
        rules.append(rule->copy());
    m_rules = rules;
}

std::shared_ptr<VLFilterDescription> VLFilterDescription::copy() const
{
    auto filter = std::make_shared<VLFilterDescription>();
    filter->updateData(*this);
    return filter;
}

void VLFilterDescription::saveData()
{
    m_savedData = copy();
}

void VLFilterDescription::restoreData()
{
    if (!m_savedData)
        return;
    // Held until the copy is done: updateData() reads the snapshot.
    const std::shared_ptr<VLFilterDescription> snapshot = std::move(m_savedData);
    updateData(*snapshot);
}

void VLFilterDescription::clearSavedData()
{
    m_savedData.reset();
}

QString VLFilterDescription::paramKey(const QString &column, qsizetype position)
{
    return column + QString::number(position);
}

void VLFilterDescription::loadParamData(const QVariantMap &values, const QString &viewName)
{
    if (!m_needsParamEntry)
        return;
    const QVariantMap viewValues = values.value(m_name).toMap().value(viewName).toMap();
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        VLFilterRuleItem *rule = m_rules.at(i).get();
        if (rule->valueIsColumn())
            continue;
        rule->setValue(viewValues.value(paramKey(rule->columnIdentifier(), i)));
    }
}

void VLFilterDescription::saveParamData(QVariantMap &values, const QString &viewName) const
{
    if (!m_needsParamEntry)
        return;
    QVariantMap views = values.value(m_name).toMap();
    QVariantMap viewValues;
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        const VLFilterRuleItem *rule = m_rules.at(i).get();
        const QVariant value = rule->value();
        if (!value.isValid() || value.isNull() || rule->valueIsColumn())
            continue;
        viewValues.insert(paramKey(rule->columnIdentifier(), i), value);
    }
    views.insert(viewName, viewValues);
    values.insert(m_name, views);
}

void VLFilterDescription::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt32(VLFilterDescFilterTypeKey, m_filterType);
    coder.encodeInt32(VLFilterDescFilterOptionKey, m_filterOption);
    coder.encodeString(VLFilterDescNameKey, m_name);
    if (!m_title.isNull())
        coder.encodeString(VLFilterDescTitleKey, m_title);
    std::vector<VLCodingPtr> rules;
    for (const auto &rule : m_rules)
        rules.push_back(rule);
    coder.encodeObjectList(VLFilterDescRulesKey, rules);
    coder.encodeBool(VLFilterDescShowSummariesKey, m_showSummaries);
    coder.encodeBool(VLFilterDescIsCustomKey, m_isCustom);
    coder.encodeBool(VLFilterDescNeedsParamEntryKey, m_needsParamEntry);
}

void VLFilterDescription::initWithCoder(VLArchiveDecoder &coder)
{
    m_filterType = coder.decodeInt32(VLFilterDescFilterTypeKey);
    m_filterOption = coder.decodeInt32(VLFilterDescFilterOptionKey);
    m_name = coder.containsValueForKey(VLFilterDescNameKey) ? coder.decodeString(VLFilterDescNameKey) : QString();
    m_title = coder.containsValueForKey(VLFilterDescTitleKey) ? coder.decodeString(VLFilterDescTitleKey) : QString();
    m_rules.clear();
    if (coder.containsValueForKey(VLFilterDescRulesKey)) {
        for (const auto &rule : coder.decodeObjectList<VLFilterRuleItem>(VLFilterDescRulesKey))
            m_rules.append(rule);
    }
    m_showSummaries = coder.decodeBool(VLFilterDescShowSummariesKey);
    m_isCustom = coder.decodeBool(VLFilterDescIsCustomKey);
    m_needsParamEntry = coder.decodeBool(VLFilterDescNeedsParamEntryKey);
    m_savedData.reset();
}

void VLFilterDescription::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLFilterDescription>(QStringLiteral("VLFilterDescription"));
    VLArchiveClassRegistry::shared().registerClass<VLFilterRuleItem>(QStringLiteral("VLFilterRuleItem"));
}

VLFiltersByKind VLSortedFiltersByKind(const QList<std::shared_ptr<VLFilterDescription>> &filters)
{
    VLFiltersByKind sorted;
    for (const auto &filter : filters)
        (filter->isCustom() ? sorted.custom : sorted.standard).append(filter);
    const auto byTitle = [](const auto &a, const auto &b) { return a->compareTitle(*b) < 0; };
    std::sort(sorted.standard.begin(), sorted.standard.end(), byTitle);
    std::sort(sorted.custom.begin(), sorted.custom.end(), byTitle);
    return sorted;
}
