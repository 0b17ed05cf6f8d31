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
    // The plan's fresh start, for the part that is the presentation's: the
    // plan answered as one without views until now.
    plan.attachPresentation(*this);
    clearViewsAndColumns();
    initViewsAndPanels();
}

VLPresentation::~VLPresentation()
{
    m_plan.detachPresentation(*this);
}

VLPresentation *VLPresentation::ofPlan(const VLPlanServices *plan)
{
    return plan ? dynamic_cast<VLPresentation *>(&VLProject::fromPlan(plan)->planPresentation()) : nullptr;
}

VLPresentation &VLPresentation::of(const VLProject &plan)
{
    VLPresentation *presentation = dynamic_cast<VLPresentation *>(&plan.planPresentation());
    if (!presentation)
        qFatal("The plan is shown by no presentation");
    return *presentation;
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
