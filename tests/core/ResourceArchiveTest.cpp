#include "CoreTestSupport.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLBaseline.h"
#include "VLKeyedUnarchiver.h"
#include "VLResource.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace
{

std::shared_ptr<VLResource> readBack(const QByteArray &data, VLProject *project)
{
    return std::dynamic_pointer_cast<VLResource>(VLKeyedUnarchiver::unarchiveObjectWithData(data, project));
}

TEST(ResourceArchiveTest, RoundTripKeepsEveryField)
{
    TestProject fixture;
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    resource->setName(QStringLiteral("Anna Berg"));
    resource->setInitials(QStringLiteral("AnB"));
    resource->setCity(QStringLiteral("Springfield"));
    resource->setTags({ QStringLiteral("crew") });
    resource->setNotes(QStringLiteral("call first"));
    resource->setType(VLResourceKind::Material);
    resource->setIsNull(false);
    resource->setMaxUnits(1.5);
    resource->setAccrueAt(VLCostAccrual::End);
    resource->setWork(960.25);
    resource->setCost(1234567.89);
    resource->setOvertimeCost(-5);
    resource->setStandardRate(0.1);
    resource->setStandardRateFormat(VLUnitFormat::Weeks);
    resource->setGeneric(true);
    resource->setDurationFormat(VLDurationFormat::EstimatedDays);
    resource->setStart(fixture->startDate());
    resource->addAvailabilityItems({ std::make_shared<VLResourceAvailabilityItem>(10, 20, 0.5) });
    auto rate = VLResourceCostRateTableItem::costRateTableItem();
    rate->setStandardRate(12345.67 / 60.0);
    rate->setCostPerUse(0.1);
    resource->addCostRateItems({ rate }, 2);
    resource->setCustomColumnValue(QStringLiteral("x"), QStringLiteral("VLResourceCustomColumn1"));
    resource->baselineAtIndex(3)->setBaseWork(1.1);
    resource->baselineAtIndex(3)->setCost(1234567.89);

    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(resource));
    auto read = readBack(data, fixture.project.get());
    ASSERT_NE(read, nullptr);
    // The UID is kept: the files a plan is exchanged in name resources by it.
    EXPECT_EQ(read->uid(), resource->uid());
    EXPECT_EQ(read->guid(), resource->guid());
    EXPECT_EQ(read->name(), resource->name());
    EXPECT_EQ(read->initials(), QStringLiteral("AnB"));
    EXPECT_EQ(read->city(), resource->city());
    EXPECT_EQ(read->tags(), resource->tags());
    EXPECT_EQ(read->notes(), resource->notes());
    EXPECT_EQ(read->type(), VLResourceKind::Material);
    EXPECT_FALSE(read->storedIsNull());
    EXPECT_EQ(read->maxUnits(), 1.5);
    EXPECT_EQ(read->accrueAt(), VLCostAccrual::End);
    EXPECT_EQ(read->work(), 960.25);
    EXPECT_EQ(read->cost(), 1234567.89);
    EXPECT_EQ(read->overtimeCost(), 0.0) << "a negative overtime cost is repaired";
    EXPECT_EQ(read->standardRate(), 0.1);
    EXPECT_EQ(read->standardRateFormat(), VLUnitFormat::Weeks);
    EXPECT_TRUE(read->generic());
    EXPECT_EQ(read->durationFormat(), VLDurationFormat::EstimatedDays);
    EXPECT_EQ(read->start(), fixture->startDate());
    EXPECT_EQ(read->customColumnValueForKey(QStringLiteral("VLResourceCustomColumn1")), QVariant(QStringLiteral("x")));
    ASSERT_EQ(read->availability().size(), 1);
    EXPECT_EQ(*read->availability().first(), *resource->availability().first());
    // Rates of the rate rows and baseline amounts keep double precision.
    ASSERT_EQ(read->costRateTableC().size(), 1);
    EXPECT_EQ(read->costRateTableC().first()->standardRate(), 12345.67 / 60.0);
    EXPECT_EQ(read->costRateTableC().first()->costPerUse(), 0.1);
    ASSERT_EQ(read->baselines().size(), 11);
    EXPECT_EQ(read->baselineAtIndex(3)->baseWork(), 1.1);
    EXPECT_EQ(read->baselineAtIndex(3)->cost(), 1234567.89);
    EXPECT_EQ(read->baselineAtIndex(3)->entry(), read.get());
    ASSERT_NE(read->calendar(), nullptr);
    EXPECT_EQ(read->calendar()->resUID(), qint64(read->uid()));
    EXPECT_EQ(read->timephasedData()->parent(), read.get());
}

