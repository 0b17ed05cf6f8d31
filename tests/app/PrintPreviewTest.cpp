// The print preview reached from the document window: it previews the
// current view's print view on a copy of the settings, edits header, footer
// and legend texts in place with field tokens and one undo step per changed
// edit, shows and fixes layout errors, keeps typed values in range, writes
// PDFs through the print view (checked with poppler's tools where present)
// and hands the settings back on Done only.
#include "DocumentTestSupport.h"

#include "VLColumnsTableView.h"
#include "VLContentView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentWindowController.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLPlanFormatters.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewBandViews.h"
#include "VLPrintPreviewImages.h"
#include "VLPrintPreviewPageViews.h"
#include "VLPrintPreviewSettingsPanel.h"
#include "VLPrintPreviewViewController.h"
#include "VLPrintTableView.h"
#include "VLPrintView.h"
#include "VLProject.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace documenttest;

namespace
{

QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool hasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QString pageText(const QString &path, quint64 page)
{
    return run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-") });
}

// Types into a number field and leaves it, as a user commits a value.
void typeInto(QAbstractSpinBox *field, const QString &text)
{
    field->setFocus();
    QLineEdit *edit = field->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The paper pop-up's last item, as the user picks it.
void chooseCustomPaper(VLPrintPreviewSettingsPanel *panel)
{
    QComboBox *paper = panel->paperPopUp();
    paper->setCurrentIndex(paper->count() - 1);
    emit paper->activated(paper->count() - 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->paperWidthField()->isEnabled());
}

VLPrintPreviewPageController *pageOf(VLPrintPreviewViewController *preview)
{
    return preview->centerView()->pageController();
}

// Clicks into a band's field and types, then leaves the field with Escape.
void editField(VLPrintPreviewHeaderFooterView *band, int field, const std::function<void(VLPrintTokenTextView *)> &type)
{
    QTest::mouseClick(band, Qt::LeftButton, {}, band->fieldRect(field).center().toPoint());
    ASSERT_TRUE(band->currentEditor());
    type(band->currentEditor());
    QTest::keyClick(band->currentEditor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(band->currentEditor());
}

struct PreviewWindow : SamplePlanWindow {
    VLPrintPreviewViewController *showPreview(const QString &viewName)
    {
        choose(viewName);
        EXPECT_TRUE(window->performCommand(QStringLiteral("showPrintPreview")));
        VLPrintPreviewViewController *preview = window->printPreview();
        EXPECT_TRUE(preview);
        if (preview)
            EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->isVisible(); }, 2000));
        return preview;
    }
};

} // namespace

