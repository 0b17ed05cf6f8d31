// Every setter family of the cell, bar, box and named styles, undone and
// redone through the project's undo manager: the named style's archive is
// byte for byte what it was before the change, and again after it.
#include "StyleTestSupport.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLShadow.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

using StyleAction = std::function<void(VLStyle &)>;

struct UndoCase {
    QString name;
    StyleAction action;
    // Done and closed as a step of its own before the change.
    StyleAction prepare;
};

QList<UndoCase> undoCases()
{
    QList<UndoCase> cases = {
        { "cell font", [](VLStyle &s) { s.cellStyle()->setFont(serif(15)); } },
        { "cell font removed", [](VLStyle &s) { s.cellStyle()->setFont(std::nullopt); } },
        { "cell shadow", [](VLStyle &s) { s.cellStyle()->setShadow(VLShadow { Qt::gray, QPointF(1, 1), 2 }); } },
        { "cell font colour", [](VLStyle &s) { s.cellStyle()->setFontColor(Qt::darkGreen); } },
        { "cell colour", [](VLStyle &s) { s.cellStyle()->setCellColor(QColor(255, 0, 0, 60)); } },
        { "usage cell colour", [](VLStyle &s) { s.usageDetailStyle()->setCellColor(Qt::yellow); } },
        { "cell reset", [](VLStyle &s) { s.cellStyle()->resetStyles(); },
            [](VLStyle &s) {
                s.cellStyle()->setFont(serif(11));
                s.cellStyle()->setCellColor(Qt::cyan);
            } },
        { "bar shape", [](VLStyle &s) { s.barStyle()->setBarShapeStyle(5, 2); } },
        { "bar outline switch", [](VLStyle &s) { s.barStyle()->setDrawBarStroke(true, 1); } },
        { "bar fill switch", [](VLStyle &s) { s.barStyle()->setDrawBarFill(false, 0); } },
        { "bar line width", [](VLStyle &s) { s.barStyle()->setBarStrokeLineWidth(3.5, 0); } },
        { "bar outline colour", [](VLStyle &s) { s.barStyle()->setBarStrokeColor(Qt::magenta, 1); } },
        { "bar fill colour", [](VLStyle &s) { s.barStyle()->setBarFillColor(Qt::magenta, 2); } },
        { "start ending shape", [](VLStyle &s) { s.barStyle()->setStartLineEndingShapeStyle(12); } },
        { "end ending shape", [](VLStyle &s) { s.barStyle()->setEndLineEndingShapeStyle(4); } },
        { "start ending outline keeps the chosen fill on undo",
            [](VLStyle &s) { s.barStyle()->setStartLineEndingStrokeColor(Qt::red); },
            [](VLStyle &s) { s.barStyle()->setStartLineEndingFillColor(Qt::yellow); } },
        { "end ending outline keeps the chosen fill on undo",
            [](VLStyle &s) { s.barStyle()->setEndLineEndingStrokeColor(Qt::red); },
            [](VLStyle &s) { s.barStyle()->setEndLineEndingFillColor(Qt::green); } },
        { "start ending fill", [](VLStyle &s) { s.barStyle()->setStartLineEndingFillColor(Qt::blue); } },
        { "end ending fill", [](VLStyle &s) { s.barStyle()->setEndLineEndingFillColor(Qt::blue); } },
        { "start ending switches",
            [](VLStyle &s) {
                s.barStyle()->setDrawStartLineEndingStroke(false);
                s.barStyle()->setDrawStartLineEndingFill(false);
            } },
        { "end ending switches",
            [](VLStyle &s) {
                s.barStyle()->setDrawEndLineEndingStroke(false);
                s.barStyle()->setDrawEndLineEndingFill(false);
            } },
        { "ending widths",
            [](VLStyle &s) {
                s.barStyle()->setStartLineEndingStrokeLineWidth(2);
                s.barStyle()->setEndLineEndingStrokeLineWidth(3);
            } },
        { "bar background", [](VLStyle &s) { s.barStyle()->setBackgroundColor(QColor(0, 0, 255, 40)); } },
        { "bar shadow",
            [](VLStyle &s) {
                s.barStyle()->setDrawBarShadow(true);
                s.barStyle()->setBarShadow(VLShadow { Qt::black, QPointF(2, 2), 4 });
            } },
        { "bar reset", [](VLStyle &s) { s.barStyle()->resetStyles(); },
            [](VLStyle &s) {
                s.barStyle()->setBarShapeStyle(6, 0);
                s.barStyle()->setTopTextFormat(QStringLiteral("%VLTaskStart"));
            } },
        { "bar font family", [](VLStyle &s) { s.barStyle()->changeFontFamily(QStringLiteral("DejaVu Sans Mono")); } },
        { "box shape", [](VLStyle &s) { s.boxStyle()->setBoxShapeType(VLBoxShapeParallelogram); } },
        { "box switches",
            [](VLStyle &s) {
                s.boxStyle()->setDrawStroke(false);
                s.boxStyle()->setDrawFill(false);
            } },
        { "box outline keeps the chosen fill on undo", [](VLStyle &s) { s.boxStyle()->setStrokeColor(Qt::darkGreen); },
            [](VLStyle &s) { s.boxStyle()->setFillColor(Qt::yellow); } },
        { "box fill", [](VLStyle &s) { s.boxStyle()->setFillColor(Qt::lightGray); } },
        { "box text", [](VLStyle &s) {
             s.boxStyle()->setTextAttributes({ { VLFontAttributeName, serif(24) },
                 { VLForegroundColorAttributeName, QColor(Qt::darkBlue) } });
         } },
        { "box reset", [](VLStyle &s) { s.boxStyle()->resetStyles(); },
            [](VLStyle &s) { s.boxStyle()->setBoxShapeType(VLBoxShapeHexagon); } },
        { "style name", [](VLStyle &s) { s.setName(QStringLiteral("Renamed")); } },
        { "column style added", [](VLStyle &s) {
             auto column = VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey);
             s.setColumnStyle(column, QStringLiteral("VLTaskStart"));
         } },
        { "column style removed",
            [](VLStyle &s) { s.removeCellStyleForColumnWithIdentifier(QStringLiteral("VLTaskStart")); },
            [](VLStyle &s) {
                s.setColumnStyle(VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey), QStringLiteral("VLTaskStart"));
            } },
        { "column style edited", [](VLStyle &s) {
             s.cellStyleForColumnWithIdentifier(QStringLiteral("VLTaskStart"))->setCellColor(Qt::red);
         },
            [](VLStyle &s) {
                s.setColumnStyle(VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey), QStringLiteral("VLTaskStart"));
            } },
        { "whole style font family", [](VLStyle &s) { s.changeFontFamily(QStringLiteral("DejaVu Serif")); } },
    };
    const std::pair<VLBarTextPosition, const char *> positions[] = { { VLBarTextPosition::Left, "left" },
        { VLBarTextPosition::Right, "right" }, { VLBarTextPosition::Top, "top" },
        { VLBarTextPosition::Bottom, "bottom" }, { VLBarTextPosition::Inside, "inside" } };
    for (const auto &entry : positions) {
        const VLBarTextPosition position = entry.first;
        const char *name = entry.second;
        cases.append({ QStringLiteral("%1 text style").arg(QLatin1String(name)), [position](VLStyle &s) {
                          VLTextAttributes style = s.barStyle()->textStyle(position);
                          style.insert(VLFontAttributeName, serif(16));
                          s.barStyle()->setTextStyle(position, style);
                      } });
        cases.append({ QStringLiteral("%1 text format").arg(QLatin1String(name)),
            [position](VLStyle &s) { s.barStyle()->setTextFormat(position, QStringLiteral("%VLTaskDuration;days")); } });
    }
    return cases;
}

