#include "VLStringExtensions.h"

#include "VLTextEncoding.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>

#include <limits>

namespace
{

QChar qualifierCharacter(const QString &qualifier)
{
    return qualifier.isEmpty() ? QLatin1Char('"') : qualifier.at(0);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

bool isNewlineCharacter(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QString getNextCSVLineWithScanPos(const QString &text, qsizetype &scanPos, const QString &qualifier,
    const QString &delimiter, VLCSVLineInfo *info)
{
    const qsizetype n = text.size();
    qsizetype p = qBound<qsizetype>(0, scanPos, n);
    // A blank line is no record: skip it rather than take it for the end, so
    // that one blank line in an import does not drop every line after it.
    while (p < n && isCSVLineEnd(text.at(p)))
        ++p;
    if (info)
        *info = { p, false };
    if (p == n) {
        scanPos = n;
        return QString();
    }

    // The line ends at the line end at or after p; scanPos moves past it.
    const auto lineTo = [&text, &scanPos, n](qsizetype start, qsizetype p) {
        while (p < n && !isCSVLineEnd(text.at(p)))
            ++p;
        const QString line = text.mid(start, p - start);
        if (p < n && text.at(p) == QLatin1Char('\r') && p + 1 < n && text.at(p + 1) == QLatin1Char('\n'))
            ++p;
        scanPos = qMin(p + 1, n);
        return line;
    };

    const QChar q = qualifierCharacter(qualifier);
    const qsizetype start = p;
    bool fieldStart = true;
    while (p < n) {
        const QChar c = text.at(p);
        if (fieldStart && c == q) {
            // As the field splitter reads it: from here to the qualifier that
            // is not doubled.
            qsizetype close = p + 1;
            for (;;) {
                close = text.indexOf(q, close);
                if (close < 0 || close + 1 >= n || text.at(close + 1) != q)
                    break;
                close += 2;
            }
            if (close < 0) {
                if (info)
                    info->unclosed = true;
                return lineTo(start, start);
            }
            p = close + 1;
            fieldStart = false;
            continue;
        }
        if (isCSVLineEnd(c))
            return lineTo(start, p);
        if (!delimiter.isEmpty() && QStringView(text).sliced(p).startsWith(delimiter)) {
            p += delimiter.size();
            fieldStart = true;
            continue;
        }
        fieldStart = false;
        ++p;
    }
    scanPos = n;
    return text.mid(start);
}

QString parseCSVFieldFromStart(
    const QString &line, qsizetype &position, const QString &delimiter, const QString &qualifier)
{
    const qsizetype n = line.size();
    // The field begins after the delimiter, which may be longer than one
    // character.
    const qsizetype first = position < 0 ? 0 : position + std::max<qsizetype>(1, delimiter.size());
    if (first >= n) {
        position = n;
        return QStringLiteral("");
    }

    const QChar q = qualifierCharacter(qualifier);
    if (line.at(first) != q) {
        const qsizetype next = delimiter.isEmpty() ? -1 : line.indexOf(delimiter, first);
        position = next < 0 ? n : next;
        return line.mid(first, position - first);
    }

    if (first == n - 1) {
        position = n;
        return QString(q);
    }
    qsizetype close = -1;
    for (qsizetype i = first + 1; i < n; ++i) {
        if (line.at(i) != q)
            continue;
        if (i + 1 < n && line.at(i + 1) == q) {
            ++i;
            continue;
        }
        close = i;
        break;
    }
    const qsizetype end = close < 0 ? n : close;
    QString field = line.mid(first + 1, end - first - 1);
    field.replace(QString(2, q), QString(q));
    // Whatever follows the closing qualifier is taken as the delimiter.
    position = close < 0 ? n : close + 1;
    return field;
}

namespace
{

// The fields of the line in order, no more than limit of them.
QStringList csvFieldsUpTo(const QString &line, const QString &delimiter, const QString &qualifier, qsizetype limit)
{
    QStringList fields;
    qsizetype position = -1;
    while (position < line.size() && fields.size() < limit)
        fields.append(parseCSVFieldFromStart(line, position, delimiter, qualifier));
    return fields;
}

} // namespace

QStringList extractComponentsWithDelimiter(const QString &line, const QString &delimiter, const QString &qualifier)
{
    return csvFieldsUpTo(line, delimiter, qualifier, std::numeric_limits<qsizetype>::max());
}

std::optional<QStringList> extractExactlyComponentsWithDelimiter(
    const QString &line, const QString &delimiter, const QString &qualifier, qsizetype count)
{
    if (count < 0)
        return std::nullopt;
    QStringList fields = csvFieldsUpTo(line, delimiter, qualifier, count + 1);
    if (fields.size() != count)
        return std::nullopt;
    return fields;
}

QString stringByQuotingAndEscaping(const QString &field, const QString &delimiter, const QString &qualifier)
{
    QChar q = QLatin1Char('"');
    if (qualifier.isEmpty()) {
        // A line break or a quote in an unquoted field would split or garble
        // the record when it is read back (here or by another program).
        const bool plain = (delimiter.isEmpty() || !field.contains(delimiter)) && !field.contains(q)
            && std::none_of(field.cbegin(), field.cend(), isNewlineCharacter);
        if (plain)
            return field;
    } else {
        // The reader only knows the first character as the qualifier.
        q = qualifier.at(0);
    }
    QString quoted = field;
    quoted.replace(q, QString(2, q));
    return q + quoted + q;
}

bool isNullOrEmpty(const QString &string)
{
    return string.isNull() || isEmpty(string);
}

bool isNullOrEmpty(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return true;
    return isNullOrEmpty(value.toString());
}

bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

bool isEmpty(const QString &string)
{
    return std::all_of(string.cbegin(), string.cend(), isBlank);
}

bool stringIsEqualToString(const QString &first, const QString &second, bool caseInsensitive)
{
    if (first.isNull() || second.isNull())
        return first.isNull() && second.isNull();
    return first.compare(second, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

QString stringByRemovingSurroundingWhitespace(const QString &string)
{
    qsizetype begin = 0;
    qsizetype end = string.size();
    while (begin < end && isBlank(string.at(begin)))
        ++begin;
    while (end > begin && isBlank(string.at(end - 1)))
        --end;
    if (begin == 0 && end == string.size())
        return string;
    return string.mid(begin, end - begin);
}

QString stringByReplacing(const QString &string, const QString &target, const QString &replacement)
{
    if (target.isEmpty())
        return string;
    QString result = string;
    return result.replace(target, replacement, Qt::CaseSensitive);
}

bool isValidEmail(const QString &string)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("^.+@([A-Za-z0-9-]+\\.)+[A-Za-z]{2}[A-Za-z]*$")));
    return pattern.match(string).hasMatch();
}

QString stringWithCharacter(quint32 character)
{
    if (character > 0xFFFF)
        return QString();
    return QString(QChar(char16_t(character)));
}

std::optional<QString> stringWithCString(const char *cString, const QString &encodingName)
{
    if (!cString)
        return std::nullopt;
    return VLTextEncoding::decode(QByteArray(cString), encodingName);
}

void removeCharactesInSet(QString &string, const std::function<bool(char32_t)> &inSet)
{
    const QList<uint> codePoints = string.toUcs4();
    QString kept;
    kept.reserve(string.size());
    for (uint codePoint : codePoints) {
        if (!inSet(char32_t(codePoint)))
            kept.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1));
    }
    string = kept;
}

