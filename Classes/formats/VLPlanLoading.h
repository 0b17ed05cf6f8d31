// What a reader does to a plan it fills, and nothing else does: plain changes
// of the plan's counters and collections, without undo, notification or
// recalculation. A reader of a whole file works in a file load (see
// VLProjectLoad), with undo and notifications off; a reader of a part of a
// plan (tasks from a calendar) only records what it passed over.
//
// The plan keeps the data; this accessor, a friend of the plan, reaches it,
// so that the plan's own interface offers none of these to the editing code.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class VLAssignment;
class VLCalendar;
class VLProject;

class VLPlanLoading
{
public:
    explicit VLPlanLoading(VLProject &plan) : m_plan(plan) {}

    // The UID counters: the next UID each allocator hands out. A reader sets
    // them from the file's UIDs (or starts them afresh and lets each UID read
    // move them past it).
    quint64 lastCalendarUID() const;
    quint64 lastTaskUID() const;
    quint64 lastResourceUID() const;
    quint64 lastAssignmentUID() const;
    void setLastCalendarUID(quint64 uid);
    void setLastTaskUID(quint64 uid);
    void setLastResourceUID(quint64 uid);
    void setLastAssignmentUID(quint64 uid);

    // The plan was made from a template.
    bool hasTemplate() const;
    void setHasTemplate(bool hasTemplate);

    void removeAllCalendarsForLoad();
    void appendLoadedCalendar(const std::shared_ptr<VLCalendar> &calendar);
    // The standard calendars of a new project, for a file that brings none.
    void createStandardCalendarsForLoad();
    // The visible rows and the links go; the task list stays as it is.
    void removeTaskRowsAndLinksForLoad();
    void removeAllResourcesForLoad();
    // Room for the expected number of assignments, so that a large list is
    // not copied over and over while it grows.
    void removeAllAssignmentsForLoad(qsizetype expected = 0);
    // Gives back room reserved beyond twice what the list holds.
    void trimAssignmentsAfterLoad();
    // An assignment new to the list, appended without a search for it: a
    // file lists each one once.
    void appendLoadedAssignment(const std::shared_ptr<VLAssignment> &assignment);

    // What an import could not place (records it passed over, with the
    // reason), kept for as long as the opened plan: each recalculation lists
    // the notes among its warnings, on the project's own row. A new or
    // cleared plan has none.
    const QStringList &loadNotes() const;
    void addLoadNote(const QString &note);

private:
    VLProject &m_plan;
};