TEST(PrintPreview, TaskSheetFittedToWidthPrintsHeaderFieldsOnEveryPdfPage)
{
    if (!hasPoppler())
        GTEST_SKIP() << "needs pdftotext and pdfinfo (poppler-utils)";
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    w.choose(VLTaskSheetViewName);
    // File > Export as PDF with the print settings: the preview with Export.
    w.window->exportTo(path, { { VLMappingInfoFileExtensionKey, QStringLiteral("pdf") },
                                 { VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfPrintSettings) } });
    VLPrintPreviewViewController *preview = w.window->printPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->isVisible(); }, 2000));
    VLPrintPreviewSettingsPanel *panel = preview->settingsPanel();
    VLPrintView *view = preview->printView();
    ASSERT_TRUE(dynamic_cast<VLPrintTableView *>(view));

    // Portrait, a short custom paper, fitted to the width, with a header.
    QTest::mouseClick(panel->portraitButton(), Qt::LeftButton);
    chooseCustomPaper(panel);
    typeInto(panel->paperHeightField(),
        VLPlanFormatters::pointsPerLengthUnit() == 72 ? QStringLiteral("2") : QStringLiteral("50"));
    panel->scalePopUp()->setCurrentIndex(2);
    emit panel->scalePopUp()->activated(2);
    if (!panel->showHeaderBox()->isChecked())
        QTest::mouseClick(panel->showHeaderBox(), Qt::LeftButton);
    typeInto(panel->headerColumnsField(), QStringLiteral("3"));
    ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    ASSERT_EQ(view->config()->contentScaleType(), 2);
    ASSERT_TRUE(view->config()->drawsHeader());
    ASSERT_EQ(view->pageCountHorizontal(), 1u) << "fitted to the page width";
    ASSERT_GE(view->pageCount(), 3u) << "the test needs three pages";

    // Header fields typed in place: "N of M", the title and the date.
    VLPrintPreviewHeaderFooterView *header = pageOf(preview)->headerView();
    ASSERT_TRUE(header->isVisible());
    editField(header, 0, [](VLPrintTokenTextView *editor) {
        editor->insertToken(QStringLiteral("VLPrintPageNumber"));
        QTest::keyClicks(editor, QStringLiteral(" of "));
        editor->insertToken(QStringLiteral("VLPrintPageCount"));
    });
    editField(header, 1, [](VLPrintTokenTextView *editor) { editor->insertToken(QStringLiteral("VLPrintTitle")); });
    editField(header, 2, [](VLPrintTokenTextView *editor) { editor->insertToken(QStringLiteral("VLPrintSystemDate")); });

    // Two repeating columns from the add menu.
    ASSERT_TRUE(panel->addColumnButton()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(panel->addColumnButton(), Qt::LeftButton);
        QMenu *menu = panel->columnsMenu();
        QAction *first = nullptr;
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->isEnabled() && !first)
                first = action;
        ASSERT_TRUE(first);
        first->trigger();
        menu->close();
    }
    EXPECT_EQ(view->repeatingColumns().size(), 2);
    EXPECT_EQ(panel->repeatingColumnsTable()->count(), 2);

    const quint64 pages = view->pageCount();
    const QString title = view->displayValueForPrintField(QStringLiteral("VLPrintTitle"), nullptr);
    const QString date = view->displayValueForPrintField(QStringLiteral("VLPrintSystemDate"), nullptr);
    const QSizeF paper = view->config()->paperSize();
    QTest::mouseClick(preview->buttonPrint(), Qt::LeftButton);
    ASSERT_FALSE(w.window->isPrintPreviewActive());

    const QString info = run(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("%1 x %2 pts").arg(paper.width()).arg(paper.height()))) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("rot: 90"))) << "portrait, as set";
    for (quint64 page = 1; page <= pages; ++page) {
        const QString text = pageText(path, page).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 of %2").arg(page).arg(pages))) << page << ": " << text.toStdString();
        if (!title.isEmpty())
            EXPECT_TRUE(text.contains(title)) << page;
        EXPECT_TRUE(text.contains(date)) << page;
    }
    // Done after the export stored the edited settings as the project's.
    const auto stored = VLPresentation::of(w.plan()).printInfo();
    EXPECT_EQ(stored->contentScaleType(), 2);
    EXPECT_FALSE(stored->text(VLPrintInfo::HeaderLeft).isEmpty());
}

// The printer the print dialog gets carries the working copy's paper and
// orientation, and the pages go to it (here a PDF file in place of a queue).
TEST(PrintPreview, PrinterGetsThePaperAndEveryPage)
{
    if (!hasPoppler())
        GTEST_SKIP() << "needs pdftotext and pdfinfo (poppler-utils)";
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    VLPrintPreviewViewController *preview = w.showPreview(VLTaskSheetViewName);
    ASSERT_TRUE(preview);
    VLPrintInfo &settings = *preview->printInfo();
    settings.setPaperOrientation(0);
    settings.setPaperSize(QSizeF(420, 595), QStringLiteral("Custom"));
    settings.setPaperOrientation(1);
    ASSERT_EQ(settings.paperSize(), QSizeF(595, 420));
    ASSERT_FALSE(preview->printView()->hadError());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    std::unique_ptr<QPrinter> printer = preview->makePrinter(path);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    ASSERT_TRUE(preview->printTo(*printer, printer->resolution() / 72.0));
    const QString info = run(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(preview->printView()->pageCount()))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 420 pts"))) << info.toStdString();
    EXPECT_TRUE(pageText(path, 1).contains(QStringLiteral("First Task")));
}

