#include "VLPrintReportView.h"

#include <QtGui/QPainter>

VLPrintReportView::VLPrintReportView(VLReportView *reportView, VLDocument *document,
    VLReportViewDisplayConfig *displayConfig, DrawReport drawReport, QObject *parent)
    : VLPrintView(document, parent)
    , m_reportView(reportView)
    , m_displayConfig(displayConfig)
    , m_drawReport(std::move(drawReport))
{
}

VLPrintReportView::~VLPrintReportView() = default;

std::unique_ptr<VLPrintView> VLPrintReportView::printViewForPrinting() const
{
    auto view = std::make_unique<VLPrintReportView>(m_reportView, document(), m_displayConfig, m_drawReport);
    view->willStartPrintOperation();
    return view;
}

void VLPrintReportView::drawContentInRect(QPainter &painter, const QRectF &rect, quint64, quint64)
{
    if (!m_drawReport)
        return;
    painter.save();
    painter.setClipRect(rect);
    m_drawReport(painter, rect);
    painter.restore();
}
