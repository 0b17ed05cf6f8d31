#include "PanelsTestSupport.h"
#include "VLSegmentedControl.h"
#include "VLSharedColors.h"

#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Mode = VLSegmentedCell::TrackingMode;
using Scaling = VLSegmentedCell::ImageScaling;

QIcon solidSegmentIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(color);
    return QIcon(pixmap);
}

struct ThreeSegments {
    explicit ThreeSegments(Mode mode)
    {
        VLSegmentedCell cell;
        cell.setTrackingMode(mode);
        for (int i = 0; i < 3; ++i)
            cell.setLabel(QStringLiteral("Segment %1").arg(i), i);
        control.setCell(cell);
        control.resize(control.sizeHint());
        control.setAction([this](int segment) { actions.append(segment); });
        control.setSelectionAction([this] { ++selectionChanges; });
    }
    QPoint centre(int segment) const { return control.segmentRects().value(segment).center().toPoint(); }
    QString selection() const
    {
        QString marks;
        for (int i = 0; i < control.segmentCount(); ++i)
            marks += control.isSelected(i) ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    }
    VLSegmentedControl control;
    QList<int> actions;
    int selectionChanges = 0;
};

TEST(SegmentedControl, LayoutSharesRoomAndKeepsSetWidths)
{
    struct Case {
        const char *name;
        qreal frameWidth;
        QList<qreal> fixed;
        QList<qreal> natural;
        qreal gap;
        QList<qreal> lefts;
        QList<qreal> widths;
    } cases[] = {
        {"natural widths fill exactly", 90, {0, 0, 0}, {30, 30, 30}, 0, {0, 30, 60}, {30, 30, 30}},
        {"spare room in proportion", 120, {0, 0}, {20, 40}, 0, {0, 40}, {40, 80}},
        {"set width kept", 100, {50, 0}, {10, 20}, 0, {0, 50}, {50, 50}},
        {"separated segments leave gaps", 64, {0, 0}, {30, 30}, 4, {0, 34}, {30, 30}},
        {"too narrow keeps natural widths", 40, {0, 0}, {30, 30}, 0, {0, 30}, {30, 30}},
    };
    for (const Case &c : cases) {
        const QList<QRectF> rects =
            VLSegmentedCell::layoutSegments(QRectF(0, 0, c.frameWidth, 22), c.fixed, c.natural, c.gap);
        ASSERT_EQ(rects.size(), c.natural.size()) << c.name;
        for (int i = 0; i < rects.size(); ++i) {
            EXPECT_DOUBLE_EQ(rects[i].left(), c.lefts[i]) << c.name << " segment " << i;
            EXPECT_DOUBLE_EQ(rects[i].width(), c.widths[i]) << c.name << " segment " << i;
        }
    }
}

