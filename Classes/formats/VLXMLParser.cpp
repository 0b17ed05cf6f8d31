#include "VLXMLParser.h"

#include "VLAssignment.h"
#include "VLAssignmentXMLElement.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCalendarXMLElement.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLProjectLoad.h"
#include "VLResource.h"
#include "VLResourceXMLElement.h"
#include "VLTask.h"
#include "VLTaskXMLElement.h"
#include "VLTimephasedData.h"
#include "VLWBSMask.h"
#include "VLXMLEventReader.h"

#include <QtCore/QIODevice>
#include <QtCore/QSet>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <optional>

namespace
{

using L = QLatin1StringView;

// What a plan holds, and so what the native file keeps and this writer
// writes: beyond it the calendar arithmetic walks for ages or overflows.
bool isValidDate(VLDateTime date)
{
    return isSupportedDate(date);
}

bool isValidAmount(double value)
{
    return std::isfinite(value) && std::fabs(value) <= VLMaximumAmount;
}

QString outOfRange(const QString &what)
{
    return VLLocalizedString(VLErrorStringTable, QStringLiteral("VLXMLValueOutOfRange")).arg(what);
}

// What files mostly hold: a sign, up to 19 digits and at most one point, no
// exponent. When the digits make an integer a double holds exactly and the
// power of ten is exact as well, the one division rounds the way strtod's
// reading does, so both give the same value. Anything else (an exponent, a
// hexadecimal or spelled-out number, more digits) is left to strtod.
std::optional<double> plainDecimalValue(QStringView text)
{
    static constexpr double powersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19 };
    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    const bool negative = c != end && *c == u'-';
    if (c != end && (*c == u'-' || *c == u'+'))
        ++c;
    const auto isDigit = [](const QChar *at) { return at->unicode() >= u'0' && at->unicode() <= u'9'; };
    quint64 mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    for (; c != end && isDigit(c); ++c, ++digits)
        mantissa = mantissa * 10 + (c->unicode() - u'0');
    if (c != end && *c == u'.') {
        for (++c; c != end && isDigit(c); ++c, ++digits, ++fractionDigits)
            mantissa = mantissa * 10 + (c->unicode() - u'0');
    }
    if (digits == 0 || digits > 19 || mantissa > (quint64(1) << 53))
        return std::nullopt;
    if (c != end) {
        const char16_t next = c->unicode();
        if (next == u'e' || next == u'E' || next == u'x' || next == u'X')
            return std::nullopt;
    }
    const double value = double(mantissa) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

// Files write numbers with a decimal point whatever the user's locale: the
// application adopts the system's locale at start, whose decimal separator
// may be a comma, so the C library reads them in the C locale.
double fileNumber(const char *text, char **end)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return cLocale ? strtod_l(text, end, cLocale) : std::strtod(text, end);
}

} // namespace

VLXMLParser::VLXMLParser(VLProject *project)
    : m_project(project)
    , m_taskElement(std::make_unique<VLTaskXMLElement>())
    , m_resourceElement(std::make_unique<VLResourceXMLElement>(this))
    , m_assignmentElement(std::make_unique<VLAssignmentXMLElement>(this))
{
    m_resourceCalendar.reserve(10);
}

VLXMLParser::~VLXMLParser() = default;

VLCalendar *VLXMLParser::resourceCalendarWithUID(qint64 uid) const
{
    const auto found = m_resourceCalendar.constFind(uid);
    return found == m_resourceCalendar.cend() ? nullptr : found->get();
}

VLResource *VLXMLParser::resourceWithUID(quint64 uid) const
{
    if (m_inResources)
        return m_resourcesByUID.value(uid);
    return m_project->resourceList().resourceWithUID(uid);
}

bool VLXMLParser::isResourceNameTaken(const QString &name) const
{
    if (!m_inResources)
        return m_project->resourceList().resourceWithName(name);
    // Folding is what the case-insensitive comparison does character by
    // character; the comparison itself confirms the match.
    const VLResource *found = m_resourcesByFoldedName.value(name.toCaseFolded());
    return found && found->name().compare(name, Qt::CaseInsensitive) == 0;
}