TEST(PrintPreview, EachChangedBandEditIsOneStepThatUndoesAndRedoes)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    VLPrintPreviewViewController *preview = w.showPreview(VLTaskSheetViewName);
    ASSERT_TRUE(preview);
    VLPrintInfo &settings = *preview->printInfo();
    settings.setRegisterUndo(false);
    settings.setDrawsHeader(true);
    settings.setDrawsFooter(true);
    settings.setRegisterUndo(true);
    VLUndoManager &undo = *preview->undoManager();
    ASSERT_EQ(w.window->windowWillReturnUndoManager(), &undo);
    ASSERT_FALSE(undo.canUndo());
    VLPrintPreviewHeaderFooterView *footer = pageOf(preview)->footerView();
    ASSERT_TRUE(footer->isVisible());

    // An edit that changes nothing leaves no step.
    editField(footer, 0, [](VLPrintTokenTextView *) {});
    undo.runLoopPassEnded();
    EXPECT_FALSE(undo.canUndo());

    editField(footer, 0, [](VLPrintTokenTextView *editor) { QTest::keyClicks(editor, QStringLiteral("Draft")); });
    undo.runLoopPassEnded();
    EXPECT_EQ(settings.text(VLPrintInfo::FooterLeft).string(), QStringLiteral("Draft"));
    ASSERT_TRUE(undo.canUndo());
    EXPECT_FALSE(undo.undoActionName().isEmpty());
    w.undo();
    EXPECT_TRUE(settings.text(VLPrintInfo::FooterLeft).isEmpty());
    ASSERT_TRUE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(settings.text(VLPrintInfo::FooterLeft).string(), QStringLiteral("Draft"));
    // The plan's own history is untouched.
    EXPECT_FALSE(w.document->undoManager().canUndo());
}

TEST(PrintPreview, DoneKeepsOnlyChangedSettingsAndCancelDropsThem)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    struct Case {
        const char *name;
        bool change;
        bool undoChange;
        bool remember;
        bool done;
        bool projectChanged;
        bool viewChanged;
    };
    const Case cases[] = {
        { "looked at", false, false, false, true, false, false },
        { "changed and undone", true, true, false, true, false, false },
        { "changed, project", true, false, false, true, true, false },
        { "changed, this view", true, false, true, true, false, true },
        { "changed, cancelled", true, false, false, false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.choose(VLTaskSheetViewName);
        VLContentViewDisplayConfig *config = w.window->currentView()->displayConfig();
        config->setPrintInfo(nullptr);
        auto &presentation = VLPresentation::of(w.plan());
        presentation.printInfo()->setRegisterUndo(false);
        presentation.printInfo()->setMarginLeft(28);
        presentation.printInfo()->setRegisterUndo(true);
        const auto projectBefore = presentation.printInfo();
        w.endEvent();
        w.document->undoManager().removeAllActions();
        VLPrintPreviewViewController *preview = c.done ? w.showPreview(VLTaskSheetViewName) : nullptr;
        if (!c.done) {
            w.window->exportTo(QDir::temp().filePath(QStringLiteral("never.pdf")),
                { { VLMappingInfoFileExtensionKey, QStringLiteral("pdf") },
                    { VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfPrintSettings) } });
            preview = w.window->printPreview();
        }
        ASSERT_TRUE(preview);
        ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->isVisible(); }, 2000));
        EXPECT_FALSE(preview->shouldSavePrintinfoForCurrentView());
        if (c.remember)
            QTest::mouseClick(preview->settingsPanel()->rememberSettingsBox(), Qt::LeftButton);
        if (c.change) {
            typeInto(preview->settingsPanel()->marginField(2), QStringLiteral("3"));
            preview->undoManager()->runLoopPassEnded();
            ASSERT_GT(preview->printInfo()->marginLeft(), 80);
        }
        if (c.undoChange)
            preview->undoManager()->undo();
        QTest::mouseClick(preview->buttonDone(), Qt::LeftButton);
        ASSERT_FALSE(w.window->isPrintPreviewActive());
        EXPECT_EQ(presentation.printInfo() != projectBefore, c.projectChanged);
        EXPECT_EQ(presentation.printInfo()->marginLeft() > 80, c.projectChanged);
        EXPECT_EQ(config->printInfo() != nullptr, c.viewChanged);
        EXPECT_EQ(w.document->undoManager().canUndo(), c.projectChanged || c.viewChanged);
    }
}

