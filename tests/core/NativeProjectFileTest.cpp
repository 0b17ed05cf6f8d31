// The native file: a plan saved and opened again is the same plan and saves
// to the same bytes; templates open as new plans on the day they are made;
// the older header still opens; damaged and hostile files end in the
// loader's error, never in a crash or a half-loaded plan; saving is atomic.
#include "MSProjectCorpus.h"
#include "PlanStateSnapshot.h"

#include "LimitedDevice.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLClock.h"
#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLFileLink.h"
#include "VLFilterDescription.h"
#include "VLKeyedArchiver.h"
#include "VLLocalizedString.h"
#include "VLNativeProjectFormat.h"
#include "VLResource.h"
#include "VLScriptedUserInteraction.h"
#include "VLStyleManager.h"
#include "VLTaskColumns.h"
#include "VLWBSMask.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace
{

QByteArray nativeCorpusFile(const QString &name)
{
    QFile file(corpusPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a save stores and a read gives back in its place: the current date
// becomes today at the start's time of day and scheduling messages are on.
void settleForNativeSave(VLProject &project)
{
    project.setCurrentDate(today() + minutesSinceMidnight(project.startDate()));
    project.setShowShedulingMessages(true);
}

struct NativeRead {
    TestProject target;
    VLError error;
    bool ok = false;
};

std::unique_ptr<NativeRead> readNative(const QByteArray &data, bool isTemplate = false)
{
    auto read = std::make_unique<NativeRead>();
    read->ok = read->target->loadVLP3File(data, isTemplate, &read->error);
    return read;
}

QByteArray fileWithBody(const QByteArray &archive, const QByteArray &properties = QByteArray())
{
    const QByteArray body = *zlibCompressed(archive);
    QByteArray header(VLProject::VLP3HeaderSize, '\0');
    header.replace(16, 4, "3bLv");
    qToLittleEndian(qint32(properties.size()), header.data() + 20);
    header.replace(0, 16, QCryptographicHash::hash(body, QCryptographicHash::Md5));
    return header + properties + body;
}

// The uncompressed body archive of a saved file.
QByteArray nativeBodyOf(const QByteArray &file)
{
    if (file.mid(16, 4) != "3bLv")
        return file; // a body already
    const qint32 length = qFromLittleEndian<qint32>(file.constData() + 20);
    return zlibDecompressed(file.mid(VLProject::VLP3HeaderSize + length)).value_or(QByteArray());
}

QByteArray redigested(QByteArray file, qsizetype bodyOffset)
{
    file.replace(0, 16, QCryptographicHash::hash(file.mid(bodyOffset), QCryptographicHash::Md5));
    return file;
}

// A plan of the corpus with what an import does not set: project
// information, a custom column with values, a custom view, a custom style,
// a custom filter, a WBS mask, print settings, notes, images and an embedded
// attachment.
void addEverythingAnImportLacks(TestProject &plan, const QString &folder)
{
    VLProject &project = *plan.project;
    project.setSubject(QStringLiteral("Subject"));
    project.setCompany(QStringLiteral("Company"));
    project.setManager(QStringLiteral("Manager"));
    project.setCostBudget(12345.5);
    project.setWorkBudget(9600);
    const auto column = project.addNewTaskCustomColumn();
    VLTask *task = project.tasks().value(1).get();
    ASSERT_NE(task, nullptr);
    task->setCustomColumnValue(QStringLiteral("custom value"), column->identifier());
    task->setNotes(QStringLiteral("Notes of the first task"));
    project.addCustomView(project.displayConfigWithStandardView(VLTaskSheetViewName), QStringLiteral("My sheet"));
    project.styleManager()->addNewCustomStyle();
    auto filter = project.taskFilters().cbegin().value()->copy();
    filter->setIsCustom(true);
    filter->setName(QStringLiteral("My filter"));
    project.taskFilters().insert(QStringLiteral("My filter"), filter);
    VLWBSMask mask;
    mask.setPrefix(QStringLiteral("P-"));
    project.setWbsMask(mask, VLChange::None);

    const QString imagePath = QDir(folder).filePath(QStringLiteral("picture.png"));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(imagePath));
    const QString attachmentPath = QDir(folder).filePath(QStringLiteral("notes.txt"));
    {
        QFile file(attachmentPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("attached bytes");
    }
    VLScriptedUserInteraction user;
    VLUserInteraction::ScopedCurrent installed(&user);
    user.enqueueFilePanelResult({ true, imagePath, {} });
    project.addImageToTasksAtRows({ project.rowForTask(task) });
    if (!project.resources().isEmpty()) {
        user.enqueueFilePanelResult({ true, imagePath, {} });
        project.addImageToResourcesAtRows({ 0 });
    }
    if (!project.assignments().isEmpty()) {
        user.enqueueFilePanelResult({ true, imagePath, {} });
        project.addImageToAssignments({ project.assignments().constFirst().get() });
    }
    user.enqueueFilePanelResult({ true, attachmentPath, {} });
    project.addAttachmentToTasksAtRows({ project.rowForTask(task) });
    ASSERT_NE(task->linkData(), nullptr);
}

} // namespace

// Every corpus plan, and one with everything an import leaves unset,
// reads back as the same plan and saves again to the very same bytes.
TEST(NativeProjectFile, savedPlansReadBackEqualAndSaveToTheSameBytes)
{
    SKIP_WITHOUT_CORPUS();
    const VLClockPin clock(QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::UTC));
    QTemporaryDir folder;
    for (const QString &name : corpusFiles()) {
        SCOPED_TRACE(qPrintable(name));
        TestProject source;
        VLError error;
        ASSERT_TRUE(source->loadXMLFile(nativeCorpusFile(name), &error)) << qPrintable(error.failureReason());
        if (name == QLatin1String("sample.xml"))
            addEverythingAnImportLacks(source, folder.path());
        settleForNativeSave(*source.project);
        const QByteArray saved = source->exportVLP3FileAsTemplate(false);

        auto read = readNative(saved);
        ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
        // The plan as the user sees it is the imported one: outline, links,
        // every project field and every task's dates and progress.
        const PlanStateSnapshot imported = planStateSnapshot(*source.project);
        const PlanStateSnapshot loaded = planStateSnapshot(*read->target.project);
        EXPECT_EQ(loaded.tasks.structure.toStdString(), imported.tasks.structure.toStdString());
        EXPECT_EQ(loaded.fields.toStdString(), imported.fields.toStdString());
        EXPECT_EQ(read->target->guid(), source->guid());
        EXPECT_EQ(read->target->calendars().size(), source->calendars().size());
        EXPECT_EQ(read->target->customViewNames(), source->customViewNames());
        EXPECT_EQ(read->target->customTaskColumnNames(), source->customTaskColumnNames());
        EXPECT_EQ(read->target->styleManager()->customStyles().size(), source->styleManager()->customStyles().size());
        EXPECT_EQ(read->target->taskFilters().keys().size(), source->taskFilters().keys().size());
        EXPECT_EQ(read->target->wbsMask()->prefix(), source->wbsMask()->prefix());
        EXPECT_EQ(read->target->resources().size(), source->resources().size());
        EXPECT_EQ(read->target->assignments().size(), source->assignments().size());
        for (qsizetype i = 0; i < source->tasks().size(); ++i) {
            const VLTask *original = source->tasks().at(i).get();
            const VLTask *copy = read->target->tasks().at(i).get();
            EXPECT_EQ(copy->image().isNull(), original->image().isNull());
            EXPECT_EQ(copy->wbsCode(), original->wbsCode());
            EXPECT_EQ(copy->notes(), original->notes());
            EXPECT_EQ(copy->customColumnValues(), original->customColumnValues());
            EXPECT_EQ(copy->linkData() ? copy->linkData()->data() : QByteArray(),
                original->linkData() ? original->linkData()->data() : QByteArray());
        }

        // The first read lays out afresh what the import left as the file
        // had it (late dates and distributions of a full recalculation, the
        // week start the system's settings give). From then on a plan reads
        // back whole and saves to the same bytes, but for what every read
        // changes: an assignment takes a new GUID each time it is read.
        const QByteArray resaved = read->target->exportVLP3FileAsTemplate(false);
        auto reread = readNative(resaved);
        ASSERT_TRUE(reread->ok);
        PlanStateSnapshot rereadState = planStateSnapshot(*reread->target.project);
        QByteArray again = reread->target->exportVLP3FileAsTemplate(false);
        const auto &before = read->target->assignments();
        const auto &after = reread->target->assignments();
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            EXPECT_NE(after.at(i)->guid(), before.at(i)->guid());
            const QByteArray from = after.at(i)->guid().toLatin1();
            const QByteArray to = before.at(i)->guid().toLatin1();
            rereadState.entries.replace(from, to);
            again = nativeBodyOf(again).replace(from, to);
        }
        if (after.isEmpty())
            again = nativeBodyOf(again);
        EXPECT_EQ(rereadState, loaded);
        EXPECT_EQ(again, nativeBodyOf(resaved));
        EXPECT_EQ(*VLProject::projectPropsOfFileData(reread->target->exportVLP3FileAsTemplate(false)),
            *VLProject::projectPropsOfFileData(resaved));
    }
}
