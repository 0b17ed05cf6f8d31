// Calendar files as the two user actions take them: the task import of the
// format found in the registry, whose tasks are copied into a plan and
// recalculated, and the holiday reading into the plan's calendar. A file the
// reader refuses must leave an error with a reason; what it read must be
// sorted by start and pinned there.
#include "FuzzSupport.h"

#include "VLCalendar.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLICalHolidayParser.h"
#include "VLICalendarFormat.h"
#include "VLProject.h"
#include "VLTask.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *format = dynamic_cast<const VLICalendarFormat *>(
        VLFileFormatRegistry::shared().formatForTypeIdentifier(VLICalendarType));
    if (!format)
        abort();
    const QByteArray bytes = VLFuzz::bytes(data, size);
    VLFuzz::SmallPlan plan;
    VLError error;
    const QList<std::shared_ptr<VLTask>> tasks = format->readTasks(plan.project, bytes, &error);
    if (!error.isNull() && error.failureReason().isEmpty()) {
        fprintf(stderr, "refused without a reason\n");
        abort();
    }
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const VLTask &task = *tasks.at(i);
        if (task.constraintType() != VLConstraintType::MustStartOn || task.constraintDate() != task.start()
            || (i > 0 && error.isNull() && tasks.at(i - 1)->start() > task.start())) {
            fprintf(stderr, "task %lld not pinned at its start in order\n", static_cast<long long>(i));
            abort();
        }
    }
    if (!tasks.isEmpty()) {
        plan.project.copyTasks(tasks, 1);
        plan.project.recalcProjectWithRootTask(nullptr, true);
    }
    VLError holidayError;
    if (!VLICalHolidayParser::addHolidaysToCalendar(
            *plan.project.projectCalendar(), plan.project.startDate(), { bytes }, &holidayError)
        && holidayError.failureReason().isEmpty()) {
        fprintf(stderr, "holidays refused without a reason\n");
        abort();
    }
    return 0;
}
