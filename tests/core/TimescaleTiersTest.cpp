// Timescale tiers: the presets of each unit, the zoom ladder walked in and
// out, the cascade that keeps the tiers ordered when one tier's unit
// changes, and how each of these is one undo step.
#include "CoreTestSupport.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimescaleTiers.h"
#include "VLUndoManager.h"

#include <gtest/gtest.h>

namespace
{

using Units = std::array<qint32, 3>;
using Formats = std::array<quint64, 3>;

struct TierFixture {
    TierFixture()
    {
        fixture.project->setStartDate(makeDate(2026, 3, 2) + 8 * 60);
        fixture.addTask(QStringLiteral("Work"), nullptr, 13 * 480);
        config = std::make_shared<VLTimelineClientDisplayConfig>(QStringLiteral("VLTaskGantt"), fixture.project.get());
        fixture.endUndoStep();
    }
    // Sets tiers without undo, as a file would bring them.
    void setTiers(const Units &units, const Formats &formats, quint64 tile = 1)
    {
        VLTimelineUndoData data = config->getTimelineUndoData();
        data.timelineUnitType = units;
        data.timelineDisplayFormat = formats;
        data.timelineTileFactor = tile;
        config->setTimelineUndoData(data);
        config->updateTimelineRange();
    }
    TestProject fixture;
    std::shared_ptr<VLTimelineClientDisplayConfig> config;
};

} // namespace

TEST(TimescaleTiersTest, PresetsOfEveryUnit)
{
    const struct {
        qint32 unit;
        quint64 tile;
        Units units;
        Formats formats;
    } rows[] = {
        { 0, 1, { 0, 0, 0 }, { 102, 102, 100 } },
        { 1, 1, { 0, 0, 1 }, { 102, 100, 82 } },
        { 2, 1, { 0, 1, 2 }, { 100, 81, 63 } },
        { 3, 1, { 1, 2, 3 }, { 80, 60, 44 } },
        { 4, 1, { 2, 3, 4 }, { 60, 44, 9 } },
        { 4, 2, { 2, 3, 4 }, { 60, 44, 9 } },
        { 4, 3, { 1, 2, 4 }, { 80, 60, 13 } },
        { 4, 7, { 1, 2, 4 }, { 80, 60, 13 } },
        { 4, 8, { 1, 2, 3 }, { 80, 61, 13 } },
        { 5, 5, { 3, 4, 5 }, { 44, 0, 132 } },
        { 5, 6, { 3, 4, 5 }, { 44, 2, 132 } },
        { 6, 1, { 4, 5, 6 }, { 0, 131, 121 } },
    };
    EXPECT_EQ(VLTimescaleTierPresets().size(), 10u);
    for (const auto &row : rows) {
        TierFixture f;
        f.setTiers({ 2, 3, 4 }, { 60, 44, 9 }, row.tile);
        f.config->formatTimelineForUnitType(row.unit);
        EXPECT_EQ(f.config->timelineUnitType(), row.units) << row.unit << " x" << row.tile;
        EXPECT_EQ(f.config->timelineDisplayFormat(), row.formats) << row.unit << " x" << row.tile;
        EXPECT_EQ(f.config->timelineTileFactor(), row.tile);
        EXPECT_EQ(f.config->timelineNeedColumnIndex(), (std::array<bool, 3> { row.unit <= 1, row.unit == 0, false }));
    }
    // Units off the scale leave the tiers and the undo history alone.
    TierFixture f;
    f.config->formatTimelineForUnitType(7);
    f.fixture.endUndoStep();
    EXPECT_EQ(f.config->timelineUnitType(), (Units { 2, 3, 4 }));
    EXPECT_FALSE(f.fixture.undoManager->canUndo());
}

