// Shared fixtures of the timephased data tests: an owner whose values the tests
// set directly, the standard calendar (Monday to Friday 08:00-12:00 and
// 13:00-17:00; 2024-01-01 is a Monday) and a checker of the list invariants
// that the tests run after every operation.
#pragma once

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCalendar.h"
#include "VLCalendarProject.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLTimephasedDataParent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class TimephasedTestCalendarProject : public VLCalendarProject
{
public:
    qint64 newCalendarUID() override { return m_nextUID++; }
    VLCalendar *calendarWithUID(qint64) const override { return nullptr; }
    qint64 indexOfCalendar(const VLCalendar *) const override { return -1; }
    qint64 calendarCount() const override { return 0; }
    QList<VLCalendar *> resourceCalendars() const override { return {}; }
    qint64 weekStartDay() const override { return 1; }

private:
    qint64 m_nextUID = 1;
};

inline VLDateTime tpDate(qint64 day, qint64 hour = 0, qint64 minute = 0)
{
    return makeDate(2024, 1, 1) + (day - 1) * 1440 + hour * 60 + minute;
}

// The owner of a distribution in the tests. Every value is a plain field.
class FakeTimephasedOwner : public VLTimephasedDataParent, public VLCoding
{
public:
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    VLDateTime m_completeThrough = nullDate;
    qint64 m_duration = 0;
    qint64 m_splitDuration = 0;
    qint64 m_actualDuration = 0;
    double m_work = 0.0;
    double m_actualWork = 0.0;
    double m_overtimeWork = 0.0;
    double m_actualOvertimeWork = 0.0;
    double m_peakUnits = 1.0;
    double m_units = 1.0;
    double m_calcUnits = -1.0; // below 0: the units
    double m_overtimeWorkRatio = 0.0;
    VLCalendar *m_calendar = nullptr;
    VLTaskKind m_taskType = VLTaskKind::FixedUnits;
    VLResourceKind m_resourceType = VLResourceKind::Work;
    bool m_elapsed = false;
    bool m_adjustWork = true;
    bool m_roundWork = true;
    VLTimephasedOwnerKind m_kind = VLTimephasedOwnerKind::Assignment;
    int m_startChanges = 0;
    int m_finishChanges = 0;
    VLDateTime m_toldStart = nullDate;
    VLDateTime m_toldFinish = nullDate;

    // Owner kinds as the system's owners answer them.
    void becomeTask()
    {
        m_kind = VLTimephasedOwnerKind::Task;
        m_adjustWork = false;
        m_roundWork = true;
        m_resourceType = VLResourceKind::Work;
    }
    void becomeMaterialAssignment()
    {
        m_kind = VLTimephasedOwnerKind::Assignment;
        m_resourceType = VLResourceKind::Material;
        m_adjustWork = false;
        m_roundWork = false;
    }

    void timephasedStartDidChange(VLDateTime start) override
    {
        ++m_startChanges;
        m_toldStart = start;
    }
    void timephasedFinishDidChange(VLDateTime finish) override
    {
        ++m_finishChanges;
        m_toldFinish = finish;
    }
    double maxWorkInMinutesForDate(VLDateTime date) override
    {
        return m_calendar ? double(m_calendar->workingTimeInMinutesForDate(date)) : 1440.0;
    }
    void addUsageDetailValue(const VLUsageDetailValue &, VLDateTime, VLResourceKind) override { }
    void calculateCosts(VLUsageDetailValue *, VLDateTime, VLDateTime) override { }
    void calculateProgress(VLUsageDetailValue *, VLDateTime, VLDateTime) override { }
    bool durationEnumerated() const override { return m_elapsed; }
    VLDateTime start() const override { return m_start; }
    VLDateTime finish() const override { return m_finish; }
    VLDateTime completeThrough() const override { return m_completeThrough; }
    qint64 duration() const override { return m_duration; }
    qint64 splitDuration() const override { return m_splitDuration; }
    qint64 actualDuration() const override { return m_actualDuration; }
    qint64 remainingDuration() const override { return m_duration - m_actualDuration; }
    double work() const override { return m_work; }
    double actualWork() const override { return m_actualWork; }
    double remainingWork() const override { return m_work - m_actualWork; }
    double overtimeWork() const override { return m_overtimeWork; }
    double actualOvertimeWork() const override { return m_actualOvertimeWork; }
    double remainingOvertimeWork() const override { return m_overtimeWork - m_actualOvertimeWork; }
    double peakUnits() const override { return m_peakUnits; }
    double units() const override { return m_units; }
    double calcUnits() const override { return m_calcUnits < 0.0 ? m_units : m_calcUnits; }
    double overtimeWorkRatio() const override { return m_overtimeWorkRatio; }
    VLCalendar *calcCalendar() const override { return m_calendar; }
    VLTaskKind taskType() const override { return m_taskType; }
    VLResourceKind resourceType() const override { return m_resourceType; }
    bool shouldAdjustWork() const override { return m_adjustWork; }
    bool shouldRoundWork() const override { return m_roundWork; }
    VLTimephasedOwnerKind timephasedOwnerKind() const override { return m_kind; }
    VLCodingPtr timephasedParentArchiveObject() const override { return m_self.lock(); }

