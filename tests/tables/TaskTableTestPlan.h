// The entry tables on the tests' own plan (FixturePlan.h), opened as an
// imported file is, each table in a scroll view shown offscreen as a window
// shows it, with a scripted user who answers every question with its first
// option.
#pragma once

#include "FixturePlan.h"
#include "VLError.h"
#include "VLGridViewDisplayConfig.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLResourcesView.h"
#include "VLScriptedUserInteraction.h"
#include "VLScrollView.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTasksView.h"
#include "VLTasksAssignmentsView.h"
#include "VLAssignment.h"
#include "VLResourceAssignmentsView.h"
#include "VLUsageViewDisplayConfig.h"
#include "VLUndoManager.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtCore/QMimeData>

#include <memory>

template<class Table> struct EntryTableTestPlan {
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent installed { &user };
    VLPlanDocument document;
    VLUndoManager &undoManager = document.undoManager();
    VLProject *const project = &document.plan();
    VLScrollView scrollView;
    Table *table = new Table;
    bool loaded = false;

    explicit EntryTableTestPlan(const QString &viewName)
    {
        user.setDefaultAnswer({ true, 0, false });
        VLError error;
        loaded = VLProjectFiles::loadXMLFile(*project, fixturePlanXML(), &error);
        VLPresentation::of(*project).setCurrentViewName(viewName);
        table->createEdgeViews();
        table->setDocument(&document);
        table->documentDidFinishLoading();
        scrollView.resize(900, 500);
        scrollView.setDocumentView(table);
        scrollView.show();
        table->setFocus();
        undoManager.runLoopPassEnded();
    }
    // Ends the event-loop pass: what was registered since is one undo step.
    void endOfEvent() { undoManager.runLoopPassEnded(); }
    void undo()
    {
        endOfEvent();
        undoManager.undo();
    }
    qint64 column(const QString &identifier) const
    {
        const QString alternative = identifier == VLTaskName ? VLTaskNameForDisclosure
            : identifier == VLTaskDuration                   ? VLTaskDurationString
                                                             : identifier;
        const qint64 found = table->indexOfColumnWithIdentifier(identifier);
        return found != VLGridNotFound ? found : table->indexOfColumnWithIdentifier(alternative);
    }
    void selectRows(std::initializer_list<qint64> rows)
    {
        table->unselectAll();
        for (const qint64 row : rows)
            table->selectRow(row, true);
    }
    // The field editor of the running edit.
    QWidget *editor() const
    {
        for (QWidget *child : table->template findChildren<QWidget *>()) {
            if (child->isVisible() && (child->inherits("QTextEdit") || child->inherits("QPlainTextEdit")))
                return child;
        }
        return nullptr;
    }
    static void setClipboardText(const QString &text)
    {
        auto *data = new QMimeData;
        data->setData(VLTabularTextPBoardType, text.toUtf8());
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

struct TaskTableTestPlan : EntryTableTestPlan<VLTasksView> {
    TaskTableTestPlan()
        : EntryTableTestPlan(VLTaskSheetViewName)
    {
    }
    qint64 rowOfTask(const QString &name) const
    {
        for (qint64 row = 0; row < table->entryCount(); ++row) {
            if (VLTask *task = table->taskAtRow(row); task && task->name() == name)
                return row;
        }
        return VLGridNotFound;
    }
    VLTask *task(const QString &name) const
    {
        const qint64 row = rowOfTask(name);
        return row == VLGridNotFound ? nullptr : table->taskAtRow(row);
    }
    // The names of the table's rows with entries, in order.
    QStringList rowNames() const
    {
        QStringList names;
        for (qint64 row = 0; row < table->entryCount(); ++row)
            names.append(table->taskAtRow(row) ? table->taskAtRow(row)->name() : QStringLiteral("<none>"));
        return names;
    }
    QStringList visibleNames() const
    {
        QStringList names;
        for (const auto &task : project->visibleTasks())
            names.append(task->name());
        return names;
    }
};

struct ResourceTableTestPlan : EntryTableTestPlan<VLResourcesView> {
    ResourceTableTestPlan()
        : EntryTableTestPlan(VLResourceSheetViewName)
    {
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (qint64 row = 0; row < table->entryCount(); ++row)
            names.append(table->resourceAtRow(row) ? table->resourceAtRow(row)->name() : QStringLiteral("<none>"));
        return names;
    }
    qint64 rowOfResource(const QString &name) const { return rowNames().indexOf(name); }
};

// The usage tables: a task or resource row shows its name, an assignment
// row "task: resource".
template<class Table> inline QString usageRowName(const Table &table, qint64 row)
{
    VLEntry *entry = table.entryAtIndex(row);
    if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
        return QStringLiteral("%1: %2").arg(assignment->task()->name(), assignment->resource()->name());
    if (auto *task = dynamic_cast<VLTask *>(entry))
        return task->name();
    if (auto *resource = dynamic_cast<VLResource *>(entry))
        return resource->name();
    return QStringLiteral("<none>");
}

template<class Table> struct UsageTablePlan : EntryTableTestPlan<Table> {
    using EntryTableTestPlan<Table>::EntryTableTestPlan;
    QStringList rowNames() const
    {
        QStringList names;
        for (qint64 row = 0; row < this->table->entryCount(); ++row)
            names.append(usageRowName(*this->table, row));
        return names;
    }
    qint64 rowOf(const QString &name) const { return rowNames().indexOf(name); }
    VLUsageViewDisplayConfig *config() const
    {
        return dynamic_cast<VLUsageViewDisplayConfig *>(this->table->displayConfig());
    }
};

struct TaskUsagePlan : UsageTablePlan<VLTasksAssignmentsView> {
    TaskUsagePlan()
        : UsageTablePlan(VLTaskUsageViewName)
    {
    }
    qint64 planRowOf(const QString &name) const
    {
        for (qint64 row = 0; row < project->visibleTasks().size(); ++row) {
            if (project->visibleTasks().at(row)->name() == name)
                return row;
        }
        return -1;
    }
    VLTask *task(const QString &name) const { return table->taskAtRow(rowOf(name)); }
};

struct ResourceUsagePlan : UsageTablePlan<VLResourceAssignmentsView> {
    ResourceUsagePlan()
        : UsageTablePlan(VLResourceUsageViewName)
    {
    }
};
