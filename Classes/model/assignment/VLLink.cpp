#include "VLLink.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCalendarProject.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLRecordPool.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{

// Links read from files and pasted rows need their class registered from the start.
const VLStartupAction linkArchiveClasses([] { VLLink::registerArchiveClasses(); });


// The short type names, in the order the parser tries them (by type code).
const char *const shortTypeKeys[]
    = { "VLShortFinishToFinish", "VLShortFinishToStart", "VLShortStartToFinish", "VLShortStartToStart" };
const char *const longTypeKeys[] = { "VLFinishToFinish", "VLFinishToStart", "VLStartToFinish", "VLStartToStart" };

bool isValidType(VLLinkType type)
{
    return type >= VLLinkType::FinishToFinish && type <= VLLinkType::StartToStart;
}


void setError(QString *error, const QString &key)
{
    if (error)
        *error = VLErrorText(key);
}

qsizetype skipWhiteSpace(const QString &text, qsizetype position)
{
    while (position < text.size() && text.at(position).isSpace())
        ++position;
    return position;
}

// A decimal integer with an optional sign; saturates instead of overflowing.
bool scanInteger(const QString &text, qsizetype *position, qint64 *value)
{
    qsizetype i = skipWhiteSpace(text, *position);
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    quint64 magnitude = 0;
    bool saturated = false;
    while (i < text.size() && text.at(i).isDigit()) {
        const int digit = text.at(i).digitValue();
        if (magnitude > (quint64(std::numeric_limits<qint64>::max()) - quint64(digit)) / 10)
            saturated = true;
        else
            magnitude = magnitude * 10 + quint64(digit);
        ++i;
    }
    if (i == digitsStart)
        return false;
    if (saturated)
        *value = negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    else
        *value = negative ? -qint64(magnitude) : qint64(magnitude);
    *position = i;
    return true;
}

// Whether the text at the position begins a number: an optional sign, then a
// digit, or the locale's decimal separator followed by a digit.
bool beginsWithNumber(const QString &text, qsizetype position, const QString &decimalSeparator)
{
    qsizetype i = skipWhiteSpace(text, position);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i < text.size() && text.at(i).isDigit())
        return true;
    if (!decimalSeparator.isEmpty() && text.mid(i).startsWith(decimalSeparator)) {
        const qsizetype after = i + decimalSeparator.size();
        return after < text.size() && text.at(after).isDigit();
    }
    return false;
}

// The minutes of a lag text, and its format into *format; none for a text
// whose number makes a lag longer, either way, than the longest duration a
// plan holds, or has more digits than a number can (the readers would take
// it for one unit, as they take a text without a number).
std::optional<qint64> lagMinutes(const QString &text, VLDurationFormat *format, VLPlanServices *project)
{
    double number = 0.0;
    if (VLTask::scanLeadingNumber(text, &number)) {
        if (!(std::abs(number) <= VLMaximumMinutes))
            return std::nullopt;
    } else if (beginsWithNumber(text, 0, QString())) {
        return std::nullopt;
    }
    VLDurationFormat read = *format;
    const qint64 lag = VLTask::durationFromStringValue(text, &read, project);
    if (!(std::abs(double(lag)) <= VLMaximumMinutes))
        return std::nullopt;
    *format = read;
    return lag;
}

bool isLagInRange(qint64 lag)
{
    return std::abs(double(lag)) <= VLMaximumMinutes;
}

bool isNumberVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

VLTask *taskFromVariant(const QVariant &value, bool *isTask)
{
    *isTask = value.metaType() == QMetaType::fromType<VLTask *>();
    return *isTask ? value.value<VLTask *>() : nullptr;
}

} // namespace

VLLink::VLLink(VLPlanServices *project, VLTask *predecessor, VLTask *successor, VLLinkType type)
    : m_project(project)
    , m_predecessor(predecessor)
    , m_successor(successor)
    , m_type(type)
{
}

VLLink::VLLink(DecodingTag) { }

VLLink::~VLLink() = default;

