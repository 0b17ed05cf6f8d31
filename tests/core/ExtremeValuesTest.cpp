// Values at and beyond the ends of what a plan holds, typed into a task or
// imported as text: each is either refused with the error the field shows,
// or taken, and then the plan saves, opens again, goes out as MS Project XML
// and comes back in with the same value.
#include "CoreTestSupport.h"

#include "VLCommons.h"
#include "VLDateFormatter.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLProjectFiles.h"
#include "VLTaskColumns.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// How the value reaches the task.
enum class Road {
    // The grid: the cell's formatter reads the text (dates with the date
    // cell's formatter, other texts as they are), the task checks the value
    // and writes it.
    Grid,
    // Pasted or imported text: the task reads the text itself.
    Text,
    // A line of a delimited text file, dates day first with four-digit years.
    Csv,
    // An iCalendar event: the text is its DTSTART or its DURATION.
    Ics,
};

using FieldReader = double (*)(const VLTask &);

double startOf(const VLTask &task)
{
    return double(task.start());
}
double fixedCostOf(const VLTask &task)
{
    return task.fixedCost();
}
double workOf(const VLTask &task)
{
    return task.work();
}
double durationOf(const VLTask &task)
{
    return double(task.duration());
}
double priorityOf(const VLTask &task)
{
    return double(task.priority());
}

struct ExtremeValueCase {
    const char *name;
    Road road;
    QString column;
    QString text;
    // The key of the error the field gives; none when the value is taken.
    const char *error;
    FieldReader read;
    // What a taken value reads as.
    double expected;
};

void PrintTo(const ExtremeValueCase &item, std::ostream *out)
{
    *out << item.name;
}

// The error a row expects, by its key in the error strings (read when the
// test runs, after the string tables are there).
constexpr const char *ok = nullptr;
constexpr const char *dateOutOfRange = "DateOutOfRange";
constexpr const char *notBelowZero = "ValueGreaterOrEqualThanZero";
constexpr const char *tooLarge = "ValueTooLarge";
constexpr const char *priorityTooHigh = "ValueSmallerThanOrEqualValue";
// Pasted and imported text has no field to show an error at: refused.
constexpr const char *textRefused = "refused";
// The delimited text's line 2 (after a good line 1) refused and reported.
constexpr const char *csvLineRefused = "VLTextImportLinesRefused";

QString expectedError(const char *key)
{
    const QString name = QLatin1String(key);
    if (name == QLatin1String(textRefused))
        return name;
    if (name == QLatin1String(csvLineRefused))
        return VLErrorText(name).arg(1).arg(2);
    if (name == QLatin1String(priorityTooHigh))
        return VLErrorText(name).arg(1000);
    return VLErrorText(name);
}

// A working day at 08:00, as a start typed without a time takes it.
double at8(qint64 year, qint64 month, qint64 day)
{
    return double(makeDate(year, month, day) + 8 * 60);
}

