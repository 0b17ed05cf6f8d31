// Printing the task usage view from the window: File > Export as PDF with
// the print settings opens the preview over the view's usage print, whose
// pages carry the usage table and, on the page columns after it, the usage
// grid's periods with one sub-row per shown detail and the detail names
// beside them; Print writes them into a PDF that poppler's tools read back.
#include "DocumentTestSupport.h"
#include "PrintTestSupport.h"

#include "VLContentView.h"
#include "VLDocumentWindowController.h"
#include "VLImportExportOptions.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewViewController.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintUsageView.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"
#include "VLUsageDetailView.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace documenttest;

TEST(UsagePrinting, TaskUsageViewPrintsItsPeriodsAcrossPagesToPdf)
{
    if (!QFileInfo::exists(SamplePlanWindow::generatorPath()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    if (!printtest::havePoppler())
        GTEST_SKIP() << "needs pdfinfo, pdftotext and pdftoppm (poppler-utils)";
    SamplePlanWindow w;
    ASSERT_TRUE(w.openGenerated(40, 6, 7));
    w.choose(VLTaskUsageViewName);
    auto *usage = dynamic_cast<VLUsageDetailView *>(w.window->currentView()->rightView());
    ASSERT_NE(usage, nullptr);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("usage.pdf"));
    w.window->exportTo(path, { { VLMappingInfoFileExtensionKey, QStringLiteral("pdf") },
                                 { VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfPrintSettings) } });
    VLPrintPreviewViewController *preview = w.window->printPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->isVisible(); }, 2000));
    auto *view = dynamic_cast<VLPrintUsageView *>(preview->printView());
    ASSERT_NE(view, nullptr) << "the usage view hands out its usage print";

    // Landscape A4 with the page number of the page count in the header;
    // every page prints, so printed pages are the raw pages row by row.
    const std::shared_ptr<VLPrintInfo> settings = view->config();
    settings->setRegisterUndo(false);
    settings->setPaperSize(QSizeF(842, 595));
    settings->setMargins(28, 28, 28, 28);
    settings->setDrawsHeader(true);
    settings->setHeaderHeight(24);
    settings->setContentScaleType(0);
    settings->setContentScaling(1);
    settings->setPrintEmptyPages(true);
    VLAttributedText header(QStringLiteral("Page "));
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageNumber")));
    header.append(QStringLiteral(" of "));
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageCount")));
    settings->setText(VLPrintInfo::HeaderLeft, header);
    ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();

    // The periods continue over page columns after the table's; the first
    // of them starts with the detail-name column, the others do not.
    const auto &columns = view->horizontalPageData();
    const quint64 first = view->firstTimelinePageColumn();
    ASSERT_LT(first + 1, columns.size()) << "the test needs two timeline page columns";
    EXPECT_DOUBLE_EQ(columns[first].leadWidth, std::round(usage->indikatorWidth()));
    for (quint64 c = first + 1; c < columns.size(); ++c) {
        EXPECT_EQ(columns[c].leadWidth, 0) << c;
        EXPECT_EQ(columns[c].firstTimelineIndex, columns[c - 1].lastTimelineIndex + 1) << c;
        EXPECT_LE(columns[c].tableWidth + columns[c].timelineWidth, view->contentRect().width() + 0.5) << c;
    }
    const quint64 pages = view->pageCount();
    ASSERT_EQ(pages, columns.size() * view->verticalPageData().size());

    // An assignment row with work in a period of the first timeline page
    // column: the screen's text of that value is printed on its page.
    const qint64 n = usage->detailCount();
    ASSERT_GE(n, 1);
    qint64 row = -1;
    QString shown;
    for (qint64 r = 0; r < w.grid()->entryCount() && row < 0; ++r) {
        for (quint64 t = columns[first].firstTimelineIndex; t <= columns[first].lastTimelineIndex && row < 0; ++t) {
            const QString text = usage->accessibleTextForCell(r * n, qint64(t));
            if (text.contains(QRegularExpression(QStringLiteral("[1-9]")))) {
                row = r;
                shown = text;
            }
        }
    }
    ASSERT_GE(row, 0) << "no value in the first timeline page column";
    quint64 pageRow = 0;
    for (const auto &rows = view->verticalPageData(); pageRow < rows.size(); ++pageRow) {
        if (rows[pageRow].hasRows() && rows[pageRow].firstRowIndex <= row && row <= rows[pageRow].lastRowIndex)
            break;
    }
    ASSERT_LT(pageRow, view->verticalPageData().size());

    QTest::mouseClick(preview->buttonPrint(), Qt::LeftButton);
    ASSERT_FALSE(w.window->isPrintPreviewActive());
    const QString info = printtest::run(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << qPrintable(info);
    for (const quint64 page : { quint64(1), pages }) {
        const QString text = printtest::pageText(path, page).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
    }
    const quint64 printed = pageRow * columns.size() + first + 1;
    const QString text = printtest::pageText(path, printed).simplified();
    const QString caption = usage->detailCells().front()->columnDescription()->caption();
    EXPECT_TRUE(text.contains(caption)) << "the detail names: " << qPrintable(text.left(400));
    EXPECT_TRUE(text.contains(shown.simplified())) << qPrintable(shown) << " on " << qPrintable(text.left(400));

    // Ink in the detail-name column and in the periods beside it.
    const QImage image = printtest::pdfPage(path, printed, dir.path());
    ASSERT_FALSE(image.isNull());
    const QRectF content = view->contentRect();
    const double x = content.x() + columns[first].tableWidth;
    const double y = content.y() + view->tableHeaderHeight();
    const double h = columns[first].leadWidth;
    EXPECT_GT(printtest::inkIn(image, QRectF(x + 2, y + 2, h - 4, 40)), 20) << "detail names";
    EXPECT_GT(printtest::inkIn(image, QRectF(x + h, y, columns[first].timelineWidth - h, 200)), 20) << "values";
}
