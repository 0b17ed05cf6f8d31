#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLRecurringTaskData.h"

#include <gtest/gtest.h>

namespace {

class FakeProject : public VLRecurringTaskProject
{
public:
    VLDateTime start = makeDate(2022, 3, 2) + 8 * 60; // a Wednesday
    VLDateTime recurringTaskStartDate() const override { return start; }
    qint64 recurringTaskMinutesPerDay() const override { return 480; }
    qint32 recurringTaskDurationFormat() const override { return 7; }
    qint64 recurringTaskWeekStartDay() const override { return 0; }
};

TEST(RecurringTaskData, DefaultsFromProject)
{
    FakeProject project;
    const VLRecurringTaskData data(&project);
    EXPECT_EQ(data.name(), QStringLiteral("Task"));
    EXPECT_EQ(data.calendarIndex(), -1);
    EXPECT_TRUE(data.usesProjectCalendar());
    EXPECT_EQ(data.start(), project.start);
    EXPECT_EQ(data.finish(), project.start);
    EXPECT_EQ(data.duration(), 480);
    EXPECT_EQ(data.durationFormat(), 7);
    EXPECT_EQ(data.recurrenceType(), 0);
    EXPECT_EQ(data.occurrences(), 1);
    for (qint64 day = 0; day < 7; ++day)
        EXPECT_EQ(data.weeklyFlagForDay(day), day == 3) << day;
    EXPECT_EQ(data.monthlyRelativeDay(), 3);
    EXPECT_EQ(data.yearlyRelativeDay(), 3);
    EXPECT_EQ(data.monthlyAbsoluteDay(), 2);
    EXPECT_EQ(data.yearlyRelativeMonth(), 3);
    EXPECT_EQ(data.monthlyRelativeOrdinal(), 0);
    EXPECT_EQ(data.yearlyRelativeOrdinal(), 0);
    EXPECT_TRUE(data.yearlyAbsolute());
    EXPECT_EQ(data.yearlyAbsoluteDate(), data.start());

    const VLRecurringTaskData plain(nullptr);
    EXPECT_TRUE(plain.name().isEmpty());
    EXPECT_EQ(plain.occurrences(), 0);
    EXPECT_FALSE(plain.hasStartDates());
}

TEST(RecurringTaskData, CopyOwnsItsStartDates)
{
    FakeProject project;
    VLRecurringTaskData source(&project);
    source.startDates() << project.start << project.start + 1440;
    source.setRecurrenceType(1);
    auto copy = source.copy();
    EXPECT_EQ(copy->startDates(), source.startDates());
    EXPECT_EQ(copy->recurrenceType(), 1);
    copy->startDates().append(project.start + 2880);
    EXPECT_EQ(source.startDates().size(), 2);
}

TEST(RecurringTaskData, ArchiveRoundTrip)
{
    FakeProject project;
    auto source = std::make_shared<VLRecurringTaskData>(&project);
    source->startDates() << 30 << 10 << 20;
    source->setRecurrenceType(3);
    source->setMonthlyRelative(true);
    source->setMonthlyRelativeOrdinal(4);
    source->setUseEndDate(true);
    source->setIgnoreResourceCalendar(true);
    source->setCalendarIndex(2);
    source->setName(QStringLiteral("Weekly review"));

    const QByteArray bytes = VLArchiveEncoder::archivedDataWithRootObject(source);
    auto read = std::dynamic_pointer_cast<VLRecurringTaskData>(VLArchiveDecoder::unarchiveObjectWithData(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->startDates(), (QList<VLDateTime> {30, 10, 20}));
    EXPECT_EQ(read->description(), source->description());
    EXPECT_EQ(read->name(), source->name());
    EXPECT_EQ(read->calendarIndex(), 2);
    EXPECT_TRUE(read->ignoreResourceCalendar());
    EXPECT_TRUE(read->useEndDate());
    EXPECT_TRUE(read->monthlyRelative());
    EXPECT_EQ(read->monthlyRelativeOrdinal(), 4);
    EXPECT_TRUE(read->weeklyWendsday());
    EXPECT_EQ(read->yearlyRelativeMonth(), 3);
    EXPECT_EQ(read->yearlyAbsoluteDate(), project.start);

    // A pattern without a list archives none and reads back without one.
    auto empty = std::make_shared<VLRecurringTaskData>();
    auto emptyRead = std::dynamic_pointer_cast<VLRecurringTaskData>(
        VLArchiveDecoder::unarchiveObjectWithData(VLArchiveEncoder::archivedDataWithRootObject(empty)));
    ASSERT_TRUE(emptyRead);
    EXPECT_FALSE(emptyRead->hasStartDates());
}

} // namespace