qint64 VLXMLParser::integerValue(QStringView text)
{
    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    // What files hold: unsigned digits from the first character on. Up to 18
    // of them cannot overflow, so they are summed without the bound checks;
    // the number ends at the first character that is no digit.
    constexpr qsizetype safeDigits = std::numeric_limits<qint64>::digits10;
    if (c != end && c->unicode() >= u'0' && c->unicode() <= u'9') {
        const QChar *last = c + std::min(text.size(), safeDigits);
        qint64 value = 0;
        const QChar *digit = c;
        for (; digit != last && digit->unicode() >= u'0' && digit->unicode() <= u'9'; ++digit)
            value = value * 10 + (digit->unicode() - u'0');
        if (digit != last || last == end || !(last->unicode() >= u'0' && last->unicode() <= u'9'))
            return value;
    }
    while (c != end && c->isSpace())
        ++c;
    bool negative = false;
    if (c != end && (*c == u'-' || *c == u'+')) {
        negative = *c == u'-';
        ++c;
    }
    // Accumulate negatively so that the smallest value fits as well.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; c != end && c->unicode() >= u'0' && c->unicode() <= u'9'; ++c) {
        const int digit = c->unicode() - u'0';
        if (value < (lowest + digit) / 10) {
            value = lowest;
            while (c != end && c->isDigit())
                ++c;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}

double VLXMLParser::realValue(QStringView text)
{
    // strtod's reading: leading white space, then the longest number prefix.
    // Numbers are short: they go through a buffer on the stack, each
    // character as its Latin-1 conversion gives it, instead of a temporary
    // string per value.
    const QStringView trimmed = text.trimmed();
    if (const std::optional<double> plain = plainDecimalValue(trimmed))
        return *plain;
    char buffer[64];
    if (size_t(trimmed.size()) >= sizeof buffer) {
        const QByteArray latin = trimmed.toLatin1();
        char *end = nullptr;
        const double value = fileNumber(latin.constData(), &end);
        return end == latin.constData() ? 0.0 : value;
    }
    char *out = buffer;
    for (const QChar c : trimmed)
        *out++ = c.unicode() < 0x100 ? char(c.unicode()) : '?';
    *out = '\0';
    char *end = nullptr;
    const double value = fileNumber(buffer, &end);
    return end == buffer ? 0.0 : value;
}

// ---------------------------------------------------------------------------
// Reading a document

bool VLXMLParser::parseData(const QByteArray &data, bool import, VLError *error)
{
    return parseSource(&data, nullptr, import, error);
}

bool VLXMLParser::parseDevice(QIODevice *device, bool import, VLError *error)
{
    return parseSource(nullptr, device, import, error);
}

bool VLXMLParser::parseSource(const QByteArray *data, QIODevice *device, bool import, VLError *error)
{
    m_import = import;
    m_calendarUID = 0;
    m_lastError.reset();
    m_hadExternals = false;
    m_unfiledAssignments = m_project->assignments().size();

    // One moment, no undo, no notifications and every collection filled as
    // a batch, up to the plan on the screen.
    VLProjectLoad load(*m_project, VLProjectLoad::Source::ForeignPlan);
    VLXMLEventReader reader(this);
    bool ok = data ? reader.parse(*data) : reader.parsePulling(device);
    if (!ok && !m_lastError && !m_hadExternals) {
        // The error reached an object that kept it to itself.
        const VLXMLParseError &parseError = reader.parserError();
        m_lastError = VLError(VLErrorDomain, parseError.code,
            { { NSXMLParserErrorMessage, parseError.message }, { NSXMLParserErrorLineNumber, parseError.line } });
    }
    // A document can end with sections still open (a truncated file whose
    // last element happens to close): what is under construction is dropped.
    m_currentTask.reset();
    m_currentResource.reset();
    m_currentAssignment.reset();
    m_calendarElement.reset();
    m_currentCalendar.reset();
    m_currentWbsMaskItem.reset();
    fileResourceAssignments();
    if (ok)
        validateLoadedValues();
    ok = ok && !m_lastError;

    if (ok) {
        load.finish();
        return true;
    }

    // A file that could not be read whole leaves nothing of itself behind:
    // a plan made of part of a file looks complete and is not.
    m_loadedTasks.clear();
    m_resourceCalendar.clear();
    m_tasksByUID.clear();
    m_resourcesByUID.clear();
    m_resourcesByFoldedName.clear();
    m_inResources = false;
    load.abandon();

    // Running out of memory is no fault of the file: it goes to the caller
    // as it would have left any other part of the load, and the caller
    // names the file in its message.
    if (reader.parserError().code == VLXMLParseError::OutOfMemory)
        throw std::bad_alloc();

    if (error) {
        if (m_hadExternals) {
            m_lastError = VLError::withReason(
                VLLocalizedString(VLErrorStringTable, QStringLiteral("VLParserExternalTasksError")));
        }
        if (m_lastError && m_lastError->userInfo.contains(NSXMLParserErrorMessage)) {
            QString reason = m_lastError->userInfo.value(NSXMLParserErrorMessage).toString();
            const QVariant line = m_lastError->userInfo.value(NSXMLParserErrorLineNumber);
            if (line.isValid())
                reason += QStringLiteral(" at line %1").arg(line.toString());
            *error = VLError::withReason(reason);
        } else {
            *error = m_lastError.value_or(VLError());
        }
    }
    return false;
}

void VLXMLParser::validateLoadedValues()
{
    // Values that the scheduling cannot work with: the file is refused as a
    // whole rather than loaded with them.
    const auto fail = [this](const QString &what) {
        if (!m_lastError)
            m_lastError = VLError::withReason(outOfRange(what));
    };
    const VLProject &p = *m_project;
    if (p.options().minutesPerDay() <= 0 || p.options().minutesPerDay() > 1440)
        fail(QStringLiteral("MinutesPerDay %1").arg(p.options().minutesPerDay()));
    if (p.options().minutesPerWeek() <= 0 || p.options().minutesPerWeek() > 10080)
        fail(QStringLiteral("MinutesPerWeek %1").arg(p.options().minutesPerWeek()));
    if (p.options().daysPerMonth() <= 0 || p.options().daysPerMonth() > 31)
        fail(QStringLiteral("DaysPerMonth %1").arg(p.options().daysPerMonth()));
    for (VLDateTime date : { p.startDate(), p.finishDate(), p.info().statusDate() }) {
        if (!isValidDate(date))
            fail(QStringLiteral("project date"));
    }
    if (!isValidAmount(p.options().defaultStandartRate()) || !isValidAmount(p.options().defaultOvertimeRate()))
        fail(QStringLiteral("default rate"));

    // The entity's name is only made for a value that fails.
    for (const auto &task : p.tasks()) {
        const auto what = [&task] { return QStringLiteral("task %1").arg(task->uid()); };
        for (VLDateTime date : { task->start(), task->finish(), task->constraintDate(), task->deadline() }) {
            if (!isValidDate(date))
                fail(what() + QStringLiteral(" date"));
        }
        if (task->duration() < 0 || double(task->duration()) > VLMaximumMinutes)
            fail(what() + QStringLiteral(" duration"));
        if (!isValidAmount(task->work()) || task->work() < 0)
            fail(what() + QStringLiteral(" work"));
        if (task->percentComplete() < 0 || task->percentComplete() > 100)
            fail(what() + QStringLiteral(" percent complete"));
    }
    for (const auto &resource : p.resources()) {
        const auto what = [&resource] { return QStringLiteral("resource %1").arg(resource->uid()); };
        if (!isValidAmount(resource->maxUnits()) || resource->maxUnits() < 0)
            fail(what() + QStringLiteral(" units"));
        if (!isValidAmount(resource->standardRate()))
            fail(what() + QStringLiteral(" rate"));
    }
    for (const auto &assignment : p.assignments()) {
        const auto what = [&assignment] { return QStringLiteral("assignment %1").arg(assignment->uid()); };
        if (!isValidAmount(assignment->units()) || assignment->units() < 0)
            fail(what() + QStringLiteral(" units"));
        if (!isValidAmount(assignment->work()) || assignment->work() < 0)
            fail(what() + QStringLiteral(" work"));
        if (!isValidDate(assignment->start()) || !isValidDate(assignment->finish()))
            fail(what() + QStringLiteral(" date"));
    }
}

// ---------------------------------------------------------------------------
// Events

void VLXMLParser::parserDidStartElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &)
{
    if (isElement(elementName, L("Project"))) {
        return;
    } else if (isElement(elementName, L("WBSMasks"))) {
        m_project->wbsMask()->items().clear();
        m_inWBSMask = true;
    } else if (isElement(elementName, L("WBSMask"))) {
        m_currentWbsMaskItem = std::make_shared<VLWBSMaskItem>();
        m_currentWbsMaskItem->setParent(m_project->wbsMask());
        m_inWBSMaskItem = true;
        m_hadSeparator = false;
    } else if (isElement(elementName, L("Calendars"))) {
        VLPlanLoading(*m_project).removeAllCalendarsForLoad();
    } else if (isElement(elementName, L("Calendar"))) {
        // The element read last goes first: it is no delegate any more.
        m_calendarElement.reset();
        m_currentCalendar = VLCalendar::baseCalendarWithProject(m_project, QStringLiteral("Calendar"));
        m_calendarElement = std::make_unique<VLCalendarXMLElement>(*m_currentCalendar, this);
        parser->setDelegate(m_calendarElement.get());
    } else if (isElement(elementName, L("Tasks"))) {
        fileResourceAssignments();
        VLPlanLoading(*m_project).removeTaskRowsAndLinksForLoad();
    } else if (isElement(elementName, L("Task"))) {
        m_currentTask = VLTask::taskWithProject(m_project);
        parser->setDelegate(m_taskElement->beginElement(m_currentTask.get(), this));
    } else if (isElement(elementName, L("Resources"))) {
        fileResourceAssignments();
        VLPlanLoading(*m_project).removeAllResourcesForLoad();
        m_resourcesByUID.clear();
        m_resourcesByFoldedName.clear();
        m_inResources = true;
    } else if (isElement(elementName, L("Resource"))) {
        m_currentResource = std::make_shared<VLResource>(m_project);
        parser->setDelegate(m_resourceElement->beginElement(m_currentResource.get(), this));
    } else if (isElement(elementName, L("Assignments"))) {
        fileResourceAssignments();
        // A plan with resources mostly has an assignment or more for each
        // task: room for as many as the tasks read.
        VLPlanLoading(*m_project).removeAllAssignmentsForLoad(m_tasksByUID.size());
        m_unfiledAssignments = 0;
    } else if (isElement(elementName, L("Assignment"))) {
        m_currentAssignment = VLAssignment::assignmentWithProject(m_project, nullptr, nullptr, 1.0);
        parser->setDelegate(m_assignmentElement->beginElement(m_currentAssignment.get(), this));
    }
}

