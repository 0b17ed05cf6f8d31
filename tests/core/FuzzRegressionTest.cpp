// Inputs that once crashed a reader (undefined behaviour the sanitizers
// caught), fed through the entry point a file, a typed cell or a pasteboard
// takes, with the clean result each must give now.
#include "CoreTestSupport.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLTaskColumns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

QByteArray planWithBaselineDuration(const QByteArray &duration)
{
    return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<StartDate>2024-03-04T08:00:00</StartDate><Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name>"
           "<OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration><Baseline><Number>0</Number><Duration>"
        + duration + "</Duration></Baseline></Task></Tasks></Project>";
}

} // namespace

// Durations of more digits than a 64-bit integer holds, or of more minutes:
// the text reads as no duration instead of overflowing.
TEST(FuzzRegression, XMLDurationsBeyondWholeMinutes)
{
    const struct {
        const char *name;
        const char *text;
        qint64 minutes;
    } cases[] = {
        { "days of 23 digits", "P99999999999999999999999D", 0 },
        { "hours of 41 digits", "PT99999999999999999999999999999999999999999H", 0 },
        { "hours of 31 digits", "PT1000000000000000000000000000000H0M0S", 0 },
        { "15 digits stay exact", "PT999999999999999M", 999999999999999 },
        { "signed 14 digits", "-PT99999999999999M", -99999999999999 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(minutesFromXMLDuration(QString::fromLatin1(c.text)), c.minutes) << c.name;
        EXPECT_FALSE(std::isnan(fractionalMinutesFromXMLDuration(QString::fromLatin1(c.text)))) << c.name;
    }

    // A baseline keeps such a duration as none; the rest of the file loads.
    for (const QByteArray &duration :
        { QByteArray("PT99999999999999999999999H0M0S"), QByteArray("PT1000000000000000000000000000000H0M0S") }) {
        TestProject plan;
        VLError error;
        ASSERT_TRUE(plan->loadXMLFile(planWithBaselineDuration(duration), &error))
            << qPrintable(error.failureReason());
        ASSERT_EQ(plan->numberOfTasks(), 2);
        EXPECT_EQ(plan->tasks().at(1)->baselineAtIndex(0)->duration(), 0) << duration.constData();
        EXPECT_EQ(plan->tasks().at(1)->duration(), 480);
    }
}

// A typed duration or work whose minutes no integer holds: not a duration
// for the cell (the edit is refused, the import leaves the field), no
// overflow for the readers that take any text (link lags).
TEST(FuzzRegression, TypedDurationsAndWorkBeyondWholeMinutes)
{
    TestProject fixture(2);
    VLTask *task = fixture.task(1);
    const qint64 before = task->duration();
    for (const QString text : { QStringLiteral("222222222222222222\n"), QString(400, u'9'),
             QStringLiteral("99999999999999999999 d"), QStringLiteral("1000000000000 mo") }) {
        VLDurationFormat format = VLDurationFormat::Days;
        const qint64 minutes = VLTask::durationFromStringValue(text, &format, fixture.project.get());
        EXPECT_TRUE(minutes == 0 || std::abs(minutes) < qint64(1e12) * 44640) << qPrintable(text);
        EXPECT_FALSE(VLTask::isDurationText(text)) << qPrintable(text);
        EXPECT_FALSE(task->setValue(text, VLTaskDurationString, VLChange::None, nullptr)) << qPrintable(text);
        EXPECT_FALSE(task->setStringValue(text, VLTaskDurationString, {})) << qPrintable(text);
        EXPECT_EQ(task->duration(), before) << qPrintable(text);
    }
    // Imported work of more minutes than an integer holds leaves the field.
    task->setStringValue(QStringLiteral("3 h"), VLTaskWork, {});
    for (const QString text : { QStringLiteral("977777777777777777779x"), QString(400, u'9') }) {
        EXPECT_FALSE(task->setStringValue(text, VLTaskWork, {})) << qPrintable(text);
        EXPECT_EQ(task->work(), 180.0) << qPrintable(text);
    }

    auto link = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2),
        VLLinkType::FinishToStart);
    link->setLagStringValue(QStringLiteral("222222222222222222 d"));
    EXPECT_EQ(link->lag(), 0);
}
