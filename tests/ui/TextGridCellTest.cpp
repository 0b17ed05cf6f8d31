// The text cell: the display string of its value, line layout with tail
// truncation (one line per paragraph, or wrapped with the last visible line
// cut), the size its text needs, where a range of it lies, its drawing at
// scale and device pixel ratio 1 and 2, and what it accepts.
#include "VLCellStyle.h"
#include "VLFontSubstitution.h"
#include "VLGridCellFormatter.h"
#include "VLPointPaintDevice.h"
#include "VLTextGridCell.h"
#include "VLTextView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>

#include <gtest/gtest.h>

namespace {

const QChar textGridCellEllipsis(0x2026);

// Cells measure in points: one unit per point, whatever the screen, with
// the font a style's font is drawn in.
QFontMetricsF textGridCellMetrics(const QFont &font)
{
    return QFontMetricsF(VLRenderingFont(font), &VLPointPaintDevice());
}

struct TextGridCellUpperFormatter : VLGridCellFormatter {
    QString stringForObjectValue(const QVariant &value) const override
    {
        return value.isValid() ? value.toString().toUpper() : QString();
    }
    bool getObjectValue(QVariant *value, const QString &string, QString *error) const override
    {
        bool ok = false;
        const int number = string.toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("not a number");
            return false;
        }
        *value = number;
        return true;
    }
};

struct TextGridCellFixture {
    std::shared_ptr<VLCellStyle> style = std::make_shared<VLCellStyle>();
    VLTextGridCell cell;

    explicit TextGridCellFixture(bool wraps = false, double scale = 1)
    {
        // The default cell size: a line of it fits the 17-point rows below.
        style->setFont(convertFontToSize(smallSystemFont(), VLDefaultCellFontPointSize));
        style->setFontColor(Qt::black);
        cell.setWraps(wraps);
        cell.setCellStyle(style.get());
        cell.setScaleFactor(scale);
    }
    qreal lineHeight() const { return textGridCellMetrics(*style->font()).height(); }
};

// The box of every pixel that differs from white.
QRect textGridCellInk(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Draws the cell into an image of the view's size in points at the device
// pixel ratio; the ink comes back in points.
QRectF textGridCellDraw(VLTextGridCell &cell, const QRectF &cellRect, qreal dpr, QColor *inkColor = nullptr)
{
    QImage image(QSize(200, 120) * dpr, QImage::Format_ARGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        cell.drawWithFrame(cellRect, nullptr, painter);
    }
    const QRect ink = textGridCellInk(image);
    if (inkColor && !ink.isEmpty()) {
        // The darkest pixel is the text colour's.
        QColor darkest = Qt::white;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                if (image.pixelColor(x, y).lightness() < darkest.lightness())
                    darkest = image.pixelColor(x, y);
        *inkColor = darkest;
    }
    return ink.isEmpty() ? QRectF() : QRectF(QRectF(ink).topLeft() / dpr, QRectF(ink).size() / dpr);
}

} // namespace

TEST(TextGridCell, DisplayStringFollowsTheValueAndFormatter)
{
    const auto formatter = std::make_shared<TextGridCellUpperFormatter>();
    const struct {
        const char *name;
        QVariant value;
        bool formatted;
        QString shown;
    } cases[] = {
        { "none", QVariant(), false, QString("") },
        { "text", QStringLiteral("Design"), false, QStringLiteral("Design") },
        { "number", 42, false, QStringLiteral("42") },
        { "formatted", QStringLiteral("abc"), true, QStringLiteral("ABC") },
        { "formatter without text", QVariant(), true, QString("") },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        VLTextGridCell cell;
        if (testCase.formatted)
            cell.setFormatter(formatter);
        cell.setObjectValue(testCase.value);
        EXPECT_EQ(cell.stringValue(), testCase.shown);
        EXPECT_FALSE(cell.stringValue().isNull());
        // A copy shows the same, through the same formatter.
        EXPECT_EQ(cell.copy()->stringValue(), testCase.shown);
    }
    VLTextGridCell cell;
    cell.setObjectValue(QStringLiteral("kept"));
    cell.setStringValue(QString());
    EXPECT_EQ(cell.stringValue(), QStringLiteral("kept"));
}