TEST(SegmentedControl, ImageScalingFitsTheImageIntoItsBox)
{
    const QRectF box(0, 0, 20, 20);
    struct Case {
        const char *name;
        QSizeF image;
        Scaling scaling;
        QRectF expected;
    } cases[] = {
        {"small image not enlarged", QSizeF(10, 10), Scaling::ProportionallyDown, QRectF(5, 5, 10, 10)},
        {"large image shrinks keeping shape", QSizeF(40, 20), Scaling::ProportionallyDown, QRectF(0, 5, 20, 10)},
        {"up or down enlarges", QSizeF(10, 5), Scaling::ProportionallyUpOrDown, QRectF(0, 5, 20, 10)},
        {"axes independently fills", QSizeF(40, 10), Scaling::AxesIndependently, box},
        {"no scaling keeps the size centred", QSizeF(30, 10), Scaling::None, QRectF(-5, 5, 30, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLSegmentedCell::imageRect(c.image, box, c.scaling), c.expected) << c.name;
}

TEST(SegmentedControl, ClicksSelectAsTheTrackingModeSays)
{
    struct Case {
        const char *name;
        Mode mode;
        QList<int> clicks;
        QString selection;
        QList<int> actions;
        int selectionChanges;
    } cases[] = {
        {"select one moves the selection", Mode::SelectOne, {0, 2}, "..x", {0, 2}, 2},
        {"select one: clicking the selected keeps it", Mode::SelectOne, {1, 1}, ".x.", {1, 1}, 1},
        {"select any toggles each", Mode::SelectAny, {0, 2, 0}, "..x", {0, 2, 0}, 3},
        {"momentary selects nothing", Mode::Momentary, {1, 2}, "...", {1, 2}, 0},
        {"disabled segment ignores clicks", Mode::SelectOne, {1}, "...", {}, 0},
    };
    for (const Case &c : cases) {
        ThreeSegments segments(c.mode);
        if (c.actions.isEmpty()) {
            VLSegmentedCell cell = segments.control.cell();
            cell.setEnabled(false, 1);
            segments.control.setCell(cell);
        }
        for (int segment : c.clicks)
            QTest::mouseClick(&segments.control, Qt::LeftButton, {}, segments.centre(segment));
        EXPECT_EQ(segments.selection(), c.selection) << c.name;
        EXPECT_EQ(segments.actions, c.actions) << c.name;
        EXPECT_EQ(segments.selectionChanges, c.selectionChanges) << c.name;
        if (!c.clicks.isEmpty() && !c.actions.isEmpty())
            EXPECT_EQ(segments.control.clickedSegment(), c.clicks.last()) << c.name;
    }
}

TEST(SegmentedControl, ReleaseOutsideThePressedSegmentCancels)
{
    ThreeSegments segments(Mode::SelectOne);
    QTest::mousePress(&segments.control, Qt::LeftButton, {}, segments.centre(0));
    QTest::mouseRelease(&segments.control, Qt::LeftButton, {}, segments.centre(2));
    EXPECT_EQ(segments.selection(), "...");
    EXPECT_TRUE(segments.actions.isEmpty());
}

TEST(SegmentedControl, ArrowsMoveTheFocusAndSpaceActs)
{
    struct Case {
        const char *name;
        Mode mode;
        bool disableMiddle;
        QList<int> keys;
        int focus;
        QString selection;
        QList<int> actions;
    } cases[] = {
        {"right then space selects", Mode::SelectOne, false, {Qt::Key_Right, Qt::Key_Space}, 1, ".x.", {1}},
        {"left stops at the first", Mode::SelectOne, false, {Qt::Key_Left, Qt::Key_Space}, 0, "x..", {0}},
        {"right stops at the last", Mode::SelectAny, false,
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 2, "..x", {2}},
        {"select any: space twice toggles back", Mode::SelectAny, false, {Qt::Key_Space, Qt::Key_Space}, 0, "...",
         {0, 0}},
        {"disabled segment skipped", Mode::SelectOne, true, {Qt::Key_Right, Qt::Key_Space}, 2, "..x", {2}},
        {"momentary acts without selecting", Mode::Momentary, false, {Qt::Key_Right, Qt::Key_Space}, 1, "...", {1}},
    };
    for (const Case &c : cases) {
        ThreeSegments segments(c.mode);
        if (c.disableMiddle) {
            VLSegmentedCell cell = segments.control.cell();
            cell.setEnabled(false, 1);
            segments.control.setCell(cell);
        }
        for (int key : c.keys)
            QTest::keyClick(&segments.control, Qt::Key(key));
        EXPECT_EQ(segments.control.focusSegment(), c.focus) << c.name;
        EXPECT_EQ(segments.selection(), c.selection) << c.name;
        EXPECT_EQ(segments.actions, c.actions) << c.name;
    }
}

TEST(SegmentedControl, CopyOfACellKeepsLayoutImagesAndTooltips)
{
    VLSegmentedCell source;
    source.setSegmentCount(3);
    source.setSegmentStyle(VLSegmentedCell::SegmentStyle::SmallSquare);
    source.setTrackingMode(Mode::SelectAny);
    const QIcon icon = solidSegmentIcon(Qt::red);
    for (int i = 0; i < 3; ++i) {
        source.setImage(icon, i);
        source.setImageScaling(i == 1 ? Scaling::None : Scaling::ProportionallyUpOrDown, i);
        source.setToolTip(QStringLiteral("tip %1").arg(i), i);
        source.setWidth(20 + i, i);
        source.setLabel(QStringLiteral("label"), i);
        source.setSelected(true, i);
    }

    const VLSegmentedCell copy = VLSegmentedCell::initWithSegmentedCell(source);
    EXPECT_EQ(copy.segmentCount(), 3);
    EXPECT_EQ(copy.segmentStyle(), VLSegmentedCell::SegmentStyle::SmallSquare);
    EXPECT_EQ(copy.trackingMode(), Mode::SelectAny);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.image(i).cacheKey(), icon.cacheKey()) << i;
        EXPECT_EQ(copy.imageScaling(i), source.imageScaling(i)) << i;
        EXPECT_EQ(copy.toolTip(i), source.toolTip(i)) << i;
        EXPECT_EQ(copy.width(i), source.width(i)) << i;
        // What the copy does not take starts afresh.
        EXPECT_TRUE(copy.label(i).isEmpty()) << i;
        EXPECT_FALSE(copy.isSelected(i)) << i;
    }
}

TEST(SegmentedControl, DrawsSelectionAndImagesAtBothScales)
{
    for (qreal scale : {1.0, 2.0}) {
        VLSegmentedCell cell;
        cell.setLabel(QStringLiteral("Day"), 0);
        cell.setImage(solidSegmentIcon(QColor(0, 160, 0)), 1);
        cell.setToolTip(QStringLiteral("Week"), 1);
        cell.setLabel(QStringLiteral("Month"), 2);
        cell.setSelectedSegment(2);
        VLSegmentedControl control;
        control.setCell(cell);
        control.resize(control.sizeHint());
        // Without the window background, so what the control leaves unpainted shows.
        QImage image(control.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            control.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        const QList<QRectF> rects = control.segmentRects();
        const qreal midY = control.height() / 2.0;

        EXPECT_EQ(panelPixel(image, rects[2].left() + 3, midY), VLAccentColor())
            << "selected segment, scale " << scale;
        EXPECT_EQ(panelPixel(image, rects[0].left() + 3, midY), VLControlFaceColor())
            << "plain segment, scale " << scale;
        EXPECT_EQ(panelPixel(image, rects[1].center().x(), midY), QColor(0, 160, 0)) << "image, scale " << scale;
        // The rounded frame leaves the very corner unpainted.
        EXPECT_EQ(panelPixel(image, 0, 0), QColor(Qt::magenta)) << "corner, scale " << scale;
    }
}

} // namespace
