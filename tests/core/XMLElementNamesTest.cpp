// The child element names an entity reads: found in any spelling of case,
// and nothing else found, however close.
#include "VLXMLElementNames.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

namespace
{

enum class Child { UID, TaskUID, Work, ActualWork };

TEST(XMLElementNamesTest, FindsNamesInAnyCaseAndNothingElse)
{
    const VLXMLElementNames<Child> names {
        { "UID", Child::UID },
        { "TaskUID", Child::TaskUID },
        { "Work", Child::Work },
        { "ActualWork", Child::ActualWork },
    };
    const struct {
        const char *name;
        QString text;
        std::optional<Child> expected;
    } rows[] = {
        { "exact", QStringLiteral("TaskUID"), Child::TaskUID },
        { "lower", QStringLiteral("actualwork"), Child::ActualWork },
        { "upper", QStringLiteral("WORK"), Child::Work },
        { "mixed", QStringLiteral("uId"), Child::UID },
        { "unknown", QStringLiteral("ActualOvertimeWork"), std::nullopt },
        { "prefix", QStringLiteral("Wor"), std::nullopt },
        { "longer", QStringLiteral("Works"), std::nullopt },
        { "empty", QString(), std::nullopt },
        { "nonAscii", QStringLiteral("W\u00f6rk"), std::nullopt },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(names.find(row.text), row.expected);
    }
}

// Answers remembered for a name follow its text: a string changed after a
// lookup, or one over raw data that changes, is looked up afresh.
TEST(XMLElementNamesTest, RememberedAnswersFollowTheText)
{
    const VLXMLElementNames<Child> names {
        { "UID", Child::UID },
        { "Work", Child::Work },
    };
    QString name = QStringLiteral("Wor") + QLatin1Char('k');
    EXPECT_EQ(names.find(name), Child::Work);
    const QString shared = name;
    EXPECT_EQ(names.find(shared), Child::Work);
    name[3] = QLatin1Char('s');
    EXPECT_EQ(names.find(name), std::nullopt);
    EXPECT_EQ(names.find(shared), Child::Work);
    name = QStringLiteral("ui") + QLatin1Char('D');
    EXPECT_EQ(names.find(name), Child::UID);

    QChar buffer[] = { QLatin1Char('U'), QLatin1Char('I'), QLatin1Char('D') };
    const QString raw = QString::fromRawData(buffer, 3);
    EXPECT_EQ(names.find(raw), Child::UID);
    buffer[0] = QLatin1Char('X');
    EXPECT_EQ(names.find(raw), std::nullopt);

    // Another table with the same codes keeps its own answers.
    const VLXMLElementNames<Child> others { { "Work", Child::ActualWork } };
    EXPECT_EQ(others.find(shared), Child::ActualWork);
    EXPECT_EQ(names.find(shared), Child::Work);
}

// The quick comparison answers what Qt's case-insensitive comparison does,
// also for names with characters that fold onto ASCII letters (long s,
// Kelvin sign) or that only look alike.
TEST(XMLElementNamesTest, NameComparisonAgreesWithQt)
{
    const struct {
        const char *name;
        QString text;
        const char *expected;
    } rows[] = {
        { "same", QStringLiteral("Baseline"), "Baseline" },
        { "case", QStringLiteral("bASELINE"), "Baseline" },
        { "otherLetter", QStringLiteral("Baselind"), "Baseline" },
        { "shorter", QStringLiteral("Base"), "Baseline" },
        { "longer", QStringLiteral("Baselines"), "Baseline" },
        { "empty", QString(), "" },
        { "emptyAgainstName", QString(), "UID" },
        { "longS", QStringLiteral("Ba\u017Feline"), "Baseline" },
        { "kelvin", QStringLiteral("\u212Aey"), "Key" },
        { "umlaut", QStringLiteral("W\u00f6rk"), "Work" },
        { "punctuation", QStringLiteral("A@"), "a`" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QLatin1StringView expected(row.expected);
        EXPECT_EQ(isXMLElementName(row.text, expected), row.text.compare(expected, Qt::CaseInsensitive) == 0);
    }
    EXPECT_TRUE(isXMLElementName(QStringLiteral("Ba\u017Feline"), QLatin1StringView("BASELINE")));
}

} // namespace
