// The timescale settings of a timeline configuration: their archive keys
// (round trip, files of older versions, damaged and missing keys,
// templates), the undo of every setter family down to the archived bytes,
// the stored defaults and the notices each change posts.
#include "CoreTestSupport.h"
#include "TestDates.h"
#include "VLArchiveEncoder.h"
#include "VLCommons.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLSummaryGraph.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"

#include <gtest/gtest.h>

namespace
{

using Units = std::array<qint32, 3>;
using Formats = std::array<quint64, 3>;
using Alignments = std::array<quint64, 3>;


QByteArray timelineKeys(const VLTimelineClientDisplayConfig &config)
{
    VLArchiveEncoder encoder;
    config.encodeTimelineClientKeys(encoder);
    return encoder.finishEncoding();
}

QByteArray rawKeys(const QVariantMap &keys)
{
    VLArchiveEncoder encoder;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        encoder.encodeVariant(it.key(), *it);
    return encoder.finishEncoding();
}

struct ConfigFixture {
    ConfigFixture()
    {
        fixture.project->setStartDate(at(2026, 3, 2, 8));
        fixture.addTask(QStringLiteral("Work"), nullptr, 13 * 480);
        config = make();
        fixture.endUndoStep();
    }
    std::shared_ptr<VLTimelineClientDisplayConfig> make() const
    {
        return std::make_shared<VLTimelineClientDisplayConfig>(QStringLiteral("VLTaskGantt"), fixture.project.get());
    }
    // A configuration read from the keys, as a document or a template.
    std::shared_ptr<VLTimelineClientDisplayConfig> read(const QByteArray &data, bool asTemplate = false) const
    {
        auto read = make();
        VLKeyedUnarchiver unarchiver(data, fixture.project.get());
        unarchiver.setTemplate(asTemplate);
        read->initTimelineClientKeys(unarchiver);
        return read;
    }
    TestProject fixture;
    std::shared_ptr<VLTimelineClientDisplayConfig> config;
};

QString actionText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QString::fromLatin1(key));
}

} // namespace

