#include "VLPrintPreviewViewController.h"

#include "VLDocument.h"
#include "VLError.h"
#include "VLFileSaving.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarView.h"
#include "VLPrintInfo.h"
#include "VLPrintLayout.h"
#include "VLPrintPdf.h"
#include "VLPrintPreviewBandViews.h"
#include "VLPrintPreviewPageViews.h"
#include "VLPrintPreviewSettingsPanel.h"
#include "VLPrintTokenTextObject.h"
#include "VLPrintView.h"
#include "VLSharedColors.h"
#include "VLUserDefaults.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace
{

const QString controllerStrings = QStringLiteral("VLPrintPreviewViewStrings");
const QString panelWidthKey = QStringLiteral("VLPrintInspectorContainerWidth");
constexpr int minimumPanelWidth = 250;
constexpr int maximumPanelWidth = 350;

QString controllerText(const char *key)
{
    return VLLocalizedString(controllerStrings, QString::fromLatin1(key));
}

// A bar in the panel grey with a line along one edge.
class VLPreviewBar : public QWidget
{
public:
    VLPreviewBar(bool lineAtTop, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_lineAtTop(lineAtTop)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), VLPanelGreyColor());
        painter.setPen(VLSeparatorGreyColor());
        const int y = m_lineAtTop ? 0 : height() - 1;
        painter.drawLine(0, y, width(), y);
    }

private:
    bool m_lineAtTop;
};

QIcon controllerPageEndIcon(bool last)
{
    return VLMiniToolbarView::drawnButtonImage([last](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VLTextColor());
        if (last) {
            painter.drawPolygon(QPolygonF({ QPointF(4, 3), QPointF(11, 8), QPointF(4, 13) }));
            painter.drawRect(QRectF(11.5, 3, 1.6, 10));
        } else {
            painter.drawPolygon(QPolygonF({ QPointF(12, 3), QPointF(5, 8), QPointF(12, 13) }));
            painter.drawRect(QRectF(2.9, 3, 1.6, 10));
        }
    });
}

} // namespace

