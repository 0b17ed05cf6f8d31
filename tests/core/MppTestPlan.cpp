#include "MppTestPlan.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace {

std::string mppPlanDate(VLDateTime date)
{
    return date == nullDate ? std::string("-") : std::to_string(date);
}

// Hundredths, rounded: enough for minutes of work, units and money.
std::string mppPlanNumber(double value)
{
    return std::to_string(std::llround(value * 100.0));
}

} // namespace

MppPlanRows mppPlanTasks(const VLProject &project)
{
    MppPlanRows rows;
    for (const auto &task : project.tasks()) {
        if (task.get() == project.projectTask())
            continue;
        auto &fields = rows["task " + std::to_string(task->taskId())];
        fields["uid"] = std::to_string(task->uid());
        fields["name"] = task->name().toStdString();
        fields["parent"] = task->summaryTask() && task->summaryTask() != project.projectTask()
            ? std::to_string(task->summaryTask()->uid())
            : std::string("-");
        fields["outline level"] = std::to_string(task->outlineLevel());
        fields["summary"] = std::to_string(task->summary());
        fields["null"] = std::to_string(task->isNull());
        fields["milestone"] = std::to_string(task->milestone());
        fields["duration"] = std::to_string(task->duration());
        fields["duration format"] = std::to_string(qint32(task->durationFormat()));
        fields["start"] = mppPlanDate(task->start());
        fields["finish"] = mppPlanDate(task->finish());
        fields["percent complete"] = std::to_string(task->percentComplete());
        fields["work"] = mppPlanNumber(task->work());
        fields["actual work"] = mppPlanNumber(task->actualWork());
        fields["cost"] = mppPlanNumber(task->cost());
        fields["task type"] = std::to_string(qint32(task->taskType()));
        fields["effort driven"] = std::to_string(task->effortDriven());
        fields["priority"] = std::to_string(task->priority());
    }
    return rows;
}

MppPlanRows mppPlanLinks(const VLProject &project)
{
    MppPlanRows rows;
    for (const auto &link : project.links()) {
        auto &fields = rows["link " + std::to_string(link->predecessor()->uid()) + "->"
                            + std::to_string(link->successor()->uid())];
        fields["type"] = std::to_string(qint32(link->type()));
        fields["lag"] = std::to_string(link->lag());
        fields["lag format"] = std::to_string(qint32(link->lagFormat()));
    }
    return rows;
}

MppPlanRows mppPlanAssignments(const VLProject &project, qint64 resourceUidShift)
{
    MppPlanRows rows;
    for (const auto &assignment : project.assignments()) {
        const VLResource *resource = assignment->resource();
        const std::string key = "assignment " + std::to_string(assignment->task()->uid()) + "/"
            + (resource ? std::to_string(qint64(resource->uid()) + resourceUidShift) : std::string("-"));
        auto &fields = rows[key];
        fields["resource"] = resource ? resource->name().toStdString() : std::string("-");
        fields["units"] = mppPlanNumber(assignment->units());
        fields["work"] = mppPlanNumber(assignment->work());
        fields["actual work"] = mppPlanNumber(assignment->actualWork());
        fields["cost"] = mppPlanNumber(assignment->cost());
        fields["start"] = mppPlanDate(assignment->start());
        fields["finish"] = mppPlanDate(assignment->finish());
    }
    return rows;
}

MppPlanRows mppPlanRows(const VLProject &project, qint64 resourceUidShift)
{
    MppPlanRows rows = mppPlanTasks(project);
    rows.merge(mppPlanLinks(project));
    rows.merge(mppPlanAssignments(project, resourceUidShift));
    return rows;
}

std::vector<std::string> mppPlanDifferences(const MppPlanRows &read, const MppPlanRows &other)
{
    std::vector<std::string> differences;
    for (const auto &[key, fields] : other) {
        const auto found = read.find(key);
        if (found == read.end()) {
            differences.push_back(key + " missing");
            continue;
        }
        for (const auto &[name, value] : fields) {
            const auto readValue = found->second.find(name);
            const std::string got = readValue == found->second.end() ? "(none)" : readValue->second;
            if (got != value)
                differences.push_back(key + " " + name + ": " + got + " != " + value);
        }
    }
    for (const auto &[key, fields] : read) {
        if (!other.count(key))
            differences.push_back(key + " extra");
    }
    return differences;
}

bool mppPlanOpen(VLProject &project, const QString &path, std::string *failure)
{
    VLError error;
    bool opened = false;
    if (path.endsWith(QLatin1String(".xml"))) {
        QFile file(path);
        opened = file.open(QIODevice::ReadOnly) && VLProjectFiles::loadXMLFile(project, file.readAll(), &error);
    } else {
        opened = VLFileFormatRegistry::shared().readProjectFromFile(project, path, QString(), &error);
    }
    if (!opened && failure)
        *failure = path.toStdString() + ": " + error.failureReason().toStdString();
    return opened;
}

