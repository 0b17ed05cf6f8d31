#include "VLReportViewContentView.h"

#include "VLContentViewDisplayConfig.h"
#include "VLEntry.h"
#include "VLImageExportView.h"
#include "VLMiniToolbarView.h"
#include "VLPrintReportView.h"
#include "VLReportViewDrawer.h"
#include "VLReportView.h"
#include "VLReportViewDisplayConfig.h"
#include "VLScrollView.h"

#include <QtGui/QResizeEvent>

VLContentViewReportView::VLContentViewReportView(
    const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config, QWidget *parent)
    : VLContentView(frame, document, config)
    , m_reportView(new VLReportView)
    , m_scrollViewReport(new VLScrollView(this))
{
    setParent(parent);
    // 1. The page with its mini toolbar in the strip at the top.
    m_reportView->setContentView(this);
    VLMiniToolbarView *toolbar = m_reportView->toolbarView();
    toolbar->setParent(this);
    toolbar->setGeometry(0, 0, width(), VLMiniToolbarView::barHeight());
    // 2. The scroll view below it, with both scroll bars, showing the page.
    m_scrollViewReport->setGeometry(contentRect());
    m_scrollViewReport->setHasVerticalScroller(true);
    m_scrollViewReport->setHasHorizontalScroller(true);
    m_scrollViewReport->setDocumentView(m_reportView);
    // 3. The page follows the document and is the active part.
    m_reportView->setDocument(document);
    if (!m_reportView->displayConfig()) {
        if (auto *report = dynamic_cast<VLReportViewDisplayConfig *>(config))
            m_reportView->setDisplayConfig(report);
    }
    setActiveView(m_reportView);
}

VLContentViewReportView::~VLContentViewReportView()
{
    m_reportView->setDocument(nullptr);
}

VLContentClientView *VLContentViewReportView::leftView() const
{
    return m_reportView;
}

void VLContentViewReportView::resizeEvent(QResizeEvent *event)
{
    VLContentView::resizeEvent(event);
    m_reportView->toolbarView()->setGeometry(0, 0, width(), VLMiniToolbarView::barHeight());
    m_scrollViewReport->setGeometry(contentRect());
}

void VLContentViewReportView::setScaleFactor(double factor)
{
    VLContentView::setScaleFactor(factor);
    m_reportView->setScaleFactor(factor);
}

void VLContentViewReportView::documentDidFinishLoading()
{
    m_reportView->documentDidFinishLoading();
    if (isVisible())
        m_reportView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewReportView::viewWillShow()
{
    m_reportView->viewWillShow();
}

void VLContentViewReportView::viewDidShow()
{
    m_reportView->viewDidShow();
    if (isVisible())
        m_reportView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewReportView::viewWillHide()
{
    m_reportView->viewWillHide();
}

void VLContentViewReportView::willShowPrintPreview()
{
    m_reportView->willShowPrintPreview();
}

QVariantMap VLContentViewReportView::viewState() const
{
    QVariantMap state;
    if (displayConfig())
        state.insert(VLViewNameKey, displayConfig()->name());
    return state;
}

QImage VLContentViewReportView::imageRepresentationWithMaxSize(const QSizeF &maxSize)
{
    VLWidgetImageExportSource page(m_reportView);
    VLImageExportView exportView(nullptr, nullptr, nullptr, &page, maxSize);
    return exportView.imageRepresentation();
}

QByteArray VLContentViewReportView::pdfRepresentation()
{
    VLWidgetImageExportSource page(m_reportView);
    VLImageExportView exportView(nullptr, nullptr, nullptr, &page, QSizeF());
    return exportView.pdfRepresentation();
}

std::unique_ptr<VLPrintView> VLContentViewReportView::printView()
{
    QPointer<VLReportView> report = m_reportView;
    auto *config = dynamic_cast<VLReportViewDisplayConfig *>(displayConfig());
    return std::make_unique<VLPrintReportView>(m_reportView, document(), config,
        [report](QPainter &painter, const QRectF &rect) {
            // The drawer of the report the view shows when the page prints;
            // a view gone by then prints an empty page.
            if (VLReportDrawer *drawer = report ? report->currentDrawer() : nullptr)
                drawer->drawReportInRect(painter, rect);
        });
}
