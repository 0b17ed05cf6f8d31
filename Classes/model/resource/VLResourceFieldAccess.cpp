// Every field of a resource by column identifier: reading, editability,
// validation, commits with undo and notification, cell commits with style and
// row height, undo replay, comparison and sorting, text export and import.
#include "VLResource.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLEntryStateInfoData.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>

namespace
{

// Keys of the exact rate an undo record keeps: a rate text would round it.
const QString undoRateKey = QStringLiteral("VLRate");
const QString undoRateFormatKey = QStringLiteral("VLRateFormat");

// Resource rows of mixed views name resource fields by assignment columns.
QString resourceColumn(const QString &column)
{
    static const QString prefix = QStringLiteral("VLAssignment");
    if (column.startsWith(prefix))
        return QStringLiteral("VLResource") + column.mid(prefix.size());
    return column;
}


void setError(QString *errorDescription, const QString &text)
{
    if (errorDescription)
        *errorDescription = text;
}

int threeWay(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int compareTexts(const QString &a, const QString &b)
{
    const int result = QString::compare(a, b, Qt::CaseInsensitive);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

QString yesNo(bool value)
{
    return localizedStandardString(value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

bool textHasLetters(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// A number the text reads as (the user's locale, else the C locale); not
// infinity or NaN, which no field can hold.
bool scanDouble(const QString &text, double *value)
{
    const std::optional<double> number = VLTask::numberOfValue(text);
    if (number && value)
        *value = *number;
    return number.has_value();
}

// Stores a rate with its unit; false when both are as they were.
bool storeRate(double &field, VLUnitFormat &fieldFormat, double rate, VLUnitFormat format)
{
    if (rate == field && format == fieldFormat)
        return false;
    field = rate;
    fieldFormat = format;
    return true;
}

bool scanInteger(const QString &text, qint64 *value)
{
    bool ok = false;
    const qint64 number = stringByRemovingSurroundingWhitespace(text).toLongLong(&ok);
    if (ok && value)
        *value = number;
    return ok;
}

// The three groups of work columns.
const QStringList &workColumns()
{
    static const QStringList columns { VLResourceWork, VLResourceActualWork, VLResourceBaseWork, VLResourceRegularWork,
        VLResourceRemainingWork, VLResourceWorkVariance };
    return columns;
}

const QStringList &overtimeWorkColumns()
{
    static const QStringList columns { VLResourceOvertimeWork, VLResourceActualOvertimeWork,
        VLResourceRemainingOvertimeWork };
    return columns;
}

const QStringList &costColumns()
{
    static const QStringList columns { VLResourceCost, VLResourceActualCost, VLResourceBaseCost,
        VLResourceRemainingCost, VLResourceCostVariance };
    return columns;
}

const QStringList &overtimeCostColumns()
{
    static const QStringList columns { VLResourceOvertimeCost, VLResourceActualOvertimeCost,
        VLResourceRemainingOvertimeCost };
    return columns;
}

const QStringList &earnedValueColumns()
{
    static const QStringList columns { VLResourceACWP, VLResourceBCWP, VLResourceBCWS, VLResourceCV, VLResourceSV,
        VLResourceVAC };
    return columns;
}

const QStringList &plainTextColumns()
{
    static const QStringList columns { VLResourceCode, VLResourceGroup, VLResourceEmailAddress, VLResourceInitials,
        VLResourceMaterialLabel, VLResourcePhone, VLResourceState, VLResourceCountry, VLResourceZip, VLResourceCity,
        VLResourceStreet };
    return columns;
}

const QStringList &neverEditableColumns()
{
    static const QStringList columns { VLResourceCostBudget, VLResourceWorkBudget, VLResourcePercentWorkComplete,
        VLResourceWork, VLResourceActualWork, VLResourceRegularWork, VLResourceOvertimeWork,
        VLResourceActualOvertimeWork, VLResourceRemainingWork, VLResourceRemainingOvertimeWork };
    return columns;
}

} // namespace

// ---- Reading ----

namespace
{

double workValueOf(const VLResource &resource, const QString &column)
{
    if (column == VLResourceWork)
        return resource.work();
    if (column == VLResourceActualWork)
        return resource.actualWork();
    if (column == VLResourceBaseWork)
        return resource.baseWork();
    if (column == VLResourceRegularWork)
        return resource.regularWork();
    if (column == VLResourceRemainingWork)
        return resource.remainingWork();
    if (column == VLResourceWorkVariance)
        return resource.workVariance();
    if (column == VLResourceOvertimeWork)
        return resource.overtimeWork();
    if (column == VLResourceActualOvertimeWork)
        return resource.actualOvertimeWork();
    return resource.remainingOvertimeWork();
}

double moneyValueOf(const VLResource &resource, const QString &column)
{
    if (column == VLResourceCost)
        return resource.cost();
    if (column == VLResourceActualCost)
        return resource.actualCost();
    if (column == VLResourceBaseCost)
        return resource.baseCost();
    if (column == VLResourceRemainingCost)
        return resource.remainingCost();
    if (column == VLResourceCostVariance)
        return resource.costVariance();
    if (column == VLResourceOvertimeCost)
        return resource.overtimeCost();
    if (column == VLResourceActualOvertimeCost)
        return resource.actualOvertimeCost();
    if (column == VLResourceRemainingOvertimeCost)
        return resource.remainingOvertimeCost();
    if (column == VLResourceCostPerUse)
        return resource.costPerUse();
    if (column == VLResourceACWP)
        return resource.acwp();
    if (column == VLResourceBCWP)
        return resource.bcwp();
    if (column == VLResourceBCWS)
        return resource.bcws();
    if (column == VLResourceCV)
        return resource.cv();
    if (column == VLResourceSV)
        return resource.sv();
    return resource.vac();
}

QString plainTextOf(const VLResource &resource, const QString &column)
{
    static const QHash<QString, QString (VLResource::*)() const> getters {
        { VLResourceCode, &VLResource::code },
        { VLResourceGroup, &VLResource::group },
        { VLResourceEmailAddress, &VLResource::emailAddress },
        { VLResourceInitials, &VLResource::initials },
        { VLResourceMaterialLabel, &VLResource::materialLabel },
        { VLResourcePhone, &VLResource::phone },
        { VLResourceState, &VLResource::state },
        { VLResourceCountry, &VLResource::country },
        { VLResourceZip, &VLResource::zip },
        { VLResourceCity, &VLResource::city },
        { VLResourceStreet, &VLResource::street },
    };
    const auto getter = getters.value(column);
    return getter ? (resource.*getter)() : QString();
}

void setPlainText(VLResource &resource, const QString &column, const QString &text)
{
    static const QHash<QString, void (VLResource::*)(const QString &)> setters {
        { VLResourceCode, &VLResource::setCode },
        { VLResourceGroup, &VLResource::setGroup },
        { VLResourceEmailAddress, &VLResource::setEmailAddress },
        { VLResourceInitials, &VLResource::setInitials },
        { VLResourceMaterialLabel, &VLResource::setMaterialLabel },
        { VLResourcePhone, &VLResource::setPhone },
        { VLResourceState, &VLResource::setState },
        { VLResourceCountry, &VLResource::setCountry },
        { VLResourceZip, &VLResource::setZip },
        { VLResourceCity, &VLResource::setCity },
        { VLResourceStreet, &VLResource::setStreet },
    };
    if (const auto setter = setters.value(column))
        (resource.*setter)(text);
}

} // namespace

QVariant VLResource::valueForColumn(const QString &identifier) const
{
    const QString column = resourceColumn(identifier);
    const bool isWork = m_type == VLResourceKind::Work;
    const bool notCost = m_type != VLResourceKind::Cost;
    const auto workText = [this](double work) { return QVariant(workStringValueWithWork(work, m_project, this)); };

    if (column == VLResourceGuid)
        return m_guid.value();
    if (column == VLResourceUid)
        return qint64(m_UID);
    if (column == VLResourceId || column == VLEntryIdColumn)
        return qint64(m_ID + 1);
    if (column == VLResourceInfo) {
        QVariantList infos;
        for (const auto &info : entryStateInfos())
            infos.append(VLCoding::toVariant(info));
        return infos;
    }
    if (column == VLResourceName)
        return m_name;
    if (column == VLResourceTaskName)
        return QStringLiteral("VLN%1%2").arg(1000).arg(m_name);
    if (column == VLResourceType)
        return qint64(m_type);
    if (column == VLResourceMaterialLabel)
        return m_type == VLResourceKind::Material ? QVariant(m_materialLabel) : QVariant();
    if (plainTextColumns().contains(column))
        return plainTextOf(*this, column);
    if (column == VLResourceTags)
        return m_tags;
    if (column == VLResourceNotes || column == VLEntryNotesColumn)
        return notes();
    if (column == VLResourceImage || column == VLEntryImageColumn)
        return image().isNull() ? QVariant() : QVariant(image());
    if (column == VLResourceCalendar)
        return isWork ? QVariant(baseCalendarIndex()) : QVariant();
    if (column == VLResourceMaxUnits)
        return isWork ? QVariant(m_maxUnits) : QVariant();
    if (column == VLResourcePeakUnits)
        return isWork ? QVariant(peakUnits()) : QVariant();
    if (column == VLResourceOverAllocated)
        return m_overAllocated;
    if (column == VLResourceGeneric)
        return m_generic;
    if (column == VLResourceBudget)
        return m_budget;
    if (column == VLResourceStart)
        return dateColumnValue(m_start);
    if (column == VLResourceFinish)
        return dateColumnValue(m_finish);
    if (column == VLResourceAccrueAt)
        return qint64(m_accrueAt) - 1;
    if (workColumns().contains(column))
        return notCost ? workText(workValueOf(*this, column)) : QVariant();
    if (overtimeWorkColumns().contains(column))
        return isWork ? workText(workValueOf(*this, column)) : QVariant();
    if (column == VLResourcePercentWorkComplete)
        return double(m_percentWorkComplete) / 100.0;
    if (column == VLResourceStandardRate)
        return notCost ? QVariant(rateStringValueWithRate(m_standardRate, standardRateFormat(), m_type, m_project))
                       : QVariant();
    if (column == VLResourceOvertimeRate)
        return isWork ? QVariant(rateStringValueWithRate(m_overtimeRate, overtimeRateFormat(), m_type, m_project))
                      : QVariant();
    if (column == VLResourceCostPerUse)
        return notCost ? QVariant(m_costPerUse) : QVariant();
    if (costColumns().contains(column) || earnedValueColumns().contains(column))
        return moneyValueOf(*this, column);
    if (overtimeCostColumns().contains(column))
        return isWork ? QVariant(moneyValueOf(*this, column)) : QVariant();
    const bool budgetWithAssignments = m_budget && !m_assignments.isEmpty();
    if (column == VLResourceWorkBudget || column == VLResourceBaseWorkBudget) {
        if (!budgetWithAssignments || m_type == VLResourceKind::Cost)
            return QVariant();
        return workText(column == VLResourceWorkBudget ? workBudget() : baseWorkBudget());
    }
    if (column == VLResourceCostBudget || column == VLResourceBaseCostBudget) {
        if (!budgetWithAssignments || m_type != VLResourceKind::Cost)
            return QVariant();
        return column == VLResourceCostBudget ? costBudget() : baseCostBudget();
    }
    if (column.startsWith(VLResourceCustomColumnPrefix))
        return customColumnValueForKey(column);
    return QVariant();
}

// ---- Editing rules ----

bool VLResource::isFieldEditable(const QString &identifier) const
{
    const QString column = resourceColumn(identifier);
    if (column == VLResourceType)
        return m_assignments.isEmpty();
    if (column == VLResourceCalendar)
        return m_type == VLResourceKind::Work;
    if (column == VLResourceMaxUnits || column == VLResourceOvertimeRate)
        return m_type == VLResourceKind::Work && !m_budget;
    if (column == VLResourceMaterialLabel)
        return m_type == VLResourceKind::Material;
    if (column == VLResourceCostPerUse || column == VLResourceStandardRate)
        return m_type != VLResourceKind::Cost && !m_budget;
    return !neverEditableColumns().contains(column);
}

// The checks a value must pass whether or not a resource holds it yet; other
// is the resource being edited (its own name is valid), none for a new value.
static bool checkValue(const QVariant &value, const QString &column, QString *errorDescription,
    const VLPlanServices *project, const VLResource *own)
{
    setError(errorDescription, QString(""));
    if (column == VLResourceAccrueAt || column == VLResourceCostPerUse || column == VLResourceStandardRate
        || column == VLResourceOvertimeRate) {
        if (VLEntry::hasNoValue(value)) {
            setError(errorDescription, VLErrorText("ValueNotEmpty"));
            return false;
        }
        // A rate typed as text must hold a number in a unit of working time:
        // "abc" is refused as an empty text is, never stored as 0.
        if ((column == VLResourceStandardRate || column == VLResourceOvertimeRate)
            && project && value.metaType().id() == QMetaType::QString) {
            bool readable = false;
            VLUnitFormat format = project->options().standardRateFormat();
            const double rate = VLResource::rateFromStringValue(
                value.toString(), &format, own ? own->type() : VLResourceKind::Work, project, &readable);
            if (!readable) {
                setError(errorDescription, VLErrorText("ValueNotNumber"));
                return false;
            }
            if (rate < 0.0) {
                setError(errorDescription, VLErrorText("ValueGreaterOrEqualThanZero"));
                return false;
            }
        }
        return true;
    }
    if (column == VLResourceMaxUnits) {
        if (VLEntry::hasNoValue(value)) {
            setError(errorDescription, VLErrorText("ValueNotEmpty"));
            return false;
        }
        if (value.toDouble() * 100.0 < 0.0) {
            setError(errorDescription, VLErrorText("ValueGreaterOrEqualThanZero"));
            return false;
        }
        return true;
    }
    if (column == VLResourceName) {
        const QString name = value.toString();
        if (VLEntry::hasNoValue(value) || name.isEmpty()) {
            setError(errorDescription, VLErrorText("ValueNotEmpty"));
            return false;
        }
        if (stringByRemovingSurroundingWhitespace(name) != name) {
            setError(errorDescription, VLErrorText("ResourceNameStartsOrEndsWithWhitespace"));
            return false;
        }
        if (name.contains(u'(') || name.contains(u')')) {
            setError(errorDescription, VLErrorText("ResourceContainsBrackets"));
            return false;
        }
        if (project) {
            for (const auto &resource : project->resources()) {
                if (resource.get() != own && resource->name().compare(name, Qt::CaseInsensitive) == 0) {
                    setError(errorDescription, VLErrorText("ResourceNameAlreadyExists"));
                    return false;
                }
            }
        }
    }
    return true;
}

bool VLResource::isValidValue(const QVariant &value, const QString &identifier, QString *errorDescription) const
{
    const QString column = resourceColumn(identifier);
    setError(errorDescription, QString(""));
    if (!isFieldEditable(column))
        return false;
    if (column == VLResourceType && !m_assignments.isEmpty()) {
        setError(errorDescription, VLErrorText("ResourceHasAssignmentsAndTypeShouldChange"));
        return false;
    }
    return checkValue(value, column, errorDescription, m_project, this);
}

bool VLResource::isValidValue(
    const QVariant &value, const QString &identifier, QString *errorDescription, const VLPlanServices *project)
{
    return checkValue(value, resourceColumn(identifier), errorDescription, project, nullptr);
}

// ---- Commits ----

QVariant VLResource::valueForUndoDictionaryAndColumn(const QString &column) const
{
    // Rates travel as the exact rate and its format: the rate text would
    // round the rate and could not bring it back.
    if (column == VLResourceStandardRate || column == VLResourceOvertimeRate) {
        const bool standard = column == VLResourceStandardRate;
        return QVariantMap { { undoRateKey, standard ? m_standardRate : m_overtimeRate },
            { undoRateFormatKey, qint32(standard ? m_standardRateFormat : m_overtimeRateFormat) } };
    }
    const QVariant value = valueForColumn(column);
    return value.isValid() ? value : QVariant::fromValue(nullptr);
}

QVariantMap VLResource::undoValuesForColumn(const QString &identifier) const
{
    const QString column = resourceColumn(identifier);
    return { { column, valueForUndoDictionaryAndColumn(column) } };
}

bool VLResource::applyColumnValue(const QVariant &input, const QString &column, bool *recalc)
{
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    *recalc = false;
    if (column == VLResourceAccrueAt) {
        const auto accrual = static_cast<VLCostAccrual>(value.toLongLong() + 1);
        if (accrual == m_accrueAt)
            return false;
        m_accrueAt = accrual;
        costAccrualDidChange(true);
        *recalc = true;
    } else if (column == VLResourceBudget) {
        const bool budget = value.toBool();
        if (budget == m_budget || !m_assignments.isEmpty())
            return false;
        m_budget = budget;
    } else if (column == VLResourceCalendar) {
        if (m_type != VLResourceKind::Work || !m_project)
            return false;
        bool ok = false;
        const qint64 index = value.toLongLong(&ok);
        // An index the calendar list does not hold names no base calendar.
        if (!ok || index < 0 || index >= m_project->calendarCount())
            return false;
        VLCalendar *base = m_project->calendarList().calendarAtIndex(index);
        if (base == baseCalendar())
            return true;
        setBaseCalendar(base);
        calendarDidChange(true);
        *recalc = true;
    } else if (plainTextColumns().contains(column)) {
        setPlainText(*this, column, value.toString());
    } else if (column == VLResourceCostPerUse) {
        const double cost = value.toDouble();
        if (cost == m_costPerUse || m_budget)
            return false;
        m_costPerUse = cost;
        costPerUseDidChange(true);
        *recalc = true;
    } else if (column == VLResourceMaxUnits) {
        if (m_type != VLResourceKind::Work || m_budget)
            return false;
        const double units = value.toDouble();
        if (units == m_maxUnits)
            return false;
        m_maxUnits = units;
        maxUnitsDidChange(true);
        *recalc = true;
    } else if (column == VLResourceName) {
        const QString name = value.toString();
        if (name == m_name)
            return false;
        setName(name);
        m_isNull = name.isEmpty();
        return true;
    } else if (column == VLResourceStandardRate || column == VLResourceOvertimeRate) {
        const bool standard = column == VLResourceStandardRate;
        if (m_budget || (!standard && m_type == VLResourceKind::Material))
            return false;
        VLUnitFormat format = standard ? standardRateFormat() : overtimeRateFormat();
        double rate = 0.0;
        if (value.metaType().id() == QMetaType::QVariantMap) {
            const QVariantMap exact = value.toMap();
            rate = exact.value(undoRateKey).toDouble();
            format = static_cast<VLUnitFormat>(exact.value(undoRateFormatKey).toInt());
        } else if (value.metaType().id() == QMetaType::QString) {
            rate = rateFromStringValue(value.toString(), &format, m_type, m_project);
        } else {
            rate = convertRate(value.toDouble(), format, m_project);
        }
        if (!storeRate(standard ? m_standardRate : m_overtimeRate,
                standard ? m_standardRateFormat : m_overtimeRateFormat, rate, format))
            return false;
        if (standard)
            standardRateDidChange(true);
        else
            overtimeRateDidChange(true);
        *recalc = true;
    } else if (column == VLResourceTags) {
        m_tags = value.toStringList();
        return true;
    } else if (column == VLResourceType) {
        const auto type = static_cast<VLResourceKind>(value.toLongLong());
        if (type == m_type)
            return false;
        m_type = type;
        typeDidChange(true);
        *recalc = true;
    } else if (column == VLResourceNotes || column == VLEntryNotesColumn) {
        QString text = value.toString();
        if (text == notes())
            return false;
        if (text == QLatin1String("Empty"))
            text = QString();
        setNotes(text);
    } else if (column == VLResourceImage || column == VLEntryImageColumn) {
        const QImage image = value.value<QImage>();
        if (image == this->image())
            return false;
        setImage(image);
    } else if (column == VLResourceStyle) {
        return true;
    } else if (column.startsWith(VLResourceCustomColumnPrefix)) {
        const QVariant stored = customColumnValueForKey(column);
        if (hasNoValue(stored) && hasNoValue(value))
            return false;
        if (stored == value)
            return false;
        setCustomColumnValue(value, column);
    } else {
        return false;
    }
    m_isNull = false;
    return true;
}

void VLResource::registerValueUndo(const QVariantMap &record, const QString &column)
{
    VLUndoManager *manager = m_project ? m_project->documentUndoManager() : nullptr;
    if (!manager)
        return;
    manager->registerUndo(
        this, [target = this, holder = weak_from_this().lock(), record]() { target->setValueForUndo(record); });
    const QString caption = VLLocalizedString(QStringLiteral("VLColumnNamesStrings"), column);
    manager->setActionName(
        VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionResourceValueChange")).arg(caption));
}

bool VLResource::setValue(
    const QVariant &input, const QString &identifier, VLChangeOptions options, CompletionHandler completionHandler)
{
    const QString column = resourceColumn(identifier);
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    const auto complete = [&completionHandler](bool written) {
        if (completionHandler)
            completionHandler(written);
    };
    if (!m_isUndo && !isValidValue(value, column, nullptr)) {
        VLUserInteraction::current()->beep();
        complete(false);
        return false;
    }
    const QVariantMap old = options.testFlag(VLChange::RegisterUndo) ? undoValuesForColumn(column) : QVariantMap();
    bool recalc = false;
    if (!applyColumnValue(value, column, &recalc)) {
        complete(false);
        return false;
    }
    if (options.testFlag(VLChange::RegisterUndo)) {
        QVariantMap record { { VLUndoValueIdentifierKey, column } };
        if (!old.isEmpty())
            record.insert(VLUndoValueKey, old);
        registerValueUndo(record, column);
    }
    if (m_project)
        m_project->resourceDidChange(this, recalc);
    complete(true);
    if (options.testFlag(VLChange::Notify))
        postDidChange();
    return true;
}

void VLResource::setValue(const QVariant &input, const VLEntryStylePtr &style, quint64 rowHeight,
    const QString &identifier, const QString &table, const QString &viewName, VLChangeOptions options)
{
    const QString column = resourceColumn(identifier);
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    const quint64 oldHeight = rowHeightForTable(table, viewName);
    const VLEntryStylePtr stored = cellStyleForColumn(column, table, viewName);
    const VLEntryStylePtr oldStyle = stored ? stored->copyStyle() : nullptr;
    if (style && style != stored)
        setCellStyle(style, column, table, viewName, VLChange::None);
    else if (!style && stored)
        setCellStyle(nullptr, column, table, viewName, VLChange::None);
    const QVariantMap oldValues = undoValuesForColumn(column);
    setValue(value, column, VLChange::None, [&](bool written) {
        if (!written)
            return;
        setRowHeight(rowHeight, table, viewName, VLChange::None);
        if (options.testFlag(VLChange::RegisterUndo)) {
            QVariantMap record { { VLUndoValueIdentifierKey, column },
                { VLUndoCellStyleKey, oldStyle ? QVariant::fromValue(oldStyle) : QVariant::fromValue(nullptr) },
                { VLUndoColumnNameKey, column }, { VLUndoTableNameKey, table }, { VLUndoViewNameKey, viewName },
                { VLUndoRowHeightKey, qulonglong(oldHeight) } };
            if (!oldValues.isEmpty())
                record.insert(VLUndoValueKey, oldValues);
            registerValueUndo(record, column);
        }
        if (options.testFlag(VLChange::Notify))
            postDidChange();
    });
}

void VLResource::setValueForUndo(const QVariantMap &record)
{
    const QString column = record.value(VLUndoValueIdentifierKey).toString();
    QVariant value = record.value(VLUndoValueKey);
    if (value.metaType().id() == QMetaType::QVariantMap && value.toMap().size() == 1)
        value = value.toMap().value(column);
    m_isUndo = true;
    if (record.contains(VLUndoCellStyleKey)) {
        const VLEntryStylePtr style = record.value(VLUndoCellStyleKey).value<VLEntryStylePtr>();
        setValue(value, style, record.value(VLUndoRowHeightKey).toULongLong(),
            record.value(VLUndoColumnNameKey).toString(), record.value(VLUndoTableNameKey).toString(),
            record.value(VLUndoViewNameKey).toString(), VLChange::RegisterUndo);
    } else {
        setValue(value, column, VLChange::RegisterUndo, nullptr);
    }
    m_isUndo = false;
    postDidChange();
}

// ---- Comparing and sorting ----

int VLResource::compareValue(const QVariant &value, const QString &identifier) const
{
    const QString column = resourceColumn(identifier);
    const auto workOf = [this](const QVariant &other) {
        return other.metaType().id() == QMetaType::QString ? workFromStringValue(other.toString(), m_project, this)
                                                           : other.toDouble();
    };
    const auto dateOf = [](const QVariant &other) {
        return other.metaType().id() == QMetaType::QDateTime ? VLDateTimeFromDate(other.toDateTime())
                                                             : VLDateTime(other.toLongLong());
    };
    if (column == VLResourceGuid) {
        const QString &guid = m_guid.value();
        return compareTexts(guid, value.toString()) == 0 ? 0 : (guid < value.toString() ? -1 : 1);
    }
    if (column == VLResourceUid)
        return threeWay(double(m_UID), value.toDouble());
    if (column == VLResourceId || column == VLEntryIdColumn)
        return threeWay(double(m_ID + 1), value.toDouble());
    if (column == VLResourceName || column == VLResourceTaskName || column == VLResourceResourceName)
        return m_name.isEmpty() ? 1 : compareTexts(m_name, value.toString());
    if (column == VLResourceType)
        return threeWay(qint32(m_type), value.toDouble());
    if (column == VLResourceInitials || column == VLResourceCode || column == VLResourceEmailAddress) {
        const QString own = plainTextOf(*this, column);
        return own.isEmpty() ? 0 : compareTexts(own, value.toString());
    }
    if (column == VLResourceGroup)
        return compareTexts(m_group, value.toString());
    if (column == VLResourceMaterialLabel)
        return m_type != VLResourceKind::Material ? 1 : compareTexts(m_materialLabel, value.toString());
    if (column == VLResourceNotes)
        return notes().isEmpty() ? 1 : compareTexts(notes(), value.toString());
    if (column == VLResourceOverAllocated || column == VLResourceGeneric || column == VLResourceBudget) {
        const bool own = column == VLResourceOverAllocated ? m_overAllocated
            : column == VLResourceGeneric                  ? m_generic
                                                           : m_budget;
        return threeWay(own ? 1 : 0, value.toBool() ? 1 : 0);
    }
    if (column == VLResourceStart || column == VLResourceFinish) {
        const VLDateTime own = column == VLResourceStart ? m_start : m_finish;
        return compareDateTimes(own, dateOf(value));
    }
    if (column == VLResourceAccrueAt)
        return threeWay(qint32(m_accrueAt) - 1, value.toDouble());
    if (workColumns().contains(column))
        return m_type == VLResourceKind::Cost ? 1 : threeWay(workValueOf(*this, column), workOf(value));
    if (overtimeWorkColumns().contains(column))
        return m_type != VLResourceKind::Work ? 1 : threeWay(workValueOf(*this, column), workOf(value));
    if (column == VLResourcePercentWorkComplete)
        return threeWay(double(m_percentWorkComplete), std::trunc(value.toDouble()));
    if (column == VLResourceCostPerUse)
        return m_type == VLResourceKind::Cost ? 1 : threeWay(m_costPerUse, value.toDouble());
    if (costColumns().contains(column))
        return threeWay(moneyValueOf(*this, column), value.toDouble());
    if (overtimeCostColumns().contains(column))
        return m_type != VLResourceKind::Work ? 1 : threeWay(moneyValueOf(*this, column), value.toDouble());
    if (column == VLResourceWorkBudget)
        return m_type == VLResourceKind::Cost ? 1 : threeWay(workBudget(), workOf(value));
    if (column == VLResourceCostBudget)
        return threeWay(costBudget(), value.toDouble());
    return 1;
}

int VLResource::compareColumnNames(const QStringList &descriptors, const VLResource &other) const
{
    // The first descriptor that tells the two apart decides; a later one only
    // breaks ties.
    for (qsizetype index = 0; index < descriptors.size() && index < 3; ++index) {
        const QStringList parts = descriptors.at(index).split(u'|');
        const QString column = parts.first();
        const QString order = parts.size() >= 2 ? parts.last() : QStringLiteral("asc");
        const int result = compareValue(other.valueForColumn(column), column);
        if (result != 0)
            return order == QLatin1String("desc") ? -result : result;
    }
    return 0;
}

// ---- Text export and import ----

QString VLResource::stringValueForColumn(const QString &identifier, const QVariantMap &) const
{
    const QString column = resourceColumn(identifier);
    const auto money = [this](double value) {
        if (m_project && m_project->formatters().sharedCurrencyFormatter())
            return m_project->formatters().sharedCurrencyFormatter()->format(value);
        return QLocale().toString(value, 'f', 2);
    };
    const auto work = [this](double value) { return workStringValueWithWork(value, m_project, this); };
    const QString empty("");
    if (column == VLResourceGuid)
        return m_guid.value();
    if (column == VLResourceProjectGuid)
        return m_project ? m_project->guid() : empty;
    if (column == VLResourceUid)
        return QLocale().toString(m_UID);
    if (column == VLResourceId || column == VLEntryIdColumn)
        return QLocale().toString(m_ID);
    if (column == VLResourceName)
        return m_name;
    if (column == VLResourceType)
        return localizedResourceTypeString();
    if (column == VLResourceIsNull)
        return yesNo(m_isNull);
    if (column == VLResourceInitials || column == VLResourceCode || column == VLResourceEmailAddress
        || column == VLResourceMaterialLabel)
        return plainTextOf(*this, column);
    if (column == VLResourceNotes)
        return notes();
    if (column == VLResourceMaxUnits)
        return QLocale().toString(qint64(m_maxUnits * 100.0));
    if (column == VLResourcePeakUnits)
        return QLocale().toString(qint64(m_peakUnits * 100.0));
    if (column == VLResourceOverAllocated)
        return yesNo(m_overAllocated);
    if (column == VLResourceStart || column == VLResourceFinish) {
        const VLDateTime date = column == VLResourceStart ? m_start : m_finish;
        if (date == nullDate || !m_project || !m_project->formatters().sharedLongDateFormatter())
            return empty;
        return m_project->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(date));
    }
    if (column == VLResourceAccrueAt)
        return localizedCostAccrualTypeString();
    if (workColumns().contains(column) || overtimeWorkColumns().contains(column))
        return work(workValueOf(*this, column));
    if (column == VLResourcePercentWorkComplete)
        return QString::number(m_percentWorkComplete);
    if (column == VLResourceStandardRate)
        return rateStringValueWithRate(m_standardRate, standardRateFormat(), m_type, m_project);
    if (column == VLResourceOvertimeRate)
        return rateStringValueWithRate(m_overtimeRate, overtimeRateFormat(), m_type, m_project);
    if (column == VLResourceCostPerUse || costColumns().contains(column) || overtimeCostColumns().contains(column)
        || earnedValueColumns().contains(column))
        return money(moneyValueOf(*this, column));
    if (column.startsWith(VLResourceCustomColumnPrefix) && m_project) {
        const qint32 cellType = m_project->customColumnCellType(column);
        const QVariant stored = customColumnValueForKey(column);
        if (cellType < 0 || hasNoValue(stored))
            return empty;
        switch (static_cast<VLCustomColumnCellType>(cellType)) {
        case VLCustomColumnCellType::Text:
            return stored.toString();
        case VLCustomColumnCellType::Date: {
            const QDateTime date = stored.metaType().id() == QMetaType::QDateTime
                ? stored.toDateTime()
                : dateFromVLDateTime(VLDateTime(stored.toLongLong()));
            VLICUDateFormat *formatter = m_project->options().datesHaveTime() ? m_project->formatters().sharedLongDateFormatter()
                                                                    : m_project->formatters().sharedShortDateFormatter();
            return formatter && date.isValid() ? formatter->format(date) : empty;
        }
        case VLCustomColumnCellType::Duration:
            if (stored.metaType().id() == QMetaType::QString)
                return stored.toString();
            return VLTask::durationStringValue(stored.toLongLong(), m_durationFormat, m_project);
        case VLCustomColumnCellType::Currency:
            return money(stored.toDouble());
        case VLCustomColumnCellType::Number:
            return m_project->formatters().sharedDezimalNumberFormatter()
                ? m_project->formatters().sharedDezimalNumberFormatter()->format(stored.toDouble())
                : QLocale().toString(stored.toDouble());
        case VLCustomColumnCellType::YesNo:
            return yesNo(stored.toBool());
        default:
            return empty;
        }
    }
    return empty;
}

bool VLResource::setStringValue(const QString &text, const QString &identifier, const QVariantMap &)
{
    const QString column = resourceColumn(identifier);
    if (column == VLResourceName) {
        setName(m_project ? m_project->resourceList().validResourceNameWithName(text) : text);
        m_isNull = text.isEmpty();
        return true;
    }
    if (column == VLResourceType) {
        qint64 type = -1;
        if (!resourceTypeFromString(text, &type)
            && !(scanInteger(text, &type) && type >= qint64(VLResourceKind::Material)
                && type <= qint64(VLResourceKind::Cost)))
            return false;
        // The assignments keep their work in the encoding of the old type
        // (material amounts, costs): a new type would misread them.
        if (type == qint64(m_type) || !m_assignments.isEmpty())
            return false;
        m_type = static_cast<VLResourceKind>(type);
        if (m_type == VLResourceKind::Work) {
            m_materialLabel = QString();
        } else {
            m_emailAddress = QString();
            m_maxUnits = 1.0;
            m_standardRateFormat = VLUnitFormat::NoTimeUnit;
            m_overtimeRate = 0.0;
            m_overtimeRateFormat = VLUnitFormat::NoTimeUnit;
            rebuildCalendar();
        }
        return true;
    }
    if (column == VLResourceInitials || column == VLResourceMaterialLabel || column == VLResourceCode
        || column == VLResourceEmailAddress) {
        setPlainText(*this, column, text);
        return true;
    }
    if (column == VLResourceNotes) {
        setNotes(text);
        return true;
    }
    if (column == VLResourceMaxUnits) {
        double units = 0.0;
        if (!scanDouble(text, &units) || units < 0.0 || units > 1000000.0)
            return false;
        // The export writes percent (100 for full time).
        m_maxUnits = units / 100.0;
        return true;
    }
    if (column == VLResourceAccrueAt) {
        qint64 accrual = 0;
        if (!costAccrualFromString(text, &accrual)
            && !(scanInteger(text, &accrual) && accrual >= qint64(VLCostAccrual::Start)
                && accrual <= qint64(VLCostAccrual::End)))
            return false;
        m_accrueAt = static_cast<VLCostAccrual>(accrual);
        return true;
    }
    if (column == VLResourceWork || column == VLResourceActualWork || column == VLResourceBaseWork
        || column == VLResourceOvertimeWork || column == VLResourceActualOvertimeWork) {
        double work = 0.0;
        if (textHasLetters(text))
            work = workFromStringValue(text, m_project, this);
        else if (!scanDouble(text, &work))
            return false;
        if (column == VLResourceWork)
            m_work = work;
        else if (column == VLResourceActualWork)
            m_actualWork = work;
        else if (column == VLResourceBaseWork)
            setBaseWork(work);
        else if (column == VLResourceOvertimeWork)
            m_overtimeWork = work;
        else
            m_actualOvertimeWork = work;
        return true;
    }
    if (column == VLResourcePercentWorkComplete) {
        qint64 percent = 0;
        if (!scanInteger(text, &percent))
            return false;
        m_percentWorkComplete = percent;
        return true;
    }
    if (column == VLResourceStandardRate || column == VLResourceOvertimeRate) {
        const bool standard = column == VLResourceStandardRate;
        // A plain number is read in the resource's own unit, as the column
        // shows it.
        VLUnitFormat format = standard ? standardRateFormat() : overtimeRateFormat();
        bool readable = false;
        const double rate = rateFromStringValue(text, &format, m_type, m_project, &readable);
        if (!readable)
            return false;
        return storeRate(standard ? m_standardRate : m_overtimeRate,
            standard ? m_standardRateFormat : m_overtimeRateFormat, rate, format);
    }
    if (column == VLResourceCostPerUse || column == VLResourceBaseCost) {
        double value = 0.0;
        if (!scanDouble(text, &value))
            return false;
        if (column == VLResourceCostPerUse)
            m_costPerUse = value;
        else
            setBaseCost(value);
        return true;
    }
    return false;
}