VLPrintPreviewViewController::VLPrintPreviewViewController(const QSize &contentSize, VLDocument *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_panel(std::make_unique<VLPrintPreviewSettingsPanel>())
{
    setObjectName(QStringLiteral("VLPrintPreviewView"));
    resize(contentSize);
    // Paper at its physical size: the screen's dots per inch over 72.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_standardZoomLevel = printScreenDpi(screen->geometry().width(), screen->physicalSize().width()) / 72.0;
    m_zoomLevel = m_standardZoomLevel;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(1);
    layout->addWidget(m_split);

    // ---- Page area ----
    auto *left = new QWidget(m_split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);

    m_textFormatBar = new VLPreviewBar(false, left);
    m_textFormatBar->setObjectName(QStringLiteral("VLPrintPreviewTextFormatBar"));
    m_textFormatBar->setFixedHeight(VLMiniToolbarView::barHeight());
    {
        auto *bar = new QHBoxLayout(m_textFormatBar);
        bar->setContentsMargins(8, 2, 8, 2);
        m_insertField = new QComboBox(m_textFormatBar);
        m_insertField->setObjectName(QStringLiteral("pbInsertField"));
        m_insertField->setAccessibleName(controllerText("InsertField"));
        m_insertField->addItem(controllerText("InsertField"));
        for (const QString &name : VLPrintInfo::printFieldNamesForUi()) {
            if (name == QLatin1String("-"))
                m_insertField->insertSeparator(m_insertField->count());
            else
                m_insertField->addItem(VLPrintTokenTextObject::captionForField(name), name);
        }
        bar->addWidget(m_insertField);
        const struct {
            const char *key;
            Qt::Alignment alignment;
        } alignments[] = { { "AlignLeft", Qt::AlignLeft }, { "Center", Qt::AlignHCenter },
            { "Justify", Qt::AlignJustify }, { "AlignRight", Qt::AlignRight } };
        for (const auto &entry : alignments) {
            auto *button = new QToolButton(m_textFormatBar);
            button->setText(controllerText(entry.key));
            button->setAccessibleName(controllerText(entry.key));
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::StrongFocus);
            const Qt::Alignment alignment = entry.alignment;
            connect(button, &QToolButton::clicked, this, [this, alignment] {
                auto *page = m_centerView->pageController();
                for (VLPrintPreviewHeaderFooterView *band : { page->headerView(), page->footerView(),
                         static_cast<VLPrintPreviewHeaderFooterView *>(page->legendTextView()) }) {
                    if (VLPrintTokenTextView *editor = band->currentEditor()) {
                        editor->setAlignment(alignment);
                        editor->setFocus(Qt::OtherFocusReason);
                    }
                }
            });
            bar->addWidget(button);
        }
        bar->addStretch(1);
    }
    connect(m_insertField, &QComboBox::activated, this, [this](int index) {
        const QString name = m_insertField->itemData(index).toString();
        m_insertField->setCurrentIndex(0);
        if (index <= 0 || name.isEmpty())
            return;
        auto *page = m_centerView->pageController();
        for (VLPrintPreviewHeaderFooterView *band : { page->headerView(), page->footerView(),
                 static_cast<VLPrintPreviewHeaderFooterView *>(page->legendTextView()) }) {
            if (VLPrintTokenTextView *editor = band->currentEditor()) {
                editor->insertToken(name);
                editor->setFocus(Qt::OtherFocusReason);
            }
        }
    });
    m_textFormatBar->hide();
    leftLayout->addWidget(m_textFormatBar);

    m_scrollView = new QScrollArea(left);
    m_scrollView->setObjectName(QStringLiteral("VLPrintPreviewScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setBackgroundRole(QPalette::Window);
    m_centerView = new VLPrintPreviewCenterPageView;
    m_scrollView->setWidget(m_centerView);
    // The automatic zoom follows the visible area, which the format bar
    // and the window change.
    m_scrollView->viewport()->installEventFilter(this);
    m_centerView->setTextFormatContainer(m_textFormatBar);
    leftLayout->addWidget(m_scrollView, 1);

    auto *toolbar = new VLPreviewBar(true, left);
    toolbar->setObjectName(QStringLiteral("VLPrintPreviewMiniToolbar"));
    toolbar->setFixedHeight(VLMiniToolbarView::barHeight());
    {
        auto *bar = new QHBoxLayout(toolbar);
        bar->setContentsMargins(8, 2, 8, 2);
        bar->setSpacing(2);
        const struct {
            const char *name;
            const char *tooltip;
            Qt::ArrowType arrow;
            int endIcon;
            void (VLPrintPreviewViewController::*action)();
        } buttons[] = {
            { "btnFirstPage", "GoToFirstPageButtonTooltip", Qt::NoArrow, 0,
                &VLPrintPreviewViewController::onButtonFirstPageClicked },
            { "btnPriorHorizontalPage", "GoToPriorHorizontalPageButtonTooltip", Qt::LeftArrow, -1,
                &VLPrintPreviewViewController::onButtonPriorHorizontalPageClicked },
            { "btnNextHorizontalPage", "GoToNextHorizontalPageButtonTooltip", Qt::RightArrow, -1,
                &VLPrintPreviewViewController::onButtonNextHorizontalPageClicked },
            { "btnPriorVerticalPage", "GoToPriorVerticalPageButtonTooltip", Qt::UpArrow, -1,
                &VLPrintPreviewViewController::onButtonPriorVerticalPageClicked },
            { "btnNextVerticalPage", "GoToNextVerticalPageButtonTooltip", Qt::DownArrow, -1,
                &VLPrintPreviewViewController::onButtonNextVerticalPageClicked },
            { "btnLastPage", "GoToLastPageButtonTooltip", Qt::NoArrow, 1,
                &VLPrintPreviewViewController::onButtonLastPageClicked },
        };
        for (int i = 0; i < 6; ++i) {
            auto *button = new QToolButton(toolbar);
            button->setObjectName(QString::fromLatin1(buttons[i].name));
            button->setToolTip(controllerText(buttons[i].tooltip));
            button->setAccessibleName(controllerText(buttons[i].tooltip));
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::StrongFocus);
            if (buttons[i].endIcon >= 0)
                button->setIcon(controllerPageEndIcon(buttons[i].endIcon == 1));
            else
                button->setArrowType(buttons[i].arrow);
            connect(button, &QToolButton::clicked, this, buttons[i].action);
            m_navigation[i] = button;
            bar->addWidget(button);
        }
        m_pageLabel = new QLabel(toolbar);
        m_pageLabel->setObjectName(QStringLiteral("lblPageNumber"));
        m_pageLabel->setContentsMargins(8, 0, 8, 0);
        bar->addWidget(m_pageLabel);
        bar->addStretch(1);
        m_zoom = new QComboBox(toolbar);
        m_zoom->setObjectName(QStringLiteral("pbZoom"));
        m_zoom->setToolTip(controllerText("ZoomPopupButtonTooltip"));
        m_zoom->setAccessibleName(controllerText("ZoomPopupButtonTooltip"));
        for (const int percent : { 50, 75, 100, 125, 150, 200 })
            m_zoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
        m_zoom->addItem(controllerText("Auto"), -1);
        m_zoom->setCurrentIndex(6);
        connect(m_zoom, &QComboBox::activated, this, [this](int index) { onZoomChanged(index); });
        bar->addWidget(m_zoom);
    }
    leftLayout->addWidget(toolbar);

    // ---- Side panel ----
    m_rightContainer = new QWidget(m_split);
    m_rightContainer->setObjectName(QStringLiteral("VLPrintPreviewSidePanel"));
    auto *rightLayout = new QVBoxLayout(m_rightContainer);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(m_panel->childView(), 1);
    auto *footer = new VLPreviewBar(true, m_rightContainer);
    footer->setFixedHeight(40);
    {
        auto *bar = new QHBoxLayout(footer);
        bar->setContentsMargins(10, 6, 10, 6);
        m_buttonPrint = new QPushButton(controllerText("Print"), footer);
        m_buttonPrint->setObjectName(QStringLiteral("buttonPrint"));
        m_buttonDone = new QPushButton(controllerText("Done"), footer);
        m_buttonDone->setObjectName(QStringLiteral("buttonDone"));
        m_buttonDone->setDefault(true);
        bar->addStretch(1);
        bar->addWidget(m_buttonPrint);
        bar->addWidget(m_buttonDone);
    }
    rightLayout->addWidget(footer);
    m_rightContainer->setMinimumWidth(minimumPanelWidth);
    m_rightContainer->setMaximumWidth(maximumPanelWidth);
    m_split->addWidget(left);
    m_split->addWidget(m_rightContainer);
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 0);
    connect(m_split, &QSplitter::splitterMoved, this, [this] { storePanelWidth(); });
    connect(m_buttonPrint, &QPushButton::clicked, this, [this] {
        // The window's export retargets the button; printing is its default.
        if (m_urlForExport.isEmpty())
            onPrintClicked();
    });
    placeDivider();
}

