#include "VLOPMLParser.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLXMLEventReader.h"

#include <new>

namespace
{

bool isOPMLOutlineElement(const QString &name)
{
    return name.compare(QLatin1String("outline"), Qt::CaseInsensitive) == 0;
}

} // namespace

VLOPMLParser::VLOPMLParser(VLProject *project)
    : m_project(project)
{
}

VLOPMLParser::~VLOPMLParser() = default;

bool VLOPMLParser::parseData(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultTasks, VLError *error)
{
    m_tasks = &resultTasks;
    m_numberOfTasks = 0;
    m_openOutlines.clear();
    m_refusal.clear();
    m_firstOutlineIsRow = false;

    const qsizetype countBefore = resultTasks.size();
    VLXMLEventReader reader(this);
    const bool read = reader.parse(data);
    m_tasks = nullptr;
    m_openOutlines.clear();
    if (reader.parserError().code == VLXMLParseError::OutOfMemory)
        throw std::bad_alloc();
    // A document whose only outline is empty is an empty plan's export (an
    // outline's body may not be empty): it holds no task, unless the
    // outline says it is a row of the plan.
    if (m_numberOfTasks == 1 && !m_firstOutlineIsRow && resultTasks.size() == countBefore + 1
        && resultTasks.constLast()->isNull() && resultTasks.constLast()->childTasks().isEmpty()) {
        resultTasks.removeLast();
        m_numberOfTasks = 0;
    }
    if (read)
        return true;
    if (error) {
        if (!m_refusal.isEmpty()) {
            *error = VLError::withReason(m_refusal);
        } else {
            const VLXMLParseError &parseError = reader.parserError();
            *error = VLError::withReason(
                VLErrorText(QStringLiteral("VLOPMLNotReadable")).arg(parseError.message).arg(parseError.line));
        }
    }
    return false;
}

void VLOPMLParser::parserDidStartElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &attributes)
{
    // Outlines count wherever they stand, also outside the body.
    if (!isOPMLOutlineElement(elementName))
        return;
    if (m_numberOfTasks >= VLOPMLMaxOutlines) {
        refuse(parser, VLErrorText(QStringLiteral("VLOPMLTooManyOutlines")).arg(VLOPMLMaxOutlines));
        return;
    }
    const qint64 level = currentColumn();
    if (level > VLOPMLMaxOutlineLevel) {
        refuse(parser, VLErrorText(QStringLiteral("VLOPMLTooDeep")).arg(VLOPMLMaxOutlineLevel));
        return;
    }
    // Some writers name an outline by its title alone.
    const auto text = attributes.constFind(QStringLiteral("text"));
    const QString name = text != attributes.constEnd() ? *text : attributes.value(QStringLiteral("title"));
    if (name.size() > VLOPMLMaxTextLength) {
        refuse(parser, VLErrorText(QStringLiteral("VLOPMLTextTooLong")).arg(VLOPMLMaxTextLength));
        return;
    }

    const std::shared_ptr<VLTask> task = VLTask::taskWithProject(m_project);
    task->setName(name);
    task->setIsNull(name.isEmpty());
    if (m_openOutlines.empty()) {
        task->setOutlineLevelValue(level);
    } else {
        VLTask *parent = m_openOutlines.back();
        // A blank row holds no subtasks: the outline that holds some is a
        // task, if without a name.
        parent->setIsNull(false);
        parent->addChildTask(task);
    }
    if (m_numberOfTasks == 0)
        m_firstOutlineIsRow = attributes.value(VLOPMLRowAttribute) == QLatin1String("true");
    m_tasks->append(task);
    ++m_numberOfTasks;
    m_openOutlines.push_back(task.get());
}

void VLOPMLParser::parserDidEndElement(VLXMLEventReader *, const QString &elementName, const QString &, const QString &)
{
    if (isOPMLOutlineElement(elementName) && !m_openOutlines.empty())
        m_openOutlines.pop_back();
}

void VLOPMLParser::refuse(VLXMLEventReader *parser, const QString &reason)
{
    if (m_refusal.isEmpty())
        m_refusal = reason;
    parser->abortParsing();
}
