// Writing iCalendar content lines: what the export and the shared
// calendars write alike.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A content line ended by CR LF, folded so that no line is longer than 75
// octets; a fold never splits a UTF-8 sequence.
void icalFormatAppendLine(QByteArray &out, const QString &line);
// A TEXT value: backslash, ";", "," and line breaks escaped; a tab is a
// character of the text and stays; other control characters have no
// place in a content line and are dropped.
QString icalFormatText(const QString &text);