TEST(StyleUndo, EverySetterFamilyRestoresTheArchivedBytes)
{
    for (const UndoCase &c : undoCases()) {
        SCOPED_TRACE(c.name.toStdString());
        TestProject fixture { 0 };
        const VLStyle::Ptr style
            = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeNormalKey);
        if (c.prepare) {
            c.prepare(*style);
            fixture.endUndoStep();
        }
        const QByteArray before = archived(style);
        const double heightBefore = style->minimumRowHeight();
        c.action(*style);
        fixture.endUndoStep();
        const QByteArray after = archived(style);
        ASSERT_NE(after, before) << "the change must show in the archive";
        ASSERT_TRUE(fixture.undoManager->canUndo());
        fixture.undoManager->undo();
        EXPECT_EQ(archived(style), before);
        EXPECT_EQ(style->minimumRowHeight(), heightBefore);
        fixture.undoManager->redo();
        EXPECT_EQ(archived(style), after);
    }
}

TEST(StyleUndo, UnchangedValuesRegisterNothing)
{
    TestProject fixture { 0 };
    const VLStyle::Ptr style = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeSummaryKey);
    const std::pair<const char *, StyleAction> cases[] = {
        { "same font", [](VLStyle &s) { s.cellStyle()->setFont(s.cellStyle()->font()); } },
        { "same cell colour", [](VLStyle &s) { s.cellStyle()->setCellColor(s.cellStyle()->cellColor()); } },
        { "same bar background", [](VLStyle &s) { s.barStyle()->setBackgroundColor(s.barStyle()->backgroundColor()); } },
        { "same name", [](VLStyle &s) { s.setName(s.name()); } },
        { "reset of defaults", [](VLStyle &s) {
             s.cellStyle()->resetStyles();
             s.barStyle()->resetStyles();
             s.boxStyle()->resetStyles();
         } },
        { "no column style to remove registers nothing",
            [](VLStyle &s) { s.removeCellStyleForColumnWithIdentifier(QStringLiteral("VLTaskNotes")); } },
    };
    for (const auto &[name, action] : cases) {
        SCOPED_TRACE(name);
        action(*style);
        fixture.endUndoStep();
        EXPECT_FALSE(fixture.undoManager->canUndo());
    }
}

TEST(StyleUndo, ShadowSetTwiceIsTwoStepsFontSetTwiceOne)
{
    TestProject fixture { 0 };
    auto cell = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeNormalKey)->cellStyle();
    fixture.undoManager->setGroupsByEvent(false);
    const VLShadow shadow { Qt::gray, QPointF(1, 1), 2 };
    fixture.undoManager->beginUndoGrouping();
    cell->setShadow(shadow);
    fixture.undoManager->endUndoGrouping();
    fixture.undoManager->beginUndoGrouping();
    cell->setShadow(shadow);
    fixture.undoManager->endUndoGrouping();
    fixture.undoManager->beginUndoGrouping();
    cell->setFont(serif(10));
    fixture.undoManager->endUndoGrouping();
    fixture.undoManager->beginUndoGrouping();
    cell->setFont(serif(10));
    fixture.undoManager->endUndoGrouping();
    int steps = 0;
    while (fixture.undoManager->canUndo()) {
        fixture.undoManager->undo();
        ++steps;
    }
    EXPECT_EQ(steps, 3);
}

} // namespace
