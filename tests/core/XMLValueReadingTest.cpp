// The number readers the document and entity readers share: the in-place
// readings must give what the general ones give, prefix and bounds included.

#include "VLXMLParser.h"

#include <gtest/gtest.h>

#include <limits>

TEST(XMLValueReading, IntegersReadTheLeadingNumber)
{
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    const struct {
        const char *name;
        const char16_t *text;
        qint64 value;
    } cases[] = {
        { "plain", u"42", 42 },
        { "zero", u"0", 0 },
        { "leading zeros", u"007", 7 },
        { "negative", u"-15", -15 },
        { "plus sign", u"+15", 15 },
        { "leading blanks", u"  12", 12 },
        { "digits then text", u"12abc", 12 },
        { "digits then a point", u"3.9", 3 },
        { "no number", u"abc", 0 },
        { "empty", u"", 0 },
        { "eighteen digits", u"123456789012345678", 123456789012345678 },
        { "nineteen digits", u"1234567890123456789", 1234567890123456789 },
        { "eighteen digits then text", u"123456789012345678x", 123456789012345678 },
        { "largest", u"9223372036854775807", highest },
        { "overflow is held at the bound", u"9223372036854775808", highest },
        { "many digits", u"99999999999999999999999", highest },
        { "smallest", u"-9223372036854775808", lowest },
        { "negative overflow", u"-99999999999999999999", lowest },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(VLXMLParser::integerValue(text), c.value) << c.name;
        // A view into a longer text stops at its own end.
        const QString framed = text + QStringLiteral("7");
        EXPECT_EQ(VLXMLParser::integerValue(QStringView(framed).left(text.size())), c.value) << c.name;
    }
}

TEST(XMLValueReading, RealsReadTheLeadingNumber)
{
    const struct {
        const char *name;
        const char16_t *text;
        double value;
    } cases[] = {
        { "plain", u"12.5", 12.5 },
        { "blanks around", u"  -3.25  ", -3.25 },
        { "exponent", u"1e3", 1000.0 },
        { "number then text", u"7.5kg", 7.5 },
        { "no number", u"abc", 0.0 },
        { "empty", u"", 0.0 },
        { "character beyond Latin-1 ends the number", u"4\u20ac5", 4.0 },
        { "long text", u"1.00000000000000000000000000000000000000000000000000000000000000000000005", 1.0 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(VLXMLParser::realValue(QString::fromUtf16(c.text)), c.value) << c.name;
}
