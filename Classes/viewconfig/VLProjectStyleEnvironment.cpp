#include "VLProjectStyleEnvironment.h"

#include "VLContentViewDisplayConfig.h"
#include "VLEntryDisplayConfig.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLStyle.h"
#include "VLStyleManager.h"

VLEntryDisplayConfig *VLProjectStyleEnvironment::currentConfig() const
{
    return VLPresentation::of(m_project).currentConfig();
}

VLEntryStylePtr VLProjectStyleEnvironment::styleWithName(const QString &name) const
{
    return VLPresentation::of(m_project).styleManager()->styleWithName(name);
}

QString VLProjectStyleEnvironment::addCustomStyle(const VLEntryStylePtr &style)
{
    const auto whole = std::dynamic_pointer_cast<VLStyle>(style);
    return whole ? VLPresentation::of(m_project).styleManager()->addCustomStyle(whole) : QString();
}

VLEntryStyleEnvironment *VLProjectStyleEnvironment::environmentForProject(VLProject &project)
{
    if (VLEntryStyleEnvironment *installed = VLEntryStyleEnvironment::environmentForDocument(project.document()))
        return installed;
    return VLPresentation::of(project).styleManager()->entryStyleEnvironment();
}

namespace {

QList<VLEntryStylePtr> &projectDraggedStyles()
{
    static QList<VLEntryStylePtr> styles;
    return styles;
}

} // namespace

const QList<VLEntryStylePtr> &VLProjectStyleEnvironment::draggedStyles()
{
    return projectDraggedStyles();
}

void VLProjectStyleEnvironment::setDraggedStyles(const QList<VLEntryStylePtr> &styles)
{
    projectDraggedStyles() = styles;
}