VLPrintPreviewViewController::~VLPrintPreviewViewController()
{
    // The pages let go of the view before it goes.
    m_centerView->setPrintView(nullptr);
}

VLUserDefaults &VLPrintPreviewViewController::defaults() const
{
    return m_defaults ? *m_defaults : VLUserDefaults::standardUserDefaults();
}

void VLPrintPreviewViewController::setStatusHandler(std::function<void(const QString &, int)> handler)
{
    m_centerView->pageController()->setStatusHandler(std::move(handler));
}

void VLPrintPreviewViewController::setPrintView(std::unique_ptr<VLPrintView> view,
    const std::shared_ptr<VLPrintInfo> &viewSettings, const std::shared_ptr<VLPrintInfo> &projectSettings)
{
    m_centerView->setPrintView(nullptr);
    m_printView = std::move(view);
    if (!m_printView)
        return;
    m_panel->setUserDefaults(m_defaults);
    m_panel->setPrintView(m_printView.get());
    const std::shared_ptr<VLPrintInfo> &source = viewSettings ? viewSettings : projectSettings;
    std::shared_ptr<VLPrintInfo> copy = source ? source->copy() : std::make_shared<VLPrintInfo>(m_document);
    if (!copy->document())
        copy->setDocument(m_document);
    m_panel->setRemembersSettingsForCurrentView(viewSettings != nullptr);
    connect(m_printView.get(), &VLPrintView::printViewDidChange, this, [this] { onPrintViewDidChange(); });
    m_printView->setConfig(copy);
    m_centerView->setPrintView(m_printView.get());
    onPrintViewDidChange();
}

std::shared_ptr<VLPrintInfo> VLPrintPreviewViewController::printInfo() const
{
    return m_printView ? m_printView->config() : nullptr;
}

VLUndoManager *VLPrintPreviewViewController::undoManager() const
{
    return m_printView && m_printView->config() ? m_printView->config()->undoManager() : nullptr;
}

