#include "VLResourceXMLElement.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCalendarXMLElement.h"
#include "VLCommons.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceAvailabilityItem.h"
#include "VLResourceBaseline.h"
#include "VLResourceCostRateTableItem.h"
#include "VLTimephasedData.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementReader.h"
#include "VLXMLElementWriter.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"
#include "VLXMLTimephaseDataItem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

using namespace Qt::StringLiterals;

// The file carries rates per hour; the resource keeps them per minute, but
// for a rate without a time unit (a plain amount). A format that names no
// unit is written as 0.
double xmlResourceRate(double rate, VLUnitFormat format)
{
    if (format == VLUnitFormat::NoTimeUnit)
        return rate;
    if (format == VLUnitFormat::Undefined)
        return 0.0;
    return rate * 60.0;
}

double xmlTableRate(double rate, VLUnitFormat format)
{
    return format == VLUnitFormat::NoTimeUnit ? rate : rate * 60.0;
}

double rateFromXML(double rate, VLUnitFormat format)
{
    return format == VLUnitFormat::NoTimeUnit ? rate : rate / 60.0;
}

// A single row equal to the one every new table holds says nothing that
// reading the file without it would not restore.
bool isDefaultRow(const VLResourceCostRateTableItem &row, bool tableA)
{
    VLResourceCostRateTableItem defaults;
    if (row.startDate() != defaults.startDate() || row.endDate() != defaults.endDate())
        return false;
    // Table A's current row carries the resource's own rates, which the
    // <Resource> element holds already.
    if (tableA)
        return true;
    return row.standardRate() == 0.0 && row.overtimeRate() == 0.0 && row.costPerUse() == 0.0
        && row.standardRateFormat() == defaults.standardRateFormat()
        && row.overtimeRateFormat() == defaults.overtimeRateFormat();
}

enum class ResourceElement {
    UID,
    ID,
    Name,
    Type,
    IsNull,
    Initials,
    MaterialLabel,
    Code,
    Group,
    EmailAddress,
    MaxUnits,
    PeakUnits,
    AccrueAt,
    StandardRate,
    StandardRateFormat,
    OvertimeRate,
    OvertimeRateFormat,
    CostPerUse,
    CalendarUID,
    Notes,
    IsGeneric,
    IsCostResource,
    IsBudget,
};

std::optional<ResourceElement> resourceElement(const QString &name)
{
    static const VLXMLElementNames<ResourceElement> names {
        { "UID", ResourceElement::UID },
        { "ID", ResourceElement::ID },
        { "Name", ResourceElement::Name },
        { "Type", ResourceElement::Type },
        { "IsNull", ResourceElement::IsNull },
        { "Initials", ResourceElement::Initials },
        { "MaterialLabel", ResourceElement::MaterialLabel },
        { "Code", ResourceElement::Code },
        { "Group", ResourceElement::Group },
        { "EmailAddress", ResourceElement::EmailAddress },
        { "MaxUnits", ResourceElement::MaxUnits },
        { "PeakUnits", ResourceElement::PeakUnits },
        { "AccrueAt", ResourceElement::AccrueAt },
        { "StandardRate", ResourceElement::StandardRate },
        { "StandardRateFormat", ResourceElement::StandardRateFormat },
        { "OvertimeRate", ResourceElement::OvertimeRate },
        { "OvertimeRateFormat", ResourceElement::OvertimeRateFormat },
        { "CostPerUse", ResourceElement::CostPerUse },
        { "CalendarUID", ResourceElement::CalendarUID },
        { "Notes", ResourceElement::Notes },
        { "IsGeneric", ResourceElement::IsGeneric },
        { "IsCostResource", ResourceElement::IsCostResource },
        { "IsBudget", ResourceElement::IsBudget },
    };
    return names.find(name);
}

} // namespace

// ---- Writing ----

