#include "VLUsageViewDisplayConfig.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLGridColumn.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResourceUsageDisplayConfig.h"
#include "VLTaskUsageViewDisplayConfig.h"
#include "VLUpdateScope.h"

#include <algorithm>

namespace
{

// What building a usage view's configuration from an archive counts against the
// decoder's budget: it makes its formats, styles and columns whatever the
// archive holds, and a real view comes with kilobytes of archive, never
// with a few bytes.
constexpr quint32 usageConfigBuildCost = 2048;

template<class Config> void registerUsageClass(const QString &name)
{
    VLArchiveClassRegistry::shared().registerClass(name, [](VLArchiveDecoder &coder) -> VLCodingPtr {
        // The columns come from the project being read, before any key.
        return std::make_shared<Config>(QString(), VLContentViewDisplayConfig::projectOfDecoder(coder));
    }, usageConfigBuildCost);
}

const VLStartupAction usageViewDisplayConfigArchiveClasses([] {
    registerUsageClass<VLTaskUsageViewDisplayConfig>(QStringLiteral("VLTaskUsageViewDisplayConfig"));
    registerUsageClass<VLResourceUsageDisplayConfig>(QStringLiteral("VLResourceUsageDisplayConfig"));
});

const QString taskCustomPrefix = QStringLiteral("VLTaskCustomColumn");
const QString resourceCustomPrefix = QStringLiteral("VLResourceCustomColumn");
const QString taskPrefix = QStringLiteral("VLTask");
const QString resourcePrefix = QStringLiteral("VLResource");
const QString assignmentPrefix = QStringLiteral("VLAssignment");

} // namespace

VLUsageViewDisplayConfig::VLUsageViewDisplayConfig(const QString &name, VLProject *project, EntryKind kind)
    : VLTimelineClientDisplayConfig(name, project)
    , m_entryKind(kind)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    // A usage grid reads best with its lines, non-working time shaded and no
    // today line across the values.
    setDrawsHorizontalGridLines(true);
    setDrawsVerticalGridLines(true);
    setDrawsWorkfreeIndicator(true);
    setDrawsTodayIndicator(false);
    setDetailColumnWidth(newDetailColumnWidth);
    buildColumns();
    setUpStandardTables();
    if (const auto work = detailColumnWithName(VLUsageDetailWorkIdentifier))
        m_detailColumns.append(work);
    updateTimelineRange();
}

VLUsageViewDisplayConfig::~VLUsageViewDisplayConfig() = default;

void VLUsageViewDisplayConfig::buildColumns()
{
    m_columns.clear();
    if (m_project) {
        const VLGridColumn &entries = m_entryKind == EntryKind::Task
            ? static_cast<const VLGridColumn &>(VLPresentation::of(*m_project).taskColumns())
            : static_cast<const VLGridColumn &>(VLPresentation::of(*m_project).resourceColumns());
        m_columns = entries.columns();
        const VLColumnDictionary &assignments = VLPresentation::of(*m_project).assignmentsColumns().columns();
        for (auto column = assignments.cbegin(); column != assignments.cend(); ++column)
            m_columns.insert(column.key(), column.value());
    }
    m_identifiers = m_columns.keys();
    m_sortedColumns = m_columns.values();
    std::stable_sort(m_sortedColumns.begin(), m_sortedColumns.end(),
        [](const auto &a, const auto &b) { return a->compareLocalizedTitle(*b); });
}

QString VLUsageViewDisplayConfig::viewClass() const
{
    return m_entryKind == EntryKind::Task ? QStringLiteral("VLContentViewTaskUsage")
                                          : QStringLiteral("VLContentViewResourceUsage");
}

VLGridColumn *VLUsageViewDisplayConfig::gridColumns() const
{
    return m_project ? &VLPresentation::of(*m_project).assignmentsColumns() : nullptr;
}

QStringList VLUsageViewDisplayConfig::standardTableNames() const
{
    return m_entryKind == EntryKind::Task ? VLGridAssignmentColumns::taskTables()
                                          : VLGridAssignmentColumns::resourceTables();
}

QStringList VLUsageViewDisplayConfig::defaultCustomTableColumnNames() const
{
    return m_entryKind == EntryKind::Task ? VLGridAssignmentColumns::defaultTaskCustomTableColumns()
                                          : VLGridAssignmentColumns::defaultResourceCustomTableColumns();
}

VLContentViewDisplayConfig::ColumnDictionary VLUsageViewDisplayConfig::customColumns() const
{
    if (!m_project)
        return {};
    return m_entryKind == EntryKind::Task ? VLPresentation::of(*m_project).customTaskColumns()
                                          : VLPresentation::of(*m_project).customResourceColumns();
}

VLGridViewDisplayConfig::ColumnList VLUsageViewDisplayConfig::sortedCustomColumns() const
{
    if (!m_project)
        return {};
    return m_entryKind == EntryKind::Task ? VLPresentation::of(*m_project).sortedTaskCustomColumns()
                                          : VLPresentation::of(*m_project).sortedResourceCustomColumns();
}