std::shared_ptr<VLLink> VLLink::linkWithProject(
    VLPlanServices *project, VLTask *predecessor, VLTask *successor, VLLinkType type)
{
    return VLMakePooled<VLLink>(project, predecessor, successor, type);
}

std::shared_ptr<VLLink> VLLink::linkWithProject(
    VLPlanServices *project, VLTask *predecessor, VLTask *successor, const QString &linkString, QString *error)
{
    VLLinkResultValues values;
    if (!parseLinkString(linkString, project, &values, error))
        return nullptr;
    auto link = linkWithProject(
        project, predecessor ? predecessor : values.task, successor ? successor : values.task, values.type);
    link->m_linkLag = values.lag;
    link->m_lagFormat = values.lagFormat;
    link->setLagEnumerated(values.lagEnumerated);
    return link;
}

bool VLLink::parseLinkString(const QString &text, VLPlanServices *project, VLLinkResultValues *result, QString *error)
{
    VLLinkResultValues values;
    qsizetype position = 0;
    qint64 taskId = 0;
    if (!scanInteger(text, &position, &taskId)) {
        setError(error, QStringLiteral("VLLinkNoTaskId"));
        return false;
    }
    values.taskId = taskId;
    values.task = project ? project->outline().taskWithID(taskId) : nullptr;
    if (!values.task) {
        setError(error, QStringLiteral("VLLinkTaskNotFound"));
        return false;
    }

    position = skipWhiteSpace(text, position);
    bool typeFound = false;
    for (const VLLinkType type : { VLLinkType::FinishToFinish, VLLinkType::FinishToStart, VLLinkType::StartToFinish,
             VLLinkType::StartToStart }) {
        const QString word = shortLinkTypeString(type);
        if (!word.isEmpty() && QStringView(text).mid(position).startsWith(word, Qt::CaseInsensitive)) {
            values.type = type;
            position += word.size();
            typeFound = true;
            break;
        }
    }
    const bool atEnd = skipWhiteSpace(text, position) >= text.size();
    if (!typeFound && !atEnd) {
        setError(error, QStringLiteral("VLLinkTypeUnknown"));
        return false;
    }
    if (atEnd) {
        *result = values;
        return true;
    }

    const QString rest = text.mid(position);
    QString decimalSeparator;
    if (project && project->formatters().sharedDezimalNumberFormatter())
        decimalSeparator = project->formatters().sharedDezimalNumberFormatter()->decimalSeparator();
    if (!beginsWithNumber(rest, 0, decimalSeparator)) {
        setError(error, QStringLiteral("VLLinkLagNotValid"));
        return false;
    }
    VLDurationFormat format = VLDurationFormat::Days;
    const std::optional<qint64> lag = lagMinutes(rest.trimmed(), &format, project);
    if (!lag) {
        setError(error, QStringLiteral("VLLinkLagNotValid"));
        return false;
    }
    values.lag = *lag;
    values.lagFormat = format;
    values.lagEnumerated = isEnumeratedDurationFormat(format);
    *result = values;
    return true;
}

std::shared_ptr<VLLink> VLLink::copy() const
{
    auto link = linkWithProject(m_project, m_predecessor, m_successor, m_type);
    link->updateValues(*this);
    return link;
}

void VLLink::updateValues(const VLLink &source)
{
    m_project = source.m_project;
    m_type = source.m_type;
    m_linkLag = source.m_linkLag;
    m_lagFormat = source.m_lagFormat;
    m_predecessor = source.m_predecessor;
    m_successor = source.m_successor;
    m_predecessorHasAlsoIncomingLink = source.m_predecessorHasAlsoIncomingLink;
    m_incomingLinksChecked = source.m_incomingLinksChecked;
}

bool VLLink::isEqualToLink(const VLLink &other) const
{
    return m_type == other.m_type && m_linkLag == other.m_linkLag && m_lagFormat == other.m_lagFormat
        && m_predecessor == other.m_predecessor && m_successor == other.m_successor;
}

void VLLink::setPredecessor(VLTask *predecessor)
{
    m_predecessor = predecessor;
    m_incomingLinksChecked = false;
}

