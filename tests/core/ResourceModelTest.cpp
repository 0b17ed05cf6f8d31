#include "CoreTestSupport.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(ResourceModelTest, CreationDefaultsFollowTheProject)
{
    TestProject fixture;
    fixture->options().setDefaultStandartRate(0.5);
    fixture->options().setDefaultOvertimeRate(0.75);
    fixture->options().setStandardRateFormat(VLUnitFormat::Days);
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    EXPECT_EQ(resource->type(), VLResourceKind::Work);
    EXPECT_DOUBLE_EQ(resource->maxUnits(), 1.0);
    EXPECT_EQ(resource->accrueAt(), VLCostAccrual::Prorated);
    EXPECT_EQ(resource->durationFormat(), VLDurationFormat::Days);
    EXPECT_DOUBLE_EQ(resource->standardRate(), 0.5);
    EXPECT_DOUBLE_EQ(resource->overtimeRate(), 0.75);
    EXPECT_EQ(resource->standardRateFormat(), VLUnitFormat::Days);
    EXPECT_EQ(resource->overtimeRateFormat(), VLUnitFormat::Hours);
    EXPECT_TRUE(resource->storedIsNull());
    EXPECT_FALSE(resource->isNull()) << "a resource row always counts as data";
    EXPECT_EQ(resource->start(), nullDate);
    EXPECT_EQ(resource->guid().size(), 36);

    ASSERT_EQ(resource->baselines().size(), 11);
    for (quint64 index = 0; index < 11; ++index)
        EXPECT_EQ(resource->baselines().at(qsizetype(index))->baselineId(), index);

    for (quint64 table = 0; table < 5; ++table) {
        ASSERT_EQ(resource->costRateTableAtIndex(table).size(), 1);
        EXPECT_EQ(resource->costRateTableAtIndex(table).first()->startDate(), nullDate);
        EXPECT_EQ(resource->costRateTableAtIndex(table).first()->endDate(), lastDate);
    }
    const auto &rowA = *resource->costRateTableA().first();
    EXPECT_DOUBLE_EQ(rowA.standardRate(), 0.5);
    EXPECT_EQ(rowA.standardRateFormat(), VLUnitFormat::Days);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->standardRate(), 0.0);

    ASSERT_NE(resource->calendar(), nullptr);
    EXPECT_EQ(resource->calendar()->name(), QStringLiteral("Resource-Calendar%1").arg(resource->uid()));
    EXPECT_EQ(resource->baseCalendar(), fixture->projectCalendar());
    EXPECT_EQ(resource->calendar()->resUID(), qint64(resource->uid()));
    EXPECT_EQ(resource->timephasedData()->parent(), resource.get());

    auto second = VLResource::resourceWithProject(fixture.project.get());
    EXPECT_EQ(second->uid(), resource->uid() + 1);
}

TEST(ResourceModelTest, NamesDeriveInitials)
{
    struct Case {
        const char *name;
        const char *initials;
    } cases[] = {
        { "Anna Maria Berg", "AM" },
        { "Anna  Berg", "A" }, // a second blank leaves an empty second word
        { " Berg", "B" }, // an empty first word gives no letter
        { "Crane", "C" },
    };
    for (const Case &c : cases) {
        VLResource resource;
        resource.setName(QString::fromUtf8(c.name));
        EXPECT_EQ(resource.initials(), QString::fromUtf8(c.initials)) << c.name;
    }
    VLResource resource;
    resource.setName(QStringLiteral("Anna Berg"));
    resource.setInitials(QStringLiteral("XY"));
    resource.setName(QString(""));
    EXPECT_EQ(resource.initials(), QStringLiteral("XY")) << "an empty name keeps the initials";
}

