#include "VLResource.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResourceBaseline.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QtCore/QLocale>
#include <QtGui/QImage>

#include <cmath>

namespace
{

QString shortUnitName(VLUnitFormat format)
{
    // Rate formats and work formats share minutes to months; only rates know the year.
    if (format == VLUnitFormat::Years)
        return localizedStandardString(QStringLiteral("VLShortYearsDesc"));
    return localizedShortDurationUnitName(qint64(format));
}

QString groupingSeparator(const VLPlanServices *project)
{
    if (project && project->formatters().sharedDezimalNumberFormatter())
        return project->formatters().sharedDezimalNumberFormatter()->groupingSeparator();
    return QLocale().groupSeparator();
}

QString decimalSeparator(const VLPlanServices *project)
{
    if (project && project->formatters().sharedDezimalNumberFormatter())
        return project->formatters().sharedDezimalNumberFormatter()->decimalSeparator();
    return QLocale().decimalPoint();
}

QString decimalText(double value, const VLPlanServices *project)
{
    if (project->formatters().sharedDezimalNumberFormatter())
        return project->formatters().sharedDezimalNumberFormatter()->format(value);
    return QLocale().toString(value, 'f', 2);
}

QString currencyText(double value, const VLPlanServices *project)
{
    if (project->formatters().sharedCurrencyFormatter())
        return project->formatters().sharedCurrencyFormatter()->format(value);
    return QLocale().toString(value, 'f', 2);
}

} // namespace

// Reads one number at the start of the text (after blanks): an optional sign,
// digits and the locale's decimal separator with more digits. Whatever
// follows the number is ignored, as a scanner that stops there would.
static bool scanLeadingDouble(const QString &text, const QString &decimal, double *value)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    QString number;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        number.append(text.at(i++));
    bool digits = false;
    while (i < text.size() && text.at(i).isDigit()) {
        number.append(text.at(i++));
        digits = true;
    }
    if (!decimal.isEmpty() && text.mid(i, decimal.size()) == decimal) {
        qsizetype j = i + decimal.size();
        QString fraction;
        while (j < text.size() && text.at(j).isDigit())
            fraction.append(text.at(j++));
        if (!fraction.isEmpty()) {
            number.append(u'.').append(fraction);
            digits = true;
        }
    }
    if (!digits)
        return false;
    bool ok = false;
    const double result = number.toDouble(&ok);
    if (ok && value)
        *value = result;
    return ok;
}

static QString withoutCharacters(QString text, const QString &characters)
{
    if (!characters.isEmpty())
        removeCharactesInSet(text, characters);
    return text;
}

// ---- Creation and copies ----

VLResource::VLResource()
{
    m_timephasedData = std::make_shared<VLTimephasedData>(this);
    createBaselines();
    createDefaultCostRateTables();
    finishConstruction();
}

VLResource::VLResource(VLPlanServices *project, const std::shared_ptr<VLCalendar> &calendar)
{
    commonInit(project, calendar);
}

VLResource::~VLResource()
{
    // The data and baselines must not reach back into a resource being torn down.
    if (m_timephasedData && m_timephasedData->parent() == this)
        m_timephasedData->setParent(nullptr);
    for (const auto &baseline : std::as_const(m_baselines)) {
        if (baseline)
            baseline->setEntry(nullptr);
    }
}

void VLResource::commonInit(VLPlanServices *project, const std::shared_ptr<VLCalendar> &calendar)
{
    m_project = project;
    m_UID = project ? qint64(project->newResourceUID()) : 0;
    m_guid.renew();
    m_isNull = true;
    if (calendar) {
        m_calendar = calendar;
    } else if (project && project->projectCalendar()) {
        m_calendar = VLCalendar::withBaseCalendar(
            project->projectCalendar(), QStringLiteral("Resource-Calendar%1").arg(m_UID));
    }
    if (m_calendar)
        m_calendar->setResUID(m_UID);
    m_start = m_finish = nullDate;
    if (project) {
        m_standardRateFormat = project->options().standardRateFormat();
        m_overtimeRateFormat = project->options().overtimeRateFormat();
        m_standardRate = project->options().defaultStandartRate();
        m_overtimeRate = project->options().defaultOvertimeRate();
    }
    m_maxUnits = 1.0;
    m_accrueAt = VLCostAccrual::Prorated;
    m_type = VLResourceKind::Work;
    m_overAllocated = m_generic = m_budget = false;
    m_durationFormat = VLDurationFormat::Days;
    m_assignments.clear();
    m_availability.clear();
    m_timephasedData = std::make_shared<VLTimephasedData>(this);
    createBaselines();
    createDefaultCostRateTables();
    updateCostRateTable();
    finishConstruction();
}

