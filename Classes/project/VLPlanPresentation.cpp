// The presentation of a plan that no document shows.
#include "VLPlanPresentation.h"

namespace
{

class VLNoPresentation final : public VLPlanPresentation
{
public:
    void clearViewsAndColumns() override { }
    void initViewsAndPanels() override { }
    QString currentViewName() const override { return QString(); }
    VLFilterType currentViewFilterType() const override { return VLNoFilterType; }
    QString currentFilterName() const override { return QString(); }
    void clearCurrentFilterNameQuietly() override { }
    std::optional<bool> currentViewShowsProjectSummary() const override { return std::nullopt; }
    void setCurrentViewShowsProjectSummaryQuietly(bool) override { }
    QStringList currentViewOrder() const override { return {}; }
    void clearOrderBy() override { }
    qint32 customColumnCellType(const QString &) const override { return -1; }
    VLEntryStyleEnvironment *entryStyleEnvironment() override { return nullptr; }
    void checkSummaryGraphsForTaskDeletion(VLTask *, VLTaskUndoDictionary &) override { }
    void checkResourceUsageGraphsForResourceDeletion(VLResource *, VLResourceUndoDictionary &) override { }
    void putBackSummaryGraphs(const QList<VLSummaryGraphRecord> &) override { }
    void postSummaryGraphCountChangeIfShown(bool) const override { }
    void updateSummaryGraphs() override { }
    void updateTimelineRangeAndNotifiy(bool) override { }
    void notifyTimelineRangeUpdate() override { }
};

} // namespace

VLPlanPresentation &VLPlanPresentation::none()
{
    // Stateless, so one instance serves every plan on every thread.
    static VLNoPresentation presentation;
    return presentation;
}
