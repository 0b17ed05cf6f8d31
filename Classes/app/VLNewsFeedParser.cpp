#include "VLNewsFeedParser.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <algorithm>

namespace
{

struct NewsZoneName {
    const char *name;
    const char *offset;
};

// The zone names RFC 822 allows besides numeric offsets; Qt's parser only
// takes the offsets.
const NewsZoneName newsZoneNames[] = {
    {"UT", "+0000"},  {"GMT", "+0000"}, {"Z", "+0000"},   {"EST", "-0500"}, {"EDT", "-0400"},
    {"CST", "-0600"}, {"CDT", "-0500"}, {"MST", "-0700"}, {"MDT", "-0600"}, {"PST", "-0800"},
    {"PDT", "-0700"},
};

QString newsZoneOffset(const QString &zone)
{
    const QString upper = zone.toUpper();
    for (const NewsZoneName &row : newsZoneNames) {
        if (upper == QLatin1String(row.name))
            return QLatin1String(row.offset);
    }
    // Military zones are ambiguous (their signs were published wrongly), so
    // RFC 2822 reads them as no zone information, i.e. GMT.
    if (upper.size() == 1 && upper.at(0).isLetter() && upper != QLatin1String("J"))
        return QStringLiteral("+0000");
    return {};
}

} // namespace

QDateTime VLNewsFeedParser::dateFromString(const QString &text)
{
    // Day, month name, year, hours:minutes[:seconds], optional zone. Feeds put
    // wrong day names on dates often enough that the name is not held against
    // the date.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(?:[A-Za-z]{3,9}\\s*,\\s*)?(\\d{1,2})\\s+([A-Za-z]{3})[A-Za-z]*\\s+(\\d{2,4})\\s+"
        "(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([+-]\\d{4}|[A-Za-z]{1,5})?\\s*(?:\\(.*\\))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    static const char *const months[]
        = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString monthName = match.captured(2).toLower();
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (monthName == QLatin1String(months[i]))
            month = i + 1;
    }
    if (month == 0)
        return {};
    int year = match.captured(3).toInt();
    // Two- and three-digit years as RFC 2822's obsolete syntax reads them.
    if (match.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    else if (match.captured(3).size() == 3)
        year += 1900;
    const QDate day(year, month, match.captured(1).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).isEmpty() ? 0 : match.captured(6).toInt());
    if (!day.isValid() || !time.isValid())
        return {};

    QString zone = match.captured(7);
    if (!zone.isEmpty() && zone.at(0).isLetter()) {
        zone = newsZoneOffset(zone);
        if (zone.isEmpty())
            return {};
    }
    int offsetSeconds = 0;
    if (!zone.isEmpty()) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(3, 2).toInt();
        if (hours > 23 || minutes > 59)
            return {};
        offsetSeconds = (hours * 60 + minutes) * 60 * (zone.at(0) == QLatin1Char('-') ? -1 : 1);
    }
    return QDateTime(day, time, QTimeZone(offsetSeconds)).toUTC();
}

bool VLNewsFeedParser::parse(const QByteArray &data, QList<VLNewsFeedItem> *items, QString *errorText)
{
    static const QString path[] = {QStringLiteral("rss"), QStringLiteral("channel"), QStringLiteral("item")};
    QList<VLNewsFeedItem> found;
    QXmlStreamReader reader(data);
    // Elements open along the way from the root, and how many of them still
    // lie on /rss/channel/item.
    int depth = 0;
    int matched = 0;
    QVariantMap entries;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 3 && matched == 3) {
                // A child of an item: its whole text, trimmed, or for the
                // publication date the parsed moment (left out when it does
                // not parse).
                const QString name = reader.qualifiedName().toString();
                const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                if (reader.hasError())
                    break;
                if (name.compare(QLatin1String("pubDate"), Qt::CaseInsensitive) == 0) {
                    const QDateTime moment = dateFromString(text);
                    if (moment.isValid())
                        entries.insert(name, moment);
                    else
                        entries.remove(name);
                } else {
                    entries.insert(name, text.trimmed());
                }
                continue;
            }
            if (depth < 3 && matched == depth && reader.qualifiedName() == path[depth])
                ++matched;
            ++depth;
            if (depth == 3 && matched == 3)
                entries.clear();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 3 && matched == 3 && !entries.isEmpty())
                found.append(VLNewsFeedItem(entries));
            if (matched == depth)
                --matched;
            --depth;
        }
    }
    if (reader.hasError()) {
        if (errorText) {
            *errorText = QStringLiteral("%1 (line %2, column %3)")
                             .arg(reader.errorString())
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber());
        }
        return false;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const VLNewsFeedItem &a, const VLNewsFeedItem &b) { return a.date > b.date; });
    if (items)
        *items = found;
    return true;
}
