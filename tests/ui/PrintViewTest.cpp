// The print view base: page geometry from the settings, the grid of pages a
// view lays out, the empty pages left out, navigation, relayout on settings
// changes, print fields per page, and pages drawn into a PDF.
#include "VLDocument.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintLayout.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintTokenTextObject.h"
#include "VLSharedColors.h"
#include "VLPrintView.h"
#include "VLProject.h"
#include "VLUndoManager.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <set>

namespace
{

// A view of rows and columns: its pages break where the prefix sums say,
// after repeating columns on every page but the first; the pages listed as
// empty hold no rows.
class TestPrintView : public VLPrintView
{
public:
    using VLPrintView::VLPrintView;

    std::vector<double> columnWidths { 100 };
    std::vector<double> rowHeights { 10 };
    double repeatingWidth = 0;
    std::set<quint64> emptyPages;
    bool legend = false;
    QSizeF minimumSize;
    int layouts = 0;
    std::vector<QString> drawnFooters;

protected:
    QSizeF minimumPageSize() const override { return minimumSize; }
    bool hasLegend() const override { return legend; }
    void pintViewWillBeginnCalculatingPages() override { ++layouts; }
    quint64 calculateHorizontalPages() override
    {
        const double width = contentRect().width() / scaleFactor();
        m_columnStarts = printPageStarts(printPrefixSums(columnWidths), width, width - repeatingWidth);
        return m_columnStarts.size();
    }
    quint64 calculateVerticalPages() override
    {
        const std::vector<qsizetype> rows
            = printPageStarts(printPrefixSums(rowHeights), contentRect().height() / scaleFactor());
        for (size_t row = 0; row < rows.size(); ++row) {
            for (size_t column = 0; column < m_columnStarts.size(); ++column) {
                auto page = std::make_unique<VLPrintPage>(contentRect(), false);
                if (!emptyPages.count(row * m_columnStarts.size() + column))
                    page->addEntry(nullptr);
                addRawPage(std::move(page));
            }
        }
        return rows.size();
    }

private:
    std::vector<qsizetype> m_columnStarts;
};

struct Plan {
    VLDocument document;
    VLUndoManager undoManager;
    std::unique_ptr<VLProject> project = std::make_unique<VLProject>(&document, &undoManager);
    std::unique_ptr<VLPresentation> presentation = std::make_unique<VLPresentation>(*project);
};

std::shared_ptr<VLPrintInfo> bandSettings(bool header, bool footer, qint32 legendType = 0)
{
    auto info = std::make_shared<VLPrintInfo>();
    info->setDrawsHeader(header);
    info->setDrawsFooter(footer);
    info->setLegendPrintType(legendType);
    return info;
}

} // namespace

TEST(PrintLayout, PageGeometryFromSettings)
{
    struct Case {
        const char *name;
        bool header, footer;
        qint32 legendType;
        bool hasLegend;
        QRectF printable, content, headerRect, footerRect, legendRect, legendTextRect;
    };
    const Case cases[] = {
        { "header and footer", true, true, 0, false, { 28, 28, 786, 539 }, { 28, 52, 786, 491 }, { 28, 28, 786, 24 },
            { 28, 543, 786, 24 }, { 68, 28, 746, 0 }, { 28, 28, 40, 0 } },
        { "legend strip", true, true, 2, true, { 28, 28, 786, 539 }, { 28, 52, 786, 461 }, { 28, 28, 786, 24 },
            { 28, 543, 786, 24 }, { 68, 513, 746, 30 }, { 28, 513, 40, 30 } },
        { "strip without a legend", true, true, 2, false, { 28, 28, 786, 539 }, { 28, 52, 786, 491 },
            { 28, 28, 786, 24 }, { 28, 543, 786, 24 }, { 68, 28, 746, 0 }, { 28, 28, 40, 0 } },
        { "legend page", false, false, 1, true, { 28, 28, 786, 539 }, { 28, 28, 786, 539 }, { 28, 28, 786, 0 },
            { 28, 28, 786, 0 }, { 28, 28, 786, 539 }, {} },
        { "strip above the page bottom", false, false, 2, true, { 28, 28, 786, 539 }, { 28, 28, 786, 509 },
            { 28, 28, 786, 0 }, { 28, 28, 786, 0 }, { 68, 537, 746, 30 }, { 28, 537, 40, 30 } },
    };
    for (const Case &c : cases) {
        const auto info = bandSettings(c.header, c.footer, c.legendType);
        const VLPrintPageGeometry g = printPageGeometry(*info, c.hasLegend);
        EXPECT_EQ(g.pageRect, QRectF(0, 0, 842, 595)) << c.name;
        EXPECT_EQ(g.printableRect, c.printable) << c.name;
        EXPECT_EQ(g.contentRect, c.content) << c.name;
        EXPECT_EQ(g.headerRect, c.headerRect) << c.name;
        EXPECT_EQ(g.footerRect, c.footerRect) << c.name;
        EXPECT_EQ(g.legendRect, c.legendRect) << c.name;
        EXPECT_EQ(g.legendTextRect, c.legendTextRect) << c.name;
    }
}