const ExtremeValueCase extremeValueCases[] = {
    // Dates: the years 1 to 5000 of the proleptic Gregorian calendar.
    { "GridFirstDay", Road::Grid, VLTaskStart, "1/1/0001", ok, startOf, at8(1, 1, 1) },
    { "TextFirstDaySpelled", Road::Text, VLTaskStart, "Jan 1, 1", ok, startOf, at8(1, 1, 1) },
    { "GridBeforeGregorianReform", Road::Grid, VLTaskStart, "2/1/1500", ok, startOf, at8(1500, 2, 1) },
    { "TextBeforeGregorianReform", Road::Text, VLTaskStart, "Feb 1, 1500", ok, startOf, at8(1500, 2, 1) },
    { "GridLastWorkingDays", Road::Grid, VLTaskStart, "12/29/5000", ok, startOf, at8(5000, 12, 29) },
    { "GridYearZero", Road::Grid, VLTaskStart, "1/1/0", dateOutOfRange, startOf, 0 },
    { "TextYearZero", Road::Text, VLTaskStart, "1/1/0", textRefused, startOf, 0 },
    { "GridAfterTheLastYear", Road::Grid, VLTaskStart, "1/1/5001", dateOutOfRange, startOf, 0 },
    { "TextFarFuture", Road::Text, VLTaskStart, "12/31/9999", textRefused, startOf, 0 },
    { "TextFinishFarFuture", Road::Text, VLTaskFinish, "12/31/9999", textRefused, startOf, 0 },
    { "CsvFirstDay", Road::Csv, VLTaskStart, "01.01.0001 08:00", ok, startOf, at8(1, 1, 1) },
    { "CsvLastYear", Road::Csv, VLTaskStart, "29.12.5000 08:00", ok, startOf, at8(5000, 12, 29) },
    { "CsvFiveDigitYear", Road::Csv, VLTaskStart, "05.03.20245 08:00", csvLineRefused, startOf, 0 },
    { "CsvFiveDigitYearWithoutTime", Road::Csv, VLTaskStart, "05.03.20245", csvLineRefused, startOf, 0 },
    { "CsvYearZero", Road::Csv, VLTaskStart, "05.03.0000 08:00", csvLineRefused, startOf, 0 },
    { "IcsFirstDay", Road::Ics, VLTaskStart, "00010101T080000", ok, startOf, at8(1, 1, 1) },
    { "IcsLastYear", Road::Ics, VLTaskStart, "50001229T080000", ok, startOf, at8(5000, 12, 29) },
    { "IcsYearZero", Road::Ics, VLTaskStart, "00000101T080000", textRefused, startOf, 0 },
    { "IcsLongDuration", Road::Ics, VLTaskDurationString, "P10000W", ok, durationOf, 24000000.0 },
    { "IcsDurationOverflow", Road::Ics, VLTaskDurationString, "P999999999W", textRefused, durationOf, 0 },
    // Numbers are read whole: an exponent counts, an overflow is refused.
    { "TextCostWithExponent", Road::Text, VLTaskFixedCost, "1.5e3", ok, fixedCostOf, 1500.0 },
    { "TextCostOverflow", Road::Text, VLTaskFixedCost, "1e308", textRefused, fixedCostOf, 0 },
    { "GridCostOverflow", Road::Grid, VLTaskFixedCost, "1e308", tooLarge, fixedCostOf, 0 },
    { "GridCostWithExponent", Road::Grid, VLTaskFixedCost, "2.5E2", ok, fixedCostOf, 250.0 },
    { "CsvCostOverflow", Road::Csv, VLTaskFixedCost, "1e308", csvLineRefused, fixedCostOf, 0 },
    { "GridDurationWithExponent", Road::Grid, VLTaskDurationString, "1e1d", ok, durationOf, 4800.0 },
    { "GridDurationOverflow", Road::Grid, VLTaskDurationString, "999999999999d", tooLarge, durationOf, 0 },
    { "TextDurationOverflow", Road::Text, VLTaskDurationString, "999999999999d", textRefused, durationOf, 0 },
    { "TextNegativeDuration", Road::Text, VLTaskDurationString, "-1d", textRefused, durationOf, 0 },
    // Nor one that would schedule the finish past the last year.
    { "GridDurationPastTheLastYear", Road::Grid, VLTaskDurationString, "1000000d", tooLarge, durationOf, 0 },
    { "TextDurationPastTheLastYear", Road::Text, VLTaskDurationString, "1000000d", textRefused, durationOf, 0 },
    { "GridLongestDuration", Road::Grid, VLTaskDurationString, "100000d", ok, durationOf, 48000000.0 },
    // Work: never below zero, never more than a plan holds.
    { "GridNegativeWork", Road::Grid, VLTaskWork, "-1d", notBelowZero, workOf, 0 },
    { "TextNegativeWork", Road::Text, VLTaskWork, "-1d", textRefused, workOf, 0 },
    { "GridWorkOverflow", Road::Grid, VLTaskWork, "999999999999d", tooLarge, workOf, 0 },
    { "TextWorkOverflow", Road::Text, VLTaskWork, "999999999999d", textRefused, workOf, 0 },
    { "GridLargeWork", Road::Grid, VLTaskWork, "2000000d", ok, workOf, 960000000.0 },
    // Priority: 0 to 1000 as the file formats hold it.
    { "TextHighestPriority", Road::Text, VLTaskPriority, "1000", ok, priorityOf, 1000.0 },
    { "TextPriorityTooHigh", Road::Text, VLTaskPriority, "1001", textRefused, priorityOf, 0 },
    { "GridPriorityTooHigh", Road::Grid, VLTaskPriority, "5000", priorityTooHigh, priorityOf, 0 },
    { "GridNegativePriority", Road::Grid, VLTaskPriority, "-1", notBelowZero, priorityOf, 0 },
    { "CsvPriorityTooHigh", Road::Csv, VLTaskPriority, "1001", csvLineRefused, priorityOf, 0 },
};

class ExtremeValuesTest : public ::testing::TestWithParam<ExtremeValueCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

const QString importedName = QStringLiteral("Imported");

const VLTask *taskNamed(const TestProject &plan, const QString &name)
{
    for (const auto &task : plan->tasks()) {
        if (task->name() == name)
            return task.get();
    }
    return nullptr;
}

QVariantMap csvOptions(const QString &column)
{
    return { { VLMappingInfoFileExtensionKey, QStringLiteral("csv") },
        { VLMappingInfoTextDelimiterKey, QStringLiteral(";") },
        { VLMappingInfoFieldMappingListKey, QVariantList { VLTaskName, column } }, { VLMappingInfoTextEncodingKey, 4u },
        { VLMappingInfoDateOrderKey, int(VLImportExportOptions::DateOrderDMY) },
        { VLMappingInfoDateDelimiterKey, QStringLiteral(".") }, { VLMappingInfoTimeDelimiterKey, QStringLiteral(":") },
        { VLMappingInfoFourDigitYearKey, true }, { VLMappingInfoDateLeadingZerosKey, true },
        { VLMappingInfoDecimalSymbolKey, QStringLiteral(".") } };
}

