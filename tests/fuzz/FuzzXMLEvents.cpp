// The event reader over any bytes, tokenised on the calling thread and on the
// worker thread: both must give the delegate the same events at the same
// positions and end in the same error. The last byte picks an event at which
// the delegate aborts the parse (0: never), so stops in the middle of a
// queue of records are covered too, and namespace processing.
#include "VLXMLEventReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <cstdio>
#include <cstdlib>

namespace
{

class FuzzEventLog : public VLXMLParserDelegate
{
public:
    QStringList log;
    int abortAt = 0;

    void parserDidStartDocument(VLXMLEventReader *parser) override { note(parser, QStringLiteral("begin")); }
    void parserDidEndDocument(VLXMLEventReader *parser) override { note(parser, QStringLiteral("end")); }
    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &uri, const QString &qName,
        const VLXMLAttributes &attributes) override
    {
        QStringList pairs;
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        pairs.sort();
        note(parser, QLatin1Char('<') + name + QLatin1Char('|') + uri + QLatin1Char('|') + qName + QLatin1Char(' ')
                + pairs.join(QLatin1Char(' ')));
    }
    void parserDidEndElement(
        VLXMLEventReader *parser, const QString &name, const QString &uri, const QString &qName) override
    {
        note(parser, QLatin1String("</") + name + QLatin1Char('|') + uri + QLatin1Char('|') + qName);
    }
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView text) override
    {
        note(parser, QStringLiteral("text:") + text.toString());
    }
    void parserFoundCDATA(VLXMLEventReader *parser, QStringView text) override
    {
        note(parser, QStringLiteral("cdata:") + text.toString());
    }
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override
    {
        note(parser, QStringLiteral("error %1 at %2:%3 %4").arg(error.code).arg(error.line).arg(error.column).arg(error.message));
    }

private:
    void note(VLXMLEventReader *parser, const QString &event)
    {
        log << event + QLatin1String(" @") + QString::number(parser->lineNumber()) + QLatin1Char(':')
                + QString::number(parser->columnNumber());
        if (abortAt > 0 && log.size() == abortAt)
            parser->abortParsing();
    }
};

QStringList eventsOf(const QByteArray &bytes, int abortAt, qint64 threshold, int namespaces, bool *ok)
{
    FuzzEventLog delegate;
    delegate.abortAt = abortAt;
    VLXMLEventReader reader(&delegate);
    reader.setThreadedThreshold(threshold);
    reader.setShouldProcessNamespaces(namespaces != 0);
    *ok = reader.parse(bytes);
    const VLXMLParseError &error = reader.parserError();
    delegate.log << QStringLiteral("result %1 %2 %3:%4 %5")
                        .arg(*ok)
                        .arg(error.code)
                        .arg(error.line)
                        .arg(error.column)
                        .arg(error.message);
    return delegate.log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int abortAt = data[size - 1] & 0x7f;
    const int namespaces = data[size - 1] & 0x80;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size - 1));
    bool directOk = false;
    bool threadedOk = false;
    const QStringList direct = eventsOf(bytes, abortAt, -1, namespaces, &directOk);
    const QStringList threaded = eventsOf(bytes, abortAt, 0, namespaces, &threadedOk);
    if (direct != threaded || directOk != threadedOk) {
        for (qsizetype i = 0; i < std::max(direct.size(), threaded.size()); ++i) {
            const QString a = direct.value(i);
            const QString b = threaded.value(i);
            if (a != b) {
                fprintf(stderr, "event %lld differs:\n  direct:   %s\n  threaded: %s\n", (long long)i, qPrintable(a),
                    qPrintable(b));
                break;
            }
        }
        abort();
    }
    return 0;
}
