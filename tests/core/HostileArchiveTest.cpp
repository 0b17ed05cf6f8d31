// Keyed archives made to make their reader work: every one opened as a user
// opens it (the native file's open, the paste of task rows) ends in its
// error, with the project left a new one (their time and memory are
// HostileArchiveBench's to measure); and archives that
// are no plan (no plan's keys) are refused instead of opening as an empty plan.
#include "CoreTestSupport.h"
#include "HostileArchives.h"

#include "VLError.h"
#include "VLLocalizedString.h"
#include "VLNativeProjectFormat.h"
#include "VLPlanPasteboard.h"

#include <QtCore/QMimeData>

#include <gtest/gtest.h>

TEST(HostileArchive, nativeFilesEndInTheLoadersError)
{
    const QString corrupt
        = VLLocalizedString(VLStandardStringTable, QStringLiteral("File is corrupt or of the wrong format."));
    for (const VLHostileArchive &hostile : VLHostileArchives::nativeBodies()) {
        SCOPED_TRACE(hostile.name);
        const QByteArray file = VLHostileArchives::nativeFile(hostile.archive);
        TestProject target;
        VLError error;
        EXPECT_FALSE(VLNativeProjectFormat::readFileData(*target, file, false, &error));
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.failureReason(), corrupt);
        EXPECT_EQ(target->tasks().size(), 1);
        EXPECT_FALSE(target->modes().inFileLoad());
        // A template opens through the same reader.
        TestProject templateTarget;
        EXPECT_FALSE(VLNativeProjectFormat::readFileData(*templateTarget, file, true, &error));
    }
}

TEST(HostileArchive, pastedRowsAreRefusedAndChangeNothing)
{
    for (const VLHostileArchive &hostile : VLHostileArchives::pasteboardRows()) {
        SCOPED_TRACE(hostile.name);
        TestProject plan(2);
        QMimeData mime;
        mime.setData(VLTaskPBoardType, hostile.archive);
        EXPECT_FALSE(VLPlanPasteboard(*plan).pasteTasksFromPasteboard(&mime, 1));
        EXPECT_EQ(plan->tasks().size(), 3);
    }
}
