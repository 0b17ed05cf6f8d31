#include "VLStyleKeys.h"

#include "VLAssignmentColumns.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTask.h"

QStringList standardStyleKeys()
{
    return { VLTaskTypeNormalKey, VLTaskTypeMilestoneKey, VLTaskTypeSummaryKey, VLTaskTypeProjectSummaryKey,
        VLResourceTypeMaterialKey, VLResourceTypeWorkKey, VLResourceTypeCostKey, VLAssignmentTypeKey,
        VLHeaderStyleTypeKey, VLSummaryTitleStyleTypeKey, VLSummaryLabelStyleTypeKey, VLTaskAssignmentsStyleTypeKey,
        VLResourceAssignmentsStyleTypeKey };
}

bool isCustomStyleKey(const QString &key)
{
    return key.contains(VLCustomStyleKeyPrefix);
}

QString newCustomStyleKey()
{
    return VLCustomStyleKeyPrefix + uuidString();
}
