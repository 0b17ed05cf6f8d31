// The picture exports of a view: File > Export > Image on the sample plan's
// window writes the whole view (header, indicator, every row), read back;
// File > Export > PDF on one page writes the view's print fitted on its
// paper, checked by independent readers (pdfinfo, pdftotext);
// the export view's layout of table, chart and usage grid, its cuts at the
// maximum size and the bitmap limits, on parts that paint known colours.
#include "DocumentTestSupport.h"

#include "VLExportPropsController.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLImageExportView.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace documenttest;

namespace {

// ---- Parts that paint known colours ----

struct PaintedPart : VLImageExportSource {
    QSizeF content;
    double header = 0;
    double indicator = 0;
    double aux = 0;
    bool showsAux = false;
    QColor contentColor = Qt::blue;
    int hiddenSelectionCalls = 0;
    bool selectionHidden = false;
    bool drewContentWithSelectionHidden = false;

    QRectF contentBounds() const override { return QRectF(QPointF(0, 0), content); }
    void drawContent(QPainter &painter, const QRectF &rect) override
    {
        drewContentWithSelectionHidden = selectionHidden;
        painter.fillRect(rect, contentColor);
    }
    double headerHeight() const override { return header; }
    void drawHeader(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect, Qt::green); }
    double indicatorWidth() const override { return indicator; }
    void drawIndicator(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect, Qt::yellow); }
    void drawCorner(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect, Qt::magenta); }
    bool showsAuxArea() const override { return showsAux; }
    double auxHeight() const override { return aux; }
    void drawAux(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect, Qt::cyan); }
    QColor backgroundColor() const override { return Qt::white; }
    QColor gridColor() const override { return Qt::black; }
    void setHideSelection(bool hide) override
    {
        selectionHidden = hide;
        ++hiddenSelectionCalls;
    }
};

QColor pixel(const QImage &image, double x, double y)
{
    return image.pixelColor(int(x), int(y)).toRgb();
}

// ---- The window's exports ----

struct PictureExportWindow : SamplePlanWindow {
    // The Gantt chart, as View > Gantt Chart shows it.
    bool showGantt()
    {
        window->showView(0);
        QTest::qWait(50);
        return window->currentView() && window->currentView()->viewName() == QLatin1String("VLTaskGantt")
            && sheet() && window->currentView()->barView();
    }
    VLGridView *sheet() const { return window->currentView() ? window->currentView()->gridView() : nullptr; }
    VLBarView *chart() const { return window->currentView() ? window->currentView()->barView() : nullptr; }
    // File > Export on the tab, the settings set by `set`, Next, the file
    // chosen in the save panel, the export waited for.
    QString exportTo(int tab, const QString &name, const std::function<void(VLExportPropsController *)> &set)
    {
        EXPECT_TRUE(window->performCommand(QStringLiteral("export"), tab));
        VLExportPropsController *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            dialog = window->window()->findChild<VLExportPropsController *>(QStringLiteral("VLExportPropsSheet"));
            return dialog && dialog->isVisible();
        }, 5000));
        if (!dialog)
            return {};
        set(dialog);
        const QString path = shell.path(name);
        const QString saved = VLLocalizedString(VLStandardStringTable, QStringLiteral("SavingDone"), QString());
        window->resetCurrentStatus();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        QFileDialog *panel = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            panel = window->window()->findChild<QFileDialog *>(QStringLiteral("VLExportPanel"));
            return panel && panel->isVisible();
        }, 3000));
        if (!panel)
            return {};
        panel->selectFile(path);
        QMetaObject::invokeMethod(panel, "accept");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->lastStatusMessage() == saved; }, 20000))
            << qPrintable(window->lastStatusMessage());
        return path;
    }
    // The size of the whole view in points: the table's indicator and
    // columns and the chart's whole timeline; the header and every row.
    QSizeF wholeViewSize() const
    {
        const QRectF rows = sheet()->contentBounds();
        return QSizeF(sheet()->indikatorWidth() + rows.width() + chart()->contentBounds().width(),
            sheet()->headerHeight() + rows.height());
    }
    // Where the bar of the task lies in the picture of the whole view at
    // the scale.
    QRectF barInPicture(const QString &taskName, double scale) const
    {
        VLGridView *table = sheet();
        for (qint64 row = 0; row < table->entryCount(); ++row) {
            auto *task = dynamic_cast<VLTask *>(table->entryAtIndex(row));
            if (!task || task->name() != taskName)
                continue;
            const QRectF bar = chart()->rectForTaskAtRow(row);
            const QPointF origin(table->indikatorWidth() + table->contentBounds().width() - chart()->contentBounds().left(),
                table->headerHeight());
            return QRectF((bar.topLeft() + origin) * scale, bar.size() * scale);
        }
        return QRectF();
    }
};