TEST(PrintPreview, TypedValuesAreKeptInRange)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    VLPrintPreviewViewController *preview = w.showPreview(VLTaskSheetViewName);
    ASSERT_TRUE(preview);
    VLPrintPreviewSettingsPanel *panel = preview->settingsPanel();
    VLPrintInfo &s = *preview->printInfo();
    s.setRegisterUndo(false);
    s.setDrawsHeader(true);
    s.setCustomPageNumbers(true);
    s.setContentScaleType(4);
    s.setRegisterUndo(true);
    const double unit = VLPlanFormatters::pointsPerLengthUnit();
    const double maxMargin = VLPrintPreviewSettingsPanel::pointsFromDisplayMargin(unit == 72 ? 4 : 10, unit);
    // What the field takes is brought into its range; what it shows is what
    // is stored.
    struct Case {
        const char *name;
        QAbstractSpinBox *field;
        QString typed;
        std::function<double()> stored;
        double lowest;
        double highest;
    };
    const Case cases[] = {
        { "negative margin", panel->marginField(0), QStringLiteral("-3"), [&] { return s.marginTop(); }, 0, maxMargin },
        { "huge margin", panel->marginField(1), QStringLiteral("900"), [&] { return s.marginBottom(); }, 0, maxMargin },
        { "zero scale", panel->scaleField(), QStringLiteral("0"), [&] { return s.contentScaling(); }, 0.1, 4 },
        { "huge scale", panel->scaleField(), QStringLiteral("5000"), [&] { return s.contentScaling(); }, 0.1, 4 },
        { "header columns", panel->headerColumnsField(), QStringLiteral("7"), [&] { return double(s.headerColumns()); },
            1, 3 },
        { "no header column", panel->headerColumnsField(), QStringLiteral("0"),
            [&] { return double(s.headerColumns()); }, 1, 3 },
        { "first page zero", panel->pageNumberStartField(), QStringLiteral("0"),
            [&] { return double(s.customPageNumberStart()); }, 1, 99999 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.field->isEnabled());
        typeInto(c.field, c.typed);
        EXPECT_GE(c.stored(), c.lowest - 1e-9);
        EXPECT_LE(c.stored(), c.highest + 1e-9);
        EXPECT_FALSE(c.field->text().startsWith(QLatin1Char('-')));
    }
    EXPECT_EQ(s.marginTop(), 0);
    EXPECT_NEAR(s.contentScaling() * 100, panel->scaleField()->value(), 1e-9);
}

TEST(PrintPreview, PaperTooSmallShowsItsErrorAndFixMakesItFit)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    VLPrintPreviewViewController *preview = w.showPreview(VLTaskSheetViewName);
    ASSERT_TRUE(preview);
    VLPrintPreviewSettingsPanel *panel = preview->settingsPanel();
    VLPrintView *view = preview->printView();
    // A custom paper too narrow for the margins and the table.
    chooseCustomPaper(panel);
    typeInto(panel->paperWidthField(), QStringLiteral("13"));
    typeInto(panel->paperHeightField(), QStringLiteral("13"));
    ASSERT_TRUE(view->hadError());
    ASSERT_TRUE(view->hadPaperSizeError());
    EXPECT_TRUE(panel->paperErrorButton()->isVisibleTo(panel->childView()));
    EXPECT_TRUE(panel->errorShown());
    EXPECT_TRUE(pageOf(preview)->view()->showError());
    EXPECT_FALSE(pageOf(preview)->pageView()->isVisibleTo(pageOf(preview)->view()));
    // Nothing prints or exports while the error lasts.
    VLError error;
    EXPECT_FALSE(preview->writePdf(QDir::temp().filePath(QStringLiteral("small.pdf")), &error));
    EXPECT_FALSE(error.failureReason().isEmpty());

    const QSizeF needed = view->neededSize();
    QTest::mouseClick(panel->fixButton(), Qt::LeftButton);
    EXPECT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    const double tenth = VLPlanFormatters::pointsPerLengthUnit() / 10;
    EXPECT_NEAR(view->config()->paperSize().width(), needed.width() + tenth, 1e-6);
    EXPECT_NEAR(view->config()->paperSize().height(), needed.height() + tenth, 1e-6);
    EXPECT_FALSE(panel->errorShown());
    EXPECT_FALSE(pageOf(preview)->view()->showError());
    EXPECT_TRUE(pageOf(preview)->pageView()->isVisibleTo(pageOf(preview)->view()));
}

