// The native file: a plan saved and opened again is the same plan and saves
// to the same bytes; templates open as new plans on the day they are made;
// the older header still opens; damaged and hostile files end in the
// loader's error, never in a crash or a half-loaded plan; saving is atomic.
#include "FixturePlan.h"
#include "MSProjectCorpus.h"
#include "PlanStateSnapshot.h"

#include "LimitedDevice.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLBaseline.h"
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
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLScriptedUserInteraction.h"
#include "VLStyleManager.h"
#include "VLTaskColumns.h"
#include "VLTimephasedData.h"
#include "VLWBSMask.h"
#include "VLPresentation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>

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
    project.options().setShowShedulingMessages(true);
}

struct NativeRead {
    TestProject target;
    VLError error;
    bool ok = false;
};

std::unique_ptr<NativeRead> readNative(const QByteArray &data, bool isTemplate = false)
{
    auto read = std::make_unique<NativeRead>();
    read->ok = VLNativeProjectFormat::readFileData(*read->target, data, isTemplate, &read->error);
    return read;
}

QByteArray fileWithBody(const QByteArray &archive,
    const QByteArray &properties = VLArchiveEncoder::archivedDataWithRootObject(QVariant(QVariantMap())))
{
    const QByteArray body = *zlibCompressed(archive);
    QByteArray header(VLNativeProjectFormat::VLP3HeaderSize, '\0');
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
    return zlibDecompressed(file.mid(VLNativeProjectFormat::VLP3HeaderSize + length)).value_or(QByteArray());
}

QByteArray redigested(QByteArray file, qsizetype bodyOffset)
{
    file.replace(0, 16, QCryptographicHash::hash(file.mid(bodyOffset), QCryptographicHash::Md5));
    return file;
}

// An imported plan with what an import does not set: project
// information, a custom column with values, a custom view, a custom style,
// a custom filter, a WBS mask, print settings, notes, images and an embedded
// attachment.
void addEverythingAnImportLacks(TestProject &plan, const QString &folder)
{
    VLProject &project = *plan.project;
    project.info().setSubject(QStringLiteral("Subject"));
    project.info().setCompany(QStringLiteral("Company"));
    project.info().setManager(QStringLiteral("Manager"));
    project.setCostBudget(12345.5);
    project.setWorkBudget(9600);
    const auto column = VLPresentation::of(project).addNewTaskCustomColumn();
    VLTask *task = project.tasks().value(1).get();
    ASSERT_NE(task, nullptr);
    task->setCustomColumnValue(QStringLiteral("custom value"), column->identifier());
    task->setNotes(QStringLiteral("Notes of the first task"));
    VLPresentation::of(project).addCustomView(
        VLPresentation::of(project).displayConfigWithStandardView(VLTaskSheetViewName), QStringLiteral("My sheet"));
    VLPresentation::of(project).styleManager()->addNewCustomStyle();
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
    VLPresentation::of(project).addImageToTasksAtRows({ project.outline().rowForTask(task) });
    if (!project.resources().isEmpty()) {
        user.enqueueFilePanelResult({ true, imagePath, {} });
        VLPresentation::of(project).addImageToResourcesAtRows({ 0 });
    }
    if (!project.assignments().isEmpty()) {
        user.enqueueFilePanelResult({ true, imagePath, {} });
        VLPresentation::of(project).addImageToAssignments({ project.assignments().constFirst().get() });
    }
    user.enqueueFilePanelResult({ true, attachmentPath, {} });
    VLPresentation::of(project).addAttachmentToTasksAtRows({ project.outline().rowForTask(task) });
    ASSERT_NE(task->linkData(), nullptr);
}

} // namespace

// The tests' own imported plan with everything an import leaves unset, and
// every corpus plan where the corpus is there, reads back as the same plan
// and saves again to the very same bytes.
TEST(NativeProjectFile, savedPlansReadBackEqualAndSaveToTheSameBytes)
{
    const VLClockPin clock(QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::UTC));
    QTemporaryDir folder;
    const QString ownPlan = QStringLiteral("own plan");
    QStringList names { ownPlan };
    if (haveCorpus())
        names += corpusFiles();
    for (const QString &name : std::as_const(names)) {
        SCOPED_TRACE(qPrintable(name));
        TestProject source;
        VLError error;
        ASSERT_TRUE(
            VLProjectFiles::loadXMLFile(*source, name == ownPlan ? fixturePlanXML() : nativeCorpusFile(name), &error))
            << qPrintable(error.failureReason());
        if (name == ownPlan)
            addEverythingAnImportLacks(source, folder.path());
        settleForNativeSave(*source.project);
        const QByteArray saved = VLNativeProjectFormat::fileData(*source);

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
        EXPECT_EQ(VLPresentation::of(*read->target).customViewNames(), VLPresentation::of(*source).customViewNames());
        EXPECT_EQ(VLPresentation::of(*read->target).customTaskColumnNames(),
            VLPresentation::of(*source).customTaskColumnNames());
        EXPECT_EQ(VLPresentation::of(*read->target).styleManager()->customStyles().size(),
            VLPresentation::of(*source).styleManager()->customStyles().size());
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
        const QByteArray resaved = VLNativeProjectFormat::fileData(*read->target);
        auto reread = readNative(resaved);
        ASSERT_TRUE(reread->ok);
        PlanStateSnapshot rereadState = planStateSnapshot(*reread->target.project);
        QByteArray again = VLNativeProjectFormat::fileData(*reread->target);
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
        EXPECT_EQ(*VLNativeProjectFormat::propertiesOfFileData(VLNativeProjectFormat::fileData(*reread->target)),
            *VLNativeProjectFormat::propertiesOfFileData(resaved));
    }
}

