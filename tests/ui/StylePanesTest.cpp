// The style editor's panes on their own: the sample bar's hover picks the
// part under the pointer, the text pane's font-panel change of several rows
// is all or nothing, the font panel shows and changes the selected rows'
// text and document colours, and the bar pane's outline colour tints the
// fill.
#include "VLBarStyle.h"
#include "VLBarStyleView.h"
#include "VLCellStyle.h"
#include "VLColorPicker.h"
#include "VLColorMatrix.h"
#include "VLFontManager.h"
#include "VLFontPanel.h"
#include "VLFontPicker.h"
#include "VLFormatBarStyleController.h"
#include "VLFormatTextStyleController.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLTextAttributes.h"

#include <QtTest/QTest>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// The font panel's change: every font grows by some points.
class GrowingFonts : public VLFontConverter
{
public:
    explicit GrowingFonts(qreal points)
        : m_points(points)
    {
    }
    std::optional<QFont> convertFont(const QFont &font) const override
    {
        QFont grown = font;
        grown.setPointSizeF(font.pointSizeF() + m_points);
        return grown;
    }
    QVariantMap convertAttributes(const QVariantMap &attributes) const override { return attributes; }

private:
    qreal m_points;
};

struct StyleFixture {
    VLPlanDocument document;
    VLProject &project = document.plan();
    std::shared_ptr<VLStyle> style = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    StyleFixture() { style->setDocument(&project); }
};

// The text pane on the style with a column style added: its rows are the
// standard, usage, group and column rows.
struct TextPaneFixture : StyleFixture {
    VLFormatTextStyleController pane;
    TextPaneFixture()
    {
        pane.setDocument(&project);
        pane.setStyle(style);
        pane.addColumnStyle(QStringLiteral("VLTaskName"));
    }
};

TEST(StylePanes, SampleBarHoverPicksThePartUnderThePointer)
{
    StyleFixture f;
    VLBarStyleView view;
    view.resize(320, VLBarStyleView::viewHeight);
    view.setBarStyle(f.style->barStyle());
    int told = -1;
    view.setElementHandler([&](int part) { told = part; });
    EXPECT_EQ(view.height(), VLBarStyleView::viewHeight);
    // From the bar into the inside text: the inside text; from outside
    // straight onto the inside text: the bar first.
    const struct {
        const char *what;
        int from, to, expected;
    } moves[] = {
        { "start ending", 0, 1, 1 },
        { "end ending", 0, 3, 3 },
        { "right text", 0, 8, 8 },
        { "inside text reached from outside", 0, 6, 2 },
        { "inside text reached from the bar", 2, 6, 6 },
    };
    for (const auto &move : moves) {
        view.pointerLeft();
        if (move.from)
            view.hoverAt(view.frameOfElement(move.from).center());
        view.hoverAt(view.frameOfElement(move.to).center());
        EXPECT_EQ(view.currentBarPart(), move.expected) << move.what;
        EXPECT_EQ(told, move.expected) << move.what;
        EXPECT_EQ(view.selectedRect(), view.frameOfElement(move.expected)) << move.what;
    }
    // The left text never starts within 5 points of the edge.
    EXPECT_GE(view.frameOfElement(4).x(), 5);
    // The pane choosing a part locks it; a click elsewhere frees it and says so.
    view.setCurrentBarElement(3);
    view.hoverAt(view.frameOfElement(8).center());
    EXPECT_EQ(view.currentBarPart(), 3);
    EXPECT_EQ(view.clickAt(QPointF(2, 2)), nullptr);
    EXPECT_EQ(view.currentBarPart(), 0);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(view.isEditMode());
}

TEST(StylePanes, FontPanelChangeOfSeveralRowsIsAllOrNothing)
{
    const struct {
        const char *what;
        qreal grow;
        bool changes;
    } cases[] = {
        { "every font stays within 36 points", 4, true },
        { "one font would pass 36 points", 10, false },
    };
    for (const auto &c : cases) {
        TextPaneFixture f;
        VLFormatTextStyleController &pane = f.pane;
        const QList<VLCellStyleTableObject> &rows = pane.styleListData();
        ASSERT_EQ(rows.size(), 4) << c.what; // standard, usage, group, the column
        ASSERT_TRUE(rows[2].isGroup) << c.what;
        // The column's row comes second with the large font: a refusal half
        // way would leave the standard row changed.
        QFont large = rows[3].cellStyle->font().value_or(QFont());
        large.setPointSizeF(30);
        rows[3].cellStyle->setFont(large);
        pane.selectRows({ 0, 3 });
        const qreal before[] = { rows[0].cellStyle->font()->pointSizeF(), rows[3].cellStyle->font()->pointSizeF() };
        int posts = 0;
        const quint64 token = VLNotificationCenter::defaultCenter().addObserver(
            VLCellStyleDidChangeNotification, nullptr, [&](const VLNotification &) { ++posts; });
        pane.changePanelFont(GrowingFonts(c.grow));
        VLNotificationCenter::defaultCenter().removeObserver(token);
        const qreal after[] = { rows[0].cellStyle->font()->pointSizeF(), rows[3].cellStyle->font()->pointSizeF() };
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(after[i], c.changes ? before[i] + c.grow : before[i]) << c.what << " row " << i;
        EXPECT_EQ(posts, c.changes ? 1 : 0) << c.what;
    }
}