void VLLink::setType(VLLinkType type)
{
    m_type = type;
    m_incomingLinksChecked = false;
}

bool VLLink::lagEnumerated() const
{
    return isEnumeratedDurationFormat(m_lagFormat);
}

void VLLink::setLagEnumerated(bool enumerated)
{
    if (enumerated == lagEnumerated())
        return;
    m_lagFormat = static_cast<VLDurationFormat>(qint32(m_lagFormat) + (enumerated ? 1 : -1));
}

QString VLLink::lagStringValue() const
{
    if (m_linkLag == 0)
        return QString("");
    return VLTask::durationStringValue(m_linkLag, m_lagFormat, m_project);
}

void VLLink::setLagStringValue(const QString &text)
{
    // A text that is no lag leaves the lag as it is.
    VLDurationFormat format = m_lagFormat;
    if (const std::optional<qint64> lag = lagMinutes(text, &format, m_project)) {
        m_linkLag = *lag;
        m_lagFormat = format;
    }
}

bool VLLink::predecessorHasAlsoIncomingLink() const
{
    if (!m_incomingLinksChecked) {
        m_predecessorHasAlsoIncomingLink = incomingLinkAtLeavingEnd();
        m_incomingLinksChecked = true;
    }
    return m_predecessorHasAlsoIncomingLink;
}

void VLLink::checkForIncomingLinksOfPredecessor()
{
    m_predecessorHasAlsoIncomingLink = incomingLinkAtLeavingEnd();
    m_incomingLinksChecked = true;
}

bool VLLink::incomingLinkAtLeavingEnd() const
{
    if (!m_predecessor)
        return false;
    const bool leavesStart = m_type == VLLinkType::StartToFinish || m_type == VLLinkType::StartToStart;
    const bool leavesFinish = m_type == VLLinkType::FinishToFinish || m_type == VLLinkType::FinishToStart;
    for (const auto &incoming : m_predecessor->predecessorLinks()) {
        const VLLinkType type = incoming->type();
        if (leavesStart && (type == VLLinkType::FinishToStart || type == VLLinkType::StartToStart))
            return true;
        if (leavesFinish && (type == VLLinkType::FinishToFinish || type == VLLinkType::StartToFinish))
            return true;
    }
    return false;
}

QString VLLink::linkTypeString(VLLinkType type)
{
    if (!isValidType(type))
        return QString("");
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(longTypeKeys[qint32(type)]));
}

QString VLLink::shortLinkTypeString(VLLinkType type)
{
    if (!isValidType(type))
        return QString("");
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(shortTypeKeys[qint32(type)]));
}

QString VLLink::linkDescription() const
{
    QString text = shortLinkTypeString();
    if (m_linkLag != 0)
        text += (m_linkLag > 0 ? QStringLiteral("+") : QString()) + lagStringValue();
    return text;
}

QString VLLink::descriptionWithTaskId(qint64 taskId) const
{
    QString text = QString::number(taskId);
    if (m_linkLag != 0)
        text += linkDescription();
    else if (m_type != VLLinkType::FinishToStart)
        text += shortLinkTypeString();
    return text;
}

QString VLLink::description() const
{
    return descriptionWithTaskId(m_predecessor ? m_predecessor->taskId() : 0);
}

QString VLLink::successorDescription() const
{
    return descriptionWithTaskId(m_successor ? m_successor->taskId() : 0);
}

QString VLLink::stringForToolTip() const
{
    const auto text
        = [](const char *key) { return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key)); };
    const auto taskLine = [&](const char *key, const VLTask *task) {
        return QStringLiteral("%1: %2 (%3)")
            .arg(text(key), task ? task->name() : QString(), QString::number(task ? task->taskId() : 0));
    };
    return text("TaskLink") + QStringLiteral(": %1 (%2)\n").arg(linkTypeString(), shortLinkTypeString()) + text("Lag")
        + QStringLiteral(": %1\n").arg(lagStringValue()) + taskLine("From", m_predecessor) + QStringLiteral("\n")
        + taskLine("To", m_successor);
}

