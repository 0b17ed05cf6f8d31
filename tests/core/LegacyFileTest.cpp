// Legacy project files (vlp, vlt), opened as the document opens them: by
// the format the registry names for the file's extension. A plan is written
// by the tests' own writer in both layouts (the keyed archive, and the tagged
// archive in all four magics) and must read back with what the format
// carries; the loader's own rules (units, calendars, templates) are checked
// on small plans; damaged files end in the corrupt-file error, never in a
// crash.
#include "CoreTestSupport.h"
#include "LegacyFileWriter.h"
#include "MSProjectCorpus.h"
#include "TestDates.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLClock.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLLegacyFileFormat.h"
#include "VLLink.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"
#include "ZAKeyedUnarchiver.h"
#include "VLPresentation.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{

const QList<QByteArray> legacyMagics = { "uRuR", "AkAZ", "RuRu", "ZAkA" };

void registerLegacyTestClasses()
{
    VLTask::registerArchiveClasses();
    VLLink::registerArchiveClasses();
    VLResource::registerArchiveClasses();
    VLAssignment::registerArchiveClasses();
    VLCalendar::registerArchiveClasses();
}

struct OpenedFile {
    std::unique_ptr<TestProject> plan = std::make_unique<TestProject>(0, false);
    bool ok = false;
    VLError error;
};

// The file opened as a document: written to disk under the extension and
// read by the format the registry has for it.
OpenedFile openLegacyFile(const QByteArray &data, const QString &extension = QStringLiteral("vlp"))
{
    OpenedFile opened;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.") + extension);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return opened;
    file.close();
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    if (format)
        opened.ok = format->readProjectFromFile(*opened.plan->project, path, &opened.error);
    return opened;
}

// What the legacy format carries of a plan, in words.
QString legacyImage(const VLProject &project)
{
    QStringList lines;
    lines << QStringLiteral("project %1|%2|%3|%4|%5|%6 start %7 finish %8 units %9/%10/%11")
                 .arg(project.info().name(), project.info().title(), project.info().subject(), project.info().company(), project.info().manager(),
                     project.info().author())
                 .arg(project.startDate())
                 .arg(project.finishDate())
                 .arg(project.options().minutesPerDay())
                 .arg(project.options().minutesPerWeek())
                 .arg(project.options().daysPerMonth());
    lines << QStringLiteral("calendar %1 of %2, currency %3")
                 .arg(project.indexOfCalendar(project.projectCalendar()))
                 .arg(project.calendars().size())
                 .arg(project.options().currencySymbol());
    for (const auto &calendar : project.calendars())
        lines << QStringLiteral("calendar %1").arg(calendar->name());
    for (const auto &task : project.tasks()) {
        lines << QStringLiteral("task %1 uid %2 level %3 start %4 finish %5 duration %6 work %7 cost %8 done %9")
                     .arg(task->name())
                     .arg(task->uid())
                     .arg(task->outlineLevel())
                     .arg(task->start())
                     .arg(task->finish())
                     .arg(task->duration())
                     .arg(task->work())
                     .arg(task->cost())
                     .arg(task->percentComplete())
            + QStringLiteral(" constraint %1 at %2 wbs %3 summary %4")
                  .arg(qint32(task->constraintType()))
                  .arg(task->constraintDate())
                  .arg(task->wbsCode())
                  .arg(task->summaryTask() ? task->summaryTask()->uid() : -1);
    }
    for (const auto &link : project.links()) {
        lines << QStringLiteral("link %1 -> %2 type %3 lag %4")
                     .arg(link->predecessor() ? link->predecessor()->uid() : -1)
                     .arg(link->successor() ? link->successor()->uid() : -1)
                     .arg(qint32(link->type()))
                     .arg(link->lag());
    }
    for (const auto &resource : project.resources())
        lines << QStringLiteral("resource %1 uid %2").arg(resource->name()).arg(resource->uid());
    for (const auto &assignment : project.assignments()) {
        lines << QStringLiteral("assignment %1 on %2 work %3 units %4")
                     .arg(assignment->resource() ? assignment->resource()->name() : QString())
                     .arg(assignment->task() ? assignment->task()->uid() : -1)
                     .arg(assignment->work())
                     .arg(assignment->units());
    }
    return lines.join(u'\n');
}

class LegacyFileCorpusTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override { registerLegacyTestClasses(); }
    const VLClockPin m_clock;
};

TEST_P(LegacyFileCorpusTest, PlanReadsBackFromBothLayoutsInEveryByteOrder)
{
    SKIP_WITHOUT_CORPUS();
    QFile source(corpusPath(GetParam()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    TestProject plan(0, false);
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan.project, source.readAll(), &error))
        << qPrintable(error.failureReason());
    // A legacy load numbers the WBS codes afresh from the outline.
    plan.project->projectTask()->rebuildWbsCodes();
    const QString expected = legacyImage(*plan.project);
    const QByteArray keyed = legacyKeyedProject(*plan.project);

    QList<std::pair<QString, QByteArray>> files { { QStringLiteral("keyed"), keyed } };
    for (const QByteArray &magic : legacyMagics)
        files.append({ QString::fromLatin1(magic), taggedFromKeyed(keyed, magic) });
    for (const auto &[layout, data] : files) {
        const OpenedFile opened = openLegacyFile(data);
        ASSERT_TRUE(opened.ok) << qPrintable(layout) << ": " << qPrintable(opened.error.failureReason());
        EXPECT_EQ(legacyImage(*opened.plan->project).toStdString(), expected.toStdString()) << qPrintable(layout);
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LegacyFileCorpusTest);
INSTANTIATE_TEST_SUITE_P(Corpus, LegacyFileCorpusTest, ::testing::ValuesIn(corpusFiles()),
    [](const ::testing::TestParamInfo<QString> &info) {
        QString name = info.param;
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });

// ---------------------------------------------------------------------------
// The tagged archive's values, read by its reader in both byte orders

// A registered class whose record refers to itself and holds a number.
struct LegacyProbe : VLCoding {
    std::shared_ptr<LegacyProbe> self;
    qint64 value = 0;
    QString archiveClassName() const override { return QStringLiteral("VLLegacyProbe"); }
    void encodeWithCoder(VLArchiveEncoder &) const override { }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        self = coder.decodeObject<LegacyProbe>(QStringLiteral("VLProbeSelf"));
        value = coder.decodeInt64(QStringLiteral("VLProbeValue"));
    }
};

const VLStartupAction legacyProbeClass(
    [] { VLArchiveClassRegistry::shared().registerClass<LegacyProbe>(QStringLiteral("VLLegacyProbe")); });

QByteArray withAnnouncedLength(QByteArray file, quint32 length, bool bigEndian)
{
    QByteArray trailer(4, '\0');
    if (bigEndian)
        qToBigEndian(length, trailer.data());
    else
        qToLittleEndian(length, trailer.data());
    file.replace(file.size() - 4, 4, trailer);
    file.replace(0, 16, QCryptographicHash::hash(file.mid(20), QCryptographicHash::Md5));
    return file;
}