void removeCharactesInSet(QString &string, const QString &characters)
{
    const QList<uint> set = characters.toUcs4();
    removeCharactesInSet(string, [&set](char32_t c) { return set.contains(uint(c)); });
}

QSizeF sizeForWidth(const QString &text, qreal width, qreal height, const QFont &font)
{
    if (text.isEmpty())
        return {};
    // QTextLayout works in 26.6 fixed point: a larger width means "unbounded".
    constexpr qreal unbounded = 1.0e7;
    QTextOption option;
    option.setWrapMode(width >= unbounded ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal lineWidth = qMin(width, unbounded);

    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < normalized.size(); ++i) {
        // The line separator breaks a line within its paragraph; QTextLayout
        // handles it itself.
        if (isNewlineCharacter(normalized.at(i)) && normalized.at(i) != QChar::LineSeparator) {
            paragraphs.append(normalized.mid(start, i - start));
            start = i + 1;
        }
    }
    // A final line break opens no further line.
    if (start < normalized.size())
        paragraphs.append(normalized.mid(start));

    qreal usedWidth = 0;
    qreal y = 0;
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        bool full = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            if (y + line.height() > height) {
                full = true;
                break;
            }
            line.setPosition(QPointF(0, y));
            y += line.height();
            usedWidth = qMax(usedWidth, line.naturalTextWidth());
        }
        layout.endLayout();
        if (full)
            break;
    }
    return QSizeF(usedWidth, y);
}

qreal heightForWidth(const QString &text, qreal width, const QFont &font)
{
    return sizeForWidth(text, width, std::numeric_limits<qreal>::max(), font).height();
}

qreal widthForHeight(const QString &text, qreal height, const QFont &font)
{
    return sizeForWidth(text, std::numeric_limits<qreal>::max(), height, font).width();
}

QString stringByRemovingWhitespace(const QString &string)
{
    return stringByReplacing(string, QStringLiteral(" "), QString());
}

QString sanitizeFileNameString(const QString &string)
{
    QString result = string;
    removeCharactesInSet(result, QStringLiteral("/\\?%*|\"<>"));
    return result;
}

QString saveFilename(const QString &string)
{
    return sanitizeFileNameString(string).left(230);
}

QString commandKeyIndicatorString()
{
    return stringWithCharacter(0x2318);
}

QString alternateKeyIndicatorString()
{
    return stringWithCharacter(0x2325);
}

QString shiftKeyIndicatorString()
{
    return stringWithCharacter(0x21E7);
}