TEST(TimescaleTiersTest, ZoomLadderWalksOutAndIn)
{
    using Step = VLTimescaleZoomStep;
    EXPECT_EQ(VLTimescaleZoomLadder().size(), 14u);
    const Step out[] = { { 6, 1 }, { 6, 15 }, { 5, 1 }, { 5, 3 }, { 5, 6 }, { 4, 1 }, { 4, 3 }, { 4, 7 }, { 3, 1 },
        { 2, 1 }, { 1, 1 }, { 0, 1 }, { 0, 1 } };
    const Step in[] = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 6 }, { 5, 3 }, { 5, 1 }, { 6, 15 },
        { 6, 1 }, { 6, 1 } };
    const auto walk = [](const Step *first, std::size_t count, bool zoomIn) {
        TierFixture f;
        f.setTiers({ 2, 3, 4 }, { 60, 44, 9 });
        VLTimelineClientDisplayConfig &config = *f.config;
        const Step start = first[0];
        config.formatTimelineForUnitType(start.unit);
        VLTimelineUndoData data = config.getTimelineUndoData();
        data.timelineTileFactor = start.tileFactor;
        config.setTimelineUndoData(data);
        qint64 steps = 0;
        for (std::size_t i = 1; i < count; ++i) {
            zoomIn ? config.zoomIn() : config.zoomOut();
            const Step reached { config.timelineUnitType()[2], config.timelineTileFactor() };
            EXPECT_EQ(reached, first[i]) << (zoomIn ? "in" : "out") << " step " << i;
            steps += reached != first[i - 1];
        }
        EXPECT_EQ(config.timelineZoomLevel(), zoomIn ? -steps : steps);
    };
    walk(out, std::size(out), false);
    walk(in, std::size(in), true);

    // From seven days per column, in goes to three days and then to one.
    EXPECT_EQ(VLTimescaleZoomStepFrom({ 4, 7 }, true), (Step { 4, 3 }));
    EXPECT_EQ(VLTimescaleZoomStepFrom({ 4, 3 }, true), (Step { 4, 1 }));
    EXPECT_EQ(VLTimescaleZoomStepFrom({ 6, 20 }, false), (Step { 5, 1 }));
    EXPECT_EQ(VLTimescaleZoomStepFrom({ 0, 2 }, false), (Step { 0, 1 }));
}