void mppPlanExpectKnownDifferences(const std::set<std::string> &found, const std::set<std::string> &known)
{
    std::vector<std::string> unexpected;
    std::set_difference(found.begin(), found.end(), known.begin(), known.end(), std::back_inserter(unexpected));
    std::vector<std::string> missing;
    std::set_difference(known.begin(), known.end(), found.begin(), found.end(), std::back_inserter(missing));
    auto lines = [](const std::vector<std::string> &list) {
        std::string text;
        for (const std::string &line : list)
            text += "\n  " + line;
        return text;
    };
    EXPECT_TRUE(unexpected.empty()) << "not known:" << lines(unexpected);
    EXPECT_TRUE(missing.empty()) << "no longer found:" << lines(missing);
}

void mppPlanExpectExplained(const std::set<std::string> &found, const std::vector<MppPlanKnown> &known)
{
    std::vector<int> uses(known.size(), 0);
    std::string unexplained;
    for (const std::string &line : found) {
        bool explained = false;
        for (size_t k = 0; k < known.size() && !explained; ++k) {
            const MppPlanKnown &rule = known[k];
            const std::string prefix = std::string(rule.file) + ": " + rule.keyPrefix;
            // The key ends in a digit, then comes the field, then ": " and
            // the values (or nothing, for a missing or extra row).
            const std::string values = rule.values ? std::string(rule.values) : std::string();
            const size_t colon = line.find(": ", prefix.size());
            const std::string head = colon == std::string::npos ? line : line.substr(0, colon);
            const std::string tail = colon == std::string::npos ? std::string() : line.substr(colon + 2);
            const std::string field = std::string(" ") + rule.field;
            explained = line.rfind(prefix, 0) == 0 && head.size() > field.size()
                && head.compare(head.size() - field.size(), field.size(), field) == 0
                && std::isdigit(static_cast<unsigned char>(head[head.size() - field.size() - 1]))
                && (values.empty() || tail == values);
            if (explained)
                ++uses[k];
        }
        if (!explained)
            unexplained += "\n  " + line;
    }
    EXPECT_TRUE(unexplained.empty()) << "not known:" << unexplained;
    for (size_t k = 0; k < known.size(); ++k)
        EXPECT_GT(uses[k], 0) << "no longer found: " << known[k].file << " " << known[k].keyPrefix << " "
                              << known[k].field << " (" << known[k].reason << ")";
}

// The schedule of a recalculated plan: dates, total slack and the critical
// flag of every task, by ID.
MppPlanSchedule mppPlanSchedule(const VLProject &project)
{
    MppPlanSchedule table;
    for (const auto &task : project.tasks()) {
        if (task.get() == project.projectTask() || task->isNull())
            continue;
        auto &fields = table[task->taskId()];
        fields["scheduled start"] = mppPlanDate(task->start());
        fields["scheduled finish"] = mppPlanDate(task->finish());
        fields["total slack"] = std::to_string(task->totalSlack());
        fields["critical"] = std::to_string(task->summary() ? task->useAttentionColor() : task->critical());
    }
    return table;
}

// The same values as Microsoft Project stored them in the XML twin.
MppPlanSchedule mppPlanTwinSchedule(const QByteArray &xml)
{
    MppPlanSchedule table;
    QXmlStreamReader reader(xml);
    std::map<std::string, std::string> fields;
    qint64 id = -1;
    bool isNull = false;
    int depth = 0; // elements open below the current <Task>
    bool inTask = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (!inTask && reader.name() == u"Task") {
                inTask = true;
                depth = 0;
                fields.clear();
                id = -1;
                isNull = false;
                continue;
            }
            if (!inTask)
                continue;
            ++depth;
            if (depth != 1)
                continue;
            const QStringView name = reader.name();
            if (name == u"ID") {
                id = reader.readElementText().toLongLong();
                --depth;
            } else if (name == u"IsNull") {
                isNull = reader.readElementText() == u"1";
                --depth;
            } else if (name == u"Start" || name == u"Finish") {
                const std::string key = name == u"Start" ? "scheduled start" : "scheduled finish";
                fields[key] = mppPlanDate(dateTimeFromXMLString(reader.readElementText()));
                --depth;
            } else if (name == u"TotalSlack") {
                // Tenths of minutes.
                fields["total slack"] = std::to_string(reader.readElementText().toLongLong() / 10);
                --depth;
            } else if (name == u"Critical") {
                fields["critical"] = reader.readElementText().toStdString();
                --depth;
            }
        } else if (reader.isEndElement() && inTask) {
            if (depth > 0) {
                --depth;
                continue;
            }
            inTask = false;
            if (id > 0 && !isNull)
                table[id] = fields;
        }
    }
    return table;
}

// Every difference between the two tables, one line each.
std::vector<std::string> mppPlanScheduleDifferences(const MppPlanSchedule &read,
    const MppPlanSchedule &twin)
{
    std::vector<std::string> differences;
    for (const auto &[id, fields] : twin) {
        const auto found = read.find(id);
        if (found == read.end()) {
            differences.push_back("ID " + std::to_string(id) + " missing");
            continue;
        }
        for (const auto &[name, value] : fields) {
            const auto readValue = found->second.find(name);
            const std::string got = readValue == found->second.end() ? "(none)" : readValue->second;
            if (got != value)
                differences.push_back("ID " + std::to_string(id) + " " + name + ": " + got + " != " + value);
        }
    }
    for (const auto &[id, fields] : read) {
        if (!twin.count(id))
            differences.push_back("ID " + std::to_string(id) + " extra");
    }
    return differences;
}