TEST(LegacyTaggedArchiveTest, ValuesReadTheSameInBothByteOrders)
{
    for (const QByteArray &magic : legacyMagics) {
        SCOPED_TRACE(magic.constData());
        const bool bigEndian = magic == "RuRu" || magic == "ZAkA";
        TaggedArchive out(bigEndian);
        const auto probe = out.addRecord(QStringLiteral("NSObject"), {});
        out.replaceRecord(probe, QStringLiteral("WRLegacyProbe"),
            { { QStringLiteral("WRProbeSelf"), probe }, { QStringLiteral("WRProbeValue"), out.int64(-1234567890123) } });
        out.classIndex(QStringLiteral("WRVersioned"), 7);
        TaggedArchive::Entry reserved { QStringLiteral("Reserved"), out.int32(77) };
        reserved.topBits = 0xF;
        out.setRoot({
            { QStringLiteral("WRCount"), out.int32(-5) },
            { QStringLiteral("Name"), out.addString(QStringLiteral("Plan ä")) },
            { QStringLiteral("Wide"), out.int64(qint64(1) << 40) },
            { QStringLiteral("Byte"), TaggedArchive::int8(-1) },
            { QStringLiteral("Short"), QByteArray(2, '\x7f') },
            { QStringLiteral("Flag256"), out.int32(256) },
            { QStringLiteral("Flag"), TaggedArchive::int8(1) },
            { QStringLiteral("Single"), out.float32(0.1f) },
            { QStringLiteral("Double"), out.float64(2.5) },
            { QStringLiteral("Odd"), QByteArray(3, '\0') },
            reserved,
            { QStringLiteral("Texts"),
                out.addArray({ out.addString(QStringLiteral("a")), out.addString(QStringLiteral("b")) }) },
            { QStringLiteral("Bytes"), out.addData(QByteArray("\x01\x02\x00\x03", 4)) },
            { QStringLiteral("First"), probe },
            { QStringLiteral("Again"), probe },
            { QStringLiteral("Twice"), out.int32(1) },
            { QStringLiteral("Twice"), out.int32(2) },
            { QStringLiteral("ZA__0"), out.int32(9) },
            { QStringLiteral("ZA__1"), out.float64(1.5) },
            { QStringLiteral("ZA__2"), out.int64(3) },
        });
        const QByteArray archive = out.archive();
        // Read as written, and with zeros announced past the inflated end.
        const QByteArray file = legacyTaggedFile(archive, magic);
        for (const QByteArray &data : { file, withAnnouncedLength(file, quint32(archive.size() + 16), bigEndian) }) {
            ZAKeyedUnarchiver reader(data, nullptr);
            EXPECT_EQ(reader.isBigEndian(), bigEndian);
            EXPECT_EQ(reader.decodeInt64(QStringLiteral("VLCount")), -5) << "asked with VL, stored with WR";
            EXPECT_EQ(reader.decodeString(QStringLiteral("Name")), QStringLiteral("Plan ä"));
            EXPECT_EQ(reader.decodeInt64(QStringLiteral("Wide")), qint64(1) << 40);
            EXPECT_EQ(reader.decodeInt32(QStringLiteral("Byte")), -1);
            EXPECT_EQ(reader.decodeInt64(QStringLiteral("Short")), 0);
            EXPECT_FALSE(reader.decodeBool(QStringLiteral("Flag256")));
            EXPECT_TRUE(reader.decodeBool(QStringLiteral("Flag")));
            EXPECT_EQ(reader.decodeDouble(QStringLiteral("Single")), double(0.1f));
            EXPECT_EQ(reader.decodeFloat(QStringLiteral("Double")), 2.5f);
            EXPECT_EQ(reader.decodeInt(QStringLiteral("Reserved")), 77) << "the top four bits are no length";
            EXPECT_EQ(reader.decodeInt(QStringLiteral("Twice")), 2) << "the later entry of a key";
            EXPECT_EQ(reader.decodeStringList(QStringLiteral("Texts")), QStringList({ "a", "b" }));
            EXPECT_EQ(reader.decodeData(QStringLiteral("Bytes")), QByteArray("\x01\x02\x00\x03", 4));
            EXPECT_EQ(reader.decodeInt64(QStringLiteral("Missing")), 0);
            EXPECT_EQ(reader.decodeObject(QStringLiteral("Missing")), nullptr);
            EXPECT_FALSE(reader.containsValueForKey(QStringLiteral("Missing")));
            EXPECT_EQ(reader.versionForClassName(QStringLiteral("VLVersioned")), 7);
            const auto first = reader.decodeObject<LegacyProbe>(QStringLiteral("First"));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->value, -1234567890123);
            EXPECT_EQ(first->self, first) << "a record referring to itself gets the instance";
            EXPECT_EQ(reader.decodeObject(QStringLiteral("Again")), first) << "one record, one object";
            EXPECT_EQ(reader.decodeValueOfObjCType('i'), QVariant(qlonglong(9)));
            EXPECT_EQ(reader.decodeValueOfObjCType('d'), QVariant(1.5));
            try {
                reader.decodeValueOfObjCType('i');
                ADD_FAILURE() << "an 8-byte value read as 4 bytes";
            } catch (const VLException &exception) {
                EXPECT_EQ(exception.reason(),
                    QStringLiteral("length of stored data does not match length of requested type"));
            }
            try {
                reader.decodeDouble(QStringLiteral("Odd"));
                ADD_FAILURE() << "a real of 3 bytes";
            } catch (const VLException &exception) {
                EXPECT_EQ(exception.name(), ZAKeyedUnarchiver::internalExceptionName);
                EXPECT_EQ(exception.reason(), QStringLiteral("bad floating-point size 3"));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Damaged files

// The root entries a project needs before its lists: a start.
TaggedArchive::Entries legacyStartEntries(const TaggedArchive &out)
{
    return { { QStringLiteral("StartDate"), out.int64(at(2024, 3, 4, 8, 0)) } };
}

QByteArray legacyFileWithRoot(const std::function<TaggedArchive::Entries(TaggedArchive &)> &root)
{
    TaggedArchive out(false);
    TaggedArchive::Entries entries = legacyStartEntries(out);
    entries += root(out);
    out.setRoot(entries);
    return legacyTaggedFile(out.archive(), "uRuR");
}

QByteArray legacyFileWithArchive(const std::function<void(QByteArray &)> &damage)
{
    TaggedArchive out(false);
    out.setRoot(legacyStartEntries(out));
    QByteArray archive = out.archive();
    damage(archive);
    return legacyTaggedFile(archive, "uRuR");
}

void putWord(QByteArray &bytes, qsizetype position, quint32 value)
{
    qToLittleEndian(value, bytes.data() + position);
}

struct DamageCase {
    const char *name;
    std::function<QByteArray(const QByteArray &good)> make;
    // The exception the tagged archive's reader raises.
    QString exception;
    // Raised while the reader opens the file (the loader answers false),
    // or later, while the loader reads (the exception reaches its caller).
    bool whileOpening = true;
};

TEST(LegacyFileDamageTest, DamagedFilesEndInTheCorruptFileError)
{
    registerLegacyTestClasses();
    TestProject source(2, false);
    const QByteArray good = taggedFromKeyed(legacyKeyedProject(*source.project), "RuRu");
    const QString internal = ZAKeyedUnarchiver::internalExceptionName;
    const QString badFormat = VLArchiveException::badFileFormatName;
    const auto bodyFixed = [](QByteArray file) {
        file.replace(0, 16, QCryptographicHash::hash(file.mid(20), QCryptographicHash::Md5));
        return file;
    };
    const DamageCase cases[] = {
        { "short", [](const QByteArray &) { return QByteArray("0123456789"); }, badFormat },
        { "unknown magic", [](QByteArray file) { return file.replace(16, 4, "XXXX"); }, badFormat },
        { "digest mismatch", [](QByteArray file) { return file.replace(40, 1, "\x55"); }, badFormat },
        { "truncated", [](const QByteArray &file) { return file.left(file.size() / 2); }, badFormat },
        { "no trailer", [&](const QByteArray &file) { return bodyFixed(file.left(22)); }, badFormat },
        { "not zlib", [&](QByteArray file) { return bodyFixed(file.replace(20, 8, "garbage!")); }, badFormat },
        { "huge length", [](const QByteArray &file) { return withAnnouncedLength(file, 0xFFFFFFF0u, true); }, badFormat },
        { "length too short",
            [](const QByteArray &file) {
                const uchar *trailer = reinterpret_cast<const uchar *>(file.constData()) + file.size() - 4;
                return withAnnouncedLength(file, qFromBigEndian<quint32>(trailer) - 1, true);
            },
            badFormat },
        { "broken keyed archive", [](const QByteArray &) { return QByteArray("bplist00\x01\x02\x03"); }, badFormat },
        { "class table beyond", [](const QByteArray &) {
             return legacyFileWithArchive([](QByteArray &a) { putWord(a, 0, quint32(a.size())); }); },
            internal },
        { "string table beyond", [](const QByteArray &) {
             return legacyFileWithArchive([](QByteArray &a) { putWord(a, 4, 0xFFFFFFFFu); }); },
            internal },
        { "unterminated string", [](const QByteArray &) {
             return legacyFileWithArchive([](QByteArray &a) { a[a.size() - 1] = 'x'; }); },
            internal },
        { "string not UTF-8", [](const QByteArray &) {
             return legacyFileWithArchive([](QByteArray &a) { a[a.size() - 2] = '\xff'; }); },
            internal },
        { "key index beyond", [](const QByteArray &) {
             return legacyFileWithArchive([](QByteArray &a) { putWord(a, 8, 9999); }); },
            internal },
        { "entry beyond", [](const QByteArray &) {
             return legacyFileWithArchive([](QByteArray &a) { putWord(a, 12, 0x0FFFFFFFu); }); },
            internal },
        { "reference of 2 bytes",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &) {
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), QByteArray(2, '\1') } };
                });
            },
            internal, false },
        { "reference beyond",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), out.int32(0x7FFFFFF0) } };
                });
            },
            internal, false },
        { "class index beyond",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), out.addRecordWithClassIndex(99, {}) } };
                });
            },
            internal, false },
        { "unknown class",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"),
                        out.addArray({ out.addRecord(QStringLiteral("WRHacker"), {}) }) } };
                });
            },
            internal, false },
        { "list holding itself",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    const auto list = out.addRecord(QStringLiteral("NSObject"), {});
                    out.replaceRecord(list, QStringLiteral("NSMutableArray"), { { QStringLiteral("NS.object.0"), list } });
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), list } };
                });
            },
            internal, false },
        { "lists nested too deeply",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    TaggedArchive::Record list = out.addArray({});
                    for (int i = 0; i < 5000; ++i)
                        list = out.addArray({ list });
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), list } };
                });
            },
            badFormat, false },
        { "budget of 3 bytes",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &) {
                    return TaggedArchive::Entries { { QStringLiteral("Buget"), QByteArray(3, '\0') } };
                });
            },
            internal, false },
        { "tasks as text",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), out.addString(QStringLiteral("x")) } };
                });
            },
            badFormat, false },
        { "empty task list",
            [](const QByteArray &) {
                return legacyFileWithRoot([](TaggedArchive &out) {
                    return TaggedArchive::Entries { { QStringLiteral("Tasks"), out.addArray({}) } };
                });
            },
            badFormat, false },
    };
    for (const DamageCase &damage : cases) {
        SCOPED_TRACE(damage.name);
        const QByteArray data = damage.make(good);

        try {
            ZAKeyedUnarchiver reader(data, nullptr);
            EXPECT_FALSE(damage.whileOpening) << "opened";
        } catch (const VLException &exception) {
            EXPECT_TRUE(damage.whileOpening) << qPrintable(exception.reason());
            EXPECT_EQ(exception.name(), damage.exception) << qPrintable(exception.reason());
        }
        TestProject direct(0, false);
        VLError error;
        try {
            EXPECT_FALSE(VLLegacyFileFormat::readFileData(*direct.project, data, false, &error));
            EXPECT_TRUE(damage.whileOpening) << "read without raising";
        } catch (const VLException &exception) {
            EXPECT_FALSE(damage.whileOpening) << qPrintable(exception.reason());
            EXPECT_EQ(exception.name(), damage.exception) << qPrintable(exception.reason());
        }

        const OpenedFile opened = openLegacyFile(data);
        EXPECT_FALSE(opened.ok);
        EXPECT_EQ(opened.error.domain, VLErrorDomain);
        EXPECT_EQ(opened.error.code, 2);
        EXPECT_EQ(opened.error.failureReason(), VLFileFormat::corruptFileError().failureReason());
        EXPECT_LE(opened.plan->project->tasks().size(), 1) << "nothing of the file is left";
        EXPECT_TRUE(opened.plan->project->resources().isEmpty());
    }
    // The undamaged file itself opens.
    EXPECT_TRUE(openLegacyFile(good).ok);
}

