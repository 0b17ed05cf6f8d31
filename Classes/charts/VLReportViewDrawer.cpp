#include "VLReportViewDrawer.h"

#include "VLReportView.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

namespace {

struct ReportDrawerRegistry {
    QMutex mutex;
    QHash<QString, VLReportDrawer::Factory> factories;

    ReportDrawerRegistry()
    {
        factories.insert(QStringLiteral("VLReportDrawer"),
            [](VLReportView *view) { return std::make_unique<VLReportDrawer>(view); });
    }
};

ReportDrawerRegistry &reportDrawerRegistry()
{
    static ReportDrawerRegistry registry;
    return registry;
}

} // namespace

VLReportDrawer::VLReportDrawer(VLReportView *reportView)
    : m_reportView(reportView)
    , m_document(reportView ? reportView->document() : nullptr)
{
}

VLReportDrawer::~VLReportDrawer() = default;

void VLReportDrawer::drawReportInRect(QPainter &, const QRectF &)
{
}

void VLReportDrawer::registerDrawer(const QString &className, Factory factory)
{
    ReportDrawerRegistry &registry = reportDrawerRegistry();
    QMutexLocker locker(&registry.mutex);
    registry.factories.insert(className, std::move(factory));
}

std::unique_ptr<VLReportDrawer> VLReportDrawer::makeDrawer(const QString &className, VLReportView *reportView)
{
    Factory factory;
    {
        ReportDrawerRegistry &registry = reportDrawerRegistry();
        QMutexLocker locker(&registry.mutex);
        factory = registry.factories.value(className);
    }
    return factory ? factory(reportView) : nullptr;
}
