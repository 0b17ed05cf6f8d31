// Timephased data as the <TimephasedData> elements of MS Project XML: written
// as day-long (year-long, hour-long, minute-long) windows of an owner's
// intervals, and rebuilt from the parsed elements of a file.
#include "VLTimephasedData.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"
#include "VLXMLTimephaseDataItem.h"

#include <cmath>

namespace
{

const QString kLineEnd = QStringLiteral("\r\n");

struct ProjectUnits {
    qint64 minutesPerDay = 480;
    qint64 minutesPerWeek = 2400;
    qint64 daysPerMonth = 20;
};

ProjectUnits unitsOf(const VLCalendar *calendar)
{
    ProjectUnits units;
    if (const auto *project = calendar ? dynamic_cast<const VLProject *>(calendar->project()) : nullptr) {
        units.minutesPerDay = project->minutesPerDay();
        units.minutesPerWeek = project->minutesPerWeek();
        units.daysPerMonth = project->daysPerMonth();
    }
    return units;
}

// The minutes that one element of the unit code stands for.
double minutesOfUnit(qint64 unit, const ProjectUnits &units)
{
    switch (unit) {
    case 1:
        return 60.0;
    case 2:
        return double(units.minutesPerDay);
    case 3:
        return double(units.minutesPerWeek);
    case 4:
        return double(units.minutesPerDay * units.daysPerMonth);
    case 5:
        return double(units.minutesPerDay * units.daysPerMonth * 12);
    default:
        return 1.0;
    }
}

bool isBaselineWorkCode(VLXMLTimephasedType type)
{
    const qint32 code = qint32(type);
    return type == VLXMLTimephasedType::AssignmentBaselineWork || type == VLXMLTimephasedType::ResourceBaselineWork
        || type == VLXMLTimephasedType::TaskBaselineWork || (code >= 16 && code <= 74 && code % 2 == 0);
}

double costOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

// ---------------------------------------------------------------------------
// Writing

QString VLTimephasedData::xmlRepresentationWithIndentation(const QString &indentation, quint64 parentUID, int type)
{
    QString string = QLatin1String("");
    if (!m_parent)
        return string;
    VLCalendar *calendar = m_parent->calcCalendar();
    if (type == VLXMLOwnData) {
        if (m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Task && m_parent->work() == 0.0)
            return QString();
        if (actualWork() > 0.0)
            saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
        VLTimePhasedDataItemList done;
        VLTimePhasedDataItemList toDo;
        for (const VLTimePhasedDataItem &item : std::as_const(m_data))
            (item.actualWork > 0.0 ? done : toDo).append(item);
        if (!toDo.isEmpty())
            processItems(toDo, VLXMLTimephasedType::AssignmentRemainingWork, parentUID, toDo.first().start, m_finish,
                calendar, indentation, string);
        if (!done.isEmpty()) {
            processItems(done, VLXMLTimephasedType::AssignmentActualWork, parentUID, done.first().start,
                m_completeThrough, calendar, indentation, string);
            if (actualOvertimeWork() > 0.0)
                processItems(done, VLXMLTimephasedType::AssignmentActualOvertimeWork, parentUID, done.first().start,
                    m_completeThrough, calendar, indentation, string);
        }
        return string;
    }
    if (type < VLXMLTaskBaseline || type > VLXMLAssignmentBaseline)
        return string;
    const auto *baseline = dynamic_cast<const VLBaseline *>(m_parent);
    const qint64 k = baseline ? qint64(baseline->baselineIndex()) : 0;
    VLXMLTimephasedType code;
    if (type == VLXMLTaskBaseline)
        code = k == 0 ? VLXMLTimephasedType::TaskBaselineWork : static_cast<VLXMLTimephasedType>(6 * k + 12);
    else if (type == VLXMLResourceBaseline)
        code = k == 0 ? VLXMLTimephasedType::ResourceBaselineWork : static_cast<VLXMLTimephasedType>(6 * k + 14);
    else
        code = k == 0 ? VLXMLTimephasedType::AssignmentBaselineWork : static_cast<VLXMLTimephasedType>(6 * k + 10);
    if (!m_data.isEmpty())
        processItems(m_data, code, parentUID, m_start, m_finish, calendar, indentation, string);
    return string;
}

void VLTimephasedData::processItems(const VLTimePhasedDataItemList &items, VLXMLTimephasedType type, quint64 uid,
    VLDateTime start, VLDateTime finish, VLCalendar *calendar, const QString &indentation, QString &string) const
{
    if (items.isEmpty() || start == nullDate || finish == nullDate)
        return;
    const ProjectUnits units = unitsOf(calendar);
    const qint64 year = units.minutesPerDay * units.daysPerMonth * 12;
    const bool costResource = m_parent && m_parent->resourceType() == VLResourceKind::Cost;

    const auto rateOf = [type](const VLTimePhasedDataItem &item) {
        if (item.duration <= 0)
            return 0.0;
        double work = 0.0;
        if (type == VLXMLTimephasedType::AssignmentRemainingWork)
            work = item.work() - item.actualWork;
        else if (type == VLXMLTimephasedType::AssignmentActualWork)
            work = item.actualWork;
        else if (type == VLXMLTimephasedType::AssignmentActualOvertimeWork)
            work = item.actualOvertimeWork;
        else if (isBaselineWorkCode(type))
            work = item.work();
        return work / double(item.duration);
    };
    const auto workingMinutes = [calendar](VLDateTime from, VLDateTime to) -> qint64 {
        if (!calendar)
            return std::max<qint64>(to - from, 0);
        _VLDateData record;
        initDateData(&record);
        record.start = from;
        record.finish = to;
        calendar->calculateDuration(&record);
        return record.duration;
    };

    qsizetype index = 0;
    qint64 remaining = items.first().duration;
    double rate = rateOf(items.first());
    VLDateTime elementStart = start;
    while (elementStart < finish) {
        const VLTimePhasedDataItem &current = items.at(index);
        VLDateTime elementFinish = elementStart;
        qint64 minutes = 0;
        qint64 unit = 0;
        if (remaining >= year && year > 0) {
            elementFinish = std::min(addTimeUnits(elementStart, 1, VLTimeUnitYear), finish);
            minutes = workingMinutes(elementStart, elementFinish);
            unit = 8;
        } else if (remaining <= 0) {
            if (++index >= items.size())
                break;
            remaining = items.at(index).duration;
            rate = rateOf(items.at(index));
            continue;
        } else {
            elementFinish = std::min<VLDateTime>(elementStart + 1440, finish);
            unit = 2;
            if (index + 1 < items.size()) {
                const VLDateTime nextFinish = items.at(index + 1).finish;
                if (elementFinish > nextFinish) {
                    if (elementStart + 60 <= nextFinish) {
                        elementFinish = elementStart + 60;
                        unit = 1;
                    } else {
                        elementFinish = elementStart + 1;
                        unit = 0;
                    }
                }
            }
            if (elementFinish > current.finish) {
                elementFinish = std::max(current.finish, elementStart);
                minutes = remaining;
            } else {
                minutes = workingMinutes(elementStart, elementFinish);
            }
        }
        const qint64 work = std::min(minutes, remaining);
        QString value;
        if (work <= 0) {
            value = unit == 8 ? QLatin1String("") : QStringLiteral("PT0H0M0S");
        } else {
            const double amount = double(work) * rate;
            value = type == VLXMLTimephasedType::AssignmentRemainingWork && costResource
                ? xmlTimephasedDurationString(amount)
                : xmlFractionalDurationString(amount);
        }
        remaining -= minutes;
        addXmlDataItemOfType(type, uid, elementStart, elementFinish, unit, value, indentation, string);
        elementStart = elementFinish;
    }
}

void VLTimephasedData::addXmlDataItemOfType(VLXMLTimephasedType type, quint64 uid, VLDateTime start, VLDateTime finish,
    qint64 unit, const QString &value, const QString &indentation, QString &string)
{
    const QString inner = indentation + QStringLiteral("  ");
    string += indentation + QStringLiteral("<TimephasedData>") + kLineEnd;
    string += inner + QStringLiteral("<Type>%1</Type>").arg(qint64(type)) + kLineEnd;
    string += inner + QStringLiteral("<UID>%1</UID>").arg(uid) + kLineEnd;
    string += inner + QStringLiteral("<Start>%1</Start>").arg(xmlDateTimeString(start)) + kLineEnd;
    string += inner + QStringLiteral("<Finish>%1</Finish>").arg(xmlDateTimeString(finish)) + kLineEnd;
    string += inner + QStringLiteral("<Unit>%1</Unit>").arg(unit) + kLineEnd;
    if (!value.isNull())
        string += inner + QStringLiteral("<Value>%1</Value>").arg(value) + kLineEnd;
    string += indentation + QStringLiteral("</TimephasedData>") + kLineEnd;
}

// ---------------------------------------------------------------------------
// Reading

void VLTimephasedData::addXMLWorkDataItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    if (item)
        m_xmlWorkItems.append(item);
}