namespace
{

// A small plan of two linked tasks with a resource assigned, saved.
struct SavedPlan {
    TestProject plan { 2 };
    QByteArray file;

    SavedPlan()
    {
        VLTask *first = plan.task(1);
        VLTask *second = plan.task(2);
        plan->addLink(VLLink::linkWithProject(plan.project.get(), first, second, VLLinkType::FinishToStart),
            VLChange::None);
        plan->recalcProjectWithRootTask(nullptr, true);
        file = VLNativeProjectFormat::fileData(*plan);
    }
    qint32 propertiesLength() const { return qFromLittleEndian<qint32>(file.constData() + 20); }
    qsizetype bodyOffset() const { return VLNativeProjectFormat::VLP3HeaderSize + propertiesLength(); }
};

// A task record of the current layout whose summary task is the task itself.
struct OwnSummaryRecord : VLCoding {
    std::weak_ptr<OwnSummaryRecord> self;
    QString archiveClassName() const override { return QStringLiteral("VLTask"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInteger(VLTaskSaveVersionKey, VLTask::VLTaskSaveVersion);
        coder.encodeInteger(VLTaskUidKey, 7);
        coder.encodeObject(VLTaskSummaryTaskKey, self.lock());
    }
};

struct ForeignRecord : VLCoding {
    QString archiveClassName() const override { return QStringLiteral("VLNoSuchClass"); }
    void encodeWithCoder(VLArchiveEncoder &) const override { }
};

QByteArray bodyWithTasks(const std::vector<VLCodingPtr> &tasks, const std::vector<VLCodingPtr> &links = {})
{
    VLKeyedArchiver archiver;
    archiver.encodeString(QStringLiteral("FileVersion"), QStringLiteral("3.0"));
    archiver.encodeObjectList(QStringLiteral("Tasks"), tasks);
    archiver.encodeObjectList(QStringLiteral("Links"), links);
    return archiver.finishEncoding();
}

} // namespace

// Every way a file can be damaged or hostile ends in the loader's error, and
// the project stays a new one.
TEST(NativeProjectFile, damagedAndHostileFilesEndInTheLoadersError)
{
    const SavedPlan saved;
    const QByteArray &file = saved.file;
    const qsizetype body = saved.bodyOffset();
    const auto patched = [&](qsizetype offset, const QByteArray &bytes, bool redigest) {
        QByteArray data = file;
        data.replace(offset, bytes.size(), bytes);
        return redigest ? redigested(data, body) : data;
    };
    const auto withLength = [&](qint32 length) {
        QByteArray data = file;
        qToLittleEndian(length, data.data() + 20);
        return data;
    };
    const auto withTrailer = [&](quint32 length) {
        QByteArray data = file;
        qToLittleEndian(length, data.data() + data.size() - 4);
        return redigested(data, body);
    };
    const QByteArray realTasks = [&] {
        const auto &tasks = saved.plan->tasks();
        return bodyWithTasks({ tasks.at(0), tasks.at(1), tasks.at(1) });
    }();
    const QByteArray linkTwice = bodyWithTasks({ saved.plan->tasks().at(0), saved.plan->tasks().at(1),
                                                   saved.plan->tasks().at(2) },
        { saved.plan->links().constFirst(), saved.plan->links().constFirst() });
    auto ownSummary = std::make_shared<OwnSummaryRecord>();
    ownSummary->self = ownSummary;
    const QByteArray cyclic = bodyWithTasks({ saved.plan->tasks().at(0), ownSummary });

    struct Case {
        const char *name;
        QByteArray data;
    };
    const Case cases[] = {
        { "empty", QByteArray() },
        { "shorter than the old header", file.left(19) },
        { "new header cut short", file.left(40) },
        { "unknown magic", patched(16, "3cLv", false) },
        { "digest of another body", patched(0, QByteArray(16, 'x'), false) },
        { "one body byte flipped", patched(body + 10, QByteArray(1, char(file.at(body + 10) ^ 0x20)), false) },
        { "properties beyond the data", withLength(std::numeric_limits<qint32>::max()) },
        { "negative properties length", withLength(-1) },
        { "properties not an archive", patched(VLNativeProjectFormat::VLP3HeaderSize, "garbage!", false) },
        { "properties root not a dictionary",
            fileWithBody(
                nativeBodyOf(file), VLArchiveEncoder::archivedDataWithRootObject(QVariant(QStringLiteral("x")))) },
        { "body truncated", redigested(file.left(file.size() - 9), body) },
        { "trailer longer than the body inflates", withTrailer(quint32(nativeBodyOf(file).size() + 1)) },
        { "trailer shorter than the body inflates", withTrailer(quint32(nativeBodyOf(file).size() - 1)) },
        { "trailer beyond any plan", withTrailer(0xffffffffu) },
        { "body no archive", fileWithBody("not a keyed archive") },
        { "unknown class", fileWithBody(bodyWithTasks({ std::make_shared<ForeignRecord>() })) },
        { "task its own summary task", fileWithBody(cyclic) },
        { "task listed twice", fileWithBody(realTasks) },
        { "link listed twice", fileWithBody(linkTwice) },
    };
    ownSummary->self.reset();
    const QString corrupt
        = VLLocalizedString(VLStandardStringTable, QStringLiteral("File is corrupt or of the wrong format."));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestProject target;
        const QString guid = target->guid();
        VLError error;
        EXPECT_FALSE(VLNativeProjectFormat::readFileData(*target, c.data, false, &error));
        EXPECT_EQ(error.domain, VLErrorDomain);
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.failureReason(), corrupt);
        EXPECT_EQ(target->tasks().size(), 1);
        EXPECT_TRUE(target->modes().registerUndo());
        EXPECT_TRUE(target->modes().notify());
        EXPECT_FALSE(target->modes().inFileLoad());
        EXPECT_FALSE(VLFileFormatRegistry::shared().readProjectFromFile(
            *target, QStringLiteral("/nonexistent/plan.vlp3"), QString(), &error));
    }
    // The same file undamaged reads, and so does a body of nothing but
    // sound tasks: what the cases refuse is their damage alone.
    EXPECT_TRUE(readNative(file)->ok);
    const auto &tasks = saved.plan->tasks();
    auto minimal = readNative(fileWithBody(
        bodyWithTasks({ tasks.at(0), tasks.at(1), tasks.at(2) }, { saved.plan->links().constFirst() })));
    ASSERT_TRUE(minimal->ok);
    EXPECT_EQ(minimal->target->tasks().size(), 3);
}