QString VLResourceXMLElement::xmlRepresentation(const VLResource &resource, const QString &indentation)
{
    const VLResourceKind type = resource.type();
    const bool costResource = type == VLResourceKind::Cost;
    const VLUnitFormat standardFormat = resource.standardRateFormat();
    const VLUnitFormat overtimeFormat = resource.overtimeRateFormat();
    QString xml;
    xml.reserve(3072);
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Resource"_L1);
    w.integer("UID"_L1, qint64(resource.uid()) + 1);
    w.integer("ID"_L1, resource.resourceId() + 1);
    if (!resource.name().isEmpty())
        w.text("Name"_L1, resource.name());
    // A cost resource is a material resource with the cost flag in the file.
    w.integer("Type"_L1, qint64(costResource ? VLResourceKind::Material : type));
    w.integer("IsNull"_L1, 0);
    if (!resource.initials().isEmpty())
        w.text("Initials"_L1, resource.initials());
    if (!resource.materialLabel().isEmpty())
        w.text("MaterialLabel"_L1, resource.materialLabel());
    if (!resource.code().isEmpty())
        w.text("Code"_L1, resource.code());
    if (!resource.group().isEmpty())
        w.text("Group"_L1, resource.group());
    if (!resource.emailAddress().isEmpty())
        w.text("EmailAddress"_L1, resource.emailAddress());
    if (type == VLResourceKind::Work)
        w.amount("MaxUnits"_L1, resource.maxUnits());
    w.amount("PeakUnits"_L1, resource.peakUnits());
    w.flag("OverAllocated"_L1, resource.overAllocated());
    w.integer("AccrueAt"_L1, VLXMLParser::xmlCodeOfAccrual(resource.accrueAt()));
    // A cost resource has neither work nor rates: Microsoft Project writes
    // none of them for it, nor its overtime costs and cost per use.
    if (!costResource) {
        w.work("Work"_L1, resource.work());
        w.work("RegularWork"_L1, resource.regularWork());
    }
    w.work("OvertimeWork"_L1, resource.overtimeWork());
    if (!costResource) {
        w.work("ActualWork"_L1, resource.actualWork());
        w.work("RemainingWork"_L1, resource.remainingWork());
    }
    w.work("ActualOvertimeWork"_L1, resource.actualOvertimeWork());
    w.work("RemainingOvertimeWork"_L1, resource.remainingOvertimeWork());
    w.integer("PercentWorkComplete"_L1, resource.percentWorkComplete());
    if (!costResource)
        w.amount("StandardRate"_L1, xmlResourceRate(resource.standardRate(), standardFormat));
    w.integer("StandardRateFormat"_L1, qint64(standardFormat));
    w.cost("Cost"_L1, resource.cost());
    if (!costResource)
        w.amount("OvertimeRate"_L1, xmlResourceRate(resource.overtimeRate(), overtimeFormat));
    w.integer("OvertimeRateFormat"_L1, qint64(overtimeFormat));
    if (!costResource) {
        w.cost("OvertimeCost"_L1, resource.overtimeCost());
        w.cost("CostPerUse"_L1, resource.costPerUse());
    }
    w.cost("ActualCost"_L1, resource.actualCost());
    if (!costResource)
        w.cost("ActualOvertimeCost"_L1, resource.actualOvertimeCost());
    w.cost("RemainingCost"_L1, resource.remainingCost());
    if (!costResource)
        w.cost("RemainingOvertimeCost"_L1, resource.remainingOvertimeCost());
    w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(resource.workVariance()));
    w.integer("CostVariance"_L1, VLXMLElementWriter::thousandths(resource.costVariance()));
    // The UID its calendar is written under, so that reading finds it again.
    const VLCalendar *calendar = resource.calendar();
    w.integer("CalendarUID"_L1, calendar ? VLCalendarXMLElement::xmlUID(*calendar) : resource.calendarUID());
    // Escaped text rather than a CDATA section, which a "]]>" would end.
    if (!resource.notes().isEmpty())
        w.text("Notes"_L1, resource.notes());
    w.flag("IsGeneric"_L1, resource.generic());
    w.flag("IsCostResource"_L1, costResource);
    w.flag("IsBudget"_L1, resource.budget());

    const QList<const VLBaseline *> written = w.baselines(resource, [&w](const VLBaseline &baseline) {
        w.work("Work"_L1, baseline.baseWork());
        w.cost("Cost"_L1, baseline.cost());
    });

    if (!resource.availability().isEmpty()) {
        w.begin("AvailabilityPeriods"_L1);
        for (const auto &period : resource.availability()) {
            if (!period)
                continue;
            w.begin("AvailabilityPeriod"_L1);
            w.dateWhenSet("AvailableFrom"_L1, period->from());
            w.dateWhenSet("AvailableTo"_L1, period->to());
            w.amount("AvailableUnits"_L1, period->units());
            w.end("AvailabilityPeriod"_L1);
        }
        w.end("AvailabilityPeriods"_L1);
    }

    // All five tables go into one <Rates> element. A table is written when it
    // holds more than one row or a row that a new table would not hold.
    bool ratesOpen = false;
    for (int table = 0; table < VLResource::VLCostRateTableCount; ++table) {
        const VLResourceCostRateTable &rows = resource.costRateTableAtIndex(quint64(table));
        if (rows.size() == 1 && rows.first() && isDefaultRow(*rows.first(), table == 0))
            continue;
        for (const auto &row : rows) {
            if (!row)
                continue;
            if (!ratesOpen) {
                w.begin("Rates"_L1);
                ratesOpen = true;
            }
            w.begin("Rate"_L1);
            // A missing date is left out: an empty dateTime is no valid value.
            w.dateWhenSet("RatesFrom"_L1, row->startDate());
            w.dateWhenSet("RatesTo"_L1, row->endDate());
            w.integer("RateTable"_L1, table);
            w.amount("StandardRate"_L1, xmlTableRate(row->standardRate(), row->standardRateFormat()));
            w.amount("OvertimeRate"_L1, xmlTableRate(row->overtimeRate(), row->overtimeRateFormat()));
            w.cost("CostPerUse"_L1, row->costPerUse());
            w.integer("StandardRateFormat"_L1, qint64(row->standardRateFormat()));
            w.integer("OvertimeRateFormat"_L1, qint64(row->overtimeRateFormat()));
            w.end("Rate"_L1);
        }
    }
    if (ratesOpen)
        w.end("Rates"_L1);

    w.baselineTimephasedData(written, resource.uid() + 1, VLTimephasedDataXMLElement::ResourceBaseline);
    w.end("Resource"_L1);
    return xml;
}

