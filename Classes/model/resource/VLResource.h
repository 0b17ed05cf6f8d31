// One row of the resource sheet: a work, material or cost resource of a
// project with its contact fields, maximum units, rates and rate formats,
// five cost rate tables (A to E), availability periods, its own working-time
// calendar, eleven baselines, the timephased data summed from its assignments
// and the list of those assignments.
//
// The class is spread over several sources: the record, its creation, copies
// and the text forms of work and rates (VLResource.cpp; the vCard form is
// VLVCard's, in Classes/formats, not the entity's), the archive (VLResourceCoding.cpp), rates, costs,
// totals, baselines and the reactions to changes (VLResourceRates.cpp), and
// access by column identifier (VLResourceFieldAccess.cpp).
//
// Units: dates are minute dates, work is minutes of work (a material amount
// is kept as amount x 60), rates are per minute of work (per unit for
// material and cost resources). Rate formats: 1 per minute, 2 per hour, 3 per
// day, 4 per week, 5 per month, 7 per year, 8 no time unit; 6 has no unit.
#pragma once

#include "VLCoding.h"
#include "VLEntry.h"
#include "VLLazyGuid.h"
#include "VLResourceAvailabilityItem.h"
#include "VLResourceCostRateTableItem.h"
#include "VLTimephasedDataParent.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>
#include <functional>
#include <memory>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLAssignment;
class VLCalendar;
class VLEntryStateInfoData;
class VLPlanServices;
class VLTimephasedData;

// The stored codes of a resource's type. (VLResourceType is the column's
// identifier.)
enum class VLResourceKind : qint32 { Material = 0, Work = 1, Cost = 2 };