TEST(NativeProjectFile, magicInEitherByteOrderAndTheOlderHeaderRead)
{
    const SavedPlan saved;
    QByteArray swapped = saved.file;
    swapped.replace(16, 4, "vLb3");
    const QByteArray body = saved.file.mid(saved.bodyOffset());
    const QByteArray old = QCryptographicHash::hash(body, QCryptographicHash::Md5) + QByteArray("3aLv") + body;
    const QByteArray oldSwapped = QCryptographicHash::hash(body, QCryptographicHash::Md5) + QByteArray("vLa3") + body;
    for (const QByteArray &data : { swapped, old, oldSwapped }) {
        auto read = readNative(data);
        ASSERT_TRUE(read->ok);
        EXPECT_EQ(read->target->tasks().size(), 3);
        EXPECT_EQ(read->target->links().size(), 1);
        EXPECT_EQ(read->target->guid(), saved.plan->guid());
        EXPECT_TRUE(VLPresentation::of(*read->target).lastImageRep().isNull());
    }
}

// A document whose window shows a picture of its current view.
struct PictureDocument : VLDocument {
    QImage picture;
    bool printPreview = false;
    bool isPrintPreviewActive() const override { return printPreview; }
    QImage imageRepresentationOfVisibleArea() const override { return picture; }
};