void VLXMLParser::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    if (!m_hasStringValue) {
        m_currentStringValue.clear();
        m_currentStringValue.reserve(20);
        m_hasStringValue = true;
    }
    m_currentStringValue += string;
}

void VLXMLParser::parserFoundCDATA(VLXMLEventReader *, QStringView) { }

void VLXMLParser::parserParseErrorOccurred(VLXMLEventReader *, const VLXMLParseError &error)
{
    // The external-tasks abort reports an error of its own, which stays.
    if (m_hadExternals && error.code == VLXMLParseError::DelegateAbortedParse)
        return;
    m_lastError = VLError(VLErrorDomain, error.code,
        { { NSXMLParserErrorMessage, error.message }, { NSXMLParserErrorLineNumber, error.line } });
}

void VLXMLParser::parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &, const QString &)
{
    if (isElement(elementName, L("Project"))) {
        return;
    } else if (isElement(elementName, L("WBSMasks"))) {
        m_inWBSMask = false;
    } else if (isElement(elementName, L("WBSMask"))) {
        if (m_currentWbsMaskItem) {
            if (!m_hadSeparator)
                m_currentWbsMaskItem->setSeparator(VLWBSMaskItem::None);
            m_project->wbsMask()->items().append(m_currentWbsMaskItem);
            m_currentWbsMaskItem.reset();
        }
        m_inWBSMaskItem = false;
        m_hadSeparator = false;
    } else if (isElement(elementName, L("Calendars"))) {
        calendarsDidEnd();
    } else if (isElement(elementName, L("Calendar"))) {
        calendarDidEnd();
    } else if (isElement(elementName, L("Tasks"))) {
        tasksDidEnd();
    } else if (isElement(elementName, L("Task"))) {
        taskDidEnd(parser);
    } else if (isElement(elementName, L("Resource"))) {
        resourceDidEnd();
    } else if (isElement(elementName, L("Assignment"))) {
        assignmentDidEnd();
    } else if (isElement(elementName, L("Assignments"))) {
        VLPlanLoading(*m_project).trimAssignmentsAfterLoad();
        fileResourceAssignments();
        m_currentStringValue.clear();
        m_hasStringValue = false;
    } else {
        const QString text = m_hasStringValue ? m_currentStringValue.trimmed() : QString();
        if (m_inWBSMask)
            takeWBSMaskValue(elementName, text);
        else
            takeProjectValue(elementName, text);
        m_currentStringValue.clear();
        m_hasStringValue = false;
    }
}