bool VLPrintPreviewViewController::shouldSavePrintinfoForCurrentView() const
{
    return m_panel->remembersSettingsForCurrentView();
}

void VLPrintPreviewViewController::onPrintViewDidChange()
{
    m_panel->updateData();
    updatePageNumbersAndNavigationButtons();
    if (m_zoom->currentData().toInt() < 0)
        calcAutoZoomLevel();
}

// ---- Zoom ----

void VLPrintPreviewViewController::selectZoomTag(int tag)
{
    const int index = m_zoom->findData(tag);
    if (index < 0)
        return;
    m_zoom->setCurrentIndex(index);
    onZoomChanged(index);
}

void VLPrintPreviewViewController::onZoomChanged(int index)
{
    const int tag = m_zoom->itemData(index).toInt();
    if (tag < 1) {
        calcAutoZoomLevel();
        return;
    }
    m_zoomLevel = tag / 100.0 * m_standardZoomLevel;
    if (auto config = printInfo())
        config->setUiScaleFactor(m_zoomLevel);
    m_centerView->tile();
}

void VLPrintPreviewViewController::calcAutoZoomLevel()
{
    auto config = printInfo();
    if (!config || m_inZoom)
        return;
    const double s = m_standardZoomLevel;
    const QSizeF paper = config->paperSize();
    const QRectF visible = QRectF(m_scrollView->viewport()->rect()).adjusted(20, 20, -20, -20);
    if (paper.isEmpty() || visible.width() <= 0 || visible.height() <= 0)
        return;
    const double horizontal = paper.width() * s > visible.width() ? visible.width() / paper.width() : s;
    const double vertical = paper.height() * s > visible.height() ? visible.height() / paper.height() : s;
    m_zoomLevel = std::min(horizontal, vertical);
    m_inZoom = true;
    if (config->uiScaleFactor() != m_zoomLevel)
        config->setUiScaleFactor(m_zoomLevel);
    m_inZoom = false;
    m_centerView->tile();
}

void VLPrintPreviewViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoom->currentData().toInt() < 0)
        calcAutoZoomLevel();
    m_centerView->tile();
}

bool VLPrintPreviewViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollView->viewport() && event->type() == QEvent::Resize) {
        if (m_zoom->currentData().toInt() < 0)
            calcAutoZoomLevel();
        m_centerView->tile();
    }
    return QWidget::eventFilter(watched, event);
}

void VLPrintPreviewViewController::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_buttonDone
        && m_buttonDone->isEnabled()) {
        event->accept();
        m_buttonDone->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VLPrintPreviewViewController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeDivider();
    if (m_zoom->currentData().toInt() < 0)
        calcAutoZoomLevel();
}

// ---- Side panel ----

void VLPrintPreviewViewController::placeDivider()
{
    const int width = std::clamp(int(defaults().integerForKey(panelWidthKey)), minimumPanelWidth, maximumPanelWidth);
    const int total = m_split->width();
    if (total > width)
        m_split->setSizes({ total - width - m_split->handleWidth(), width });
}

void VLPrintPreviewViewController::storePanelWidth()
{
    const int width = std::clamp(m_rightContainer->width(), minimumPanelWidth, maximumPanelWidth);
    defaults().setInteger(width, panelWidthKey);
}

// ---- Pages ----

QString VLPrintPreviewViewController::pageLabelText() const
{
    if (!m_printView)
        return {};
    const VLPrintView &v = *m_printView;
    const quint64 numbers[] = { v.curPage() + 1, v.pageCount(), v.pageCount() + v.skippedPagesCount(),
        v.curPageHorizontal() + 1, v.pageCountHorizontal(), v.curPageVertical() + 1, v.pageCountVertical() };
    QString label = controllerText("PageFromPagesLabelFormat");
    // The format may leave numbers out; each place is filled where it is.
    for (int i = 7; i >= 1; --i)
        label.replace(QLatin1Char('%') + QString::number(i), QLocale().toString(numbers[i - 1]));
    return label;
}

void VLPrintPreviewViewController::updatePageNumbersAndNavigationButtons()
{
    m_pageLabel->setText(pageLabelText());
    if (!m_printView)
        return;
    const VLPrintView &v = *m_printView;
    const quint64 lastRaw = v.pageCount() + v.skippedPagesCount();
    m_navigation[0]->setEnabled(v.curPage() > 0);
    m_navigation[1]->setEnabled(v.curPage() > 0);
    m_navigation[2]->setEnabled(v.curPage() + 1 < lastRaw);
    m_navigation[3]->setEnabled(v.curPageVertical() > 0);
    m_navigation[4]->setEnabled(v.curPageVertical() + 1 < v.pageCountVertical());
    m_navigation[5]->setEnabled(v.curPage() + 1 < lastRaw);
}