void VLLink::assignPredecessor()
{
    VLTask *predecessor = m_project ? m_project->outline().taskWithUID(quint64(m_predecessorId)) : nullptr;
    if (!predecessor) {
        // A link whose predecessor names no task cannot stay in the plan.
        if (m_project)
            m_project->removeLink(this, VLChange::None);
        return;
    }
    setPredecessor(predecessor);
    predecessor->addSuccessorLink(shared_from_this());
}

int VLLink::comparePredecessorTaskId(const VLLink &other) const
{
    if (!m_predecessor || !other.m_predecessor)
        return 0;
    return m_predecessor->compareTaskId(*other.m_predecessor);
}

int VLLink::compareSuccessorTaskId(const VLLink &other) const
{
    if (!m_successor || !other.m_successor)
        return 0;
    return m_successor->compareTaskId(*other.m_successor);
}

// ---- Checked setters ----

void VLLink::postLinksDidChange() const
{
    QVariantList links;
    links.append(VLCoding::toVariant(std::const_pointer_cast<VLLink>(weak_from_this().lock())));
    VLNotificationCenter::defaultCenter().postNotification(
        VLLinksDidChangeNotification, m_project ? m_project->notificationObject() : nullptr, { { VLLinksKey, links } });
}

void VLLink::registerUndoWith(const std::shared_ptr<VLLink> &snapshot, bool setActionName)
{
    VLUndoManager *undoManager = m_project ? m_project->undoManager() : nullptr;
    if (!undoManager || !snapshot)
        return;
    std::shared_ptr<VLLink> self = shared_from_this();
    undoManager->registerUndo(this, [self, snapshot]() { self->setLinkForUndo(snapshot); });
    if (setActionName)
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionLinkValueChange")));
}

qint64 VLLink::successorEarlyStartWith(VLLinkType type, qint64 lag, VLDurationFormat format)
{
    const VLLinkType oldType = m_type;
    const qint64 oldLag = m_linkLag;
    const VLDurationFormat oldFormat = m_lagFormat;
    m_type = type;
    m_linkLag = lag;
    m_lagFormat = format;
    const VLDateTime earlyStart = m_successor->calculateEarlyestStart();
    m_type = oldType;
    m_linkLag = oldLag;
    m_lagFormat = oldFormat;
    return earlyStart;
}

