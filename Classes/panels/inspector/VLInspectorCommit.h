// One edit of an inspector applied to every selected entry: one undo group,
// the plan in its batch mode so that no entry recalculates on its own, one
// recalculation and one change notification at the end when at least one
// entry changed. An entry that first asks the user (a scheduling question)
// continues the walk from its answer; the group stays open until then. A
// refusing entry is passed over, the others still change. Undoing and
// redoing the step recalculate the plan twice at most, not once an entry.
#pragma once

#include "VLUpdateScope.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <functional>

class VLEntry;
class VLProject;

class VLInspectorCommit
{
public:
    // The value one entry is given (the committed one unless converted).
    using Convert = std::function<QVariant(VLEntry *entry, const QVariant &value)>;
    // Runs once at the end with the number of entries that changed, after
    // the undo group closed and the batch mode ended.
    using Finish = std::function<void(qint64 changed)>;

    // run(), then, when an entry changed, one recalculation and the
    // notification posted for the document; when none did, unchanged runs
    // (the page shows the entries' values again).
    static void runAndPost(VLProject *project, const QList<VLEntry *> &entries, const QVariant &value,
        const QString &column, VLUpdateMode batchMode, const Convert &convert, const QString &notification,
        const QVariantMap &userInfo, const std::function<void()> &unchanged);

    // Nothing at all without entries.
    static void run(VLProject *project, const QList<VLEntry *> &entries, const QVariant &value, const QString &column,
        VLUpdateMode batchMode, const Convert &convert, const Finish &finish);
};
