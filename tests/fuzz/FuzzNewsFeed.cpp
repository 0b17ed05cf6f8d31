// The news feed as it arrives from the network: read whole or refused, its
// items in date order (date 0 for dates that do not parse), and every date
// text either a moment or nothing.
#include "VLNewsFeedParser.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QList<VLNewsFeedItem> items;
    QString error;
    const bool read = VLNewsFeedParser::parse(bytes, &items, &error);
    if (!read && error.isEmpty()) {
        fprintf(stderr, "refused without a reason\n");
        abort();
    }
    if (!read && !items.isEmpty()) {
        fprintf(stderr, "a refused feed left items\n");
        abort();
    }
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items[i - 1].date < items[i].date) {
            fprintf(stderr, "items out of date order at %lld\n", static_cast<long long>(i));
            abort();
        }
    }
    // The same bytes as a date on their own.
    const QDateTime moment = VLNewsFeedParser::dateFromString(QString::fromUtf8(bytes.left(256)));
    if (moment.isValid() && moment.timeSpec() != Qt::UTC) {
        fprintf(stderr, "a date not in UTC\n");
        abort();
    }
    return 0;
}