QStringList VLUsageViewDisplayConfig::customColumnNames() const
{
    if (!m_project)
        return {};
    return m_entryKind == EntryKind::Task ? VLPresentation::of(*m_project).customTaskColumnNames()
                                          : VLPresentation::of(*m_project).customResourceColumnNames();
}

QString VLUsageViewDisplayConfig::customColumnPrefix() const
{
    return m_entryKind == EntryKind::Task ? taskCustomPrefix : resourceCustomPrefix;
}

bool VLUsageViewDisplayConfig::canInsertColumnWithName(const QString &identifier) const
{
    return identifier.startsWith(assignmentPrefix)
        || identifier.startsWith(m_entryKind == EntryKind::Task ? taskPrefix : resourcePrefix);
}

std::shared_ptr<VLColumnDescription> VLUsageViewDisplayConfig::columnDescriptionForColumnWithName(
    const QString &identifier) const
{
    if (m_project) {
        if (identifier.startsWith(taskCustomPrefix))
            return VLPresentation::of(*m_project).customTaskColumns().value(identifier);
        if (identifier.startsWith(taskPrefix))
            return VLPresentation::of(*m_project).taskColumns().column(identifier);
        if (identifier.startsWith(resourceCustomPrefix))
            return VLPresentation::of(*m_project).customResourceColumns().value(identifier);
        if (identifier.startsWith(resourcePrefix))
            return VLPresentation::of(*m_project).resourceColumns().column(identifier);
    }
    return m_columns.value(identifier);
}

// ---- Assignments and detail columns ----

void VLUsageViewDisplayConfig::setShowAssignments(bool show)
{
    changeValue(&VLUsageViewDisplayConfig::m_showAssignments, show, &VLUsageViewDisplayConfig::setShowAssignments,
        QStringLiteral("VLUndoActionToggleShowAssignments"));
}

const QMap<QString, std::shared_ptr<VLColumnDescription>> &VLUsageViewDisplayConfig::detailUsageColumns() const
{
    if (m_project)
        return VLPresentation::of(*m_project).assignmentsColumns().detailUsageColumns();
    if (m_ownDetailUsageColumns.isEmpty())
        const_cast<VLUsageViewDisplayConfig *>(this)->m_ownDetailUsageColumns
            = VLGridAssignmentColumns::makeDetailUsageColumns();
    return m_ownDetailUsageColumns;
}

std::shared_ptr<VLColumnDescription> VLUsageViewDisplayConfig::detailColumnWithName(const QString &identifier) const
{
    return detailUsageColumns().value(identifier);
}

void VLUsageViewDisplayConfig::insertDetailColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    const QStringList order = VLGridAssignmentColumns::detailUsageColumnNames();
    const qsizetype rank = order.indexOf(column->identifier());
    const auto later = std::find_if(m_detailColumns.begin(), m_detailColumns.end(),
        [&order, rank](const auto &shown) { return order.indexOf(shown->identifier()) > rank; });
    m_detailColumns.insert(later, column);
}

void VLUsageViewDisplayConfig::takeDetailColumn(const QString &identifier)
{
    m_detailColumns.removeIf([&identifier](const auto &shown) { return shown->identifier() == identifier; });
}

void VLUsageViewDisplayConfig::postDetailColumnsDidChange()
{
    postNotification(VLDisplayConfigDidChangedNotification, { { VLChangedValueKey, VLDisplayConfigDetailColumnsKey } });
}

namespace
{

bool shows(const VLGridViewDisplayConfig::ColumnList &columns, const QString &identifier)
{
    return std::any_of(
        columns.cbegin(), columns.cend(), [&identifier](const auto &shown) { return shown->identifier() == identifier; });
}

} // namespace

void VLUsageViewDisplayConfig::addDetailColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    // Only the usage-detail values have a place in the canonical order.
    if (!column || shows(m_detailColumns, column->identifier()) || !detailColumnWithName(column->identifier()))
        return;
    registerUndoStep(
        [this, column]() { _undoAddDeatilColumn(column); }, QStringLiteral("VLUndoActionUsageDetailColumns"));
    insertDetailColumn(column);
    if (m_notify)
        postDetailColumnsDidChange();
}

void VLUsageViewDisplayConfig::removeDetailColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    // A column not shown stays out of the undo history too.
    if (!column || m_detailColumns.size() < 2 || !shows(m_detailColumns, column->identifier()))
        return;
    registerUndoStep(
        [this, column]() { _undoRemoveDetailColumn(column); }, QStringLiteral("VLUndoActionUsageDetailColumns"));
    takeDetailColumn(column->identifier());
    if (m_notify)
        postDetailColumnsDidChange();
}

void VLUsageViewDisplayConfig::_undoAddDeatilColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    registerInverseStep([this, column]() { _undoRemoveDetailColumn(column); });
    takeDetailColumn(column->identifier());
    postDetailColumnsDidChange();
}

void VLUsageViewDisplayConfig::_undoRemoveDetailColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    registerInverseStep([this, column]() { _undoAddDeatilColumn(column); });
    if (!shows(m_detailColumns, column->identifier()))
        insertDetailColumn(column);
    postDetailColumnsDidChange();
}

// ---- Timeline range ----

