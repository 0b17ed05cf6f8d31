// A native file the earlier writer saved (the fixture plan, kept under
// samples/: every key written, a tree-built archive deflated in one piece)
// opens as the plan it held, and saved again by this version it opens as
// the same plan from a smaller archive.
#include "CoreTestSupport.h"
#include "FixturePlan.h"
#include "PlanStateSnapshot.h"

#include "VLClock.h"
#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLNativeProjectFormat.h"
#include "VLProjectFiles.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace
{

QByteArray earlierSave()
{
    QFile file(QStringLiteral(VELARO_SOURCE_DIR "/tests/core/samples/fixture-plan-earlier-writer.vlp3"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plan's outline with its links' GUIDs left out: an import makes new ones.
std::string withoutGuids(const QString &text)
{
    static const QRegularExpression guid(QStringLiteral("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));
    return QString(text).replace(guid, QStringLiteral("GUID")).toStdString();
}

qsizetype archiveSize(const QByteArray &file)
{
    const qint32 length = qFromLittleEndian<qint32>(file.constData() + 20);
    return zlibDecompressed(file.mid(VLNativeProjectFormat::VLP3HeaderSize + length)).value_or(QByteArray()).size();
}

} // namespace

TEST(NativeFileEarlierSaves, openAsThePlanTheyHeldAndSaveSmaller)
{
    // The moment the sample was saved at.
    const VLClockPin clock(QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::UTC));
    const QByteArray earlier = earlierSave();
    ASSERT_FALSE(earlier.isEmpty());

    TestProject imported;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*imported, fixturePlanXML(), &error));
    imported->setCurrentDate(today() + minutesSinceMidnight(imported->startDate()));
    imported->options().setShowShedulingMessages(true);

    TestProject opened;
    ASSERT_TRUE(VLNativeProjectFormat::readFileData(*opened, earlier, false, &error))
        << qPrintable(error.failureReason());
    const PlanStateSnapshot expected = planStateSnapshot(*imported.project);
    const PlanStateSnapshot loaded = planStateSnapshot(*opened.project);
    EXPECT_EQ(withoutGuids(loaded.tasks.structure), withoutGuids(expected.tasks.structure));
    EXPECT_EQ(loaded.fields.toStdString(), expected.fields.toStdString());
    EXPECT_EQ(opened->resources().size(), imported->resources().size());
    EXPECT_EQ(opened->assignments().size(), imported->assignments().size());

    const QByteArray resaved = VLNativeProjectFormat::fileData(*opened);
    TestProject reopened;
    ASSERT_TRUE(VLNativeProjectFormat::readFileData(*reopened, resaved, false, &error));
    const PlanStateSnapshot again = planStateSnapshot(*reopened.project);
    EXPECT_EQ(again.tasks.structure.toStdString(), loaded.tasks.structure.toStdString());
    EXPECT_EQ(again.fields.toStdString(), loaded.fields.toStdString());
    EXPECT_LT(archiveSize(resaved), archiveSize(earlier));
}