TEST(PrintLayout, BandColumns)
{
    struct Case {
        const char *name;
        QSizeF image;
        quint64 columns;
        QRectF imageRect;
        std::vector<double> lefts, rights;
    };
    const Case cases[] = {
        { "three columns", {}, 3, {}, { 29.5, 292.5, 555.5 }, { 285.5, 548.5, 812 } },
        { "two columns", {}, 2, {}, { 29.5, 424.5 }, { 417.5, 812 } },
        { "one column", {}, 1, {}, { 29.5 }, { 812 } },
        { "none", {}, 0, {}, {}, {} },
        { "picture fits the height", { 100, 48 }, 1, { 28, 28, 50, 24 }, { 79.5 }, { 812 } },
        { "picture fits the width", { 2000, 20 }, 1, { 28, 28, 786, 7.86 }, { 815.5 }, { 815.5 } },
    };
    for (const Case &c : cases) {
        const VLPrintBandColumns band = printBandColumns(QRectF(28, 28, 786, 24), c.image, c.columns);
        EXPECT_EQ(band.imageRect, c.imageRect) << c.name;
        for (size_t k = 0; k < 3; ++k) {
            if (k < c.lefts.size()) {
                EXPECT_DOUBLE_EQ(band.columns[k].left(), c.lefts[k]) << c.name << k;
                EXPECT_DOUBLE_EQ(band.columns[k].right(), c.rights[k]) << c.name << k;
                EXPECT_DOUBLE_EQ(band.columns[k].top(), 29.5) << c.name;
            } else {
                EXPECT_TRUE(band.columns[k].isNull()) << c.name << k;
            }
        }
    }
    EXPECT_EQ(printBandColumns(QRectF(28, 28, 786, 24), {}, 3).columns[0].width(), 256);
}