TEST(StylePanes, TheFontPanelShowsAndChangesTheSelectedRowsTextAndDocumentColours)
{
    TextPaneFixture f;
    VLFormatTextStyleController &pane = f.pane;
    const QList<VLCellStyleTableObject> &rows = pane.styleListData();
    ASSERT_EQ(rows.size(), 4);
    rows[0].cellStyle->setFontColor(QColor(10, 20, 30));
    rows[0].cellStyle->setCellColor(QColor(250, 240, 200));
    pane.selectRows({ 0, 3 });
    pane.updateControls();

    // The picker takes the panel (a click on its text): the panel shows the
    // first selected row's colours.
    VLFontPicker *picker = pane.fontPicker();
    picker->cell()->showFontPanel();
    VLFontPanel &panel = VLFontPanel::shared();
    ASSERT_EQ(panel.target(), picker->cell());
    EXPECT_EQ(panel.textColorPicker()->currentColor(), QColor(10, 20, 30));
    EXPECT_EQ(panel.documentColorPicker()->currentColor(), QColor(250, 240, 200));

    // A swatch of each of the panel's pickers: the selected rows take it,
    // with one notification each.
    const struct {
        const char *what;
        VLColorPicker *picker;
        int swatch;
        QColor (VLCellStyle::*get)() const;
    } cases[] = {
        { "text colour", panel.textColorPicker(), 9 * 2 + 4, &VLCellStyle::fontColor },
        { "document colour", panel.documentColorPicker(), 9 * 6 + 1, &VLCellStyle::cellColor },
    };
    for (const auto &c : cases) {
        int posts = 0;
        const quint64 token = VLNotificationCenter::defaultCenter().addObserver(
            VLCellStyleDidChangeNotification, nullptr, [&](const VLNotification &) { ++posts; });
        c.picker->cell()->menu()->popup(QPoint());
        QTest::mouseClick(c.picker->cell()->matrix(), Qt::LeftButton, {},
            VLColorMatrix::swatchRectForIndex(c.swatch).center());
        VLNotificationCenter::defaultCenter().removeObserver(token);
        for (const int row : { 0, 3 })
            EXPECT_EQ(((*rows[row].cellStyle).*c.get)(), VLColorMatrix::colorAtIndex(c.swatch)) << c.what << " row " << row;
        EXPECT_EQ(posts, 1) << c.what;
    }
    // A font change from the panel leaves both colours alone.
    const QColor text = rows[0].cellStyle->fontColor();
    const QColor document = rows[0].cellStyle->cellColor();
    QFont bigger = panel.panel()->currentFont();
    bigger.setPointSizeF(bigger.pointSizeF() + 2);
    panel.panel()->setCurrentFont(bigger);
    EXPECT_EQ(rows[0].cellStyle->fontColor(), text);
    EXPECT_EQ(rows[0].cellStyle->cellColor(), document);
    picker->cell()->parentWindowWillClose();
    panel.panel()->hide();
}

TEST(StylePanes, OutlineColourOfATaskBarTintsItsFillAndDefaultRestoresBoth)
{
    StyleFixture f;
    VLFormatBarStyleController pane;
    pane.setDocument(&f.project);
    pane.setBarStyle(f.style->barStyle());
    pane.setBarPart(2);
    const std::shared_ptr<VLBarStyle> factory = pane.defaultBarStyle();
    const QColor red(200, 0, 0);
    const struct {
        int barType;
        QColor fill;
    } cases[] = { { 0, highlightWithLevel(red, 0.8) }, { 1, red }, { 2, red } };
    VLBarStyle &bar = *f.style->barStyle();
    for (const auto &c : cases) {
        pane.onBarTypeChanged(c.barType);
        pane.strokeColorPicker()->setCurrentColor(red);
        pane.strokeColorPicker()->selectItemAtIndex(2);
        pane.strokeColorPicker()->sendAction();
        EXPECT_EQ(bar.barStrokeColorForBarType(c.barType), red) << c.barType;
        EXPECT_EQ(bar.barFillColorForBarType(c.barType), c.fill) << c.barType;
        pane.strokeColorPicker()->selectItemAtIndex(0);
        pane.strokeColorPicker()->sendAction();
        EXPECT_EQ(bar.barStrokeColorForBarType(c.barType), factory->barStrokeColorForBarType(c.barType)) << c.barType;
        EXPECT_EQ(bar.barFillColorForBarType(c.barType), factory->barFillColorForBarType(c.barType)) << c.barType;
        EXPECT_EQ(pane.strokeColorPicker()->indexOfSelectedItem(), 2) << c.barType;
    }
}

} // namespace
