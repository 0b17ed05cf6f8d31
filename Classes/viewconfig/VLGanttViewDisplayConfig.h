// The configuration of the Gantt chart: the task table beside a timescale,
// with the switches of what the bars show.
#pragma once

#include "VLEntryColumnSet.h"
#include "VLTimelineClientDisplayConfig.h"

extern template class VLEntryColumnSet<VLTimelineClientDisplayConfig, VLEntryColumnKind::Task>;

inline const QString VLDisplayConfigDrawsCriticalPathKey = QStringLiteral("VLDisplayConfigDrawsCriticalPath");
inline const QString VLDisplayConfigDrawsProgressKey = QStringLiteral("VLDisplayConfigDrawsProgress");
inline const QString VLDisplayConfigDrawsBaseLineKey = QStringLiteral("VLDisplayConfigDrawsBaseLine");
inline const QString VLDisplayConfigDrawsLinksKey = QStringLiteral("VLDisplayConfigDrawsLinks");

class VLGanttViewDisplayConfig : public VLEntryColumnSet<VLTimelineClientDisplayConfig, VLEntryColumnKind::Task>
{
public:
    VLGanttViewDisplayConfig(const QString &name, VLProject *project);

    QString viewClass() const override { return QStringLiteral("VLContentViewGantt"); }

    // Kept with the view; critical tasks are marked through
    // indicateCriticalTasks, so nothing draws by it and nothing changes it.
    bool drawsCriticalPath() const { return m_drawsCriticalPath; }
    // One undo step each, VLDisplayConfigDidChangedNotification.
    bool drawsProgress() const { return m_drawsProgress; }
    void setDrawsProgress(bool draws);
    bool drawsBaseline() const { return m_drawsBaseline; }
    void setDrawsBaseline(bool draws);
    bool drawsLinks() const { return m_drawsLinks; }
    void setDrawsLinks(bool draws);

    QString archiveClassName() const override { return QStringLiteral("VLGanttViewDisplayConfig"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

protected:
    bool m_drawsCriticalPath = false;
    bool m_drawsProgress = true;
    bool m_drawsBaseline = false;
    bool m_drawsLinks = true;
};