void VLTimephasedData::addXMLCostDataItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    if (item && !item->value().isEmpty())
        m_xmlCostItems.append(item);
}

void VLTimephasedData::normalizeXMLItems()
{
    if (!m_parent) {
        m_xmlWorkItems.clear();
        m_xmlCostItems.clear();
        return;
    }
    VLCalendar *calendar = m_parent->calcCalendar();
    const bool elapsed = m_parent->durationEnumerated();
    const VLTimephasedDataCalendar cal(calendar, elapsed);
    const ProjectUnits units = unitsOf(calendar);
    const bool baselineOwner = m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Baseline;

    const auto nextStart = [&](VLDateTime date) { return calendar ? calendar->startForDate(date, 0, false, elapsed) : date; };
    const auto workingMinutes = [&](VLDateTime from, VLDateTime to) -> qint64 {
        if (!calendar)
            return std::max<qint64>(to - from, 0);
        _VLDateData record;
        initDateData(&record);
        record.start = from;
        record.finish = to;
        calendar->calculateDuration(&record);
        return std::max<qint64>(record.duration, 0);
    };
    const auto finishFor = [&](VLDateTime from, qint64 duration) -> VLDateTime {
        if (!calendar)
            return from + duration;
        _VLDateData record;
        initDateData(&record);
        record.start = from;
        record.duration = duration;
        calendar->calculateFinish(&record);
        return record.finish;
    };
    const auto close = [&](VLTimePhasedDataItem &item, VLDateTime at) {
        item.duration = workingMinutes(item.start, at);
        item.finish = finishFor(item.start, item.duration);
        m_data.append(item);
    };
    const auto byStart = [](const auto &a, const auto &b) { return a->start() < b->start(); };

    if (m_xmlWorkItems.isEmpty()) {
        removeAllItems();
    } else {
        std::stable_sort(m_xmlWorkItems.begin(), m_xmlWorkItems.end(), byStart);
        const auto &first = m_xmlWorkItems.first();
        const auto &last = m_xmlWorkItems.last();
        if (baselineOwner) {
            const VLDateTime formerStart = m_start;
            m_data.clear();
            m_start = m_parent->start();
            m_finish = m_parent->finish();
            if (m_start == nullDate)
                m_start = first->start();
            if (m_finish == nullDate)
                m_finish = last->finish();
            VLTimePhasedDataItem open;
            bool isOpen = false;
            for (const auto &item : std::as_const(m_xmlWorkItems)) {
                const double value = fractionalMinutesFromXMLDuration(item->value());
                VLTimePhasedDataItem next;
                if (!isOpen) {
                    next.start = formerStart != nullDate ? formerStart : item->start();
                    next.offset = 0;
                    next.cummulativeWork = value;
                } else {
                    const VLDateTime at = nextStart(item->start());
                    close(open, at);
                    next.start = at;
                    next.offset = open.offset + open.duration;
                    next.cummulativeWork = value + open.cummulativeWork;
                }
                next.regularWork = value;
                open = next;
                isOpen = true;
            }
            close(open, m_finish);
            normalizeData();
            updateSummaries();
        } else {
            removeAllItems();
            m_data.clear();
            if (m_start == nullDate)
                m_start = first->start();
            if (m_finish == nullDate)
                m_finish = last->finish();

            // Actual work: one interval per run of equal rates.
            VLTimePhasedDataItem open;
            bool isOpen = false;
            double openRate = 0.0;
            VLDateTime lastActualFinish = nullDate;
            for (const auto &item : std::as_const(m_xmlWorkItems)) {
                if (!item->hasType(VLXMLTimephasedType::AssignmentActualWork))
                    continue;
                const double value = fractionalMinutesFromXMLDuration(item->value());
                const double rate = value / minutesOfUnit(item->unit(), units);
                lastActualFinish = item->finish();
                if (!isOpen) {
                    open = VLTimePhasedDataItem();
                    open.start = nextStart(item->start());
                    open.regularWork = open.actualWork = value;
                    openRate = rate;
                    isOpen = true;
                } else if (rate == openRate) {
                    open.regularWork += value;
                    open.actualWork = open.regularWork;
                } else {
                    const VLDateTime at = nextStart(item->start());
                    close(open, at);
                    VLTimePhasedDataItem next;
                    next.start = at;
                    next.offset = open.offset + open.duration;
                    next.regularWork = next.actualWork = value;
                    open = next;
                    openRate = rate;
                }
            }
            if (isOpen)
                close(open, lastActualFinish);

            // Remaining work: one interval per element.
            for (const auto &item : std::as_const(m_xmlWorkItems)) {
                if (!item->hasType(VLXMLTimephasedType::AssignmentRemainingWork))
                    continue;
                VLTimePhasedDataItem next;
                next.start = nextStart(item->start());
                next.offset = workingMinutes(m_start, next.start);
                next.duration = workingMinutes(next.start, item->finish());
                next.finish = finishFor(next.start, next.duration);
                next.regularWork = fractionalMinutesFromXMLDuration(item->value());
                m_data.append(next);
            }

            // Actual overtime, run by run of equal values and units.
            const bool hasOvertime = std::any_of(m_xmlWorkItems.cbegin(), m_xmlWorkItems.cend(), [](const auto &item) {
                return item->hasType(VLXMLTimephasedType::AssignmentActualOvertimeWork)
                    && fractionalMinutesFromXMLDuration(item->value()) > 0.0;
            });
            if (hasOvertime) {
                QList<std::shared_ptr<VLXMLTimephaseDataItem>> overtime;
                for (const auto &item : std::as_const(m_xmlWorkItems)) {
                    if (item->hasType(VLXMLTimephasedType::AssignmentActualOvertimeWork))
                        overtime.append(item);
                }
                qint64 offset = 0;
                VLDateTime previousStart = m_start;
                for (qsizetype i = 0; i < overtime.size();) {
                    qsizetype j = i;
                    double work = 0.0;
                    VLDateTime latest = overtime.at(i)->finish();
                    while (j < overtime.size() && overtime.at(j)->value() == overtime.at(i)->value()
                        && overtime.at(j)->unit() == overtime.at(i)->unit()) {
                        work += fractionalMinutesFromXMLDuration(overtime.at(j)->value());
                        latest = std::max(latest, overtime.at(j)->finish());
                        ++j;
                    }
                    const VLDateTime runStart = nextStart(overtime.at(i)->start());
                    offset += workingMinutes(previousStart, runStart);
                    previousStart = runStart;
                    const qint64 duration = workingMinutes(runStart, latest);
                    if (work > 0.0)
                        addXMLActualOvertimeWork(work, offset, duration);
                    i = j;
                }
            }
            if (!m_data.isEmpty())
                m_finish = m_data.last().finish;
            normalizeData();
            updateSummaries();
        }
    }

    if (!m_xmlCostItems.isEmpty()) {
        std::stable_sort(m_xmlCostItems.begin(), m_xmlCostItems.end(), byStart);
        VLTimePhasedBaselineCostDataItem open;
        bool isOpen = false;
        double openRate = 0.0;
        const auto closeCost = [&](VLTimePhasedBaselineCostDataItem &item) {
            item.finish = finishFor(item.start, item.duration);
            if (item.duration != 0 && item.cost != 0.0)
                m_baselineCostData.append(item);
        };
        for (const auto &item : std::as_const(m_xmlCostItems)) {
            const qint64 duration = workingMinutes(item->start(), item->finish());
            const double cost = costOf(item->value()) / 100.0;
            const double rate = item->finish() > item->start() ? cost / double(item->finish() - item->start()) : 0.0;
            if (!isOpen) {
                open = VLTimePhasedBaselineCostDataItem();
                open.start = m_start != nullDate ? m_start : item->start();
                open.duration = duration;
                open.cost = open.cummulativeCost = cost;
                openRate = rate;
                isOpen = true;
            } else if (rate == openRate) {
                open.cost += cost;
                open.cummulativeCost += cost;
                open.duration += duration;
            } else {
                closeCost(open);
                VLTimePhasedBaselineCostDataItem next;
                next.start = nextStart(open.finish);
                next.offset = open.offset + open.duration;
                next.duration = duration;
                next.cost = cost;
                next.cummulativeCost = open.cummulativeCost + cost;
                open = next;
                openRate = rate;
            }
        }
        closeCost(open);
        if (!m_baselineCostData.isEmpty() && m_finish != nullDate && m_baselineCostData.last().finish < m_finish) {
            const VLTimePhasedBaselineCostDataItem &last = m_baselineCostData.last();
            VLTimePhasedBaselineCostDataItem filler;
            filler.offset = last.offset + last.duration;
            filler.start = nextStart(last.finish);
            filler.finish = m_finish;
            filler.duration = workingMinutes(filler.start, filler.finish);
            filler.cost = 0.0;
            filler.cummulativeCost = last.cummulativeCost;
            m_baselineCostData.append(filler);
        }
    }

    m_xmlWorkItems.clear();
    m_xmlCostItems.clear();
    if (baselineOwner) {
        initUsageDetailValues();
        updateUsageDetailValuesWithStart(m_start, m_finish, calendar);
    }
}

