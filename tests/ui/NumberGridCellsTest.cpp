// The number, duration, rate and wrapping cells: what each shows for a value
// and reads from typed text in a few locales, the currency symbol following
// the project, and the cells a grid makes for the column descriptions.
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLCurrencyTextGridCell.h"
#include "VLDecimalTextGridCell.h"
#include "VLDurationTextGridCell.h"
#include "VLNumberGridFormatter.h"
#include "VLPercentTextGridCell.h"
#include "VLRateTextGridCell.h"
#include "VLWrappingTextGridCell.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {

// Switches the application's locale for one test and back.
class NumberGridCellsLocale
{
public:
    explicit NumberGridCellsLocale(const char *name)
        : m_saved(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~NumberGridCellsLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

std::unique_ptr<VLTextGridCell> numberGridCellsMake(const char *className)
{
    return VLTextGridCell::cellWithClassName(QString::fromLatin1(className));
}

const QString numberGridCellsNbsp = QString(QChar(0x00A0));
const QString numberGridCellsNarrowNbsp = QString(QChar(0x202F));

} // namespace

TEST(NumberGridCells, ShowValuesInTheLocaleFormat)
{
    struct Case {
        const char *cell;
        const char *locale;
        QVariant value;
        QString shown;
    };
    const Case cases[] = {
        // Whole numbers only, no grouping.
        { "VLNumericTextGridCell", "en_US", 1234.6, "1235" },
        { "VLNumericTextGridCell", "de_DE", 42, "42" },
        { "VLPercentTextGridCell", "en_US", 0.25, "25%" },
        { "VLPercentTextGridCell", "de_DE", 0.25, "25" + numberGridCellsNbsp + "%" },
        { "VLDecimalTextGridCell", "en_US", 1234.5678, "1,234.568" },
        { "VLDecimalTextGridCell", "de_DE", 1234.5678, "1.234,568" },
        { "VLDecimalTextGridCell", "fr_FR", 1234.5, "1" + numberGridCellsNarrowNbsp + "234,5" },
        // Two fraction digits always, ties to the even neighbour.
        { "VLCurrencyTextGridCell", "en_US", 12, "$12.00" },
        { "VLCurrencyTextGridCell", "en_US", 0.125, "$0.12" },
        { "VLCurrencyTextGridCell", "en_US", 0.135, "$0.14" },
        { "VLCurrencyTextGridCell", "en_US", 1234.5, "$1,234.50" },
        { "VLCurrencyTextGridCell", "de_DE", 12, "12,00" + numberGridCellsNbsp + "\u20AC" },
        // A number handed over as text is shown in the format; no value shows
        // nothing.
        { "VLCurrencyTextGridCell", "en_US", QStringLiteral("7.5"), "$7.50" },
        { "VLDecimalTextGridCell", "en_US", QVariant(), "" },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.cell) + " " + testCase.locale + " " + testCase.value.toString().toStdString());
        NumberGridCellsLocale locale(testCase.locale);
        auto cell = numberGridCellsMake(testCase.cell);
        ASSERT_EQ(cell->className(), QString::fromLatin1(testCase.cell));
        cell->setObjectValue(testCase.value);
        EXPECT_EQ(cell->stringValue(), testCase.shown);
    }
}

TEST(NumberGridCells, ReadTypedTextLeniently)
{
    struct Case {
        const char *cell;
        const char *locale;
        const char *typed;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        { "VLNumericTextGridCell", "en_US", "12", true, 12 },
        // A plain numeric cell takes no fractions; the others do.
        { "VLNumericTextGridCell", "en_US", "12.5", false, 0 },
        { "VLNumericTextGridCell", "en_US", "twelve", false, 0 },
        { "VLPercentTextGridCell", "en_US", "12.5%", true, 0.125 },
        { "VLPercentTextGridCell", "en_US", "40", true, 0.4 },
        { "VLPercentTextGridCell", "de_DE", "12,5 %", true, 0.125 },
        { "VLDecimalTextGridCell", "de_DE", "1,5", true, 1.5 },
        { "VLDecimalTextGridCell", "en_US", "1.5x", false, 0 },
        { "VLCurrencyTextGridCell", "en_US", "$3.50", true, 3.5 },
        { "VLCurrencyTextGridCell", "en_US", "3.5", true, 3.5 },
        { "VLCurrencyTextGridCell", "de_DE", "3,50", true, 3.5 },
        { "VLCurrencyTextGridCell", "en_US", "cheap", false, 0 },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.cell) + " " + testCase.locale + " " + testCase.typed);
        NumberGridCellsLocale locale(testCase.locale);
        auto cell = numberGridCellsMake(testCase.cell);
        QVariant value;
        QString error;
        EXPECT_EQ(cell->isEntryAcceptable(QString::fromUtf8(testCase.typed), &value, &error), testCase.accepted);
        if (testCase.accepted)
            EXPECT_DOUBLE_EQ(value.toDouble(), testCase.value);
        else
            EXPECT_FALSE(error.isEmpty());
    }
    // Empty text is taken unchanged: it clears the field.
    auto cell = numberGridCellsMake("VLNumericTextGridCell");
    QVariant value = 5;
    EXPECT_TRUE(cell->isEntryAcceptable(QString(""), &value, nullptr));
    EXPECT_EQ(value, QVariant(QString("")));
}

