// The event reader over any bytes, tokenised on the calling thread and on the
// worker thread: both must give the delegate the same events at the same
// positions, on the calling thread, and end in the same error. The last byte
// picks the element or text at which the delegate aborts the parse (0: never),
// so that stops in the middle of a queue of records are covered too, and
// turns namespace processing on.
#include "../platform/XMLEventLogDelegate.h"
#include "VLXMLEventReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <cstdio>
#include <cstdlib>

namespace
{

QStringList eventsOf(const QByteArray &bytes, int abortAt, qint64 threshold, int namespaces, bool *ok)
{
    QStringList log;
    XMLEventLogDelegate delegate;
    delegate.log = &log;
    int events = 0;
    delegate.onEvent = [&events, abortAt](VLXMLEventReader *parser, const QString &, const QString &) {
        if (++events == abortAt)
            parser->abortParsing();
    };
    VLXMLEventReader reader(&delegate);
    reader.setThreadedThreshold(threshold);
    reader.setShouldProcessNamespaces(namespaces != 0);
    *ok = reader.parse(bytes);
    if (delegate.foreignThread) {
        fprintf(stderr, "an event reached the delegate on another thread\n");
        abort();
    }
    const VLXMLParseError &error = reader.parserError();
    log << QStringLiteral("result %1 %2 %3:%4 %5")
               .arg(*ok)
               .arg(error.code)
               .arg(error.line)
               .arg(error.column)
               .arg(error.message);
    return log;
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
