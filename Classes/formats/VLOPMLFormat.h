// OPML outline files (opml): tasks imported from their outlines
// (VLOPMLParser), and the project's task outline exported as one.
#pragma once

#include "VLFileFormat.h"

class VLOPMLFormat : public VLFileFormat
{
public:
    // Larger files are refused unread.
    static constexpr qint64 VLOPMLMaxFileSize = qint64(64) << 20;

    QString typeIdentifier() const override { return VLOPMLType; }
    QStringList extensions() const override { return { QStringLiteral("opml") }; }
    Roles roles() const override { return ReadsTasks | WritesProject; }

    // The options are not read. A file that cannot be read, a document that
    // is not well-formed or one beyond the reader's bounds gives its error;
    // the tasks of the outlines before it are returned all the same.
    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;
    QList<std::shared_ptr<VLTask>> readTasks(VLProject &receiver, const QByteArray &data, VLError *error) const;
    // The task outline as an OPML 1.0 document in UTF-8, lines ending in CR
    // LF but the last: the project summary task's name as title, one outline
    // element per task under it, named after the task, and the expansion
    // state listing the expanded summaries (ID - 1). The options are not
    // read.
    QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const override;
    // Appends the outline elements of the task's descendants at the
    // indentation (two spaces more per level) to outline, and the expanded
    // summaries among them to expansionState.
    static void appendOutlinesOfChildren(
        const VLTask *task, QString &outline, QString &expansionState, const QString &indent);
};