void VLUsageViewDisplayConfig::updateTimelineRange()
{
    if (!m_project)
        return;
    const quint64 unit = quint64(std::clamp(timelineUnitType()[2], 0, 6));
    VLDateTime first = m_project->effectivStartDate();
    VLDateTime second = m_project->effectivFinishDate();
    if (m_customTimelineStartDate != nullDate) {
        if (unit <= 4) {
            m_customTimelineStartDate = stripTime(m_customTimelineStartDate);
            m_customTimelineFinishDate = stripTime(m_customTimelineFinishDate);
        }
        first = m_customTimelineStartDate;
        second = m_customTimelineFinishDate;
    }
    if (!isDate(first))
        first = m_project->startDate();
    if (!isDate(first))
        first = stripTime(m_project->currentDate());
    if (!isDate(second))
        second = m_project->finishDate();
    if (!isDate(second))
        second = first + 525600;
    const qint64 weekStart = m_project->weekStartDay();
    m_timelineStartDate = beginOfTimeUnit(first, unit, weekStart);
    m_timelineFinishDate = endOfTimeUnit(second, unit, weekStart);
    m_summariesStartDate = beginOfTimeUnit(m_project->effectivStartDate(), unit, weekStart);
    m_summariesFinishDate = endOfTimeUnit(m_project->effectivFinishDate(), unit, weekStart);
}

// ---- Archive ----

void VLUsageViewDisplayConfig::encodeWithCoder(VLArchiveEncoder &coder) const
{
    VLTimelineClientDisplayConfig::encodeWithCoder(coder);
    coder.encodeInteger(VLUsageViewDisplayConfigVersionKey, archiveVersion);
    QStringList identifiers;
    for (const auto &column : m_detailColumns)
        identifiers.append(column->identifier());
    coder.encodeStringList(VLDisplayConfigDetailColumnsKey, identifiers);
    coder.encodeVariant(DisplayConfigSelectedUsageCellsKey, VLGridIndexList(m_selectedUsageCells));
    coder.encodeVariant(DisplayConfigSelectedUsageRowsKey, VLGridIndexList(m_selectedUsageRows));
    coder.encodeInteger(VLDisplayConfigCurrentUsageCellXKey, m_currentUsageCell.x);
    coder.encodeInteger(VLDisplayConfigCurrentUsageCellYKey, m_currentUsageCell.y);
    coder.encodeInteger(VLDisplayConfigFocusedUsageCellXKey, m_focusedUsageCell.x);
    coder.encodeInteger(VLDisplayConfigFocusedUsageCellYKey, m_focusedUsageCell.y);
    coder.encodeInteger(VLDisplayConfigClickedUsageCellXKey, m_clickedUsageCell.x);
    coder.encodeInteger(VLDisplayConfigClickedUsageCellYKey, m_clickedUsageCell.y);
    coder.encodeBool(VLDisplayConfigShowAssignmentsKey, m_showAssignments);
}

void VLUsageViewDisplayConfig::initWithCoder(VLArchiveDecoder &coder)
{
    VLTimelineClientDisplayConfig::initWithCoder(coder);
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    // Values without a width would draw in columns of no width.
    if (detailColumnWidth() <= 0)
        setDetailColumnWidth(newDetailColumnWidth);
    bool okVersion = false;
    const qint64 version = coder.decodeVariant(VLUsageViewDisplayConfigVersionKey).toLongLong(&okVersion);
    m_detailColumns.clear();
    for (const QVariant &identifier : coder.decodeVariant(VLDisplayConfigDetailColumnsKey).toList()) {
        const auto column = detailColumnWithName(identifier.toString());
        if (column && !shows(m_detailColumns, column->identifier()))
            insertDetailColumn(column);
    }
    // The usage grid always shows at least one value.
    if (m_detailColumns.isEmpty()) {
        if (const auto work = detailColumnWithName(VLUsageDetailWorkIdentifier))
            m_detailColumns.append(work);
    }
    m_selectedUsageCells = VLGridIndexSetFromVariant(coder.decodeVariant(DisplayConfigSelectedUsageCellsKey));
    m_selectedUsageRows = coder.containsValueForKey(DisplayConfigSelectedUsageCellsKey)
        ? VLGridIndexSetFromVariant(coder.decodeVariant(DisplayConfigSelectedUsageRowsKey))
        : VLGridIndexSet();
    m_currentUsageCell
        = VLDecodedGridCoord(coder, VLDisplayConfigCurrentUsageCellXKey, VLDisplayConfigCurrentUsageCellYKey);
    m_focusedUsageCell
        = VLDecodedGridCoord(coder, VLDisplayConfigFocusedUsageCellXKey, VLDisplayConfigFocusedUsageCellYKey);
    m_clickedUsageCell
        = VLDecodedGridCoord(coder, VLDisplayConfigClickedUsageCellXKey, VLDisplayConfigClickedUsageCellYKey);
    m_showAssignments = okVersion && version >= 2 && coder.containsValueForKey(VLDisplayConfigShowAssignmentsKey)
        ? coder.decodeVariant(VLDisplayConfigShowAssignmentsKey).toBool()
        : true;
    updateTimelineRange();
}