// ---------------------------------------------------------------------------
// Entity ends

void VLXMLParser::calendarDidEnd()
{
    if (!m_currentCalendar)
        return;
    const std::shared_ptr<VLCalendar> calendar = std::move(m_currentCalendar);
    m_currentCalendar.reset();
    if (calendar->identifier().isEmpty()) {
        calendar->setNameWithoutCheck(
            VLLocalizedString(VLStandardStringTable, QStringLiteral("VLBaseCalendarTitle")).arg(calendar->uid()));
    }
    if (m_project->calendarList().calendarWithName(calendar->name(), calendar.get()))
        calendar->setNameWithoutCheck(calendar->identifier() + QStringLiteral(" %1").arg(calendar->uid()));
    m_hadCalendar = true;
    m_maxCalendarUID = std::max(m_maxCalendarUID, quint64(std::max<qint64>(calendar->uid(), 0)));
    if (calendar->isBaseCalendar()) {
        calendar->updateSummaries();
        VLPlanLoading(*m_project).appendLoadedCalendar(calendar);
    } else {
        m_resourceCalendar.insert(calendar->uid(), calendar);
    }
}

void VLXMLParser::calendarsDidEnd()
{
    for (const auto &calendar : std::as_const(m_resourceCalendar)) {
        if (VLCalendar *base = m_project->calendarWithUID(calendar->baseCalUID()))
            calendar->setBaseCalendar(base);
    }
    VLCalendar *projectCalendar = m_project->calendarWithUID(qint64(m_calendarUID));
    const qint64 index = projectCalendar ? m_project->indexOfCalendar(projectCalendar) : -1;
    if (index >= 0 && index < m_project->calendarCount()) {
        m_project->setProjectCalendar(m_project->calendars().at(index));
        return;
    }
    if (m_project->calendars().isEmpty())
        VLPlanLoading(*m_project).createStandardCalendarsForLoad();
    m_project->setProjectCalendarIndex(0);
}