// ---- Reading ----

VLXMLParserDelegate *VLResourceXMLElement::beginElement(VLResource *resource, VLXMLParserDelegate *xmlParser)
{
    m_resource = resource;
    return VLXMLElementOwner::beginElement(xmlParser);
}

void VLResourceXMLElement::xmlReadDidStart()
{
    m_availabilityItem.reset();
    m_costRateItem.reset();
    m_hadRates = false;
}

QLatin1StringView VLResourceXMLElement::xmlElementName() const
{
    return "Resource"_L1;
}

std::shared_ptr<VLBaseline> VLResourceXMLElement::makeXMLBaseline()
{
    return std::make_shared<VLResourceBaseline>(m_resource);
}

bool VLResourceXMLElement::startXMLChild(VLXMLEventReader *, const QString &elementName, VLXMLElementReader &)
{
    if (isXMLElementName(elementName, "AvailabilityPeriods"_L1)) {
        m_resource->removeAllAvailabilityItems();
    } else if (isXMLElementName(elementName, "AvailabilityPeriod"_L1)) {
        m_availabilityItem = std::make_shared<VLResourceAvailabilityItem>();
    } else if (isXMLElementName(elementName, "Rates"_L1)) {
        // Emptied once per resource: the rows of several <Rates> elements
        // all count.
        if (!m_hadRates) {
            m_resource->removeAllCostRateTableItems();
            m_hadRates = true;
        }
    } else if (isXMLElementName(elementName, "Rate"_L1)) {
        m_costRateItem = std::make_shared<VLResourceCostRateTableItem>();
    } else {
        return false;
    }
    return true;
}

