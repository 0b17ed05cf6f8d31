// Small fixtures for the model tests: a project with its own undo manager and
// a handful of named tasks, and a scripted user that answers scheduling
// questions.
#pragma once

#include "VLArchiveEncoder.h"
#include "VLCalendar.h"
#include "VLColumnDescription.h"
#include "VLDateTime.h"
#include "VLLink.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLScriptedUserInteraction.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include "VLDocument.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <ostream>

// One working day of the standard calendar, in minutes.
inline constexpr qint64 Day = 480;

// One document for every test project: finished loading, no current view
// unless a test sets one (and takes it away again).
inline VLDocument *testDocument()
{
    static VLDocument document;
    return &document;
}

struct TestProject {
    std::unique_ptr<VLUndoManager> undoManager = std::make_unique<VLUndoManager>();
    std::unique_ptr<VLProject> project;
    // Shows the plan as a document's does; made after it and gone before it.
    std::unique_ptr<VLPresentation> presentation;

    // A project on the standard calendar with `taskCount` top-level tasks
    // named "Task 1" .. "Task n", IDs 1 .. n, one working day each from the
    // project start.
    explicit TestProject(int taskCount = 0, bool withDocument = true)
    {
        project = std::make_unique<VLProject>(withDocument ? testDocument() : nullptr, undoManager.get());
        presentation = std::make_unique<VLPresentation>(*project);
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

    // Registers a task or resource custom column of the identifier and cell
    // type, as pasted values that bring their column do.
    std::shared_ptr<VLColumnDescription> addCustomColumn(const QString &identifier, qint32 cellType) const
    {
        const auto column = VLColumnDescription::customColumn(identifier, QStringLiteral("Custom"), 100, 20,
            VLColumnDescription::standardMaximumWidth, 100, 0, 0, cellType);
        return identifier.startsWith(VLTaskCustomColumnIdentifierPrefix)
            ? VLPresentation::of(*project).addTaskCustomColumn(column)
            : VLPresentation::of(*project).addResourceCustomColumn(column);
    }

    // Closes the undo step being recorded, as returning to the event loop does.
    void endUndoStep() const { undoManager->runLoopPassEnded(); }

    VLTask *task(qint64 taskId) const { return project->outline().taskWithID(taskId); }
    VLProject *operator->() const { return project.get(); }
    VLProject &operator*() const { return *project; }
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

// What undo must bring back of a project's tasks and links: every task (in
// outline order) and every link (in list order) in one keyed archive, and the
// tree, the rows and the three link memberships as text, since the archive
// holds those by reference. Two snapshots are equal when the state is.
struct ProjectSnapshot {
    QByteArray archive;
    QString structure;
    bool operator==(const ProjectSnapshot &other) const
    {
        return archive == other.archive && structure == other.structure;
    }
    friend std::ostream &operator<<(std::ostream &out, const ProjectSnapshot &snapshot)
    {
        return out << snapshot.archive.size() << " archived bytes\n" << qPrintable(snapshot.structure);
    }
};

// A new task has no resume date until a scheduling pass first moves it; a
// command and its undo then leave the date a pass gives. Settle it first so
// that snapshots compare the effect of the command alone.
inline void settleResumeDates(const VLProject &project)
{
    for (const VLTaskPtr &task : project.tasks()) {
        if (task->resume() == 0 && task->percentComplete() == 0)
            task->setResume(task->start());
    }
}

inline ProjectSnapshot projectSnapshot(const VLProject &project)
{
    const auto uidOf = [](const VLTask *task) { return task ? QString::number(task->uid()) : QStringLiteral("-"); };
    const auto linkGuids = [](const VLLinkList &links) {
        QStringList guids;
        for (const auto &link : links)
            guids.append(link->guid());
        return guids.join(u',');
    };
    ProjectSnapshot snapshot;
    QVariantList objects;
    QStringList lines;
    for (const VLTaskPtr &task : project.tasks()) {
        objects.append(VLCoding::toVariant(task));
        QStringList children;
        for (const VLTaskPtr &child : task->childTasks())
            children.append(uidOf(child.get()));
        lines.append(QStringLiteral("task %1 id %2 parent %3 children [%4] level %5 number %6 preds [%7] succs [%8]")
                         .arg(uidOf(task.get()))
                         .arg(task->taskId())
                         .arg(uidOf(task->summaryTask()), children.join(u','))
                         .arg(task->outlineLevel())
                         .arg(task->outlineNumber(), linkGuids(task->predecessorLinks()),
                             linkGuids(task->successorLinks())));
    }
    for (const auto &link : project.links()) {
        objects.append(VLCoding::toVariant(link));
        lines.append(QStringLiteral("link %1 %2 -> %3 type %4 lag %5")
                         .arg(link->guid(), uidOf(link->predecessor()), uidOf(link->successor()))
                         .arg(qint32(link->type()))
                         .arg(link->lag()));
    }
    QStringList rows;
    for (const VLTaskPtr &task : project.visibleTasks())
        rows.append(uidOf(task.get()));
    lines.append(QStringLiteral("rows [%1]").arg(rows.join(u',')));
    snapshot.archive = VLArchiveEncoder::archivedDataWithRootObject(QVariant(objects));
    snapshot.structure = lines.join(u'\n');
    return snapshot;
}

// Records the notifications of the given names that the test document posts.
struct NotificationRecorder {
    explicit NotificationRecorder(const QStringList &names)
    {
        for (const QString &name : names) {
            tokens.append(VLNotificationCenter::defaultCenter().addObserver(
                name, testDocument(), [this](const VLNotification &notification) { posted.append(notification); }));
        }
    }
    ~NotificationRecorder()
    {
        for (const VLNotificationObserverToken token : std::as_const(tokens))
            VLNotificationCenter::defaultCenter().removeObserver(token);
    }
    NotificationRecorder(const NotificationRecorder &) = delete;
    NotificationRecorder &operator=(const NotificationRecorder &) = delete;

    int count(const QString &name) const
    {
        return int(std::count_if(
            posted.cbegin(), posted.cend(), [&name](const VLNotification &posted) { return posted.name == name; }));
    }

    QList<VLNotificationObserverToken> tokens;
    QList<VLNotification> posted;
};
