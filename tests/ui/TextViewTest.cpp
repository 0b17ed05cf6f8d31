#include "VLFocusRing.h"
#include "VLTextView.h"
#include "VLUserDefaults.h"

#include "ActiveColumnWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A grid in miniature: it holds the editor over one cell, takes the focus on
// a click, ends the edit when asked and takes format changes for its cells.
class FakeEditingGrid : public QWidget, public VLTextViewDelegate, public VLTextViewFormatTarget
{
public:
    FakeEditingGrid()
    {
        setFocusPolicy(Qt::ClickFocus);
        resize(300, 200);
        editor = new VLTextView(this, nullptr);
        editor->setGeometry(10, 10, 90, 20);
        editor->setCellRect(QRect(10, 10, 140, 20));
        editor->setButtonRect(QRect(130, 10, 20, 20));
        editor->setDelegate(this);
    }

    bool doCommandBySelector(VLTextView *, VLTextViewCommand command) override
    {
        commands.append(command);
        return handlesCommands;
    }
    void textDidEndEditing(VLTextView *) override { ++endedEdits; }
    void changeFont(const QFont &font) override { fonts.append(font); }
    void changeAttributes(const QVariantMap &attributes) override { attributeChanges.append(attributes); }
    void changeColor(const QColor &color) override { colors.append(color); }

    void startEditing()
    {
        ASSERT_TRUE(activateTestWindow(*this));
        editor->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(editor->hasFocus());
    }
    void clickAt(QPoint point) { QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, point); }

    VLTextView *editor;
    QList<VLTextViewCommand> commands;
    bool handlesCommands = false;
    int endedEdits = 0;
    QList<QFont> fonts;
    QList<QVariantMap> attributeChanges;
    QList<QColor> colors;
};