TEST(NativeProjectFile, propertiesBlockDescribesThePlanWithoutItsBody)
{
    PictureDocument document;
    document.picture = QImage(8, 5, QImage::Format_ARGB32);
    document.picture.fill(Qt::blue);
    VLUndoManager undoManager;
    VLProject project(&document, &undoManager);
    VLPresentation presentation(project);
    project.setTitle(QStringLiteral("Title"));
    const QByteArray file = VLNativeProjectFormat::fileData(project);
    EXPECT_EQ(file.mid(16, 4), "3bLv");
    EXPECT_EQ(file.mid(24, 28), QByteArray(28, '\0'));

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plan.vlp3"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    const std::optional<QVariantMap> props = VLNativeProjectFormat::propertiesOfFile(path);
    ASSERT_TRUE(props);
    const QString &prefix = VLNativeProjectFormat::VLNativeFileMetadataPrefix;
    EXPECT_EQ(props->value(prefix + QStringLiteral("title")), QStringLiteral("Title"));
    EXPECT_EQ(props->value(prefix + QStringLiteral("subject")), QString(""));
    EXPECT_EQ(props->value(prefix + QStringLiteral("numberOfTasks")).toLongLong(), 1);
    EXPECT_EQ(props->value(prefix + QStringLiteral("resourceNames")).toStringList(), QStringList { QString() });
    EXPECT_EQ(props->value(prefix + QStringLiteral("taskNames")).toStringList(), QStringList { QStringLiteral("Title") });
    EXPECT_EQ(QImage::fromData(props->value(prefix + QStringLiteral("previewImage")).toByteArray()).size(), QSize(8, 5));

    // While the print preview shows, the picture stored last is kept.
    document.printPreview = true;
    document.picture = QImage(2, 2, QImage::Format_ARGB32);
    auto read = readNative(VLNativeProjectFormat::fileData(project));
    ASSERT_TRUE(read->ok);
    EXPECT_EQ(VLPresentation::of(*read->target).lastImageRep().size(), QSize(8, 5));

    EXPECT_FALSE(VLNativeProjectFormat::propertiesOfFile(QDir(folder.path()).filePath(QStringLiteral("missing.vlp3"))));
    QFile shortFile(path);
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(file.left(51));
    shortFile.close();
    EXPECT_FALSE(VLNativeProjectFormat::propertiesOfFile(path));
}

// A template opens as a new plan: its own identity, the plan moved to the
// creation day at the stored time of day, no baseline dates.
TEST(NativeProjectFile, templateOpensAsANewPlanOnItsCreationDay)
{
    SavedPlan stored;
    stored.plan->setStartDate(makeDate(2024, 1, 8) + 8 * 60);
    stored.plan->recalcProjectWithRootTask(nullptr, true);
    const VLDateTime firstStart = stored.plan.task(1)->start();
    const qint64 secondOffset = stored.plan.task(2)->start() - firstStart;
    const QByteArray file = VLNativeProjectFormat::fileData(*stored.plan);

    const VLClockPin clock(QDateTime(QDate(2026, 3, 4), QTime(15, 10), Qt::UTC)); // a Wednesday
    TestProject fresh;
    const QString guid = fresh->guid();
    const QString title = fresh->info().title();
    VLError error;
    ASSERT_TRUE(VLNativeProjectFormat::readFileData(*fresh, file, true, &error));
    EXPECT_EQ(fresh->guid(), guid);
    EXPECT_EQ(fresh->info().title(), title);
    EXPECT_EQ(fresh->startDate(), makeDate(2026, 3, 4) + 8 * 60);
    EXPECT_EQ(fresh->info().baselineSaveDate(0), nullDate);
    ASSERT_EQ(fresh->tasks().size(), 3);
    EXPECT_EQ(fresh->tasks().at(1)->start(), makeDate(2026, 3, 4) + 8 * 60);
    EXPECT_EQ(fresh->tasks().at(2)->start() - fresh->tasks().at(1)->start(), secondOffset);
    EXPECT_NE(fresh->tasks().at(1)->guid(), stored.plan.task(1)->guid());
    EXPECT_EQ(fresh->currentDate(), makeDate(2026, 3, 4) + 8 * 60);

    // Through the registry by its extension, as opening a template does.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plan.vlt3"));
    ASSERT_TRUE(VLProjectFiles::writeToFile(*stored.plan, path, QString(), &error));
    TestProject opened;
    ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*opened, path, QString(), &error));
    EXPECT_EQ(opened->startDate(), makeDate(2026, 3, 4) + 8 * 60);
    EXPECT_NE(opened->guid(), stored.plan->guid());
}

TEST(NativeProjectFile, calendarNamesSharedRegardlessOfCaseAreNumbered)
{
    TestProject plan;
    const VLCalendar &standard = *plan->calendars().constFirst();
    for (const char *name : { "standard", "Standard" }) {
        auto calendar = VLCalendar::calendarBasedOn(standard, QString());
        calendar->setNameWithoutCheck(QString::fromLatin1(name));
        plan->addCalendar(calendar);
    }
    QStringList stored;
    for (const auto &calendar : plan->calendars())
        stored.append(calendar->name());
    auto read = readNative(VLNativeProjectFormat::fileData(*plan));
    ASSERT_TRUE(read->ok);
    QStringList names;
    for (const auto &calendar : read->target->calendars())
        names.append(calendar->name());
    // Each calendar still sharing its name at its turn gets its UID; the
    // last of them keeps the name.
    ASSERT_EQ(names.size(), stored.size());
    const qsizetype last = names.size() - 1;
    EXPECT_EQ(names.at(last), QStringLiteral("Standard"));
    EXPECT_EQ(names.at(last - 1), QStringLiteral("standard %1").arg(read->target->calendars().at(last - 1)->uid()));
    EXPECT_EQ(names.at(0), QStringLiteral("Standard %1").arg(read->target->calendars().at(0)->uid()));
}

