// The number readers the document and entity readers share: the in-place
// readings must give what the general ones give, prefix and bounds included.

#include "VLXMLParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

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

// Short decimals are read without the C library; every reading must still be
// the one strtod gives, bit for bit (the sign of a zero included).
TEST(XMLValueReading, RealsAgreeWithTheCLibraryReading)
{
    const auto strtodValue = [](const QString &text) {
        const QByteArray latin = text.trimmed().toLatin1();
        char *end = nullptr;
        const double value = std::strtod(latin.constData(), &end);
        return end == latin.constData() ? 0.0 : value;
    };
    const auto expectSame = [&strtodValue](const QString &text) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(VLXMLParser::realValue(text)),
            std::bit_cast<std::uint64_t>(strtodValue(text)))
            << qPrintable(text);
    };
    const char *const edges[] = { "0", "-0", "+0", "-0.0", "1.", ".5", "-.5", ".", "-", "+", "--5", "+-5", "5e", "5e2",
        "5E-2", "0x1A", "0X1p3", "inf", "-nan", "1.5.3", "12,5", "0.1", "0.3", "2.675", "9007199254740992",
        "9007199254740993", "9007199254740993.0", "1234567890123456789", "12345678901234567890", "0.000000000000000001",
        "0.0000000000000000001", "999999999999999.999", "4503599627370495.5", "1.7976931348623157", " 42.125 ",
        "60000.00", "0.333333333333333333" };
    for (const char *edge : edges)
        expectSame(QString::fromLatin1(edge));

    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const int integerDigits = int(random() % 12);
        const int fractionDigits = int(random() % 12);
        QString text = random() % 4 == 0 ? QStringLiteral("-") : QString();
        for (int d = 0; d < integerDigits; ++d)
            text += QChar(u'0' + char16_t(random() % 10));
        if (fractionDigits > 0 || random() % 2 == 0) {
            text += QLatin1Char('.');
            for (int d = 0; d < fractionDigits; ++d)
                text += QChar(u'0' + char16_t(random() % 10));
        }
        expectSame(text);
    }
}

// The application takes the system's locale at start; files write a decimal
// point whatever its separator. Checked under a decimal-comma locale where
// the machine has one (LOCPATH may point at locales made with localedef).
TEST(XMLValueReading, RealsIgnoreTheDecimalCommaOfTheUserLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char *commaLocale = nullptr;
    for (const char *name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "it_IT.UTF-8" }) {
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            commaLocale = name;
            break;
        }
    }
    if (!commaLocale) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    const double exponent = VLXMLParser::realValue(u"1.5e0");
    const double longDecimal = VLXMLParser::realValue(u"12345678901234567890.5");
    const double longFraction = VLXMLParser::realValue(u"0.12345678901234567890123");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(exponent, 1.5);
    EXPECT_DOUBLE_EQ(longDecimal, 12345678901234567890.5);
    EXPECT_DOUBLE_EQ(longFraction, 0.12345678901234567890123);
}
