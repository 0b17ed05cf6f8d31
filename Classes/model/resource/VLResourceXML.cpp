// The resource's side of Microsoft Project XML: its <Resource> element with
// its baselines, availability periods and cost rate tables, and the reading
// of a <Resource> element while the document reader has handed the events to
// the resource.

#include "VLResource.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLEntryCoding.h"
#include "VLProject.h"
#include "VLResourceBaseline.h"
#include "VLTimephasedData.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementReader.h"
#include "VLXMLElementWriter.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"
#include "VLXMLTimephaseDataItem.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

using namespace Qt::StringLiterals;

bool isElement(const QString &name, QLatin1StringView expected)
{
    return isXMLElementName(name, expected);
}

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

// Accrual: the file counts 1 start, 2 end, 3 prorated.
qint64 xmlAccrual(VLCostAccrual accrual)
{
    return accrual == VLCostAccrual::Start ? 1 : accrual == VLCostAccrual::End ? 2 : 3;
}

std::optional<VLCostAccrual> accrualFromXML(qint64 code)
{
    if (code == 1)
        return VLCostAccrual::Start;
    if (code == 2)
        return VLCostAccrual::End;
    if (code == 3)
        return VLCostAccrual::Prorated;
    return std::nullopt;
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

// A number of the file that must be finite (and, for units and rates, not
// negative); none after the reader was told of the value.
std::optional<double> checkedNumber(const VLXMLElementReader &reader, VLXMLEventReader *parser,
    const QString &elementName, QStringView text, const char *kind, bool allowNegative, double divisor = 1.0)
{
    const double value = VLXMLParser::realValue(text) / divisor;
    if (std::isfinite(value) && (allowNegative || value >= 0.0))
        return value;
    reader.rejectValue(parser, elementName, text, QLatin1String(kind));
    return std::nullopt;
}

} // namespace

// ---- Writing ----

