// Small fixtures for the model tests: a project with its own undo manager and
// a handful of named tasks, and a scripted user that answers scheduling
// questions.
#pragma once

#include "VLCalendar.h"
#include "VLDateTime.h"
#include "VLProject.h"
#include "VLScriptedUserInteraction.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <memory>

// Any object identity serves as the document: the model only posts
// notifications with it and never looks inside.
inline VLDocument *testDocument()
{
    static int token = 0;
    return reinterpret_cast<VLDocument *>(&token);
}

struct TestProject {
    std::unique_ptr<VLUndoManager> undoManager = std::make_unique<VLUndoManager>();
    std::unique_ptr<VLProject> project;

    // A project on the standard calendar with `taskCount` top-level tasks
    // named "Task 1" .. "Task n", IDs 1 .. n, one working day each from the
    // project start.
    explicit TestProject(int taskCount = 0, bool withDocument = true)
    {
        project = std::make_unique<VLProject>(withDocument ? testDocument() : nullptr, undoManager.get());
        for (int i = 1; i <= taskCount; ++i)
            addTask(QStringLiteral("Task %1").arg(i));
    }

    // Appends a top-level task (or a child of parent) and renumbers the IDs.
    VLTask *addTask(const QString &name, VLTask *parent = nullptr, qint64 duration = 480)
    {
        VLTaskPtr task = VLTask::taskWithProject(project.get(), name, project->startDate(), duration);
        project->addTask(task, parent ? parent : project->projectTask());
        project->recalcProjectWithRootTask(nullptr, true);
        return task.get();
    }

    // Closes the undo step being recorded, as returning to the event loop does.
    void endUndoStep() const { undoManager->runLoopPassEnded(); }

    VLTask *task(qint64 taskId) const { return project->taskWithID(taskId); }
    VLProject *operator->() const { return project.get(); }
};

// Installs a scripted user for the lifetime of a test.
struct ScriptedUser {
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent scope { &user };
};

// A style that is only a value: enough to see whether entries copy, merge and
// keep their styles apart.
struct TestStyle : VLEntryStyle {
    explicit TestStyle(int value = 0)
        : value(value)
    {
    }
    std::shared_ptr<VLEntryStyle> copyStyle() const override { return std::make_shared<TestStyle>(value); }
    void updateStyles(const VLEntryStyle &other) override { value = static_cast<const TestStyle &>(other).value; }
    static int valueOf(const VLEntryStylePtr &style) { return style ? static_cast<TestStyle &>(*style).value : -1; }
    int value;
};