// An archive written the old way: every key the writer gives, floats where
// the older files have them, under the class name the reader knows.
struct LegacyRecord : VLCoding {
    QString className;
    std::function<void(VLArchiveEncoder &)> write;
    QString archiveClassName() const override { return className; }
    void encodeWithCoder(VLArchiveEncoder &coder) const override { write(coder); }
};

VLCodingPtr legacy(const QString &className, std::function<void(VLArchiveEncoder &)> write)
{
    auto record = std::make_shared<LegacyRecord>();
    record->className = className;
    record->write = std::move(write);
    return record;
}

TEST(ResourceArchiveTest, OlderArchivesWithSinglePrecision)
{
    TestProject fixture;
    struct Case {
        const char *name;
        qint64 version;
        double maxUnits;
        double peakUnits;
    } cases[] = { { "version 29 in percent", 29, 1.0, 1.5 }, { "version 30 as stored", 30, 100.0, 150.0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto rateRow = legacy(QStringLiteral("VLResourceCostRateTableItem"), [](VLArchiveEncoder &coder) {
            coder.encodeInt64(VLResourceCostRateTableItemStartDateKey, nullDate);
            coder.encodeInt64(VLResourceCostRateTableItemEndDateKey, lastDate);
            coder.encodeFloat(VLResourceCostRateTableItemStandardRateKey, 0.1f);
            coder.encodeFloat(VLResourceCostRateTableItemCostPerUseKey, 2.5f);
            coder.encodeInt32(VLResourceCostRateTableItemStandardRateFormatKey, 2);
        });
        const auto record = legacy(QStringLiteral("VLResource"), [&](VLArchiveEncoder &coder) {
            coder.encodeInteger(VLResourceSaveVersionKey, c.version);
            coder.encodeString(VLResourceGuid, QStringLiteral("G-1"));
            coder.encodeString(VLResourceName, QStringLiteral("Crane"));
            coder.encodeInt32(VLResourceType, 1);
            coder.encodeFloat(VLResourceMaxUnits, 100.0f);
            coder.encodeFloat(VLResourcePeakUnits, 150.0f);
            coder.encodeFloat(VLResourceWork, 480.5f);
            coder.encodeFloat(VLResourceOvertimeCost, -5.0f);
            coder.encodeFloat(VLResourceCost, -5.0f);
            coder.encodeFloat(VLResourceStandardRate, 0.5f);
            coder.encodeInt32(VLResourceStandardRateFormat, 2);
            coder.encodeInt32(VLResourceCalendar, 1);
            coder.encodeObjectList(VLResourceCostRateTableAKey, std::vector<VLCodingPtr> { rateRow });
            coder.encodeFloat(VLResourceBaseWorkKey, 1.1f);
            coder.encodeFloat(VLResourceBaseCostKey, 99.5f);
        });
        auto read = readBack(VLArchiveEncoder::archivedDataWithRootObject(record), fixture.project.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->guid(), QStringLiteral("G-1"));
        EXPECT_EQ(read->name(), QStringLiteral("Crane"));
        EXPECT_DOUBLE_EQ(read->maxUnits(), c.maxUnits);
        EXPECT_DOUBLE_EQ(read->storedPeakUnits(), c.peakUnits);
        EXPECT_DOUBLE_EQ(read->work(), 480.5);
        EXPECT_EQ(read->overtimeCost(), 0.0);
        EXPECT_EQ(read->cost(), -5.0);
        EXPECT_EQ(read->durationFormat(), VLDurationFormat::Days);
        // Table A was stored in single precision and reads widened; the
        // missing tables get one default row, and table A's current row
        // takes the resource's rates.
        ASSERT_EQ(read->costRateTableA().size(), 1);
        EXPECT_EQ(read->costRateTableA().first()->costPerUse(), 0.0);
        EXPECT_DOUBLE_EQ(read->costRateTableA().first()->standardRate(), 0.5);
        EXPECT_EQ(read->costRateTableE().size(), 1);
        EXPECT_EQ(read->baselineAtIndex(0)->baseWork(), double(1.1f));
        EXPECT_EQ(read->baselineAtIndex(0)->cost(), 99.5);
        ASSERT_NE(read->calendar(), nullptr);
        if (c.version <= 30) {
            EXPECT_EQ(read->calendar()->name(), QStringLiteral("ResourceCal%1").arg(read->uid()));
            EXPECT_EQ(read->baseCalendar(), fixture->calendarList().calendarAtIndex(1));
        }
    }
}

TEST(ResourceArchiveTest, SinglePrecisionRateRowsOfVersion33)
{
    TestProject fixture;
    const auto rateRow = legacy(QStringLiteral("VLResourceCostRateTableItem"), [](VLArchiveEncoder &coder) {
        coder.encodeInt64(VLResourceCostRateTableItemStartDateKey, nullDate);
        coder.encodeInt64(VLResourceCostRateTableItemEndDateKey, lastDate);
        coder.encodeFloat(VLResourceCostRateTableItemStandardRateKey, 0.1f);
        coder.encodeFloat(VLResourceCostRateTableItemOvertimeRateKey, 0.2f);
        coder.encodeFloat(VLResourceCostRateTableItemCostPerUseKey, 2.5f);
        coder.encodeInt32(VLResourceCostRateTableItemStandardRateFormatKey, 3);
        coder.encodeInt32(VLResourceCostRateTableItemOvertimeRateFormatKey, 4);
    });
    const auto record = legacy(QStringLiteral("VLResource"), [&](VLArchiveEncoder &coder) {
        coder.encodeInteger(VLResourceSaveVersionKey, 33);
        coder.encodeObjectList(VLResourceCostRateTableBKey, std::vector<VLCodingPtr> { rateRow });
        coder.encodeInt32(VLResourceType, 7);
        coder.encodeInt32(VLResourceAccrueAt, 0);
    });
    auto read = readBack(VLArchiveEncoder::archivedDataWithRootObject(record), fixture.project.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->costRateTableB().size(), 1);
    const auto &row = *read->costRateTableB().first();
    EXPECT_EQ(row.standardRate(), double(0.1f));
    EXPECT_EQ(row.overtimeRate(), double(0.2f));
    EXPECT_EQ(row.costPerUse(), 2.5);
    EXPECT_EQ(row.standardRateFormat(), VLUnitFormat::Days);
    EXPECT_EQ(row.overtimeRateFormat(), VLUnitFormat::Weeks);
    EXPECT_TRUE(read->costRateTableA().isEmpty()) << "an absent table of version 33 has no rows";
    EXPECT_EQ(read->type(), VLResourceKind::Work) << "an unknown type reads as work";
    EXPECT_EQ(read->accrueAt(), VLCostAccrual::Prorated);
    EXPECT_EQ(read->baselines().size(), 11);
    EXPECT_EQ(read->durationFormat(), VLDurationFormat::Days);
}

// Records of version 32 and below hold counts as 32-bit integers and amounts
// as floats; later ones 64-bit integers and doubles under the same keys.
// Dates are 64-bit in every version, and both read unknown codes alike.
TEST(ResourceArchiveTest, NumberWidthsFollowTheRecordVersion)
{
    TestProject fixture;
    const qint64 beyond32Bits = qint64(1) << 33;
    const auto work = [](const VLResource &resource) { return resource.work(); };
    const auto percent = [](const VLResource &resource) { return double(resource.percentWorkComplete()); };
    struct Row {
        const char *name;
        qint64 version;
        std::function<void(VLArchiveEncoder &)> write;
        std::function<double(const VLResource &)> field;
        std::optional<double> read; // none: the file is refused
    } rows[] = {
        { "amount as double", 33, [](VLArchiveEncoder &coder) { coder.encodeDouble(VLResourceWork, 0.1); }, work, 0.1 },
        { "old amount as float", 32, [](VLArchiveEncoder &coder) { coder.encodeDouble(VLResourceWork, 0.1); }, work,
            double(0.1f) },
        { "count beyond 32 bits", 33,
            [&](VLArchiveEncoder &coder) { coder.encodeInteger(VLResourcePercentWorkComplete, beyond32Bits); }, percent,
            double(beyond32Bits) },
        { "old count beyond 32 bits", 32,
            [&](VLArchiveEncoder &coder) { coder.encodeInteger(VLResourcePercentWorkComplete, beyond32Bits); }, percent,
            std::nullopt },
        { "old date beyond 32 bits", 32,
            [&](VLArchiveEncoder &coder) { coder.encodeInt64(VLResourceFinish, beyond32Bits); },
            [](const VLResource &resource) { return double(resource.finish()); }, double(beyond32Bits) },
        { "old unknown type", 32, [](VLArchiveEncoder &coder) { coder.encodeInt32(VLResourceType, 7); },
            [](const VLResource &resource) { return double(resource.type()); }, double(VLResourceKind::Work) },
        { "old unknown accrual", 32, [](VLArchiveEncoder &coder) { coder.encodeInt32(VLResourceAccrueAt, 0); },
            [](const VLResource &resource) { return double(resource.accrueAt()); }, double(VLCostAccrual::Prorated) },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto record = legacy(QStringLiteral("VLResource"), [&](VLArchiveEncoder &coder) {
            coder.encodeInteger(VLResourceSaveVersionKey, row.version);
            row.write(coder);
        });
        const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(record);
        if (!row.read) {
            EXPECT_THROW(readBack(data, fixture.project.get()), VLArchiveException);
            continue;
        }
        const auto read = readBack(data, fixture.project.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(row.field(*read), *row.read);
    }
}

// Work that is no number, negative or more than a plan holds reads as none.
TEST(ResourceArchiveTest, WorkBeyondAPlanReadsAsNone)
{
    TestProject fixture;
    for (const double stored : { std::nan(""), -60.0, 1e300, std::numeric_limits<double>::infinity() }) {
        for (const QString *key : { &VLResourceWork, &VLResourceActualWork, &VLResourceOvertimeWork }) {
            const auto record = legacy(QStringLiteral("VLResource"), [&](VLArchiveEncoder &coder) {
                coder.encodeInteger(VLResourceSaveVersionKey, 33);
                coder.encodeDouble(*key, stored);
            });
            const auto read = readBack(VLArchiveEncoder::archivedDataWithRootObject(record), fixture.project.get());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->work() + read->actualWork() + read->overtimeWork(), 0.0) << qPrintable(*key) << stored;
        }
    }
}

TEST(ResourceArchiveTest, TemplatesGetNewIdentity)
{
    TestProject fixture;
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    resource->setICalIdentifier(QStringLiteral("ical-1"));
    resource->baselineAtIndex(0)->setStart(fixture->startDate());
    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(resource));
    VLKeyedUnarchiver unarchiver(data, fixture.project.get());
    unarchiver.setTemplate(true);
    auto read = std::dynamic_pointer_cast<VLResource>(unarchiver.decodeObject(VLArchiveEncoder::rootKey));
    unarchiver.finishDecoding();
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->guid(), resource->guid());
    EXPECT_TRUE(read->iCalIdentifier().isEmpty());
    EXPECT_TRUE(read->baselineAtIndex(0)->isEmpty());
}

// Baselines are made on first use: one not made yet archives and copies as
// the empty one it stands for, and a copy owns its own.
TEST(ResourceArchiveTest, BaselinesNotMadeYetArchiveAsEmptyOnes)
{
    TestProject fixture;
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    resource->baselineAtIndex(4)->setCost(7.0);
    auto allMade = resource->copy();
    EXPECT_EQ(allMade->existingBaselineAtIndex(2), nullptr);
    EXPECT_EQ(allMade->baselines().size(), 11);
    const auto archived = [](const std::shared_ptr<VLResource> &r) {
        return VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(r));
    };
    EXPECT_EQ(archived(resource), archived(allMade));

    auto snapshot = resource->copy();
    resource->baselineAtIndex(4)->setCost(8.0);
    resource->baselineAtIndex(6)->setBaseWork(60.0);
    EXPECT_EQ(snapshot->existingBaselineAtIndex(4)->cost(), 7.0);
    resource->updateValues(*snapshot);
    EXPECT_EQ(resource->baselineAtIndex(4)->cost(), 7.0);
    EXPECT_EQ(resource->baselineAtIndex(6)->baseWork(), 0.0);
    EXPECT_EQ(resource->baseCost(), 0.0);
}

} // namespace
