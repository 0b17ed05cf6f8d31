#include "VLControlColors.h"
#include "VLDayMatrix.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ScriptedDayDelegate : public VLDayMatrixDelegate
{
public:
    explicit ScriptedDayDelegate(std::optional<bool> answer)
        : answer(answer)
    {
    }
    std::optional<bool> matrixShouldChangeSelection(VLDayMatrix *, QMouseEvent *) override
    {
        ++questions;
        return answer;
    }
    std::optional<bool> answer;
    int questions = 0;
};

TEST(DayMatrix, DelegateMayDropAClick)
{
    struct Case {
        const char *name;
        std::optional<bool> answer;
        bool selects;
    };
    const Case cases[] = {
        {"refused", false, false},
        {"allowed", true, true},
        {"no answer lets it through", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLWeekdayMatrix matrix;
        matrix.resize(matrix.sizeHint());
        matrix.selectCell(0, 0);
        ScriptedDayDelegate delegate(c.answer);
        matrix.setDelegate(&delegate);
        int actions = 0;
        matrix.setAction([&](VLMatrix *) { ++actions; });
        matrix.show();
        QTest::mouseClick(&matrix, Qt::LeftButton, {}, matrix.cellFrame(0, 3).center());
        EXPECT_EQ(delegate.questions, 1);
        EXPECT_EQ(matrix.selectedColumn(), c.selects ? 3 : 0);
        EXPECT_EQ(actions, c.selects ? 1 : 0);
    }
}

TEST(DayMatrix, KeyboardMovesTheSelectionAndSkipsDisabledDays)
{
    VLDayOfMonthMatrix month;
    month.cellAt(0, 2)->setEnabled(false);
    month.selectCell(0, 1);
    int actions = 0;
    month.setAction([&](VLMatrix *) { ++actions; });
    QTest::keyClick(&month, Qt::Key_Right);
    EXPECT_EQ(month.selectedColumn(), 1);
    QTest::keyClick(&month, Qt::Key_Down);
    EXPECT_EQ(month.selectedRow(), 1);
    QTest::keyClick(&month, Qt::Key_Return);
    EXPECT_EQ(actions, 1);
}

// The longest horizontal run of pixels close to colour in the image.
int longestRunOf(const QImage &image, const QColor &color)
{
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool near = std::abs(pixel.red() - color.red()) < 40 && std::abs(pixel.green() - color.green()) < 40
                && std::abs(pixel.blue() - color.blue()) < 40;
            run = near ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

QImage renderDayCell(const VLDayCell &cell, qreal scale)
{
    const QSizeF size(60, 24);
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    cell.drawInteriorWithFrame(painter, QRectF(QPointF(0, 0), size));
    return image;
}

TEST(DayMatrix, EditedHighlightedCellIsUnderlinedInTheSelectedTextColour)
{
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        VLDayCell cell(QStringLiteral("Mo"));
        cell.setHighlightColor(QColor(20, 60, 200));
        cell.setHighlighted(true);
        const QColor title = VLControlColors::alternateSelectedControlTextColor();
        const QImage plain = renderDayCell(cell, scale);
        cell.setEdited(true);
        const QImage underlined = renderDayCell(cell, scale);

        EXPECT_EQ(underlined.pixelColor(int(30 * scale), int(3 * scale)), QColor(20, 60, 200));
        const int textWidth = int(QFontMetrics(cell.font()).horizontalAdvance(cell.title()) * scale);
        EXPECT_GE(longestRunOf(underlined, title), textWidth * 8 / 10);
        EXPECT_LT(longestRunOf(plain, title), textWidth * 8 / 10);
    }
}

TEST(DayMatrix, TitleColourFollowsTheCellState)
{
    VLDayCell cell(QStringLiteral("14"));
    cell.setTextColor(Qt::darkGreen);
    EXPECT_EQ(cell.titleColor(), QColor(Qt::darkGreen));
    cell.setHighlighted(true);
    EXPECT_EQ(cell.titleColor(), VLControlColors::alternateSelectedControlTextColor());
    cell.setEnabled(false);
    EXPECT_EQ(cell.titleColor(), VLControlColors::disabledControlTextColor());
}

TEST(DayMatrix, CopyOfACellKeepsDateEditedFlagAndColours)
{
    VLDayCell cell(QStringLiteral("3"));
    cell.setDate(29'000'000);
    cell.setEdited(true);
    cell.setTextColor(Qt::red);
    cell.setHighlightColor(Qt::yellow);
    cell.setEnabled(false);
    const VLDayCell copy = cell;
    EXPECT_EQ(copy.date(), 29'000'000);
    EXPECT_TRUE(copy.edited());
    EXPECT_EQ(copy.textColor(), QColor(Qt::red));
    EXPECT_EQ(copy.highlightColor(), QColor(Qt::yellow));
    EXPECT_FALSE(copy.isEnabled());
}

} // namespace
