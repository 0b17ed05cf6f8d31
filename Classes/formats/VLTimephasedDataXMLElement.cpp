#include "VLTimephasedDataXMLElement.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLProject.h"
#include "VLTimephasedData.h"
#include "VLResource.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"
#include "VLXMLElementWriter.h"
#include "VLXMLTimephaseDataItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

struct ProjectUnits {
    qint64 minutesPerDay = 480;
    qint64 minutesPerWeek = 2400;
    qint64 daysPerMonth = 20;
};

ProjectUnits unitsOf(const VLCalendar *calendar)
{
    ProjectUnits units;
    if (const auto *project = calendar ? dynamic_cast<const VLProject *>(calendar->project()) : nullptr) {
        units.minutesPerDay = project->options().minutesPerDay();
        units.minutesPerWeek = project->options().minutesPerWeek();
        units.daysPerMonth = project->options().daysPerMonth();
    }
    return units;
}

// The minutes that one element of the unit code stands for; an unknown code
// counts as a minute.
double minutesOfUnit(qint64 unit, const ProjectUnits &units)
{
    using enum VLXMLTimephasedUnit;
    switch (unit) {
    case qint64(Hours):
        return 60.0;
    case qint64(Days):
        return double(units.minutesPerDay);
    case qint64(Weeks):
        return double(units.minutesPerWeek);
    case qint64(Months):
        return double(units.minutesPerDay * units.daysPerMonth);
    case qint64(Years):
        return double(units.minutesPerDay * units.daysPerMonth * 12);
    default:
        return 1.0;
    }
}