void VLLink::askAboutPreProjectStart(
    qint64 earlyStart, std::function<void()> proceed, bool notify, bool notifyOnRefusal)
{
    VLUserInteraction *user = VLUserInteraction::current();
    user->beep();
    QString dateText;
    if (VLICUDateFormat *formatter = m_project->formatters().sharedLongDateFormatter())
        dateText = formatter->format(dateFromVLDateTime(earlyStart));
    const QString message = VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLStartPreProjectBeginMessage"))
                                .arg(QString::number(m_successor->taskId()), dateText);
    if (!m_project->options().showShedulingMessages()) {
        m_project->setLastWarningMessage(message);
        if (notify && notifyOnRefusal)
            postLinksDidChange();
        return;
    }
    const QStringList options { VLLocalizedString(
                                    VLSchedulingMessagesStringTable, QStringLiteral("VLStartPreProjectBeginOption1")),
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLStartPreProjectBeginOption2")) };
    std::shared_ptr<VLLink> self = shared_from_this();
    user->askSchedulingQuestion(0, message, options, [self, proceed](bool ok, int selectedOption, bool) {
        if (ok && selectedOption > 0)
            proceed();
    });
    if (notify)
        postLinksDidChange();
}

void VLLink::setLinkTypeWithChecks(VLLinkType type, const std::shared_ptr<VLLink> &oldValue, bool notify)
{
    if (type == m_type)
        return;
    QString error("");
    if (m_project && !m_project->canCreateLinkFromTask(m_predecessor, m_successor, type, &error, false)) {
        VLUserInteraction *user = VLUserInteraction::current();
        user->beep();
        const QString title = VLErrorText(QStringLiteral("VLLinkCreateErrorTitle"))
                                  .arg(QString::number(m_predecessor ? m_predecessor->taskId() : 0),
                                      QString::number(m_successor ? m_successor->taskId() : 0));
        // A plain error with OK only; nothing follows its answer.
        user->askSchedulingQuestion(100, title + QStringLiteral("\n") + error, {}, [](bool, int, bool) {});
        return;
    }
    setLinkTypeCheckProjectStartDate(type, oldValue, notify);
}

void VLLink::setLinkTypeCheckProjectStartDate(VLLinkType type, const std::shared_ptr<VLLink> &oldValue, bool notify)
{
    if (!m_project || !m_successor) {
        setLinkTypeWithChecksReady(type, oldValue, notify);
        return;
    }
    const VLDateTime earlyStart = successorEarlyStartWith(type, m_linkLag, m_lagFormat);
    if (earlyStart >= m_project->startDate()) {
        setLinkTypeWithChecksReady(type, oldValue, notify);
        return;
    }
    std::shared_ptr<VLLink> self = shared_from_this();
    askAboutPreProjectStart(
        earlyStart, [self, type, oldValue, notify]() { self->setLinkTypeWithChecksReady(type, oldValue, notify); },
        notify, true);
}

void VLLink::setLinkTypeWithChecksReady(VLLinkType type, const std::shared_ptr<VLLink> &oldValue, bool notify)
{
    setType(type);
    if (m_project)
        m_project->linkDidChange(this, true);
    registerUndoWith(oldValue, true);
    if (notify)
        postLinksDidChange();
}

void VLLink::setLinkLagWhithChecks(
    qint64 lag, VLDurationFormat format, const std::shared_ptr<VLLink> &oldValue, bool notify)
{
    if (lag == m_linkLag && format == m_lagFormat)
        return;
    setLinkLagCheckProjectStartDate(lag, format, oldValue, notify);
}

void VLLink::setLinkLagCheckProjectStartDate(
    qint64 lag, VLDurationFormat format, const std::shared_ptr<VLLink> &oldValue, bool notify)
{
    if (!m_project || !m_successor) {
        setLinkLagWhithChecksReady(lag, format, oldValue, notify);
        return;
    }
    const VLDateTime earlyStart = successorEarlyStartWith(m_type, lag, format);
    if (earlyStart >= m_project->startDate()) {
        setLinkLagWhithChecksReady(lag, format, oldValue, notify);
        return;
    }
    std::shared_ptr<VLLink> self = shared_from_this();
    askAboutPreProjectStart(
        earlyStart,
        [self, lag, format, oldValue, notify]() { self->setLinkLagWhithChecksReady(lag, format, oldValue, notify); },
        notify, false);
}

void VLLink::setLinkLagWhithChecksReady(
    qint64 lag, VLDurationFormat format, const std::shared_ptr<VLLink> &oldValue, bool notify)
{
    m_linkLag = lag;
    m_lagFormat = format;
    if (m_project)
        m_project->linkDidChange(this, true);
    registerUndoWith(oldValue, true);
    if (notify)
        postLinksDidChange();
}

// ---- Field access ----

bool VLLink::isValidValue(const QVariant &value, const QString &key, QString *error) const
{
    std::shared_ptr<VLLink> probe = copy();
    if (key == VLLinkPredecessorKey || key == VLLinkSuccessorKey) {
        if (value.isNull()) {
            setError(error, QStringLiteral("ValueNotEmpty"));
            return false;
        }
        bool isTask = false;
        VLTask *task = taskFromVariant(value, &isTask);
        if (!isTask) {
            setError(error, QStringLiteral("TaskNotFound"));
            return false;
        }
        if (!task || task->isNull()) {
            setError(error, QStringLiteral("ValueNotEmpty"));
            return false;
        }
        if (key == VLLinkPredecessorKey)
            probe->m_predecessor = task;
        else
            probe->m_successor = task;
    } else if (key == VLLinkTypeKey || key == VLLinkLagKey) {
        if (value.isNull()) {
            setError(error, QStringLiteral("ValueNotEmpty"));
            return false;
        }
        if (!isNumberVariant(value)) {
            setError(error, QStringLiteral("ValueNotNumber"));
            return false;
        }
        if (key == VLLinkTypeKey) {
            probe->m_type = static_cast<VLLinkType>(value.toInt());
        } else {
            probe->m_linkLag = value.toLongLong();
            if (!isLagInRange(probe->m_linkLag)) {
                setError(error, QStringLiteral("VLLinkLagNotValid"));
                return false;
            }
        }
    } else if (key == VLLinkLagFormatKey) {
        if (value.isNull()) {
            setError(error, QStringLiteral("ValueNotEmpty"));
            return false;
        }
        probe->m_lagFormat = static_cast<VLDurationFormat>(value.toInt());
    } else if (key == VLLinkLagStringKey) {
        // An empty text is no lag. Any other must begin with its number: the
        // duration reader takes a text without one for one unit, which would
        // write a lag nobody typed.
        const QString text = value.toString().trimmed();
        if (!text.isEmpty()) {
            double number = 0.0;
            VLDurationFormat format = m_lagFormat;
            if (!VLTask::scanLeadingNumber(text, &number) || !lagMinutes(text, &format, m_project)) {
                setError(error, QStringLiteral("VLLinkLagNotValid"));
                return false;
            }
        }
    }
    if (!m_project)
        return true;
    return m_project->canCreateLinkFromTask(probe->m_predecessor, probe->m_successor, probe->m_type, error, true, this);
}

QVariant VLLink::linkValueForKey(const QString &key) const
{
    if (key == VLLinkGuidKey)
        return m_guid.value();
    if (key == VLLinkPredecessorKey)
        return QVariant::fromValue(m_predecessor);
    if (key == VLLinkSuccessorKey)
        return QVariant::fromValue(m_successor);
    if (key == VLLinkTypeKey)
        return qint32(m_type);
    if (key == VLLinkLagKey)
        return QVariant::fromValue<qint64>(m_linkLag);
    if (key == VLLinkLagFormatKey)
        return qint32(m_lagFormat);
    if (key == VLLinkLagStringKey)
        return lagStringValue();
    return QVariant();
}

void VLLink::moveToPredecessor(VLTask *predecessor)
{
    std::shared_ptr<VLLink> self = shared_from_this();
    if (m_predecessor)
        m_predecessor->removeSuccessorLink(this);
    setPredecessor(predecessor);
    if (predecessor)
        predecessor->addSuccessorLink(self);
}

void VLLink::moveToSuccessor(VLTask *successor)
{
    std::shared_ptr<VLLink> self = shared_from_this();
    if (VLTask *old = m_successor) {
        old->removePredecessorLink(this);
        if (old->summary()) {
            for (const VLTaskPtr &child : old->childTasks())
                child->setSummaryConstraintDate(nullDate);
        }
    }
    m_successor = successor;
    if (successor)
        successor->addPredecessorLink(self);
}

bool VLLink::setLinkValue(const QVariant &value, const QString &key)
{
    const std::shared_ptr<VLLink> snapshot = copy();
    if (key == VLLinkPredecessorKey || key == VLLinkSuccessorKey) {
        bool isTask = false;
        VLTask *task = taskFromVariant(value, &isTask);
        if (key == VLLinkPredecessorKey) {
            if (task == m_predecessor)
                return false;
            moveToPredecessor(task);
        } else {
            if (task == m_successor)
                return false;
            moveToSuccessor(task);
        }
    } else if (key == VLLinkTypeKey) {
        const auto type = static_cast<VLLinkType>(value.toInt());
        if (type == m_type)
            return false;
        setLinkTypeWithChecks(type, snapshot, true);
        return true;
    } else if (key == VLLinkLagKey) {
        const qint64 lag = value.toLongLong();
        if (lag == m_linkLag || !isLagInRange(lag))
            return false;
        setLinkLagWhithChecks(lag, m_lagFormat, snapshot, true);
        return true;
    } else if (key == VLLinkLagFormatKey) {
        const auto format = static_cast<VLDurationFormat>(value.toInt());
        if (format == m_lagFormat)
            return false;
        // Only the unit of display changes; the minutes stay.
        m_lagFormat = format;
    } else if (key == VLLinkLagStringKey) {
        const QString text = value.toString();
        VLDurationFormat format = m_lagFormat;
        const std::optional<qint64> lag
            = text.isEmpty() ? std::optional<qint64>(0) : lagMinutes(text, &format, m_project);
        if (!lag)
            return false;
        if (*lag == m_linkLag && format == m_lagFormat)
            return false;
        setLinkLagWhithChecks(*lag, format, snapshot, true);
        return true;
    } else {
        return false;
    }
    if (m_project)
        m_project->linkDidChange(this, true);
    registerUndoWith(snapshot, true);
    postLinksDidChange();
    return true;
}

void VLLink::setLinkForUndo(const std::shared_ptr<VLLink> &snapshot)
{
    if (!snapshot)
        return;
    const std::shared_ptr<VLLink> current = copy();
    if (snapshot->m_predecessor != m_predecessor)
        moveToPredecessor(snapshot->m_predecessor);
    if (snapshot->m_successor != m_successor)
        moveToSuccessor(snapshot->m_successor);
    m_linkLag = snapshot->m_linkLag;
    m_lagFormat = snapshot->m_lagFormat;
    setType(snapshot->m_type);
    if (m_project)
        m_project->linkDidChange(this, true);
    registerUndoWith(current, false);
    postLinksDidChange();
}

// ---- Keyed archive ----

void VLLink::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLLinkGuidKey, m_guid.value());
    coder.encodeInt32(VLLinkTypeKey, qint32(m_type));
    coder.encodeInt64(VLLinkLagKey, m_linkLag);
    coder.encodeInt32(VLLinkLagFormatKey, qint32(m_lagFormat));
    // Tasks are written by reference only: the project's task list archives them.
    if (m_predecessor)
        coder.encodeConditionalObject(
            VLLinkPredecessorKey, std::dynamic_pointer_cast<VLCoding>(m_predecessor->weak_from_this().lock()));
    if (m_successor)
        coder.encodeConditionalObject(
            VLLinkSuccessorKey, std::dynamic_pointer_cast<VLCoding>(m_successor->weak_from_this().lock()));
}