void VLResourceXMLElement::takeXMLValue(
    VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    const VLXMLChildValue child(reader, parser, elementName);
    const QStringView text = child.text();
    if (m_availabilityItem) {
        VLResourceAvailabilityItem &period = *m_availabilityItem;
        if (isXMLElementName(elementName, "AvailabilityPeriod"_L1))
            m_resource->appendAvailabilityItem(std::exchange(m_availabilityItem, nullptr));
        else if (isXMLElementName(elementName, "AvailableFrom"_L1))
            period.setFrom(dateTimeFromXMLString(text));
        else if (isXMLElementName(elementName, "AvailableTo"_L1))
            period.setTo(dateTimeFromXMLString(text));
        else if (isXMLElementName(elementName, "AvailableUnits"_L1)) {
            if (const auto units = child.number("units", false))
                period.setUnits(*units);
        }
    } else if (m_costRateItem) {
        VLResourceCostRateTableItem &row = *m_costRateItem;
        if (isXMLElementName(elementName, "Rate"_L1)) {
            // A row of a table that does not exist is dropped.
            const std::shared_ptr<VLResourceCostRateTableItem> done = std::exchange(m_costRateItem, nullptr);
            if (done->table() < quint64(VLResource::VLCostRateTableCount)) {
                done->setStandardRate(rateFromXML(done->standardRate(), done->standardRateFormat()));
                done->setOvertimeRate(rateFromXML(done->overtimeRate(), done->overtimeRateFormat()));
                m_resource->appendCostRateTableItem(done->table(), done);
            }
        } else if (isXMLElementName(elementName, "RatesFrom"_L1)) {
            if (const VLDateTime date = dateTimeFromXMLString(text); VLXMLElementWriter::isSet(date))
                row.setStartDate(date);
        } else if (isXMLElementName(elementName, "RatesTo"_L1)) {
            if (const VLDateTime date = dateTimeFromXMLString(text); VLXMLElementWriter::isSet(date))
                row.setEndDate(date);
        } else if (isXMLElementName(elementName, "RateTable"_L1)) {
            const qint64 table = child.integer();
            constexpr qint64 count = VLResource::VLCostRateTableCount;
            row.setTable(table >= 0 && table < count ? quint64(table) : quint64(count));
        } else if (isXMLElementName(elementName, "StandardRate"_L1)) {
            if (const auto rate = child.number("rate", false))
                row.setStandardRate(*rate);
        } else if (isXMLElementName(elementName, "OvertimeRate"_L1)) {
            if (const auto rate = child.number("rate", false))
                row.setOvertimeRate(*rate);
        } else if (isXMLElementName(elementName, "StandardRateFormat"_L1)) {
            row.setStandardRateFormat(VLResource::validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text))));
        } else if (isXMLElementName(elementName, "OvertimeRateFormat"_L1)) {
            row.setOvertimeRateFormat(VLResource::validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text))));
        } else if (isXMLElementName(elementName, "CostPerUse"_L1)) {
            if (const auto cost = child.cost())
                row.setCostPerUse(*cost);
        }
    } else {
        takeResourceValue(parser, elementName, reader);
    }
}

void VLResourceXMLElement::fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    // Type 7 and 8 carry baseline 0's work and cost, 14 + 6k and 15 + 6k
    // those of baseline k.
    fileBaselineTimephasedItem(item, qint64(VLXMLTimephasedType::ResourceBaselineWork), 14, *m_resource);
}