void VLTimephasedData::addXMLActualOvertimeWork(double work, qint64 offset, qint64 duration)
{
    // A run without working time has no rate to spread by: nothing is placed.
    if (duration <= 0 || work <= 0.0)
        return;
    VLCalendar *calendar = m_parent ? m_parent->calcCalendar() : nullptr;
    const VLTimephasedDataCalendar cal(calendar, m_parent && m_parent->durationEnumerated());
    const double perMinute = work / double(duration);
    const qint64 runEnd = offset + duration;
    double toPlace = work;

    for (qsizetype i = 0; i < m_data.size() && toPlace > 0.0; ++i) {
        if (m_data[i].offset + m_data[i].duration <= offset)
            continue;
        const double rate = m_data[i].duration > 0 ? m_data[i].regularWork / double(m_data[i].duration) : 0.0;
        const bool hadActual = m_data[i].actualWork > 0.0;
        if (m_data[i].offset < offset) {
            VLTimePhasedDataItem &q = m_data[i];
            VLTimePhasedDataItem rest = q;
            const qint64 head = offset - q.offset;
            q.duration = head;
            q.finish = cal.finishFor(q.start, head);
            q.regularWork = double(head) * rate;
            q.overtimeWork = q.actualOvertimeWork = 0.0;
            q.actualWork = hadActual ? q.regularWork : 0.0;
            rest.offset = offset;
            rest.duration -= head;
            rest.start = cal.nextStart(q.finish);
            rest.regularWork = double(rest.duration) * rate;
            rest.overtimeWork = rest.actualOvertimeWork = 0.0;
            rest.actualWork = hadActual ? rest.regularWork : 0.0;
            m_data.insert(i + 1, rest);
            ++i;
        }
        VLTimePhasedDataItem &q = m_data[i];
        if (q.offset < runEnd && runEnd < q.offset + q.duration) {
            VLTimePhasedDataItem tail;
            tail.offset = runEnd;
            tail.duration = q.offset + q.duration - runEnd;
            tail.regularWork = rate * double(tail.duration);
            tail.actualWork = q.actualWork > 0.0 ? tail.regularWork : 0.0;
            q.duration -= tail.duration;
            q.regularWork = std::max(q.regularWork - tail.regularWork, 0.0);
            q.actualWork = std::max(q.actualWork - tail.actualWork, 0.0);
            q.finish = cal.finishFor(q.start, q.duration);
            tail.start = cal.nextStart(q.finish);
            tail.finish = cal.finishFor(tail.start, tail.duration);
            m_data.insert(i + 1, tail);
        }
        VLTimePhasedDataItem &placed = m_data[i];
        const bool lastOrNextUndone = i + 1 >= m_data.size() || m_data[i + 1].actualWork <= 0.0;
        double amount = placed.duration < duration && lastOrNextUndone ? toPlace : double(placed.duration) * perMinute;
        amount = std::min(amount, toPlace);
        placed.overtimeWork = placed.actualOvertimeWork = amount;
        placed.regularWork = std::max(placed.regularWork - amount, 0.0);
        toPlace -= amount;
    }
    if (toPlace > 0.0) {
        VLTimePhasedDataItem extra;
        if (!m_data.isEmpty()) {
            const VLTimePhasedDataItem &last = m_data.last();
            extra.offset = last.offset + last.duration;
            extra.start = cal.nextStart(last.finish);
        } else {
            extra.offset = offset;
            extra.start = m_start;
        }
        extra.duration = std::max<qint64>(runEnd - extra.offset, 0);
        extra.finish = cal.finishFor(extra.start, extra.duration);
        extra.regularWork = 0.0;
        extra.overtimeWork = extra.actualOvertimeWork = extra.actualWork = toPlace;
        m_data.append(extra);
    }
}