void VLResource::createBaselines()
{
    // The eleven baselines, IDs 0 to 10, are made on first use.
    for (const auto &baseline : std::as_const(m_baselines)) {
        if (baseline)
            baseline->setEntry(nullptr);
    }
    m_baselines.clear();
}

QList<std::shared_ptr<VLBaseline>> VLResource::baselines() const
{
    return VLBaseline::baselinesInSlots<VLResourceBaseline>(m_baselines, const_cast<VLResource *>(this));
}

void VLResource::createDefaultCostRateTables()
{
    for (auto &table : m_costRateTables)
        table = { VLResourceCostRateTableItem::costRateTableItem() };
}

std::shared_ptr<VLResource> VLResource::resourceWithProject(VLPlanServices *project)
{
    return std::make_shared<VLResource>(project);
}

std::shared_ptr<VLResource> VLResource::copy() const
{
    auto resource = std::make_shared<VLResource>();
    resource->m_project = m_project;
    resource->m_guid = m_guid;
    resource->updateValues(*this);
    return resource;
}

void VLResource::updateValues(const VLResource &source)
{
    if (&source == this)
        return;
    m_UID = source.m_UID;
    m_ID = source.m_ID;
    m_type = source.m_type;
    m_maxUnits = source.m_maxUnits;
    m_peakUnits = source.m_peakUnits;
    m_overAllocated = source.m_overAllocated;
    m_generic = source.m_generic;
    m_budget = source.m_budget;
    m_start = source.m_start;
    m_finish = source.m_finish;
    m_accrueAt = source.m_accrueAt;
    m_work = source.m_work;
    m_actualWork = source.m_actualWork;
    m_overtimeWork = source.m_overtimeWork;
    m_actualOvertimeWork = source.m_actualOvertimeWork;
    m_percentWorkComplete = source.m_percentWorkComplete;
    m_standardRate = source.m_standardRate;
    m_overtimeRate = source.m_overtimeRate;
    m_standardRateFormat = source.m_standardRateFormat;
    m_overtimeRateFormat = source.m_overtimeRateFormat;
    m_cost = source.m_cost;
    m_actualCost = source.m_actualCost;
    m_overtimeCost = source.m_overtimeCost;
    m_actualOvertimeCost = source.m_actualOvertimeCost;
    m_costPerUse = source.m_costPerUse;

    setName(source.m_name);
    setInitials(source.m_initials);
    setMaterialLabel(source.m_materialLabel);
    setCode(source.m_code);
    setEmailAddress(source.m_emailAddress);
    setGroup(source.m_group);
    setPhone(source.m_phone);
    setState(source.m_state);
    setCountry(source.m_country);
    setZip(source.m_zip);
    setCity(source.m_city);
    setStreet(source.m_street);
    setNotes(source.notes(), source.notesRichText());
    setImage(source.image().copy());
    setTags(source.m_tags);
    updateEntryValues(source);

    if (source.m_calendar) {
        m_calendar = VLCalendar::withCalendar(*source.m_calendar, source.m_calendar->identifier());
        m_calendar->setUID(source.m_calendar->uid());
        if (m_project)
            m_calendar->setCalendarId(quint64(m_project->calendarList().indexOfResourceCalendar(this)));
        m_calendar->setResUID(m_UID);
    }

    if (m_timephasedData && m_timephasedData->parent() == this)
        m_timephasedData->setParent(nullptr);
    m_timephasedData = source.m_timephasedData ? source.m_timephasedData->copy() : std::make_shared<VLTimephasedData>();
    m_timephasedData->setParent(this);

    // Copies, not the source's items: an undo snapshot must not change when
    // the live resource's periods are edited.
    m_availability.clear();
    addAvailabilityItems(source.m_availability);

    VLBaseline::copyBaselineValues(source, *this);

    for (int index = 0; index < VLCostRateTableCount; ++index) {
        VLResourceCostRateTable table;
        for (const auto &row : source.m_costRateTables[size_t(index)])
            table.append(row->copy());
        m_costRateTables[size_t(index)] = table;
    }
}

