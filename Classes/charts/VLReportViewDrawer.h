// What draws one report on the report view's page, made by the name the
// report configuration gives. Only the names registered here can be made:
// a stored document cannot name any other class. "VLReportDrawer" draws
// nothing, so its report shows an empty page; drawers of real reports
// register under their own names.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QPainter;
class QRectF;
class VLDocument;
class VLReportView;

class VLReportDrawer
{
public:
    explicit VLReportDrawer(VLReportView *reportView);
    virtual ~VLReportDrawer();

    VLReportView *reportView() const { return m_reportView; }
    // Draws the report on the page (the scaled page's rectangle); the
    // painter is clipped to the page.
    virtual void drawReportInRect(QPainter &painter, const QRectF &page);
    // The parts a report is made of, for the drawers of real reports; none
    // draws anything here.
    virtual void drawTableHeaderWithColumns(QPainter &, const QStringList &, const QRectF &) {}
    virtual void drawTableRowWithColumns(QPainter &, const QVariantList &, const QRectF &) {}
    virtual void drawPieChartWithData(QPainter &, const QVariantList &, const QRectF &) {}
    virtual void drawBarChartWithData(QPainter &, const QVariantList &, const QRectF &) {}
    virtual void drawLineChartWithData(QPainter &, const QVariantList &, const QRectF &) {}

    // The report view's document (not owned), the drawing scale and the
    // paper orientation (0 portrait, 1 landscape) the report is laid out for.
    VLDocument *document() const { return m_document; }
    void setDocument(VLDocument *document) { m_document = document; }
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }
    qint64 paperOrientation() const { return m_paperOrientation; }
    void setPaperOrientation(qint64 orientation) { m_paperOrientation = orientation; }

    using Factory = std::function<std::unique_ptr<VLReportDrawer>(VLReportView *)>;
    // Registers a drawer under its class name.
    static void registerDrawer(const QString &className, Factory factory);
    // A drawer of the class, or none for a name that is not registered.
    static std::unique_ptr<VLReportDrawer> makeDrawer(const QString &className, VLReportView *reportView);

private:
    VLReportView *m_reportView;
    VLDocument *m_document = nullptr;
    double m_scaleFactor = 1;
    qint64 m_paperOrientation = 0;
};