// Saving goes through a temporary file: a save that fails part way leaves
// the file that was there as it was.
TEST(NativeProjectFile, failedSaveLeavesTheEarlierFileIntact)
{
    SavedPlan saved;
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plan.vlp3"));
    VLError error;
    ASSERT_TRUE(VLProjectFiles::writeToFile(*saved.plan, path, QString(), &error));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    EXPECT_EQ(before.mid(16, 4), "3bLv");

    saved.plan.addTask(QStringLiteral("More"));
    // Writes beyond a few bytes fail as on a full disk.
    struct rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 256;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = VLProjectFiles::writeToFile(*saved.plan, path, QString(), &error);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("plan.vlp3") });

    LimitedDevice device(100);
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLNativeProjectType);
    ASSERT_NE(format, nullptr);
    EXPECT_FALSE(format->writeProject(*saved.plan.project, &device, {}, &error));
    EXPECT_FALSE(
        VLProjectFiles::writeToFile(*saved.plan, QStringLiteral("/nonexistent/folder/plan.vlp3"), QString(), &error));
}

namespace
{

// Every task, resource and assignment of a plan, with a name for traces.
QList<std::pair<QString, VLEntry *>> entriesOfPlan(VLProject &project)
{
    QList<std::pair<QString, VLEntry *>> entries;
    for (qsizetype i = 0; i < project.tasks().size(); ++i)
        entries.append({ QStringLiteral("task %1").arg(i), project.tasks().at(i).get() });
    for (qsizetype i = 0; i < project.resources().size(); ++i)
        entries.append({ QStringLiteral("resource %1").arg(i), project.resources().at(i).get() });
    for (qsizetype i = 0; i < project.assignments().size(); ++i)
        entries.append({ QStringLiteral("assignment %1").arg(i), project.assignments().at(i).get() });
    return entries;
}

} // namespace

// Rows whose baselines were never saved write no baseline records and open
// with eleven new ones; as soon as one of a row's baselines holds anything
// (saved, or cleared to the cleared format) its eleven are written and open
// as they were saved.
TEST(NativeProjectFile, onlyRowsWithBaselineValuesWriteTheirBaselines)
{
    const VLClockPin clock(QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::UTC));
    TestProject source;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*source, fixturePlanXML(), &error));
    ASSERT_FALSE(source->assignments().isEmpty());
    const QStringList baselineKeys { VLTaskBaselinesKey, VLResourceBaselines, VLAssignmentBaselinesKey };

    // Saving reads the baselines a row has made and makes none; opening
    // makes none either.
    const auto madeBaselines = [](VLProject &project) {
        qsizetype made = 0;
        for (const auto &[name, entry] : entriesOfPlan(project)) {
            for (quint64 i = 0; i < quint64(VLBaseline::VLBaselineCount); ++i)
                made += entry->existingBaselineAtIndex(i) ? 1 : 0;
        }
        return made;
    };
    const qsizetype madeBeforeSaving = madeBaselines(*source.project);
    const QByteArray untouched = VLNativeProjectFormat::fileData(*source);
    EXPECT_EQ(madeBaselines(*source.project), madeBeforeSaving);
    for (const QString &key : baselineKeys)
        EXPECT_FALSE(nativeBodyOf(untouched).contains(key.toUtf8())) << qPrintable(key);
    auto read = readNative(untouched);
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    EXPECT_EQ(madeBaselines(*read->target.project), 0) << "opening makes them on first use only";
    for (const auto &[name, entry] : entriesOfPlan(*read->target.project)) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_EQ(entry->baselines().size(), VLBaseline::VLBaselineCount);
        for (qsizetype i = 0; i < VLBaseline::VLBaselineCount; ++i) {
            EXPECT_EQ(entry->baselineAtIndex(quint64(i))->entry(), entry);
            EXPECT_EQ(entry->baselineAtIndex(quint64(i))->baselineIndex(), quint64(i));
            EXPECT_TRUE(entry->baselineAtIndex(quint64(i))->holdsInitialValues());
        }
    }

    // Baseline 4 of the task with assignments (and so of its assignments and
    // their resources) saved, then baseline 2 of every row saved and cleared.
    VLTask *assigned = source->assignments().constFirst()->task();
    source->saveBaseline(4, { source->outline().rowForTask(assigned) });
    source->saveBaseline(2);
    source->clearBaseline(2);
    ASSERT_FALSE(assigned->baselineAtIndex(4)->holdsInitialValues());
    const QByteArray withBaselines = VLNativeProjectFormat::fileData(*source);
    for (const QString &key : baselineKeys)
        EXPECT_TRUE(nativeBodyOf(withBaselines).contains(key.toUtf8())) << qPrintable(key);
    read = readNative(withBaselines);
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    const auto saved = entriesOfPlan(*source.project);
    const auto opened = entriesOfPlan(*read->target.project);
    ASSERT_EQ(opened.size(), saved.size());
    for (qsizetype row = 0; row < saved.size(); ++row) {
        SCOPED_TRACE(qPrintable(saved.at(row).first));
        for (quint64 i : { 2u, 4u }) {
            const VLBaseline *original = saved.at(row).second->baselineAtIndex(i);
            const VLBaseline *copy = opened.at(row).second->baselineAtIndex(i);
            EXPECT_EQ(copy->holdsInitialValues(), original->holdsInitialValues());
            EXPECT_EQ(copy->saved(), original->saved());
            EXPECT_EQ(copy->start(), original->start());
            EXPECT_EQ(copy->finish(), original->finish());
            EXPECT_EQ(copy->duration(), original->duration());
            EXPECT_EQ(copy->durationFormat(), original->durationFormat());
            EXPECT_EQ(copy->baseWork(), original->baseWork());
            EXPECT_EQ(copy->cost(), original->cost());
        }
        EXPECT_EQ(opened.at(row).second->baselineAtIndex(2)->durationFormat(), VLDurationFormat::EstimatedMinutes);
    }
}

