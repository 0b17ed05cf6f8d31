// The print view of the report view: one page per sheet of paper, on which
// the report's drawer draws the report into the content rectangle, as it
// does on screen. The report view hands the drawing over as a function, so
// that printing needs nothing of the charts beside it.
#pragma once

#include "VLPrintView.h"

#include <functional>

class VLReportView;
class VLReportViewDisplayConfig;

class VLPrintReportView : public VLPrintView
{
    Q_OBJECT

public:
    using DrawReport = std::function<void(QPainter &painter, const QRectF &rect)>;

    VLPrintReportView(VLReportView *reportView, VLDocument *document, VLReportViewDisplayConfig *displayConfig,
        DrawReport drawReport, QObject *parent = nullptr);
    ~VLPrintReportView() override;

    // Not owned.
    VLReportView *reportView() const { return m_reportView; }
    VLReportViewDisplayConfig *reportViewDisplayConfig() const { return m_displayConfig; }
    std::unique_ptr<VLPrintView> printViewForPrinting() const override;

protected:
    void drawContentInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;

private:
    VLReportView *m_reportView;
    VLReportViewDisplayConfig *m_displayConfig;
    DrawReport m_drawReport;
};
