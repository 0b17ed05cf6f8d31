// Print settings: the setters' undo steps, action names, rebuild marks and
// notifications, copies, and the archive of the band texts with their print
// field tokens (and the plain texts of earlier files).
#include "CoreTestSupport.h"
#include "StyleTestSupport.h"
#include "VLCellStyle.h"
#include "VLPresentation.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAttributedText.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLUndoManager.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Counts the settings' change and zoom notifications.
struct PostCounter {
    explicit PostCounter(const VLPrintInfo *info)
    {
        auto &center = VLNotificationCenter::defaultCenter();
        tokens[0] = center.addObserver(VLPrintInfoDidChangeNotification, info, [this](auto &) { ++changes; });
        tokens[1] = center.addObserver(VLPrintInfoZoomLevelDidChangeNotification, info, [this](auto &) { ++zooms; });
    }
    ~PostCounter()
    {
        for (auto token : tokens)
            VLNotificationCenter::defaultCenter().removeObserver(token);
    }
    int changes = 0;
    int zooms = 0;
    VLNotificationObserverToken tokens[2] {};
};

// Ends the event-loop pass, which closes the undo step it opened.
void step(VLPrintInfo &info)
{
    info.undoManager()->runLoopPassEnded();
}

QString undoName(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QString::fromLatin1(key));
}

struct SetterCase {
    const char *name;
    std::function<void(VLPrintInfo &)> change;
    std::function<QVariant(const VLPrintInfo &)> value;
    const char *actionKey;
    // -1 leaves the mark as it was.
    int needsRebuild;
    // The list operations change even when given the same list again.
    bool comparesValue = true;
};

const SetterCase setterCases[] = {
    { "printer", [](auto &i) { i.setPrinterName(QStringLiteral("Office")); }, [](auto &i) { return QVariant(i.printerName()); },
        "UndoPrintInfoChange", -1 },
    { "paper size", [](auto &i) { i.setPaperSize(QSizeF(612, 792)); }, [](auto &i) { return QVariant(i.paperSize()); },
        "VLUndoActionSetPrintInfoPaperSize", 1 },
    { "orientation", [](auto &i) { i.setPaperOrientation(0); }, [](auto &i) { return QVariant(i.paperSize()); },
        "VLUndoActionSetPrintInfoPaperOrientation", 1 },
    { "top margin", [](auto &i) { i.setMarginTop(10); }, [](auto &i) { return QVariant(i.marginTop()); },
        "VLUndoActionSetPrintInfoMarginTop", 1 },
    { "right margin", [](auto &i) { i.setMarginRight(5); }, [](auto &i) { return QVariant(i.marginRight()); },
        "VLUndoActionSetPrintInfoMarginRight", 1 },
    { "scaling", [](auto &i) { i.setContentScaling(0.5); }, [](auto &i) { return QVariant(i.contentScaling()); },
        "VLUndoActionSetPrintInfoContentScaling", 1 },
    { "header", [](auto &i) { i.setDrawsHeader(true); }, [](auto &i) { return QVariant(i.drawsHeader()); },
        "VLUndoActionSetPrintInfoDrawsHeader", 1 },
    { "legend type", [](auto &i) { i.setLegendPrintType(2); }, [](auto &i) { return QVariant(i.legendPrintType()); },
        "VLUndoActionSetPrintInfoLegendDisplayType", 1 },
    { "legend text width", [](auto &i) { i.setLegendTextWidth(60); },
        [](auto &i) { return QVariant(i.legendTextWidth()); }, "VLUndoActionSetPrintInfoLegendTextWidth", 0 },
    { "header columns", [](auto &i) { i.setHeaderColumns(1); },
        [](auto &i) { return QVariant::fromValue(i.headerColumns()); }, "VLUndoActionSetPrintInfoHeaderColumnsCount", 0 },
    { "footer image", [](auto &i) {
         static const QImage image(3, 2, QImage::Format_ARGB32);
         i.setFooterImage(image);
     },
        [](auto &i) { return QVariant(i.image(VLPrintInfo::FooterImage).cacheKey()); },
        "VLUndoActionSetPrintInfoFooterImage", 0 },
    { "page start", [](auto &i) { i.setCustomPageNumberStart(7); },
        [](auto &i) { return QVariant::fromValue(i.customPageNumberStart()); },
        "VLUndoActionSetPrintInfoCustomPageNumberStart", 0 },
    { "empty pages", [](auto &i) { i.setPrintEmptyPages(true); }, [](auto &i) { return QVariant(i.printEmptyPages()); },
        "VLUndoActionSetPrintInfoPrintEmptyPages", 1 },
    { "border", [](auto &i) { i.setPrintBorderType(2); }, [](auto &i) { return QVariant(i.printBorderType()); },
        "VLUndoActionSetPrintInfoBorderType", 1 },
    { "fit timeline", [](auto &i) { i.setFitTimeline(false); }, [](auto &i) { return QVariant(i.fitTimeline()); },
        "VLUndoActionSetPrintInfoFitTimeline", 1 },
    { "repeating columns", [](auto &i) { i.addRepeatingTaskColumn(QStringLiteral("VLTaskName")); },
        [](auto &i) { return QVariant(i.arrayForEntryType(VLPrintInfo::TaskColumns)); },
        "VLUndoActionSetPrintInfoRepeatingColumns", 1, false },
};

