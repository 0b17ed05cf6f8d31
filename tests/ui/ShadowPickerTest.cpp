#include "PickerTestSupport.h"
#include "VLColorMatrix.h"
#include "VLCommons.h"
#include "VLShadowPicker.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(ShadowAngles, OffsetsAndAnglesTurnIntoEachOther)
{
    // Offsets are stored with down positive; angles run clockwise from up.
    const struct {
        const char *name;
        QPointF offset;
        qreal angle;
    } cases[] = {
        { "up", { 0, -2 }, 0 },
        { "right", { 2, 0 }, 90 },
        { "down and right (the default)", { 1.63, 1.63 }, 135 },
        { "down", { 0, 2 }, 180 },
        { "left", { -2, 0 }, 270 },
        { "no offset has no direction", { 0, 0 }, 0 },
    };
    for (const auto &c : cases) {
        const qreal angle = VLShadowPropsViewController::angleForOffset(c.offset);
        EXPECT_FALSE(std::isnan(angle)) << c.name;
        EXPECT_NEAR(angle, c.angle, 1e-6) << c.name;
        const qreal distance = VLShadowPropsViewController::distanceForOffset(c.offset);
        const QPointF back = VLShadowPropsViewController::offsetForAngle(c.angle, distance);
        EXPECT_NEAR(back.x(), c.offset.x(), 1e-6) << c.name;
        EXPECT_NEAR(back.y(), c.offset.y(), 1e-6) << c.name;
    }
}

class ShadowPickerTest : public ::testing::Test
{
protected:
    ShadowPickerTest() { m_picker->setAction([this](VLShadowPicker *) { ++m_actions; }); }

    VLShadowPropsViewController *props() const { return m_picker->cell()->propsViewController(); }
    QAction *item(int index) const { return m_picker->cell()->itemAtIndex(index); }

    VLShadowPicker *m_picker = new VLShadowPicker;
    PickerWindow m_window { { m_picker } };
    int m_actions = 0;
};

TEST_F(ShadowPickerTest, ANewPickerShowsNoShadow)
{
    EXPECT_EQ(m_picker->currentText(), QStringLiteral("None"));
    EXPECT_EQ(item(VLShadowPickerCell::CurrentItem)->text(), QStringLiteral("Current (None)"));
    EXPECT_EQ(item(VLShadowPickerCell::DefaultItem)->text(), QStringLiteral("Default (None)"));
    EXPECT_FALSE(item(VLShadowPickerCell::ColorItem)->isEnabled());
    EXPECT_FALSE(props()->angleSlider()->isEnabled());
}

TEST_F(ShadowPickerTest, EnablingCopiesTheDefaultAndTheSlidersShapeIt)
{
    props()->cbEnableShadow()->click();
    ASSERT_TRUE(m_picker->currentShadow());
    EXPECT_EQ(m_picker->currentShadow()->offset, QPointF(1.63, 1.63));
    EXPECT_EQ(m_picker->currentShadow()->blurRadius, 4.7);
    EXPECT_EQ(props()->angleSlider()->value(), 135);
    EXPECT_EQ(props()->angleField()->value(), 135);
    EXPECT_EQ(props()->offsetSlider()->value(), 23); // 2.3 points in tenths
    EXPECT_EQ(props()->opacitySlider()->value(), int(std::lround(m_picker->currentShadow()->color.alphaF() * 100)));
    EXPECT_EQ(m_picker->currentText(), QStringLiteral("Enabled"));
    EXPECT_TRUE(item(VLShadowPickerCell::ColorItem)->isEnabled());
    EXPECT_EQ(m_actions, 1);

    const struct {
        const char *name;
        int angle;
        QPointF offset;
    } cases[] = {
        { "to the right", 90, { 2, 0 } },
        { "straight down", 180, { 0, 2 } },
    };
    props()->offsetSlider()->setValue(20);
    for (const auto &c : cases) {
        props()->angleSlider()->setValue(c.angle);
        EXPECT_NEAR(m_picker->currentShadow()->offset.x(), c.offset.x(), 1e-6) << c.name;
        EXPECT_NEAR(m_picker->currentShadow()->offset.y(), c.offset.y(), 1e-6) << c.name;
        EXPECT_EQ(props()->angleField()->value(), c.angle) << c.name;
    }

    // Opacity and colour: the colour keeps the slider's opacity.
    props()->opacitySlider()->setValue(50);
    EXPECT_EQ(m_picker->currentShadow()->color.rgba(), QColor(0, 0, 0, 128).rgba());
    VLColorMatrix *matrix = m_picker->cell()->matrix();
    matrix->setFocusedIndex(9 + 4);
    QTest::keyClick(matrix, Qt::Key_Return);
    EXPECT_EQ(m_picker->currentShadow()->color.rgba(), QColor(255, 0, 0, 128).rgba());

    const QVariantMap attributes = m_picker->convertAttributes({});
    EXPECT_EQ(attributes.value(VLShadowAttributeName).value<VLShadow>(), *m_picker->currentShadow());
}

TEST_F(ShadowPickerTest, SettingNoShadowSwitchesOffWithoutAnAction)
{
    VLShadow shadow;
    shadow.offset = QPointF(0, 0);
    m_picker->setCurrentShadow(shadow);
    // A shadow right under its figure shows a plain angle, not a broken one.
    EXPECT_EQ(props()->angleSlider()->value(), 0);
    EXPECT_EQ(m_picker->currentText(), QStringLiteral("Enabled"));
    m_picker->setCurrentShadow(std::nullopt);
    EXPECT_FALSE(props()->cbEnableShadow()->isChecked());
    EXPECT_FALSE(props()->blurSlider()->isEnabled());
    EXPECT_EQ(m_picker->currentText(), QStringLiteral("None"));
    EXPECT_FALSE(m_picker->convertAttributes({ { VLShadowAttributeName, QVariant::fromValue(shadow) } })
                     .contains(VLShadowAttributeName));
    // Sliders without a shadow make none.
    props()->blurSlider()->setValue(30);
    EXPECT_FALSE(m_picker->currentShadow());
    EXPECT_EQ(m_actions, 0);

    m_picker->setDefaultShadow(shadow);
    EXPECT_EQ(item(VLShadowPickerCell::DefaultItem)->text(), QStringLiteral("Default"));
}

} // namespace
