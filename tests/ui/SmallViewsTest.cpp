#include "VLBlueButton.h"
#include "VLBlueButtonCell.h"
#include "VLControlColors.h"
#include "VLSharedColors.h"
#include "VLDeleteingTableView.h"
#include "VLFlatButtonOnWhiteBackgroundCell.h"
#include "VLPathItemCell.h"
#include "VLPlaceholderTextView.h"

#include "ActiveColumnWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RecordingTableDelegate : public VLDeleteingTableViewDelegate
{
public:
    bool deleteRows(VLDeleteingTableView *) override { return record("delete"); }
    bool insertBefore(VLDeleteingTableView *) override { return record("insertBefore"); }
    bool insertAfter(VLDeleteingTableView *) override { return record("insertAfter"); }
    bool performEnter(VLDeleteingTableView *) override { return record("performEnter"); }
    bool record(const char *command)
    {
        commands.append(QString::fromLatin1(command));
        return answers;
    }
    QStringList commands;
    bool answers = true;
};

// An editor of the table has the keyboard.
bool isEditing(const VLDeleteingTableView &table)
{
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && table.viewport()->isAncestorOf(editor);
}

struct CodeTable {
    CodeTable()
    {
        model.setColumnCount(2);
        for (const char *code : {"A", "B", "C"})
            model.appendRow({new QStandardItem(QString::fromLatin1(code)), new QStandardItem(QStringLiteral("x"))});
        table.setModel(&model);
        table.setCommandDelegate(&delegate);
        table.resize(300, 200);
    }
    QStandardItemModel model;
    VLDeleteingTableView table;
    RecordingTableDelegate delegate;
};

TEST(SmallViews, TableKeysBecomeDelegateCommands)
{
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selectedRow;
        bool delegateAnswers;
        QStringList commands;
        bool edits;
    };
    const Case cases[] = {
        {"delete with a row", Qt::Key_Delete, {}, 1, true, {"delete"}, false},
        {"backspace with a row", Qt::Key_Backspace, {}, 0, true, {"delete"}, false},
        {"delete without a row", Qt::Key_Delete, {}, -1, true, {}, false},
        {"alt-return", Qt::Key_Return, Qt::AltModifier, 1, true, {"insertAfter"}, false},
        {"alt-shift-return with a row", Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier, 1, true, {"insertBefore"}, false},
        {"alt-shift-return without a row", Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier, -1, true, {"insertAfter"}, false},
        {"return asks the delegate", Qt::Key_Enter, {}, 2, true, {"performEnter"}, false},
        {"return edits when the delegate declines", Qt::Key_Return, {}, 2, false, {"performEnter"}, true},
        {"return without a row", Qt::Key_Return, {}, -1, true, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CodeTable code;
        code.delegate.answers = c.delegateAnswers;
        ASSERT_TRUE(activateTestWindow(code.table));
        if (c.selectedRow >= 0)
            code.table.selectRow(c.selectedRow);
        else
            code.table.clearSelection();
        QTest::keyClick(&code.table, c.key, c.modifiers);
        EXPECT_EQ(code.delegate.commands, c.commands);
        EXPECT_EQ(isEditing(code.table), c.edits);
        if (c.edits) {
            EXPECT_EQ(code.table.currentIndex(), code.model.index(c.selectedRow, 0));
        }
    }
}

TEST(SmallViews, FirstClickIntoTheTableOnlyFocusesIt)
{
    auto *other = new QLineEdit;
    ActiveColumnWindow window({other});
    CodeTable code; // after the window, so that it goes first
    window.window.layout()->addWidget(&code.table);
    ASSERT_TRUE(window.activate());
    other->setFocus();
    code.table.selectRow(0);
    const QPoint rowTwo = code.table.visualRect(code.model.index(2, 1)).center();
    QTest::mouseClick(code.table.viewport(), Qt::LeftButton, {}, rowTwo);
    EXPECT_TRUE(code.table.hasFocus());
    EXPECT_EQ(code.table.selectedRow(), 0);
    QTest::mouseClick(code.table.viewport(), Qt::LeftButton, {}, rowTwo);
    EXPECT_EQ(code.table.selectedRow(), 2);
    EXPECT_FALSE(isEditing(code.table));
}