void VLLink::initWithCoder(VLArchiveDecoder &coder)
{
    if (auto *provider = dynamic_cast<VLCalendarProjectProvider *>(&coder))
        m_project = dynamic_cast<VLPlanServices *>(provider->calendarProject());
    m_guid.set(coder.decodeString(VLLinkGuidKey));
    m_type = static_cast<VLLinkType>(coder.decodeInt32(VLLinkTypeKey));
    // Written as 64 bits; read as such so that no lag is cut.
    m_linkLag = coder.decodeInt64(VLLinkLagKey);
    m_lagFormat = static_cast<VLDurationFormat>(coder.decodeInt32(VLLinkLagFormatKey));
    if (m_lagFormat > VLDurationFormat::EstimatedNull)
        m_lagFormat = VLDurationFormat::Days;
    std::shared_ptr<VLTask> predecessor = coder.decodeObject<VLTask>(VLLinkPredecessorKey);
    std::shared_ptr<VLTask> successor = coder.decodeObject<VLTask>(VLLinkSuccessorKey);
    m_predecessor = predecessor.get();
    m_successor = successor.get();
    std::shared_ptr<VLLink> self = shared_from_this();
    if (m_predecessor && m_successor) {
        m_successor->addPredecessorLink(self);
        m_predecessor->addSuccessorLink(self);
    } else if (m_project) {
        m_project->addLinkToRemove(self);
    }
}

void VLLink::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass(QStringLiteral("VLLink"),
        [](VLArchiveDecoder &) -> VLCodingPtr { return std::shared_ptr<VLLink>(new VLLink(DecodingTag {})); });
}