class PrintInfoSetters : public ::testing::TestWithParam<SetterCase>
{
};

} // namespace

TEST_P(PrintInfoSetters, OneStepWithNameRebuildMarkAndNotification)
{
    const SetterCase &c = GetParam();
    for (const bool startMark : { false, true }) {
        VLPrintInfo info;
        info.setNeedsRebuild(startMark);
        const QVariant before = c.value(info);
        PostCounter posts(&info);
        c.change(info);
        step(info);
        const QVariant after = c.value(info);
        ASSERT_NE(after, before);
        EXPECT_EQ(posts.changes, 1);
        EXPECT_EQ(info.needsRebuild(), c.needsRebuild < 0 ? startMark : c.needsRebuild == 1);
        EXPECT_EQ(info.undoManager()->undoCount(), 1);
        EXPECT_EQ(info.undoManager()->undoActionName(), undoName(c.actionKey));

        if (c.comparesValue) {
            c.change(info);
            step(info);
            EXPECT_EQ(posts.changes, 1) << "the same value again changes nothing";
            EXPECT_EQ(info.undoManager()->undoCount(), 1);
        }

        info.undoManager()->undo();
        EXPECT_EQ(c.value(info), before);
        EXPECT_EQ(posts.changes, 2);
        info.undoManager()->redo();
        EXPECT_EQ(c.value(info), after);
        EXPECT_EQ(info.undoManager()->redoActionName(), QString());
        EXPECT_EQ(info.undoManager()->undoActionName(), undoName(c.actionKey));
    }
}

