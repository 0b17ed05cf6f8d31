// The delegate that reads the Microsoft Project XML element of a task,
// resource or assignment for its element reader (VLXMLElementOwner): it keeps
// the text and CDATA of the child being read, skips <ExtendedAttribute>
// children, collects <TimephasedData> records, reads a <Baseline> into a
// fresh baseline of the entity, hands each value child to the owner's value
// hook and, at the owner's end element, lets the owner finish and gives the
// events back to the reader that handed them over. The owner takes one at
// beginElement() and lets go of it at its element's end.
#pragma once

#include "VLBaselineXMLElement.h"
#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLXMLParserDelegate.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <string>

class VLBaseline;
class VLXMLEventReader;
class VLXMLTimephaseDataItem;

class VLXMLElementOwner;

class VLXMLElementReader : public VLXMLParserDelegate
{
public:
    VLXMLElementReader(VLXMLParserDelegate *xmlParser, VLXMLElementOwner *owner)
        : m_xmlParser(xmlParser)
        , m_owner(owner)
    {
    }

    VLXMLParserDelegate *xmlParser() const { return m_xmlParser; }
    // Readies the reader for another element as if it were new; only the
    // room of its text buffer is kept.
    void reuse(VLXMLParserDelegate *xmlParser, VLXMLElementOwner *owner);

    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override;
    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override;
    // Character data of the current child; CDATA is kept apart.
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView string) override;
    void parserFoundCDATA(VLXMLEventReader *parser, QStringView string) override;
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override;

    // The child's text without surrounding white space; the view is valid
    // until the next event.
    QStringView valueView() const { return trimmedXMLValue(QStringView(m_text.data(), qsizetype(m_text.size()))); }
    QString value() const { return valueView().toString(); }
    // The CDATA section when the child had one, else the trimmed text.
    QString valueWithCDATA() const { return m_hadCDATA ? m_cdata : value(); }
    void clearValue();

    void reportError(VLXMLEventReader *parser, const VLXMLParseError &error) const;
    // A value the schedule cannot work with (a negative work, a percentage
    // above 100, ...): reported to the document reader as an error naming
    // the element, the kind of value and the line, so that the file is
    // refused as a whole instead of being loaded with it.
    static constexpr int ValueOutOfRange = -100;

    void rejectValue(VLXMLEventReader *parser, const QString &elementName, QStringView text, const QString &kind) const;
    // A date child: none for an empty text and for the date files write for
    // "no date" (1984-01-01 00:00); a text that is no date, or a date outside
    // 1900 to 2200, is rejected (and gives none), since a schedule reaching
    // that far would lay out days by the million.
    std::optional<VLDateTime> date(VLXMLEventReader *parser, const QString &elementName) const;

    // Depth of <Project> elements nested in a task (a subproject's copy):
    // their text is not kept.
    int subProjectDepth = 0;

private:
    // The children every entity shares; YES when the start was one of them.
    bool startSharedChild(VLXMLEventReader *parser, const QString &elementName);
    enum class EndResult {
        Value, // a value element of the entity itself
        Consumed, // handled here
        TimephasedData, // a record is complete
    };
    EndResult endSharedChild(const QString &elementName);

    VLXMLParserDelegate *m_xmlParser = nullptr; // not owned
    VLXMLElementOwner *m_owner = nullptr; // owns this reader
    // Emptied, never released, while the element is read: the texts are
    // short and many, and a plain buffer appends without Qt's bookkeeping.
    std::u16string m_text;
    QString m_cdata;
    bool m_hadCDATA = false;
    bool m_inExtendedAttribute = false;
    std::shared_ptr<VLXMLTimephaseDataItem> m_timephasedItem;
    // The <Baseline> being read, and its reader.
    std::shared_ptr<VLBaseline> m_baseline;
    VLBaselineXMLElement m_baselineReader;
};

// The value child that has just ended, as the entity readers take it: its
// text read as a number, a flag or a date, with the checks they share. A
// value the schedule cannot work with is reported to the document reader
// (VLXMLElementReader::rejectValue, naming the kind of value) and gives none.
class VLXMLChildValue
{
public:
    // The longest duration, work or delay a file may give: the longest a
    // plan holds.
    static constexpr double MaximumMinutes = VLMaximumMinutes;

    VLXMLChildValue(const VLXMLElementReader &reader, VLXMLEventReader *parser, const QString &elementName)
        : m_reader(reader)
        , m_parser(parser)
        , m_elementName(elementName)
        , m_text(reader.valueView())
    {
    }

    QStringView text() const { return m_text; }
    // The leading whole number; 0 for a text that does not start with one.
    qint64 integer() const;
    bool flag() const { return m_text == u"1"; }
    std::optional<VLDateTime> date() const { return m_reader.date(m_parser, m_elementName); }

    void reject(const char *kind) const;
    std::optional<qint64> inRange(qint64 value, qint64 low, qint64 high, const char *kind) const
    {
        if (value >= low && value <= high)
            return value;
        reject(kind);
        return std::nullopt;
    }
    std::optional<qint64> percent() const { return inRange(integer(), 0, 100, "percentage"); }
    // A finite number divided by divisor; negative ones only when allowed.
    std::optional<double> number(const char *kind, bool allowNegative, double divisor = 1.0) const;
    // Money, which the file gives in cents.
    std::optional<double> cost() const { return number("cost", true, 100.0); }
    // A duration or work in minutes, fractions kept: none below zero or
    // above maximum (the longest duration; work may run to VLMaximumWork).
    std::optional<double> minutes(const char *kind, double maximum = MaximumMinutes) const;
    // A delay, which the file gives in tenths of minutes, in whole minutes.
    std::optional<qint64> delay() const
    {
        return inRange(integer() / 10, -qint64(MaximumMinutes), qint64(MaximumMinutes), "delay");
    }

private:
    const VLXMLElementReader &m_reader;
    VLXMLEventReader *m_parser;
    const QString &m_elementName;
    QStringView m_text;
};