// The working minutes from one date to another on the calendar; without one,
// the plain minutes between them, none below zero.
qint64 calendarMinutes(VLCalendar *calendar, VLDateTime from, VLDateTime to)
{
    if (!calendar)
        return std::max<qint64>(to - from, 0);
    _VLDateData record;
    initDateData(&record);
    record.start = from;
    record.finish = to;
    calendar->calculateDuration(&record);
    return record.duration;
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

// The elements of one distribution, written straight into the document's
// text: an export writes one for every working day of every assignment.
class RecordWriter
{
public:
    RecordWriter(const QString &indentation, QString &out)
        : m_indentation(indentation)
        , m_inner(indentation + QLatin1StringView("  "))
        , m_out(out)
    {
    }

    // One element up to its <Value>, which the caller writes with value().
    void begin(VLXMLTimephasedType type, quint64 uid, VLDateTime start, VLDateTime finish, VLXMLTimephasedUnit unit)
    {
        m_out.append(m_indentation);
        m_out.append(QLatin1StringView("<TimephasedData>\r\n"));
        open("Type");
        VLXMLText::appendInteger(m_out, qint64(type));
        close("Type");
        open("UID");
        // A UID is written as the unsigned number it is.
        if (uid <= quint64(std::numeric_limits<qint64>::max()))
            VLXMLText::appendInteger(m_out, qint64(uid));
        else
            m_out.append(QString::number(uid));
        close("UID");
        open("Start");
        VLXMLText::appendDateTime(m_out, start);
        close("Start");
        open("Finish");
        VLXMLText::appendDateTime(m_out, finish);
        close("Finish");
        open("Unit");
        VLXMLText::appendInteger(m_out, qint64(unit));
        close("Unit");
        open("Value");
    }
    QString &value() { return m_out; }
    void end()
    {
        close("Value");
        m_out.append(m_indentation);
        m_out.append(QLatin1StringView("</TimephasedData>\r\n"));
    }

private:
    void open(const char *name)
    {
        m_out.append(m_inner);
        m_out.append(u'<');
        m_out.append(QLatin1StringView(name));
        m_out.append(u'>');
    }
    void close(const char *name)
    {
        m_out.append(QLatin1StringView("</"));
        m_out.append(QLatin1StringView(name));
        m_out.append(QLatin1StringView(">\r\n"));
    }

    const QString &m_indentation;
    const QString m_inner;
    QString &m_out;
};

// Appends the elements of one type code for a list of intervals, walking
// from the first interval's start up to the finish limit.
void processItems(const VLTimephasedData &data, const VLTimePhasedDataItemList &items, VLXMLTimephasedType type, quint64 uid,
    VLDateTime start, VLDateTime finish, VLCalendar *calendar, const QString &indentation, QString &string)
{
    if (items.isEmpty() || start == nullDate || finish == nullDate)
        return;
    const ProjectUnits units = unitsOf(calendar);
    const qint64 year = units.minutesPerDay * units.daysPerMonth * 12;
    const bool costResource = data.parent() && data.parent()->resourceType() == VLResourceKind::Cost;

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

    RecordWriter record(indentation, string);
    qsizetype index = 0;
    qint64 remaining = items.first().duration;
    double rate = rateOf(items.first());
    VLDateTime elementStart = start;
    while (elementStart < finish) {
        const VLTimePhasedDataItem &current = items.at(index);
        VLDateTime elementFinish = elementStart;
        qint64 minutes = 0;
        VLXMLTimephasedUnit unit = VLXMLTimephasedUnit::Minutes;
        if (remaining >= year && year > 0) {
            elementFinish = std::min(addTimeUnits(elementStart, 1, VLTimeUnitYear), finish);
            minutes = calendarMinutes(calendar, elementStart, elementFinish);
            unit = VLXMLTimephasedUnit::Years;
        } else if (remaining <= 0) {
            if (++index >= items.size())
                break;
            remaining = items.at(index).duration;
            rate = rateOf(items.at(index));
            continue;
        } else {
            elementFinish = std::min<VLDateTime>(elementStart + 1440, finish);
            unit = VLXMLTimephasedUnit::Days;
            if (index + 1 < items.size()) {
                const VLDateTime nextFinish = items.at(index + 1).finish;
                if (elementFinish > nextFinish) {
                    if (elementStart + 60 <= nextFinish) {
                        elementFinish = elementStart + 60;
                        unit = VLXMLTimephasedUnit::Hours;
                    } else {
                        elementFinish = elementStart + 1;
                        unit = VLXMLTimephasedUnit::Minutes;
                    }
                }
            }
            if (elementFinish > current.finish) {
                elementFinish = std::max(current.finish, elementStart);
                minutes = remaining;
            } else {
                minutes = calendarMinutes(calendar, elementStart, elementFinish);
            }
        }
        const qint64 work = std::min(minutes, remaining);
        record.begin(type, uid, elementStart, elementFinish, unit);
        if (work <= 0) {
            if (unit != VLXMLTimephasedUnit::Years)
                record.value().append(QLatin1StringView("PT0H0M0S"));
        } else {
            const double amount = double(work) * rate;
            if (type == VLXMLTimephasedType::AssignmentRemainingWork && costResource)
                record.value().append(xmlTimephasedDurationString(amount));
            else
                VLXMLText::appendFractionalDuration(record.value(), amount);
        }
        record.end();
        remaining -= minutes;
        elementStart = elementFinish;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Writing

QString VLTimephasedDataXMLElement::xmlRepresentation(
    VLTimephasedData &data, const QString &indentation, quint64 parentUID, int type)
{
    // A task without work has no elements of its own to write: none at all.
    VLTimephasedDataParent *parent = data.parent();
    if (type == OwnData && parent && parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Task
        && parent->work() == 0.0)
        return QString();
    QString string = QLatin1String("");
    appendXMLRepresentation(data, indentation, parentUID, type, string);
    return string;
}

void VLTimephasedDataXMLElement::appendXMLRepresentation(
    VLTimephasedData &data, const QString &indentation, quint64 parentUID, int type, QString &string)
{
    VLTimephasedDataParent *parent = data.parent();
    if (!parent)
        return;
    VLCalendar *calendar = parent->calcCalendar();
    if (type == OwnData) {
        if (parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Task && parent->work() == 0.0)
            return;
        // Work done is written cut at the complete-through date with the
        // overtime still to do spread over what is left. The cut is the
        // export's own: writing a file must not change the plan it writes.
        std::shared_ptr<VLTimephasedData> spread;
        if (data.actualWork() > 0.0) {
            spread = data.copy();
            spread->setParent(parent);
            spread->saveActualsAndSpreadRemainingOvertimeWork(spread->remainingOvertimeWork());
        }
        const VLTimephasedData &written = spread ? *spread : data;
        VLTimePhasedDataItemList done;
        VLTimePhasedDataItemList toDo;
        for (const VLTimePhasedDataItem &item : std::as_const(written.data()))
            (item.actualWork > 0.0 ? done : toDo).append(item);
        if (!toDo.isEmpty())
            processItems(written, toDo, VLXMLTimephasedType::AssignmentRemainingWork, parentUID, toDo.first().start,
                written.finish(), calendar, indentation, string);
        if (!done.isEmpty()) {
            processItems(written, done, VLXMLTimephasedType::AssignmentActualWork, parentUID, done.first().start,
                written.completeThrough(), calendar, indentation, string);
            if (written.actualOvertimeWork() > 0.0)
                processItems(written, done, VLXMLTimephasedType::AssignmentActualOvertimeWork, parentUID,
                    done.first().start, written.completeThrough(), calendar, indentation, string);
        }
        return;
    }
    if (type < TaskBaseline || type > AssignmentBaseline)
        return;
    const auto *baseline = dynamic_cast<const VLBaseline *>(parent);
    const qint64 k = baseline ? qint64(baseline->baselineIndex()) : 0;
    VLXMLTimephasedType code;
    if (type == TaskBaseline)
        code = k == 0 ? VLXMLTimephasedType::TaskBaselineWork : static_cast<VLXMLTimephasedType>(6 * k + 12);
    else if (type == ResourceBaseline)
        code = k == 0 ? VLXMLTimephasedType::ResourceBaselineWork : static_cast<VLXMLTimephasedType>(6 * k + 14);
    else
        code = k == 0 ? VLXMLTimephasedType::AssignmentBaselineWork : static_cast<VLXMLTimephasedType>(6 * k + 10);
    if (!data.data().isEmpty())
        processItems(data, data.data(), code, parentUID, data.start(), data.finish(), calendar, indentation, string);
}

// ---------------------------------------------------------------------------
// Reading

void VLTimephasedDataXMLElement::addWorkItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    if (item)
        m_workItems.append(item);
}

void VLTimephasedDataXMLElement::addCostItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    if (item && !item->value().isEmpty())
        m_costItems.append(item);
}

void VLTimephasedDataXMLElement::normalize()
{
    VLTimephasedDataParent *parent = m_data ? m_data->parent() : nullptr;
    if (!parent) {
        m_workItems.clear();
        m_costItems.clear();
        return;
    }
    VLTimephasedData &data = *m_data;
    VLTimePhasedDataItemList &items = data.data();
    QList<VLTimePhasedBaselineCostDataItem> &costItems = data.baselineCostData();
    VLCalendar *calendar = parent->calcCalendar();
    const bool elapsed = parent->durationEnumerated();
    const VLTimephasedDataCalendar cal(calendar, elapsed);
    const ProjectUnits units = unitsOf(calendar);
    const bool baselineOwner = parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Baseline;

    const auto nextStart
        = [&](VLDateTime date) { return calendar ? calendar->startForDate(date, 0, false, elapsed) : date; };
    // An elapsed owner counts every minute of its span, as its duration does.
    // A span from or to no date (or beyond the range of dates) holds none.
    const auto workingMinutes = [&](VLDateTime from, VLDateTime to) -> qint64 {
        if (!elapsed)
            return std::max<qint64>(calendarMinutes(calendar, from, to), 0);
        qint64 span = 0;
        if (from == nullDate || to == nullDate || __builtin_sub_overflow(to, from, &span))
            return 0;
        return std::max<qint64>(span, 0);
    };
    const auto finishFor = [&](VLDateTime from, qint64 duration) -> VLDateTime {
        if (!calendar || elapsed)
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
        items.append(item);
    };
    const auto byStart = [](const auto &a, const auto &b) { return a->start() < b->start(); };

    if (m_workItems.isEmpty()) {
        data.removeAllItems();
    } else {
        std::stable_sort(m_workItems.begin(), m_workItems.end(), byStart);
        const auto &first = m_workItems.first();
        const auto &last = m_workItems.last();
        if (baselineOwner) {
            const VLDateTime formerStart = data.start();
            items.clear();
            data.setStart(parent->start());
            data.setFinish(parent->finish());
            if (data.start() == nullDate)
                data.setStart(first->start());
            if (data.finish() == nullDate)
                data.setFinish(last->finish());
            VLTimePhasedDataItem open;
            bool isOpen = false;
            for (const auto &item : std::as_const(m_workItems)) {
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
            close(open, data.finish());
            data.normalizeData();
            data.updateSummaries();
        } else {
            data.removeAllItems();
            items.clear();
            if (data.start() == nullDate)
                data.setStart(first->start());
            if (data.finish() == nullDate)
                data.setFinish(last->finish());

            // Actual work: one interval per run of equal rates.
            VLTimePhasedDataItem open;
            bool isOpen = false;
            double openRate = 0.0;
            VLDateTime lastActualFinish = nullDate;
            for (const auto &item : std::as_const(m_workItems)) {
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
            for (const auto &item : std::as_const(m_workItems)) {
                if (!item->hasType(VLXMLTimephasedType::AssignmentRemainingWork))
                    continue;
                VLTimePhasedDataItem next;
                next.start = nextStart(item->start());
                next.offset = workingMinutes(data.start(), next.start);
                next.duration = workingMinutes(next.start, item->finish());
                next.finish = finishFor(next.start, next.duration);
                next.regularWork = fractionalMinutesFromXMLDuration(item->value());
                items.append(next);
            }

            // Actual overtime, run by run of equal values and units.
            const bool hasOvertime = std::any_of(m_workItems.cbegin(), m_workItems.cend(), [](const auto &item) {
                return item->hasType(VLXMLTimephasedType::AssignmentActualOvertimeWork)
                    && fractionalMinutesFromXMLDuration(item->value()) > 0.0;
            });
            if (hasOvertime) {
                QList<std::shared_ptr<VLXMLTimephaseDataItem>> overtime;
                for (const auto &item : std::as_const(m_workItems)) {
                    if (item->hasType(VLXMLTimephasedType::AssignmentActualOvertimeWork))
                        overtime.append(item);
                }
                qint64 offset = 0;
                VLDateTime previousStart = data.start();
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
                        addActualOvertimeWork(work, offset, duration);
                    i = j;
                }
            }
            if (!items.isEmpty())
                data.setFinish(items.last().finish);
            data.placeRemainingOvertime();
            data.normalizeData();
            data.updateSummaries();
        }
    }

    if (!m_costItems.isEmpty()) {
        std::stable_sort(m_costItems.begin(), m_costItems.end(), byStart);
        VLTimePhasedBaselineCostDataItem open;
        bool isOpen = false;
        double openRate = 0.0;
        const auto closeCost = [&](VLTimePhasedBaselineCostDataItem &item) {
            item.finish = finishFor(item.start, item.duration);
            if (item.duration != 0 && item.cost != 0.0)
                costItems.append(item);
        };
        for (const auto &item : std::as_const(m_costItems)) {
            const qint64 duration = workingMinutes(item->start(), item->finish());
            const double cost = costOf(item->value()) / 100.0;
            const double rate = item->finish() > item->start() ? cost / double(item->finish() - item->start()) : 0.0;
            if (!isOpen) {
                open = VLTimePhasedBaselineCostDataItem();
                open.start = data.start() != nullDate ? data.start() : item->start();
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
        if (!costItems.isEmpty() && data.finish() != nullDate && costItems.last().finish < data.finish()) {
            const VLTimePhasedBaselineCostDataItem &last = costItems.last();
            VLTimePhasedBaselineCostDataItem filler;
            filler.offset = last.offset + last.duration;
            filler.start = nextStart(last.finish);
            filler.finish = data.finish();
            filler.duration = workingMinutes(filler.start, filler.finish);
            filler.cost = 0.0;
            filler.cummulativeCost = last.cummulativeCost;
            costItems.append(filler);
        }
    }

    m_workItems.clear();
    m_costItems.clear();
    if (baselineOwner) {
        data.initUsageDetailValues();
        data.updateUsageDetailValuesWithStart(data.start(), data.finish(), calendar);
    }
}

void VLTimephasedDataXMLElement::addActualOvertimeWork(double work, qint64 offset, qint64 duration)
{
    VLTimePhasedDataItemList &items = m_data->data();
    const VLTimephasedDataParent *parent = m_data->parent();
    // A run without working time has no rate to spread by: nothing is placed.
    if (duration <= 0 || work <= 0.0)
        return;
    VLCalendar *calendar = parent ? parent->calcCalendar() : nullptr;
    const VLTimephasedDataCalendar cal(calendar, parent && parent->durationEnumerated());
    const double perMinute = work / double(duration);
    const qint64 runEnd = offset + duration;
    double toPlace = work;

    for (qsizetype i = 0; i < items.size() && toPlace > 0.0; ++i) {
        if (items[i].offset + items[i].duration <= offset)
            continue;
        const double rate = items[i].duration > 0 ? items[i].regularWork / double(items[i].duration) : 0.0;
        const bool hadActual = items[i].actualWork > 0.0;
        if (items[i].offset < offset) {
            VLTimePhasedDataItem &q = items[i];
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
            items.insert(i + 1, rest);
            ++i;
        }
        VLTimePhasedDataItem &q = items[i];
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
            items.insert(i + 1, tail);
        }
        VLTimePhasedDataItem &placed = items[i];
        const bool lastOrNextUndone = i + 1 >= items.size() || items[i + 1].actualWork <= 0.0;
        double amount = placed.duration < duration && lastOrNextUndone ? toPlace : double(placed.duration) * perMinute;
        amount = std::min(amount, toPlace);
        placed.overtimeWork = placed.actualOvertimeWork = amount;
        placed.regularWork = std::max(placed.regularWork - amount, 0.0);
        toPlace -= amount;
    }
    if (toPlace > 0.0) {
        VLTimePhasedDataItem extra;
        if (!items.isEmpty()) {
            const VLTimePhasedDataItem &last = items.last();
            extra.offset = last.offset + last.duration;
            extra.start = cal.nextStart(last.finish);
        } else {
            extra.offset = offset;
            extra.start = m_data->start();
        }
        extra.duration = std::max<qint64>(runEnd - extra.offset, 0);
        extra.finish = cal.finishFor(extra.start, extra.duration);
        extra.regularWork = 0.0;
        extra.overtimeWork = extra.actualOvertimeWork = extra.actualWork = toPlace;
        items.append(extra);
    }
}
