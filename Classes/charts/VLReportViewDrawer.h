// What draws one report on the report view's page, made by the name the
// report configuration gives. Only the names registered here can be made:
// a stored document cannot name any other class. "VLReportDrawer" draws
// nothing, so its report shows an empty page; drawers of real reports
// register under their own names.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class QPainter;
class QRectF;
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

    using Factory = std::function<std::unique_ptr<VLReportDrawer>(VLReportView *)>;
    // Registers a drawer under its class name.
    static void registerDrawer(const QString &className, Factory factory);
    // A drawer of the class, or none for a name that is not registered.
    static std::unique_ptr<VLReportDrawer> makeDrawer(const QString &className, VLReportView *reportView);

private:
    VLReportView *m_reportView;
};