// The scale a picture of the size is drawn at within the limit of a side
// (and, for bitmaps, of the pixels).
double pictureScale(const QSizeF &size, double side, double pixels = 0)
{
    double scale = std::min({ 1.0, side / size.width(), side / size.height() });
    if (pixels > 0 && size.width() * size.height() * scale * scale > pixels)
        scale *= std::sqrt(pixels / (size.width() * size.height() * scale * scale));
    return scale;
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Share of the pixels in the rectangle darker than the limit in some
// channel: text and lines below 200, any painted colour (such as a bar's
// light fill) below 245.
double inkShare(const QImage &image, const QRect &rect, int limit = 200)
{
    qint64 inked = 0;
    qint64 all = 0;
    for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y) {
        for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++all;
            if (c.red() < limit || c.green() < limit || c.blue() < limit)
                ++inked;
        }
    }
    return all ? double(inked) / double(all) : 0;
}

} // namespace

// The table, its partner and their headers sit where the layout says; the
// picture is as large as all the parts, cut at the maximum size.
TEST(ImageExport, LaysOutTablePartnerAndHeaders)
{
    struct Case {
        const char *name;
        bool usage; // a usage grid as partner, else a chart
        QSizeF maxSize;
        QSizeF expected;
    };
    const Case cases[] = {
        { "table and chart", false, QSizeF(), QSizeF(30 + 200 + 400, 20 + 100) },
        { "table and usage grid", true, QSizeF(), QSizeF(30 + 200 + 40 + 400, 20 + 100) },
        { "width 0 never limits", false, QSizeF(0, 80), QSizeF(630, 80) },
        { "cut to the maximum", false, QSizeF(300, 50), QSizeF(300, 50) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaintedPart table;
        table.content = QSizeF(200, 100);
        table.header = 20;
        table.indicator = 30;
        PaintedPart partner;
        partner.content = QSizeF(400, 100);
        partner.header = 20;
        partner.indicator = c.usage ? 40 : 0;
        partner.contentColor = Qt::red;
        VLImageExportView view(&table, c.usage ? nullptr : &partner, c.usage ? &partner : nullptr, nullptr, c.maxSize);
        EXPECT_EQ(view.bounds().size(), c.expected);
        const QImage image = view.imageRepresentation();
        ASSERT_EQ(image.size(), c.expected.toSize());
        EXPECT_EQ(pixel(image, 100, 10), QColor(Qt::green)) << "table header";
        EXPECT_EQ(pixel(image, 10, 40), QColor(Qt::yellow)) << "row indicator";
        EXPECT_EQ(pixel(image, 100, 40), QColor(Qt::blue)) << "rows";
        const double partnerLeft = 230 + partner.indicator;
        ASSERT_LT(partnerLeft + 20, image.width());
        EXPECT_EQ(pixel(image, partnerLeft + 20, 10), QColor(Qt::green)) << "timeline";
        EXPECT_EQ(pixel(image, partnerLeft + 20, 40), QColor(Qt::red)) << "partner's content";
        if (c.usage) {
            EXPECT_EQ(pixel(image, 240, 10), QColor(Qt::magenta)) << "usage corner";
            EXPECT_EQ(pixel(image, 240, 40), QColor(Qt::yellow)) << "usage indicator";
        }
        // The selection is hidden while the parts draw, and shown again.
        EXPECT_TRUE(table.drewContentWithSelectionHidden);
        EXPECT_TRUE(partner.drewContentWithSelectionHidden);
        EXPECT_FALSE(table.selectionHidden);
        EXPECT_FALSE(partner.selectionHidden);
    }
}

// With the summary graph area shown, the legend goes below the table and the
// graph below the chart; the picture is taller by the area's height.
TEST(ImageExport, SummaryGraphAreaGoesBelowTableAndChart)
{
    PaintedPart table;
    table.content = QSizeF(200, 100);
    table.header = 20;
    table.showsAux = true;
    table.aux = 60;
    PaintedPart chart;
    chart.content = QSizeF(300, 100);
    chart.header = 20;
    chart.aux = 60;
    VLImageExportView view(&table, &chart, nullptr, nullptr, QSizeF());
    EXPECT_TRUE(view.drawSummaryGraph());
    EXPECT_EQ(view.bounds().size(), QSizeF(500, 180));
    const QImage image = view.imageRepresentation();
    EXPECT_EQ(pixel(image, 100, 150), QColor(Qt::cyan)) << "legend";
    EXPECT_EQ(pixel(image, 350, 150), QColor(Qt::cyan)) << "summary graph";
}

// A network diagram alone, cut in both directions; no parts: no picture.
TEST(ImageExport, NetworkDiagramIsCutAndNothingGivesNoPicture)
{
    PaintedPart network;
    network.content = QSizeF(5000, 4000);
    VLImageExportView view(nullptr, nullptr, nullptr, &network, QSizeF(800, 600));
    EXPECT_EQ(view.bounds().size(), QSizeF(800, 600));
    EXPECT_EQ(pixel(view.imageRepresentation(), 400, 300), QColor(Qt::blue));

    VLImageExportView empty(nullptr, nullptr, nullptr, nullptr, QSizeF());
    EXPECT_TRUE(empty.bounds().isEmpty());
    EXPECT_TRUE(empty.imageRepresentation().isNull());
    EXPECT_TRUE(empty.pdfRepresentation().isEmpty());
}

// A timeline far wider than any bitmap: the picture is scaled down whole to
// the limits instead of failing or cutting; a tall plan is cut at 30,000
// points; a PDF page stays within the readers' page limit.
TEST(ImageExport, PicturesAboveTheLimitsAreScaledDownWhole)
{
    PaintedPart table;
    table.content = QSizeF(300, 2000);
    table.header = 40;
    table.indicator = 30;
    PaintedPart chart;
    chart.content = QSizeF(2'000'000, 2000);
    chart.header = 40;
    chart.contentColor = Qt::red;
    VLImageExportView view(&table, &chart, nullptr, nullptr, VLImageExportView::bitmapExportMaximumSize());
    EXPECT_EQ(view.bounds().size(), QSizeF(2'000'330, 2040));
    const QImage image = view.imageRepresentation();
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), VLImageExportView::bitmapMaximumSide);
    EXPECT_LE(image.height(), VLImageExportView::bitmapMaximumSide);
    EXPECT_LE(qint64(image.width()) * image.height(), VLImageExportView::bitmapMaximumPixels);
    EXPECT_NEAR(image.height(), 2040.0 * image.width() / 2'000'330.0, 1.0) << "the proportions are kept";
    // The right end of the chart is in the picture.
    EXPECT_EQ(pixel(image, image.width() - 3, image.height() / 2), QColor(Qt::red));

    PaintedPart tall;
    tall.content = QSizeF(300, 100'000);
    tall.header = 40;
    VLImageExportView cut(&tall, nullptr, nullptr, nullptr, VLImageExportView::bitmapExportMaximumSize());
    EXPECT_EQ(cut.bounds().size(), QSizeF(300, 30'000));
    EXPECT_EQ(pixel(cut.imageRepresentation(), 150, 20), QColor(Qt::green)) << "the header stays at the top";

    VLImageExportView pdf(&table, &chart, nullptr, nullptr, QSizeF());
    EXPECT_LE(pdf.bounds().width() * pdf.pdfScale(), VLImageExportView::pdfMaximumSide + 0.5);
    EXPECT_TRUE(pdf.pdfRepresentation().startsWith("%PDF"));
}

// File > Export > PDF, one page: the view's print fitted on one page of its
// paper, as the print preview would lay it out; an independent reader finds
// the plan's rows on it.
TEST(ImageExport, PdfOnOnePageIsTheViewsPrintFittedOnItsPaper)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PictureExportWindow, w);
    w.choose(VLTaskSheetViewName);
    const QString path = w.exportTo(VLExportPropsController::PDFTab, QStringLiteral("sheet.pdf"),
        [](VLExportPropsController *dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("useSinglePage")), Qt::LeftButton);
        });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    file.close();

    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are absent";
    const QString info = runTool(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << qPrintable(info);
    const QSizeF paper = VLPresentation::of(w.plan()).printInfo()->paperSize();
    EXPECT_TRUE(info.contains(QStringLiteral("%1 x %2 pts").arg(paper.width()).arg(paper.height()))) << qPrintable(info);
    const QString text = runTool(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    for (const char *name : { "First Task", "Related Task 6b" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
}

// File > Export > Image (PNG): the whole view within the bitmap limits, and
// no selection marks: the picture with rows selected is the picture
// without.
TEST(ImageExport, PngOfTheGanttViewIsWholeAndWithoutSelection)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PictureExportWindow, w);
    ASSERT_TRUE(w.showGantt());
    VLGridView *grid = w.sheet();
    const QSizeF size = w.wholeViewSize();
    const double scale = pictureScale(size, VLImageExportView::bitmapMaximumSide, double(VLImageExportView::bitmapMaximumPixels));
    const auto choosePng = [](VLExportPropsController *dialog) {
        auto *formats = dialog->findChild<QComboBox *>(QStringLiteral("imageFormat"));
        ASSERT_TRUE(formats);
        for (int item = 0; item < formats->count(); ++item) {
            formats->setCurrentIndex(item);
            if (dialog->options().value(VLMappingInfoFileExtensionKey).toString() == QLatin1String("png"))
                return;
        }
        FAIL() << "PNG is not offered";
    };
    const QImage plain(w.exportTo(VLExportPropsController::ImageTab, QStringLiteral("plain.png"), choosePng));
    ASSERT_FALSE(plain.isNull());
    EXPECT_NEAR(plain.width(), size.width() * scale, 1);
    EXPECT_NEAR(plain.height(), std::min(size.height(), 30000.0) * scale, 1);
    EXPECT_LE(plain.width(), VLImageExportView::bitmapMaximumSide);
    const QRect bar = w.barInPicture(QStringLiteral("Related Task 1a"), scale).toAlignedRect();
    EXPECT_GT(inkShare(plain, bar.adjusted(1, 1, -1, -1), 245), 0.5) << bar.x() << "," << bar.y();

    grid->selectAll();
    const QImage selected(w.exportTo(VLExportPropsController::ImageTab, QStringLiteral("selected.png"), choosePng));
    ASSERT_FALSE(selected.isNull());
    // The whole picture, the row numbers included, shows no selection.
    ASSERT_EQ(selected.size(), plain.size());
    EXPECT_EQ(selected.convertToFormat(QImage::Format_ARGB32), plain.convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(grid->hideSelection());
    EXPECT_FALSE(w.chart()->hideSelection());
}
