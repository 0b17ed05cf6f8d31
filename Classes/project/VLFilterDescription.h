// A named task or resource filter: its rules, whether an entry must match
// all of them or one, whether passing tasks bring their summary tasks along,
// whether the user enters the rule values per view before it applies, and
// whether it is one of the standard filters or the user's own.
#pragma once

#include "VLCoding.h"
#include "VLFilterType.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <memory>

class VLFilterRuleItem;
class VLProject;

// Archive keys.
inline const QString VLFilterDescFilterTypeKey = QStringLiteral("VLFilterDescFilterType");
inline const QString VLFilterDescFilterOptionKey = QStringLiteral("VLFilterDescFilterOption");
inline const QString VLFilterDescNameKey = QStringLiteral("VLFilterDescName");
inline const QString VLFilterDescTitleKey = QStringLiteral("VLFilterDescTitle");
inline const QString VLFilterDescRulesKey = QStringLiteral("VLFilterDescRules");
inline const QString VLFilterDescShowSummariesKey = QStringLiteral("VLFilterDescShowSummaries");
inline const QString VLFilterDescIsCustomKey = QStringLiteral("VLFilterDescIsCustom");
inline const QString VLFilterDescNeedsParamEntryKey = QStringLiteral("VLFilterDescNeedsParamEntry");

// The standard filters, task filters first.
inline const QString VLTaskFilterCompleted = QStringLiteral("VLTaskFilterCompleted");
inline const QString VLTaskFilterNotCompleted = QStringLiteral("VLTaskFilterNotCompleted");
inline const QString VLTaskFilterNotStarted = QStringLiteral("VLTaskFilterNotStarted");
inline const QString VLTaskFilterUseResource = QStringLiteral("VLTaskFilterUseResource");
inline const QString VLTaskFilterCritical = QStringLiteral("VLTaskFilterCritical");
inline const QString VLTaskFilterMilestones = QStringLiteral("VLTaskFilterMilestones");
inline const QString VLTaskFilterSummaries = QStringLiteral("VLTaskFilterSummaries");
inline const QString VLTaskFilterDateRange = QStringLiteral("VLTaskFilterDateRange");
inline const QString VLTaskFilterTaskRange = QStringLiteral("VLTaskFilterTaskRange");
inline const QString VLTaskFilterEstimatedDuration = QStringLiteral("VLTaskFilterEstimatedDuration");
inline const QString VLTaskFilterCostsGreatherThan = QStringLiteral("VLTaskFilterCostsGreatherThan");
inline const QString VLResourceFilterOverWorkBudget = QStringLiteral("VLResourceFilterOverWorkBudget");
inline const QString VLResourceFilterOverCostBudget = QStringLiteral("VLResourceFilterOverCostBudget");
inline const QString VLResourceFilterGroup = QStringLiteral("VLResourceFilterGroup");
inline const QString VLResourceFilterBudget = QStringLiteral("VLResourceFilterBudget");
inline const QString VLResourceFilterWork = QStringLiteral("VLResourceFilterWork");
inline const QString VLResourceFilterMaterial = QStringLiteral("VLResourceFilterMaterial");
inline const QString VLResourceFilterCost = QStringLiteral("VLResourceFilterCost");
inline const QString VLResourceFilterResourceRange = QStringLiteral("VLResourceFilterResourceRange");
inline const QString VLResourceFilterOverallocated = QStringLiteral("VLResourceFilterOverallocated");

class VLFilterDescription : public VLCoding
{
public:
    using FilterType = VLFilterType;
    static constexpr VLFilterType TaskFilter = VLTaskFilterType;
    static constexpr VLFilterType ResourceFilter = VLResourceFilterType;

    VLFilterDescription();
    ~VLFilterDescription() override;

    // One of the standard filters by name; any other name gives an empty
    // task filter of that name.
    static std::shared_ptr<VLFilterDescription> standardFilterWithName(const QString &name, VLProject *project);
    static const QStringList &standardTaskFilterNames();
    static const QStringList &standardResourceFilterNames();

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // A custom filter's own title; a standard filter's localized name.
    QString title() const;
    QString storedTitle() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    qint32 filterType() const { return m_filterType; }
    void setFilterType(qint32 type) { m_filterType = type; }
    // 0: all rules must match; anything else: one rule is enough.
    qint32 filterOption() const { return m_filterOption; }
    void setFilterOption(qint32 option) { m_filterOption = option; }
    bool showSummaries() const { return m_showSummaries; }
    void setShowSummaries(bool show) { m_showSummaries = show; }
    bool needsParamEntry() const { return m_needsParamEntry; }
    void setNeedsParamEntry(bool needs) { m_needsParamEntry = needs; }
    bool isCustom() const { return m_isCustom; }
    void setIsCustom(bool custom) { m_isCustom = custom; }
    QList<std::shared_ptr<VLFilterRuleItem>> &rules() { return m_rules; }
    const QList<std::shared_ptr<VLFilterRuleItem>> &rules() const { return m_rules; }
    VLFilterRuleItem *addRule(const QString &column, qint32 op, const QVariant &value);
    const VLFilterDescription *savedData() const { return m_savedData.get(); }

    // Case-insensitive order of the titles (menus and the filter dialog).
    int compareTitle(const VLFilterDescription &other) const;
    // All data of the other filter, its rules copied; keeps this object.
    void updateData(const VLFilterDescription &other);
    std::shared_ptr<VLFilterDescription> copy() const;
    // The snapshot of the edit dialog.
    void saveData();
    void restoreData();
    void clearSavedData();

    // Parameter values: filter name → view name → "<column><position>" → value.
    static QString paramKey(const QString &column, qsizetype position);
    void loadParamData(const QVariantMap &values, const QString &viewName);
    void saveParamData(QVariantMap &values, const QString &viewName) const;

    QString archiveClassName() const override { return QStringLiteral("VLFilterDescription"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

private:
    QString m_name;
    QString m_title;
    qint32 m_filterType = TaskFilter;
    qint32 m_filterOption = 0;
    bool m_showSummaries = true;
    bool m_needsParamEntry = false;
    bool m_isCustom = false;
    QList<std::shared_ptr<VLFilterRuleItem>> m_rules;
    std::shared_ptr<VLFilterDescription> m_savedData;
};

// The filters as the filter menus list them: the standard ones and the
// custom ones apart, each sorted by title.
struct VLFiltersByKind {
    QList<std::shared_ptr<VLFilterDescription>> standard;
    QList<std::shared_ptr<VLFilterDescription>> custom;
};
VLFiltersByKind VLSortedFiltersByKind(const QList<std::shared_ptr<VLFilterDescription>> &filters);

// Notifications of the project's filter sets, with the document as object.
inline const QString VLNumberOfFiltersDidChangeNotification = QStringLiteral("VLNumberOfFiltersDidChange");
inline const QString VLCurrentFilterDidChangeNotification = QStringLiteral("VLCurrentFilterDidChange");