// ---- Accessors ----

QString VLResource::stringValue() const
{
    return QStringLiteral("%1 #%2").arg(m_name).arg(m_ID + 1);
}

void VLResource::setName(const QString &name)
{
    m_name = name;
    if (name.isEmpty())
        return;
    const QStringList pieces = name.split(u' ');
    QString initials;
    if (!pieces.first().isEmpty())
        initials.append(pieces.first().at(0));
    if (pieces.size() > 1 && !pieces.at(1).isEmpty())
        initials.append(pieces.at(1).at(0));
    m_initials = initials;
}

double VLResource::peakUnits() const
{
    return m_timephasedData ? m_timephasedData->peakUnits() : 0.0;
}

void VLResource::setDurationFormat(VLDurationFormat format)
{
    if (format == VLDurationFormat::EstimatedNull)
        format = VLDurationFormat::EstimatedDays;
    else if (format == VLDurationFormat::Null)
        format = VLDurationFormat::Days;
    m_durationFormat = format;
}

void VLResource::setResourceId(qint64 resourceId)
{
    m_ID = resourceId;
    if (m_calendar && m_project)
        m_calendar->setCalendarId(quint64(m_project->calendarList().indexOfResourceCalendar(this)));
}

VLCalendar *VLResource::baseCalendar() const
{
    return m_calendar ? m_calendar->baseCalendar() : nullptr;
}

void VLResource::setUid(quint64 uid)
{
    m_UID = qint64(uid);
    if (m_calendar)
        m_calendar->setResUID(m_UID);
}

void VLResource::setCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    m_calendar = calendar;
    if (m_calendar)
        m_calendar->setResUID(m_UID);
}

void VLResource::setBaseCalendar(VLCalendar *base)
{
    if (m_calendar && base)
        m_calendar->setBaseCalendar(base);
}

qint64 VLResource::baseCalendarIndex() const
{
    return m_project ? m_project->indexOfCalendar(baseCalendar()) : -1;
}

void VLResource::setBaseCalendarIndex(qint64 index)
{
    VLCalendar *base = m_project ? m_project->calendarList().calendarAtIndex(index) : nullptr;
    if (base && base != baseCalendar())
        setBaseCalendar(base);
}

void VLResource::addAvailabilityItems(const VLResourceAvailabilityList &items)
{
    for (const auto &item : items) {
        if (item)
            m_availability.append(item->copy());
    }
}