// ---------------------------------------------------------------------------
// What the loader does with the values it reads

struct LegacyLoadFixture : ::testing::Test {
    TestProject source { 2, false };
    const VLClockPin clock;

    void SetUp() override { registerLegacyTestClasses(); }

    // The source plan written with the replacements as a tagged file and
    // opened as a project (or, with the extension "vlt", as a template)
    // into `into`, or into a new project.
    OpenedFile open(const QVariantMap &replaced = {}, const QString &extension = QStringLiteral("vlp"))
    {
        return openLegacyFile(taggedFromKeyed(legacyKeyedProject(*source.project, replaced), "ZAkA"), extension);
    }

    static QVariantList calendarDictionaries(const QStringList &names)
    {
        TestProject scratch(0, false);
        QVariantList dictionaries;
        for (const QString &name : names)
            dictionaries.append(VLCalendar::baseCalendarWithProject(scratch.project.get(), name)->dictionaryRepresentation());
        return dictionaries;
    }
};

TEST_F(LegacyLoadFixture, ZeroUnitsAndFormatsBecomeDefaultsAndBudgetsStaySinglePrecision)
{
    source.project->setCostBudget(0.1);
    const OpenedFile opened = open({ { QStringLiteral("MinutesPerDay"), 0 }, { QStringLiteral("MinutesPerWeek"), 0 },
        { QStringLiteral("StandardRateFormat"), 0 }, { QStringLiteral("OvertimeRateFormat"), 0 },
        { QStringLiteral("VLProjectFiscalYearStartMonth"), 0 } });
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error.failureReason());
    const VLProject &project = *opened.plan->project;
    EXPECT_EQ(project.options().minutesPerDay(), 480);
    EXPECT_EQ(project.options().minutesPerWeek(), 2400);
    EXPECT_EQ(project.options().standardRateFormat(), VLUnitFormat::Hours);
    EXPECT_EQ(project.options().overtimeRateFormat(), VLUnitFormat::Hours);
    EXPECT_EQ(project.options().fiscalYearStartMonth(), 1);
    EXPECT_EQ(project.info().costBudget(), double(0.1f));
    EXPECT_NE(project.info().costBudget(), 0.1);
    EXPECT_EQ(project.info().statusDate(), nullDate);
    EXPECT_EQ(project.currentDate(), today() + minutesSinceMidnight(source.project->startDate()));
    EXPECT_EQ(project.guid(), source.project->guid());
    EXPECT_EQ(project.startDate(), source.project->startDate());
}