INSTANTIATE_TEST_SUITE_P(Setters, PrintInfoSetters, ::testing::ValuesIn(setterCases),
    [](const auto &info) { return QString::fromLatin1(info.param.name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString(); });

TEST(PrintInfo, OrientationTurnsThePaperAndUndoTurnsItBack)
{
    VLPrintInfo info;
    EXPECT_EQ(info.paperSize(), QSizeF(842, 595));
    EXPECT_EQ(info.paperOrientation(), 1);
    EXPECT_EQ(info.naturalPaperSize(), QSizeF(595, 842));
    info.setPaperOrientation(0);
    step(info);
    EXPECT_EQ(info.paperSize(), QSizeF(595, 842));
    info.undoManager()->undo();
    EXPECT_EQ(info.paperSize(), QSizeF(842, 595));
    EXPECT_EQ(info.paperOrientation(), 1);
}

TEST(PrintInfo, CompoundStepsComeBackWhole)
{
    VLPrintInfo info;
    info.setContentScaleType(4);
    info.setContentScaling(1.5);
    step(info);
    info.setContentScaleType(0);
    step(info);
    EXPECT_EQ(info.contentScaling(), 1.0) << "natural size is 100 %";
    info.undoManager()->undo();
    EXPECT_EQ(info.contentScaleType(), 4);
    EXPECT_EQ(info.contentScaling(), 1.5);

    info.setCustomPageNumbers(true);
    info.setCustomPageNumberStart(10);
    step(info);
    info.setCustomPageNumbers(false);
    step(info);
    EXPECT_EQ(info.customPageNumberStart(), 1u);
    info.undoManager()->undo();
    EXPECT_TRUE(info.customPageNumbers());
    EXPECT_EQ(info.customPageNumberStart(), 10u);
    info.undoManager()->redo();
    EXPECT_FALSE(info.customPageNumbers());
    EXPECT_EQ(info.customPageNumberStart(), 1u);

    const int steps = info.undoManager()->undoCount();
    info.setPaperSize(QSizeF(842, 595), QStringLiteral("a4"));
    step(info);
    EXPECT_EQ(info.undoManager()->undoCount(), steps) << "same size, name differing in case";
    info.setPaperSize(QSizeF(792, 612), QStringLiteral("Letter"));
    step(info);
    info.undoManager()->undo();
    EXPECT_EQ(info.paperSize(), QSizeF(842, 595));
    EXPECT_EQ(info.paperName(), QStringLiteral("A4"));
}

TEST(PrintInfo, TypedValuesOutOfRangeAreBounded)
{
    VLPrintInfo info;
    info.setMarginLeft(-5);
    info.setHeaderColumns(9);
    info.setCustomPageNumberStart(0);
    info.setContentScaling(0);
    info.setContentScaling(std::nan(""));
    EXPECT_EQ(info.marginLeft(), 0);
    EXPECT_EQ(info.headerColumns(), 3u);
    EXPECT_EQ(info.customPageNumberStart(), 1u);
    EXPECT_EQ(info.contentScaling(), 1.0);
}

TEST(PrintInfo, SilentSettersStillPostTheirUndo)
{
    VLPrintInfo info;
    PostCounter posts(&info);
    info.setNotify(false);
    info.setMarginTop(5);
    info.setUiScaleFactor(2);
    step(info);
    EXPECT_EQ(posts.changes + posts.zooms, 0);
    info.undoManager()->undo();
    EXPECT_EQ(info.marginTop(), 28);
    EXPECT_EQ(posts.changes, 1);

    info.setNotify(true);
    info.setUiScaleFactor(1.5);
    EXPECT_EQ(posts.zooms, 1);
    EXPECT_EQ(posts.changes, 1) << "zoom posts only its own notification";
    EXPECT_FALSE(info.needsRebuild());
    EXPECT_FALSE(info.undoManager()->canRedo() && info.undoManager()->undoCount() > 0) << "zoom is never undone";

    info.setRegisterUndo(false);
    info.setMarginTop(6);
    step(info);
    EXPECT_EQ(info.undoManager()->undoCount(), 0);
}

TEST(PrintInfo, RepeatingColumnsMoveAsOneStep)
{
    struct Case {
        const char *name;
        QList<qsizetype> indexes;
        qsizetype to;
        QStringList expected;
    };
    const Case cases[] = {
        { "one forward", { 0 }, 3, { "b", "c", "a", "d" } },
        { "two to the front", { 2, 3 }, 0, { "c", "d", "a", "b" } },
        { "apart to the end", { 0, 2 }, 4, { "b", "d", "a", "c" } },
        { "out of range ignored", { 1, 9 }, 0, { "b", "a", "c", "d" } },
    };
    for (const Case &c : cases) {
        VLPrintInfo info;
        info.setArrayForEntryType(VLPrintInfo::ResourceColumns, { "a", "b", "c", "d" });
        step(info);
        info.moveRepeatingColumnsAtIndexes(VLPrintInfo::ResourceColumns, c.indexes, c.to);
        step(info);
        EXPECT_EQ(info.arrayForEntryType(VLPrintInfo::ResourceColumns), c.expected) << c.name;
        info.undoManager()->undo();
        EXPECT_EQ(info.arrayForEntryType(VLPrintInfo::ResourceColumns), QStringList({ "a", "b", "c", "d" })) << c.name;
    }
    VLPrintInfo info;
    info.setArrayForEntryType(VLPrintInfo::TaskColumns, { "a", "b", "c" });
    info.removeRepeatingColumnsAtIndexes(VLPrintInfo::TaskColumns, { 2, 0 });
    EXPECT_EQ(info.arrayForEntryType(VLPrintInfo::TaskColumns), QStringList({ "b" }));
    EXPECT_TRUE(info.arrayForEntryType(7).isEmpty());
}

namespace
{

// A header text with words, two tokens, a bold run and a second paragraph
// aligned right.
VLAttributedText tokenText()
{
    VLTextAttributes plain { { VLFontAttributeName, serif(10) } };
    VLTextAttributes bold { { VLFontAttributeName, serif(10, true) },
        { VLForegroundColorAttributeName, QColor(200, 20, 20) } };
    auto pageNumber = std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageNumber"));
    auto pageCount = std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageCount"));
    pageCount->setTextAttributes({ { VLFontAttributeName, serif(7) } });
    VLAttributedText text;
    text.append(QStringLiteral("Page "), plain);
    text.appendToken(pageNumber, bold);
    text.append(QStringLiteral(" of "), plain);
    text.appendToken(pageCount, plain);
    VLTextAttributes right = plain;
    right.insert(VLParagraphStyleAttributeName, QVariant::fromValue(VLParagraphStyle { VLRightTextAlignment }));
    // The line break belongs to the paragraph it ends.
    text.append(QStringLiteral("\n"), plain);
    text.append(QStringLiteral("Plan"), right);
    return text;
}

// The runs as text, so that a difference shows where it is.
std::string describe(const VLAttributedText &text)
{
    QString out;
    qsizetype position = 0;
    for (const auto &run : text.runs()) {
        out += QStringLiteral("[%1|").arg(text.string().mid(position, run.length));
        for (auto it = run.attributes.begin(); it != run.attributes.end(); ++it) {
            QString value = it.value().toString();
            if (const auto font = fontAttribute(run.attributes); font && it.key() == VLFontAttributeName)
                value = font->toString();
            if (it.key() == VLParagraphStyleAttributeName)
                value = QString::number(paragraphStyleAttribute(run.attributes)->alignment);
            out += it.key() + QLatin1Char('=') + value + QLatin1Char(' ');
        }
        if (run.token)
            out += QStringLiteral("token ") + run.token->fieldName();
        out += QLatin1Char(']');
        position += run.length;
    }
    return out.toStdString();
}

} // namespace

TEST(PrintInfoArchive, BandTextsKeepTokensAndAttributes)
{
    auto info = std::make_shared<VLPrintInfo>();
    info->setText(VLPrintInfo::FooterMiddle, tokenText());
    const auto decoded = unarchived<VLPrintInfo>(archived(info));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isEqual(*info));
    const VLAttributedText &text = decoded->text(VLPrintInfo::FooterMiddle);
    ASSERT_EQ(text.runs().size(), tokenText().runs().size());
    ASSERT_TRUE(text.runs()[1].token);
    EXPECT_EQ(text.runs()[1].token->fieldName(), QStringLiteral("VLPrintPageNumber"));
    EXPECT_EQ(fontAttribute(text.runs()[1].attributes)->bold(), true);
    EXPECT_EQ(fontAttribute(text.runs()[3].token->textAttributes())->pointSizeF(), 7);
    EXPECT_FALSE(decoded->registerUndo() || decoded->notify()) << "stored settings are edited through copies";
}