void VLXMLParser::taskDidEnd(VLXMLEventReader *parser)
{
    if (!m_currentTask)
        return;
    const std::shared_ptr<VLTask> task = std::move(m_currentTask);
    m_currentTask.reset();
    if (task->isSubProject() || task->isExternal()) {
        m_hadExternals = true;
        m_lastError
            = VLError::withReason(VLLocalizedString(VLErrorStringTable, QStringLiteral("VLParserExternalTasksError")));
        parser->abortParsing();
    }
    if (qint64(task->uid()) <= 0) {
        // The project's own summary row: only its baselines are the plan's.
        VLTask *projectTask = m_project->projectTask();
        for (quint64 index = 0; projectTask && index <= 10; ++index) {
            const VLBaseline *baseline = task->baselineAtIndex(index);
            if (baseline && !baseline->isEmpty())
                projectTask->baselineAtIndex(index)->updateValues(*baseline);
        }
        // The links the row names go with it: they would keep it as their
        // successor once it is gone.
        const VLLinkList links = task->predecessorLinks();
        for (const auto &link : links)
            m_project->removeLink(link.get(), VLChange::None);
        return;
    }
    VLCalendar *calendar = m_project->calendarWithUID(task->calendarUID());
    const qint64 index = calendar ? m_project->indexOfCalendar(calendar) : -1;
    if (index >= 0 && index < m_project->calendarCount() && calendar != m_project->projectCalendar())
        task->setCalendar(m_project->calendars().at(index));
    if (VLTimephasedData *data = task->timephasedData())
        data->removeAllItems();
    m_loadedTasks.append(task);
}

