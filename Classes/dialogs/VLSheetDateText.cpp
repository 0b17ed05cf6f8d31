#include "VLSheetDateText.h"

#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLICUDateFormat.h"
#include "VLPlanFormatters.h"
#include "VLPlanServices.h"

QString VLSheetDateText(const VLPlanServices *project, qint64 date)
{
    const VLICUDateFormat *formatter = project ? project->formatters().sharedLongDateFormatter() : nullptr;
    return formatter ? formatter->format(dateFromVLDateTime(date)) : dateTimeDescription(date);
}
