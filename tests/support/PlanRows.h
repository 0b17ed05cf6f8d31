// The names of the rows a plan shows now, top to bottom.
#pragma once

#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QStringList>

inline QStringList visibleTaskNames(const VLProject &plan)
{
    QStringList names;
    for (const auto &task : plan.visibleTasks())
        names.append(task->name());
    return names;
}