TEST(PrintLayout, PageStartsOfRuns)
{
    struct Case {
        const char *name;
        std::vector<double> lengths;
        double first, later;
        std::vector<qsizetype> starts;
    };
    const Case cases[] = {
        { "empty run", {}, 100, 100, {} },
        { "one page", { 30, 30, 30 }, 100, 100, { 0 } },
        { "exact fit", { 50, 50, 50, 50 }, 100, 100, { 0, 2 } },
        { "item longer than a page", { 30, 250, 30 }, 100, 100, { 0, 1, 2 } },
        { "room taken by repeating columns", { 60, 60, 60, 60 }, 130, 70, { 0, 2, 3 } },
        { "no room beside repeating columns", { 60, 60, 60 }, 130, -10, { 0, 2 } },
        { "nothing fits at all", { 60, 60 }, 0, 0, { 0, 1 } },
        { "rounding of long sums", std::vector<double>(30, 0.1), 1.0, 1.0, { 0, 10, 20 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(printPageStarts(printPrefixSums(c.lengths), c.first, c.later), c.starts) << c.name;
}

TEST(PrintLayout, UnitsAndScreens)
{
    const double cm = 28.3464566929134;
    struct Case {
        double points, unit, expected;
    };
    const Case cases[] = { { 600 + 0.1 * cm, cm, 213 }, { 400 + 0.1 * cm, cm, 142 }, { 576, 72, 8 }, { 612, 72, 8.5 } };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(localizedPaperSizeFromPoints(c.points, c.unit), c.expected) << c.points;
    EXPECT_DOUBLE_EQ(printScreenDpi(1920, 508), 96);
    EXPECT_DOUBLE_EQ(printScreenDpi(2560, 338.666666666666667), 192);
    EXPECT_EQ(printScreenDpi(1920, 0), 96) << "a screen without a physical size";
    EXPECT_EQ(printScreenDpi(0, 0), 96);
}

TEST(PrintView, PaginationSkipsEmptyPagesAndAddsTheLegendPage)
{
    struct Case {
        const char *name;
        std::vector<double> columns, rows;
        std::set<quint64> empty;
        bool printEmpty;
        qint32 legendType;
        quint64 across, down, skipped, count;
        std::vector<quint64> rawOfPrinted;
    };
    // Content 786 x 539 at 100 %.
    const Case cases[] = {
        { "3 x 2 with two empty pages", { 400, 400, 400 }, { 300, 300 }, { 1, 4 }, false, 0, 3, 2, 2, 4,
            { 0, 2, 3, 5 } },
        { "with a legend page", { 400, 400, 400 }, { 300, 300 }, { 1, 4 }, false, 1, 3, 2, 2, 5, { 0, 2, 3, 5, 6 } },
        { "empty pages printed", { 400, 400, 400 }, { 300, 300 }, { 1, 4 }, true, 0, 3, 2, 0, 6,
            { 0, 1, 2, 3, 4, 5 } },
        { "one page", { 100 }, { 10 }, {}, false, 0, 1, 1, 0, 1, { 0 } },
        { "every page empty", { 400, 400 }, { 10 }, { 0, 1 }, false, 0, 2, 1, 2, 0, {} },
    };
    for (const Case &c : cases) {
        TestPrintView view(nullptr);
        view.columnWidths = c.columns;
        view.rowHeights = c.rows;
        view.emptyPages = c.empty;
        view.legend = true;
        auto info = bandSettings(false, false, c.legendType);
        info->setPrintEmptyPages(c.printEmpty);
        view.setConfig(info);
        EXPECT_FALSE(view.hadError()) << c.name;
        EXPECT_EQ(view.pageCountHorizontal(), c.across) << c.name;
        EXPECT_EQ(view.pageCountVertical(), c.down) << c.name;
        EXPECT_EQ(view.skippedPagesCount(), c.skipped) << c.name;
        EXPECT_EQ(view.pageCount(), c.count) << c.name;
        for (quint64 printed = 1; printed <= c.rawOfPrinted.size(); ++printed) {
            view.rectForPage(printed);
            EXPECT_EQ(view.curPage(), c.rawOfPrinted[printed - 1]) << c.name << " printed page " << printed;
            EXPECT_EQ(view.curPageVertical(), view.curPage() / c.across) << c.name;
            EXPECT_EQ(view.currentPageNumber(), printed) << c.name;
        }
    }
}

TEST(PrintView, LayoutErrorsAndEmptyLayoutsKeepAValidPage)
{
    TestPrintView view(nullptr);
    view.columnWidths = { 400, 400, 400 };
    view.rowHeights = { 300, 300 };
    auto info = bandSettings(false, false);
    view.setConfig(info);
    view.setCurPage(5);
    EXPECT_EQ(view.pageCount(), 6u);

    // Paper too small: the message names the size needed, the count stays.
    view.minimumSize = QSizeF(900, 100);
    info->setMarginTop(20);
    EXPECT_TRUE(view.hadError());
    EXPECT_TRUE(view.hadPaperSizeError());
    EXPECT_EQ(view.neededSize(), QSizeF(900, 100));
    EXPECT_TRUE(view.errorMsg().contains(VLPrintView::localizedPaperSizeLabel(QSizeF(900, 100))));
    EXPECT_EQ(view.pageCount(), 6u);

    // No page at all: the current page is page 0, not a wrapped index.
    view.minimumSize = QSizeF();
    view.emptyPages = { 0, 1, 2, 3, 4, 5 };
    info->setMarginTop(21);
    EXPECT_FALSE(view.hadError());
    EXPECT_EQ(view.pageCount(), 0u);
    EXPECT_EQ(view.curPage(), 0u);
    EXPECT_EQ(view.curPageHorizontal(), 0u);
    view.nextPage();
    view.lastPage();
    EXPECT_EQ(view.curPage(), 0u);

    // No column fits beside the repeating ones: one column per page, and the
    // layout ends.
    view.emptyPages.clear();
    view.repeatingWidth = 2000;
    view.columnWidths = std::vector<double>(50, 300);
    info->setMarginTop(22);
    EXPECT_EQ(view.pageCountHorizontal(), 1u + 48u);
}

TEST(PrintView, LargePlansArePaginatedByTheirRowSums)
{
    TestPrintView view(nullptr);
    view.rowHeights = std::vector<double>(100000, 17);
    view.setConfig(bandSettings(true, true));
    // 491 points of content hold 28 rows of 17.
    EXPECT_EQ(view.pageCountVertical(), (100000 + 27) / 28);
    EXPECT_EQ(view.pageCount(), view.pageCountVertical());
}

TEST(PrintView, NavigationAndChangeNotices)
{
    TestPrintView view(nullptr);
    view.columnWidths = { 400, 400, 400 };
    view.rowHeights = { 300, 300 };
    view.emptyPages = { 1, 4 };
    view.legend = true;
    auto info = bandSettings(true, true, 1);
    view.setConfig(info);
    int didChange = 0;
    int willChange = 0;
    QObject::connect(&view, &VLPrintView::printViewDidChange, [&] { ++didChange; });
    QObject::connect(&view, &VLPrintView::printViewWillChange, [&] { ++willChange; });

    view.setCurPage(view.pageCount() + view.skippedPagesCount());
    EXPECT_EQ(didChange, 0) << "past the last page nothing changes";
    view.setCurPage(3);
    EXPECT_EQ(view.curPageVertical(), 1u);
    EXPECT_EQ(view.curPageHorizontal(), 0u);
    EXPECT_EQ(didChange, 1);
    view.nextHorizontalPage();
    view.nextHorizontalPage();
    EXPECT_EQ(view.curPage(), 5u);
    view.nextHorizontalPage();
    EXPECT_EQ(view.curPage(), 6u) << "the legend page follows the last column";
    view.priorVerticalPage();
    EXPECT_EQ(view.curPageVertical(), 0u);
    view.firstPage();
    EXPECT_EQ(view.curPage(), 0u);
    const int changes = didChange;
    view.priorPage();
    view.firstPage();
    EXPECT_EQ(didChange, changes);

    // A margin lays the pages out again; header columns only redraw.
    const int layouts = view.layouts;
    info->setMarginLeft(40);
    EXPECT_EQ(view.layouts, layouts + 1);
    EXPECT_EQ(view.contentRect().left(), 40);
    EXPECT_EQ(willChange, 1);
    info->setHeaderColumns(2);
    EXPECT_EQ(view.layouts, layouts + 1);
    EXPECT_EQ(willChange, 2);
    info->undoManager()->runLoopPassEnded();
    info->undoManager()->undo();
    info->setUiScaleFactor(2);
    EXPECT_EQ(view.frameSize(), QSizeF(1684, 1190));
}

TEST(PrintView, PrintFieldsPerPage)
{
    Plan plan;
    plan.project->setTitle(QStringLiteral("Harbour works"));
    TestPrintView view(&plan.document);
    view.rowHeights = std::vector<double>(12, 500);
    auto info = bandSettings(false, true);
    view.setConfig(info);
    ASSERT_EQ(view.pageCount(), 12u);

    const auto token = [](const char *name) { return std::make_shared<VLPrintTokenAttachmentCell>(QString::fromLatin1(name)); };
    VLAttributedText footer(QStringLiteral("Page "));
    footer.appendToken(token("VLPrintPageNumber"));
    footer.append(QStringLiteral(" of "));
    footer.appendToken(token("vlprintpagecount"));
    footer.append(QStringLiteral(" - "));
    footer.appendToken(token("VLPrintTitle"));
    footer.appendToken(token("VLNoSuchField"));
    footer.appendToken(token("VLPrintFilename"));

    struct Case {
        const char *name;
        bool custom;
        quint64 start;
        QString expected;
    };
    const QString unknown(QChar::ObjectReplacementCharacter);
    const Case cases[] = {
        { "third of twelve", false, 1, QStringLiteral("Page 3 of 12 - Harbour works") + unknown },
        { "numbers from 10", true, 10, QStringLiteral("Page 12 of 12 - Harbour works") + unknown },
    };
    for (const Case &c : cases) {
        info->setCustomPageNumbers(c.custom);
        info->setCustomPageNumberStart(c.start);
        view.setCurPage(2);
        const VLAttributedText shown = view.textStorageForDisplayPrintFields(footer);
        EXPECT_EQ(shown.string(), c.expected) << c.name;
        EXPECT_TRUE(shown.runs().back().token) << "an unknown field stays a token";
    }
    bool found = true;
    EXPECT_EQ(view.displayValueForPrintField(QStringLiteral("VLPrintFilename"), &found), QString());
    EXPECT_TRUE(found) << "an untitled document has no file name";
    plan.document.setFileURL(QStringLiteral("/tmp/plan one.vlp"));
    EXPECT_EQ(view.displayValueForPrintField(QStringLiteral("VLPrintFilename"), &found),
        QStringLiteral("file:///tmp/plan one.vlp"));
    EXPECT_EQ(view.displayValueForPrintField(QStringLiteral("Nothing"), &found), QString());
    EXPECT_FALSE(found);
    EXPECT_TRUE(VLPrintView::isPrintFieldIdentifier(QStringLiteral("vlprintcompany")));
    plan.document.setFileURL(QString());
}

TEST(PrintView, PagesPrintIntoAPdfWithTheirFields)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    Plan plan;
    plan.project->setTitle(QStringLiteral("Harbour works"));
    TestPrintView view(&plan.document);
    view.columnWidths = { 400, 400 };
    view.rowHeights = { 300, 300 };
    view.emptyPages = { 2 };
    auto info = bandSettings(true, true);
    VLAttributedText footer(QStringLiteral("Page "));
    footer.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageNumber")));
    footer.append(QStringLiteral(" of "));
    footer.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageCount")));
    info->setText(VLPrintInfo::FooterRight, footer);
    VLAttributedText header;
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintTitle")));
    info->setText(VLPrintInfo::HeaderLeft, header);
    view.setConfig(info);
    ASSERT_EQ(view.pageCount(), 3u);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(info->paperSize(), QPageSize::Point));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        ASSERT_TRUE(view.printPages(painter, writer, 1, view.pageCount()));
    }
    for (int page = 1; page <= 3; ++page) {
        QProcess process;
        process.start(pdftotext, { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), path, QStringLiteral("-") });
        ASSERT_TRUE(process.waitForFinished());
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Harbour works"))) << text.toStdString();
    }
    EXPECT_EQ(view.curPage(), 0u) << "printing puts the current page back";

    // The current page's content alone, at the settings' scale.
    info->setContentScaleType(4);
    info->setContentScaling(0.5);
    const QByteArray content = view.printPreviewImage();
    ASSERT_TRUE(content.startsWith("%PDF"));
    const QString contentPath = folder.filePath(QStringLiteral("content.pdf"));
    QFile file(contentPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QProcess info_;
    info_.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), { contentPath });
    ASSERT_TRUE(info_.waitForFinished());
    const QString described = QString::fromUtf8(info_.readAllStandardOutput());
    EXPECT_TRUE(described.contains(QStringLiteral("393 x 246 pts"))) << described.toStdString();
}