namespace
{

// What a native save and open must give back of a task's schedule.
std::string scheduleOf(const VLTask &task)
{
    QStringList fields;
    fields << task.name() << QString::number(task.isManuallyScheduled())
           << QString::number(qint32(task.constraintType())) << QString::number(task.constraintDate())
           << QString::number(qint32(task.ownConstraintType())) << QString::number(task.ownConstraintDate())
           << QString::number(task.start()) << QString::number(task.finish()) << QString::number(task.lateStart())
           << QString::number(task.lateFinish()) << QString::number(task.critical())
           << QString::number(task.startSlack()) << QString::number(task.finishSlack())
           << QString::number(task.totalSlack());
    return fields.join(u' ').toStdString();
}

// A plan with manually scheduled tasks as an import leaves them: a manual
// task that its predecessor would push later, with a finish-no-later-than
// constraint of its own, and a manual summary task held by its pin.
struct ManualPlan {
    TestProject plan { 2 };

    ManualPlan()
    {
        VLProject &project = *plan.project;
        VLTask *first = plan.task(1);
        VLTask *second = plan.task(2);
        VLTask *phase = plan.addTask(QStringLiteral("Phase"));
        plan.addTask(QStringLiteral("Step"), phase, 2 * Day);
        project.addLink(VLLink::linkWithProject(&project, first, second, VLLinkType::FinishToStart), VLChange::None);
        first->setDuration(3 * Day);
        second->setConstraintType(VLConstraintType::FinishNoLaterThan);
        second->setConstraintDate(project.startDate() + 4 * 1440 + 17 * 60);
        for (VLTask *task : { second, phase }) {
            task->setIsManuallyScheduled(true);
            task->pinManualSchedule();
        }
        project.recalcProjectWithRootTask(nullptr, true);
    }
};

} // namespace

// A manually scheduled task reopens manual, held by the same pin, with the
// constraint of its own beside it and the dates, critical flag and slack
// that follow from them; the exported document is the same.
TEST(NativeProjectFile, manualTasksReopenManualWithPinAndOwnConstraint)
{
    ManualPlan source;
    VLProject &project = *source.plan.project;
    settleForNativeSave(project);
    ASSERT_EQ(source.plan.task(2)->ownConstraintType(), VLConstraintType::FinishNoLaterThan);
    ASSERT_EQ(source.plan.task(2)->constraintType(), VLConstraintType::MustStartOn);
    ASSERT_EQ(source.plan.task(3)->constraintType(), VLConstraintType::StartNoEarlierThan);

    auto read = readNative(VLNativeProjectFormat::fileData(project));
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    ASSERT_EQ(read->target->tasks().size(), project.tasks().size());
    for (qsizetype i = 1; i < project.tasks().size(); ++i)
        EXPECT_EQ(scheduleOf(*read->target->tasks().at(i)), scheduleOf(*project.tasks().at(i)));
    EXPECT_EQ(
        VLProjectFiles::exportXMLFileWithOptions(*read->target), VLProjectFiles::exportXMLFileWithOptions(project));

    // A task set automatic again keeps the pin as a constraint of its own and
    // is written without the mode.
    VLTask *second = read->target.task(2);
    second->setIsManuallyScheduled(false);
    auto again = readNative(VLNativeProjectFormat::fileData(*read->target));
    ASSERT_TRUE(again->ok);
    EXPECT_FALSE(again->target.task(2)->isManuallyScheduled());
    EXPECT_EQ(again->target.task(2)->ownConstraintType(), VLConstraintType::MustStartOn);
}

