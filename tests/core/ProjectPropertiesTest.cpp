#include "CoreTestSupport.h"

#include "VLDateTexts.h"
#include "VLLocalizedString.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProjectPropertiesTest, OptionsUnitIndexOfDurationFormats)
{
    struct Row {
        qint32 code;
        qint64 unitIndex;
    } rows[] = {
        { 3, 0 },
        { 4, 0 },
        { 5, 1 },
        { 7, 2 },
        { 8, 2 },
        { 10, 3 },
        { 11, 4 },
        { 12, 4 },
        { 35, 0 },
        { 37, 1 },
        { 39, 2 },
        { 43, 4 },
        { 44, 4 },
        { 0, 2 },
        { 2, 2 },
        { 13, 2 },
        { 34, 2 },
        { 45, 2 },
    };
    TestProject fixture;
    for (const Row &row : rows) {
        fixture->options().setDurationFormat(static_cast<VLDurationFormat>(row.code));
        EXPECT_EQ(fixture->options().optionsDurationFormat(), row.unitIndex) << row.code;
    }
    struct Back {
        qint64 unitIndex;
        qint32 code;
    } backs[] = { { 0, 3 }, { 1, 5 }, { 2, 7 }, { 3, 9 }, { 4, 11 }, { 5, 7 }, { -1, 7 } };
    for (const Back &back : backs) {
        fixture->options().setOptionsDurationFormat(back.unitIndex);
        EXPECT_EQ(fixture->options().durationFormat(), static_cast<VLDurationFormat>(back.code)) << back.unitIndex;
    }
}

TEST(ProjectPropertiesTest, OptionsDictionaryRoundTripsWithUndo)
{
    TestProject fixture;
    NotificationRecorder recorder({ VLProjectOptionsDidChangeNotification });
    fixture->options().setDurationFormat(VLDurationFormat::EstimatedElapsedDays); // estimated elapsed days
    const QVariantMap original = fixture->options().projectOptionsDictionary();
    ASSERT_EQ(original.size(), 20);

    // Handed back unchanged, nothing changes: the unit index alone cannot
    // carry the elapsed and estimated variants, so an unchanged unit keeps them.
    fixture->setProjectOptionsDictionary(original);
    EXPECT_EQ(fixture->options().durationFormat(), VLDurationFormat::EstimatedElapsedDays);
    EXPECT_EQ(fixture->options().projectOptionsDictionary(), original);
    fixture.endUndoStep();

    QVariantMap changed = original;
    changed.insert(VLProjectDurationFormatKey, 1);
    changed.insert(VLProjectFiscalYearStartMonthKey, 4);
    changed.insert(VLProjectMinutesPerDayKey, 420);
    changed.insert(VLProjectShowSchedulingMessagesKey, false);
    changed.insert(VLProjectDefaultStandardRateKey, 12.5);
    changed.insert(VLProjectCriticalSlackLimitKey, 2);
    fixture->setProjectOptionsDictionary(changed);
    fixture.endUndoStep();
    EXPECT_EQ(fixture->options().projectOptionsDictionary(), changed);
    EXPECT_EQ(fixture->options().durationFormat(), VLDurationFormat::Hours);
    EXPECT_EQ(fixture->options().fiscalYearStartMonth(), 4);
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionProjectOption")));

    fixture.undoManager->undo();
    EXPECT_EQ(fixture->options().projectOptionsDictionary(), original);
    EXPECT_EQ(fixture->options().durationFormat(), VLDurationFormat::EstimatedElapsedDays)
        << "undo brings back the estimated elapsed format";
    fixture.undoManager->redo();
    EXPECT_EQ(fixture->options().projectOptionsDictionary(), changed);
    EXPECT_EQ(recorder.count(VLProjectOptionsDidChangeNotification), 4);

    // Absent keys leave their options alone.
    fixture->setProjectOptionsDictionary({ { VLProjectWorkFormatKey, 3 } });
    EXPECT_EQ(fixture->options().workFormat(), VLUnitFormat::Days);
    EXPECT_EQ(fixture->options().fiscalYearStartMonth(), 4);
}