void VLXMLParser::tasksDidEnd()
{
    if (m_loadedTasks.isEmpty())
        return;
    // Files list their tasks in ID order as a rule: checking costs one
    // comparison per task where the sort copies the whole list.
    stableSortUnlessOrdered(m_loadedTasks, [](const auto &a, const auto &b) { return a->compareTaskId(*b) < 0; });

    // The project places a task under the task that its outline number
    // names; a table of the numbers placed so far finds that task without a
    // walk through the whole list for every task of a large file.
    QHash<QString, VLTask *> byOutlineNumber;
    byOutlineNumber.reserve(m_loadedTasks.size());
    VLTask *projectTask = m_project->projectTask();
    // Siblings follow one another: the summary found for one task serves the
    // next with the same prefix. A summary once found stays the table's
    // answer (the first task of a number is the one kept); a prefix not
    // found is looked up again, as its task may have come meanwhile.
    QString lastPrefix;
    VLTask *lastSummary = nullptr;
    for (const auto &task : std::as_const(m_loadedTasks)) {
        VLTask *summary = nullptr;
        const QString number = task->outlineNumber().trimmed();
        if (!number.isEmpty()) {
            const qsizetype point = number.lastIndexOf(u'.');
            if (point < 0) {
                summary = projectTask;
            } else if (lastSummary && QStringView(number).left(point) == lastPrefix) {
                summary = lastSummary;
            } else {
                lastPrefix = number.left(point);
                summary = lastSummary = byOutlineNumber.value(lastPrefix);
            }
        }
        m_project->addTask(task, summary);
        // The first task of a number or UID is kept (the tables hold no null
        // tasks; for the numbers one look-up finds the slot and fills it only
        // when new).
        if (!number.isEmpty()) {
            if (VLTask *&first = byOutlineNumber[number]; !first)
                first = task.get();
        }
        m_tasksByUID.insertIfAbsent(task->uid(), task.get());
        m_project->taskDidLoad(task->uid());
    }
    m_loadedTasks.clear();

    // Every link finds its predecessor by the UID read; one that names no
    // task of the file cannot stay.
    const QList<std::shared_ptr<VLLink>> links = m_project->links();
    for (const auto &link : links) {
        VLTask *predecessor = m_tasksByUID.value(quint64(link->predecessorId()));
        if (!predecessor || link->predecessorId() < 0) {
            m_project->removeLink(link.get(), VLChange::None);
            continue;
        }
        link->setPredecessor(predecessor);
        // As for the predecessors: room for two at once.
        if (predecessor->successorLinks().isEmpty())
            predecessor->reserveSuccessorLinks(2);
        predecessor->addSuccessorLink(link);
    }
}

void VLXMLParser::resourceDidEnd()
{
    if (!m_currentResource)
        return;
    const std::shared_ptr<VLResource> resource = std::move(m_currentResource);
    m_currentResource.reset();
    if (qint64(resource->uid()) < 0)
        return;
    m_hadResource = true;
    m_maxResourceUID = std::max(m_maxResourceUID, resource->uid());
    m_project->addResource(resource);
    m_resourcesByUID.insertIfAbsent(resource->uid(), resource.get());
    if (!resource->name().isNull())
        m_resourcesByFoldedName.insert(resource->name().toCaseFolded(), resource.get());
}

