// What a task, resource or assignment keeps while the Microsoft Project XML
// reader hands it the events of its own element: the text and CDATA of the
// child being read, the <ExtendedAttribute> and <TimephasedData> children it
// is inside, the <Baseline> that reads itself meanwhile, and the reader to
// give the events back to at the element's end. The entity makes one at
// setXmlParser() and drops it when its element ends, so that entities not
// being read carry nothing of it.
#pragma once

#include "VLDateTime.h"
#include "VLXMLParserDelegate.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class VLBaseline;
class VLResourceAvailabilityItem;
class VLResourceCostRateTableItem;
class VLXMLEventReader;
class VLXMLTimephaseDataItem;

class VLXMLElementReader
{
public:
    explicit VLXMLElementReader(VLXMLParserDelegate *xmlParser)
        : m_xmlParser(xmlParser)
    {
    }

    VLXMLParserDelegate *xmlParser() const { return m_xmlParser; }

    // Character data of the current child; CDATA is kept apart.
    void appendCharacters(const QString &string) { m_text += string; }
    void appendCDATA(const QString &string)
    {
        m_cdata += string;
        m_hadCDATA = true;
    }
    // The child's text without surrounding white space.
    QString value() const { return m_text.trimmed(); }
    // The CDATA section when the child had one, else the trimmed text.
    QString valueWithCDATA() const { return m_hadCDATA ? m_cdata : value(); }
    void clearValue();

    // The children every entity shares. startChild answers YES when it
    // handled the start: a <Baseline> (made by makeBaseline, given owner as
    // the delegate to return to) becomes the parser's delegate, a
    // <TimephasedData> starts a record, an <ExtendedAttribute> is skipped.
    bool startChild(VLXMLEventReader *parser, const QString &elementName, VLXMLParserDelegate *owner,
        const std::function<std::shared_ptr<VLBaseline>()> &makeBaseline);
    enum class EndResult {
        Value, // a value element of the entity itself: the entity reads value()
        Consumed, // handled here
        TimephasedData, // a record is complete: the entity files takeTimephasedItem()
    };
    EndResult endChild(const QString &elementName);
    std::shared_ptr<VLXMLTimephaseDataItem> takeTimephasedItem();
    bool inTimephasedData() const { return m_timephasedItem != nullptr; }

    // Gives the events back to the document reader and lets it handle the
    // entity's end element next.
    void giveBack(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) const;
    void reportError(VLXMLEventReader *parser, const VLXMLParseError &error) const;
    // A value the schedule cannot work with (a negative work, a percentage
    // above 100, ...): reported to the document reader as an error naming
    // the element, the kind of value and the line, so that the file is
    // refused as a whole instead of being loaded with it.
    static constexpr int ValueOutOfRange = -100;

    // Files a TimephasedData element of a baseline kind into that baseline's
    // distribution: types first and first + 1 carry baseline 0's work and
    // cost, blockBase + 6k and blockBase + 6k + 1 those of baseline k (1 to
    // 10). Other types are left alone.
    static void fileBaselineTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item, qint64 type,
        qint64 first, qint64 blockBase, const std::function<VLBaseline *(quint64)> &baselineAtIndex);
    void rejectValue(
        VLXMLEventReader *parser, const QString &elementName, const QString &text, const QString &kind) const;
    // A date child: none for an empty text and for the date files write for
    // "no date" (1984-01-01 00:00); a text that is no date, or a date outside
    // 1900 to 2200, is rejected (and gives none), since a schedule reaching
    // that far would lay out days by the million.
    std::optional<VLDateTime> date(VLXMLEventReader *parser, const QString &elementName) const;

    // ---- Task ----
    // Depth of <Project> elements nested in a task (a subproject's copy).
    int subProjectDepth = 0;
    bool hadStart = false;
    bool hadFinish = false;
    bool hadDuration = false;

    // ---- Resource ----
    std::shared_ptr<VLResourceAvailabilityItem> availabilityItem;
    std::shared_ptr<VLResourceCostRateTableItem> costRateItem;
    // The tables are emptied at the first <Rates> only, so that a file that
    // gives each table its own <Rates> element keeps all of them.
    bool hadRates = false;

    // ---- Assignment ----
    double loadedUnits = 0.0;
    qint32 loadedContour = 0;

private:
    VLXMLParserDelegate *m_xmlParser = nullptr; // not owned
    QString m_text;
    QString m_cdata;
    bool m_hadCDATA = false;
    bool m_inExtendedAttribute = false;
    std::shared_ptr<VLXMLTimephaseDataItem> m_timephasedItem;
    std::shared_ptr<VLBaseline> m_baseline;
};
