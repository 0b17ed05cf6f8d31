// INTERIM definitions of three operations that other work on the model
// provides in full: the project's recalculation (scheduling passes), the
// project's link validation and the task's early start. They exist so that
// the link's checked setters, the project's link list and the task record can
// be built and tested now. Each keeps to what its full form is specified to
// answer in the simple cases used today; delete a definition here when its
// full form arrives in the source file its header section names.
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLTask.h"

#include <algorithm>