TEST(TimescaleTiersTest, ZoomStepsAreUndoneAsOne)
{
    const struct {
        const char *name;
        Units units;
        Formats formats;
        quint64 tile;
        bool zoomIn;
        Units expectedUnits;
        Formats expectedFormats;
        quint64 expectedTile;
        qint64 level;
    } rows[] = {
        { "days in", { 2, 3, 4 }, { 60, 44, 9 }, 1, true, { 3, 4, 5 }, { 44, 2, 132 }, 6, -1 },
        { "days out", { 2, 3, 4 }, { 60, 44, 9 }, 1, false, { 1, 2, 4 }, { 80, 60, 13 }, 3, 1 },
        { "20 minutes out", { 4, 5, 6 }, { 0, 131, 121 }, 20, false, { 3, 4, 5 }, { 44, 0, 132 }, 1, 1 },
        { "a week in", { 1, 2, 3 }, { 80, 60, 44 }, 1, true, { 2, 3, 4 }, { 60, 44, 9 }, 1, -1 },
        { "one minute in", { 4, 5, 6 }, { 0, 131, 121 }, 1, true, { 4, 5, 6 }, { 0, 131, 121 }, 1, 0 },
        { "one year out", { 0, 0, 0 }, { 102, 102, 100 }, 1, false, { 0, 0, 0 }, { 102, 102, 100 }, 1, 0 },
    };
    for (const auto &row : rows) {
        TierFixture f;
        VLTimelineClientDisplayConfig &config = *f.config;
        f.setTiers(row.units, row.formats, row.tile);
        const VLTimelineUndoData before = config.getTimelineUndoData();
        const VLDateTime start = config.timelineStartDate();
        NotificationRecorder recorder({ VLTimelineFormatDidChangedNotification });
        row.zoomIn ? config.zoomIn() : config.zoomOut();
        f.fixture.endUndoStep();
        EXPECT_EQ(config.timelineUnitType(), row.expectedUnits) << row.name;
        EXPECT_EQ(config.timelineDisplayFormat(), row.expectedFormats) << row.name;
        EXPECT_EQ(config.timelineTileFactor(), row.expectedTile) << row.name;
        EXPECT_EQ(config.timelineZoomLevel(), row.level) << row.name;
        // One notice naming the zoom, also at the ends of the ladder.
        ASSERT_EQ(recorder.posted.size(), 1) << row.name;
        EXPECT_EQ(recorder.posted.at(0).userInfo.value(QStringLiteral("VLChangedValue")),
            QStringLiteral("VLTimelineZoomLevel"));
        ASSERT_TRUE(f.fixture.undoManager->canUndo()) << row.name;
        EXPECT_EQ(f.fixture.undoManager->undoActionName(),
            VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeTimeline")));
        const VLTimelineUndoData after = config.getTimelineUndoData();
        f.fixture.undoManager->undo();
        EXPECT_EQ(config.getTimelineUndoData(), before) << row.name;
        EXPECT_EQ(config.timelineStartDate(), start) << row.name;
        f.fixture.undoManager->redo();
        EXPECT_EQ(config.getTimelineUndoData(), after) << row.name;
    }
}

TEST(TimescaleTiersTest, OneTierUnitKeepsTheOthersOrdered)
{
    const struct {
        const char *name;
        Units units;
        Formats formats;
        qint32 unit;
        quint64 row;
        Units expectedUnits;
        Formats expectedFormats;
        std::array<bool, 3> fiscal;
    } rows[] = {
        { "bottom to quarters", { 2, 3, 4 }, { 60, 44, 9 }, 1, 2, { 0, 0, 1 }, { 100, 100, 80 }, {} },
        { "top to hours", { 2, 3, 4 }, { 60, 44, 9 }, 5, 0, { 5, 6, 6 }, { 131, 121, 121 }, {} },
        { "middle to days", { 2, 3, 4 }, { 60, 44, 9 }, 4, 1, { 2, 4, 4 }, { 60, 9, 9 }, {} },
        { "middle to years", { 2, 3, 4 }, { 60, 44, 9 }, 0, 1, { 0, 0, 4 }, { 100, 100, 9 }, {} },
        { "bottom to years, fiscal top stays", { 0, 1, 2 }, { 105, 89, 69 }, 0, 2, { 0, 0, 0 }, { 105, 100, 100 },
            { true, false, false } },
        { "equal neighbours stay", { 3, 3, 4 }, { 44, 44, 9 }, 4, 1, { 3, 4, 4 }, { 44, 9, 9 }, {} },
    };
    for (const auto &row : rows) {
        TierFixture f;
        VLTimelineClientDisplayConfig &config = *f.config;
        f.setTiers(row.units, row.formats);
        const VLTimelineUndoData before = config.getTimelineUndoData();
        const VLDateTime finish = config.timelineFinishDate();
        config.setTimelineUnitType(row.unit, row.row);
        f.fixture.endUndoStep();
        EXPECT_EQ(config.timelineUnitType(), row.expectedUnits) << row.name;
        EXPECT_EQ(config.timelineDisplayFormat(), row.expectedFormats) << row.name;
        EXPECT_EQ(config.timelineNeedFiscalYear(), row.fiscal) << row.name;
        // The range follows the bottom unit whichever tier pushed it.
        if (row.expectedUnits[2] != row.units[2]) {
            const VLDateTime expected = timelineFinishForDate(config.project()->effectivFinishDate(),
                quint64(row.expectedUnits[2]), config.project()->weekStartDay(), 1, 7);
            EXPECT_EQ(config.timelineFinishDate(), expected) << row.name;
        } else {
            EXPECT_EQ(config.timelineFinishDate(), finish) << row.name;
        }
        EXPECT_EQ(f.fixture.undoManager->undoActionName(),
            VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionSetTimelineUnitType")));
        f.fixture.undoManager->undo();
        EXPECT_EQ(config.getTimelineUndoData(), before) << row.name;
        EXPECT_EQ(config.timelineFinishDate(), finish) << row.name;
    }
    // Nothing changes, and nothing is recorded, for the unit already set or
    // a unit or row off the scale.
    TierFixture f;
    f.config->setTimelineUnitType(4, 2);
    f.config->setTimelineUnitType(7, 2);
    f.config->setTimelineUnitType(1, 3);
    f.fixture.endUndoStep();
    EXPECT_FALSE(f.fixture.undoManager->canUndo());
}