// A file of the version before the mode's keys (here: the keys renamed to
// ones no version knows, which a reader skips as it skips any key it does not
// know) reads as such files always have: automatic tasks, each held by its
// pin as a constraint of its own.
TEST(NativeProjectFile, filesWithoutTheModeReadTheirTasksAsAutomatic)
{
    ManualPlan source;
    QByteArray body = nativeBodyOf(VLNativeProjectFormat::fileData(*source.plan));
    for (const char *key : { "VLTaskManuallyScheduled", "VLTaskOwnConstraintType", "VLTaskOwnConstraintDate" }) {
        const QByteArray known(key);
        ASSERT_TRUE(body.contains(known)) << key;
        body.replace(known, QByteArray(known).replace("VLTask", "VLTone"));
    }
    auto read = readNative(fileWithBody(body));
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    for (const qint64 id : { 2, 3 }) {
        const VLTask *task = read->target.task(id);
        const VLTask *original = source.plan.task(id);
        EXPECT_FALSE(task->isManuallyScheduled());
        EXPECT_EQ(task->ownConstraintType(), original->constraintType());
        EXPECT_EQ(task->constraintDate(), original->constraintDate());
        EXPECT_EQ(task->start(), original->start());
    }
}

// Budget cost resources assigned to the project summary task keep their
// assignments as saved: the same dates, budgets and distribution, no daily
// rows made up on the way.
TEST(NativeProjectFile, budgetAssignmentsOnTheProjectSummaryReopenUnchanged)
{
    TestProject plan(2);
    VLProject &project = *plan.project;
    const double budgets[] = { 1500.0, 2500.0 };
    for (const double budget : budgets) {
        auto resource = VLResource::resourceWithProject(&project);
        resource->setName(QStringLiteral("Budget %1").arg(budget));
        resource->setType(VLResourceKind::Cost);
        resource->setBudget(true);
        project.addResource(resource);
        auto assignment = VLAssignment::assignmentWithProject(&project, project.projectTask(), resource.get(), 1.0);
        ASSERT_TRUE(project.addAssignment(assignment));
        assignment->setValue(budget, VLAssignmentCostBudget, VLChange::None, nullptr);
    }
    plan.addTask(QStringLiteral("Long"), nullptr, 5 * Day);
    // As a file may hold them: the budgets span the plan's first day alone,
    // while the plan goes on (a recalculation leaves them so).
    for (const auto &assignment : project.assignments())
        assignment->setFinishValue(assignment->start() + 9 * 60);
    project.recalcProjectWithRootTask(nullptr, true);
    ASSERT_GT(project.projectTask()->finish(), project.assignments().constFirst()->finish());
    settleForNativeSave(project);
    const auto describe = [](const VLProject &plan) {
        std::string text;
        for (const auto &assignment : plan.assignments()) {
            text += assignment->resource()->name().toStdString() + " " + std::to_string(assignment->start()) + "-"
                + std::to_string(assignment->finish()) + " budget " + std::to_string(assignment->costBudget())
                + " cost " + std::to_string(assignment->cost()) + " items "
                + std::to_string(assignment->timephasedData()->data().size()) + "\n";
        }
        return text + "summary budget " + std::to_string(plan.projectTask()->costBudget());
    };
    const std::string saved = describe(project);
    const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(project);

    auto read = readNative(VLNativeProjectFormat::fileData(project));
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    EXPECT_EQ(describe(*read->target.project), saved);
    EXPECT_EQ(VLProjectFiles::exportXMLFileWithOptions(*read->target), exported);
}

// A baseline with dates and work but no distribution of its own (as imports
// leave most of them) opens without one: a distribution made from its dates
// on the way would be written to every export from then on.
TEST(NativeProjectFile, baselinesWithoutADistributionReopenWithoutOne)
{
    TestProject plan(1);
    VLProject &project = *plan.project;
    VLBaseline *baseline = plan.task(1)->baselineAtIndex(0);
    ASSERT_NE(baseline, nullptr);
    baseline->setStart(project.startDate());
    baseline->setFinish(project.startDate() + 9 * 60);
    baseline->setDuration(Day);
    baseline->setBaseWork(double(Day));
    settleForNativeSave(project);
    const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(project);

    auto read = readNative(VLNativeProjectFormat::fileData(project));
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    const VLBaseline *reopened = read->target.task(1)->existingBaselineAtIndex(0);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->start(), baseline->start());
    EXPECT_DOUBLE_EQ(reopened->work(), baseline->work());
    ASSERT_NE(reopened->existingTimephasedData(), nullptr);
    EXPECT_TRUE(reopened->existingTimephasedData()->data().isEmpty());
    EXPECT_EQ(VLProjectFiles::exportXMLFileWithOptions(*read->target), exported);
}

