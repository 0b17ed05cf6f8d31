#include "CoreTestSupport.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLValueChecks.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Switches the default locale for one test.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous); }
    QLocale previous;
};

struct LeadingNumberCase {
    const char *name;
    QLocale locale;
    QString text;
    bool read;
    double value;
    QString rest;
};

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale swedish(QLocale::Swedish, QLocale::Sweden);

void PrintTo(const LeadingNumberCase &item, std::ostream *out)
{
    *out << item.name;
}

class LeadingNumberTest : public ::testing::TestWithParam<LeadingNumberCase>
{
};

TEST_P(LeadingNumberTest, ReadsTheNumberTypedTextStartsWith)
{
    const LeadingNumberCase &item = GetParam();
    DefaultLocale locale(item.locale);
    double value = -99.0;
    QString rest = QStringLiteral("untouched");
    EXPECT_EQ(VLTask::scanLeadingNumber(item.text, &value, &rest), item.read);
    EXPECT_DOUBLE_EQ(value, item.read ? item.value : -99.0);
    EXPECT_EQ(rest, item.read ? item.rest : QStringLiteral("untouched"));
}

const LeadingNumberCase leadingNumberCases[] = {
    { "AsciiMinus", english, QStringLiteral(" -12 d"), true, -12.0, QStringLiteral(" d") },
    { "TypographicMinus", english, QStringLiteral("\u22123"), true, -3.0, QString("") },
    { "Plus", english, QStringLiteral("+4.5h"), true, 4.5, QStringLiteral("h") },
    { "GroupingDropped", english, QStringLiteral("1,000 h"), true, 1000.0, QStringLiteral(" h") },
    { "DecimalComma", german, QStringLiteral("1,5 Tage"), true, 1.5, QStringLiteral(" Tage") },
    { "LocaleMinusSign", swedish, swedish.negativeSign() + QStringLiteral("2,5 d"), true, -2.5, QStringLiteral(" d") },
    { "OneDecimalPointOnly", english, QStringLiteral("1.2.3"), true, 1.2, QStringLiteral(".3") },
    { "NoNumber", english, QStringLiteral("h"), false, 0.0, QString() },
    { "SignOnly", english, QStringLiteral("- h"), false, 0.0, QString() },
    { "Empty", english, QString(""), false, 0.0, QString() },
};

INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberTest, ::testing::ValuesIn(leadingNumberCases),
    [](const ::testing::TestParamInfo<LeadingNumberCase> &info) { return std::string(info.param.name); });

// The project's typed-value validators read numbers the same way as the
// task's duration texts: a typographic minus is a sign, not text.
TEST(TypedNumberTest, ProjectValidatorsReadEverySpellingOfTheSign)
{
    DefaultLocale locale(english);
    TestProject fixture;
    const QString notBelowZero = VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueGreaterOrEqualThanZero"));
    QString error;
    EXPECT_FALSE(VLValueChecks(fixture->options()).isValidDurationValue(QStringLiteral("\u22121 d"), &error));
    EXPECT_EQ(error, notBelowZero);
    EXPECT_FALSE(VLValueChecks(fixture->options()).isValidWorkValue(QStringLiteral("\u22128h"), &error));
    EXPECT_EQ(error, notBelowZero);
    fixture->setCurrencySymbol(QStringLiteral("€"));
    EXPECT_TRUE(VLValueChecks(fixture->options()).isValidRateValue(QStringLiteral("€ \u22123"), nullptr));
    EXPECT_EQ(
        VLTask::isDurationText(QStringLiteral("\u22122 days")), VLTask::isDurationText(QStringLiteral("-2 days")));
}

// Imported text never gives a field infinity or NaN.
TEST(TypedNumberTest, ResourceTextImportRefusesNumbersThatAreNotFinite)
{
    DefaultLocale locale(QLocale::c());
    TestProject fixture;
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    resource->setName(QStringLiteral("Anna"));
    fixture->addResource(resource);
    ASSERT_TRUE(resource->setStringValue(QStringLiteral("150"), VLResourceMaxUnits, {}));
    ASSERT_TRUE(resource->setStringValue(QStringLiteral("25"), VLResourceCostPerUse, {}));
    for (const char *text : { "nan", "inf", "-inf", "1e999" }) {
        EXPECT_FALSE(resource->setStringValue(QLatin1String(text), VLResourceMaxUnits, {})) << text;
        EXPECT_FALSE(resource->setStringValue(QLatin1String(text), VLResourceCostPerUse, {})) << text;
    }
    EXPECT_DOUBLE_EQ(resource->maxUnits(), 1.5);
    EXPECT_DOUBLE_EQ(resource->costPerUse(), 25.0);
}

} // namespace