// Pixels of the placeholder's grey in the top left of the view.
int placeholderPixels(VLPlaceholderTextView &view)
{
    const QImage image = view.grab().toImage();
    const QColor grey = VLSecondaryTextColor();
    int count = 0;
    for (int y = 0; y < std::min(image.height(), 30); ++y) {
        for (int x = 0; x < std::min(image.width(), 120); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - grey.red()) < 30 && std::abs(pixel.blue() - grey.blue()) < 30
                && pixel != view.palette().color(QPalette::Base))
                ++count;
        }
    }
    return count;
}

TEST(SmallViews, PlaceholderShowsOnlyWhileEmptyAndUnfocused)
{
    auto *other = new QLineEdit;
    auto *notes = new VLPlaceholderTextView;
    ActiveColumnWindow window({other, notes});
    ASSERT_TRUE(window.activate());
    other->setFocus();

    notes->setPlaceholder(QStringLiteral("   "));
    EXPECT_FALSE(notes->showsPlaceholder());
    EXPECT_EQ(notes->placeholder(), QStringLiteral("   "));
    notes->setPlaceholder(QStringLiteral("Notes"));
    EXPECT_TRUE(notes->showsPlaceholder());
    EXPECT_GT(placeholderPixels(*notes), 0);
    notes->setFocus();
    EXPECT_FALSE(notes->showsPlaceholder());
    other->setFocus();
    notes->setPlainText(QStringLiteral("Call the supplier"));
    EXPECT_FALSE(notes->showsPlaceholder());
}

bool looksBlue(const QImage &image)
{
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 4 * 3);
    return centre.blue() > 180 && centre.red() < 120;
}

TEST(SmallViews, BlueButtonIsBlueOnlyInTheActiveWindow)
{
    QWidget window;
    auto *button = new VLBlueButton(QString(), &window);
    button->setGeometry(10, 10, 80, 26);
    QWidget otherWindow;
    ASSERT_TRUE(activateTestWindow(window));
    EXPECT_TRUE(VLBlueButtonCell::isHighlighted(button));
    EXPECT_TRUE(looksBlue(button->grab().toImage()));

    ASSERT_TRUE(activateTestWindow(otherWindow));
    EXPECT_FALSE(VLBlueButtonCell::isHighlighted(button));
    EXPECT_FALSE(looksBlue(button->grab().toImage()));
    button->setEnabled(false);
    EXPECT_TRUE(button->isEnabled());
}

TEST(SmallViews, FlatButtonDrawsItsBackgroundAndIconOnly)
{
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        QPixmap dot(QSize(8, 8) * 2);
        dot.setDevicePixelRatio(2);
        dot.fill(Qt::red);
        VLFlatButtonOnWhiteBackgroundCell button;
        button.setIcon(QIcon(dot));
        button.setIconSize(QSize(8, 8));
        button.setText(QStringLiteral("never shown"));
        button.resize(24, 24);
        QImage image(QSize(24, 24) * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        button.render(&image);
        EXPECT_EQ(image.pixelColor(QPoint(1, 1) * scale), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(QPoint(12, 12) * scale), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(QPoint(22, 12) * scale), QColor(Qt::white));
    }
}

TEST(SmallViews, PathItemTitleGivesWayAtItsEnd)
{
    VLPathItemCell item(QStringLiteral("Projects/2026/Office move"));
    const int full = item.fontMetrics().horizontalAdvance(item.text());
    EXPECT_EQ(item.displayedTextForWidth(full + 1), item.text());
    const QString cut = item.displayedTextForWidth(full / 2);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_TRUE(item.text().startsWith(cut.chopped(1)));
    EXPECT_LT(item.minimumSizeHint().width(), full / 2);
}

} // namespace
