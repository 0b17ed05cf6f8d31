// The timescale format popover and the custom range popover, opened from the
// timeline header on the Gantt view of the tests' own plan: a tier's unit
// and label changed and undone one step at a time, the tier sections
// following the number of tiers, the count held to its unit's largest, and
// the custom range's rules for a start after the finish, a finish before the
// start and refused values.

#include "FixturePlan.h"
#include "TimelineTestPlanChart.h"
#include "VLCommons.h"
#include "VLCustomRangePopover.h"
#include "VLDatePicker.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineHeaderView.h"
#include "VLTimescaleFormatPopover.h"
#include "VLUndoManager.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace {

class TimescalePopoverTest : public ::testing::Test, protected TimelineTestPlanChart
{
protected:
    VLFormatTimescaleViewController *format = VLFormatTimescaleViewController::sharedController();
    VLCustomTimelineRangeViewController *range = VLCustomTimelineRangeViewController::sharedController();
    QStringList refusals;

    void SetUp() override
    {
        VLDatePicker::setRefusalPresenter([this](QWidget *, const QRect &, const QString &message) {
            if (!message.isEmpty())
                refusals << message;
        });
        QString failure;
        ASSERT_TRUE(openChart(&failure)) << failure.toStdString();
    }

    void TearDown() override
    {
        format->close();
        range->close();
        VLDatePicker::setRefusalPresenter(nullptr);
        closeChart();
    }

    // Chooses an item of a pop-up as the user does.
    void choose(QComboBox *popUp, int index)
    {
        popUp->setCurrentIndex(index);
        Q_EMIT popUp->activated(index);
        endEvent();
    }

    // A date typed into a range picker and committed.
    void pick(VLDatePicker *picker, const QVariant &value, void (VLCustomTimelineRangeViewController::*handler)())
    {
        picker->setObjectValue(value);
        (range->*handler)();
        endEvent();
    }
};

TEST_F(TimescalePopoverTest, FormatPopoverChangesATiersUnitAndLabelOneUndoStepEach)
{
    trigger(QStringLiteral("FormatTimeline"));
    ASSERT_TRUE(format->isShown());
    ASSERT_EQ(format->displayConfig(), config);
    const VLTimelineUndoData original = config->getTimelineUndoData();

    // The bottom tier to weeks: the tiers above stay coarser.
    choose(format->unitPopUp(2), VLTimeUnitWeek);
    EXPECT_EQ(config->timelineUnitType()[2], qint32(VLTimeUnitWeek));
    EXPECT_LE(config->timelineUnitType()[1], qint32(VLTimeUnitWeek));
    EXPECT_EQ(header->geometry().bottomUnit(), qint32(VLTimeUnitWeek));
    const VLTimelineUndoData weeks = config->getTimelineUndoData();

    // Its label pop-up now offers the week formats; the last one is chosen.
    QComboBox *labels = format->labelPopUp(2);
    ASSERT_GT(labels->count(), 1);
    const VLTimelineFormatRange formats = VLTimelineClientDisplayConfig::formatRangeForTimelineUnitType(VLTimeUnitWeek);
    for (int i = 0; i < labels->count(); ++i) {
        const quint64 id = labels->itemData(i).toULongLong();
        EXPECT_GE(id, formats.location);
        EXPECT_LT(id, formats.location + formats.length);
    }
    const quint64 last = labels->itemData(labels->count() - 1).toULongLong();
    ASSERT_NE(last, config->timelineDisplayFormat()[2]);
    choose(labels, labels->count() - 1);
    EXPECT_EQ(config->timelineDisplayFormat()[2], last);

    undoManager.undo();
    EXPECT_EQ(config->getTimelineUndoData(), weeks);
    // The popover follows the undo.
    EXPECT_EQ(labels->currentData().toULongLong(), weeks.timelineDisplayFormat[2]);
    undoManager.undo();
    EXPECT_EQ(config->getTimelineUndoData(), original);
    EXPECT_EQ(format->unitPopUp(2)->currentIndex(), original.timelineUnitType[2]);
    EXPECT_EQ(header->geometry().bottomUnit(), original.timelineUnitType[2]);
}

TEST_F(TimescalePopoverTest, LabelPopUpsNumberFormatsThatReadAlike)
{
    header->formatTimescale();
    for (int row = 0; row < VLFormatTimescaleViewController::tierCount; ++row) {
        QComboBox *labels = format->labelPopUp(row);
        QStringList seen;
        for (int i = 0; i < labels->count(); ++i) {
            EXPECT_FALSE(labels->itemText(i).isEmpty());
            EXPECT_FALSE(seen.contains(labels->itemText(i))) << labels->itemText(i).toStdString();
            seen << labels->itemText(i);
        }
        EXPECT_EQ(labels->currentData().toULongLong(), config->timelineDisplayFormat()[size_t(row)]) << row;
    }
}

