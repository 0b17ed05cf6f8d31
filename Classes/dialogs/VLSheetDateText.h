// A date as the sheets quote it in their refusals: the plan's long date
// format, or the plain description without one.
#pragma once

#include <QtGlobal>

class QString;
class VLPlanServices;

QString VLSheetDateText(const VLPlanServices *project, qint64 date);