TEST(PrintPreview, FailedPdfExportIsReportedAndThePreviewStays)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(PreviewWindow, w);
    const QString path = QDir::temp().filePath(QStringLiteral("no-such-folder-%1/out.pdf").arg(QCoreApplication::applicationPid()));
    w.choose(VLTaskSheetViewName);
    w.window->exportTo(path, { { VLMappingInfoFileExtensionKey, QStringLiteral("pdf") },
                                 { VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfPrintSettings) } });
    VLPrintPreviewViewController *preview = w.window->printPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->isVisible(); }, 2000));
    QTest::mouseClick(preview->buttonPrint(), Qt::LeftButton);
    EXPECT_TRUE(w.window->isPrintPreviewActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return !Shell::alerts(QStringLiteral("VLErrorAlert")).isEmpty(); }, 5000));
    EXPECT_FALSE(QFileInfo::exists(path));
    Shell::closeAlerts();
    QTest::mouseClick(preview->buttonDone(), Qt::LeftButton);
    EXPECT_FALSE(w.window->isPrintPreviewActive());
}

TEST(PrintPreview, PageViewsLayBandsOutAtTheZoomAndPaintOnlyTheShownPage)
{
    VLPrintView view(nullptr);
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setRegisterUndo(false);
    settings->setPaperSize(QSizeF(595, 842));
    settings->setMargins(28, 28, 28, 28);
    view.setConfig(settings);
    VLPrintPreviewCenterPageView center;
    center.resize(900, 1000);
    center.setPrintView(&view);
    VLPrintPreviewPageController *page = center.pageController();
    struct Case {
        const char *name;
        double zoom;
        bool header;
        bool footer;
        QRect pageRect;
        QRect contentRect;
        QRect footerRect;
    };
    const Case cases[] = {
        { "plain", 1.0, false, false, QRect(28, 28, 539, 786), QRect(0, 0, 539, 786), QRect(0, 0, 539, 0) },
        { "bands", 1.0, true, true, QRect(28, 28, 539, 786), QRect(0, 24, 539, 738), QRect(0, 762, 539, 24) },
        { "half", 0.5, true, false, QRect(14, 14, 270, 393), QRect(0, 12, 270, 381), QRect(0, 0, 270, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings->setDrawsHeader(c.header);
        settings->setDrawsFooter(c.footer);
        settings->setUiScaleFactor(c.zoom);
        page->tile();
        EXPECT_EQ(page->pageRect(), c.pageRect);
        EXPECT_EQ(page->contentRect(), c.contentRect);
        EXPECT_EQ(page->footerRect(), c.footerRect);
        EXPECT_EQ(page->headerView()->isVisibleTo(page->pageView()), c.header);
    }
    // The content is drawn once per layout, not on repaints.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->contentView()->pagePicture().isNull(); }, 2000));
    const quint64 renders = page->contentView()->renderCount();
    for (int i = 0; i < 3; ++i)
        page->contentView()->repaint();
    EXPECT_EQ(page->contentView()->renderCount(), renders);
}

namespace
{

// A print view with a legend, drawn as a filled strip, as the chart prints
// will draw theirs.
class LegendPrintView : public VLPrintView
{
public:
    using VLPrintView::VLPrintView;
    bool hasLegend() const override { return true; }
    int legendDrawings = 0;

protected:
    void drawLegendInRect(QPainter &painter, const QRectF &rect) override
    {
        ++legendDrawings;
        painter.fillRect(rect, Qt::black);
    }
};

} // namespace

TEST(PrintPreview, LegendStripShowsTheViewsLegendBesideItsText)
{
    LegendPrintView view(nullptr);
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setRegisterUndo(false);
    settings->setPaperSize(QSizeF(842, 595));
    settings->setLegendPrintType(2);
    settings->setLegendHeight(40);
    settings->setLegendTextWidth(0);
    view.setConfig(settings);
    VLPrintPreviewCenterPageView center;
    center.resize(1000, 800);
    center.setPrintView(&view);
    center.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&center));
    VLPrintPreviewPageController *page = center.pageController();
    ASSERT_TRUE(page->legendContainer()->isVisible());
    EXPECT_EQ(page->legendContainerRect().height(), 40);
    // A text width of 0 hides the text; the legend fills the strip.
    EXPECT_FALSE(page->legendTextView()->isVisible());
    EXPECT_EQ(page->legendRect().width(), page->legendContainerRect().width());
    page->legendView()->repaint();
    EXPECT_GT(view.legendDrawings, 0);
    // A picture dropped while the text is collapsed opens it to 100 points.
    QImage picture(30, 30, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    page->legendContainer()->setImageOfTextView(picture);
    EXPECT_EQ(settings->legendTextWidth(), 100);
    EXPECT_FALSE(settings->image(VLPrintInfo::LegendImage).isNull());
    EXPECT_TRUE(page->legendTextView()->isVisible());
    EXPECT_EQ(page->legendTextRect().width(), 100);
    // On a legend page of its own there is no strip.
    settings->setLegendPrintType(1);
    EXPECT_FALSE(page->legendContainer()->isVisible());
}

TEST(PrintPreview, BandFieldsFollowTheColumnCount)
{
    VLPrintView view(nullptr);
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setRegisterUndo(false);
    settings->setDrawsHeader(true);
    view.setConfig(settings);
    VLPrintPreviewHeaderFooterView band;
    band.resize(600, 24);
    band.setPrintView(&view);
    struct Case {
        quint64 columns;
        qint64 field;
        VLPrintInfo::Band stored;
        Qt::Alignment alignment;
    };
    const Case cases[] = { { 3, 0, VLPrintInfo::HeaderLeft, Qt::AlignLeft },
        { 3, 1, VLPrintInfo::HeaderMiddle, Qt::AlignHCenter }, { 3, 2, VLPrintInfo::HeaderRight, Qt::AlignRight },
        { 2, 1, VLPrintInfo::HeaderRight, Qt::AlignRight }, { 1, 0, VLPrintInfo::HeaderLeft, Qt::AlignLeft } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns * 10 + c.field);
        settings->setHeaderColumns(c.columns);
        band.printInfoDidChange();
        ASSERT_EQ(band.fieldCount(), c.columns);
        band.setStringValue(VLAttributedText(QStringLiteral("x%1").arg(c.field)), c.field);
        EXPECT_EQ(settings->text(c.stored).string(), QStringLiteral("x%1").arg(c.field));
        EXPECT_EQ(band.alignmentForCellAtIndex(c.field), c.alignment);
        EXPECT_GT(band.fieldRect(int(c.field)).width(), 0);
    }
    // A picture taller than the band fits its height, and the fields share
    // the rest.
    settings->setHeaderImage(QImage(200, 100, QImage::Format_ARGB32));
    band.printInfoDidChange();
    EXPECT_NEAR(band.imageRect().height(), 23, 0.01);
    EXPECT_NEAR(band.imageRect().width(), 46, 0.01);
    EXPECT_GE(band.fieldRect(0).left(), band.imageRect().right());
}