// Writes the value into the plan's one task by the row's road; the error the
// road gives, empty when the value was taken.
QString enter(TestProject &plan, const ExtremeValueCase &item, const QTemporaryDir &dir)
{
    VLTask *task = plan.task(1);
    if (task)
        task->setName(importedName);
    switch (item.road) {
    case Road::Grid: {
        QVariant value = item.text;
        if (item.column == VLTaskStart || item.column == VLTaskFinish) {
            VLDateFormatter formatter(QStringLiteral("M/d/yyyy"));
            QString error;
            if (!formatter.getObjectValue(&value, item.text, &error))
                return error;
        } else if (item.column == VLTaskFixedCost || item.column == VLTaskPriority) {
            bool read = false;
            const double number = QLocale().toDouble(item.text, &read);
            if (read)
                value = number;
        }
        QString error;
        if (!task->isValidValue(value, item.column, &error))
            return error;
        EXPECT_TRUE(task->setValue(value, item.column, VLChange::RegisterUndo, nullptr));
        return QString();
    }
    case Road::Text:
        return task->setStringValue(item.text, item.column, {}) ? QString() : textRefused;
    case Road::Csv: {
        const QString path = dir.filePath(QStringLiteral("%1.csv").arg(QLatin1String(item.name)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("Plain;\r\n%1;%2\r\n").arg(importedName, item.text).toUtf8());
        file.close();
        VLError error;
        VLProjectFiles::loadTasksFromUrl(*plan, path, csvOptions(item.column), 1, &error);
        return error.failureReason();
    }
    case Road::Ics: {
        const QString path = dir.filePath(QStringLiteral("%1.ics").arg(QLatin1String(item.name)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const bool start = item.column == VLTaskStart;
        file.write(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:%1\r\n"
                                  "DURATION:%2\r\nSUMMARY:%3\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                       .arg(start ? item.text : QStringLiteral("20240108T080000"),
                           start ? QStringLiteral("PT8H") : item.text, importedName)
                       .toUtf8());
        file.close();
        VLError error;
        VLProjectFiles::loadTasksFromUrl(*plan, path, {}, 0, &error);
        return taskNamed(plan, importedName) ? QString() : QString::fromLatin1(textRefused);
    }
    }
    return QString();
}

TEST_P(ExtremeValuesTest, IsRefusedWithItsErrorOrComesBackFromEveryFile)
{
    const ExtremeValueCase &item = GetParam();
    // A start before the project's is written as the user confirms it.
    ScriptedUser user;
    user.user.setDefaultAnswer({ true, 1, false });
    QTemporaryDir dir;
    TestProject plan(item.road == Road::Csv || item.road == Road::Ics ? 0 : 1);
    const double before = plan.task(1) ? item.read(*plan.task(1)) : 0.0;
    const QString error = enter(plan, item, dir);
    if (item.error) {
        EXPECT_EQ(error.toStdString(), expectedError(item.error).toStdString());
        // Nothing of a refused value reaches the plan.
        if (item.road == Road::Csv || item.road == Road::Ics)
            EXPECT_EQ(taskNamed(plan, importedName), nullptr);
        else
            EXPECT_EQ(item.read(*plan.task(1)), before);
        return;
    }
    ASSERT_EQ(error.toStdString(), "");
    plan->recalcProjectWithRootTask(nullptr, true);
    const VLTask *task = taskNamed(plan, importedName);
    ASSERT_NE(task, nullptr);
    const double value = item.read(*task);
    EXPECT_EQ(value, item.expected);

    const QString path = dir.filePath(QStringLiteral("plan.vlp3"));
    VLError saveError;
    ASSERT_TRUE(VLProjectFiles::writeToFile(*plan, path, QString(), &saveError))
        << qPrintable(saveError.failureReason());
    TestProject reopened;
    VLError openError;
    ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*reopened, path, QString(), &openError))
        << qPrintable(openError.failureReason());
    ASSERT_NE(taskNamed(reopened, importedName), nullptr);
    EXPECT_EQ(item.read(*taskNamed(reopened, importedName)), value);

    const QByteArray xml = VLProjectFiles::exportXMLFileWithOptions(*reopened);
    TestProject imported;
    VLError importError;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*imported, xml, &importError)) << qPrintable(importError.failureReason());
    ASSERT_NE(taskNamed(imported, importedName), nullptr);
    EXPECT_EQ(item.read(*taskNamed(imported, importedName)), value);
}

INSTANTIATE_TEST_SUITE_P(Values, ExtremeValuesTest, ::testing::ValuesIn(extremeValueCases),
    [](const ::testing::TestParamInfo<ExtremeValueCase> &info) { return std::string(info.param.name); });

} // namespace
