#pragma once

#include "VLTask.h"

#include <vector>

// Walks the outline below a task as a recursion over the child lists would:
// each child in turn, its own branch to the end before the next sibling, but
// on a list of its own instead of the call stack, for an outline may be
// thousands of levels deep. children(task) gives a task's children in the
// order to take them (a copy, so the walk is not upset when a list changes
// under it); enter(parent, child) does the work of one child and answers
// whether to go on into the child's children.
template<class Children, class Enter> void walkOutlineBelow(const VLTask *top, Children children, Enter enter)
{
    struct Level {
        const VLTask *parent;
        VLTaskList children;
        qsizetype next;
    };
    VLTaskList topChildren = children(*top);
    // Most tasks have no children: no list of levels for them.
    if (topChildren.isEmpty())
        return;
    std::vector<Level> levels;
    levels.push_back({ top, std::move(topChildren), 0 });
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next >= level.children.size()) {
            levels.pop_back();
            continue;
        }
        const VLTask *parent = level.parent;
        const VLTaskPtr child = level.children.at(level.next++);
        if (child && enter(*parent, *child))
            levels.push_back({ child.get(), children(*child), 0 });
    }
}

// The same over the child lists as they stand.
template<class Enter> void walkOutlineBelow(const VLTask *top, Enter enter)
{
    walkOutlineBelow(top, [](const VLTask &task) { return task.childTasks(); }, enter);
}

// The number of tasks below a task, at every level.
inline qint64 descendantCount(const VLTask *task)
{
    qint64 count = 0;
    walkOutlineBelow(task, [&count](const VLTask &, const VLTask &) {
        ++count;
        return true;
    });
    return count;
}