TEST(PrintPreview, PastedFieldsAreReadOnlyAsFarAsTheyReach)
{
    // Copied print fields come from the clipboard, which any program fills.
    const auto encoded = [](const QString &text, quint32 count, const QStringList &names) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << text << count;
        for (const QString &name : names)
            stream << name;
        return bytes;
    };
    const QString token(QChar::ObjectReplacementCharacter);
    struct Case {
        const char *name;
        QByteArray data;
        QString expected;
    };
    const Case cases[] = {
        { "a field", encoded(QStringLiteral("p") + token, 1, { QStringLiteral("VLPrintPageNumber") }),
            QStringLiteral("p") + token + QStringLiteral("kept") },
        { "a count of names past the data", QByteArray::fromHex("2effffff48ffff0300"), QStringLiteral("kept") },
        { "fewer names than counted", encoded(token, 2, { QStringLiteral("VLPrintPageNumber") }), QStringLiteral("kept") },
        { "a name of no field", encoded(QStringLiteral("x") + token, 1, { QStringLiteral("rm -rf") }),
            QStringLiteral("xkept") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLPrintTokenTextView editor;
        editor.setPlainText(QStringLiteral("kept"));
        editor.moveCursor(QTextCursor::Start);
        QMimeData mime;
        mime.setData(VLPrintTokenMimeType, c.data);
        editor.insertFromMimeData(&mime);
        EXPECT_EQ(editor.toPlainText(), c.expected);
    }
}