// Lines as the cell lays them out into a text container, at scale 1 and 2
// (the container is in unscaled points, so the lines are the same).
TEST(TextGridCell, LinesAreCutWithAnEllipsis)
{
    const QString five = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    struct Case {
        const char *name;
        bool wraps;
        QString text;
        double widthInLines; // container width in units of "alpha beta " widths
        double heightInLines;
        int lines;
        bool lastCut;
    };
    const Case cases[] = {
        { "short line fits", false, QStringLiteral("Design"), 3, 1, 1, false },
        { "long line is cut", false, five, 1, 1, 1, true },
        { "one line per paragraph", false, QStringLiteral("one\ntwo\nthree"), 3, 3, 3, false },
        { "paragraphs below the cell are left out", false, QStringLiteral("one\ntwo\nthree"), 3, 2, 2, false },
        { "wrapped text that fits", true, QStringLiteral("alpha beta"), 3, 2, 1, false },
        { "five lines in three", true, five, 1, 3, 3, true },
        { "first line does not fit", true, five, 1, 0.5, 1, true },
    };
    for (const double scale : { 1.0, 2.0 }) {
        for (const Case &testCase : cases) {
            SCOPED_TRACE(std::string(testCase.name) + " at scale " + std::to_string(scale));
            TextGridCellFixture fixture(testCase.wraps, scale);
            fixture.cell.setObjectValue(testCase.text);
            const qreal unit = textGridCellMetrics(*fixture.style->font()).horizontalAdvance(QStringLiteral("alpha beta "));
            const QSizeF container(unit * testCase.widthInLines, fixture.lineHeight() * testCase.heightInLines + 0.5);
            const auto lines = fixture.cell.layoutLinesForSize(container);
            ASSERT_EQ(lines.size(), testCase.lines);
            EXPECT_EQ(lines.last().shown.endsWith(textGridCellEllipsis), testCase.lastCut);
            for (const auto &line : lines) {
                EXPECT_LE(line.used.right(), container.width() + 0.01);
                EXPECT_EQ(line.used.height(), fixture.lineHeight());
            }
            for (qsizetype i = 1; i < lines.size(); ++i)
                EXPECT_EQ(lines[i].used.top(), lines[i - 1].used.bottom());
        }
    }
}

// The last visible line of wrapped text that goes on after a hard break
// starts a paragraph of its own; the break stays where it was.
TEST(TextGridCell, HardBreakBeforeTheLastVisibleLineStays)
{
    TextGridCellFixture fixture(true);
    const QString text = QStringLiteral("first\nsecond line goes on and on and on and on and on");
    fixture.cell.setObjectValue(text);
    const qreal width = textGridCellMetrics(*fixture.style->font()).horizontalAdvance(QStringLiteral("second line "));
    const auto lines = fixture.cell.layoutLinesForSize(QSizeF(width, fixture.lineHeight() * 2 + 0.5));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].shown, QStringLiteral("first"));
    EXPECT_EQ(lines[1].start, text.indexOf(QLatin1Char('\n')) + 1);
    EXPECT_TRUE(lines[1].shown.startsWith(QStringLiteral("second")));
    EXPECT_TRUE(lines[1].shown.endsWith(textGridCellEllipsis));
}

TEST(TextGridCell, NaturalSizeIsMeasuredAtTheColumnWidthAtScaleOne)
{
    for (const double scale : { 1.0, 2.0 }) {
        SCOPED_TRACE(scale);
        TextGridCellFixture plain(false, scale);
        TextGridCellFixture wrapping(true, scale);
        const QString text = QStringLiteral("a longer name of a task than fits one line");
        const qreal full = textGridCellMetrics(*plain.style->font()).horizontalAdvance(text);
        for (TextGridCellFixture *fixture : { &plain, &wrapping }) {
            fixture->cell.setObjectValue(text);
            fixture->cell.setWidth(quint64(full) + 40);
        }
        EXPECT_NEAR(plain.cell.naturalSize().width(), full, 0.5);
        EXPECT_EQ(plain.cell.naturalSize().height(), plain.lineHeight());
        for (TextGridCellFixture *fixture : { &plain, &wrapping })
            fixture->cell.setWidth(80);
        EXPECT_LE(plain.cell.naturalSize().width(), 80 - 4 - 1);
        EXPECT_EQ(plain.cell.naturalSize().height(), plain.lineHeight());
        EXPECT_LE(wrapping.cell.naturalSize().width(), 80 - 4 - 1);
        EXPECT_GE(wrapping.cell.naturalSize().height(), 3 * wrapping.lineHeight());
        wrapping.cell.setObjectValue(QString());
        EXPECT_EQ(wrapping.cell.naturalSize(), QSizeF());
    }
}