    // The owner as an archived object, so that the data's back reference can
    // be written and read.
    QString archiveClassName() const override { return QStringLiteral("FakeTimephasedOwner"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInt64(QStringLiteral("start"), m_start);
        coder.encodeInt64(QStringLiteral("finish"), m_finish);
        coder.encodeInteger(QStringLiteral("duration"), m_duration);
        coder.encodeDouble(QStringLiteral("work"), m_work);
        coder.encodeObject(QStringLiteral("data"), m_data);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        m_start = coder.decodeInt64(QStringLiteral("start"));
        m_finish = coder.decodeInt64(QStringLiteral("finish"));
        m_duration = coder.decodeInteger(QStringLiteral("duration"));
        m_work = coder.decodeDouble(QStringLiteral("work"));
        m_data = coder.decodeObject<VLTimephasedData>(QStringLiteral("data"));
    }
    std::weak_ptr<FakeTimephasedOwner> m_self;
    std::shared_ptr<VLTimephasedData> m_data;
};

// A work assignment (or task) on the standard calendar: start, duration and
// work at units, finish computed on the calendar.
struct OwnerSetup {
    VLDateTime start;
    qint64 duration;
    double units = 1.0;
};

class TimephasedDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QList<std::shared_ptr<VLCalendar>> standard;
        VLCalendar::createStandartCalendarsForProject(&m_project, standard);
        m_calendar = standard[0];
        owner = std::make_shared<FakeTimephasedOwner>();
        owner->m_self = owner;
        owner->m_calendar = m_calendar.get();
    }

    VLCalendar *calendar() const { return m_calendar.get(); }

    VLDateTime finishFor(VLDateTime start, qint64 duration) const
    {
        _VLDateData record;
        initDateData(&record);
        record.start = start;
        record.duration = duration;
        m_calendar->calculateFinish(&record);
        return record.finish;
    }

    // Sets the owner up as a flat work owner and builds its distribution.
    std::shared_ptr<VLTimephasedData> makeFlat(VLDateTime start, qint64 duration, double units = 1.0)
    {
        owner->m_start = start;
        owner->m_duration = duration;
        owner->m_units = units;
        owner->m_work = double(duration) * units;
        owner->m_finish = finishFor(start, duration);
        owner->m_completeThrough = start;
        return std::make_shared<VLTimephasedData>(owner.get());
    }

    TimephasedTestCalendarProject m_project;
    std::shared_ptr<VLCalendar> m_calendar;
    std::shared_ptr<FakeTimephasedOwner> owner;
};

// Checks the invariants that every operation restores: offsets are the running
// durations, cumulative work the running work, totals the sums, nothing is
// negative, every interval ends where its working time runs out and starts
// where its predecessor's working time ends.
inline void expectConsistent(const VLTimephasedData &data, VLCalendar *calendar, bool elapsed = false)
{
    SCOPED_TRACE(data.description().toStdString());
    qint64 offset = 0;
    double cumulative = 0.0;
    double regular = 0.0, overtime = 0.0, actual = 0.0, actualOvertime = 0.0;
    qint64 duration = 0, split = 0;
    const auto &items = data.data();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const VLTimePhasedDataItem &item = items[i];
        SCOPED_TRACE(testing::Message() << "interval " << i);
        EXPECT_EQ(item.offset, offset);
        cumulative += item.work();
        EXPECT_NEAR(item.cummulativeWork, cumulative, 1e-6);
        EXPECT_GE(item.duration, 0);
        EXPECT_GE(item.regularWork, 0.0);
        EXPECT_GE(item.overtimeWork, 0.0);
        EXPECT_GE(item.actualWork, 0.0);
        EXPECT_GE(item.actualOvertimeWork, 0.0);
        EXPECT_TRUE(std::isfinite(item.work()));
        regular += item.regularWork;
        overtime += item.overtimeWork;
        actual += item.actualWork;
        actualOvertime += item.actualOvertimeWork;
        (item.work() == 0.0 ? split : duration) += item.duration;
        if (calendar && !elapsed) {
            _VLDateData record;
            initDateData(&record);
            record.start = item.start;
            record.duration = item.duration;
            calendar->calculateFinish(&record);
            EXPECT_EQ(item.finish, record.finish) << "finish of a " << item.duration << " minute interval";
            if (i > 0) {
                const VLDateTime expected = calendar->startForDate(items[i - 1].finish, 0, item.duration == 0, false);
                EXPECT_EQ(item.start, expected) << "gap or overlap after the previous interval";
            }
        }
        offset += item.duration;
    }
    EXPECT_NEAR(data.regularWork(), regular, 1e-6);
    EXPECT_NEAR(data.overtimeWork(), overtime, 1e-6);
    EXPECT_NEAR(data.actualWork(), actual, 1e-6);
    EXPECT_NEAR(data.actualOvertimeWork(), actualOvertime, 1e-6);
    if (!items.isEmpty()) {
        EXPECT_EQ(data.duration(), duration);
        EXPECT_EQ(data.splitDuration(), split);
        EXPECT_EQ(data.start(), items.first().start);
    }
    EXPECT_GE(data.actualDuration(), 0);
}

struct ExpectedItem {
    VLDateTime start;
    VLDateTime finish;
    qint64 duration;
    double regularWork;
    double actualWork = 0.0;
};

inline void expectItems(const VLTimephasedData &data, std::initializer_list<ExpectedItem> expected)
{
    SCOPED_TRACE(data.description().toStdString());
    ASSERT_EQ(data.data().size(), qsizetype(expected.size()));
    qsizetype i = 0;
    for (const ExpectedItem &e : expected) {
        const VLTimePhasedDataItem &item = data.data()[i];
        SCOPED_TRACE(testing::Message() << "interval " << i);
        EXPECT_EQ(item.start, e.start);
        EXPECT_EQ(item.finish, e.finish);
        EXPECT_EQ(item.duration, e.duration);
        EXPECT_NEAR(item.regularWork, e.regularWork, 1e-6);
        EXPECT_NEAR(item.actualWork, e.actualWork, 1e-6);
        ++i;
    }
}