// Column identifiers; most are also archive keys.
inline const QString VLResourceGuid = QStringLiteral("VLResourceGuid");
inline const QString VLResourceProjectGuid = QStringLiteral("VLResourceProjectGuid");
inline const QString VLResourceUid = QStringLiteral("VLResourceUid");
inline const QString VLResourceId = QStringLiteral("VLResourceId");
inline const QString VLResourceInfo = QStringLiteral("VLResourceInfo");
inline const QString VLResourceStyle = QStringLiteral("VLResourceStyle");
inline const QString VLResourceName = QStringLiteral("VLResourceName");
inline const QString VLResourceType = QStringLiteral("VLResourceType");
inline const QString VLResourceIsNull = QStringLiteral("VLResourceIsNull");
inline const QString VLResourceInitials = QStringLiteral("VLResourceInitials");
inline const QString VLResourceMaterialLabel = QStringLiteral("VLResourceMaterialLabel");
inline const QString VLResourceCode = QStringLiteral("VLResourceCode");
inline const QString VLResourceEmailAddress = QStringLiteral("VLResourceEmailAddress");
inline const QString VLResourceGroup = QStringLiteral("VLResourceGroup");
inline const QString VLResourcePhone = QStringLiteral("VLResourcePhone");
inline const QString VLResourceState = QStringLiteral("VLResourceState");
inline const QString VLResourceCountry = QStringLiteral("VLResourceCountry");
inline const QString VLResourceZip = QStringLiteral("VLResourceZip");
inline const QString VLResourceCity = QStringLiteral("VLResourceCity");
inline const QString VLResourceStreet = QStringLiteral("VLResourceStreet");
inline const QString VLResourceTags = QStringLiteral("VLResourceTags");
inline const QString VLResourceNotes = QStringLiteral("VLResourceNotes");
inline const QString VLResourceImage = QStringLiteral("VLResourceImage");
inline const QString VLResourceCalendar = QStringLiteral("VLResourceCalendar");
inline const QString VLResourceMaxUnits = QStringLiteral("VLResourceMaxUnits");
inline const QString VLResourcePeakUnits = QStringLiteral("VLResourcePeakUnits");
inline const QString VLResourceOverAllocated = QStringLiteral("VLResourceOverAllocated");
inline const QString VLResourceGeneric = QStringLiteral("VLResourceGeneric");
inline const QString VLResourceBudget = QStringLiteral("VLResourceBudget");
inline const QString VLResourceStart = QStringLiteral("VLResourceStart");
inline const QString VLResourceFinish = QStringLiteral("VLResourceFinish");
inline const QString VLResourceAccrueAt = QStringLiteral("VLResourceAccrueAt");
inline const QString VLResourceWork = QStringLiteral("VLResourceWork");
inline const QString VLResourceActualWork = QStringLiteral("VLResourceActualWork");
inline const QString VLResourceBaseWork = QStringLiteral("VLResourceBaseWork");
inline const QString VLResourceRegularWork = QStringLiteral("VLResourceRegularWork");
inline const QString VLResourceRemainingWork = QStringLiteral("VLResourceRemainingWork");
inline const QString VLResourceOvertimeWork = QStringLiteral("VLResourceOvertimeWork");
inline const QString VLResourceActualOvertimeWork = QStringLiteral("VLResourceActualOvertimeWork");
inline const QString VLResourceRemainingOvertimeWork = QStringLiteral("VLResourceRemainingOvertimeWork");
inline const QString VLResourceWorkVariance = QStringLiteral("VLResourceWorkVariance");
inline const QString VLResourcePercentWorkComplete = QStringLiteral("VLResourcePercentWorkComplete");
inline const QString VLResourceStandardRate = QStringLiteral("VLResourceStandardRate");
inline const QString VLResourceOvertimeRate = QStringLiteral("VLResourceOvertimeRate");
inline const QString VLResourceStandardRateFormat = QStringLiteral("VLResourceStandardRateFormat");
inline const QString VLResourceOvertimeRateFormat = QStringLiteral("VLResourceOvertimeRateFormat");
inline const QString VLResourceCostPerUse = QStringLiteral("VLResourceCostPerUse");
inline const QString VLResourceCost = QStringLiteral("VLResourceCost");
inline const QString VLResourceActualCost = QStringLiteral("VLResourceActualCost");
inline const QString VLResourceBaseCost = QStringLiteral("VLResourceBaseCost");
inline const QString VLResourceRemainingCost = QStringLiteral("VLResourceRemainingCost");
inline const QString VLResourceOvertimeCost = QStringLiteral("VLResourceOvertimeCost");
inline const QString VLResourceActualOvertimeCost = QStringLiteral("VLResourceActualOvertimeCost");
inline const QString VLResourceRemainingOvertimeCost = QStringLiteral("VLResourceRemainingOvertimeCost");
inline const QString VLResourceCostVariance = QStringLiteral("VLResourceCostVariance");
inline const QString VLResourceWorkBudget = QStringLiteral("VLResourceWorkBudget");
inline const QString VLResourceBaseWorkBudget = QStringLiteral("VLResourceBaseWorkBudget");
inline const QString VLResourceCostBudget = QStringLiteral("VLResourceCostBudget");
inline const QString VLResourceBaseCostBudget = QStringLiteral("VLResourceBaseCostBudget");
inline const QString VLResourceACWP = QStringLiteral("VLResourceACWP");
inline const QString VLResourceBCWP = QStringLiteral("VLResourceBCWP");
inline const QString VLResourceBCWS = QStringLiteral("VLResourceBCWS");
inline const QString VLResourceCV = QStringLiteral("VLResourceCV");
inline const QString VLResourceSV = QStringLiteral("VLResourceSV");
inline const QString VLResourceVAC = QStringLiteral("VLResourceVAC");
inline const QString VLResourceTimephasedData = QStringLiteral("VLResourceTimephasedData");
inline const QString VLResourceBaselines = QStringLiteral("VLResourceBaselines");
inline const QString VLResourceCustomColumnValues = QStringLiteral("VLResourceCustomColumnValues");
inline const QString VLResourceCustomStyles = QStringLiteral("VLResourceCustomStyles");
inline const QString VLResourceCellStyles = QStringLiteral("VLResourceCellStyles");
inline const QString VLResourceRowHeights = QStringLiteral("VLResourceRowHeights");
inline const QString VLResourceCustomRowHeights = QStringLiteral("VLResourceCustomRowHeights");
// Entry-wide and mixed-view identifiers.
inline const QString VLEntryIdColumn = QStringLiteral("EntryId");
inline const QString VLEntryNotesColumn = QStringLiteral("EntryNotes");
inline const QString VLEntryImageColumn = QStringLiteral("EntryImage");
inline const QString VLResourceTaskName = QStringLiteral("VLResourceTaskName");
inline const QString VLResourceResourceName = QStringLiteral("VLResourceResourceName");
inline const QString VLResourceCustomColumnPrefix = QStringLiteral("VLResourceCustomColumn");