// Drawn into an image at scale 1 and 2 and device pixel ratio 1 and 2: the
// text lies in the text rectangle, scaled with the cell; nothing is drawn
// past the last data row or for a cell under the editor.
TEST(TextGridCell, DrawsItsTextInsideTheCellAtAnyScale)
{
    for (const double scale : { 1.0, 2.0 }) {
        for (const qreal dpr : { 1.0, 2.0 }) {
            SCOPED_TRACE(QStringLiteral("scale %1 dpr %2").arg(scale).arg(dpr).toStdString());
            TextGridCellFixture fixture(false, scale);
            fixture.cell.setObjectValue(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
            const QRectF cellRect(10, 10, 60 * scale, 17 * scale);
            QColor color;
            const QRectF ink = textGridCellDraw(fixture.cell, cellRect, dpr, &color);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_TRUE(cellRect.contains(ink));
            EXPECT_GE(ink.left(), fixture.cell.textRectForCellRect(cellRect).left() - 0.5);
            EXPECT_GT(ink.height(), 5 * scale);
            EXPECT_LT(color.lightness(), 100);
            // Cut at the right: the ink ends before the cell's right edge.
            EXPECT_LE(ink.right(), cellRect.right());
            EXPECT_EQ(fixture.cell.lastValidFrame(), cellRect);

            fixture.cell.setIsPastLastData(true);
            EXPECT_TRUE(textGridCellDraw(fixture.cell, cellRect, dpr).isEmpty());
            fixture.cell.setIsPastLastData(false);
            fixture.cell.setInEditing(true);
            fixture.cell.setFocused(true);
            EXPECT_TRUE(textGridCellDraw(fixture.cell, cellRect, dpr).isEmpty());
        }
    }
}

TEST(TextGridCell, EmptyValueShowsThePlaceholderGreyed)
{
    TextGridCellFixture fixture;
    const QRectF cellRect(0, 0, 120, 17);
    EXPECT_TRUE(textGridCellDraw(fixture.cell, cellRect, 1).isEmpty());
    fixture.cell.setPlacehoderString(QStringLiteral("None"));
    QColor color;
    EXPECT_FALSE(textGridCellDraw(fixture.cell, cellRect, 1, &color).isEmpty());
    EXPECT_GT(color.lightness(), 60);
    // A disabled cell greys its value too, whenever the flag is set.
    fixture.cell.setObjectValue(QStringLiteral("Value"));
    fixture.cell.setIsEnabled(false);
    textGridCellDraw(fixture.cell, cellRect, 1, &color);
    EXPECT_GT(color.lightness(), 60);
}

TEST(TextGridCell, DownArrowKeepsItsSizeAboveScaleOne)
{
    const struct {
        double scale;
        qreal width;
    } cases[] = { { 0.5, 3.5 }, { 1, 7 }, { 2, 7 } };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.scale);
        VLTextGridCell cell;
        cell.setScaleFactor(testCase.scale);
        QImage image(QSize(40, 40) * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            cell.drawDownArrowInRect(QRectF(0, 0, 13, 13), painter);
        }
        const QRect ink = textGridCellInk(image);
        EXPECT_NEAR(ink.width() / 2.0, testCase.width, 0.5);
        // The top edge lies 10 points (scaled below 1) above the bottom.
        EXPECT_NEAR(ink.top() / 2.0, 13 - (testCase.scale < 1 ? 10 * testCase.scale : 10), 0.5);
    }
}

TEST(TextGridCell, GlyphRectanglesFollowTheScale)
{
    for (const double scale : { 1.0, 2.0 }) {
        SCOPED_TRACE(scale);
        TextGridCellFixture fixture(false, scale);
        fixture.cell.setObjectValue(QStringLiteral("find me here"));
        const QRectF cellRect(20, 40, 200 * scale, 17 * scale);
        const QList<QRectF> rects = fixture.cell.rectsForGlyphRange(5, 2, cellRect);
        ASSERT_EQ(rects.size(), 1);
        const qreal before = textGridCellMetrics(*fixture.style->font()).horizontalAdvance(QStringLiteral("find "));
        const qreal word = textGridCellMetrics(*fixture.style->font()).horizontalAdvance(QStringLiteral("me"));
        EXPECT_NEAR(rects[0].left(), std::floor(22 + before * scale), 1);
        EXPECT_NEAR(rects[0].width(), word * scale, 2);
        EXPECT_EQ(rects[0].top(), 41);
        EXPECT_EQ(rects[0].left(), std::floor(rects[0].left()));
        EXPECT_TRUE(fixture.cell.rectsForGlyphRange(40, 2, cellRect).isEmpty());
    }
    struct Unsearchable : VLTextGridCell {
        bool isSearchable() const override { return false; }
    } cell;
    cell.setObjectValue(QStringLiteral("text"));
    EXPECT_TRUE(cell.rectsForGlyphRange(0, 2, QRectF(0, 0, 100, 17)).isEmpty());
    EXPECT_EQ(cell.naturalSize(), QSizeF());
}