TEST(PrintPreview, DroppedPicturesAreReadOnlyFromBoundedLocalFiles)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(small));
    // A picture whose header claims far more pixels than allowed.
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    {
        QImage wide(30000, 2, QImage::Format_Mono);
        wide.fill(0);
        ASSERT_TRUE(wide.save(huge));
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // IHDR height: 30000 x 30000 pixels.
        const qsizetype at = bytes.indexOf("IHDR") + 8;
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = char(0x75);
        bytes[at + 3] = char(0x30);
        file.seek(0);
        file.write(bytes);
    }
    const QString big = dir.filePath(QStringLiteral("big.png"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(VLPrintPreviewImages::maximumFileBytes + 1));
    }
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    struct Case {
        const char *name;
        QList<QUrl> urls;
        bool read;
    };
    const Case cases[] = {
        { "local picture", { QUrl::fromLocalFile(small) }, true },
        { "web address", { QUrl(QStringLiteral("https://example.com/logo.png")) }, false },
        { "too many pixels", { QUrl::fromLocalFile(huge) }, false },
        { "too large a file", { QUrl::fromLocalFile(big) }, false },
        { "not a picture", { QUrl::fromLocalFile(text) }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(!VLPrintPreviewImages::pictureFromMimeData(&data).isNull(), c.read);
    }
    // A drop the band cannot read changes nothing; a good one is stored.
    VLPrintView view(nullptr);
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setDrawsFooter(true);
    view.setConfig(settings);
    VLPrintPreviewHeaderFooterView band;
    band.setViewType(VLPrintPreviewHeaderFooterView::Footer);
    band.resize(400, 24);
    band.setPrintView(&view);
    for (const auto &[url, stored] : { std::pair { QUrl::fromLocalFile(text), false },
             std::pair { QUrl::fromLocalFile(small), true } }) {
        QMimeData data;
        data.setUrls({ url });
        EXPECT_EQ(band.takeDroppedPicture(&data), stored);
        EXPECT_EQ(!settings->image(VLPrintInfo::FooterImage).isNull(), stored);
    }
}

TEST(PrintPreview, LengthsShowInTheLocaleUnit)
{
    const double cm = 28.3464566929134;
    struct Case {
        double points;
        double unit;
        double paper;
        double margin;
    };
    const Case cases[] = { { 595, cm, 210, 21.0 }, { 612, 72, 8.5, 8.5 }, { 34, cm, 12, 1.2 }, { 28.35, cm, 10, 1.0 } };
    for (const Case &c : cases) {
        EXPECT_NEAR(VLPrintPreviewSettingsPanel::displayPaperLength(c.points, c.unit), c.paper, 1e-9);
        EXPECT_NEAR(VLPrintPreviewSettingsPanel::displayMargin(c.points, c.unit), c.margin, 1e-9);
    }
    EXPECT_EQ(VLPrintPreviewSettingsPanel::pointsFromDisplayPaperLength(210, cm), 595);
    EXPECT_EQ(VLPrintPreviewSettingsPanel::pointsFromDisplayPaperLength(8.5, 72), 612);
    EXPECT_EQ(VLPrintPreviewSettingsPanel::pointsFromDisplayMargin(1.2, cm), 34);
}

TEST(ColumnsTableView, RowsMoveBetweenRowsAndLeaveWhenDraggedOff)
{
    VLColumnsTableView table;
    table.resize(200, 200);
    table.setColumnTitles({ QStringLiteral("Name"), QStringLiteral("Start"), QStringLiteral("Finish") });
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    const QRect second = table.visualItemRect(table.item(1));
    // Between rows only: the middle of a row refuses.
    EXPECT_EQ(table.dropRowAt(QPoint(5, second.top() + 1)), 1);
    EXPECT_EQ(table.dropRowAt(QPoint(5, second.bottom() - 1)), 2);
    EXPECT_EQ(table.dropRowAt(second.center()), -1);
    EXPECT_EQ(table.dropRowAt(QPoint(5, 190)), 3);

    QList<qsizetype> deleted;
    table.shouldDeleteRows = [&](const QList<qsizetype> &rows) {
        deleted = rows;
        return true;
    };
    const QPoint outside = table.mapToGlobal(QPoint(400, 400));
    const QPoint inside = table.viewport()->mapToGlobal(second.center());
    EXPECT_FALSE(table.dragEnded({ 1 }, Qt::IgnoreAction, inside));
    EXPECT_FALSE(table.dragEnded({ 1 }, Qt::CopyAction, outside));
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_TRUE(table.dragEnded({ 1 }, Qt::IgnoreAction, outside));
    EXPECT_EQ(deleted, QList<qsizetype>({ 1 }));
}