TEST(ResourceModelTest, RateConversions)
{
    TestProject fixture;
    const VLProject *project = fixture.project.get();
    struct Case {
        const char *name;
        double rate;
        VLUnitFormat format;
        double perMinute;
    } cases[] = {
        { "per minute", 2.0, VLUnitFormat::Minutes, 2.0 },
        { "per hour", 30.0, VLUnitFormat::Hours, 0.5 },
        { "per day", 480.0, VLUnitFormat::Days, 1.0 },
        { "per week", 2400.0, VLUnitFormat::Weeks, 1.0 },
        { "per month", 9600.0, VLUnitFormat::Months, 1.0 },
        { "per year", 100.0, VLUnitFormat::Years, 100.0 / (2400.0 * 52.0) },
        { "no time unit", 12.0, VLUnitFormat::NoTimeUnit, 12.0 },
        { "no unit", 12.0, VLUnitFormat::Undefined, 0.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(VLResource::convertRate(c.rate, c.format, project), c.perMinute);
        if (c.format != VLUnitFormat::Undefined) {
            EXPECT_NEAR(VLResource::rateValueWithRate(c.perMinute, c.format, project), c.rate, 1e-9);
        }
    }
    EXPECT_EQ(VLResource::convertRate(30.0, VLUnitFormat::Hours, nullptr), 0.0);
}

TEST(ResourceModelTest, RateTexts)
{
    TestProject fixture;
    const VLProject *project = fixture.project.get();
    struct Case {
        const char *name;
        const char *text;
        VLResourceKind type;
        VLUnitFormat formatIn;
        double perMinute;
        VLUnitFormat formatOut;
    } cases[] = {
        { "hour unit", "$30.00/h", VLResourceKind::Work, VLUnitFormat::Days, 0.5, VLUnitFormat::Hours },
        { "day unit", "480/d", VLResourceKind::Work, VLUnitFormat::Hours, 1.0, VLUnitFormat::Days },
        { "month before minute", "9,600/mo", VLResourceKind::Work, VLUnitFormat::Hours, 1.0, VLUnitFormat::Months },
        { "minute unit", "2 min", VLResourceKind::Work, VLUnitFormat::Hours, 2.0, VLUnitFormat::Minutes },
        { "year unit", "124800/y", VLResourceKind::Work, VLUnitFormat::Hours, 1.0, VLUnitFormat::Years },
        { "no unit keeps format", "30", VLResourceKind::Work, VLUnitFormat::Hours, 0.5, VLUnitFormat::Hours },
        { "negative after currency", "-$30/h", VLResourceKind::Work, VLUnitFormat::Hours, -0.5, VLUnitFormat::Hours },
        { "material price", "12.5", VLResourceKind::Material, VLUnitFormat::Hours, 12.5, VLUnitFormat::NoTimeUnit },
        { "no number", "abc", VLResourceKind::Work, VLUnitFormat::Hours, 0.0, VLUnitFormat::Hours },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLUnitFormat format = c.formatIn;
        EXPECT_DOUBLE_EQ(
            VLResource::rateFromStringValue(QString::fromUtf8(c.text), &format, c.type, project), c.perMinute);
        EXPECT_EQ(format, c.formatOut);
    }
    // Texts read back to the same rate and format.
    for (VLUnitFormat format : { VLUnitFormat::Minutes, VLUnitFormat::Hours, VLUnitFormat::Days, VLUnitFormat::Weeks,
             VLUnitFormat::Months, VLUnitFormat::Years }) {
        const QString text = VLResource::rateStringValueWithRate(0.5, format, VLResourceKind::Work, project);
        VLUnitFormat read = VLUnitFormat::Hours;
        EXPECT_NEAR(VLResource::rateFromStringValue(text, &read, VLResourceKind::Work, project), 0.5, 1e-6)
            << qPrintable(text);
        EXPECT_EQ(read, format) << qPrintable(text);
    }
    EXPECT_TRUE(
        VLResource::rateStringValueWithRate(0.5, VLUnitFormat::Undefined, VLResourceKind::Work, project).isEmpty());
    EXPECT_TRUE(VLResource::rateStringValueWithRate(0.5, VLUnitFormat::Hours, VLResourceKind::Work, project)
                    .endsWith(QStringLiteral("/h")));
}

// A rate text the resource cannot read (no number, or a unit of no working
// time in a plan of 0 hours a day) is refused with a reason, never stored as
// a rate of 0; a readable one passes.
TEST(ResourceModelTest, UnreadableRateTextsAreRefused)
{
    struct Case {
        const char *name;
        const char *text;
        VLResourceKind type;
        qint64 minutesPerDay;
        bool readable;
        const char *errorKey; // none: valid
    } cases[] = {
        { "hourly rate", "30/h", VLResourceKind::Work, 480, true, nullptr },
        { "letters only", "abc", VLResourceKind::Work, 480, false, "ValueNotNumber" },
        { "currency sign only", "$", VLResourceKind::Work, 480, false, "ValueNotNumber" },
        { "material letters", "none", VLResourceKind::Material, 480, false, "ValueNotNumber" },
        { "material price", "12.5", VLResourceKind::Material, 480, true, nullptr },
        { "negative rate", "-5/h", VLResourceKind::Work, 480, true, "ValueGreaterOrEqualThanZero" },
        { "days of no hours", "80/d", VLResourceKind::Work, 0, false, "ValueNotNumber" },
        { "hours of a day of no hours", "8/h", VLResourceKind::Work, 0, true, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestProject fixture;
        VLProject *project = fixture.project.get();
        project->options().setMinutesPerDay(c.minutesPerDay);
        VLUnitFormat format = VLUnitFormat::Hours;
        bool readable = !c.readable;
        const double rate
            = VLResource::rateFromStringValue(QString::fromUtf8(c.text), &format, c.type, project, &readable);
        EXPECT_EQ(readable, c.readable);
        EXPECT_TRUE(std::isfinite(rate));
        auto resource = project->createResourceOfType(c.type);
        ASSERT_TRUE(resource);
        const double before = resource->standardRate();
        QString error;
        const bool valid = resource->isValidValue(QString::fromUtf8(c.text), VLResourceStandardRate, &error);
        EXPECT_EQ(valid, c.errorKey == nullptr);
        if (c.errorKey) {
            EXPECT_EQ(error, VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(c.errorKey)));
            resource->setValue(QString::fromUtf8(c.text), VLResourceStandardRate, VLChange::RegisterUndo, nullptr);
            EXPECT_EQ(resource->standardRate(), before) << "a refused text changes nothing";
        }
    }
}

TEST(ResourceModelTest, WorkTexts)
{
    TestProject fixture;
    const VLProject *project = fixture.project.get();
    VLResource material(fixture.project.get());
    material.setType(VLResourceKind::Material);
    material.setMaterialLabel(QStringLiteral("t"));
    EXPECT_EQ(VLResource::workStringValueWithWork(120, project, &material), QStringLiteral("2 t"));
    EXPECT_DOUBLE_EQ(VLResource::workFromStringValue(QStringLiteral("3"), project, &material), 180.0);
    EXPECT_DOUBLE_EQ(VLResource::workFromStringValue(QString(""), project, &material), 60.0);
    EXPECT_TRUE(VLResource::workStringValueWithWork(-1, project, &material).isNull());

    VLResource worker(fixture.project.get());
    EXPECT_EQ(VLResource::workStringValueWithWork(90, project, &worker), QStringLiteral("1.5 h"));
    struct Case {
        const char *text;
        double minutes;
    } cases[] = { { "2 d", 960 }, { "1 mo", 9600 }, { "30 min", 30 }, { "1.5 h", 90 }, { "1 w", 2400 },
        { "4", 240 } /* the project's work format: hours */, { "1,000 h", 60000 } };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(VLResource::workFromStringValue(QString::fromUtf8(c.text), project, &worker), c.minutes)
            << c.text;
}

TEST(ResourceModelTest, CopiesAreIndependent)
{
    TestProject fixture;
    auto source = VLResource::resourceWithProject(fixture.project.get());
    source->setName(QStringLiteral("Anna Berg"));
    source->setInitials(QStringLiteral("AnB"));
    source->setEntryId(4);
    source->addAvailabilityItems({ std::make_shared<VLResourceAvailabilityItem>(100, 200, 0.5) });
    source->calendar()->setName(QStringLiteral("Anna's week"));

    auto copy = source->copy();
    EXPECT_EQ(copy->guid(), source->guid());
    EXPECT_EQ(copy->uid(), source->uid());
    EXPECT_EQ(copy->resourceId(), 4);
    EXPECT_EQ(copy->initials(), QStringLiteral("AnB"));
    ASSERT_NE(copy->calendar(), nullptr);
    EXPECT_NE(copy->calendar(), source->calendar());
    EXPECT_EQ(copy->calendar()->name(), source->calendar()->name());
    EXPECT_NE(copy->costRateTableA().first().get(), source->costRateTableA().first().get());
    EXPECT_NE(copy->timephasedData(), source->timephasedData());
    EXPECT_EQ(copy->timephasedData()->parent(), copy.get());

    // Availability items are the copy's own: editing the source's period
    // leaves the copy (an undo snapshot, say) as it was.
    ASSERT_EQ(copy->availability().size(), 1);
    EXPECT_NE(copy->availability().first().get(), source->availability().first().get());
    source->availability().first()->setUnits(1.0);
    EXPECT_DOUBLE_EQ(copy->availability().first()->units(), 0.5);
    source->costRateTableA().first()->setStandardRate(9.0);
    EXPECT_DOUBLE_EQ(copy->costRateTableA().first()->standardRate(), 0.0);
}

TEST(ResourceModelTest, SetDurationFormatFoldsOldCodes)
{
    VLResource resource;
    resource.setDurationFormat(VLDurationFormat::EstimatedNull);
    EXPECT_EQ(resource.durationFormat(), VLDurationFormat::EstimatedDays);
    resource.setDurationFormat(VLDurationFormat::Null);
    EXPECT_EQ(resource.durationFormat(), VLDurationFormat::Days);
    resource.setStandardRateFormat(static_cast<VLUnitFormat>(12));
    EXPECT_EQ(resource.standardRateFormat(), VLUnitFormat::NoTimeUnit);
}

} // namespace