// Archive keys used only by the archive.
inline const QString VLResourceSaveVersionKey = QStringLiteral("VLResourceSaveVersion");
// The resource's UID: files that other programs exchange name it by that.
// Files without it number their resources afresh.
inline const QString VLResourceUidKey = QStringLiteral("VLResourceUid");
inline const QString VLResourceIcalIdentifierKey = QStringLiteral("VLIcalIdentifier");
inline const QString VLResourceDurationFormatKey = QStringLiteral("VLResourceDurationFormat");
inline const QString VLResourceAvailabilityKey = QStringLiteral("VLResourceAvailability");
inline const QString VLResourceCostRateTableAKey = QStringLiteral("VLResourceCostRateTableA");
inline const QString VLResourceCostRateTableBKey = QStringLiteral("VLResourceCostRateTableB");
inline const QString VLResourceCostRateTableCKey = QStringLiteral("VLResourceCostRateTableC");
inline const QString VLResourceCostRateTableDKey = QStringLiteral("VLResourceCostRateTableD");
inline const QString VLResourceCostRateTableEKey = QStringLiteral("VLResourceCostRateTableE");
inline const QString VLResourceBaseWorkKey = QStringLiteral("VLResourceBaseWork");
inline const QString VLResourceBaseCostKey = QStringLiteral("VLResourceBaseCost");

// Entry type keys (their values are the texts).
inline const QString VLResourceTypeWorkKey = QStringLiteral("VLResourceTypeWork");
inline const QString VLResourceTypeMaterialKey = QStringLiteral("VLResourceTypeMaterial");
inline const QString VLResourceTypeCostKey = QStringLiteral("VLResourceTypeCost");

// Posted with the document as object and the resource under "VLEntry".
inline const QString VLResourceDidChangeNotification = QStringLiteral("VLResourceDidChange");
// The private pasteboard type of copied resources.
inline const QString VLResourcePBoardType = QStringLiteral("application/x-velaro-resource");

// Keys of a column edit's undo record.
inline const QString VLUndoValueKey = QStringLiteral("VLValue");
inline const QString VLUndoValueIdentifierKey = QStringLiteral("VLValueIndentifier");
inline const QString VLUndoCellStyleKey = QStringLiteral("VLCellStyle");
inline const QString VLUndoColumnNameKey = QStringLiteral("VLColumnName");
inline const QString VLUndoTableNameKey = QStringLiteral("VLTableName");
inline const QString VLUndoViewNameKey = QStringLiteral("VLViewName");
inline const QString VLUndoRowHeightKey = QStringLiteral("VLRowHeight");

