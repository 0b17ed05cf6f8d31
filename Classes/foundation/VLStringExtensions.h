// Text helpers: the delimited-text format of imports, exports and paste
// (reading one logical line, splitting it into fields, quoting a field),
// emptiness tests and trimming, decoding C strings, and measuring laid-out
// text.
#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QFont;
class QVariant;

// Line feed, vertical tab, form feed, carriage return, next line (U+0085),
// line separator (U+2028) and paragraph separator (U+2029).
bool isNewlineCharacter(QChar c);

// Delimited text. The qualifier's first character counts; a null or empty
// qualifier means the double quote. A field that begins with the qualifier
// is qualified: it may hold delimiters and line breaks, and a doubled
// qualifier inside it stands for one. A qualifier anywhere else in a field
// is an ordinary character.
//
// Lines end at a carriage return, a line feed, or the two together. Other
// separators (U+2028, U+2029, U+0085, vertical tab, form feed) are text:
// spreadsheets write them inside fields unquoted.
inline bool isCSVLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// What getNextCSVLineWithScanPos tells of the line it read.
struct VLCSVLineInfo {
    // Where the line begins in the text, after the blank lines skipped.
    qsizetype start = 0;
    // A qualified field of the line is not closed before the end of the
    // text. The line given is then only the text up to the next line end,
    // and the reading goes on after it: a stray qualifier costs its own line
    // rather than every line after it.
    bool unclosed = false;
};

// The next logical line from scanPos on, without its line end, or a null text
// at the end of the text; scanPos moves to the start of the following line.
// Blank lines are skipped, and a carriage return with a line feed is one
// line end. The delimiter tells where fields begin.
QString getNextCSVLineWithScanPos(const QString &text, qsizetype &scanPos, const QString &qualifier,
    const QString &delimiter, VLCSVLineInfo *info = nullptr);
// The fields of one line in order, every one of them: the readers bound a
// line's length, not its number of fields. An empty line gives one empty
// field; a delimiter at the end a final empty one.
QStringList extractComponentsWithDelimiter(const QString &line, const QString &delimiter, const QString &qualifier);
// The fields of one line when it has exactly count of them, else none. The
// splitting stops one field past the count, so that a line of a million
// fields read against a mapping of ten costs what a line of eleven does.
std::optional<QStringList> extractExactlyComponentsWithDelimiter(
    const QString &line, const QString &delimiter, const QString &qualifier, qsizetype count);
// The field after the delimiter that starts at position (-1 before the first
// field); position moves to the start of the delimiter after the field, or to
// the line's length.
QString parseCSVFieldFromStart(
    const QString &line, qsizetype &position, const QString &delimiter, const QString &qualifier);
// The field ready to be written. With a qualifier it is always enclosed in
// it, inner qualifiers doubled. Without one it stays as it is unless it holds
// the delimiter, a line break of any kind (isNewlineCharacter: also the ones
// the reader takes as text, for the programs that do not) or a double quote;
// then it is enclosed in double quotes, inner ones doubled.
QString stringByQuotingAndEscaping(const QString &field, const QString &delimiter, const QString &qualifier);

// True for a null variant, a non-text value, an empty text and a text of
// blanks (space, tab, carriage return, line feed) only.
bool isNullOrEmpty(const QVariant &value);
bool isNullOrEmpty(const QString &string);
bool isEmpty(const QString &string);
// Whether a value holds a text (a QString, even a null or empty one).
bool isText(const QVariant &value);
// Two null texts are equal; a null and a non-null text are not.
bool stringIsEqualToString(const QString &first, const QString &second, bool caseInsensitive);
// Without leading and trailing space, tab, carriage return and line feed.
QString stringByRemovingSurroundingWhitespace(const QString &string);
QString stringByReplacing(const QString &string, const QString &target, const QString &replacement);
bool isValidEmail(const QString &string);
// One UTF-16 code unit; the empty text for values above 0xFFFF.
QString stringWithCharacter(quint32 character);
// The bytes of a NUL-terminated string decoded in a named encoding (see
// VLTextEncoding); no value for a null pointer, an unknown encoding or bytes
// that do not decode.
std::optional<QString> stringWithCString(const char *cString, const QString &encodingName);
// Removes, in place, every character (code point) in the set.
void removeCharactesInSet(QString &string, const QString &characters);
void removeCharactesInSet(QString &string, const std::function<bool(char32_t)> &inSet);

// The size that the text takes laid out in a box of the given width and
// height (lines that do not fit in the height are left out); the zero size
// for an empty text. A final line break adds no line.
QSizeF sizeForWidth(const QString &text, qreal width, qreal height, const QFont &font);
qreal heightForWidth(const QString &text, qreal width, const QFont &font);
qreal widthForHeight(const QString &text, qreal height, const QFont &font);

// Spaces removed; tabs and line breaks stay.
QString stringByRemovingWhitespace(const QString &string);
// Without / \ ? % * | " < >, and for saveFilename cut to 230 characters.
QString saveFilename(const QString &string);
QString sanitizeFileNameString(const QString &string);
QString commandKeyIndicatorString();
QString alternateKeyIndicatorString();
QString shiftKeyIndicatorString();