TEST(TimelineClientConfigTest, ArchiveKeepsEverySetting)
{
    ConfigFixture f;
    VLTimelineClientDisplayConfig &config = *f.config;
    config.setDrawsHorizontalGridLines(true);
    config.setDrawsVerticalGridLines(true);
    config.setDrawsWorkfreeIndicator(false);
    config.setDrawsTodayIndicator(false);
    config.setDetailColumnWidth(50);
    config.summaryGraphs().append(std::make_shared<VLSummaryGraph>(config.project(), VLSummaryGraph::TaskGraph));
    config.numberOfSummaryGraphsDidChange();
    config.setSummaryGraphAreaVisible(true);

    VLTimelineUndoData saved;
    saved.timelineZoomLevel = -2;
    saved.timelineScaleFactor = 150;
    saved.timelineTileFactor = 3;
    saved.timelinePrefix = 2;
    saved.timelineSuffix = 4;
    saved.timelineDisplayFormat = { 105, 89, 13 };
    saved.customRangeStart = at(2026, 4, 1);
    saved.customRangeEnd = at(2026, 6, 30);
    saved.timelineDisplayType = 2;
    saved.timelineUnitType = { 0, 1, 4 };
    saved.timelineTextAlignment = { 1, 2, 0 };
    config.setTimelineUndoData(saved);
    config.saveDefaults();
    VLTimelineUndoData live = saved;
    live.timelineZoomLevel = 3;
    live.timelineScaleFactor = 80;
    live.timelineTileFactor = 2;
    live.timelinePrefix = 5;
    live.timelineSuffix = 9;
    live.timelineDisplayFormat = { 64, 50, 132 };
    live.customRangeStart = at(2026, 5, 4, 10);
    live.customRangeEnd = at(2026, 5, 8, 16);
    live.timelineDisplayType = 1;
    live.timelineUnitType = { 2, 3, 5 };
    live.timelineTextAlignment = { 2, 1, 1 };
    config.setTimelineUndoData(live);
    config.updateTimelineRange();

    const QByteArray data = timelineKeys(config);
    const auto read = f.read(data);
    EXPECT_EQ(read->getTimelineUndoData(), live);
    EXPECT_EQ(read->defaultData(), saved);
    EXPECT_TRUE(read->drawsHorizontalGridLines());
    EXPECT_TRUE(read->drawsVerticalGridLines());
    EXPECT_FALSE(read->drawsWorkfreeIndicator());
    EXPECT_FALSE(read->drawsTodayIndicator());
    EXPECT_EQ(read->detailColumnWidth(), 50);
    EXPECT_EQ(read->numberOfSummaryGraphs(), 1u);
    EXPECT_TRUE(read->summaryGraphAreaVisible());
    EXPECT_EQ(read->timelineNeedFiscalYear(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ(read->timelineNeedColumnIndex(), (std::array<bool, 3> { false, false, false }));
    EXPECT_EQ(read->timelineStartDate(), config.timelineStartDate());
    EXPECT_EQ(read->timelineFinishDate(), config.timelineFinishDate());
    EXPECT_EQ(timelineKeys(*read), data);
}

TEST(TimelineClientConfigTest, MissingAndDamagedKeysTakeTheirRepairs)
{
    const QString start = VLTimelineStartDateKey;
    const QString finish = VLTimelineFinishDateKey;
    const VLDateTime april1 = at(2026, 4, 1);
    const VLDateTime may1 = at(2026, 5, 1);
    const struct {
        const char *name;
        QVariantMap keys;
        bool asTemplate;
        VLTimelineUndoData expected;
    } rows[] = {
        { "nothing stored", {}, false,
            { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, nullDate, nullDate, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
        { "zero counts",
            { { VLTimelineDisplayTypeKey, 0 }, { VLTimelineTileFactorKey, 0 }, { VLTimelinePrefixKey, 0 },
                { VLTimelineSuffixKey, 0 }, { VLTimelineDisplayConfigClassVersionKey, 2 } },
            false, { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, nullDate, nullDate, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
        { "values of the wrong kind or beyond their range",
            { { VLTimelineDisplayConfigClassVersionKey, 2 }, { VLTimelineDisplayTypeKey, 5 },
                { VLTimelineTileFactorKey, QStringLiteral("many") }, { VLTimelinePrefixKey, qint64(1) << 40 },
                { VLTimelineSuffixKey, -4 }, { VLTimelineScaleFactorKey, QVariantList { 1 } },
                { QStringLiteral("TimelineUnits1"), 9 }, { QStringLiteral("TimelineUnits2"), 3 },
                { QStringLiteral("TimelineUnits3"), 4 }, { QStringLiteral("TimelineFormats1"), 17 },
                { QStringLiteral("TimelineFormats2"), 500 }, { QStringLiteral("TimelineFormats3"), -1 },
                { QStringLiteral("TimelineAlignments1"), 7 }, { QStringLiteral("TimelineAlignments2"), 2 },
                { start, QStringLiteral("today") }, { finish, may1 } },
            false,
            { false, 0, 0, 1, VLTimelineClientDisplayConfig::maximumColumnCount, 7, { 17, 44, 9 }, nullDate,
                nullDate, 3, { 0, 3, 4 }, { 0, 2, 0 } } },
        { "an older numbering of formats",
            { { VLTimelineDisplayConfigClassVersionKey, 1 }, { QStringLiteral("TimelineUnits1"), 4 },
                { QStringLiteral("TimelineUnits2"), 3 }, { QStringLiteral("TimelineUnits3"), 6 },
                { QStringLiteral("TimelineFormats1"), 17 }, { QStringLiteral("TimelineFormats2"), 45 },
                { QStringLiteral("TimelineFormats3"), 75 } },
            false, { false, 0, 0, 1, 1, 7, { 17, 65, 125 }, nullDate, nullDate, 3, { 4, 3, 6 }, { 0, 0, 0 } } },
        { "an older format beyond the table",
            { { VLTimelineDisplayConfigClassVersionKey, 1 }, { QStringLiteral("TimelineUnits1"), 1 },
                { QStringLiteral("TimelineFormats1"), 95 } },
            false, { false, 0, 0, 1, 1, 7, { 80, 0, 0 }, nullDate, nullDate, 3, { 1, 0, 0 }, { 0, 0, 0 } } },
        { "a range without its finish", { { start, april1 } }, false,
            { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, nullDate, nullDate, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
        { "a range", { { start, april1 }, { finish, may1 } }, false,
            { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, april1, may1, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
        { "a range in a template", { { start, april1 }, { finish, may1 } }, true,
            { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, nullDate, nullDate, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
    };
    for (const auto &row : rows) {
        ConfigFixture f;
        const auto read = f.read(rawKeys(row.keys), row.asTemplate);
        EXPECT_EQ(read->getTimelineUndoData(), row.expected) << row.name;
        // Without stored defaults the settings read are the defaults.
        EXPECT_EQ(read->defaultData(), row.expected) << row.name;
        EXPECT_FALSE(read->drawsWorkfreeIndicator()) << row.name;
        EXPECT_TRUE(isDate(read->timelineStartDate())) << row.name;
        EXPECT_LT(read->timelineStartDate(), read->timelineFinishDate()) << row.name;
        for (quint64 id : read->timelineDisplayFormat())
            EXPECT_LT(id, 140u) << row.name;
    }
}

TEST(TimelineClientConfigTest, StoredDefaultsAreRepairedLikeTheSettings)
{
    const VLDateTime april1 = at(2026, 4, 1);
    const VLDateTime may1 = at(2026, 5, 1);
    const struct {
        const char *name;
        QVariantMap keys;
        bool asTemplate;
        VLTimelineUndoData expected;
    } rows[] = {
        { "only the marker", { { VLTimelineDefaultUseFiscalYearKey, false } }, false,
            { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, nullDate, nullDate, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
        { "stored defaults",
            { { VLTimelineDefaultUseFiscalYearKey, false }, { VLTimelineDefaultTileFactorKey, 4 },
                { VLTimelineDefaultDisplayTypeKey, 2 }, { VLTimelineDefaultZoomLevelKey, -3 },
                { VLTimelineDefaultStartDateKey, april1 }, { VLTimelineDefaultFinishDateKey, may1 },
                { QStringLiteral("TimelineDefaultUnits3"), 4 }, { QStringLiteral("TimelineDefaultFormats3"), 13 } },
            false, { false, -3, 0, 4, 1, 7, { 0, 0, 13 }, april1, may1, 2, { 0, 0, 4 }, { 0, 0, 0 } } },
        { "stored defaults in a template",
            { { VLTimelineDefaultUseFiscalYearKey, false }, { VLTimelineDefaultStartDateKey, april1 },
                { VLTimelineDefaultFinishDateKey, may1 } },
            true, { false, 0, 0, 1, 1, 7, { 0, 0, 0 }, nullDate, nullDate, 3, { 0, 0, 0 }, { 0, 0, 0 } } },
    };
    for (const auto &row : rows) {
        ConfigFixture f;
        const auto read = f.read(rawKeys(row.keys), row.asTemplate);
        EXPECT_EQ(read->defaultData(), row.expected) << row.name;
        // Resetting brings them back, a usable timescale every time.
        read->resetTimeline();
        EXPECT_EQ(read->getTimelineUndoData(), row.expected) << row.name;
        EXPECT_GE(read->timelineTileFactor(), 1u) << row.name;
    }
}

TEST(TimelineClientConfigTest, EverySetterFamilyUndoesToTheArchivedBytes)
{
    using Action = std::function<void(VLTimelineClientDisplayConfig &)>;
    const struct {
        const char *name;
        Action action;
        const char *actionKey;
        QString notice;
        QStringList changed;
        Action prepare = nullptr;
    } rows[] = {
        { "horizontal grid lines", [](auto &c) { c.setDrawsHorizontalGridLines(true); },
            "VLUndoActionSetRightDrawHorizontalGridLines", "VLDisplayConfigDidChanged", {} },
        { "vertical grid lines", [](auto &c) { c.setDrawsVerticalGridLines(true); },
            "VLUndoActionSetRightViewDrawVerticalGridLines", "VLDisplayConfigDidChanged", {} },
        { "non-working time", [](auto &c) { c.setDrawsWorkfreeIndicator(false); },
            "VLUndoActionSetDrawWorkfreeIndicator", "VLDisplayConfigDidChanged", {} },
        { "today line", [](auto &c) { c.setDrawsTodayIndicator(false); }, "VLUndoActionSetDrawTodayIndicator",
            "VLDisplayConfigDidChanged", {} },
        { "tile factor", [](auto &c) { c.setTimelineTileFactor(2); }, "VLUndoActionSetTimelineTileFactor",
            VLTimelineFormatDidChangedNotification, { "TimelineTileFactor" } },
        { "prefix", [](auto &c) { c.setTimelinePrefix(3); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "TimelinePrefix" } },
        { "suffix", [](auto &c) { c.setTimelineSuffix(0); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "TimelineSuffix" } },
        { "tiers shown", [](auto &c) { c.setTimelineDisplayType(1); }, "VLUndoActionSetTimelineDisplayType",
            VLTimelineFormatDidChangedNotification, { "TimelineDisplayType" } },
        { "label format", [](auto &c) { c.setTimelineDisplayFormat(50, 1); }, "VLUndoActionSetTimelineFormat",
            VLTimelineFormatDidChangedNotification, { "TimelineFormats1" } },
        { "alignment", [](auto &c) { c.setTimelineTextAlignment(1, 2); }, "VLUndoActionSetTimelineTextAlignment",
            VLTimelineFormatDidChangedNotification, { "TimelineAlignments1" } },
        { "detail column width", [](auto &c) { c.setDetailColumnWidth(50); }, "VLUndoActionSetTimelineColumnWidth",
            VLTimelineFormatDidChangedNotification, { "VLTimelineColumnWidth" } },
        { "custom range", [](auto &c) { c.setTimelineRangeFromDate(at(2026, 5, 4, 10), at(2026, 5, 8, 16)); },
            "VLUndoActionChangeTimelineRange", VLTimelineRangeDidChangedNotification, {} },
        { "range made automatic", [](auto &c) { c.setTimelineRangeFromDate(at(2026, 6, 1), nullDate); },
            "VLUndoActionChangeTimelineRange", VLTimelineRangeDidChangedNotification, {},
            [](auto &c) { c.setTimelineRangeFromDate(at(2026, 5, 4), at(2026, 5, 8)); } },
        { "unit preset", [](auto &c) { c.formatTimelineWeek(); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "VLTimelineAllValues" } },
        { "tier unit", [](auto &c) { c.setTimelineUnitType(1, 2); }, "VLUndoActionSetTimelineUnitType",
            VLTimelineFormatDidChangedNotification, { "VLTimelineAllValues" } },
        { "zoom in", [](auto &c) { c.zoomIn(); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "VLTimelineZoomLevel" } },
        { "zoom out", [](auto &c) { c.zoomOut(); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "VLTimelineZoomLevel" } },
        { "reset", [](auto &c) { c.resetTimeline(); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "ResetAll" },
            [](auto &c) {
                c.setTimelineRangeFromDate(at(2026, 5, 4), at(2026, 5, 8));
                c.saveDefaults();
                c.zoomOut();
                c.setTimelinePrefix(4);
                c.setTimelineRangeFromDate(nullDate, nullDate);
            } },
        { "zoom to actual", [](auto &c) { c.zoomActual(); }, "VLUndoActionChangeTimeline",
            VLTimelineFormatDidChangedNotification, { "VLTimelineZoomLevel", "TimelineDisplayType" },
            [](auto &c) {
                c.zoomIn();
                c.zoomIn();
                c.setTimelineDisplayType(2);
            } },
    };
    for (const auto &row : rows) {
        ConfigFixture f;
        VLTimelineClientDisplayConfig &config = *f.config;
        if (row.prepare) {
            row.prepare(config);
            f.fixture.endUndoStep();
        }
        const QByteArray before = timelineKeys(config);
        const VLDateTime finishBefore = config.timelineFinishDate();
        NotificationRecorder recorder({ row.notice });
        row.action(config);
        f.fixture.endUndoStep();
        const QByteArray after = timelineKeys(config);
        EXPECT_NE(after, before) << row.name;
        QStringList changed;
        for (const VLNotification &notice : recorder.posted)
            changed.append(notice.userInfo.value(QStringLiteral("VLChangedValue")).toString());
        if (row.changed.isEmpty())
            EXPECT_EQ(recorder.posted.size(), 1) << row.name;
        else
            EXPECT_EQ(changed, row.changed) << row.name;
        EXPECT_EQ(f.fixture.undoManager->undoActionName(), actionText(row.actionKey)) << row.name;

        f.fixture.undoManager->undo();
        EXPECT_EQ(timelineKeys(config), before) << row.name;
        EXPECT_EQ(config.timelineFinishDate(), finishBefore) << row.name;
        f.fixture.undoManager->redo();
        EXPECT_EQ(timelineKeys(config), after) << row.name;
    }
}

TEST(TimelineClientConfigTest, SettersRefuseValuesOffTheScale)
{
    ConfigFixture f;
    VLTimelineClientDisplayConfig &config = *f.config;
    const QByteArray before = timelineKeys(config);
    NotificationRecorder recorder({ VLTimelineFormatDidChangedNotification });
    config.setTimelineTileFactor(0);
    config.setTimelineTileFactor(VLTimelineClientDisplayConfig::maximumColumnCount + 1);
    config.setTimelinePrefix(VLTimelineClientDisplayConfig::maximumColumnCount + 1);
    config.setTimelineDisplayType(0);
    config.setTimelineDisplayType(4);
    config.setTimelineDisplayFormat(140, 0);
    config.setTimelineDisplayFormat(1, 3);
    config.setTimelineTextAlignment(3, 0);
    config.setTimelineTextAlignment(1, 3);
    config.setTimelineZoomLevel(5);
    config.setTimelineScaleFactor(5);
    // The value already set is no change either.
    config.setTimelineSuffix(7);
    config.setDrawsTodayIndicator(true);
    f.fixture.endUndoStep();
    EXPECT_EQ(timelineKeys(config), before);
    EXPECT_TRUE(recorder.posted.isEmpty());
    EXPECT_FALSE(f.fixture.undoManager->canUndo());
}

TEST(TimelineClientConfigTest, ANewConfigurationShowsMonthsWeeksAndDays)
{
    ConfigFixture f;
    const VLTimelineClientDisplayConfig &config = *f.config;
    EXPECT_EQ(config.timelineUnitType(), (Units { 2, 3, 4 }));
    EXPECT_EQ(config.timelineDisplayFormat(), (Formats { 60, 44, 9 }));
    EXPECT_EQ(config.timelineTextAlignment(), (Alignments { 0, 0, 2 }));
    EXPECT_EQ(config.defaultData(), config.getTimelineUndoData());
    EXPECT_EQ(config.timelineFormats().size(), 140);
    EXPECT_FALSE(config.timelineFormats().at(60).isEmpty()) << "the table is built from the project's locale";
    // A fiscal label on the middle tier marks that tier only.
    f.config->setTimelineDisplayFormat(69, 1);
    EXPECT_EQ(config.timelineNeedFiscalYear(), (std::array<bool, 3> { false, true, false }));
    EXPECT_FALSE(config.needFiscalYear());
}