void VLResourceXMLElement::takeResourceValue(
    VLXMLEventReader *parser, const QString &elementName, const VLXMLElementReader &reader)
{
    const std::optional<ResourceElement> element = resourceElement(elementName);
    if (!element)
        return;
    const VLXMLChildValue child(reader, parser, elementName);
    const QStringView text = child.text();
    VLResource &resource = *m_resource;
    switch (*element) {
    case ResourceElement::UID:
        // MS Project counts resources from 1; its resource 0 stands for none,
        // and so does a negative UID (of any size).
        resource.setUid(quint64(std::max<qint64>(child.integer(), 0) - 1));
        break;
    case ResourceElement::ID:
        resource.setEntryId(child.integer());
        break;
    case ResourceElement::Name:
        resource.setName(reader.valueWithCDATA());
        break;
    case ResourceElement::Type:
        // Only the three kinds the scheduling knows; another code keeps the kind.
        if (const qint64 type = child.integer();
            type >= qint64(VLResourceKind::Material) && type <= qint64(VLResourceKind::Cost))
            resource.setType(static_cast<VLResourceKind>(type));
        break;
    case ResourceElement::IsNull:
        if (child.flag())
            resource.setUid(quint64(-1));
        break;
    case ResourceElement::Initials:
        resource.setInitials(text.toString());
        break;
    case ResourceElement::MaterialLabel:
        resource.setMaterialLabel(text.toString());
        break;
    case ResourceElement::Code:
        resource.setCode(text.toString());
        break;
    case ResourceElement::Group:
        resource.setGroup(text.toString());
        break;
    case ResourceElement::EmailAddress:
        resource.setEmailAddress(text.toString());
        break;
    case ResourceElement::MaxUnits:
        if (const auto units = child.number("units", false))
            resource.setMaxUnits(*units);
        break;
    case ResourceElement::PeakUnits:
        if (const auto units = child.number("units", false))
            resource.setPeakUnits(*units);
        break;
    case ResourceElement::AccrueAt:
        if (const auto accrual = VLXMLParser::accrualFromXMLCode(child.integer()))
            resource.setAccrueAt(*accrual);
        break;
    case ResourceElement::StandardRate:
        if (const auto rate = child.number("rate", false))
            resource.setStandardRate(*rate);
        break;
    case ResourceElement::StandardRateFormat:
        resource.setStandardRateFormat(VLResource::validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text))));
        break;
    case ResourceElement::OvertimeRate:
        if (const auto rate = child.number("rate", false))
            resource.setOvertimeRate(*rate);
        break;
    case ResourceElement::OvertimeRateFormat:
        resource.setOvertimeRateFormat(VLResource::validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text))));
        break;
    case ResourceElement::CostPerUse:
        if (const auto cost = child.cost())
            resource.setCostPerUse(*cost);
        break;
    case ResourceElement::CalendarUID: {
        const qint64 calendarUID = child.integer();
        resource.setCalendarUID(calendarUID);
        if (!m_document)
            break;
        const auto &calendars = m_document->resourceCalendar();
        if (const auto found = calendars.constFind(calendarUID); found != calendars.constEnd() && *found)
            resource.setCalendar(*found);
        break;
    }
    case ResourceElement::Notes:
        resource.setNotes(reader.valueWithCDATA());
        break;
    case ResourceElement::IsGeneric:
        resource.setGeneric(child.flag());
        break;
    case ResourceElement::IsCostResource:
        if (child.flag())
            resource.setType(VLResourceKind::Cost);
        break;
    case ResourceElement::IsBudget:
        resource.setBudget(child.flag());
        break;
    }
}

void VLResourceXMLElement::finishXMLElement()
{
    VLResource &resource = *m_resource;
    VLProject *project = VLProject::fromPlan(resource.project());
    QString name = resource.name();
    if (name.isEmpty())
        name = localizedStandardString(QStringLiteral("Imported Resource"));
    // Under the document reader its table of names answers: a walk over
    // every resource read so far would make large files quadratic.
    const VLXMLParser *document = m_document;
    if (project && document) {
        name = project->resourceList().validResourceNameWithName(
            name, [document](const QString &candidate) { return document->isResourceNameTaken(candidate); });
    } else if (project) {
        name = project->resourceList().validResourceNameWithName(name);
    }
    // The initials read from the file stay; setName would make new ones.
    const QString initials = resource.initials();
    resource.setName(name);
    if (!initials.isEmpty())
        resource.setInitials(initials);
    resource.setIsNull(false);

    resource.setStandardRate(rateFromXML(resource.standardRate(), resource.standardRateFormat()));
    resource.setOvertimeRate(rateFromXML(resource.overtimeRate(), resource.overtimeRateFormat()));

    finishBaselineTimephasedData(resource);

    // Every table holds a row before the resource's rates go into table A's
    // current row: a file that lists rows of table B only must not leave
    // table A empty and then take the rates of its fresh default row.
    for (quint64 table = 0; table < quint64(VLResource::VLCostRateTableCount); ++table) {
        if (resource.costRateTableAtIndex(table).isEmpty())
            resource.appendCostRateTableItem(table, VLResourceCostRateTableItem::costRateTableItem());
    }
    resource.updateCostRateTable();
    resource.costRateTableDidChange(false);
}