// An imported assignment with overtime, part of it done, whose distribution
// adds up to its work only within fractions of a minute (the file's actual
// overtime is 1 h 0 min 5.07 s; the overtime still to do is spread over the
// intervals left). It reopens with its distribution as saved, its shape
// included, not with one made up anew in a flat shape.
TEST(NativeProjectFile, importedOvertimeDistributionReopensAsSaved)
{
    const auto record = [](int type, const char *from, const char *to, const char *value) {
        return QStringLiteral("<TimephasedData><Type>%1</Type><UID>1</UID><Start>2006-04-%2</Start>"
                              "<Finish>2006-04-%3</Finish><Unit>2</Unit><Value>%4</Value></TimephasedData>")
            .arg(type)
            .arg(QLatin1String(from), QLatin1String(to), QLatin1String(value));
    };
    const QString records = record(2, "17T08:00:00", "17T09:00:00", "PT2H0M5.07S")
        + record(3, "17T08:00:00", "17T09:00:00", "PT1H0M5.07S") + record(1, "17T09:00:00", "18T08:00:00", "PT7H0M0S")
        + record(1, "18T08:00:00", "19T08:00:00", "PT8H0M0S") + record(1, "19T08:00:00", "20T08:00:00", "PT8H0M0S")
        + record(1, "20T08:00:00", "21T08:00:00", "PT8H0M0S");
    // Monday to Friday, 08:00-12:00 and 13:00-17:00.
    QString workWeek;
    for (int day = 1; day <= 7; ++day) {
        const bool working = day >= 2 && day <= 6;
        workWeek += QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>%3</WeekDay>")
                        .arg(day)
                        .arg(working)
                        .arg(working ? QStringLiteral("<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime>"
                                                      "<ToTime>12:00:00</ToTime></WorkingTime><WorkingTime>"
                                                      "<FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime>"
                                                      "</WorkingTime></WorkingTimes>")
                                     : QString());
    }
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
        "<ScheduleFromStart>1</ScheduleFromStart><StartDate>2006-04-17T08:00:00</StartDate><CalendarUID>1</CalendarUID>"
        "<MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>"
        "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
        "<BaseCalendarUID>-1</BaseCalendarUID><WeekDays>%2</WeekDays></Calendar></Calendars>"
        "<Tasks><Task><UID>1</UID><ID>1</ID><Name>T1</Name><OutlineLevel>1</OutlineLevel>"
        "<Start>2006-04-17T08:00:00</Start><Duration>PT32H0M0S</Duration><DurationFormat>7</DurationFormat>"
        "<Work>PT40H0M0S</Work><OvertimeWork>PT8H0M0S</OvertimeWork><ActualWork>PT2H0M5.07S</ActualWork>"
        "<ActualStart>2006-04-17T08:00:00</ActualStart></Task></Tasks>"
        "<Resources><Resource><UID>1</UID><ID>1</ID><Name>R</Name><Type>1</Type><MaxUnits>1</MaxUnits>"
        "</Resource></Resources><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
        "<Units>1</Units><Start>2006-04-17T08:00:00</Start><Finish>2006-04-20T17:00:00</Finish>"
        "<Work>PT40H0M0S</Work><RegularWork>PT32H0M0S</RegularWork><OvertimeWork>PT8H0M0S</OvertimeWork>"
        "<ActualWork>PT2H0M5.07S</ActualWork><ActualOvertimeWork>PT1H0M5.07S</ActualOvertimeWork>"
        "<RemainingWork>PT38H0M0S</RemainingWork><ActualStart>2006-04-17T08:00:00</ActualStart>"
        "<WorkContour>8</WorkContour>%1</Assignment>"
        "</Assignments></Project>\n")
                            .arg(records, workWeek);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plan.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(xml.toUtf8()), xml.toUtf8().size());
    }
    TestProject plan;
    VLProject &project = *plan.project;
    VLError error;
    ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(project, path, QString(), &error))
        << qPrintable(error.failureReason());
    project.recalcProjectWithRootTask(nullptr, true);
    settleForNativeSave(project);
    ASSERT_EQ(project.assignments().size(), 1);
    const VLAssignment &imported = *project.assignments().constFirst();
    // Cutting the work done at the complete-through date and spreading the
    // overtime still to do (as edits of actual work do) settles the
    // distribution's per-day values; what the fault needs then holds: its
    // work is not the stored work to the last bit.
    VLTimephasedData *distribution = imported.timephasedData();
    distribution->saveActualsAndSpreadRemainingOvertimeWork(distribution->remainingOvertimeWork());
    ASSERT_NE(imported.timephasedData()->work(), imported.work());

    auto read = readNative(VLNativeProjectFormat::fileData(project));
    ASSERT_TRUE(read->ok) << qPrintable(read->error.failureReason());
    ASSERT_EQ(read->target->assignments().size(), 1);
    const VLAssignment &reopened = *read->target->assignments().constFirst();
    EXPECT_EQ(reopened.timephasedData()->description(), imported.timephasedData()->description());
    EXPECT_EQ(reopened.timephasedData()->workContour(), VLWorkContour::Custom);
}
