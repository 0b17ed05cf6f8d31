#include "VLProjectStyleEnvironment.h"

#include "VLContentViewDisplayConfig.h"
#include "VLEntryDisplayConfig.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLStyle.h"
#include "VLStyleManager.h"

#include <QtCore/QHash>

namespace {

// The plans whose style environments live (how many each): the open ones.
// A dragged style names its plan by pointer, which is looked at only while
// it is here.
QHash<const VLProject *, int> &livePlans()
{
    static QHash<const VLProject *, int> plans;
    return plans;
}

bool isOpenPlanStyle(const VLEntryStylePtr &style)
{
    const auto whole = std::dynamic_pointer_cast<VLStyle>(style);
    VLProject *plan = whole ? whole->document() : nullptr;
    if (!plan || !livePlans().contains(plan))
        return false;
    VLStyleManager *styles = VLPresentation::of(*plan).styleManager();
    return styles && styles->styleWithName(whole->key()) == whole;
}

} // namespace

VLProjectStyleEnvironment::VLProjectStyleEnvironment(VLProject &project)
    : m_project(project)
{
    ++livePlans()[&project];
}

VLProjectStyleEnvironment::~VLProjectStyleEnvironment()
{
    if (--livePlans()[&m_project] <= 0)
        livePlans().remove(&m_project);
}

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

VLEntryStylePtr VLProjectStyleEnvironment::draggedStyle() const
{
    const VLEntryStylePtr style = draggedStyles().value(0);
    return isOpenPlanStyle(style) ? style : nullptr;
}

VLEntryStylePtr VLProjectStyleEnvironment::styleForDropOn(VLProject *target, const QByteArray &payload)
{
    const auto *environment
        = target ? dynamic_cast<const VLProjectStyleEnvironment *>(environmentForProject(*target)) : nullptr;
    return environment ? environment->styleForDrop(payload) : nullptr;
}

VLEntryStylePtr VLProjectStyleEnvironment::styleForDrop(const QByteArray &payload) const
{
    const qsizetype bar = payload.indexOf('|');
    if (bar <= 0)
        return nullptr;
    const QString guid = QString::fromUtf8(payload.left(bar));
    const QString key = QString::fromUtf8(payload.mid(bar + 1));
    for (const VLEntryStylePtr &style : draggedStyles()) {
        if (!style || style->key() != key || !isOpenPlanStyle(style))
            continue;
        if (std::static_pointer_cast<VLStyle>(style)->document()->guid() == guid)
            return style;
    }
    return nullptr;
}