TEST(TextView, ClickDecidesWhetherTheEditEnds)
{
    struct Case {
        const char *name;
        QPoint click;
        bool editorKeepsFocus;
        int endedEdits;
    };
    const Case cases[] = {
        {"drop-down button keeps the edit", {140, 20}, false, 0},
        {"rest of the cell is refused", {115, 20}, true, 0},
        {"another cell ends the edit", {60, 100}, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditingGrid grid;
        grid.startEditing();
        grid.clickAt(c.click);
        EXPECT_EQ(grid.editor->hasFocus(), c.editorKeepsFocus);
        EXPECT_EQ(grid.endedEdits, c.endedEdits);
    }
}

TEST(TextView, DropDownTakingTheFocusKeepsOnlyThatOneEdit)
{
    FakeEditingGrid grid;
    grid.startEditing();
    grid.editor->setPopUpWillShow(true);
    grid.clickAt({60, 100});
    EXPECT_EQ(grid.endedEdits, 0);
    EXPECT_FALSE(grid.editor->popUpWillShow());

    grid.editor->setFocus(Qt::OtherFocusReason);
    grid.clickAt({60, 100});
    EXPECT_EQ(grid.endedEdits, 1);
}

TEST(TextView, FocusRingGoesAroundTheEditorIntoTheCellMargin)
{
    FakeEditingGrid grid;
    grid.startEditing();
    // Just left of the editor's text: the cell's margin, where the ring runs.
    auto ringPixel = [&grid] {
        const QImage image = grid.grab().toImage();
        const QRect editor = grid.editor->geometry();
        return image.pixelColor(editor.left() - 1, editor.center().y());
    };
    const QColor ring = VLFocusRing::colorOn(grid.palette().color(grid.backgroundRole()));
    EXPECT_EQ(ringPixel(), ring);

    // It follows the editor when the edit moves to another cell.
    grid.editor->setGeometry(40, 60, 90, 20);
    EXPECT_EQ(ringPixel(), ring);

    // Not while the focus is elsewhere (a drop-down holding it, say).
    grid.setFocus(Qt::OtherFocusReason);
    EXPECT_NE(ringPixel(), ring);
    // The ring never catches a click meant for the cell beside the editor.
    grid.editor->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(grid.childAt(grid.editor->geometry().left() - 1, grid.editor->geometry().center().y()), nullptr);
}

TEST(TextView, DelegateHasTheFirstWordOnClipboardCommands)
{
    for (bool delegateHandles : {true, false}) {
        SCOPED_TRACE(delegateHandles ? "delegate handles" : "delegate declines");
        FakeEditingGrid grid;
        grid.handlesCommands = delegateHandles;
        grid.startEditing();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        grid.editor->setPlainText(QStringLiteral("Design"));
        grid.editor->selectAll();
        QTest::keyClick(grid.editor, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(grid.commands, QList<VLTextViewCommand> {VLTextViewCommand::Copy});
        EXPECT_EQ(QApplication::clipboard()->text(), delegateHandles ? QStringLiteral("before") : QStringLiteral("Design"));
    }
}

TEST(TextView, SpellingSwitchesHoldForTheNextEditInAnyGrid)
{
    QTemporaryDir dir;
    VLUserDefaults defaults(dir.filePath(QStringLiteral("defaults.ini")));
    struct Case {
        const char *key;
        void (VLTextView::*set)(bool);
        bool (VLTextView::*get)() const;
    };
    const Case cases[] = {
        {"VLCheckSpellingWhileTyping", &VLTextView::setContinuousSpellCheckingEnabled, &VLTextView::isContinuousSpellCheckingEnabled},
        {"VLCheckGrammarWithSpelling", &VLTextView::setGrammarCheckingEnabled, &VLTextView::isGrammarCheckingEnabled},
        {"VLCorrectSpellingAutomatically", &VLTextView::setAutomaticSpellingCorrectionEnabled, &VLTextView::isAutomaticSpellingCorrectionEnabled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        VLTextView first(nullptr, &defaults);
        VLTextView second(nullptr, &defaults);
        for (bool on : {true, false}) {
            (first.*c.set)(on);
            EXPECT_EQ(defaults.objectForKey(QString::fromLatin1(c.key)), QVariant(on));
            second.applySpellingDefaults();
            EXPECT_EQ((second.*c.get)(), on);
        }
    }
}

TEST(TextView, FormatChangesGoToTheHoldingViewUnlessTheTextTakesThem)
{
    FakeEditingGrid grid;
    grid.editor->setPlainText(QStringLiteral("Design"));
    grid.editor->selectAll();
    QFont bold = grid.editor->font();
    bold.setBold(true);

    grid.editor->setUsesFontPanel(false);
    grid.editor->changeFont(bold);
    grid.editor->changeColor(Qt::red);
    grid.editor->changeAttributes({{QStringLiteral("underline"), true}});
    ASSERT_EQ(grid.fonts.size(), 1);
    EXPECT_TRUE(grid.fonts.first().bold());
    EXPECT_EQ(grid.colors, QList<QColor> {QColor(Qt::red)});
    EXPECT_EQ(grid.attributeChanges.size(), 1);
    EXPECT_FALSE(grid.editor->currentFont().bold());

    VLTextView::setColorPanelHeldByPicker(true);
    grid.editor->changeColor(Qt::blue);
    VLTextView::setColorPanelHeldByPicker(false);
    EXPECT_EQ(grid.colors.size(), 1);

    grid.editor->setUsesFontPanel(true);
    grid.editor->changeFont(bold);
    EXPECT_EQ(grid.fonts.size(), 1);
    EXPECT_TRUE(grid.editor->currentFont().bold());
}

class FirstWordOnly : public VLTextViewSelectionDelegate
{
public:
    VLTextRange selectionRangeForProposedRange(const VLTextRange &proposed) override
    {
        proposals.append(proposed);
        return {0, 2};
    }
    QList<VLTextRange> proposals;
};

TEST(TextView, SelectionDelegateDecidesWordSelection)
{
    FakeEditingGrid grid;
    grid.startEditing();
    grid.editor->setPlainText(QStringLiteral("ab cd"));
    FirstWordOnly delegate;
    grid.editor->setSelectionDelegate(&delegate);
    const QRect caret = grid.editor->cursorRect(QTextCursor(grid.editor->document()->findBlock(0)));
    QTest::mouseDClick(grid.editor->viewport(), Qt::LeftButton, {}, QPoint(grid.editor->width() - 5, caret.center().y()));
    ASSERT_FALSE(delegate.proposals.isEmpty());
    EXPECT_EQ(grid.editor->textCursor().selectedText(), QStringLiteral("ab"));
    EXPECT_EQ(grid.editor->selectionRangeForProposedRange({1, 1}, VLSelectionGranularity::Character), (VLTextRange {1, 1}));
}

TEST(TextView, OpaqueOnlyWithAnOpaqueBackgroundItDraws)
{
    VLTextView editor(nullptr, nullptr);
    EXPECT_EQ(editor.realBackgroundColor(), QColor());
    editor.setBackgroundColor(Qt::white);
    EXPECT_TRUE(editor.isOpaque());
    editor.setBackgroundColor(QColor(255, 255, 255, 254));
    EXPECT_FALSE(editor.isOpaque());
    editor.setBackgroundColor(Qt::white);
    editor.setDrawsBackground(false);
    EXPECT_FALSE(editor.isOpaque());
}

} // namespace
