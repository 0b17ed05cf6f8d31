// The lexical layer of the iCalendar and vCalendar readers: splits a file's
// bytes into unfolded content lines, takes each line apart into name,
// parameters and value, and reports the pieces through the callbacks, which
// do nothing here and are overridden by the readers (task import, holiday
// calendars). Components and properties are plain names to it.
//
// Line grammar: name, then ";"-separated parameters (name "=" values
// separated by ","; a quoted value keeps its quotes and may hold ":", ";"
// and ","), then ":" and the value. Lines end at LF or CR LF; a line end
// followed by a space or tab folds the next line onto this one. Empty lines
// are skipped. A line of more than VLICalMaxLineLength bytes, or any syntax
// error, ends the parse with the exception "InternetCalendarParseException".
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

inline const QString VLInternetCalendarParseException = QStringLiteral("InternetCalendarParseException");

class VLInternetCalendarParser
{
public:
    // Beyond this an unfolded line is refused rather than grown without end.
    static constexpr qsizetype VLICalMaxLineLength = 1 << 20;

    virtual ~VLInternetCalendarParser();

    // Parses every line of the data in order; a last line without a line end
    // counts as well. Throws on the first error; callbacks made before stand.
    void parseData(const QByteArray &data);
    // One unfolded line.
    void parseContentLine(const QByteArray &line);
    // Throws "InternetCalendarParseException" with the message as reason.
    [[noreturn]] static void barf(const QString &message);

protected:
    virtual void beginContentLine(const QString &) { }
    virtual void beginParameter(const QString &) { }
    virtual void parameterValue(const QString &) { }
    virtual void endParameter(const QString &) { }
    // Only for a non-empty value.
    virtual void contentLineValue(const QString &) { }
    virtual void endContentLine(const QString &) { }
};

// The events of a calendar file for its readers (tasks, holidays): tells
// where each line stands among the components and hands on the event's own
// lines, with their names in upper case. Lines of components nested in an
// event (alarms) are not the event's and are not handed on.
class VLICalEventReader : public VLInternetCalendarParser
{
protected:
    // At BEGIN:VEVENT.
    virtual void eventBegins() = 0;
    // A property of the event with a value.
    virtual void eventLine(const QString &upperName, const QString &value) = 0;
    // At the event's END:VEVENT.
    virtual void eventEnds() = 0;

    void beginContentLine(const QString &name) override;
    void contentLineValue(const QString &value) override;
    void endContentLine(const QString &name) override;

private:
    QString m_lineName;
    bool m_inEvent = false;
    int m_nesting = 0;
};