TEST(PrintInfoArchive, EarlierFilesWithPlainBandsStillRead)
{
    // The settings as earlier versions wrote them: the band texts as strings.
    class EarlierPrintInfo : public VLCoding
    {
    public:
        QString archiveClassName() const override { return QStringLiteral("VLPrintInfo"); }
        void encodeWithCoder(VLArchiveEncoder &coder) const override
        {
            coder.encodeString(VLPrintInfoPaperSizeKey, QStringLiteral("{595, 842}"));
            coder.encodeBool(VLPrintInfoDrawsHeaderKey, true);
            coder.encodeString(VLPrintInfoHeaderLeftTextKey, QStringLiteral("Quarterly plan"));
            coder.encodeString(VLPrintInfoLegendTextKey, QStringLiteral("Key"));
            coder.encodeDouble(VLPrintHeaderHeightKey, 30);
        }
    };
    const auto decoded = unarchived<VLPrintInfo>(archived(std::make_shared<EarlierPrintInfo>()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->paperSize(), QSizeF(595, 842));
    EXPECT_TRUE(decoded->drawsHeader());
    EXPECT_EQ(decoded->headerHeight(), 30);
    EXPECT_EQ(decoded->text(VLPrintInfo::HeaderLeft), VLAttributedText(QStringLiteral("Quarterly plan")));
    EXPECT_EQ(decoded->text(VLPrintInfo::Legend).string(), QStringLiteral("Key"));
    EXPECT_TRUE(decoded->text(VLPrintInfo::FooterRight).isEmpty());
}

TEST(PrintInfo, CopiesAreIndependentWithAFreshHistory)
{
    VLPrintInfo source;
    source.setUiScaleFactor(2);
    source.setMarginTop(10);
    source.setText(VLPrintInfo::HeaderLeft, tokenText());
    step(source);
    const auto copy = source.copy();
    EXPECT_TRUE(copy->isEqual(source));
    EXPECT_EQ(copy->uiScaleFactor(), 1.0);
    EXPECT_TRUE(copy->notify() && copy->registerUndo());
    EXPECT_FALSE(copy->undoManager()->canUndo());
    copy->setText(VLPrintInfo::HeaderLeft, VLAttributedText(QStringLiteral("Other")));
    EXPECT_EQ(source.text(VLPrintInfo::HeaderLeft), tokenText());
}

TEST(PrintTokens, TextDocumentsCarryTokensBothWays)
{
    const VLAttributedText text = tokenText();
    const auto document = text.textDocument();
    EXPECT_EQ(document->blockCount(), 2);
    EXPECT_EQ(document->lastBlock().blockFormat().alignment(), Qt::AlignRight);
    int tokens = 0;
    for (auto it = document->begin().begin(); !it.atEnd(); ++it) {
        if (const auto cell = VLPrintTokenAttachmentCell::fromCharFormat(it.fragment().charFormat())) {
            ++tokens;
            EXPECT_TRUE(cell->fieldName() == QStringLiteral("VLPrintPageNumber")
                || cell->fieldName() == QStringLiteral("VLPrintPageCount"));
        }
    }
    EXPECT_EQ(tokens, 2);
    EXPECT_EQ(describe(VLAttributedText::fromTextDocument(*document)), describe(text));

    // A token typed in through a cursor reads back as one.
    QTextDocument edited;
    QTextCursor cursor(&edited);
    cursor.insertText(QStringLiteral("p. "));
    VLPrintTokenAttachmentCell(QStringLiteral("VLPrintPageNumber")).insertAt(cursor);
    const VLAttributedText read = VLAttributedText::fromTextDocument(edited);
    ASSERT_EQ(read.runs().size(), 2u);
    EXPECT_EQ(read.runs()[1].token->fieldName(), QStringLiteral("VLPrintPageNumber"));
}

TEST(PrintTokens, CellAttributes)
{
    VLPrintTokenAttachmentCell cell(QStringLiteral("VLPrintTitle"));
    const VLTextAttributes initial = cell.textAttributes();
    EXPECT_TRUE(fontAttribute(initial));
    cell.setTextAttributes({});
    EXPECT_EQ(cell.textAttributes(), initial) << "empty attributes keep the old ones";
    cell.setTextAttributes({ { VLForegroundColorAttributeName, QColor(Qt::red) }, { VLAttachmentAttributeName, 1 } });
    EXPECT_EQ(cell.textAttributes().size(), 1);
    EXPECT_EQ(foregroundColorAttribute(cell.textAttributes()), QColor(Qt::red));
    EXPECT_EQ(VLPrintInfo::printFieldNames().size(), 16);
    EXPECT_EQ(VLPrintInfo::printFieldNamesForUi().at(4), QStringLiteral("-"));
    EXPECT_EQ(VLPrintInfo::printFieldNamesForUi().at(10), QStringLiteral("-"));
    EXPECT_EQ(VLPrintInfo::printFieldNamesForUi().size(), 18);
}

TEST(PrintTokens, DamagedRunsFallBackToPlainText)
{
    // A text whose runs do not cover its characters.
    class Run : public VLCoding
    {
    public:
        explicit Run(qint64 length)
            : m_length(length)
        {
        }
        QString archiveClassName() const override { return QStringLiteral("VLAttributedTextRun"); }
        void encodeWithCoder(VLArchiveEncoder &coder) const override
        {
            coder.encodeInteger(QStringLiteral("VLRunLength"), m_length);
        }
        qint64 m_length;
    };
    class Text : public VLCoding
    {
    public:
        explicit Text(std::vector<qint64> lengths)
            : m_lengths(std::move(lengths))
        {
        }
        QString archiveClassName() const override { return QStringLiteral("VLAttributedText"); }
        void encodeWithCoder(VLArchiveEncoder &coder) const override
        {
            coder.encodeString(QStringLiteral("VLString"), QStringLiteral("abcdef"));
            std::vector<VLCodingPtr> runs;
            for (const qint64 length : m_lengths)
                runs.push_back(std::make_shared<Run>(length));
            coder.encodeObjectList(QStringLiteral("VLRuns"), runs);
        }
        std::vector<qint64> m_lengths;
    };
    class Settings : public VLCoding
    {
    public:
        explicit Settings(std::vector<qint64> lengths)
            : m_lengths(std::move(lengths))
        {
        }
        QString archiveClassName() const override { return QStringLiteral("VLPrintInfo"); }
        void encodeWithCoder(VLArchiveEncoder &coder) const override
        {
            coder.encodeObject(VLPrintInfoFooterLeftTextKey, std::make_shared<Text>(m_lengths));
        }
        std::vector<qint64> m_lengths;
    };
    const std::vector<qint64> damaged[] = { { 100 }, { 2, 2 }, { -1, 7 }, { 0, 6 }, {} };
    for (const auto &lengths : damaged) {
        const auto decoded = unarchived<VLPrintInfo>(archived(std::make_shared<Settings>(lengths)));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->text(VLPrintInfo::FooterLeft), VLAttributedText(QStringLiteral("abcdef")));
    }
    const auto sound = unarchived<VLPrintInfo>(archived(std::make_shared<Settings>(std::vector<qint64> { 2, 4 })));
    EXPECT_EQ(sound->text(VLPrintInfo::FooterLeft).string(), QStringLiteral("abcdef"));
}

TEST(PrintInfo, TheLegendCaptionLooksLikeColumnTitles)
{
    TestProject plan;
    const auto &info = VLPresentation::of(*plan).printInfo();
    ASSERT_TRUE(info);
    const auto header = VLPresentation::of(*plan).styleManager()->standardStyleWithName(VLHeaderStyleTypeKey);
    ASSERT_TRUE(header && header->cellStyle());
    const VLAttributedText &legend = info->text(VLPrintInfo::Legend);
    ASSERT_EQ(legend.runs().size(), 1u);
    EXPECT_EQ(legend.string(), VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"), QStringLiteral("Legend")));
    EXPECT_EQ(legend.runs()[0].attributes, header->cellStyle()->textAttributes());
    EXPECT_FALSE(legend.runs()[0].attributes.isEmpty());
}
