// Writes the lines of one Microsoft Project XML element: every child on a
// line of its own (start tag, value, end tag), lines ending in CR LF, each
// nesting level indented by two more spaces. The task, resource and
// assignment writers build their elements with it.
//
// Every text value goes through xmlEscapedString, so that no content of the
// model (a "]]>", a "<", a control character) can end an element early or
// smuggle markup into the file; line breaks survive as character references.
#pragma once

#include "VLCommons.h"
#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

class VLBaseline;
class VLEntry;

// The values of a document appended to its text in place, without a string
// of their own each: the export writes millions of them. Each writes exactly
// what the general conversion named beside it gives (VLCommons), to which
// the rare value it does not handle itself is left.
namespace VLXMLText
{

inline void appendInteger(QString &out, qint64 number)
{
    char digits[24];
    char *end = digits + sizeof digits;
    char *first = end;
    // Negated digit by digit, so that the smallest value needs no special case.
    const bool negative = number < 0;
    do {
        const qint64 digit = number % 10;
        *--first = char('0' + (negative ? -digit : digit));
        number /= 10;
    } while (number != 0);
    if (negative)
        *--first = '-';
    out.append(QLatin1StringView(first, end));
}

// xmlDateTimeString: "2024-01-08T08:00:00"; nothing for no date.
void appendDateTime(QString &out, VLDateTime date);
// xmlDurationString: "PT8H30M0S".
void appendDuration(QString &out, qint64 minutes);
// xmlFractionalDurationString: whole minutes as xmlDurationString, with
// seconds to two decimals otherwise.
void appendFractionalDuration(QString &out, double minutes);

} // namespace VLXMLText

class VLXMLElementWriter
{
public:
    // Appends to out; the element's own tags stand at indentation.
    VLXMLElementWriter(QString *out, const QString &indentation)
        : m_out(out)
        , m_indentation(indentation)
    {
    }

    static bool isSet(VLDateTime date) { return date != nullDate && date != lastDate; }
    // Money in hundredths, rounded to the nearest cent and keeping its sign:
    // cutting 1.15 * 100 would write 114 and lose a cent at every round trip.
    static qint64 cents(double amount)
    {
        if (!std::isfinite(amount))
            return 0;
        const double hundredths = std::round(amount * 100.0);
        if (hundredths >= double(std::numeric_limits<qint64>::max()))
            return std::numeric_limits<qint64>::max();
        if (hundredths <= double(std::numeric_limits<qint64>::min()))
            return std::numeric_limits<qint64>::min();
        return qint64(hundredths);
    }
    // Variances and the like are written as the value times 1000, cut to an integer.
    static qint64 thousandths(double value)
    {
        if (!std::isfinite(value))
            return 0;
        return qint64(std::clamp(value * 1000.0, -9.0e18, 9.0e18));
    }

    // Whether a <Baseline> element is written for the baseline: as long as
    // it holds anything. One read from a file may carry only a cost or a
    // work and no dates; dropping it would lose it at the next round trip.
    static bool baselineHoldsValues(const VLBaseline &baseline);

    // Start tag of a nested element; its children go two spaces further in.
    void begin(QLatin1StringView name)
    {
        line();
        m_out->append(u'<');
        m_out->append(name);
        m_out->append(QLatin1StringView(">\r\n"));
        m_indentation.append(QLatin1StringView("  "));
    }
    void end(QLatin1StringView name)
    {
        m_indentation.chop(2);
        line();
        m_out->append(QLatin1StringView("</"));
        m_out->append(name);
        m_out->append(QLatin1StringView(">\r\n"));
    }
    // A value that is already valid character data.
    void value(QLatin1StringView name, const QString &raw)
    {
        open(name);
        m_out->append(raw);
        close(name);
    }
    void empty(QLatin1StringView name)
    {
        line();
        m_out->append(u'<');
        m_out->append(name);
        m_out->append(QLatin1StringView("/>\r\n"));
    }
    void text(QLatin1StringView name, const QString &text) { value(name, xmlEscapedString(text)); }
    void integer(QLatin1StringView name, qint64 number)
    {
        open(name);
        VLXMLText::appendInteger(*m_out, number);
        close(name);
    }
    void flag(QLatin1StringView name, bool on)
    {
        open(name);
        m_out->append(on ? u'1' : u'0');
        close(name);
    }
    void decimal(QLatin1StringView name, double number, int decimals = 2)
    {
        value(name, QString::number(std::isfinite(number) ? number : 0.0, 'f', decimals));
    }
    // A rate or an amount: two decimals when that is exact, else every digit
    // the number needs, so that a rate per minute of a day, week or year
    // rate comes back unchanged.
    void amount(QLatin1StringView name, double number)
    {
        if (!std::isfinite(number))
            number = 0.0;
        const QString cents = QString::number(number, 'f', 2);
        value(name, cents.toDouble() == number ? cents : QString::number(number, 'f', QLocale::FloatingPointShortest));
    }
    // Written even without a date (then with an empty value).
    void date(QLatin1StringView name, VLDateTime date)
    {
        open(name);
        if (isSet(date))
            VLXMLText::appendDateTime(*m_out, date);
        close(name);
    }
    void dateWhenSet(QLatin1StringView name, VLDateTime date)
    {
        if (isSet(date))
            this->date(name, date);
    }
    void duration(QLatin1StringView name, qint64 minutes)
    {
        open(name);
        VLXMLText::appendDuration(*m_out, minutes);
        close(name);
    }
    void work(QLatin1StringView name, double minutes)
    {
        open(name);
        VLXMLText::appendFractionalDuration(*m_out, std::isfinite(minutes) ? minutes : 0.0);
        close(name);
    }
    void cost(QLatin1StringView name, double amount) { integer(name, cents(amount)); }
    // Text produced elsewhere with its own indentation (links, timephased data).
    void append(const QString &lines) { m_out->append(lines); }

    // A <Baseline> element for each baseline of the entity that holds values,
    // by number: its <Number>, then the children fields writes for it.
    // Answers the baselines written, in that order.
    QList<const VLBaseline *> baselines(
        const VLEntry &entity, const std::function<void(const VLBaseline &baseline)> &fields);
    // The <TimephasedData> elements of the written baselines that have a
    // distribution holding work or cost, for the owner of that UID (a
    // VLTimephasedDataXMLElement request type names the kind of owner).
    void baselineTimephasedData(const QList<const VLBaseline *> &written, quint64 ownerUID, int requestType);
    // The indentation of the children written next.
    QString childIndentation() const { return m_indentation; }

private:
    void line() { m_out->append(m_indentation); }
    // The start tag of a value on a line of its own, and its end tag.
    void open(QLatin1StringView name)
    {
        line();
        m_out->append(u'<');
        m_out->append(name);
        m_out->append(u'>');
    }
    void close(QLatin1StringView name)
    {
        m_out->append(QLatin1StringView("</"));
        m_out->append(name);
        m_out->append(QLatin1StringView(">\r\n"));
    }

    QString *m_out;
    QString m_indentation;
};
