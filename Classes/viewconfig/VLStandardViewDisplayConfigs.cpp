// The leaf configurations of the standard views, the report view and the
// new-assignments tables, and the archive classes of the configurations.
#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLGridColumn.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLReportViewDisplayConfig.h"
#include "VLResourceAssignmentsDisplayConfig.h"
#include "VLResourceSheetDisplayConfig.h"
#include "VLTaskSheetDisplayConfig.h"
#include "VLTrackingViewDisplayConfig.h"

namespace
{

// What building a view's configuration from an archive counts against the
// decoder's budget: it makes its formats, styles and columns whatever the
// archive holds, and a real view comes with kilobytes of archive, never
// with a few bytes.
constexpr quint32 displayConfigBuildCost = 2048;

template<class Config> void registerConfigClass(const QString &name)
{
    VLArchiveClassRegistry::shared().registerClass(name, [](VLArchiveDecoder &coder) -> VLCodingPtr {
        return std::make_shared<Config>(QString(), VLContentViewDisplayConfig::projectOfDecoder(coder));
    }, displayConfigBuildCost);
}

const VLStartupAction standardViewDisplayConfigsArchiveClasses([] {
    registerConfigClass<VLContentViewDisplayConfig>(QStringLiteral("VLContentViewDisplayConfig"));
    registerConfigClass<VLGanttViewDisplayConfig>(QStringLiteral("VLGanttViewDisplayConfig"));
    registerConfigClass<VLTrackingViewDisplayConfig>(QStringLiteral("VLTrackingViewDisplayConfig"));
    registerConfigClass<VLNetworkViewDisplayConfig>(QStringLiteral("VLNetworkViewDisplayConfig"));
    registerConfigClass<VLTaskSheetDisplayConfig>(QStringLiteral("VLTaskSheetDisplayConfig"));
    registerConfigClass<VLResourceSheetDisplayConfig>(QStringLiteral("VLResourceSheetDisplayConfig"));
    registerConfigClass<VLReportViewDisplayConfig>(QStringLiteral("VLReportViewDisplayConfig"));
});

} // namespace

// ---- Task and resource column sets ----

template<class Base, VLEntryColumnKind Kind> VLGridColumn *VLEntryColumnSet<Base, Kind>::gridColumns() const
{
    VLProject *project = this->m_project;
    if (!project)
        return nullptr;
    if constexpr (Kind == VLEntryColumnKind::Task)
        return &VLPresentation::of(*project).taskColumns();
    else
        return &VLPresentation::of(*project).resourceColumns();
}

template<class Base, VLEntryColumnKind Kind>
typename VLEntryColumnSet<Base, Kind>::ColumnDictionary VLEntryColumnSet<Base, Kind>::customColumns() const
{
    const VLProject *project = this->m_project;
    if (!project)
        return {};
    return Kind == VLEntryColumnKind::Task ? VLPresentation::of(*project).customTaskColumns()
                                           : VLPresentation::of(*project).customResourceColumns();
}

template<class Base, VLEntryColumnKind Kind>
typename VLEntryColumnSet<Base, Kind>::ColumnList VLEntryColumnSet<Base, Kind>::sortedCustomColumns() const
{
    const VLProject *project = this->m_project;
    if (!project)
        return {};
    return Kind == VLEntryColumnKind::Task ? VLPresentation::of(*project).sortedTaskCustomColumns()
                                           : VLPresentation::of(*project).sortedResourceCustomColumns();
}

template<class Base, VLEntryColumnKind Kind> QStringList VLEntryColumnSet<Base, Kind>::customColumnNames() const
{
    const VLProject *project = this->m_project;
    if (!project)
        return {};
    return Kind == VLEntryColumnKind::Task ? VLPresentation::of(*project).customTaskColumnNames()
                                           : VLPresentation::of(*project).customResourceColumnNames();
}

template class VLEntryColumnSet<VLTimelineClientDisplayConfig, VLEntryColumnKind::Task>;
template class VLEntryColumnSet<VLGridViewDisplayConfig, VLEntryColumnKind::Task>;
template class VLEntryColumnSet<VLGridViewDisplayConfig, VLEntryColumnKind::Resource>;

// ---- Gantt views ----

VLGanttViewDisplayConfig::VLGanttViewDisplayConfig(const QString &name, VLProject *project)
    : VLEntryColumnSet(name, project)
{
    setUpStandardTables();
}

void VLGanttViewDisplayConfig::setDrawsProgress(bool draws)
{
    changeValue(&VLGanttViewDisplayConfig::m_drawsProgress, draws, &VLGanttViewDisplayConfig::setDrawsProgress,
        QStringLiteral("VLUndoActionSetDrawProgress"));
}

