// The faces styles store are drawn with the desktop's faces, the default cell
// text at the desktop's default size; the styles themselves keep what they
// store.
#include "StyleTestSupport.h"
#include "VLCellStyle.h"
#include "VLFontSubstitution.h"
#include "VLPointPaintDevice.h"
#include "VLStyleKeys.h"

#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace
{

// The default cell text, drawn on the one-unit-per-point device the grid
// lays text out on, is as large as the desktop's default text on screen.
TEST(FontSubstitutionTest, DefaultCellTextRendersAtTheDesktopSize)
{
    const auto normal = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    ASSERT_TRUE(normal && normal->font());
    const QFont rendered = VLRenderingFont(*normal->font());
    // Views open at the standard zoom; there the cell text is the desktop's.
    QFont atStandardZoom = rendered;
    atStandardZoom.setPointSizeF(rendered.pointSizeF() * VLStandardViewZoomFactor);
    const QFontMetricsF cell(atStandardZoom, &VLPointPaintDevice());
    const QFontMetricsF desktop(QGuiApplication::font());
    EXPECT_NEAR(cell.capHeight(), desktop.capHeight(), 0.5);
    EXPECT_NEAR(cell.height(), desktop.height(), 1.0);
    EXPECT_EQ(QFontInfo(rendered).family(), QFontInfo(QGuiApplication::font()).family());
    // Sizes keep their proportions: a 12-point title is half again as large.
    QFont title = *normal->font();
    title.setPointSizeF(12);
    EXPECT_NEAR(VLRenderingFont(title).pointSizeF(), rendered.pointSizeF() * 1.5, 0.01);
}

// Each face of the table maps to a desktop face of its kind; any other face
// keeps its family; weight and traits pass through.
TEST(FontSubstitutionTest, MapsTheTableFacesOnly)
{
    const QString sans = QGuiApplication::font().family();
    const struct {
        const char *family;
        bool substituted;
    } cases[] = {
        { "Helvetica Neue", true },
        { "helvetica neue", true },
        { "Lucida Grande", true },
        { "Helvetica", true },
        { "Menlo", true },
        { "Times", true },
        { "DejaVu Serif", false },
        { "", false },
    };
    for (const auto &c : cases) {
        const QString family = QString::fromLatin1(c.family);
        EXPECT_EQ(!VLDesktopFamilyForFamily(family).isEmpty(), c.substituted) << c.family;
        QFont font = fontWithFamily(family, 4, true, true, 10);
        const QFont rendered = VLRenderingFont(font);
        if (c.substituted)
            EXPECT_EQ(rendered.family(), VLDesktopFamilyForFamily(family)) << c.family;
        else
            EXPECT_EQ(rendered.family(), font.family()) << c.family;
        EXPECT_EQ(rendered.weight(), QFont::Bold) << c.family;
        EXPECT_TRUE(rendered.italic()) << c.family;
    }
    EXPECT_EQ(VLDesktopFamilyForFamily(QStringLiteral("Helvetica Neue")), sans);
}

// A stored style keeps its face and size through the archive, whatever face
// draws it.
TEST(FontSubstitutionTest, StoredStyleKeepsItsFontNameAndSize)
{
    const auto normal = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    ASSERT_TRUE(normal && normal->font());
    EXPECT_EQ(normal->font()->family(), QStringLiteral("Helvetica Neue"));
    EXPECT_EQ(normal->font()->pointSizeF(), VLDefaultCellFontPointSize);
    VLRenderingFont(*normal->font());
    const auto back = unarchived<VLCellStyle>(archived(normal));
    ASSERT_TRUE(back && back->font());
    EXPECT_EQ(back->font()->family(), QStringLiteral("Helvetica Neue"));
    EXPECT_EQ(back->font()->pointSizeF(), VLDefaultCellFontPointSize);
}

} // namespace
