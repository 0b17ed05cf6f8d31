// The project's information and option fields by key, with validation, undo
// and notification; the validator of WBS codes that the cells of the sheets
// ask; merging another project in.
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLStringTables.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLValueChecks.h"
#include "VLWBSMask.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <functional>
#include <optional>

namespace
{


enum class ValueKind { Integer, Boolean, Real, SingleReal, Text, Date };

// One row of the key table: how the value travels, how the project reads and
// stores it, the undo action name, and whether a recalculation follows.
struct KeyEntry {
    const QString &key;
    ValueKind kind;
    std::function<QVariant(const VLProject &)> read;
    std::function<void(VLProject &, const QVariant &)> write;
    const char *undoActionName;
    bool recalculates = false;
};

template<typename Getter, typename Setter> KeyEntry integerKey(const QString &key, Getter get, Setter set)
{
    return { key, ValueKind::Integer, [get](const VLProject &p) { return QVariant(qint64(std::invoke(get, p))); },
        [set](VLProject &p, const QVariant &v) { std::invoke(set, p, v.toLongLong()); }, "VLUndoActionProjectValue" };
}

template<typename Getter, typename Setter>
KeyEntry booleanKey(const QString &key, Getter get, Setter set, const char *undoActionName = "VLUndoActionProjectValue")
{
    return { key, ValueKind::Boolean, [get](const VLProject &p) { return QVariant(bool(std::invoke(get, p))); },
        [set](VLProject &p, const QVariant &v) { std::invoke(set, p, v.toBool()); }, undoActionName };
}

QVariant textValue(const QString &text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

QVariant dateValue(VLDateTime date)
{
    const QDateTime value = dateFromVLDateTime(date);
    return value.isValid() ? QVariant(value) : QVariant();
}

VLDateTime dateOf(const QVariant &value)
{
    return VLValueChecks::hasNoValue(value) ? nullDate : VLDateTimeFromDate(value.toDateTime());
}

// The options' getters and plain setters, reached through the plan.
template<typename Getter> auto ofOptions(Getter get)
{
    return [get](const VLProject &p) { return std::invoke(get, p.options()); };
}

template<typename Setter> auto intoOptions(Setter set)
{
    return [set](VLProject &p, auto value) { std::invoke(set, p.options(), value); };
}

const QList<KeyEntry> &keyTable()
{
    using P = VLProject;
    static const QList<KeyEntry> table {
        integerKey(VLProjectNewTaskStartDateKey, ofOptions(&VLPlanOptions::newTasksStartDate),
            [](P &p, qint64 v) { p.setNewTasksStartDate(static_cast<VLNewTaskStartDate>(v)); }),
        integerKey(VLProjectDefaultTaskTypeKey, ofOptions(&VLPlanOptions::newTaskType),
            [](P &p, qint64 v) { p.options().setNewTaskType(static_cast<VLTaskKind>(v)); }),
        integerKey(VLProjectDurationFormatKey, ofOptions(&VLPlanOptions::durationFormat),
            [](P &p, qint64 v) { p.options().setDurationFormat(static_cast<VLDurationFormat>(v)); }),
        integerKey(VLProjectWorkFormatKey, ofOptions(&VLPlanOptions::workFormat),
            [](P &p, qint64 v) { p.options().setWorkFormat(static_cast<VLUnitFormat>(v)); }),
        booleanKey(VLProjectShowSchedulingMessagesKey, ofOptions(&VLPlanOptions::showShedulingMessages), intoOptions(&VLPlanOptions::setShowShedulingMessages)),
        booleanKey(VLProjectSplitInProgressTasksKey, ofOptions(&VLPlanOptions::splitInProgressTasks), intoOptions(&VLPlanOptions::setSplitInProgressTasks)),
        booleanKey(VLProjectHonorConstraintsKey, ofOptions(&VLPlanOptions::honorConstraints), intoOptions(&VLPlanOptions::setHonorConstraints)),
        booleanKey(VLProjectNewTaskEstimatedKey, ofOptions(&VLPlanOptions::newTasksEstimated), intoOptions(&VLPlanOptions::setNewTasksEstimated)),
        booleanKey(VLProjectIndicateEstimatedKey, ofOptions(&VLPlanOptions::indicateEstimated), intoOptions(&VLPlanOptions::setIndicateEstimated)),
        integerKey(VLProjectDefaultFixedCostAccrualKey, ofOptions(&VLPlanOptions::defaultFixedCostAccrual),
            [](P &p, qint64 v) { p.options().setDefaultFixedCostAccrual(static_cast<VLCostAccrual>(v)); }),
        integerKey(VLProjectCriticalSlackLimitKey, ofOptions(&VLPlanOptions::criticalSlackLimit), &P::setCriticalSlackLimit),
        { VLProjectDefaultStandardRateKey, ValueKind::SingleReal,
            [](const P &p) { return QVariant(p.options().defaultStandartRate()); },
            [](P &p, const QVariant &v) { p.options().setDefaultStandartRate(v.toDouble()); }, "VLUndoActionProjectValue" },
        { VLProjectDefaultOvertimeRateKey, ValueKind::Real,
            [](const P &p) { return QVariant(p.options().defaultOvertimeRate()); },
            [](P &p, const QVariant &v) { p.options().setDefaultOvertimeRate(v.toDouble()); }, "VLUndoActionProjectValue" },
        integerKey(VLProjectStandardRateFormatKey, ofOptions(&VLPlanOptions::standardRateFormat),
            [](P &p, qint64 v) { p.options().setStandardRateFormat(static_cast<VLUnitFormat>(v)); }),
        integerKey(VLProjectOvertimeRateFormatKey, ofOptions(&VLPlanOptions::overtimeRateFormat),
            [](P &p, qint64 v) { p.options().setOvertimeRateFormat(static_cast<VLUnitFormat>(v)); }),
        { VLProjectCurrencySymbolKey, ValueKind::Text, // The setter keeps no symbol as the empty text.
            [](const P &p) { return QVariant(p.options().currencySymbol().isNull() ? QString("") : p.options().currencySymbol()); },
            [](P &p, const QVariant &v) { p.setCurrencySymbol(v.toString()); }, "VLUndoActionProjectCurrencySymbol" },
        integerKey(VLProjectMinutesPerDayKey, ofOptions(&VLPlanOptions::minutesPerDay), intoOptions(&VLPlanOptions::setMinutesPerDay)),
        integerKey(VLProjectMinutesPerWeekKey, ofOptions(&VLPlanOptions::minutesPerWeek), intoOptions(&VLPlanOptions::setMinutesPerWeek)),
        integerKey(VLProjectDaysPerMonthKey, ofOptions(&VLPlanOptions::daysPerMonth), intoOptions(&VLPlanOptions::setDaysPerMonth)),
        integerKey(VLProjectFiscalYearStartMonthKey, ofOptions(&VLPlanOptions::fiscalYearStartMonth), intoOptions(&VLPlanOptions::setFiscalYearStartMonth)),
        { VLProjectNameKey, ValueKind::Text, [](const P &p) { return textValue(p.info().name()); },
            [](P &p, const QVariant &v) { p.info().setName(v.toString()); }, "VLUndoActionProjectValue" },
        { VLProjectTitleKey, ValueKind::Text, [](const P &p) { return textValue(p.info().title()); },
            [](P &p, const QVariant &v) { p.setTitle(v.toString()); }, "VLUndoActionProjectTitle" },
        { VLProjectSubjectKey, ValueKind::Text, [](const P &p) { return textValue(p.info().subject()); },
            [](P &p, const QVariant &v) { p.info().setSubject(v.toString()); }, "VLUndoActionProjectSubject" },
        { VLProjectCompanyKey, ValueKind::Text, [](const P &p) { return textValue(p.info().company()); },
            [](P &p, const QVariant &v) { p.info().setCompany(v.toString()); }, "VLUndoActionProjectCompany" },
        { VLProjectManagerKey, ValueKind::Text, [](const P &p) { return textValue(p.info().manager()); },
            [](P &p, const QVariant &v) { p.info().setManager(v.toString()); }, "VLUndoActionProjectManager" },
        { VLProjectAuthorKey, ValueKind::Text, [](const P &p) { return textValue(p.info().author()); },
            [](P &p, const QVariant &v) { p.info().setAuthor(v.toString()); }, "VLUndoActionProjectAuthor" },
        { VLProjectStartDateKey, ValueKind::Date, [](const P &p) { return dateValue(p.startDate()); },
            [](P &p, const QVariant &v) { p.setStartDate(dateOf(v)); }, "VLUndoActionProjectStartDate", true },
        { VLProjectFinishDateKey, ValueKind::Date, [](const P &p) { return dateValue(p.finishDate()); },
            [](P &p, const QVariant &v) { p.setFinishDate(dateOf(v)); }, "VLUndoActionProjectFinishDate" },
        { VLProjectCurrentDateKey, ValueKind::Date, [](const P &p) { return dateValue(p.currentDate()); },
            [](P &p, const QVariant &v) { p.setCurrentDate(dateOf(v)); }, "VLUndoActionProjectCurrentDate" },
        { VLProjectStatusDateKey, ValueKind::Date, [](const P &p) { return dateValue(p.info().statusDate()); },
            [](P &p, const QVariant &v) {
                p.info().setStatusDate(dateOf(v));
                p.modes().setNeedsRecalc(true);
            },
            "VLUndoActionProjectStatusDate", true },
        { VLProjectCalendarUIDKey, ValueKind::Integer,
            [](const P &p) { return QVariant(p.calendarList().projectCalendarIndex()); },
            [](P &p, const QVariant &v) { p.setProjectCalendarIndex(v.toLongLong()); },
            "VLUndoActionProjectCalendarIndex" },
        { VLProjectCurrentBaselineKey, ValueKind::Integer,
            [](const P &p) { return QVariant(qint64(p.info().currentBaselineIndex())); },
            [](P &p, const QVariant &v) { p.setCurrentBaselineIndex(quint64(v.toLongLong())); },
            "VLUndoActionProjectBaselineIndex", true },
        { VLProjectBudgetKey, ValueKind::SingleReal, [](const P &p) { return QVariant(p.info().costBudget()); },
            [](P &p, const QVariant &v) { p.setCostBudget(v.toDouble()); }, "VLUndoActionProjectCostBudget" },
        { VLProjectWorkBudgetKey, ValueKind::SingleReal, [](const P &p) { return QVariant(p.info().workBudget()); },
            [](P &p, const QVariant &v) { p.setWorkBudget(v.toDouble()); }, "VLUndoActionProjectWorkBudget" },
        booleanKey(VLProjectDatesHaveKey, ofOptions(&VLPlanOptions::datesHaveTime), &P::setDatesHaveTime, "VLUndoActionDatesHaveTime"),
    };
    return table;
}

const KeyEntry *entryForKey(const QString &key)
{
    for (const KeyEntry &entry : keyTable()) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// The value in the form the property keeps; a text stays as given.
QVariant converted(const KeyEntry &entry, const QVariant &value)
{
    switch (entry.kind) {
    case ValueKind::Integer:
        return QVariant(value.toLongLong());
    case ValueKind::Boolean:
        return QVariant(value.toBool());
    case ValueKind::Real:
        return QVariant(value.toDouble());
    case ValueKind::SingleReal:
        // Kept at single precision, as the file stores it.
        return QVariant(double(float(value.toDouble())));
    case ValueKind::Date:
        return dateValue(dateOf(value));
    case ValueKind::Text:
        return VLValueChecks::hasNoValue(value) ? QVariant() : QVariant(value.toString());
    }
    return value;
}

bool isUnchanged(const KeyEntry &entry, const QVariant &current, const QVariant &value)
{
    switch (entry.kind) {
    case ValueKind::Integer:
        return current.toLongLong() == value.toLongLong();
    case ValueKind::Boolean:
        return current.toBool() == value.toBool();
    case ValueKind::Real:
    case ValueKind::SingleReal:
        return current.toDouble() == value.toDouble();
    case ValueKind::Date:
        return dateOf(current) == dateOf(value);
    case ValueKind::Text:
        // No text is unequal to everything, itself included.
        return !VLValueChecks::hasNoValue(current) && !VLValueChecks::hasNoValue(value)
            && value.metaType().id() == QMetaType::QString && current.toString() == value.toString();
    }
    return false;
}

// Whether the project can take the value at all: indexes name something.
bool isInRange(const VLProject &project, const KeyEntry &entry, const QVariant &value)
{
    if (&entry.key == &VLProjectCurrentBaselineKey)
        return value.toLongLong() >= 0 && value.toLongLong() <= 10;
    if (&entry.key == &VLProjectCalendarUIDKey)
        return project.calendarList().calendarAtIndex(value.toLongLong()) != nullptr;
    return true;
}

// The name, or the name followed by "-1", "-2", … that taken() refuses.
QString unclashedName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    if (!taken(name))
        return name;
    for (qint64 n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1-%2").arg(name).arg(n);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace

// =====================================================================
// Values by key
// =====================================================================

QVariant VLProject::valueForKey(const QString &key) const
{
    const KeyEntry *entry = entryForKey(key);
    return entry ? entry->read(*this) : QVariant();
}

bool VLProject::setValue(const QVariant &value, const QString &key, VLChangeOptions options)
{
    const KeyEntry *entry = entryForKey(key);
    if (!entry)
        return false;
    // The inverse of a change away from "no date" must be able to put no
    // date back: it passes its own old value even where typing none is
    // refused.
    const QVariant old = entry->read(*this);
    if (!VLValueChecks(m_options).isValidValue(value, key, nullptr))
        return false;
    const QVariant newValue = converted(*entry, value);
    if (isUnchanged(*entry, old, newValue) || !isInRange(*this, *entry, newValue))
        return false;
    entry->write(*this, newValue);

    VLUndoManager *undoManager = documentUndoManager();
    if (options.testFlag(VLChange::RegisterUndo) && undoManager) {
        const QString undoKey = key;
        undoManager->registerUndo(this, [this, old, undoKey]() {
            const KeyEntry *undoEntry = entryForKey(undoKey);
            if (!undoEntry)
                return;
            if (!VLValueChecks::hasNoValue(old) || VLValueChecks::acceptsNoValue(undoKey)) {
                setValue(old, undoKey, VLChange::RegisterUndo | VLChange::Notify);
                return;
            }
            // Back to no date: stored directly, with the same undo and
            // notification as any other change.
            const QVariant present = undoEntry->read(*this);
            undoEntry->write(*this, QVariant());
            if (VLUndoManager *manager = documentUndoManager())
                manager->registerUndo(this, [this, present, undoKey]() {
                    setValue(present, undoKey, VLChange::RegisterUndo | VLChange::Notify);
                });
            postDocumentNotification(VLProjectInfoDidChangeNotification);
            if (undoEntry->recalculates)
                recalcProjectWithRootTask(nullptr, false);
        });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QLatin1String(entry->undoActionName), QString("")));
    }
    if (options.testFlag(VLChange::Notify) && m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
    if (entry->recalculates)
        recalcProjectWithRootTask(nullptr, false);
    return true;
}

// =====================================================================
// WBS codes
// =====================================================================

bool VLProject::isValidWBSCode(const QString &code, VLTask *task, QString *errorDescription)
{
    VLWBSMask *mask = wbsMask();
    return mask ? mask->isValidWBSCode(code, task, errorDescription) : true;
}

// =====================================================================
// Row cache and merging another project
// =====================================================================

void VLProject::insertProject(VLProject &other, qint64 row)
{
    if (&other == this)
        return;
    VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);

    // Identifiers count per project: those of the incoming entries would
    // collide with this project's, so every one is drawn anew.
    for (const auto &calendar : other.calendars()) {
        calendar->setProject(this);
        calendar->setUID(newCalendarUID());
        calendar->setNameWithoutCheck(unclashedName(calendar->name(),
            [this](const QString &name) { return m_calendarList.calendarWithName(name) != nullptr; }));
        m_calendars.append(calendar);
    }
    VLUpdateScope batch(this, VLUpdateMode::MultipleResources);
    for (const auto &resource : other.resources()) {
        resource->setProject(this);
        resource->setUid(newResourceUID());
        if (!resource->name().isEmpty()) {
            resource->setName(unclashedName(resource->name(),
                [this](const QString &name) { return m_resourceList.resourceWithName(name) != nullptr; }));
        }
        addResource(resource);
    }
    batch.restore();
    applyResourceFilter();

    qint64 index = 1;
    if (row >= 0 && row < m_outline.numberOfVisibleTasks())
        index = m_outline.indexOfTask(m_outline.taskAtRow(row)) + 1;
    else if (m_outline.numberOfVisibleTasks() > 0)
        index = m_outline.indexOfTask(m_outline.taskAtRow(0)) + 1;
    PlanSteps::importTasks(*this, other.tasks(), index);

    for (const auto &link : other.links()) {
        link->setProject(this);
        m_links.append(link);
    }
    for (const auto &assignment : other.assignments()) {
        assignment->setProject(this);
        assignment->setUid(newAssignmentUID());
        m_assignments.append(assignment);
    }
    // The other project gives up what this one now owns.
    other.m_calendars.clear();
    other.m_resources.clear();
    other.m_visibleResources.clear();
    other.m_tasks.clear();
    other.m_visibleTasks.clear();
    other.m_links.clear();
    other.m_assignments.clear();

    quiet.restore();
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, false);
}