QString VLResource::xmlRepresentationWithIndentation(const QString &indentation) const
{
    const bool costResource = m_type == VLResourceKind::Cost;
    const VLUnitFormat standardFormat = standardRateFormat();
    const VLUnitFormat overtimeFormat = overtimeRateFormat();
    QString xml;
    xml.reserve(3072);
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Resource"_L1);
    w.integer("UID"_L1, m_UID + 1);
    w.integer("ID"_L1, m_ID + 1);
    if (!m_name.isEmpty())
        w.text("Name"_L1, m_name);
    // A cost resource is a material resource with the cost flag in the file.
    w.integer("Type"_L1, qint64(costResource ? VLResourceKind::Material : m_type));
    w.integer("IsNull"_L1, 0);
    if (!m_initials.isEmpty())
        w.text("Initials"_L1, m_initials);
    if (!m_materialLabel.isEmpty())
        w.text("MaterialLabel"_L1, m_materialLabel);
    if (!m_code.isEmpty())
        w.text("Code"_L1, m_code);
    if (!m_group.isEmpty())
        w.text("Group"_L1, m_group);
    if (!m_emailAddress.isEmpty())
        w.text("EmailAddress"_L1, m_emailAddress);
    if (m_type == VLResourceKind::Work)
        w.amount("MaxUnits"_L1, m_maxUnits);
    w.amount("PeakUnits"_L1, peakUnits());
    w.flag("OverAllocated"_L1, m_overAllocated);
    w.integer("AccrueAt"_L1, xmlAccrual(m_accrueAt));
    w.work("Work"_L1, m_work);
    w.work("RegularWork"_L1, regularWork());
    w.work("OvertimeWork"_L1, m_overtimeWork);
    w.work("ActualWork"_L1, m_actualWork);
    w.work("RemainingWork"_L1, remainingWork());
    w.work("ActualOvertimeWork"_L1, m_actualOvertimeWork);
    w.work("RemainingOvertimeWork"_L1, remainingOvertimeWork());
    w.integer("PercentWorkComplete"_L1, m_percentWorkComplete);
    w.amount("StandardRate"_L1, xmlResourceRate(m_standardRate, standardFormat));
    w.integer("StandardRateFormat"_L1, qint64(standardFormat));
    w.cost("Cost"_L1, m_cost);
    w.amount("OvertimeRate"_L1, xmlResourceRate(m_overtimeRate, overtimeFormat));
    w.integer("OvertimeRateFormat"_L1, qint64(overtimeFormat));
    w.cost("OvertimeCost"_L1, m_overtimeCost);
    w.cost("CostPerUse"_L1, m_costPerUse);
    w.cost("ActualCost"_L1, m_actualCost);
    w.cost("ActualOvertimeCost"_L1, m_actualOvertimeCost);
    w.cost("RemainingCost"_L1, remainingCost());
    w.cost("RemainingOvertimeCost"_L1, remainingOvertimeCost());
    w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(workVariance()));
    w.integer("CostVariance"_L1, VLXMLElementWriter::thousandths(costVariance()));
    // The UID its calendar is written under, so that reading finds it again.
    w.integer("CalendarUID"_L1, m_calendar ? m_calendar->xmlUID() : m_calendarUID);
    // Escaped text rather than a CDATA section, which a "]]>" would end.
    if (!m_notes.isEmpty())
        w.text("Notes"_L1, m_notes);
    w.flag("IsGeneric"_L1, m_generic);
    w.flag("IsCostResource"_L1, costResource);
    w.flag("IsBudget"_L1, m_budget);

    for (qsizetype index = 0; index < m_baselines.size(); ++index) {
        const VLBaseline *baseline = m_baselines.at(index).get();
        if (!baseline || !VLXMLElementWriter::baselineHoldsValues(*baseline))
            continue;
        w.begin("Baseline"_L1);
        w.integer("Number"_L1, index);
        w.work("Work"_L1, baseline->baseWork());
        w.cost("Cost"_L1, baseline->cost());
        w.end("Baseline"_L1);
    }

    if (!m_availability.isEmpty()) {
        w.begin("AvailabilityPeriods"_L1);
        for (const auto &period : m_availability) {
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
    for (int table = 0; table < VLCostRateTableCount; ++table) {
        const VLResourceCostRateTable &rows = m_costRateTables[size_t(table)];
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

    const QString childIndentation = w.childIndentation();
    for (const auto &baseline : m_baselines) {
        VLTimephasedData *data = baseline ? baseline->existingTimephasedData() : nullptr;
        if (!data || !VLXMLElementWriter::baselineHoldsValues(*baseline)
            || (data->data().isEmpty() && data->baselineCostData().isEmpty()))
            continue;
        w.append(data->xmlRepresentationWithIndentation(
            childIndentation, quint64(m_UID + 1), VLTimephasedData::VLXMLResourceBaseline));
    }
    w.end("Resource"_L1);
    return xml;
}

// ---- Reading ----

QLatin1StringView VLResource::xmlElementName() const
{
    return "Resource"_L1;
}

std::shared_ptr<VLBaseline> VLResource::makeXMLBaseline()
{
    return std::make_shared<VLResourceBaseline>(this);
}

bool VLResource::startXMLChild(VLXMLEventReader *, const QString &elementName, VLXMLElementReader &reader)
{
    if (isElement(elementName, "AvailabilityPeriods"_L1)) {
        m_availability.clear();
    } else if (isElement(elementName, "AvailabilityPeriod"_L1)) {
        reader.availabilityItem = std::make_shared<VLResourceAvailabilityItem>();
    } else if (isElement(elementName, "Rates"_L1)) {
        // Emptied once per resource: the rows of several <Rates> elements
        // all count.
        if (!reader.hadRates) {
            for (VLResourceCostRateTable &table : m_costRateTables)
                table.clear();
            reader.hadRates = true;
        }
    } else if (isElement(elementName, "Rate"_L1)) {
        reader.costRateItem = std::make_shared<VLResourceCostRateTableItem>();
    } else {
        return false;
    }
    return true;
}

void VLResource::takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    const QStringView text = reader.valueView();
    if (reader.availabilityItem) {
        VLResourceAvailabilityItem &period = *reader.availabilityItem;
        if (isElement(elementName, "AvailabilityPeriod"_L1))
            m_availability.append(std::exchange(reader.availabilityItem, nullptr));
        else if (isElement(elementName, "AvailableFrom"_L1))
            period.setFrom(dateTimeFromXMLString(text));
        else if (isElement(elementName, "AvailableTo"_L1))
            period.setTo(dateTimeFromXMLString(text));
        else if (isElement(elementName, "AvailableUnits"_L1)) {
            if (const auto units = checkedNumber(reader, parser, elementName, text, "units", false))
                period.setUnits(*units);
        }
    } else if (reader.costRateItem) {
        VLResourceCostRateTableItem &row = *reader.costRateItem;
        if (isElement(elementName, "Rate"_L1)) {
            // A row of a table that does not exist is dropped.
            const std::shared_ptr<VLResourceCostRateTableItem> done = std::exchange(reader.costRateItem, nullptr);
            if (done->table() < quint64(VLCostRateTableCount)) {
                done->setStandardRate(rateFromXML(done->standardRate(), done->standardRateFormat()));
                done->setOvertimeRate(rateFromXML(done->overtimeRate(), done->overtimeRateFormat()));
                m_costRateTables[size_t(done->table())].append(done);
            }
        } else if (isElement(elementName, "RatesFrom"_L1)) {
            if (const VLDateTime date = dateTimeFromXMLString(text); VLXMLElementWriter::isSet(date))
                row.setStartDate(date);
        } else if (isElement(elementName, "RatesTo"_L1)) {
            if (const VLDateTime date = dateTimeFromXMLString(text); VLXMLElementWriter::isSet(date))
                row.setEndDate(date);
        } else if (isElement(elementName, "RateTable"_L1)) {
            const qint64 table = VLXMLParser::integerValue(text);
            row.setTable(table >= 0 && table < VLCostRateTableCount ? quint64(table) : quint64(VLCostRateTableCount));
        } else if (isElement(elementName, "StandardRate"_L1)) {
            if (const auto rate = checkedNumber(reader, parser, elementName, text, "rate", false))
                row.setStandardRate(*rate);
        } else if (isElement(elementName, "OvertimeRate"_L1)) {
            if (const auto rate = checkedNumber(reader, parser, elementName, text, "rate", false))
                row.setOvertimeRate(*rate);
        } else if (isElement(elementName, "StandardRateFormat"_L1)) {
            row.setStandardRateFormat(validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text))));
        } else if (isElement(elementName, "OvertimeRateFormat"_L1)) {
            row.setOvertimeRateFormat(validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text))));
        } else if (isElement(elementName, "CostPerUse"_L1)) {
            if (const auto cost = checkedNumber(reader, parser, elementName, text, "cost", true, 100.0))
                row.setCostPerUse(*cost);
        }
    } else {
        takeEntityXMLValue(parser, elementName, reader);
    }
}

