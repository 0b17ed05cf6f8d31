#include "VLListComboGridCells.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDocument.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"

// ---- Enumerations ----

VLEnumerationGridCell::VLEnumerationGridCell(const QString &table, const QList<const char *> &keys)
{
    setUsesDataSource(false);
    setCompletes(true);
    setIsLookupCombo(true);
    QVariantList items;
    for (const char *key : keys)
        items.append(VLLocalizedString(table, QString::fromLatin1(key)));
    addItemsWithObjectValues(items);
}

#define VL_ENUMERATION_GRID_CELL_IMPL(Name, table, ...)                                                               \
    Name::Name()                                                                                                       \
        : VLEnumerationGridCell(table, { __VA_ARGS__ })                                                                \
    {                                                                                                                  \
    }                                                                                                                  \
    QString Name::className() const { return QStringLiteral(#Name); }                                                  \
    std::unique_ptr<VLTextGridCell> Name::makeEmptyCopy() const { return std::make_unique<Name>(); }

VL_ENUMERATION_GRID_CELL_IMPL(VLTaskTypeGridCell, VLStandardStringTable, "VLFixedUnits", "VLFixedDuration", "VLFixedWork")
VL_ENUMERATION_GRID_CELL_IMPL(VLResourceTypeGridCell, VLStandardStringTable, "VLResourceTypeMaterial",
    "VLResourceTypeWork", "VLResourceTypeCost")
VL_ENUMERATION_GRID_CELL_IMPL(VLCostAccrualGridCell, VLStandardStringTable, "VLCostAccrualStart",
    "VLCostAccrualProrated", "VLCostAccrualEnd")
VL_ENUMERATION_GRID_CELL_IMPL(VLConstraintTypeGridCell, VLStandardStringTable, "VLAsSoonAsPossible",
    "VLAsLateAsPossible", "VLMustStartOn", "VLMustFinishOn", "VLStartNoEarlierThan", "VLStartNoLaterThan",
    "VLFinishNoEarlierThan", "VLFinishNoLaterThan")
VL_ENUMERATION_GRID_CELL_IMPL(VLWorkContourGridCell, VLStandardStringTable, "WorkContourFlat",
    "WorkContourBackLoaded", "WorkContourFrontLoaded", "WorkContourDoublePeak", "WorkContourEarlyPeak",
    "WorkContourLatePeak", "WorkContourBell", "WorkContourTurtle")
VL_ENUMERATION_GRID_CELL_IMPL(VLCostRateTableGridCell, VLInspectorsStringTable, "CostRateTableA", "CostRateTableB",
    "CostRateTableC", "CostRateTableD", "CostRateTableE")

#undef VL_ENUMERATION_GRID_CELL_IMPL

// ---- Lists of the model ----

VLModelListGridCell::VLModelListGridCell(const QStringList &notifications)
{
    setUsesDataSource(false);
    setCompletes(true);
    // Heard from every document: each cell rebuilds from its own.
    for (const QString &name : notifications) {
        m_observers.append(VLNotificationCenter::defaultCenter().addObserver(
            name, nullptr, [this](const VLNotification &) { rebuildList(); }, this));
    }
}

VLModelListGridCell::~VLModelListGridCell()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLModelListGridCell::setDocument(VLDocument *document)
{
    VLComboBoxGridCell::setDocument(document);
    rebuildList();
}

VLCalendarGridCell::VLCalendarGridCell()
    : VLModelListGridCell({ VLNumberOfCalendarsDidChangeNotification, VLCalendarsDidChangeNotification,
          VLDocumentDidFinishLoadingNotification })
{
    setIsLookupCombo(true);
}

QString VLCalendarGridCell::className() const
{
    return QStringLiteral("VLCalendarGridCell");
}

std::unique_ptr<VLTextGridCell> VLCalendarGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLCalendarGridCell>();
}

void VLCalendarGridCell::updateCalendars()
{
    removeAllItems();
    VLProject *project = document() ? document()->project() : nullptr;
    if (!project)
        return;
    const QString suffix = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLProjectStandartCalendarSuffix"));
    for (const auto &calendar : project->calendars()) {
        if (!calendar)
            continue;
        if (calendar.get() == project->projectCalendar())
            addItemWithObjectValue(calendar->name() + suffix);
        else
            addItemWithObjectValue(calendar->name());
    }
}

QString VLTaskCalendarGridCell::className() const
{
    return QStringLiteral("VLTaskCalendarGridCell");
}

std::unique_ptr<VLTextGridCell> VLTaskCalendarGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLTaskCalendarGridCell>();
}

void VLTaskCalendarGridCell::updateCalendars()
{
    VLCalendarGridCell::updateCalendars();
    VLProject *project = document() ? document()->project() : nullptr;
    if (!project)
        return;
    const VLCalendar *calendar = project->projectCalendar();
    const QString format = VLLocalizedString(VLInspectorsStringTable, QStringLiteral("TaskCalendarAutoFormat"));
    insertItemWithObjectValue(format.arg(calendar ? calendar->name() : QString()), 0);
}

VLResourceNameGridCell::VLResourceNameGridCell()
    : VLModelListGridCell({ VLNumberOfResourcesDidChangeNotification, VLResourceDidChangeNotification,
          VLDocumentDidFinishLoadingNotification })
{
    setIsLookupCombo(false);
    setAcceptsOnlyListEntries(true);
}

QString VLResourceNameGridCell::className() const
{
    return QStringLiteral("VLResourceNameGridCell");
}

std::unique_ptr<VLTextGridCell> VLResourceNameGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLResourceNameGridCell>();
}

void VLResourceNameGridCell::updateValues(const VLTextGridCell &other)
{
    if (const auto *cell = dynamic_cast<const VLResourceNameGridCell *>(&other)) {
        m_filterResources = cell->m_filterResources;
        m_resourceType = cell->m_resourceType;
    }
    VLModelListGridCell::updateValues(other);
}

void VLResourceNameGridCell::setFilterResources(bool filter)
{
    m_filterResources = filter;
    updateResources();
}

void VLResourceNameGridCell::setResourceType(qint32 type)
{
    m_resourceType = type;
    updateResources();
}

void VLResourceNameGridCell::updateResources()
{
    removeAllItems();
    VLProject *project = document() ? document()->project() : nullptr;
    if (!project)
        return;
    for (const VLResource *resource : project->resourceList().resourcesSortedByName()) {
        if (!m_filterResources || qint32(resource->type()) == m_resourceType)
            addItemWithObjectValue(resource->name());
    }
}
