#include "VLVCard.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLStringExtensions.h"

namespace
{

// The value's parts between unescaped separators, each unescaped. Escapes
// are "\\", "\,", "\;" and "\n" (a line break); a lone backslash stays.
QStringList splitUnescaped(const QString &value, QChar separator)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(i + 1);
            if (next == u'n' || next == u'N') {
                current.append(u'\n');
                ++i;
                continue;
            }
            if (next == u'\\' || next == u',' || next == u';' || next == u':') {
                current.append(next);
                ++i;
                continue;
            }
        }
        if (c == separator) {
            parts.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    parts.append(current);
    return parts;
}

QString unescaped(const QString &value)
{
    return splitUnescaped(value, QChar()).join(QString());
}

// Part i of a list, or the empty text when the list is shorter.
QString partAt(const QStringList &parts, qsizetype index)
{
    return index < parts.size() ? parts.at(index) : QString();
}

bool hasPrefix(const QString &line, const char *prefix)
{
    return line.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The unfolded lines of the first card of the text, from its BEGIN line, and
// the index of its END line; the key of "VLErrorStrings" that says why the
// text holds no readable card (end then indexes the malformed line).
QString cardLines(const QString &vCardData, QStringList *lines, qsizetype *end)
{
    *end = -1;
    const qsizetype begin = vCardData.indexOf(QLatin1String("BEGIN:VCARD"), 0, Qt::CaseInsensitive);
    if (vCardData.isEmpty() || begin < 0)
        return QStringLiteral("VLVCardNoCard");
    // Lines end at line feeds (a carriage return before one belongs to the
    // line break); a line that starts with a blank or a tab continues the one
    // before it.
    for (QString line : vCardData.mid(begin).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!lines->isEmpty() && (line.startsWith(u' ') || line.startsWith(u'\t')))
            lines->last().append(line.mid(1));
        else
            lines->append(line);
    }
    for (qsizetype i = 1; i < lines->size(); ++i) {
        if (lines->at(i).trimmed().compare(QLatin1String("END:VCARD"), Qt::CaseInsensitive) == 0) {
            *end = i;
            break;
        }
    }
    if (*end < 0)
        return QStringLiteral("VLVCardNoEnd");
    for (qsizetype i = 1; i < *end; ++i) {
        if (!lines->at(i).trimmed().isEmpty() && !lines->at(i).contains(u':')) {
            *end = i;
            return QStringLiteral("VLVCardMalformedLine");
        }
    }
    return QString();
}

} // namespace

QString VLVCard::representationOfResource(const VLResource &resource)
{
    QString card = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    card += QStringLiteral("FN:%1\r\n").arg(vCardEscapedString(resource.name()));
    if (!resource.emailAddress().isEmpty())
        card += QStringLiteral("EMAIL:%1\r\n").arg(vCardEscapedString(resource.emailAddress()));
    const auto part = [](const QString &value) {
        return value.isEmpty() ? QStringLiteral(";") : QStringLiteral(";%1").arg(vCardEscapedString(value));
    };
    QString address = QStringLiteral(";");
    address += part(resource.street());
    address += part(resource.city());
    address += QStringLiteral(";");
    address += part(resource.zip());
    if (!resource.country().isEmpty())
        address += QStringLiteral(";%1").arg(vCardEscapedString(resource.country()));
    card += QStringLiteral("ADR:%1\r\n").arg(address);
    card += QStringLiteral("END:VCARD");
    return card;
}

