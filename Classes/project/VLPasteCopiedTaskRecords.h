// The paste of copied-task records decoded already
// (VLTask::copiedTasksFromPasteboard), for a caller that reads the records
// itself first: the pasteboard is decoded once. The same as
// VLProject::pasteTasksFromPasteboard after its decoding: the records must
// name live copied tasks of one project, each once; false, and nothing
// changed, when they do not.
#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantMap>

class VLProject;

bool VLPasteCopiedTaskRecords(VLProject &project, const QList<QVariantMap> &records, qint64 row);