TEST_F(TimescalePopoverTest, TierSectionsFollowTheNumberOfTiers)
{
    header->formatTimescale();
    const struct {
        int index;
        std::array<bool, 3> shown;
        QString bottomTitle;
    } cases[] = {
        { 0, { false, false, true }, QStringLiteral("Top Tier") },
        { 1, { false, true, true }, QStringLiteral("Bottom Tier") },
        { 2, { true, true, true }, QStringLiteral("Bottom Tier") },
    };
    for (const auto &tierCase : cases) {
        choose(format->displayTypePopUp(), tierCase.index);
        EXPECT_EQ(config->timelineDisplayType(), tierCase.index + 1);
        EXPECT_EQ(format->currentNumberOfViews(), tierCase.index + 1);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(!format->tierSection(row)->isHidden(), tierCase.shown[size_t(row)]) << tierCase.index << row;
        EXPECT_EQ(format->tierTitle(2)->text(), tierCase.bottomTitle);
    }
    // Two tiers: the middle section is titled as the top one.
    choose(format->displayTypePopUp(), 1);
    EXPECT_EQ(format->tierTitle(1)->text(), QStringLiteral("Top Tier"));
}

TEST_F(TimescalePopoverTest, CountIsHeldToItsUnitsLargestAndPrefixNeedsTheAutomaticRange)
{
    trigger(QStringLiteral("VLLongMonthsDesc"));
    header->formatTimescale();
    const quint64 tile = config->timelineTileFactor();
    format->countField()->setValue(15);
    endEvent();
    EXPECT_EQ(format->countField()->value(), 12);
    EXPECT_EQ(config->timelineTileFactor(), tile);
    format->countField()->setValue(3);
    endEvent();
    EXPECT_EQ(config->timelineTileFactor(), 3u);
    EXPECT_EQ(header->geometry().tileFactor(), 3u);
    // Never below one column per unit.
    EXPECT_EQ(format->countField()->minimum(), 1);

    EXPECT_TRUE(format->prefixField()->isEnabled());
    format->rangeGroup()->button(1)->click();
    endEvent();
    EXPECT_TRUE(isDate(config->customTimelineStartDate()));
    EXPECT_FALSE(format->prefixField()->isEnabled());
    EXPECT_FALSE(format->suffixField()->isEnabled());
    EXPECT_TRUE(format->rangeFromPicker()->isEnabled());
    format->rangeGroup()->button(0)->click();
    endEvent();
    EXPECT_FALSE(isDate(config->customTimelineStartDate()));
    EXPECT_TRUE(format->prefixField()->isEnabled());
    EXPECT_FALSE(format->rangeFromPicker()->isEnabled());
}

TEST_F(TimescalePopoverTest, CustomRangeMovesTheOtherEndAndRefusesAnEmptyDate)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    header->toggleCustomTimeRange();
    endEvent();
    ASSERT_TRUE(range->isShown());
    const VLDateTime start = config->customTimelineStartDate();
    const VLDateTime finish = config->customTimelineFinishDate();
    ASSERT_LT(start, finish);
    const auto at = [](VLDateTime date) { return QVariant(dateFromVLDateTime(date)); };

    // A finish before the start (day scale, count 1): the start moves two
    // days before the new finish.
    const VLDateTime earlyFinish = start - 5 * VLMinutesPerDay;
    pick(range->toPicker(), at(earlyFinish), &VLCustomTimelineRangeViewController::onRangeToChanged);
    EXPECT_EQ(config->customTimelineFinishDate(), earlyFinish);
    EXPECT_EQ(config->customTimelineStartDate(), earlyFinish - 2 * VLMinutesPerDay);
    EXPECT_EQ(range->fromPicker()->objectValue(), at(earlyFinish - 2 * VLMinutesPerDay));
    undoManager.undo();
    EXPECT_EQ(config->customTimelineStartDate(), start);
    EXPECT_EQ(config->customTimelineFinishDate(), finish);

    // A start after the finish: the range is that one day; a time of day is
    // dropped on a day scale.
    const VLDateTime lateStart = finish + 3 * VLMinutesPerDay;
    pick(range->fromPicker(), at(lateStart + 13 * 60), &VLCustomTimelineRangeViewController::onRangeFromChanged);
    EXPECT_EQ(config->customTimelineStartDate(), lateStart);
    EXPECT_EQ(config->customTimelineFinishDate(), lateStart);
    undoManager.undo();

    // An emptied field is refused with the message; the dates stay.
    const int steps = undoManager.undoCount();
    pick(range->toPicker(), QVariant(), &VLCustomTimelineRangeViewController::onRangeToChanged);
    EXPECT_EQ(refusals, QStringList { QStringLiteral("The value must not be empty.") });
    EXPECT_EQ(config->customTimelineFinishDate(), finish);
    EXPECT_EQ(range->toPicker()->objectValue(), at(finish));
    EXPECT_EQ(undoManager.undoCount(), steps);
}

TEST_F(TimescalePopoverTest, CustomRangeKeepsTheTimeOnAnHourScale)
{
    trigger(QStringLiteral("VLLongHoursDesc"));
    header->toggleCustomTimeRange();
    endEvent();
    const VLDateTime start = config->customTimelineStartDate();
    const VLDateTime withTime = start + VLMinutesPerDay + 10 * 60;
    pick(range->fromPicker(), QVariant(dateFromVLDateTime(withTime)),
         &VLCustomTimelineRangeViewController::onRangeFromChanged);
    EXPECT_EQ(config->customTimelineStartDate(), withTime);
}

} // namespace