void VLResource::fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    // Type 7 and 8 carry baseline 0's work and cost, 14 + 6k and 15 + 6k
    // those of baseline k.
    const qint64 type = item->type();
    VLXMLElementReader::fileBaselineTimephasedItem(item, type, qint64(VLXMLTimephasedType::ResourceBaselineWork), 14,
        [this](quint64 index) { return baselineAtIndex(index); });
}

void VLResource::takeEntityXMLValue(
    VLXMLEventReader *parser, const QString &elementName, const VLXMLElementReader &reader)
{
    const std::optional<ResourceElement> element = resourceElement(elementName);
    if (!element)
        return;
    const QStringView text = reader.valueView();
    const auto integer = [&text] { return VLXMLParser::integerValue(text); };
    const auto flag = [&text] { return VLXMLParser::boolValue(text); };
    const auto number = [&](const char *kind, bool allowNegative, double divisor = 1.0) {
        return checkedNumber(reader, parser, elementName, text, kind, allowNegative, divisor);
    };
    switch (*element) {
    case ResourceElement::UID:
        // MS Project counts resources from 1; its resource 0 stands for none.
        m_UID = integer() - 1;
        break;
    case ResourceElement::ID:
        m_ID = integer();
        break;
    case ResourceElement::Name:
        setName(reader.valueWithCDATA());
        break;
    case ResourceElement::Type:
        // Only the three kinds the scheduling knows; another code keeps the kind.
        if (const qint64 type = integer();
            type >= qint64(VLResourceKind::Material) && type <= qint64(VLResourceKind::Cost))
            m_type = static_cast<VLResourceKind>(type);
        break;
    case ResourceElement::IsNull:
        if (flag())
            m_UID = -1;
        break;
    case ResourceElement::Initials:
        m_initials = text.toString();
        break;
    case ResourceElement::MaterialLabel:
        m_materialLabel = text.toString();
        break;
    case ResourceElement::Code:
        m_code = text.toString();
        break;
    case ResourceElement::Group:
        m_group = text.toString();
        break;
    case ResourceElement::EmailAddress:
        m_emailAddress = text.toString();
        break;
    case ResourceElement::MaxUnits:
        if (const auto units = number("units", false))
            m_maxUnits = *units;
        break;
    case ResourceElement::PeakUnits:
        if (const auto units = number("units", false))
            m_peakUnits = *units;
        break;
    case ResourceElement::AccrueAt:
        if (const auto accrual = accrualFromXML(integer()))
            m_accrueAt = *accrual;
        break;
    case ResourceElement::StandardRate:
        if (const auto rate = number("rate", false))
            m_standardRate = *rate;
        break;
    case ResourceElement::StandardRateFormat:
        m_standardRateFormat = validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text)));
        break;
    case ResourceElement::OvertimeRate:
        if (const auto rate = number("rate", false))
            m_overtimeRate = *rate;
        break;
    case ResourceElement::OvertimeRateFormat:
        m_overtimeRateFormat = validRateFormat(static_cast<VLUnitFormat>(VLXMLParser::integer32Value(text)));
        break;
    case ResourceElement::CostPerUse:
        if (const auto cost = number("cost", true, 100.0))
            m_costPerUse = *cost;
        break;
    case ResourceElement::CalendarUID: {
        m_calendarUID = integer();
        const VLXMLParser *document = VLXMLParser::documentReader(reader.xmlParser());
        const auto &calendars = document ? document->resourceCalendar() : QHash<qint64, std::shared_ptr<VLCalendar>>();
        if (const auto found = calendars.constFind(m_calendarUID); found != calendars.constEnd() && *found)
            m_calendar = *found;
        break;
    }
    case ResourceElement::Notes:
        setNotes(reader.valueWithCDATA());
        break;
    case ResourceElement::IsGeneric:
        m_generic = flag();
        break;
    case ResourceElement::IsCostResource:
        if (flag())
            m_type = VLResourceKind::Cost;
        break;
    case ResourceElement::IsBudget:
        m_budget = flag();
        break;
    }
}