TEST(TextGridCell, ValidatesTypedText)
{
    const auto formatter = std::make_shared<TextGridCellUpperFormatter>();
    const struct {
        const char *name;
        bool formatted;
        QString typed;
        bool accepted;
        QVariant value;
        QString error;
    } cases[] = {
        { "plain text", false, QStringLiteral("x"), true, QStringLiteral("x"), QString() },
        { "empty with formatter", true, QString(""), true, QString(""), QString() },
        { "parsed", true, QStringLiteral("12"), true, 12, QString() },
        { "refused", true, QStringLiteral("zz"), false, QVariant(), QStringLiteral("not a number") },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        VLTextGridCell cell;
        if (testCase.formatted)
            cell.setFormatter(formatter);
        QVariant value;
        QString error;
        EXPECT_EQ(cell.isEntryAcceptable(testCase.typed, &value, &error), testCase.accepted);
        EXPECT_EQ(value, testCase.value);
        EXPECT_EQ(error, testCase.error);
    }
    // A lone line break is refused unless the cell wraps; pasted text with
    // one inside is taken.
    VLTextGridCell cell;
    EXPECT_FALSE(cell.shouldChangeText(QStringLiteral("\n")));
    EXPECT_FALSE(cell.shouldChangeText(QString(QChar::LineSeparator)));
    EXPECT_TRUE(cell.shouldChangeText(QStringLiteral("a\nb")));
    cell.setWraps(true);
    EXPECT_TRUE(cell.shouldChangeText(QStringLiteral("\n")));
}

TEST(TextGridCell, CopyTakesTheValuesButNotReadOnly)
{
    TextGridCellFixture fixture(true, 2);
    VLTextGridCell &cell = fixture.cell;
    cell.setMinimumLineHeight(20);
    EXPECT_EQ(cell.minimumLineHeight(), 18);
    cell.setIsReadonly(true);
    cell.setIdentifier(QStringLiteral("VLTaskName"));
    cell.setWidth(140);
    cell.setObjectValue(QStringLiteral("value"));
    cell.setParagraphStyle({ VLRightTextAlignment, VLLineBreakByWordWrapping });
    const auto copied = cell.copy();
    EXPECT_EQ(copied->minimumLineHeight(), 18);
    EXPECT_FALSE(copied->isReadonly());
    EXPECT_EQ(copied->identifier(), QStringLiteral("VLTaskName"));
    EXPECT_EQ(copied->width(), 140u);
    EXPECT_EQ(copied->stringValue(), QStringLiteral("value"));
    EXPECT_EQ(copied->scaleFactor(), 2);
    EXPECT_TRUE(copied->wraps());
    EXPECT_EQ(copied->cellStyle(), fixture.style.get());
    EXPECT_TRUE(copied->haveRightAlignment());
    EXPECT_EQ(copied->controlView(), nullptr);
}

// The shared field editor takes the cell's editing attributes, and its text
// is the cell's display string.
TEST(TextGridCell, PreparesTheFieldEditor)
{
    const struct {
        const char *name;
        bool wraps;
        bool editable;
        qint32 alignment;
    } cases[] = {
        { "plain", false, true, VLLeftTextAlignment },
        { "read-only right aligned", false, false, VLRightTextAlignment },
        { "wrapping", true, true, VLCenterTextAlignment },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TextGridCellFixture fixture(testCase.wraps);
        fixture.style->setFont(convertFontToSize(smallSystemFont(), 14));
        fixture.style->setFontColor(QColor(200, 0, 0));
        fixture.cell.setParagraphStyle({ testCase.alignment, VLLineBreakByWordWrapping });
        fixture.cell.setCellStyle(fixture.style.get());
        fixture.cell.setIsEditable(testCase.editable);
        fixture.cell.setObjectValue(QStringLiteral("Build the walls"));
        VLTextView editor;
        editor.setPlainText(QStringLiteral("left over"));
        ASSERT_EQ(fixture.cell.setUpFieldEditorAttributes(&editor), &editor);
        EXPECT_TRUE(editor.toPlainText().isEmpty());
        EXPECT_EQ(editor.isReadOnly(), !testCase.editable);
        EXPECT_FALSE(editor.acceptRichText());
        // As large on the screen as the cell draws its text.
        EXPECT_NEAR(editor.currentFont().pointSizeF() * editor.logicalDpiY() / 72.0,
                    VLRenderingFont(*fixture.style->font()).pointSizeF(), 1e-6);
        EXPECT_EQ(editor.currentFont().family(), VLRenderingFont(*fixture.style->font()).family());
        EXPECT_EQ(editor.textColor(), QColor(200, 0, 0));
        EXPECT_EQ(editor.lineWrapMode(), testCase.wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        EXPECT_EQ(fixture.cell.haveRightAlignment(), testCase.alignment == VLRightTextAlignment);
        fixture.cell.updateFieldEditor(&editor, false);
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("Build the walls"));
        // Unchanged text is left alone (the caret stays where it is).
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(3);
        editor.setTextCursor(cursor);
        fixture.cell.updateFieldEditor(&editor, false);
        EXPECT_EQ(editor.textCursor().position(), 3);
    }
}