TEST(PrintTokens, TokensDrawAsCaptionedShapes)
{
    VLAttributedText text(QStringLiteral("x"));
    text.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageNumber")));
    text.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QString()));
    const auto document = text.textDocument();
    VLPrintTokenTextObject::install(*document);
    VLPrintTokenTextObject::install(*document);
    auto *handler = document->documentLayout()->handlerForObject(VLPrintTokenObjectType);
    ASSERT_TRUE(handler);
    QTextCharFormat named = VLPrintTokenAttachmentCell(QStringLiteral("VLPrintPageNumber")).charFormat();
    QTextCharFormat nameless = VLPrintTokenAttachmentCell(QString()).charFormat();
    const QSizeF size = handler->intrinsicSize(document.get(), 1, named);
    EXPECT_GT(size.width(), 6 + 10) << "the caption is wider than the padding";
    EXPECT_EQ(handler->intrinsicSize(document.get(), 2, nameless), QSizeF(8, 8));
    EXPECT_NE(VLPrintTokenTextObject::captionForField(QStringLiteral("VLPrintPageNumber")),
        QStringLiteral("VLPrintPageNumber"));

    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document->drawContents(&painter);
    }
    int tokenPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            tokenPixels += image.pixelColor(x, y) == VLLightSelectionColor();
    }
    EXPECT_GT(tokenPixels, 50);
}
