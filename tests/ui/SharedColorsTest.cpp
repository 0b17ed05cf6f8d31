#include "VLBlueButtonCell.h"
#include "VLPopoverBackgroundView.h"
#include "VLSharedColors.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Colour on colour as the controls draw it, with the contrast it must keep:
// 4.5 for text, 3 for large text and for shapes that show a state.
struct SharedColorsPair {
    const char *name;
    QColor foreground;
    QColor background;
    qreal minimum;
};

QColor sharedColorsOver(const QColor &top, const QColor &bottom)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(bottom);
    QPainter painter(&pixel);
    painter.fillRect(0, 0, 1, 1, top);
    painter.end();
    return pixel.pixelColor(0, 0);
}

TEST(SharedColorsTest, EveryPairTheControlsDrawIsLegible)
{
    constexpr qreal text = 4.5;
    constexpr qreal shape = 3.0;
    const QColor headerFill = sharedColorsOver(VLSelectionTintColor(), VLControlBackgroundColor());
    const QColor hudFill = sharedColorsOver(VLHUDFillColor(), VLWindowColor());
    const SharedColorsPair pairs[] = {
        { "text in fields, lists, menus and calendars", VLTextColor(), VLControlBackgroundColor(), text },
        { "text on the window", VLTextColor(), VLWindowColor(), text },
        { "text on side panels", VLTextColor(), VLPanelGreyColor(), text },
        { "button and segment titles", VLTextColor(), VLControlFaceColor(), text },
        { "week numbers and other months' days", VLSecondaryTextColor(), VLControlBackgroundColor(), text },
        { "placeholders", VLSecondaryTextColor(), VLControlBackgroundColor(), text },
        { "No Selection on the panel", VLSecondaryTextColor(), VLPanelGreyColor(), text },
        { "secondary text on the window", VLSecondaryTextColor(), VLWindowColor(), text },
        { "selected day, menu row, segment and grid row", VLSelectedTextColor(), VLAccentColor(), text },
        { "blue button title, light end", VLSelectedTextColor(), VLBlueButtonCell::gradientStartColor(), text },
        { "blue button title, dark end", VLSelectedTextColor(), VLBlueButtonCell::gradientEndColor(), text },
        { "tokens and unfocused selection", VLTextColor(), VLLightSelectionColor(), text },
        { "selected header cells", VLTextColor(), headerFill, text },
        { "selected tab titles", VLAccentColor(), VLControlBackgroundColor(), text },
        { "selected tab titles on the panel", VLAccentColor(), VLPanelGreyColor(), text },
        { "HUD text", VLHUDTextColor(), hudFill, text },
        { "today's ring and focus ring", VLFocusRingColor(), VLControlBackgroundColor(), shape },
        { "focus ring on the window", VLFocusRingColor(), VLWindowColor(), shape },
        { "focus ring on a selected segment", VLSelectedTextColor(), VLAccentColor(), shape },
        { "control outlines in fields", VLControlBorderColor(), VLControlBackgroundColor(), shape },
        { "control outlines on the window", VLControlBorderColor(), VLWindowColor(), shape },
        { "control outlines on side panels", VLControlBorderColor(), VLPanelGreyColor(), shape },
        { "minimal popover edge on the window", VLControlBorderColor(), VLWindowColor(), shape },
    };
    for (const SharedColorsPair &pair : pairs) {
        const qreal ratio = VLContrastRatio(pair.foreground, pair.background);
        EXPECT_GE(ratio, pair.minimum) << pair.name << ": " << ratio << ":1";
    }
}

// The ratio follows the published formula: known values, symmetry, and a
// translucent colour counted as it shows on its background.
TEST(SharedColorsTest, ContrastRatioFollowsTheFormula)
{
    const struct {
        const char *name;
        QColor foreground, background;
        qreal expected;
    } cases[] = {
        { "black on white", Qt::black, Qt::white, 21.0 },
        { "white on black", Qt::white, Qt::black, 21.0 },
        { "same colour", QColor(90, 120, 200), QColor(90, 120, 200), 1.0 },
        { "the grey that just passes", QColor(118, 118, 118), Qt::white, 4.54 },
        { "the grey that just fails", QColor(119, 119, 119), Qt::white, 4.48 },
        { "half black over white", QColor(0, 0, 0, 128), Qt::white, VLContrastRatio(QColor(127, 127, 127), Qt::white) },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(VLContrastRatio(c.foreground, c.background), c.expected, 0.02) << c.name;
}

// The stock widgets draw with the same colours as the custom controls.
TEST(SharedColorsTest, StockPaletteIsTheSharedPalette)
{
    const QPalette palette = VLSharedPalette();
    const struct {
        QPalette::ColorRole role;
        QColor expected;
    } roles[] = {
        { QPalette::Window, VLWindowColor() },
        { QPalette::WindowText, VLTextColor() },
        { QPalette::Base, VLControlBackgroundColor() },
        { QPalette::Text, VLTextColor() },
        { QPalette::Button, VLControlFaceColor() },
        { QPalette::Highlight, VLAccentColor() },
        { QPalette::HighlightedText, VLSelectedTextColor() },
        { QPalette::PlaceholderText, VLSecondaryTextColor() },
    };
    for (const auto &r : roles) {
        // A selection keeps its one accent when the window is not active.
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            EXPECT_EQ(palette.color(group, r.role), r.expected) << int(r.role) << " in group " << int(group);
    }
}

// A minimal popover on the window shows an edge that stands out from it,
// whichever side its arrow is on.
TEST(SharedColorsTest, MinimalPopoverStandsOutFromTheWindow)
{
    for (const int edge : { VLPopoverEdgeLeft, VLPopoverEdgeBelow, VLPopoverEdgeRight, VLPopoverEdgeAbove }) {
        SCOPED_TRACE(edge);
        const QSize size = VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize(QSizeF(120, 60), edge).toSize();
        VLPopoverBackgroundView background(QRect(QPoint(0, 0), size), edge, QRectF());
        background.setPopoverAppearance(VLPopoverAppearanceMinimal);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(VLWindowColor());
        background.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Across the middle from the left: the strongest contrast found
        // before the inside is reached is the popover's edge.
        qreal strongest = 1;
        const int y = size.height() / 2;
        for (int x = 0; x < size.width() / 2; ++x)
            strongest = std::max(strongest, VLContrastRatio(image.pixelColor(x, y), VLWindowColor()));
        EXPECT_GE(strongest, 3.0);
        EXPECT_EQ(image.pixelColor(size.width() / 2, y), VLControlBackgroundColor());
    }
}

} // namespace