void VLGanttViewDisplayConfig::setDrawsBaseline(bool draws)
{
    changeValue(&VLGanttViewDisplayConfig::m_drawsBaseline, draws, &VLGanttViewDisplayConfig::setDrawsBaseline,
        QStringLiteral("VLUndoActionSetDrawBaseline"));
}

void VLGanttViewDisplayConfig::setDrawsLinks(bool draws)
{
    changeValue(&VLGanttViewDisplayConfig::m_drawsLinks, draws, &VLGanttViewDisplayConfig::setDrawsLinks,
        QStringLiteral("VLUndoActionSetDrawLinks"));
}

void VLGanttViewDisplayConfig::encodeWithCoder(VLArchiveEncoder &coder) const
{
    VLEntryColumnSet::encodeWithCoder(coder);
    coder.encodeBool(VLDisplayConfigDrawsCriticalPathKey, m_drawsCriticalPath);
    coder.encodeBool(VLDisplayConfigDrawsProgressKey, m_drawsProgress);
    coder.encodeBool(VLDisplayConfigDrawsBaseLineKey, m_drawsBaseline);
    coder.encodeBool(VLDisplayConfigDrawsLinksKey, m_drawsLinks);
}

void VLGanttViewDisplayConfig::initWithCoder(VLArchiveDecoder &coder)
{
    VLEntryColumnSet::initWithCoder(coder);
    m_drawsCriticalPath = coder.decodeVariant(VLDisplayConfigDrawsCriticalPathKey).toBool();
    m_drawsProgress = coder.decodeVariant(VLDisplayConfigDrawsProgressKey).toBool();
    m_drawsBaseline = coder.decodeVariant(VLDisplayConfigDrawsBaseLineKey).toBool();
    m_drawsLinks = coder.decodeVariant(VLDisplayConfigDrawsLinksKey).toBool();
}

VLTrackingViewDisplayConfig::VLTrackingViewDisplayConfig(const QString &name, VLProject *project)
    : VLGanttViewDisplayConfig(name, project)
{
    m_indicateCriticalTasks = true;
    m_drawsBaseline = true;
    m_currentTableName = QStringLiteral("TaskTableTrackingColumns");
}

// ---- Sheets ----

VLTaskSheetDisplayConfig::VLTaskSheetDisplayConfig(const QString &name, VLProject *project)
    : VLEntryColumnSet(name, project)
{
    setUpStandardTables();
}

VLResourceSheetDisplayConfig::VLResourceSheetDisplayConfig(const QString &name, VLProject *project)
    : VLEntryColumnSet(name, project)
{
    setUpStandardTables();
}

// ---- Network diagram ----

VLNetworkViewDisplayConfig::VLNetworkViewDisplayConfig(const QString &name, VLProject *project)
    : VLContentViewDisplayConfig(name, project)
{
    m_indicateCriticalTasks = true;
    m_scaleFactor = 1.25;
}

QString VLNetworkViewDisplayConfig::tableImageForTable(const QString &) const
{
    return m_isCustomView ? QStringLiteral("VLNavigationViewNetworkdiagramCustomTemplate")
                          : QStringLiteral("VLNavigationViewNetworkdiagramTemplate");
}

VLContentViewDisplayConfig::ColumnDictionary VLNetworkViewDisplayConfig::columns() const
{
    return m_project ? VLPresentation::of(*m_project).taskColumns().columns() : ColumnDictionary();
}

// ---- Report view ----

VLReportViewDisplayConfig::VLReportViewDisplayConfig(const QString &name, VLProject *project)
    : VLContentViewDisplayConfig(name, project)
{
    m_canHaveCustomView = false;
    m_canHaveCustomTable = false;
    m_currentTableName = QStringLiteral("VLReport1");
}

QStringList VLReportViewDisplayConfig::standardTableNames() const
{
    return { QStringLiteral("VLReport1"), QStringLiteral("VLReport2"), QStringLiteral("VLReport3"),
        QStringLiteral("VLReport4"), QStringLiteral("VLReport5") };
}

// ---- New-assignments tables ----

VLResourceAssignmentsDisplayConfig::VLResourceAssignmentsDisplayConfig(const QString &name, VLProject *project)
    : VLGridViewDisplayConfig(name, project)
    , m_columns(std::make_unique<VLResourceAssignmentColumns>())
{
    setUpStandardTables();
    m_drawsHorizontalTableGridLines = false;
}

VLResourceAssignmentsDisplayConfig::~VLResourceAssignmentsDisplayConfig() = default;

VLGridColumn *VLResourceAssignmentsDisplayConfig::gridColumns() const
{
    return m_columns.get();
}