void VLPrintPreviewViewController::onButtonFirstPageClicked()
{
    if (m_printView)
        m_printView->firstPage();
}

void VLPrintPreviewViewController::onButtonPriorHorizontalPageClicked()
{
    if (m_printView && m_printView->curPage() > 0)
        m_printView->setCurPage(m_printView->curPage() - 1);
}

void VLPrintPreviewViewController::onButtonNextHorizontalPageClicked()
{
    if (m_printView)
        m_printView->setCurPage(m_printView->curPage() + 1);
}

void VLPrintPreviewViewController::onButtonPriorVerticalPageClicked()
{
    if (m_printView)
        m_printView->priorVerticalPage();
}

void VLPrintPreviewViewController::onButtonNextVerticalPageClicked()
{
    if (m_printView)
        m_printView->nextVerticalPage();
}

void VLPrintPreviewViewController::onButtonLastPageClicked()
{
    if (m_printView)
        m_printView->lastPage();
}

// ---- Printing and PDF ----

std::unique_ptr<QPrinter> VLPrintPreviewViewController::makePrinter(const QString &pdfPath) const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The output first: changing it afterwards resets the page's orientation.
    if (!pdfPath.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    }
    // The print system gets vector pages; one unit a point matches the
    // print view's fonts and lengths (see VLPrintPages).
    printer->setResolution(72);
    auto config = printInfo();
    if (!config)
        return printer;
    if (!config->printerName().isEmpty() && !QPrinterInfo::printerInfo(config->printerName()).isNull())
        printer->setPrinterName(config->printerName());
    printer->setFullPage(true);
    printer->setDocName(m_document ? QFileInfo(m_document->fileURL()).completeBaseName() : QString());
    // Size, orientation and margins one by one: the printer takes each where
    // a whole layout at once may be refused against its own margins.
    printer->setPageSize(QPageSize(config->naturalPaperSize(), QPageSize::Point, config->paperName()));
    printer->setPageOrientation(config->paperOrientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(), QPageLayout::Point);
    if (m_printView && m_printView->pageCount() > 0)
        printer->setFromTo(1, int(m_printView->pageCount()));
    return printer;
}

void VLPrintPreviewViewController::onPrintClicked()
{
    if (!m_printView || m_printView->hadError() || m_printView->pageCount() == 0) {
        QApplication::beep();
        return;
    }
    m_printer = makePrinter();
    auto *dialog = new QPrintDialog(m_printer.get(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog->setMinMax(1, int(m_printView->pageCount()));
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        QPrinter &printer = *m_printer;
        quint64 from = 0;
        quint64 to = 0;
        if (dialog->printRange() == QAbstractPrintDialog::PageRange) {
            from = quint64(std::max(1, printer.fromPage()));
            to = quint64(std::max(1, printer.toPage()));
        } else if (dialog->printRange() == QAbstractPrintDialog::CurrentPage && m_printView) {
            from = to = m_printView->currentPageNumber();
        }
        // A print queue gets the pages without translucency, which its
        // PostScript stage would turn into one bitmap a page.
        printTo(printer, printer.resolution() / 72.0, from, to, printer.outputFormat() == QPrinter::NativeFormat);
    });
    dialog->open();
}

bool VLPrintPreviewViewController::printTo(QPagedPaintDevice &device, double dotsPerPoint, quint64 from, quint64 to,
    bool opaque)
{
    return m_printView && VLPrintPages(*m_printView, device, dotsPerPoint, from, to, opaque);
}

bool VLPrintPreviewViewController::exportPdf(VLError *error)
{
    return writePdf(m_urlForExport, error);
}

bool VLPrintPreviewViewController::writePdf(const QString &path, VLError *error)
{
    if (!m_printView) {
        if (error)
            *error = VLFileSaving::notSavedError(path, controllerText("NothingToPrint"));
        return false;
    }
    return VLWritePrintPdf(*m_printView, path, m_document ? QFileInfo(m_document->fileURL()).completeBaseName() : QString(), error);
}