TEST_F(LegacyLoadFixture, BaselineSaveDatesAreReadOnlyWithTheirIndex)
{
    const VLDateTime saved = at(2024, 2, 1, 9, 0);
    QVariantMap withIndex { { QStringLiteral("BaselineIndex"), 3 } };
    for (int i = 0; i < 11; ++i)
        withIndex.insert(QStringLiteral("BaselineDate%1").arg(i), qint64(i == 3 ? saved : nullDate));
    const OpenedFile indexed = open(withIndex);
    ASSERT_TRUE(indexed.ok);
    EXPECT_EQ(indexed.plan->project->info().currentBaselineIndex(), 3u);
    EXPECT_EQ(indexed.plan->project->info().baselineSaveDate(3), saved);

    QVariantMap without { { QStringLiteral("BaselineIndex"), QVariant() } };
    for (int i = 0; i < 11; ++i)
        without.insert(QStringLiteral("BaselineDate%1").arg(i), qint64(saved));
    const OpenedFile plain = open(without);
    ASSERT_TRUE(plain.ok);
    TestProject fresh(0, false);
    EXPECT_EQ(plain.plan->project->info().currentBaselineIndex(), fresh.project->info().currentBaselineIndex());
    EXPECT_EQ(plain.plan->project->info().baselineSaveDate(3), fresh.project->info().baselineSaveDate(3));
}