TEST(ProjectPropertiesTest, InfoDictionaryRoundTripsWithUndo)
{
    TestProject fixture(1);
    fixture->info().setSubject(QString());
    fixture->info().setManager(QStringLiteral("Ann"));
    fixture.endUndoStep();
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    const QVariantMap original = fixture->info().projectInfoDictionary(*fixture);
    ASSERT_EQ(original.size(), 13);
    EXPECT_EQ(original.value(VLProjectSubjectKey), QString(""));
    EXPECT_EQ(original.value(VLProjectCalendarUIDKey).toLongLong(), 0) << "the calendar's position, not its UID";

    fixture->setProjectInfoDictionary(original);
    EXPECT_TRUE(fixture->info().subject().isNull()) << "the empty text gives back none";
    fixture.endUndoStep();

    QVariantMap changed = original;
    changed.insert(VLProjectTitleKey, QStringLiteral("Bridge"));
    changed.insert(VLProjectManagerKey, QString(""));
    changed.insert(VLProjectBudgetKey, 1000.0);
    changed.insert(VLProjectCurrentBaselineKey, 3);
    fixture->setProjectInfoDictionary(changed);
    fixture.endUndoStep();
    EXPECT_EQ(fixture->info().projectInfoDictionary(*fixture), changed);
    EXPECT_EQ(fixture->projectTask()->name(), QStringLiteral("Bridge"));
    EXPECT_TRUE(fixture->info().manager().isNull());

    fixture.undoManager->undo();
    EXPECT_EQ(fixture->info().projectInfoDictionary(*fixture), original);
    EXPECT_EQ(fixture->info().manager(), QStringLiteral("Ann"));
    fixture.undoManager->redo();
    EXPECT_EQ(fixture->info().projectInfoDictionary(*fixture), changed);
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 4);
    EXPECT_EQ(recorder.posted.first().object, testDocument());

    // The calendar travels by its position; another calendar recalculates
    // the plan, so only the calendar is compared.
    fixture.endUndoStep();
    fixture->setProjectInfoDictionary({ { VLProjectCalendarUIDKey, 1 } });
    fixture.endUndoStep();
    EXPECT_EQ(fixture->projectCalendar(), fixture->calendars().at(1).get());
    fixture.undoManager->undo();
    EXPECT_EQ(fixture->projectCalendar(), fixture->calendars().at(0).get());
    fixture->setProjectInfoDictionary({ { VLProjectCalendarUIDKey, VLProject::NSNotFound } });
    EXPECT_EQ(fixture->projectCalendar(), fixture->calendars().at(0).get()) << "no such position changes nothing";
}

TEST(ProjectPropertiesTest, DateSettersAndTheirEffects)
{
    TestProject fixture;
    const VLDateTime start = fixture->startDate();
    const VLDateTime defaultStart = fixture->defaultTaskStartDate();

    ASSERT_FALSE(fixture->finishChanged());
    fixture->setFinishDate(fixture->finishDate());
    EXPECT_FALSE(fixture->finishChanged());
    fixture->setFinishDate(fixture->finishDate() + 1440);
    EXPECT_TRUE(fixture->finishChanged());

    // A start on the next day moves the default start of new tasks along,
    // except while a file loads.
    fixture->modes().setInFileLoad(true);
    fixture->setStartDate(start + 1440);
    EXPECT_EQ(fixture->startDate(), start + 1440);
    EXPECT_EQ(fixture->defaultTaskStartDate(), defaultStart);
    fixture->modes().setInFileLoad(false);
    fixture->setStartDate(start + 2 * 1440);
    EXPECT_NE(fixture->defaultTaskStartDate(), defaultStart);

    fixture->setNewTasksStartDate(VLNewTaskStartDate::CurrentDate);
    const VLDateTime fromCurrent = fixture->defaultTaskStartDate();
    fixture->setCurrentDate(nullDate);
    EXPECT_EQ(fixture->currentDate(), nullDate);
    EXPECT_EQ(fixture->defaultTaskStartDate(), fromCurrent);

    fixture->setTitle(QStringLiteral("Renamed"));
    EXPECT_EQ(fixture->projectTask()->name(), QStringLiteral("Renamed"));
}

TEST(ProjectPropertiesTest, EffectiveStatusDate)
{
    TestProject fixture;
    const VLDateTime today = stripTime(fixture->currentDate());
    const VLDateTime sunday = today - dayOfWeek(today) * 1440;
    // Without a status date: the end of the working day of the current date.
    fixture->setCurrentDate(sunday + 3 * 1440 + 600);
    EXPECT_EQ(fixture->effectiveStatusDate(), sunday + 3 * 1440 + 1020);
    fixture->info().setStatusDate(sunday + 600);
    EXPECT_EQ(fixture->effectiveStatusDate(), sunday + 600) << "a set status date counts as it is";
}

TEST(ProjectPropertiesTest, LocaleDictionaryFollowsThePlan)
{
    TestProject fixture;
    fixture->setDatesHaveTime(true);
    EXPECT_EQ(fixture->options().localeDictionary().value(VLDatesHaveTimeKey), true);
    const QVariant weekStart = fixture->options().localeDictionary().value(VLWeekStartDayKey);
    fixture->options().setWeekStartDay(weekStart.toLongLong() == 1 ? 0 : 1);
    EXPECT_EQ(fixture->options().localeDictionary().value(VLWeekStartDayKey), weekStart) << "until updateLocaleDictionary";
    fixture->options().updateLocaleDictionary();
    EXPECT_EQ(fixture->options().localeDictionary().value(VLWeekStartDayKey).toLongLong(), fixture->weekStartDay());

    fixture->setCurrencySymbol(QStringLiteral("CHF"));
    EXPECT_EQ(fixture->options().localeDictionary().value(VLCurrencySymbolKey), QStringLiteral("CHF"));
    fixture->setCurrencySymbol(QString());
    EXPECT_FALSE(fixture->options().currencySymbol().isNull());
    EXPECT_EQ(fixture->options().localeDictionary().value(VLCurrencySymbolKey), QString(""));

    fixture->currentLocaleDidChange();
    EXPECT_NE(fixture->formatters().sharedLongDateFormatter(), nullptr);
    EXPECT_TRUE(fixture->options().localeDictionary().contains(VLShortDateFormatStringKey));
}

TEST(ProjectPropertiesTest, BaselinesOfAProjectWithoutTasksAreEmpty)
{
    TestProject fixture;
    for (quint64 index = 0; index <= 10; ++index)
        EXPECT_TRUE(fixture->isEmptyBaseline(index)) << index;
}

} // namespace
