// The <Calendar> element of MS Project XML and its <WeekDay> elements:
// written from a calendar, and read into one as the delegate the document's
// reader hands the parse to at <Calendar>; the reader gets it back at
// </Calendar>, and parse errors go to it as well.
//
// A calendar's days are its own state (day types, intervals, the base
// calendar's UID as read), so the element is a friend of VLCalendar and
// VLCalendarWeekday; everything read is checked as the archive checks it.
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QString>

#include <memory>

class VLCalendar;
class VLCalendarWeekday;

class VLCalendarXMLElement : public VLXMLParserDelegate
{
public:
    // Reads into the calendar, which must outlive the element; owner gets
    // the parse back at </Calendar>.
    VLCalendarXMLElement(VLCalendar &calendar, VLXMLParserDelegate *owner);
    ~VLCalendarXMLElement() override;

    // The <Calendar> element at the indentation, lines ending in CR LF.
    static QString xmlRepresentation(const VLCalendar &calendar, const QString &indentation);
    // A <WeekDay> element at the indentation, lines ending in CR LF.
    static QString xmlRepresentation(const VLCalendarWeekday &day, const QString &indentation);
    // The UID written for the calendar. Resource calendars are numbered
    // after the project's base calendars so that the two never collide.
    static qint64 xmlUID(const VLCalendar &calendar);

    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override;
    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override;
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView string) override;
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override;

private:
    class WeekdayElement;
    // A day read whole: it becomes a weekday of the calendar's week or one
    // of its exception ranges; other day types are dropped.
    void dayDidEnd(VLCalendarWeekday &day);

    VLCalendar &m_calendar;
    VLXMLParserDelegate *m_owner = nullptr;
    QString m_text;
    // The <WeekDay> being read, and the one read last: an element's own
    // event is still on its way out when it hands its day over.
    std::unique_ptr<WeekdayElement> m_day;
    std::unique_ptr<WeekdayElement> m_endedDay;
};