TEST_F(LegacyLoadFixture, CalendarIndexBeyondTheListTakesTheFirstCalendar)
{
    for (const int index : { 7, 3, -1 }) {
        SCOPED_TRACE(index);
        const OpenedFile opened = open({ { QStringLiteral("CalendarUID"), index } });
        ASSERT_TRUE(opened.ok);
        const VLProject &project = *opened.plan->project;
        ASSERT_EQ(project.calendars().size(), 3);
        EXPECT_EQ(project.projectCalendar(), project.calendars().first().get());
    }
    const OpenedFile second = open({ { QStringLiteral("CalendarUID"), 1 } });
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.plan->project->projectCalendar(), second.plan->project->calendars().at(1).get());
}

TEST_F(LegacyLoadFixture, CalendarsOfOneNameGetTheirUIDAppended)
{
    const OpenedFile opened = open({ { QStringLiteral("Calendars"),
        calendarDictionaries({ QStringLiteral("Day"), QStringLiteral("Night"), QStringLiteral("Night") }) } });
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error.failureReason());
    const auto &calendars = opened.plan->project->calendars();
    ASSERT_EQ(calendars.size(), 3);
    EXPECT_EQ(calendars.at(1)->name(), QStringLiteral("Night"));
    EXPECT_EQ(calendars.at(2)->name(), QStringLiteral("Night %1").arg(calendars.at(2)->uid()));
}

