#include "VLStringExtensions.h"

#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <gtest/gtest.h>

namespace
{

QStringList readLines(const QString &text, const QString &qualifier = QString())
{
    QStringList lines;
    qsizetype position = 0;
    const QString delimiter = qualifier == QLatin1String("'") ? QStringLiteral(";") : QStringLiteral(",");
    for (QString line = getNextCSVLineWithScanPos(text, position, qualifier, delimiter); !line.isNull();
         line = getNextCSVLineWithScanPos(text, position, qualifier, delimiter))
        lines << line;
    EXPECT_EQ(position, text.size());
    return lines;
}

TEST(StringExtensions, readsLogicalLines)
{
    const struct {
        const char *name;
        QString text;
        QStringList lines;
    } cases[] = {
        { "line feeds", "a,b,c\nd", { "a,b,c", "d" } },
        { "carriage return and line feed", "a\r\nb\r\n", { "a", "b" } },
        { "old carriage returns", "a\rb", { "a", "b" } },
        { "line break inside qualified text", "\"x\ny\",z\r\nnext", { "\"x\ny\",z", "next" } },
        { "escaped qualifier before more fields", "\"a\"\"b\",c\nd", { "\"a\"\"b\",c", "d" } },
        { "blank line between lines", "a\n\nb", { "a", "b" } },
        { "two blank lines do not end the reading", "a\n\n\nb\n", { "a", "b" } },
        { "blank CRLF lines", "a\r\n\r\n\r\nb\r\n", { "a", "b" } },
        { "leading blank lines", "\n\r\na", { "a" } },
        { "other separators are text", "a\u2028b\u2029c\u0085d\x0b\x0c,e", { "a\u2028b\u2029c\u0085d\x0b\x0c,e" } },
        { "quote inside an unqualified field is text", "5\" pipe,x\nnext,y", { "5\" pipe,x", "next,y" } },
        { "qualified field after a delimiter", "a,\"b\nc\",d\ne", { "a,\"b\nc\",d", "e" } },
        { "other qualifier", "'x\ny';z\nw", { "'x\ny';z", "w" } },
        { "unclosed qualifier costs its own line only", "\"a,b\r\nc,d\n", { "\"a,b", "c,d" } },
        { "empty text", "", {} },
        { "blank lines only", "\n\r\n\n", {} },
    };
    for (const auto &c : cases) {
        const QString qualifier = QLatin1String(c.name) == QLatin1String("other qualifier") ? "'" : QString();
        EXPECT_EQ(readLines(c.text, qualifier), c.lines) << c.name;
    }
}

TEST(StringExtensions, firstLineLeavesThePositionAtTheNext)
{
    qsizetype position = 0;
    const QString text = "a,b,c\nd";
    EXPECT_EQ(getNextCSVLineWithScanPos(text, position, QString(), ","), "a,b,c");
    EXPECT_EQ(text.at(position), QLatin1Char('d'));
}

// Where each line begins, and which line opens a qualified field that the
// text never closes.
TEST(StringExtensions, tellsWhereLinesBeginAndWhichNeverClose)
{
    const QString text = "\n\"ok\nstill\",1\r\n\r\nx,\"open\ny,2\nz\"\"\n";
    const struct {
        QString line;
        qsizetype start;
        bool unclosed;
    } expected[] = {
        { "\"ok\nstill\",1", 1, false },
        { "x,\"open", 17, true },
        { "y,2", 25, false },
        // Inside the open field above, these two were one escaped qualifier.
        { "z\"\"", 29, false },
    };
    qsizetype position = 0;
    for (const auto &e : expected) {
        VLCSVLineInfo info;
        EXPECT_EQ(getNextCSVLineWithScanPos(text, position, QString(), ",", &info), e.line);
        EXPECT_EQ(info.start, e.start) << qPrintable(e.line);
        EXPECT_EQ(info.unclosed, e.unclosed) << qPrintable(e.line);
    }
    EXPECT_TRUE(getNextCSVLineWithScanPos(text, position, QString(), ",").isNull());
}

TEST(StringExtensions, splitsLinesIntoFields)
{
    const struct {
        const char *name;
        QString line;
        QString delimiter;
        QStringList fields;
    } cases[] = {
        { "plain", "a,b,c", ",", { "a", "b", "c" } },
        { "empty middle field", "a,,c", ",", { "a", "", "c" } },
        { "delimiter at the end", "a,b,", ",", { "a", "b", "" } },
        { "empty line", "", ",", { "" } },
        { "qualified with line feed", "\"x\ny\",z", ",", { "x\ny", "z" } },
        { "doubled qualifiers", "\"a\"\"b\"\"c\",d", ",", { "a\"b\"c", "d" } },
        { "qualified delimiter", "\"a,b\";c", ";", { "a,b", "c" } },
        { "lone qualifier at the end", "a,\"", ",", { "a", "\"" } },
        { "unclosed qualifier", "a,\"bc", ",", { "a", "bc" } },
        { "tab delimiter", "1\t\"two\"\t3", "\t", { "1", "two", "3" } },
        { "quote inside an unqualified field", "a\"b,c", ",", { "a\"b", "c" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractComponentsWithDelimiter(c.line, c.delimiter, QString()), c.fields) << c.name;

    // No field is left out, however many a line has.
    const QString wide = QString(300, QLatin1Char(','));
    EXPECT_EQ(extractComponentsWithDelimiter(wide, ",", QString()).size(), 301);

    // Read against a mapping: the fields only when there are exactly as many.
    EXPECT_EQ(extractExactlyComponentsWithDelimiter("a,\"b,c\"", ",", QString(), 2), QStringList({ "a", "b,c" }));
    EXPECT_EQ(extractExactlyComponentsWithDelimiter(wide, ",", QString(), 301)->size(), 301);
    for (const qsizetype count : { 0, 1, 3, 300, 302 })
        EXPECT_FALSE(extractExactlyComponentsWithDelimiter(count == 0 || count == 3 ? "a,b" : wide, ",", QString(), count))
            << count;
}

TEST(StringExtensions, quotesFieldsThatWouldNotReadBack)
{
    const struct {
        const char *name;
        QString field;
        QString qualifier;
        QString quoted;
    } cases[] = {
        { "qualifier always encloses", "plain", "\"", "\"plain\"" },
        { "qualifier doubled", "a\"b", "\"", "\"a\"\"b\"" },
        { "other qualifier", "it's", "'", "'it''s'" },
        { "plain field without qualifier", "plain", "", "plain" },
        { "delimiter", "a,b", "", "\"a,b\"" },
        { "line feed", "a\nb", "", "\"a\nb\"" },
        { "carriage return", "a\rb", "", "\"a\rb\"" },
        { "CRLF", "a\r\nb", "", "\"a\r\nb\"" },
        { "line separator", "a\u2028b", "", "\"a\u2028b\"" },
        { "paragraph separator", "a\u2029b", "", "\"a\u2029b\"" },
        { "quote", "a\"b", "", "\"a\"\"b\"" },
        { "leading quote", "\"a", "", "\"\"\"a\"" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(stringByQuotingAndEscaping(c.field, ",", c.qualifier), c.quoted) << c.name;
}

// Whatever a field holds, writing it and reading the line back gives it again.
TEST(StringExtensions, writtenRecordsReadBack)
{
    const QStringList fields = { "plain", "a,b", "line\nbreak", "cr\rlf\r\n", "\"quoted\"", "", "sep\u2028x",
        "tab\there", "ends with quote\"" };
    for (const QString &qualifier : { QString(), QStringLiteral("\"") }) {
        QStringList quoted;
        for (const QString &field : fields)
            quoted << stringByQuotingAndEscaping(field, ",", qualifier);
        const QString text = quoted.join(',') + "\r\n" + quoted.join(',') + "\r\n";
        const QStringList lines = readLines(text, qualifier);
        ASSERT_EQ(lines.size(), 2);
        for (const QString &line : lines)
            EXPECT_EQ(extractComponentsWithDelimiter(line, ",", qualifier), fields);
    }
}

TEST(StringExtensions, emptinessAndTrimming)
{
    EXPECT_TRUE(isNullOrEmpty(QVariant(42)));
    EXPECT_TRUE(isNullOrEmpty(QVariant()));
    EXPECT_TRUE(isNullOrEmpty(QStringLiteral("   ")));
    EXPECT_TRUE(isNullOrEmpty(QString()));
    EXPECT_FALSE(isNullOrEmpty(QVariant(QStringLiteral(" x "))));
    EXPECT_TRUE(isEmpty(QStringLiteral("\t\n")));
    EXPECT_FALSE(isEmpty(QStringLiteral("\u00a0")));

    const struct {
        QString in;
        QString out;
    } trims[] = { { " \t a b \r\n", "a b" }, { "ab", "ab" }, { " \n ", "" }, { "\u00a0x", "\u00a0x" } };
    for (const auto &t : trims)
        EXPECT_EQ(stringByRemovingSurroundingWhitespace(t.in), t.out) << t.in.toStdString();

    EXPECT_TRUE(stringIsEqualToString(QString(), QString(), false));
    EXPECT_FALSE(stringIsEqualToString(QString(), QStringLiteral(""), false));
    EXPECT_TRUE(stringIsEqualToString("Abc", "aBC", true));
    EXPECT_FALSE(stringIsEqualToString("Abc", "aBC", false));
    EXPECT_EQ(stringByReplacing("a.b.c", ".", "::"), "a::b::c");
}

TEST(StringExtensions, smallHelpers)
{
    for (const char *valid : { "a@b.cd", "first.last@mail.example.org", "x+y@a-b.info" })
        EXPECT_TRUE(isValidEmail(QString::fromUtf8(valid))) << valid;
    for (const char *invalid : { "", "a@b", "@b.cd", "a@b.c", "a@b.c1", "a@.cd", "a@b.cd\n" })
        EXPECT_FALSE(isValidEmail(QString::fromUtf8(invalid))) << invalid;

    EXPECT_EQ(stringWithCharacter(0x41), "A");
    EXPECT_EQ(stringWithCharacter(0xFFFF).size(), 1);
    EXPECT_TRUE(stringWithCharacter(0x10000).isEmpty());
    EXPECT_EQ(commandKeyIndicatorString(), QString(QChar(0x2318)));

    EXPECT_EQ(stringWithCString("Gr\xfc\xdf", "ISO-8859-1"), QStringLiteral("Grüß"));
    EXPECT_EQ(stringWithCString("\x8a", "macintosh"), QStringLiteral("ä"));
    EXPECT_FALSE(stringWithCString(nullptr, "UTF-8"));
    EXPECT_FALSE(stringWithCString("\xff", "UTF-8"));
    EXPECT_FALSE(stringWithCString("abc", "no-such-encoding"));

    QString text = QStringLiteral("a-b_c😀d-");
    removeCharactesInSet(text, QStringLiteral("-😀"));
    EXPECT_EQ(text, "ab_cd");

    EXPECT_EQ(saveFilename(QStringLiteral("a/b\\c?d%e*f|g\"h<i>j")), "abcdefghij");
    EXPECT_EQ(saveFilename(QString(300, QLatin1Char('x'))).size(), 230);
    EXPECT_EQ(stringByRemovingWhitespace(" a b\t"), "ab\t");
}

TEST(StringExtensions, measuresLaidOutText)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = heightForWidth(QStringLiteral("x"), 1000, font);
    EXPECT_GT(lineHeight, 0);

    EXPECT_EQ(sizeForWidth(QString(), 100, 100, font), QSizeF());
    EXPECT_DOUBLE_EQ(heightForWidth(QStringLiteral("one\ntwo"), 1000, font), 2 * lineHeight);
    EXPECT_DOUBLE_EQ(heightForWidth(QStringLiteral("one\ntwo\n"), 1000, font), 2 * lineHeight);
    EXPECT_DOUBLE_EQ(heightForWidth(QStringLiteral("one\r\ntwo"), 1000, font), 2 * lineHeight);

    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta");
    const qreal oneLine = widthForHeight(words, 1000, font);
    EXPECT_NEAR(oneLine, metrics.horizontalAdvance(words), 1.0);
    const QSizeF wrapped = sizeForWidth(words, oneLine / 2, 1000, font);
    EXPECT_GE(wrapped.height(), 2 * lineHeight);
    EXPECT_LE(wrapped.width(), oneLine / 2);
    // Lines that do not fit in the height are left out.
    EXPECT_DOUBLE_EQ(sizeForWidth(words, oneLine / 4, lineHeight * 1.5, font).height(), lineHeight);
}

} // namespace
