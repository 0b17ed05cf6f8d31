// A plan's tasks, links and assignments as rows of named fields, for the MPP
// tests that hold a file's import against its XML twin or against the save
// of the same plan by another version.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <map>
#include <set>
#include <string>
#include <vector>

class VLProject;

// Rows by key ("task <ID>", "link <uid>-><uid>", "assignment <task uid>/<resource
// uid>"), each a map of field name to value.
using MppPlanRows = std::map<std::string, std::map<std::string, std::string>>;

// The tasks (but the project's own row) by ID, with the fields every import
// reads.
MppPlanRows mppPlanTasks(const VLProject &project);
// The links by the unique ids of their tasks: type, lag and lag format.
MppPlanRows mppPlanLinks(const VLProject &project);
// The assignments by the unique ids of their task and resource: resource
// name, units, work, actual work, cost, start and finish. The XML import
// numbers resources from 0 where the file starts at 1: `resourceUidShift`
// is added to the resource's unique id.
MppPlanRows mppPlanAssignments(const VLProject &project, qint64 resourceUidShift = 0);
// Tasks, links and assignments in one table.
MppPlanRows mppPlanRows(const VLProject &project, qint64 resourceUidShift = 0);

// Every difference, one line each: "<key> missing", "<key> extra" or
// "<key> <field>: <read> != <other>".
std::vector<std::string> mppPlanDifferences(const MppPlanRows &read, const MppPlanRows &other);

// Opens an MPP or XML file as a user's Open does; false with the reason in
// `failure`.
bool mppPlanOpen(VLProject &project, const QString &path, std::string *failure);

// Expects the differences found to be the known ones: names those found but
// not known, and those known but no longer found.
void mppPlanExpectKnownDifferences(const std::set<std::string> &found, const std::set<std::string> &known);

// A difference that stays, with its reason: the rows of `file` whose key
// starts with `keyPrefix`, on `field` ("missing" and "extra" name rows one
// side lacks), with the values "<read> != <other>" (any when null).
struct MppPlanKnown {
    const char *file;
    const char *keyPrefix;
    const char *field;
    const char *values;
    const char *reason;
};

// Expects every difference found ("<file>: <difference>") to be explained by
// a known one, and every known one still to be found.
void mppPlanExpectExplained(const std::set<std::string> &found, const std::vector<MppPlanKnown> &known);

// Task values by ID, each a map of field name to value.
using MppPlanSchedule = std::map<qint64, std::map<std::string, std::string>>;
// The schedule of a recalculated plan: dates, total slack (minutes) and the
// critical flag of every task, by ID.
MppPlanSchedule mppPlanSchedule(const VLProject &project);
// The same values as Microsoft Project stored them in an XML file.
MppPlanSchedule mppPlanTwinSchedule(const QByteArray &xml);
// Every difference between two tables by ID, one line each: "ID <n> missing",
// "ID <n> extra" or "ID <n> <field>: <read> != <other>".
std::vector<std::string> mppPlanScheduleDifferences(const MppPlanSchedule &read, const MppPlanSchedule &other);
