// The content lines of calendar files: unfolding, names, parameters with
// plain and quoted values, values, and the errors that end a parse, told
// by the callbacks a reader receives.

#include "VLException.h"
#include "VLInternetCalendarParser.h"

#include <gtest/gtest.h>

namespace
{

// "<NAME [PARAM =value] :value >" per line.
class ContentLineTrace : public VLInternetCalendarParser
{
public:
    QString trace;

protected:
    void beginContentLine(const QString &name) override { trace += QLatin1Char('<') + name; }
    void beginParameter(const QString &name) override { trace += QStringLiteral(" [") + name; }
    void parameterValue(const QString &value) override { trace += QStringLiteral(" =") + value; }
    void endParameter(const QString &) override { trace += QLatin1Char(']'); }
    void contentLineValue(const QString &value) override { trace += QStringLiteral(" :") + value; }
    void endContentLine(const QString &) override { trace += QStringLiteral(" >"); }
};

TEST(ICalendarContentLines, ReportEachPartOfEachLine)
{
    const struct {
        const char *name;
        QByteArray data;
        const char *trace;
        const char *error; // none: the whole data parses
    } rows[] = {
        { "parameter with a value", "DTSTART;VALUE=DATE:20240105\r\n", "<DTSTART [VALUE =DATE] :20240105 >", nullptr },
        { "quoted values keep quotes and separators", "ATTENDEE;CN=\"Doe, J;r:x\",B;ROLE=CHAIR:mailto:a@b\n",
            "<ATTENDEE [CN =\"Doe, J;r:x\" =B] [ROLE =CHAIR] :mailto:a@b >", nullptr },
        { "empty value", "X-EMPTY:\r\n", "<X-EMPTY >", nullptr },
        { "value holds colons and semicolons", "RRULE:FREQ=DAILY;COUNT=2\n", "<RRULE :FREQ=DAILY;COUNT=2 >", nullptr },
        { "parameter name up to =", "X;a:b=c:v\n", "<X [a:b =c] :v >", nullptr },
        { "folding drops one space or tab", "SUMMARY:Long\r\n  text\r\n\tmore\nEND:X\n", "<SUMMARY :Long textmore ><END :X >",
            nullptr },
        { "lone CR is a byte of the value", "NOTE:a\rb\n", "<NOTE :a\rb >", nullptr },
        { "blank lines are skipped", "A:1\r\n\r\n\nB:2\r\n", "<A :1 ><B :2 >", nullptr },
        { "blank lines before a folded line's rest are skipped", "SUMMARY:Lo\r\n\r\n ng\n\n\n\ttext\nB:2\n",
            "<SUMMARY :Longtext ><B :2 >", nullptr },
        { "last line without line end", "A:1\nB:2", "<A :1 ><B :2 >", nullptr },
        { "UTF-8 text", "SUMMARY:Gr\xc3\xbc\xc3\x9f" "e\n", "<SUMMARY :Gr\u00fc\u00dfe >", nullptr },
        { "no colon", "A:1\nbroken\nB:2\n", "<A :1 >", "Content line must have name" },
        { "no name", ":value\n", "", "Content line must have name" },
        { "empty parameter name", "X;=a:v\n", "<X", "Parameter name must contain at least 1 character" },
        { "parameter without =", "X;abc\n", "<X", "Parameter name must contain at least 1 character" },
        { "empty parameter value", "X;A=:v\n", "<X [A =] :v >", nullptr },
        { "empty second value", "X;A=b,;B=:v\n", "<X [A =b =] [B =] :v >", nullptr },
        { "unclosed quote", "X;A=\"open:v\n", "<X [A", "Parameter value must not be empty" },
        { "plain value to the end", "X;A=b\n", "<X [A", "Parameter value must not be empty" },
        { "text after a quoted value", "X;A=\"q\"v:w\n", "<X [A =\"q\"]", "Expected :" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ContentLineTrace parser;
        QString error;
        try {
            parser.parseData(row.data);
        } catch (const VLException &exception) {
            EXPECT_EQ(exception.name(), VLInternetCalendarParseException);
            error = exception.reason();
        }
        EXPECT_EQ(parser.trace, QString::fromUtf8(row.trace));
        EXPECT_EQ(error, row.error ? QString::fromLatin1(row.error) : QString());
    }
}

} // namespace
