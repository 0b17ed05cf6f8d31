#include "VLOPMLFormat.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLOPMLParser.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QFile>

QList<std::shared_ptr<VLTask>> VLOPMLFormat::readTasksFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return {};
    }
    // One byte past the bound tells a file that fits from one that does not
    // without reading it all.
    const QByteArray data = file.read(VLOPMLMaxFileSize + 1);
    if (data.size() > VLOPMLMaxFileSize) {
        if (error)
            *error = VLError::withReason(
                VLErrorText(QStringLiteral("VLOPMLFileTooLarge")).arg(VLOPMLMaxFileSize >> 20));
        return {};
    }
    return readTasks(receiver, data, error);
}

QList<std::shared_ptr<VLTask>> VLOPMLFormat::readTasks(VLProject &receiver, const QByteArray &data, VLError *error) const
{
    QList<std::shared_ptr<VLTask>> tasks;
    VLOPMLParser(&receiver).parseData(data, tasks, error);
    return tasks;
}

QByteArray VLOPMLFormat::writeProject(VLProject &project, const QVariantMap &, VLError *) const
{
    const QLatin1String lineEnd("\r\n");
    const VLTask *root = project.projectTask();
    QString body = QStringLiteral("  <body");
    QString expansionState;
    body += QLatin1Char('>') + lineEnd;
    const VLTask *only = root && root->childTasks().size() == 1 ? root->childTasks().constFirst().get() : nullptr;
    if (only && only->childTasks().isEmpty() && xmlEscapedString(only->name()).isEmpty()) {
        // One unnamed row alone would read back as the empty plan's
        // placeholder below: its outline says it is a row of the plan.
        body += QLatin1String("    <outline text=\"\" ") + VLOPMLRowAttribute + QLatin1String("=\"true\"/>") + lineEnd;
    } else if (root && !root->childTasks().isEmpty()) {
        appendOutlinesOfChildren(root, body, expansionState, QStringLiteral("    "));
    } else {
        // The body of an outline holds at least one outline: an empty plan
        // writes one empty outline, which the import reads as no task.
        body += QLatin1String("    <outline text=\"\"/>") + lineEnd;
    }
    body += QLatin1String("  </body>");

    QString text = QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + lineEnd
        + QLatin1String("<opml version=\"1.0\">") + lineEnd + QLatin1String("  <head>") + lineEnd
        + QLatin1String("    <title>") + xmlEscapedString(root ? root->name() : QString())
        + QLatin1String("</title>") + lineEnd;
    if (!expansionState.isEmpty())
        text += QLatin1String("    <expansionState>") + expansionState + QLatin1String("</expansionState>") + lineEnd;
    text += QLatin1String("  </head>") + lineEnd + body + lineEnd + QLatin1String("</opml>");
    return text.toUtf8();
}

void VLOPMLFormat::appendOutlinesOfChildren(
    const VLTask *task, QString &outline, QString &expansionState, const QString &indent)
{
    if (!task)
        return;
    const QLatin1String lineEnd("\r\n");
    // The outline is walked with a list of open summaries instead of a call
    // per level: a plan read from a file may nest thousands of levels deep.
    struct OpenSummary {
        const VLTask *task;
        qsizetype next;
        QString indent;
    };
    std::vector<OpenSummary> open { { task, 0, indent } };
    while (!open.empty()) {
        OpenSummary &current = open.back();
        if (current.next >= current.task->childTasks().size()) {
            open.pop_back();
            // The summary's own element closes at the indentation it opened at.
            if (!open.empty())
                outline += open.back().indent + QLatin1String("</outline>") + lineEnd;
            continue;
        }
        const VLTask *child = current.task->childTasks().at(current.next++).get();
        const QString childIndent = current.indent;
        outline += childIndent + QLatin1String("<outline text=\"") + xmlEscapedString(child->name())
            + QLatin1Char('"');
        if (!child->summary()) {
            outline += QLatin1String("/>") + lineEnd;
            continue;
        }
        if (child->isExpanded()) {
            if (!expansionState.isEmpty())
                expansionState += QLatin1Char(',');
            expansionState += QString::number(child->taskId() - 1);
        }
        outline += QLatin1Char('>') + lineEnd;
        open.push_back({ child, 0, childIndent + QLatin1String("  ") });
    }
}
