// The generated plans of the scheduling benchmarks: every tenth task a
// summary of the nine after it, about 1.5 links per task (a chain plus random
// links back up to 50 tasks), a fifth of the links with lags, on the standard
// calendar with a holiday every 30 days. Shared by the benchmark programs.
#pragma once

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>
#include <unistd.h>

inline double residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Heap bytes in use, small blocks and mapped large ones alike: unlike the
// resident size it also counts what lands on pages that an earlier run freed.
inline double allocatedBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

struct GeneratedPlan {
    VLUndoManager undoManager;
    std::unique_ptr<VLProject> project;
    // Shows the plan as an open document's does.
    std::unique_ptr<VLPresentation> presentation;
    QList<VLTask *> tasks;
    double bytesPerTask = 0;
    double allocatedBytesPerTask = 0;

    explicit GeneratedPlan(qint64 count)
    {
        const double before = residentBytes();
        const double allocatedBefore = allocatedBytes();
        project = std::make_unique<VLProject>(nullptr, &undoManager);
        presentation = std::make_unique<VLPresentation>(*project);
        tasks = populate(*project, count);
        bytesPerTask = (residentBytes() - before) / double(count);
        allocatedBytesPerTask = (allocatedBytes() - allocatedBefore) / double(count);
    }

    // Fills an empty plan (a document's, say) with the generated tasks and
    // links, recalculated; answers the tasks in order.
    static QList<VLTask *> populate(VLProject &project, qint64 count)
    {
        QList<VLTask *> tasks;
        VLCalendar *calendar = project.projectCalendar();
        const VLDateTime first = stripTime(project.startDate());
        for (qint64 day = 3; day < 3650 * 4; day += 30) {
            VLCalendarWeekday holiday(first + day * 1440, first + day * 1440, 0, false);
            calendar->addException(holiday);
        }
        std::mt19937 random(7);
        VLTask *summary = nullptr;
        project.modes().setMultipleLinks(true);
        for (qint64 i = 0; i < count; ++i) {
            VLTaskPtr task = VLTask::taskWithProject(
                &project, QStringLiteral("T%1").arg(i), project.startDate(), 480 * (1 + qint64(random() % 5)));
            const bool isSummary = i % 10 == 0;
            project.addTask(task, isSummary || !summary ? project.projectTask() : summary);
            if (isSummary)
                summary = task.get();
            tasks.append(task.get());
            if (isSummary || i < 2)
                continue;
            const auto link = [&](VLTask *predecessor) {
                if (predecessor->summary() || predecessor == task.get())
                    return;
                auto made = std::make_shared<VLLink>(&project, predecessor, task.get(), VLLinkType::FinishToStart);
                if (random() % 5 == 0) {
                    made->setLagFormat(random() % 2 ? VLDurationFormat::Days : VLDurationFormat::ElapsedDays);
                    made->setLag(qint64(random() % 960) - 240);
                }
                project.addLink(made, VLChange::None);
            };
            link(tasks.at(i - 1));
            if (random() % 2 == 0)
                link(tasks.at(std::max<qint64>(1, i - 1 - qint64(random() % 50))));
        }
        project.modes().setMultipleLinks(false);
        project.recalcProjectWithRootTask(nullptr, true);
        return tasks;
    }
};
