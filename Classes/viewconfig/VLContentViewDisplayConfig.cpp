#include "VLContentViewDisplayConfig.h"

#include "VLFilterDescription.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLUndoManager.h"

VLContentViewDisplayConfig::VLContentViewDisplayConfig(const QString &name, VLProject *project)
    : m_project(project)
    , m_name(name)
    , m_standardViewName(name)
{
}

VLContentViewDisplayConfig::~VLContentViewDisplayConfig() = default;

VLDocument *VLContentViewDisplayConfig::document() const
{
    return m_project ? m_project->document() : nullptr;
}

void VLContentViewDisplayConfig::setCurrentFilterName(const QString &name)
{
    // Everything the configuration asks of the project goes through the
    // document: while a file is being built into a project without one,
    // nothing is recorded, re-applied or posted.
    VLUndoManager *undoManager = m_project ? m_project->documentUndoManager() : nullptr;
    if (m_registerUndo && undoManager) {
        const QString former = m_currentFilterName;
        undoManager->registerUndo(this, guardedUndoStep([this, former]() { _setCurrentFilterName(former); }));
        undoManager->setActionName(VLLocalizedString(
            QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeCurrentFilter")));
    }
    m_currentFilterName = name;
    if (m_notify && document()) {
        m_project->currentFilterDidChange();
        postCurrentFilterDidChange();
    }
}

void VLContentViewDisplayConfig::_setCurrentFilterName(const QString &name)
{
    if (VLUndoManager *undoManager = m_project ? m_project->documentUndoManager() : nullptr) {
        const QString current = m_currentFilterName;
        undoManager->registerUndo(this, guardedUndoStep([this, current]() { _setCurrentFilterName(current); }));
    }
    m_currentFilterName = name;
    if (document()) {
        m_project->currentFilterDidChange();
        postCurrentFilterDidChange();
    }
}

void VLContentViewDisplayConfig::setShowsProjectSummary(bool shows)
{
    if (shows == m_showsProjectSummary)
        return;
    VLUndoManager *undoManager = m_project ? m_project->documentUndoManager() : nullptr;
    if (m_registerUndo && undoManager) {
        undoManager->registerUndo(this, guardedUndoStep([this, shows]() { setShowsProjectSummary(!shows); }));
        undoManager->setActionName(VLLocalizedString(
            QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionToggleProjectSummary")));
    }
    m_showsProjectSummary = shows;
    if (!document())
        return;
    m_project->applyTaskFilter();
    if (m_notify)
        postCurrentFilterDidChange();
}

void VLContentViewDisplayConfig::postCurrentFilterDidChange()
{
    m_project->postDocumentNotification(VLCurrentFilterDidChangeNotification,
        { { VLDisplayConfigKey, QVariant::fromValue(static_cast<VLContentViewDisplayConfig *>(this)) } });
}

void VLContentViewDisplayConfig::setOrderByColumnNames(const QStringList &order)
{
    m_orderByColumnNames = order;
    if (!document())
        return;
    if (filterType() == VLFilterDescription::TaskFilter)
        m_project->taskOrderDidChange();
    else if (filterType() == VLFilterDescription::ResourceFilter)
        m_project->resourceOrderDidChange();
}