void VLXMLParser::assignmentDidEnd()
{
    if (!m_currentAssignment)
        return;
    const std::shared_ptr<VLAssignment> assignment = std::move(m_currentAssignment);
    m_currentAssignment.reset();
    VLTask *task = assignment->task();
    VLResource *resource = assignment->resource();
    if (qint64(assignment->uid()) < 0 || !task || !resource)
        return;
    const auto &listed = task->assignments();
    if (std::any_of(listed.cbegin(), listed.cend(), [resource](const auto &a) { return a->resource() == resource; }))
        return;
    m_hadAssignment = true;
    m_maxAssignmentUID = std::max(m_maxAssignmentUID, assignment->uid());
    // addAssignment() without its search of the whole list for the new
    // assignment: a file lists each one once, and large files have many.
    VLPlanLoading(*m_project).appendLoadedAssignment(assignment);
    // Room for two at once: a task given work in a file mostly has more
    // than one assignment, and each growth step is an allocation.
    if (listed.isEmpty())
        task->reserveAssignments(2);
    task->addAssignment(assignment);
    m_project->modes().setNeedsRecalc(true);
}

void VLXMLParser::fileResourceAssignments()
{
    const QList<std::shared_ptr<VLAssignment>> &assignments = m_project->assignments();
    const qsizetype first = std::min(m_unfiledAssignments, assignments.size());
    m_unfiledAssignments = assignments.size();
    if (first == assignments.size())
        return;
    // Each resource's list made whole at once instead of growing an
    // allocation at a time (a large plan has thousands of resources with
    // dozens of assignments each). A list that was empty is sorted once
    // filled: the sort is stable and the starts read do not change
    // meanwhile, so that gives the order that sorting after every addition
    // gives.
    struct Filing {
        qsizetype count = 0;
        bool sort = false;
    };
    QHash<VLResource *, Filing> filings;
    filings.reserve(m_resourcesByUID.size());
    for (qsizetype i = first; i < assignments.size(); ++i) {
        VLResource *resource = assignments.at(i)->resource();
        Filing &filing = filings[resource];
        if (filing.count++ == 0)
            filing.sort = resource->assignments().isEmpty();
    }
    for (auto it = filings.cbegin(); it != filings.cend(); ++it)
        it.key()->reserveAssignments(it.key()->assignments().size() + it->count);
    for (qsizetype i = first; i < assignments.size(); ++i)
        assignments.at(i)->resource()->appendNewAssignment(assignments.at(i));
    for (auto it = filings.cbegin(); it != filings.cend(); ++it) {
        if (it->sort)
            it.key()->sortAssignments();
    }
}

// ---------------------------------------------------------------------------
// Values

void VLXMLParser::takeWBSMaskValue(const QString &name, const QString &text)
{
    VLWBSMask *mask = m_project->wbsMask();
    if (isElement(name, L("Prefix"))) {
        mask->setPrefix(text);
        return;
    }
    if (isElement(name, L("VerifyUniqueCodes"))) {
        mask->setVerifyUniqueCodes(text != QLatin1String("0"));
        return;
    }
    if (isElement(name, L("GenerateCodes"))) {
        mask->setGenerateCodes(text != QLatin1String("0"));
        return;
    }
    if (!m_inWBSMaskItem || !m_currentWbsMaskItem)
        return;
    if (isElement(name, L("Level"))) {
        m_currentWbsMaskItem->setLevel(integerValue(text));
    } else if (isElement(name, L("Type"))) {
        m_currentWbsMaskItem->setType(integer32Value(text));
    } else if (isElement(name, L("Length"))) {
        m_currentWbsMaskItem->setLength(integer32Value(text));
    } else if (isElement(name, L("Separator"))) {
        m_hadSeparator = true;
        static const QStringList separators = { QString(), QStringLiteral("."), QStringLiteral("-"),
            QStringLiteral("+"), QStringLiteral("/") };
        const qsizetype code = text.isEmpty() ? 0 : separators.indexOf(text);
        m_currentWbsMaskItem->setSeparator(code < 0 ? VLWBSMaskItem::Point : qint32(code));
    }
}

