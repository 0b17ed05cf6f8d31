// The program's style draws the stock widgets with the shared palette: one
// accent for selection, check marks and focus, outlines on whole device
// pixels at any scale.
#include "VLApplicationStyle.h"
#include "VLSharedColors.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace {

struct ApplicationStyleCase {
    const char *name;
    QStyle::PrimitiveElement element;
    QStyle::State state;
    QPoint probe; // in device pixels
    QColor expected;
};

QImage applicationStyleDraw(const VLApplicationStyle &style, QStyle::PrimitiveElement element, QStyle::State state,
                            qreal ratio, const QSize &size = QSize(40, 24))
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(VLWindowColor());
    QStyleOptionFrame option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    option.lineWidth = 1;
    option.palette = VLSharedPalette();
    QPainter painter(&image);
    style.drawPrimitive(element, &option, &painter);
    return image;
}

TEST(ApplicationStyleTest, DrawsStockPartsInTheSharedPalette)
{
    const VLApplicationStyle style;
    using S = QStyle;
    const ApplicationStyleCase cases[] = {
        { "field outline", S::PE_PanelLineEdit, S::State_Enabled, { 0, 12 }, VLControlBorderColor() },
        { "field inside", S::PE_PanelLineEdit, S::State_Enabled, { 20, 12 }, VLControlBackgroundColor() },
        { "focused field ring", S::PE_PanelLineEdit, S::State_Enabled | S::State_HasFocus, { 1, 12 }, VLFocusRingColor() },
        { "disabled field inside", S::PE_PanelLineEdit, S::State_None, { 20, 12 }, VLWindowColor() },
        { "focus rectangle", S::PE_FrameFocusRect, S::State_Enabled, { 1, 12 }, VLFocusRingColor() },
        { "checked box", S::PE_IndicatorCheckBox, S::State_Enabled | S::State_On, { 3, 20 }, VLAccentColor() },
        { "unchecked box", S::PE_IndicatorCheckBox, S::State_Enabled | S::State_Off, { 3, 20 }, VLControlBackgroundColor() },
        { "selected item, view without focus", S::PE_PanelItemViewItem, S::State_Enabled | S::State_Selected, { 20, 12 },
          VLAccentColor() },
        { "button face", S::PE_PanelButtonCommand, S::State_Enabled, { 20, 12 }, VLControlFaceColor() },
    };
    for (const ApplicationStyleCase &c : cases)
        EXPECT_EQ(applicationStyleDraw(style, c.element, c.state, 1).pixelColor(c.probe), c.expected) << c.name;
}

// A one-point outline covers whole device pixels at 1, 1.5 and 2: no column
// of the edge is a blend of the border and what lies either side.
TEST(ApplicationStyleTest, OutlinesStaySharpAtFractionalScales)
{
    const VLApplicationStyle style;
    for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
        SCOPED_TRACE(ratio);
        const QImage image = applicationStyleDraw(style, QStyle::PE_PanelLineEdit, QStyle::State_Enabled, ratio);
        const int y = image.height() / 2;
        const int width = int(std::round(ratio));
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(image.pixelColor(x, y), VLControlBorderColor()) << "column " << x;
        EXPECT_EQ(image.pixelColor(width, y), VLControlBackgroundColor());
        EXPECT_EQ(image.pixelColor(image.width() - 1, y), VLControlBorderColor());
        EXPECT_EQ(image.pixelColor(image.width() - 1 - width, y), VLControlBackgroundColor());
    }
}

// A check box set to the style shows the accent in its indicator, and the
// palette the style gives is the shared one.
TEST(ApplicationStyleTest, CheckBoxWidgetUsesTheAccent)
{
    VLApplicationStyle style;
    EXPECT_EQ(style.standardPalette().color(QPalette::Highlight), VLAccentColor());
    QCheckBox box(QStringLiteral("Milestone"));
    box.setStyle(&style);
    box.setPalette(style.standardPalette());
    box.setChecked(true);
    box.resize(box.sizeHint());
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(VLWindowColor());
    box.render(&image);
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    EXPECT_EQ(image.pixelColor(indicator.left() + 3, indicator.bottom() - 2), VLAccentColor());
}

} // namespace
