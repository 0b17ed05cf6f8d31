#include "VLInternetCalendarParser.h"

#include "VLException.h"

VLInternetCalendarParser::~VLInternetCalendarParser() = default;

void VLInternetCalendarParser::barf(const QString &message)
{
    throw VLException(VLInternetCalendarParseException, message);
}

void VLInternetCalendarParser::parseData(const QByteArray &data)
{
    const char *bytes = data.constData();
    const qsizetype size = data.size();
    QByteArray line;
    qsizetype start = 0;
    auto append = [&](qsizetype end) {
        if (line.size() + (end - start) > VLICalMaxLineLength)
            barf(QStringLiteral("Content line is too long"));
        line.append(bytes + start, end - start);
    };
    auto finishLine = [&] {
        // Blank lines carry nothing; some writers end their files with one.
        if (!line.isEmpty())
            parseContentLine(line);
        line.clear();
    };
    for (qsizetype i = 0; i < size; ++i) {
        qsizetype lineEnd;
        if (bytes[i] == '\n')
            lineEnd = i;
        else if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            lineEnd = i++;
        else
            continue;
        append(lineEnd);
        const qsizetype next = i + 1;
        if (next < size && (bytes[next] == ' ' || bytes[next] == '\t')) {
            start = next + 1;
            i = next;
            continue;
        }
        finishLine();
        start = next;
    }
    append(size);
    finishLine();
}

void VLInternetCalendarParser::parseContentLine(const QByteArray &line)
{
    const char *bytes = line.constData();
    const qsizetype size = line.size();
    qsizetype pos = 0;
    while (pos < size && bytes[pos] != ':' && bytes[pos] != ';')
        ++pos;
    if (pos == 0 || pos == size)
        barf(QStringLiteral("Content line must have name"));
    const QString name = QString::fromUtf8(bytes, pos);
    beginContentLine(name);

    while (pos < size && bytes[pos] == ';') {
        const qsizetype nameStart = ++pos;
        while (pos < size && bytes[pos] != '=')
            ++pos;
        if (pos == size || pos == nameStart)
            barf(QStringLiteral("Parameter name must contain at least 1 character"));
        const QString parameter = QString::fromUtf8(bytes + nameStart, pos - nameStart);
        beginParameter(parameter);
        if (bytes[pos] != '=')
            barf(QStringLiteral("Expected ="));
        do {
            const qsizetype valueStart = ++pos;
            if (pos < size && bytes[pos] == '"') {
                ++pos;
                while (pos < size && bytes[pos] != '"')
                    ++pos;
                if (pos == size)
                    barf(QStringLiteral("Parameter value must not be empty"));
                ++pos;
            } else {
                while (pos < size && bytes[pos] != ',' && bytes[pos] != ':' && bytes[pos] != ';')
                    ++pos;
                if (pos == valueStart || pos == size)
                    barf(QStringLiteral("Parameter value must not be empty"));
            }
            parameterValue(QString::fromUtf8(bytes + valueStart, pos - valueStart));
        } while (pos < size && bytes[pos] == ',');
        endParameter(parameter);
    }
    if (pos >= size || bytes[pos] != ':')
        barf(QStringLiteral("Expected :"));
    ++pos;
    if (pos < size)
        contentLineValue(QString::fromUtf8(bytes + pos, size - pos));
    endContentLine(name);
}

void VLICalEventReader::beginContentLine(const QString &name)
{
    m_lineName = name.toUpper();
}

void VLICalEventReader::endContentLine(const QString &)
{
    m_lineName.clear();
}

void VLICalEventReader::contentLineValue(const QString &value)
{
    const bool isBegin = m_lineName == QLatin1String("BEGIN");
    const bool isEnd = m_lineName == QLatin1String("END");
    const bool isEvent = value.trimmed().compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0;
    if (!m_inEvent) {
        if (isBegin && isEvent) {
            m_inEvent = true;
            m_nesting = 0;
            eventBegins();
        }
        return;
    }
    if (isBegin) {
        ++m_nesting;
    } else if (isEnd && m_nesting > 0) {
        --m_nesting;
    } else if (isEnd && isEvent) {
        m_inEvent = false;
        eventEnds();
    } else if (!isEnd && m_nesting == 0) {
        eventLine(m_lineName, value);
    }
}