void VLXMLParser::takeProjectValue(const QString &name, const QString &text)
{
    VLProject *p = m_project;
    // The table of the project's settings, by element name.
    using Setter = void (*)(VLProject *, const QString &);
    struct Row {
        const char *name;
        Setter set;
    };
    static const Row rows[] = {
        { "Name", [](VLProject *p, const QString &t) { p->info().setName(t); } },
        { "Title", [](VLProject *p, const QString &t) { p->setTitle(t); } },
        { "Subject", [](VLProject *p, const QString &t) { p->info().setSubject(t); } },
        { "Company", [](VLProject *p, const QString &t) { p->info().setCompany(t); } },
        { "Manager", [](VLProject *p, const QString &t) { p->info().setManager(t); } },
        { "Author", [](VLProject *p, const QString &t) { p->info().setAuthor(t); } },
        { "CreationDate", [](VLProject *p, const QString &t) { p->info().setCreationDate(dateTimeFromXMLString(t)); } },
        { "Revision", [](VLProject *p, const QString &t) { p->info().setRevision(integerValue(t)); } },
        { "LastSaved",
            [](VLProject *p, const QString &t) {
                if (t != QLatin1String("0000-00-0/T05:52:00"))
                    p->info().setLastSave(dateTimeFromXMLString(t));
            } },
        // A project always has a start: text that gives no date keeps its own.
        { "StartDate",
            [](VLProject *p, const QString &t) {
                if (const VLDateTime date = dateTimeFromXMLString(t); date != nullDate)
                    p->setStartDate(date);
            } },
        { "FinishDate", [](VLProject *p, const QString &t) { p->setFinishDate(dateTimeFromXMLString(t)); } },
        { "StatusDate", [](VLProject *p, const QString &t) { p->info().setStatusDate(dateTimeFromXMLString(t)); } },
        { "FYStartDate", [](VLProject *p, const QString &t) { p->options().setFiscalYearStartMonth(integerValue(t)); } },
        { "CriticalSlackLimit", [](VLProject *p, const QString &t) { p->setCriticalSlackLimit(integer32Value(t)); } },
        { "CurrencySymbol", [](VLProject *p, const QString &t) { p->setCurrencySymbol(t); } },
        { "MinutesPerDay", [](VLProject *p, const QString &t) { p->options().setMinutesPerDay(integerValue(t)); } },
        { "MinutesPerWeek", [](VLProject *p, const QString &t) { p->options().setMinutesPerWeek(integerValue(t)); } },
        { "DaysPerMonth", [](VLProject *p, const QString &t) { p->options().setDaysPerMonth(integer32Value(t)); } },
        { "DefaultTaskType",
            [](VLProject *p, const QString &t) { p->options().setNewTaskType(static_cast<VLTaskKind>(integer32Value(t))); } },
        { "DefaultFixedCostAccrual",
            [](VLProject *p, const QString &t) {
                if (const auto accrual = accrualFromXMLCode(integer32Value(t)))
                    p->options().setDefaultFixedCostAccrual(*accrual);
            } },
        { "DefaultStandardRate", [](VLProject *p, const QString &t) { p->options().setDefaultStandartRate(realValue(t) / 60.0); } },
        { "DefaultOvertimeRate", [](VLProject *p, const QString &t) { p->options().setDefaultOvertimeRate(realValue(t) / 60.0); } },
        { "DurationFormat",
            [](VLProject *p, const QString &t) {
                p->options().setDurationFormat(static_cast<VLDurationFormat>(integer32Value(t)));
            } },
        { "WorkFormat",
            [](VLProject *p, const QString &t) { p->options().setWorkFormat(static_cast<VLUnitFormat>(integer32Value(t))); } },
        { "NewTasksEffortDriven", [](VLProject *p, const QString &t) { p->options().setNewTaskEffortDriven(boolValue(t)); } },
        { "NewTasksEstimated", [](VLProject *p, const QString &t) { p->options().setNewTasksEstimated(boolValue(t)); } },
        { "SplitsInProgressTasks", [](VLProject *p, const QString &t) { p->options().setSplitInProgressTasks(boolValue(t)); } },
        { "WeekStartDay", [](VLProject *p, const QString &t) { p->options().setWeekStartDay(integer32Value(t)); } },
        { "NewTaskStartDate",
            [](VLProject *p, const QString &t) {
                p->setNewTasksStartDate(static_cast<VLNewTaskStartDate>(integer32Value(t)));
            } },
    };
    if (isElement(name, L("CalendarUID"))) {
        m_calendarUID = quint64(integerValue(text));
        return;
    }
    for (const Row &row : rows) {
        if (isElement(name, L(row.name))) {
            row.set(p, text);
            return;
        }
    }
}