int VLResource::compareName(const VLResource &other) const
{
    const int result = QString::compare(m_name, other.m_name, Qt::CaseInsensitive);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

QString VLResource::localizedResourceTypeString() const
{
    return m_type >= VLResourceKind::Material && m_type <= VLResourceKind::Cost
        ? localizedResourceTypeName(qint64(m_type))
        : QString("");
}

QString VLResource::localizedCostAccrualTypeString() const
{
    return m_accrueAt >= VLCostAccrual::Start && m_accrueAt <= VLCostAccrual::End
        ? localizedCostAccrualName(qint64(m_accrueAt))
        : QString("");
}

QString VLResource::libraryImageName() const
{
    static const char *const plain[]
        = { "LibraryResourceMaterialIcon", "LibraryResourceWorkIcon", "LibraryResourceCostIcon" };
    static const char *const budget[]
        = { "LibraryResourceMaterialBudgetIcon", "LibraryResourceWorkBudgetIcon", "LibraryResourceCostBudgetIcon" };
    if (m_type < VLResourceKind::Material || m_type > VLResourceKind::Cost)
        return QString();
    return QLatin1String(m_budget ? budget[qint32(m_type)] : plain[qint32(m_type)]);
}

// ---- Texts of work and rates ----

QString VLResource::workStringValueWithWork(double work, const VLPlanServices *project, const VLResource *resource)
{
    if (work < 0 || !project)
        return QString();
    if (resource && resource->type() != VLResourceKind::Work) {
        QString text = decimalText(work / 60.0, project);
        if (!resource->materialLabel().isEmpty())
            text += QStringLiteral(" %1").arg(resource->materialLabel());
        return text;
    }
    const qint64 mpd = project->options().minutesPerDay();
    const qint64 mpw = project->options().minutesPerWeek();
    const qint64 dpm = project->options().daysPerMonth();
    const VLUnitFormat format = project->options().workFormat();
    QString number;
    switch (format) {
    case VLUnitFormat::Minutes:
        number = QLocale().toString(qint64(work));
        break;
    case VLUnitFormat::Hours:
        number = decimalText(work / 60.0, project);
        break;
    case VLUnitFormat::Days:
        number = decimalText(mpd ? work / double(mpd) : 0.0, project);
        break;
    case VLUnitFormat::Weeks:
        number = decimalText(mpw ? work / double(mpw) : 0.0, project);
        break;
    case VLUnitFormat::Months:
        number = decimalText(mpd * dpm != 0 ? work / double(mpd * dpm) : 0.0, project);
        break;
    default:
        return QString("");
    }
    return number + u' ' + shortUnitName(format);
}

namespace
{

// The factor from one unit of a format to minutes; 0 for a format without one.
double minutesOfFormat(VLUnitFormat format, const VLPlanServices *project)
{
    const qint64 mpd = project->options().minutesPerDay();
    const qint64 mpw = project->options().minutesPerWeek();
    const qint64 dpm = project->options().daysPerMonth();
    switch (format) {
    case VLUnitFormat::Minutes:
        return 1.0;
    case VLUnitFormat::Hours:
        return 60.0;
    case VLUnitFormat::Days:
        return double(mpd);
    case VLUnitFormat::Weeks:
        return double(mpw);
    case VLUnitFormat::Months:
        return double(mpd * dpm);
    case VLUnitFormat::Years:
        return double(mpw * 52);
    default:
        return 0.0;
    }
}

// The first unit name (in the given order) that the text names.
VLUnitFormat unitNamedInText(const QString &text, std::initializer_list<VLUnitFormat> order)
{
    for (VLUnitFormat format : order) {
        const QString name = shortUnitName(format);
        if (!name.isEmpty() && text.contains(name, Qt::CaseInsensitive))
            return format;
    }
    return VLUnitFormat::None;
}

} // namespace

double VLResource::workFromStringValue(const QString &text, const VLPlanServices *project, const VLResource *resource)
{
    if (text.isNull() || !project)
        return 0.0;
    double number = 0.0;
    const bool scanned
        = scanLeadingDouble(withoutCharacters(text, groupingSeparator(project)), decimalSeparator(project), &number);
    if (resource && resource->type() != VLResourceKind::Work)
        return scanned ? number * 60.0 : 60.0;
    if (!scanned)
        number = 0.0;
    // Months first: a month name may contain the minute name.
    VLUnitFormat unit = unitNamedInText(text,
        { VLUnitFormat::Months, VLUnitFormat::Minutes, VLUnitFormat::Hours, VLUnitFormat::Days, VLUnitFormat::Weeks });
    if (unit == VLUnitFormat::None)
        unit = project->options().workFormat();
    return number * minutesOfFormat(unit == VLUnitFormat::Years ? VLUnitFormat::None : unit, project);
}

QString VLResource::rateStringValueWithRate(
    double rate, VLUnitFormat format, VLResourceKind resourceType, const VLPlanServices *project)
{
    if (!project)
        return QString();
    if (resourceType != VLResourceKind::Work)
        return currencyText(rate, project);
    if (format == VLUnitFormat::NoTimeUnit)
        return currencyText(rate, project);
    const double factor = minutesOfFormat(format, project);
    if (factor == 0.0)
        return QString();
    return currencyText(rate * factor, project) + u'/' + shortUnitName(format);
}

double VLResource::rateFromStringValue(const QString &text, VLUnitFormat *format, VLResourceKind resourceType,
    const VLPlanServices *project, bool *readable)
{
    if (readable)
        *readable = false;
    if (!project)
        return 0.0;
    if (text.isNull()) {
        if (format)
            *format = project->options().standardRateFormat();
        return 0.0;
    }
    qsizetype firstDigit = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isDigit()) {
            firstDigit = i;
            break;
        }
    }
    QString numberText = withoutCharacters(firstDigit >= 0 ? text.mid(firstDigit) : text, groupingSeparator(project));
    if (firstDigit > 0 && text.left(firstDigit).contains(u'-'))
        numberText.prepend(u'-');
    double number = 0.0;
    const bool scanned = firstDigit >= 0 && scanLeadingDouble(numberText, decimalSeparator(project), &number)
        && std::isfinite(number);
    if (!scanned)
        number = 0.0;
    if (resourceType != VLResourceKind::Work) {
        if (format)
            *format = VLUnitFormat::NoTimeUnit;
        if (readable)
            *readable = scanned;
        return number;
    }
    const VLUnitFormat unit = unitNamedInText(text,
        { VLUnitFormat::Months, VLUnitFormat::Minutes, VLUnitFormat::Hours, VLUnitFormat::Days, VLUnitFormat::Weeks,
            VLUnitFormat::Years });
    const VLUnitFormat shown = unit != VLUnitFormat::None ? unit
        : format                                        ? *format
                                                        : project->options().standardRateFormat();
    // A unit of no working time (a plan of 0 hours a day) gives no rate per
    // minute: the text is refused rather than divided by 0.
    const double factor = shown == VLUnitFormat::NoTimeUnit ? 1.0 : minutesOfFormat(shown, project);
    if (readable)
        *readable = scanned && factor != 0.0;
    if (unit != VLUnitFormat::None) {
        if (format)
            *format = unit;
        return factor != 0.0 ? number / factor : 0.0;
    }
    return convertRate(number, shown, project);
}

