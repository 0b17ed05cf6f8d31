// The presentation itself: its making with the plan, and the fresh start of
// its views, columns and window state.
#include "VLPresentation.h"

#include "VLContentViewDisplayConfig.h"
#include "VLGridColumn.h"
#include "VLPrintInfo.h"
#include "VLProject.h"
#include "VLStyleManager.h"
#include "VLUserDefaults.h"

VLPresentation::VLPresentation(VLProject &plan)
    : m_plan(plan)
{
}

VLPresentation::~VLPresentation() = default;

std::unique_ptr<VLPlanPresentation> VLProject::makePresentation(VLProject &plan)
{
    return std::make_unique<VLPresentation>(plan);
}

VLPresentation &VLProject::presentation() const
{
    return static_cast<VLPresentation &>(*m_presentation);
}

VLPresentation *VLPresentation::ofPlan(const VLPlanServices *plan)
{
    return plan ? &VLProject::fromPlan(plan)->presentation() : nullptr;
}

void VLPresentation::clearViewsAndColumns()
{
    m_customViewNames.clear();
    m_viewDisplayConfigs.clear();
    initColumns();
}

void VLPresentation::initViewsAndPanels()
{
    m_currentViewName = VLTaskGanttViewName;
    initStandartViews();

    VLUserDefaults &defaults = VLUserDefaults::standardUserDefaults();
    m_navigationContainerVisible = defaults.boolForKey(VLNavigationContainerVisibleKey);
    m_inspectorContainerVisible = defaults.boolForKey(VLInspectorContainerVisibleKey);
    m_navigationContainerWidth = double(defaults.integerForKey(VLNavigationContainerWidthKey));
    m_inspectorContainerWidth = double(defaults.integerForKey(VLInspectorContainerWidthKey));
}
