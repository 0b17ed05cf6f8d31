// The content view of a report configuration: the report page (VLReportView)
// in a scroll view below its mini toolbar. It is shown for a report
// configuration stored with a document; its view state names only the view.
#pragma once

#include "VLContentView.h"

class VLReportView;
class VLScrollView;

class VLContentViewReportView : public VLContentView
{
public:
    VLContentViewReportView(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
        QWidget *parent = nullptr);
    ~VLContentViewReportView() override;

    QString viewName() const override { return QStringLiteral("VLReportView"); }
    VLReportView *reportView() const { return m_reportView; }
    VLScrollView *scrollViewReport() const { return m_scrollViewReport; }
    VLContentClientView *leftView() const override;

    void setScaleFactor(double factor) override;
    void documentDidFinishLoading() override;
    void viewWillShow() override;
    void viewDidShow() override;
    void viewWillHide() override;
    void willShowPrintPreview() override;
    // A report print whose pages the report's drawer draws.
    std::unique_ptr<VLPrintView> printView() override;
    // "VLViewName" alone; restoring keeps nothing.
    QVariantMap viewState() const override;
    void setViewState(const QVariantMap &) override { }
    // The page as it shows, whole.
    QImage imageRepresentationWithMaxSize(const QSizeF &maxSize) override;
    QByteArray pdfRepresentation() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    VLReportView *m_reportView;
    VLScrollView *m_scrollViewReport;
};