class VLResource : public VLEntry,
                   public VLTimephasedDataParent,
                   public VLCoding,
                   public std::enable_shared_from_this<VLResource>
{
public:
    static constexpr qint64 VLResourceSaveVersion = 33;
    static constexpr int VLCostRateTableCount = 5;
    using AssignmentList = QList<std::shared_ptr<VLAssignment>>;
    using CostRateTables = QList<VLResourceCostRateTable>;

    // =====================================================================
    // Record, creation, copies, texts of work and rates (VLResource.cpp)
    // =====================================================================

    // A resource of no project: every field at its initial value, no
    // calendar. The archive reader and copies start here.
    VLResource();
    // commonInitWithProject:calendar: a new resource of the project with the
    // project's default rates; without a calendar it gets a resource calendar
    // on the project calendar named "Resource-Calendar<UID>".
    explicit VLResource(VLPlanServices *project, const std::shared_ptr<VLCalendar> &calendar = nullptr);
    ~VLResource() override;

    static std::shared_ptr<VLResource> resourceWithProject(VLPlanServices *project);
    // A resource of the same class and project with the same GUID and values
    // (copyWithZone: then updateValues:).
    std::shared_ptr<VLResource> copy() const;
    // Makes this resource a copy of the source: its own deep copies of the
    // calendar, timephased data, availability and cost rate tables. The GUID,
    // the null flag, the duration format, the assignments and the calendar
    // UID read from a file stay this resource's.
    void updateValues(const VLResource &source);

    // "<name> #<row>".
    QString stringValue() const;
    QString description() const { return m_name; }
    QString caption() const override { return m_name; }

    // Made on first read.
    QString guid() const override { return m_guid.value(); }
    void setGuid(const QString &guid) { m_guid.set(guid); }
    quint64 uid() const override { return quint64(m_UID); }
    // The calendar names its resource by this UID (what the calendar sheets'
    // undo finds it by): it follows.
    void setUid(quint64 uid) override;
    QString name() const { return m_name; }
    // Also rebuilds the initials from the first two words of a non-empty name.
    void setName(const QString &name);
    QString initials() const { return m_initials; }
    void setInitials(const QString &initials) { m_initials = initials; }
    QString materialLabel() const { return m_materialLabel; }
    void setMaterialLabel(const QString &label) { m_materialLabel = label; }
    QString code() const { return m_code; }
    void setCode(const QString &code) { m_code = code; }
    QString emailAddress() const { return m_emailAddress; }
    void setEmailAddress(const QString &address) { m_emailAddress = address; }
    QString group() const { return m_group; }
    void setGroup(const QString &group) { m_group = group; }
    QString phone() const { return m_phone; }
    void setPhone(const QString &phone) { m_phone = phone; }
    QString state() const { return m_state; }
    void setState(const QString &state) { m_state = state; }
    QString country() const { return m_country; }
    void setCountry(const QString &country) { m_country = country; }
    QString zip() const { return m_zip; }
    void setZip(const QString &zip) { m_zip = zip; }
    QString city() const { return m_city; }
    void setCity(const QString &city) { m_city = city; }
    QString street() const { return m_street; }
    void setStreet(const QString &street) { m_street = street; }
    QStringList tags() const { return m_tags; }
    void setTags(const QStringList &tags) { m_tags = tags; }

    VLResourceKind type() const { return m_type; }
    void setType(VLResourceKind type) { m_type = type; }
    VLResourceKind resourceType() const override { return m_type; }
    // Always NO: a resource row always counts as data. The stored flag marks a
    // row no user has edited yet; the text export and the archive read it.
    bool isNull() const { return false; }
    bool storedIsNull() const { return m_isNull; }
    void setIsNull(bool isNull) { m_isNull = isNull; }
    double maxUnits() const override { return m_maxUnits; }
    void setMaxUnits(double units) { m_maxUnits = units; }
    // The peak of the resource's day buffer; the stored field is archived.
    double peakUnits() const override;
    double storedPeakUnits() const { return m_peakUnits; }
    void setPeakUnits(double units) override { m_peakUnits = units; }
    bool overAllocated() const override { return m_overAllocated; }
    void setOverAllocated(bool overAllocated) override { m_overAllocated = overAllocated; }
    bool generic() const { return m_generic; }
    void setGeneric(bool generic) { m_generic = generic; }
    // Only the project summary task takes budget resources.
    bool budget() const { return m_budget; }
    void setBudget(bool budget) { m_budget = budget; }
    VLDateTime start() const override { return m_start; }
    void setStart(VLDateTime start) override { m_start = start; }
    VLDateTime finish() const override { return m_finish; }
    void setFinish(VLDateTime finish) override { m_finish = finish; }
    VLCostAccrual accrueAt() const { return m_accrueAt; }
    void setAccrueAt(VLCostAccrual accrual) { m_accrueAt = accrual; }
    double work() const override { return m_work; }
    void setWork(double work) override { m_work = work; }
    double actualWork() const override { return m_actualWork; }
    void setActualWork(double work) override { m_actualWork = work; }
    double overtimeWork() const override { return m_overtimeWork; }
    void setOvertimeWork(double work) override { m_overtimeWork = work; }
    double actualOvertimeWork() const override { return m_actualOvertimeWork; }
    void setActualOvertimeWork(double work) override { m_actualOvertimeWork = work; }
    double regularWork() const { return m_work - m_overtimeWork; }
    double remainingWork() const override { return m_work - m_actualWork; }
    double remainingOvertimeWork() const override { return m_overtimeWork - m_actualOvertimeWork; }
    qint64 percentWorkComplete() const { return m_percentWorkComplete; }
    void setPercentWorkComplete(qint64 percent) { m_percentWorkComplete = percent; }
    // Setting rates, units or accrual here recalculates nothing; the
    // reactions below do.
    double standardRate() const { return m_standardRate; }
    void setStandardRate(double rate) { m_standardRate = rate; }
    double overtimeRate() const { return m_overtimeRate; }
    void setOvertimeRate(double rate) { m_overtimeRate = rate; }
    // A stored format outside 1 to 8 is corrected to 8.
    VLUnitFormat standardRateFormat() const { return validRateFormat(m_standardRateFormat); }
    void setStandardRateFormat(VLUnitFormat format) { m_standardRateFormat = format; }
    VLUnitFormat overtimeRateFormat() const { return validRateFormat(m_overtimeRateFormat); }
    void setOvertimeRateFormat(VLUnitFormat format) { m_overtimeRateFormat = format; }
    VLUnitFormat storedStandardRateFormat() const { return m_standardRateFormat; }
    VLUnitFormat storedOvertimeRateFormat() const { return m_overtimeRateFormat; }
    double cost() const { return m_cost; }
    void setCost(double cost) { m_cost = cost; }
    double actualCost() const { return m_actualCost; }
    void setActualCost(double cost) { m_actualCost = cost; }
    double overtimeCost() const { return m_overtimeCost; }
    void setOvertimeCost(double cost) { m_overtimeCost = cost; }
    double actualOvertimeCost() const { return m_actualOvertimeCost; }
    void setActualOvertimeCost(double cost) { m_actualOvertimeCost = cost; }
    double remainingCost() const { return m_cost - m_actualCost; }
    double remainingOvertimeCost() const { return m_overtimeCost - m_actualOvertimeCost; }
    double costPerUse() const { return m_costPerUse; }
    void setCostPerUse(double cost) { m_costPerUse = cost; }
    qint64 calendarUID() const { return m_calendarUID; }
    void setCalendarUID(qint64 uid) { m_calendarUID = uid; }
    qint64 preDeleteIndexForUndo() const { return m_preDeleteIndexForUndo; }
    void setPreDeleteIndexForUndo(qint64 index) { m_preDeleteIndexForUndo = index; }
    VLDurationFormat durationFormat() const override { return m_durationFormat; }
    // 53 is stored as 39 and 21 as 7.
    void setDurationFormat(VLDurationFormat format) override;
    bool isUndo() const { return m_isUndo; }

    // The row ID; also renumbers the resource calendar after the base calendars.
    qint64 resourceId() const { return m_ID; }
    void setResourceId(qint64 resourceId);

    // The resource's own calendar (owned).
    VLCalendar *calendar() const override { return m_calendar.get(); }
    VLCalendar *calcCalendar() const override { return m_calendar.get(); }
    const std::shared_ptr<VLCalendar> &calendarPtr() const { return m_calendar; }
    void setCalendar(const std::shared_ptr<VLCalendar> &calendar);
    VLCalendar *baseCalendar() const;
    void setBaseCalendar(VLCalendar *base);
    // The base calendar's position in the project's list, -1 for none.
    qint64 baseCalendarIndex() const;
    void setBaseCalendarIndex(qint64 index);

    const VLResourceAvailabilityList &availability() const { return m_availability; }
    // Appends copies of the items.
    void addAvailabilityItems(const VLResourceAvailabilityList &items);
    // Plain changes of the periods and the cost rate tables for a file
    // reader, which puts the rates into table A itself when it is done: the
    // items are taken as they are, nothing is recalculated. An index outside
    // 0 to 4 changes nothing.
    void removeAllAvailabilityItems() { m_availability.clear(); }
    void appendAvailabilityItem(const VLResourceAvailabilityItemPtr &item) { m_availability.append(item); }
    void removeAllCostRateTableItems()
    {
        for (VLResourceCostRateTable &table : m_costRateTables)
            table.clear();
    }
    void appendCostRateTableItem(quint64 index, const VLResourceCostRateTableItemPtr &item)
    {
        if (index < quint64(VLCostRateTableCount))
            m_costRateTables[size_t(index)].append(item);
    }
    VLTimephasedData *timephasedData() const override { return m_timephasedData.get(); }

    int compareName(const VLResource &other) const;
    QString localizedResourceTypeString() const;
    QString localizedCostAccrualTypeString() const;
    static QStringList readableTypesForPasteboard() { return { VLResourcePBoardType }; }
    QStringList writableTypesForPasteboard() const { return { VLResourcePBoardType }; }
    // The resources library's icon name for the type and budget flag; empty
    // for a type outside 0 to 2.
    QString libraryImageName() const;

    // Work in minutes as text: material and cost resources in units with the
    // material label, work resources in the project's work format. No text
    // for negative work or without a project.
    static QString workStringValueWithWork(double work, const VLPlanServices *project, const VLResource *resource);
    static double workFromStringValue(const QString &text, const VLPlanServices *project, const VLResource *resource);
    static QString rateStringValueWithRate(
        double rate, VLUnitFormat format, VLResourceKind resourceType, const VLPlanServices *project);
    // The rate per minute of a text; format takes the unit the text names.
    // readable tells whether the text held a number in a unit of working
    // time; otherwise the rate is 0.
    static double rateFromStringValue(const QString &text, VLUnitFormat *format, VLResourceKind resourceType,
        const VLPlanServices *project, bool *readable = nullptr);
    // Rate per unit of the format to rate per minute, and back.
    static double convertRate(double rate, VLUnitFormat format, const VLPlanServices *project);
    static double rateValueWithRate(double rate, VLUnitFormat format, const VLPlanServices *project);
    static VLUnitFormat validRateFormat(VLUnitFormat format)
    {
        return format >= VLUnitFormat::Minutes && format <= VLUnitFormat::NoTimeUnit ? format
                                                                                     : VLUnitFormat::NoTimeUnit;
    }

    // =====================================================================
    // Archive (VLResourceCoding.cpp)
    // =====================================================================

    QString archiveClassName() const override { return QStringLiteral("VLResource"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    // Archives of save version 32 and below.
    void initPre3ResourceWithCoder(VLArchiveDecoder &coder, qint64 version);
    static void registerArchiveClasses();

    // =====================================================================
    // Rates, costs, totals, baselines, earned value (VLResourceRates.cpp)
    // =====================================================================

    const VLResourceCostRateTable &costRateTableA() const { return m_costRateTables[0]; }
    const VLResourceCostRateTable &costRateTableB() const { return m_costRateTables[1]; }
    const VLResourceCostRateTable &costRateTableC() const { return m_costRateTables[2]; }
    const VLResourceCostRateTable &costRateTableD() const { return m_costRateTables[3]; }
    const VLResourceCostRateTable &costRateTableE() const { return m_costRateTables[4]; }
    // An empty table for an index outside 0 to 4.
    const VLResourceCostRateTable &costRateTableAtIndex(quint64 index) const;
    // The row of the table that applies at the date: the first, in list
    // order, whose end is not before it; none when every row has ended.
    VLResourceCostRateTableItem *costRateTableItemForDate(quint64 index, VLDateTime date) const;
    // Replaces the table's rows by the given ones (an empty list changes
    // nothing); table A then gives the resource its rates.
    void addCostRateItems(const VLResourceCostRateTable &rows, quint64 index);
    // The five tables at once (copies of the given rows; a missing table gets
    // one default row), with undo that alternates with redo.
    void setCostRateTables(const CostRateTables &tables, VLChangeOptions options);
    CostRateTables costRateTablesCopy() const;
    // Resource rates into the current row of table A, and back.
    void updateCostRateTable();
    void costRateTableDidChange(bool propagate);

    const AssignmentList &assignments() const { return m_assignments; }
    void setAssignments(const AssignmentList &assignments);
    // Once per object; the list stays ordered by start.
    void addAssignment(const std::shared_ptr<VLAssignment> &assignment);
    void removeAssignment(const VLAssignment *assignment);
    void removeAllAssignments();
    void sortAssignments();
    // An assignment new to the resource, appended without the membership
    // check and the sort: a reader adding many calls sortAssignments() once
    // it has added them all.
    void appendNewAssignment(const std::shared_ptr<VLAssignment> &assignment) { m_assignments.append(assignment); }
    // Room for count assignments in all, for a reader that knows how many.
    void reserveAssignments(qsizetype count) { m_assignments.reserve(count); }

    // Reactions, called after the field was set.
    void typeDidChange(bool propagate);
    void maxUnitsDidChange(bool propagate);
    void calendarDidChange(bool propagate);
    void projectCalendarsDidChange() { calendarDidChange(true); }
    void costAccrualDidChange(bool propagate);
    void standardRateDidChange(bool propagate);
    void overtimeRateDidChange(bool propagate);
    void costPerUseDidChange(bool propagate);
    // The calendar goes back to its base calendar's days.
    void rebuildCalendar();
    // Undoable replacement of the working times; undo and redo alternate.
    void restoreCalendar(const VLCalendar &calendar);

    void clearProgressValues();
    void calculateCostsAndWorkValues();

    // The eleven baselines, each made on first use and kept for the
    // resource's life.
    QList<std::shared_ptr<VLBaseline>> baselines() const override;
    VLBaseline *baselineAtIndex(quint64 index) const override;
    const VLBaseline *existingBaselineAtIndex(quint64 index) const override
    {
        return index < quint64(m_baselines.size()) ? m_baselines.at(qsizetype(index)).get() : nullptr;
    }
    void saveBaseline(quint64 index) override;
    void clearAllBaselines() override;
    double baseWork() const;
    void setBaseWork(double work);
    double baseCost() const;
    void setBaseCost(double cost);
    double workVariance() const { return m_work - baseWork(); }
    double costVariance() const { return m_cost - baseCost(); }
    double workBudget() const override;
    double costBudget() const override;
    double baseWorkBudget() const;
    double baseCostBudget() const;
    double acwp() const override { return m_acwp; }
    double bcwp() const override { return m_bcwp; }
    double bcws() const override;
    double cv() const override { return bcwp() - acwp(); }
    double sv() const override { return bcwp() - bcws(); }
    double vac() const override { return baseCost() - m_cost; }
    // Each assignment's earned-value pass adds its ACWP and BCWP here.
    void addEarnedValues(double acwp, double bcwp)
    {
        m_acwp += acwp;
        m_bcwp += bcwp;
    }

    qint64 entryType() const override { return VLEntryTypeResource; }
    QString entryTypeString() const override;
    static QStringList entryTypes();
    static QStringList entryStyles() { return entryTypes(); }
    bool useAttentionColor() const { return m_overAllocated; }
    QList<std::shared_ptr<VLEntryStateInfoData>> entryStateInfos() const;
    void updateProjectState() override;

    // =====================================================================
    // Field access by column (VLResourceFieldAccess.cpp)
    // =====================================================================

    QVariant valueForColumn(const QString &column) const override;
    // Resources count from 1 in their rows, from 0 in the list.
    qint64 rowNumber() const override { return m_ID + 1; }
    bool isFieldEditable(const QString &column) const override;
    bool isValidValue(const QVariant &value, const QString &column, QString *errorDescription) const override;
    // The checks that apply to a value no resource holds yet.
    static bool isValidValue(
        const QVariant &value, const QString &column, QString *errorDescription, const VLPlanServices *project);
    // The handler is called exactly once, with whether the value was written.
    bool setValue(const QVariant &value, const QString &column, VLChangeOptions options,
        CompletionHandler completionHandler) override;
    void setValue(const QVariant &value, const VLEntryStylePtr &style, quint64 rowHeight, const QString &column,
        const QString &table, const QString &viewName, VLChangeOptions options) override;
    void setValueForUndo(const QVariantMap &record);
    QVariantMap undoValuesForColumn(const QString &column) const override;
    QVariant valueForUndoDictionaryAndColumn(const QString &column) const;
    int compareValue(const QVariant &value, const QString &column) const;
    // Descriptors "column|asc" or "column|desc", most significant first.
    int compareColumnNames(const QStringList &descriptors, const VLResource &other) const;
    QString stringValueForColumn(const QString &column, const QVariantMap &options) const override;
    bool setStringValue(const QString &text, const QString &column, const QVariantMap &options) override;

    // =====================================================================
    // Timephased data owner
    // =====================================================================

    void timephasedStartDidChange(VLDateTime) override { }
    void timephasedFinishDidChange(VLDateTime) override { }
    double maxWorkInMinutesForDate(VLDateTime date) override;
    // A day record of one of the resource's assignments goes into its buffer.
    void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType) override;
    // The resource's data sums its assignments and computes no cost or
    // progress of its own.
    void calculateCosts(VLUsageDetailValue *, VLDateTime, VLDateTime) override { }
    void calculateProgress(VLUsageDetailValue *, VLDateTime, VLDateTime) override { }
    bool durationEnumerated() const override { return false; }
    VLDateTime completeThrough() const override { return m_start; }
    qint64 duration() const override { return 0; }
    qint64 splitDuration() const override { return 0; }
    qint64 actualDuration() const override { return 0; }
    qint64 remainingDuration() const override { return 0; }
    double units() const override { return 1.0; }
    double calcUnits() const override { return 1.0; }
    double overtimeWorkRatio() const override;
    VLTaskKind taskType() const override;
    bool shouldAdjustWork() const override { return m_type == VLResourceKind::Work; }
    bool shouldRoundWork() const override { return m_type == VLResourceKind::Work; }
    VLTimephasedOwnerKind timephasedOwnerKind() const override { return VLTimephasedOwnerKind::Resource; }
    VLCodingPtr timephasedParentArchiveObject() const override;
    // The recalculation's resources pass: the buffer spans the resource's dates.
    void clearUsageDetailValues() override;
    void prepareUsageDetailValues() const override;
    void initUsageDetailValues() override;
    VLTimephasedDataParent *usageCurrentBaseline() const override;
    QString usageWorkString(double work) const override;
    QString usageUnitsString(double units) const override;
    // Work and cost per period of the resource's assignments; typed work goes
    // into assignments, never into the resource's own cells.
    QVariant usageDetailValueForDetail(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const override
    {
        return timephasedUsageDetailValue(detail, fromDate, toDate, unitType);
    }
    bool isUsageDetailEditable(const QString &, VLDateTime, VLDateTime, qint32) const override { return false; }

private:
    // The runs of fields that the archive writes and reads through one table,
    // and the reading steps that every record version shares (VLResourceCoding.cpp).
    struct ArchiveFields;

    void commonInit(VLPlanServices *project, const std::shared_ptr<VLCalendar> &calendar);
    void createBaselines();
    void createDefaultCostRateTables();
    // Tells every assignment, then each of their tasks once, then sums.
    void propagateToAssignments(const std::function<void(VLAssignment &)> &message);
    void postDidChange();
    void registerValueUndo(const QVariantMap &record, const QString &column);
    // The change of a column commit: false when nothing changed; recalc says
    // whether the project recalculates.
    bool applyColumnValue(const QVariant &value, const QString &column, bool *recalc);

    // What the calculation of every assignment reads comes first and
    // together: a large plan reaches thousands of resources in turn.
    VLResourceKind m_type = VLResourceKind::Work;
    bool m_isNull = true;
    bool m_overAllocated = false;
    double m_maxUnits = 1.0;
    double m_peakUnits = 0.0;
    std::shared_ptr<VLCalendar> m_calendar;
    std::shared_ptr<VLTimephasedData> m_timephasedData;
    std::array<VLResourceCostRateTable, VLCostRateTableCount> m_costRateTables;
    AssignmentList m_assignments;
    VLLazyGuid m_guid;
    QString m_name;
    QString m_initials;
    QString m_materialLabel;
    QString m_code;
    QString m_emailAddress;
    QString m_group;
    QString m_phone;
    QString m_state;
    QString m_country;
    QString m_zip;
    QString m_city;
    QString m_street;
    QStringList m_tags;
    VLResourceAvailabilityList m_availability;
    mutable QList<std::shared_ptr<VLBaseline>> m_baselines;
    bool m_generic = false;
    bool m_budget = false;
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    VLCostAccrual m_accrueAt = VLCostAccrual::Prorated;
    double m_work = 0.0;
    double m_actualWork = 0.0;
    double m_overtimeWork = 0.0;
    double m_actualOvertimeWork = 0.0;
    qint64 m_percentWorkComplete = 0;
    double m_standardRate = 0.0;
    double m_overtimeRate = 0.0;
    VLUnitFormat m_standardRateFormat = VLUnitFormat::Hours;
    VLUnitFormat m_overtimeRateFormat = VLUnitFormat::Hours;
    double m_cost = 0.0;
    double m_actualCost = 0.0;
    double m_overtimeCost = 0.0;
    double m_actualOvertimeCost = 0.0;
    double m_costPerUse = 0.0;
    qint64 m_calendarUID = 0;
    qint64 m_preDeleteIndexForUndo = 0;
    VLDurationFormat m_durationFormat = VLDurationFormat::Days;
    bool m_isUndo = false;
};

using VLResourcePtr = std::shared_ptr<VLResource>;

Q_DECLARE_METATYPE(VLResource *)