TEST(NumberGridCells, FollowTheLocaleWhenItChanges)
{
    NumberGridCellsLocale english("en_US");
    VLDecimalTextGridCell cell;
    cell.setObjectValue(1234.5);
    EXPECT_EQ(cell.stringValue(), QStringLiteral("1,234.5"));
    NumberGridCellsLocale german("de_DE");
    cell.currentLocaleDidChange();
    EXPECT_EQ(cell.stringValue(), QStringLiteral("1.234,5"));
    QVariant value;
    EXPECT_TRUE(cell.isEntryAcceptable(QStringLiteral("2,25"), &value, nullptr));
    EXPECT_DOUBLE_EQ(value.toDouble(), 2.25);
}

TEST(NumberGridCells, CurrencySymbolFollowsTheProjectOfTheDocument)
{
    NumberGridCellsLocale english("en_US");
    GridTestPlan plan;
    GridTestPlan other;
    ASSERT_TRUE(plan.loaded && other.loaded);
    ASSERT_TRUE(plan.project->setValue(QStringLiteral(u"\u20AC"), VLProjectCurrencySymbolKey, VLChange::Notify));
    VLCurrencyTextGridCell cell;
    cell.setDocument(&plan.document);
    cell.setObjectValue(12);
    EXPECT_EQ(cell.stringValue(), QStringLiteral(u"\u20AC12.00"));
    VLCurrencyTextGridCell bystander;
    bystander.setDocument(&other.document);
    bystander.setObjectValue(12);
    const QString bystanderShown = bystander.stringValue();

    // A change of the symbol reaches the cell without making it anew; the
    // cell of another document keeps its symbol.
    ASSERT_TRUE(plan.project->setValue(QStringLiteral(u"\u00A3"), VLProjectCurrencySymbolKey,
        VLChange::Notify | VLChange::RegisterUndo));
    EXPECT_EQ(cell.stringValue(), QStringLiteral(u"\u00A312.00"));
    EXPECT_EQ(bystander.stringValue(), bystanderShown);
    QVariant value;
    EXPECT_TRUE(cell.isEntryAcceptable(QStringLiteral(u"\u00A34.25"), &value, nullptr));
    EXPECT_DOUBLE_EQ(value.toDouble(), 4.25);

    // A copy shows the same, and a locale change keeps the project's symbol.
    auto copied = cell.copy();
    EXPECT_EQ(copied->stringValue(), QStringLiteral(u"\u00A312.00"));
    cell.currentLocaleDidChange();
    EXPECT_EQ(cell.stringValue(), QStringLiteral(u"\u00A312.00"));
    // Unbound, the cell hears the document no more.
    cell.setDocument(nullptr);
    ASSERT_TRUE(plan.project->setValue(QStringLiteral(u"\u00A5"), VLProjectCurrencySymbolKey, VLChange::Notify));
    EXPECT_EQ(cell.stringValue(), QStringLiteral(u"\u00A312.00"));
}

TEST(NumberGridCells, TextCellsWrapOnlyWhereLongTextsAre)
{
    const QString text = QStringLiteral("Several words that will not fit on one narrow line of a column");
    struct Case {
        std::unique_ptr<VLTextGridCell> cell;
        bool wraps;
    };
    Case cases[] = {
        { std::make_unique<VLWrappingTextGridCell>(), true },
        { std::make_unique<VLDurationTextGridCell>(), false },
        { std::make_unique<VLRateTextGridCell>(), false },
    };
    for (Case &testCase : cases) {
        SCOPED_TRACE(testCase.cell->className().toStdString());
        VLTextGridCell &cell = *testCase.cell;
        EXPECT_EQ(cell.wraps(), testCase.wraps);
        cell.setCellStyle(nullptr);
        cell.setObjectValue(text);
        const auto lines = cell.layoutLinesForSize(QSizeF(80, 400));
        if (testCase.wraps) {
            ASSERT_GT(lines.size(), 2);
            EXPECT_FALSE(lines.last().shown.endsWith(QChar(0x2026)));
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().shown.endsWith(QChar(0x2026)));
        }
    }
}

TEST(NumberGridCells, GridMakesTheCellsTheColumnsName)
{
    const char *names[] = { "VLWrappingTextGridCell", "VLDurationTextGridCell", "VLRateTextGridCell",
        "VLNumericTextGridCell", "VLPercentTextGridCell", "VLDecimalTextGridCell", "VLCurrencyTextGridCell",
        "VLCheckBoxGridCell", "VLDisclosureTextGridCell", "VLTaskInfoGridCell" };
    QList<std::shared_ptr<VLColumnDescription>> columns;
    for (const char *name : names)
        columns.append(VLColumnDescription::columnDescription(QString::fromLatin1(name).chopped(8),
            QString::fromLatin1(name), false, 100, 20, 1000, 100, 0, 0, 0));
    GridTestTable grid;
    grid.setColumns(columns);
    ASSERT_EQ(grid.columnCount(), qint64(std::size(names)));
    for (qint64 column = 0; column < grid.columnCount(); ++column) {
        EXPECT_EQ(grid.dataCellAtIndex(column)->className(), QString::fromLatin1(names[column]));
        // A copy (the cell an edit works on) keeps its class.
        EXPECT_EQ(grid.dataCellAtIndex(column)->copy()->className(), QString::fromLatin1(names[column]));
        EXPECT_EQ(grid.headerCells()[size_t(column)]->className(), QStringLiteral("VLHeaderGridCell"));
    }
}