double VLResource::convertRate(double rate, VLUnitFormat format, const VLPlanServices *project)
{
    if (!project)
        return 0.0;
    if (format == VLUnitFormat::Minutes || format == VLUnitFormat::NoTimeUnit)
        return rate;
    const double factor = minutesOfFormat(format, project);
    return factor != 0.0 ? rate / factor : 0.0;
}

double VLResource::rateValueWithRate(double rate, VLUnitFormat format, const VLPlanServices *project)
{
    if (!project)
        return 0.0;
    if (format == VLUnitFormat::Minutes || format == VLUnitFormat::NoTimeUnit)
        return rate;
    return rate * minutesOfFormat(format, project);
}

// ---- Timephased data owner ----

double VLResource::maxWorkInMinutesForDate(VLDateTime date)
{
    if (!m_calendar)
        return 1440.0 * m_maxUnits;
    return double(m_calendar->workingTimeInMinutesForDate(date)) * m_maxUnits;
}

void VLResource::addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType)
{
    if (m_timephasedData)
        m_timephasedData->addUsageDetailValue(value, date, resourceType);
}

VLTaskKind VLResource::taskType() const
{
    return VLTaskKind::FixedUnits;
}

double VLResource::overtimeWorkRatio() const
{
    const double regular = m_work - m_overtimeWork;
    return regular > 0.0 ? m_overtimeWork / regular : 0.0;
}

VLCodingPtr VLResource::timephasedParentArchiveObject() const
{
    auto self = std::const_pointer_cast<VLResource>(weak_from_this().lock());
    return self ? VLCodingPtr(self, static_cast<VLCoding *>(self.get())) : nullptr;
}

void VLResource::clearUsageDetailValues()
{
    if (m_timephasedData)
        m_timephasedData->clearUsageDetailValues();
}

void VLResource::prepareUsageDetailValues() const
{
    if (m_project)
        m_project->ensureUsageDetailValues();
}

void VLResource::initUsageDetailValues()
{
    if (!m_timephasedData)
        return;
    m_timephasedData->setStart(m_start);
    m_timephasedData->setFinish(m_finish);
    m_timephasedData->initUsageDetailValues();
}

VLTimephasedDataParent *VLResource::usageCurrentBaseline() const
{
    return savedCurrentBaseline();
}

QString VLResource::usageWorkString(double work) const
{
    return workStringValueWithWork(work, m_project, this);
}

QString VLResource::usageUnitsString(double units) const
{
    return QString::asprintf("%0.f%%", units * 100.0);
}