TEST_F(LegacyLoadFixture, TemplateAddsItsCalendarsAndLeavesNoProgressOrBaselines)
{
    VLTask *task = source.project->tasks().at(1).get();
    task->setPercentComplete(50);
    source.project->saveBaseline(0);
    ASSERT_FALSE(task->baselineAtIndex(0)->isEmpty());

    TestProject target(0, false);
    auto office = VLCalendar::baseCalendarWithProject(target.project.get(), QStringLiteral("Office"));
    target.project->addCalendar(office);
    const QString guid = target.project->guid();
    const VLDateTime start = target.project->startDate();
    VLCalendar *projectCalendar = target.project->projectCalendar();
    const qsizetype ownCalendars = target.project->calendars().size();

    const QByteArray file = taggedFromKeyed(legacyKeyedProject(*source.project,
        { { QStringLiteral("Calendars"), calendarDictionaries({ QStringLiteral("Office"), QStringLiteral("Office") }) } }),
        "uRuR");
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForExtension(QStringLiteral("vlt"));
    VLError error;
    ASSERT_TRUE(format->readProject(*target.project, file, &error)) << qPrintable(error.failureReason());

    const VLProject &project = *target.project;
    EXPECT_EQ(project.guid(), guid);
    EXPECT_EQ(project.startDate(), start);
    EXPECT_EQ(project.projectCalendar(), projectCalendar);
    ASSERT_EQ(project.calendars().size(), ownCalendars + 2);
    EXPECT_EQ(project.calendars().at(ownCalendars - 1), office);
    EXPECT_EQ(project.calendars().at(ownCalendars)->name(), QStringLiteral("Office1"));
    EXPECT_EQ(project.calendars().at(ownCalendars + 1)->name(), QStringLiteral("Office2"));
    ASSERT_EQ(project.tasks().size(), 3);
    for (const auto &loaded : project.tasks()) {
        EXPECT_EQ(loaded->percentComplete(), 0) << qPrintable(loaded->name());
        EXPECT_TRUE(loaded->baselineAtIndex(0)->isEmpty()) << qPrintable(loaded->name());
    }

    // Calendars stored as objects join the same way.
    const qsizetype before = project.calendars().size();
    ASSERT_TRUE(format->readProject(*target.project,
        taggedFromKeyed(legacyKeyedProject(*source.project), "uRuR"), &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(project.calendars().size(), before + source.project->calendars().size());
    EXPECT_EQ(project.projectCalendar(), projectCalendar);
}

TEST_F(LegacyLoadFixture, ImportingALegacyFileBringsItsTasksOver)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.vlp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(taggedFromKeyed(legacyKeyedProject(*source.project), "AkAZ"));
    file.close();

    TestProject target(1, false);
    VLError error;
    const auto scratch = VLProjectFiles::loadProjectFromUrl(*target.project, path, 1, &error);
    ASSERT_NE(scratch, nullptr) << qPrintable(error.failureReason());
    QStringList names;
    for (const auto &task : target.project->tasks())
        names.append(task->name());
    EXPECT_EQ(names.count(QStringLiteral("Task 1")), 2) << qPrintable(names.join(u','));
    EXPECT_EQ(names.count(QStringLiteral("Task 2")), 1) << qPrintable(names.join(u','));
}

TEST_F(LegacyLoadFixture, ListsHeldAsNestedArchivesJoinTheProject)
{
    TestProject scratch(0, false);
    QVariantList resources;
    for (const char *name : { "Crane", "Driver" }) {
        auto resource = std::make_shared<VLResource>(scratch.project.get());
        resource->setName(QLatin1String(name));
        resources.append(VLCoding::toVariant(resource));
    }
    const QByteArray nested = VLArchiveEncoder::archivedDataWithRootObject(QVariant(resources));
    for (const QByteArray &magic : { QByteArray("keyed"), QByteArray("RuRu") }) {
        SCOPED_TRACE(magic.constData());
        const QByteArray keyed = legacyKeyedProject(*source.project, { { QStringLiteral("Resources"), nested } });
        const OpenedFile opened = openLegacyFile(magic == "keyed" ? keyed : taggedFromKeyed(keyed, magic));
        ASSERT_TRUE(opened.ok) << qPrintable(opened.error.failureReason());
        const VLProject &project = *opened.plan->project;
        ASSERT_EQ(project.resources().size(), 2);
        EXPECT_EQ(project.resources().at(1)->name(), QStringLiteral("Driver"));
        for (const auto &resource : project.resources())
            EXPECT_EQ(resource->project(), &project) << "a nested archive reads for the project too";
    }
}

} // namespace
