// The program's style draws the stock widgets with the shared palette: one
// accent for selection, check marks and focus, outlines on whole device
// pixels at any scale.
#include "VLApplicationStyle.h"
#include "VLSharedColors.h"

#include "VLComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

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

// An editable combo box is a field in the one look: the field's outline and
// radius, the focus ring in the accent while it has the focus, the chevrons
// of the pop-up button; Fusion's frame and arrow are gone.
TEST(ApplicationStyleTest, EditableComboBoxIsAFieldInTheOneLook)
{
    const VLApplicationStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto draw = [](const QStyle &with, QStyle::State state) {
        QImage image(QSize(120, 24), QImage::Format_ARGB32_Premultiplied);
        image.fill(VLWindowColor());
        QStyleOptionComboBox option;
        option.rect = image.rect();
        option.state = state;
        option.editable = true;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        option.palette = VLSharedPalette();
        QPainter painter(&image);
        with.drawComplexControl(QStyle::CC_ComboBox, &option, &painter);
        return image;
    };
    using S = QStyle;
    struct {
        const char *name;
        S::State state;
        QPoint probe;
        QColor expected;
        bool fusionDiffers;
    } const cases[] = {
        {"outline", S::State_Enabled, {0, 12}, VLControlBorderColor(), true},
        {"inside", S::State_Enabled, {20, 12}, VLControlBackgroundColor(), false},
        {"focus ring", S::State_Enabled | S::State_HasFocus, {1, 12}, VLFocusRingColor(), true},
        {"disabled inside", S::State_None, {20, 12}, VLWindowColor(), false},
    };
    for (const auto &c : cases) {
        const QImage own = draw(style, c.state);
        EXPECT_EQ(own.pixelColor(c.probe), c.expected) << c.name;
        if (c.fusionDiffers)
            EXPECT_NE(draw(*fusion, c.state).pixelColor(c.probe), c.expected) << c.name << ": Fusion draws it otherwise";
    }
    // The arrow: dark ink in the arrow part, as on the pop-up button.
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 120, 24);
    option.editable = true;
    const QRect arrow = style.subControlRect(S::CC_ComboBox, &option, S::SC_ComboBoxArrow, nullptr);
    const QImage own = draw(style, S::State_Enabled);
    int ink = 0;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            ink += own.pixelColor(x, y).lightness() < 100;
    }
    EXPECT_GT(ink, 4);
}

// The combo box control itself: its text field leaves the outline and the
// ring in sight.
TEST(ApplicationStyleTest, EditableComboBoxWidgetShowsOutlineAndFocus)
{
    VLApplicationStyle style;
    QWidget window;
    window.setPalette(style.standardPalette());
    auto *combo = new VLComboBox(&window);
    combo->setStyle(&style);
    combo->lineEdit()->setStyle(&style);
    combo->addItems({QStringLiteral("Fixed Units"), QStringLiteral("Fixed Work")});
    combo->setGeometry(10, 10, 160, 26);
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, 50, 160, 26);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto edgeColor = [combo](int x) {
        QImage image(combo->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(VLWindowColor());
        combo->render(&image, {}, {}, QWidget::DrawChildren);
        return image.pixelColor(x, combo->height() / 2);
    };
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([other] { return other->hasFocus(); }));
    EXPECT_EQ(edgeColor(0), VLControlBorderColor());
    EXPECT_NE(edgeColor(1), VLFocusRingColor());
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->hasFocus(); }));
    EXPECT_EQ(edgeColor(1), VLFocusRingColor());
}

} // namespace