void VLResource::finishXMLElement()
{
    QString name = m_name;
    if (name.isEmpty())
        name = localizedStandardString(QStringLiteral("Imported Resource"));
    // Under the document reader its table of names answers: a walk over
    // every resource read so far would make large files quadratic.
    const VLXMLParser *document = xmlReader() ? VLXMLParser::documentReader(xmlParser()) : nullptr;
    if (m_project && document) {
        name = m_project->validResourceNameWithName(
            name, [document](const QString &candidate) { return document->isResourceNameTaken(candidate); });
    } else if (m_project) {
        name = m_project->validResourceNameWithName(name);
    }
    // The initials read from the file stay; setName would make new ones.
    const QString initials = m_initials;
    setName(name);
    if (!initials.isEmpty())
        m_initials = initials;
    m_isNull = false;

    m_standardRate = rateFromXML(m_standardRate, standardRateFormat());
    m_overtimeRate = rateFromXML(m_overtimeRate, overtimeRateFormat());

    for (const auto &baseline : std::as_const(m_baselines)) {
        VLTimephasedData *data = baseline ? baseline->existingTimephasedData() : nullptr;
        if (!data || (data->xmlWorkItems().isEmpty() && data->xmlCostItems().isEmpty()))
            continue;
        data->normalizeXMLItems();
        if (baseline->start() == nullDate && VLXMLElementWriter::isSet(data->start()))
            baseline->setStart(data->start());
        if (baseline->finish() == nullDate && VLXMLElementWriter::isSet(data->finish()))
            baseline->setFinish(data->finish());
    }

    // Every table holds a row before the resource's rates go into table A's
    // current row: a file that lists rows of table B only must not leave
    // table A empty and then take the rates of its fresh default row.
    for (VLResourceCostRateTable &table : m_costRateTables) {
        if (table.isEmpty())
            table.append(VLResourceCostRateTableItem::costRateTableItem());
    }
    updateCostRateTable();
    costRateTableDidChange(false);
}