std::shared_ptr<VLResource> VLVCard::resourceFromCard(VLProject *project, const QString &vCardData, QString *error)
{
    const auto refuse = [error](const QString &key, const QString &detail = QString()) {
        if (error) {
            *error = VLErrorText(key);
            if (!detail.isEmpty())
                *error += QStringLiteral(" \"%1\"").arg(detail);
        }
        return std::shared_ptr<VLResource>();
    };
    QStringList lines;
    qsizetype end = -1;
    if (const QString problem = cardLines(vCardData, &lines, &end); !problem.isEmpty())
        return refuse(problem, problem == QLatin1String("VLVCardMalformedLine") ? lines.value(end) : QString());

    auto resource = std::make_shared<VLResource>(project);
    bool nameFromN = false;
    bool emailTaken = false;
    bool phoneTaken = false;
    bool company = false;
    QString organisation;
    for (qsizetype i = 1; i < end; ++i) {
        const QString &line = lines.at(i);
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        // Everything after the property's colon: a value may hold colons
        // itself (a URL, a time).
        const QString value = line.mid(colon + 1);
        if (hasPrefix(line, "FN:")) {
            if (!nameFromN)
                resource->setName(unescaped(value));
        } else if (hasPrefix(line, "N;") || hasPrefix(line, "N:")) {
            const QStringList parts = splitUnescaped(value, u';');
            const QString name = stringByRemovingSurroundingWhitespace(
                QStringLiteral("%1 %2").arg(stringByRemovingSurroundingWhitespace(partAt(parts, 1)),
                    stringByRemovingSurroundingWhitespace(partAt(parts, 0))));
            // A card whose structured name is empty keeps its formatted name.
            if (!name.isEmpty()) {
                resource->setName(name);
                nameFromN = true;
            }
        } else if (hasPrefix(line, "EMAIL;") || hasPrefix(line, "EMAIL:")) {
            if (!emailTaken) {
                resource->setEmailAddress(stringByRemovingSurroundingWhitespace(unescaped(value)));
                emailTaken = true;
            }
        } else if (hasPrefix(line, "TEL;") || hasPrefix(line, "TEL:")) {
            if (!phoneTaken) {
                resource->setPhone(stringByRemovingSurroundingWhitespace(unescaped(value)));
                phoneTaken = true;
            }
        } else if (hasPrefix(line, "ADR;") || hasPrefix(line, "ADR:")) {
            const QStringList parts = splitUnescaped(value, u';');
            resource->setStreet(stringByRemovingSurroundingWhitespace(partAt(parts, 2)));
            resource->setCity(stringByRemovingSurroundingWhitespace(partAt(parts, 3)));
            resource->setZip(stringByRemovingSurroundingWhitespace(partAt(parts, 5)));
            resource->setCountry(stringByRemovingSurroundingWhitespace(partAt(parts, 6)));
        } else if (hasPrefix(line, "X-ABShowAs:COMPANY")) {
            company = true;
        } else if (hasPrefix(line, "ORG:")) {
            organisation = partAt(splitUnescaped(value, u';'), 0);
        }
    }
    if (company && !isNullOrEmpty(organisation))
        resource->setName(organisation);
    if (error)
        error->clear();
    return resource;
}

QStringList VLVCard::cardsOfText(const QString &text, qsizetype maxCards)
{
    QStringList cards;
    qsizetype from = 0;
    while (cards.size() < maxCards) {
        const qsizetype begin = text.indexOf(QLatin1String("BEGIN:VCARD"), from, Qt::CaseInsensitive);
        if (begin < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1String("END:VCARD"), begin, Qt::CaseInsensitive);
        if (end < 0)
            break;
        from = end + 9;
        cards.append(text.mid(begin, from - begin));
    }
    return cards;
}

std::optional<VLContactPerson> VLVCard::personOfCard(const QString &card)
{
    QStringList lines;
    qsizetype end = -1;
    if (!cardLines(card, &lines, &end).isEmpty())
        return std::nullopt;
    VLContactPerson person;
    QString formattedName;
    for (qsizetype i = 1; i < end; ++i) {
        const QString &line = lines.at(i);
        const QString value = line.mid(line.indexOf(u':') + 1);
        if (hasPrefix(line, "N;") || hasPrefix(line, "N:")) {
            const QStringList parts = splitUnescaped(value, u';');
            person.lastName = stringByRemovingSurroundingWhitespace(partAt(parts, 0));
            person.firstName = stringByRemovingSurroundingWhitespace(partAt(parts, 1));
        } else if (hasPrefix(line, "ORG:") || hasPrefix(line, "ORG;")) {
            person.organisation = stringByRemovingSurroundingWhitespace(partAt(splitUnescaped(value, u';'), 0));
        } else if (hasPrefix(line, "X-ABShowAs:COMPANY") || (hasPrefix(line, "KIND:") && value.trimmed().compare(QLatin1String("org"), Qt::CaseInsensitive) == 0)) {
            person.showsAsCompany = true;
        } else if (hasPrefix(line, "FN:") || hasPrefix(line, "FN;")) {
            formattedName = stringByRemovingSurroundingWhitespace(unescaped(value));
        }
    }
    // A card without a structured name is listed by its formatted name.
    if (person.lastName.isEmpty() && person.firstName.isEmpty())
        person.lastName = formattedName;
    // The card as it came: read again, it gives the same person.
    person.vCard = card;
    return person;
}
