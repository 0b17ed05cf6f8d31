// Damaged MPP files through a user's Open: corpus saves of every version
// with one stream of an entity folder cut, left out, given counts or block
// offsets far beyond its bytes, or given records whose chains point back on
// themselves. Each ends in the import's message with a new project, or opens
// with what the whole records hold; none crashes, hangs or allocates what
// the stream cannot hold.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestCompoundFile.h"

#include "VLAssignment.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
#include "VLMppCalendarReader.h"
#include "VLMppField.h"
#include "VLMppFieldItem.h"
#include "VLMppFieldMap.h"
#include "VLMppProps.h"
#include "VLOleFile.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

const QString MppDamagedCorpus = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");

using MppDamagedStreamMap = std::map<QByteArray, QByteArray>;
// Changes the streams of one file; a stream erased from the map is left out.
using MppDamage = std::function<void(MppDamagedStreamMap &)>;

quint32 mppDamagedWord(const QByteArray &bytes, qsizetype at)
{
    return at >= 0 && at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0;
}

// The stream at `path`, or an empty scratch array when the file has none, so
// that a damage changes only the streams that are there.
QByteArray &mppDamagedAt(MppDamagedStreamMap &streams, const QByteArray &path)
{
    static QByteArray none;
    const auto found = streams.find(path);
    if (found != streams.end())
        return found->second;
    none.clear();
    return none;
}

void mppDamagedSetWord(QByteArray &bytes, qsizetype at, quint32 value)
{
    if (at >= 0 && at + 4 <= bytes.size())
        qToLittleEndian(value, bytes.data() + at);
}

// The meta items of a FixedMeta stream: the header's stored count tells
// their size.
struct MppDamagedMetaItems {
    qsizetype size = 0;
    qsizetype count = 0;
};

MppDamagedMetaItems mppDamagedMetaItems(const QByteArray &meta)
{
    const qsizetype stored = qsizetype(mppDamagedWord(meta, 8));
    if (stored <= 0 || meta.size() <= 16)
        return {};
    return { (meta.size() - 16) / stored, stored };
}

// The offsets into Var2Data that a VarMeta stream lists; both layouts keep
// the offset at byte 4 of their entries.
QList<qsizetype> mppDamagedVarOffsets(const QByteArray &varMeta, int entrySize)
{
    QList<qsizetype> offsets;
    for (qsizetype at = 24; at + entrySize <= varMeta.size(); at += entrySize)
        offsets.append(qsizetype(mppDamagedWord(varMeta, at + 4)));
    return offsets;
}

struct MppDamagedRow {
    std::string name;
    QString file;
    MppDamage damage;
    QString error; // empty: the file opens
    qsizetype tasks = -1; // rows of the opened plan, the project's included; -1: not checked
};

// The tasks of each task-links save (all the saves the rows damage).
constexpr qsizetype MppDamagedLinkTasks = 16;

// Task field types of the unique id and of the summary task's unique id.
constexpr qint32 MppDamagedTaskUniqueId = 97;
constexpr qint32 MppDamagedTaskParentUniqueId = 632;

QString mppDamagedMissing(const QByteArray &path)
{
    return QStringLiteral("Error opening \"%1\"").arg(QString::fromLatin1(path));
}

QString mppDamagedEof()
{
    return VLErrorText(QStringLiteral("VLEOFException"));
}

// The summary rows above every task, each row at most once: a chain that
// loops or runs on would show here.
bool mppDamagedOutlineEnds(const VLProject &project)
{
    const qsizetype limit = project.tasks().size() + 1;
    for (const auto &task : project.tasks()) {
        qsizetype depth = 0;
        for (const VLTask *above = task->summaryTask(); above; above = above->summaryTask()) {
            if (above == task.get() || ++depth > limit)
                return false;
        }
    }
    return true;
}

// The streams of a corpus file, read once.
const MppDamagedStreamMap &mppDamagedIntact(const QString &path)
{
    static std::map<QString, MppDamagedStreamMap> files;
    if (!files.contains(path)) {
        QList<MppTestStream> streams;
        if (const auto file = VLOleFile::open(path))
            mppTestStreamsOfFile(*file, "/", streams);
        // The streams of the root and of the version folder are all the
        // import reads; the views, tables and macros of the others are left
        // out to keep the rewritten files small.
        for (const MppTestStream &stream : std::as_const(streams)) {
            if (stream.path.count('/') == 1 || stream.path.startsWith("/   1"))
                files[path][stream.path] = stream.bytes;
        }
    }
    return files[path];
}

struct MppDamagedSave {
    const char *version;
    const char *file;
    QByteArray top; // the version folder
    int varEntrySize;
    bool mpp9;
};

const MppDamagedSave MppDamagedSaves[] = {
    { "MPP9", "task-links-project2003-mpp9.mpp", "/   19", 8, true },
    { "MPP12", "task-links-project2007-mpp12.mpp", "/   112", 12, false },
    { "MPP14", "task-links-project2013-mpp14.mpp", "/   114", 12, false },
};

// The streams that the pass of an entity folder opens: a file without one of
// them is refused, the others it does not read.
QList<QByteArray> mppDamagedReadStreams(const char *entity, bool mpp9)
{
    const QList<QByteArray> blocks { "FixedMeta", "FixedData", "VarMeta", "Var2Data" };
    const QByteArray name(entity);
    if (name == "TBkndCons")
        return { "FixedMeta", "FixedData" };
    if (name == "TBkndCal" || mpp9)
        return blocks;
    if (name == "TBkndAssn")
        return blocks + QList<QByteArray> { "Fixed2Data" };
    return blocks + QList<QByteArray> { "Fixed2Meta", "Fixed2Data", "Props" };
}

// Where a task record of a save keeps its unique id and its summary task's,
// as the file's task field map says (-1: not in the record).
struct MppDamagedTaskPlaces {
    qsizetype uniqueId = -1;
    quint32 uniqueIdMask = 0xFFFFFFFF;
    qsizetype parent = -1;
};

MppDamagedTaskPlaces mppDamagedTaskPlaces(const MppDamagedStreamMap &intact, const MppDamagedSave &save)
{
    const auto found = intact.find(save.top + "/Props");
    if (found == intact.end())
        return {};
    std::unique_ptr<VLMppProps> props;
    std::unique_ptr<VLOleStream> stream = VLOleStream::fromBytes(found->second);
    VLMppCalendarFormat format = VLMppCalendarFormat::Mpp14;
    if (save.mpp9) {
        format = VLMppCalendarFormat::Mpp9;
        props = std::make_unique<VLMppProps9>(std::move(stream));
    } else if (save.top.endsWith("112")) {
        format = VLMppCalendarFormat::Mpp12;
        props = std::make_unique<VLMppProps12>(std::move(stream));
    } else {
        props = std::make_unique<VLMppProps14>(std::move(stream));
    }
    const std::unique_ptr<VLMppFieldMap> map = VLMppFieldMap::mapForFormat(format);
    map->createTaskFieldMap(*props);
    auto place = [&map](qint32 fieldType) -> const VLMppFieldItem * {
        const VLMppFieldItem *item = map->fieldItemWithID(fieldType);
        return item && item->location() == VLMppFieldItem::InFixedData && item->fixedDataBlockIndex() == 0 ? item
                                                                                                            : nullptr;
    };
    MppDamagedTaskPlaces places;
    if (const VLMppFieldItem *item = place(MppDamagedTaskUniqueId)) {
        places.uniqueId = item->fixedDataOffset();
        const int width = VLMppFieldItem::fixedDataWidth(item->field().dataType());
        places.uniqueIdMask = width >= 4 ? 0xFFFFFFFF : (1u << (8 * width)) - 1;
    }
    if (const VLMppFieldItem *item = place(MppDamagedTaskParentUniqueId))
        places.parent = item->fixedDataOffset();
    return places;
}

// Rows of the MPP9, MPP12 and MPP14 saves: every entity folder, each damage
// of the streams its pass reads, every stream left out.
void mppDamagedVersionRows(std::vector<MppDamagedRow> &rows)
{
    for (const MppDamagedSave &save : MppDamagedSaves) {
        const QString file = MppDamagedCorpus + QLatin1String(save.file);
        const MppDamagedStreamMap &intact = mppDamagedIntact(file);
        for (const char *entity : { "TBkndCal", "TBkndTask", "TBkndRsc", "TBkndAssn", "TBkndCons" }) {
            const QByteArray folder = save.top + '/' + entity + '/';
            const QList<QByteArray> read = mppDamagedReadStreams(entity, save.mpp9);
            const std::string prefix = std::string(save.version) + ' ' + entity + ' ';
            // A damage that finds nothing to change in this save (a folder
            // without values, a stream the version does not write), or that
            // changes a stream the pass does not read, makes no row.
            auto row = [&](const char *name, MppDamage damage, const QString &error) {
                MppDamagedStreamMap changed = intact;
                damage(changed);
                if (changed == intact)
                    return;
                for (const auto &[path, bytes] : changed) {
                    if (path.startsWith(folder) && bytes != intact.at(path) && !read.contains(path.mid(folder.size())))
                        return;
                }
                rows.push_back({ prefix + name, file, std::move(damage), error });
            };
            auto cutHalf = [folder](const char *stream) {
                return [path = folder + stream](MppDamagedStreamMap &s) {
                    QByteArray &bytes = mppDamagedAt(s, path);
                    bytes.truncate(bytes.size() / 2);
                };
            };
            const int entrySize = save.varEntrySize;
            // Cut where the last value begins: the values before it are whole.
            row("Var2Data cut before its last value",
                [folder, entrySize](MppDamagedStreamMap &s) {
                    const QList<qsizetype> offsets = mppDamagedVarOffsets(mppDamagedAt(s, folder + "VarMeta"), entrySize);
                    if (!offsets.isEmpty())
                        mppDamagedAt(s, folder + "Var2Data").truncate(*std::max_element(offsets.begin(), offsets.end()));
                },
                {});
            // A size field that runs past the end is read past the stream.
            row("Var2Data cut inside the size of its last value",
                [folder, entrySize](MppDamagedStreamMap &s) {
                    const QList<qsizetype> offsets = mppDamagedVarOffsets(mppDamagedAt(s, folder + "VarMeta"), entrySize);
                    if (!offsets.isEmpty())
                        mppDamagedAt(s, folder + "Var2Data").truncate(*std::max_element(offsets.begin(), offsets.end()) + 2);
                },
                mppDamagedEof());
            row("FixedData cut in half", cutHalf("FixedData"), {});
            row("Fixed2Data cut in half", cutHalf("Fixed2Data"), {});
            row("folder Props cut in half", cutHalf("Props"), {});
            row("VarMeta cut among its entries",
                [folder, entrySize](MppDamagedStreamMap &s) {
                    QByteArray &meta = mppDamagedAt(s, folder + "VarMeta");
                    meta.truncate(24 + (meta.size() - 24) / entrySize / 2 * entrySize + entrySize / 2);
                },
                mppDamagedEof());
            row("VarMeta count far beyond its entries",
                [folder](MppDamagedStreamMap &s) { mppDamagedSetWord(mppDamagedAt(s, folder + "VarMeta"), 8, 0x7FFFFFFF); },
                mppDamagedEof());
            row("Var2Data value sizes far beyond the stream",
                [folder, entrySize](MppDamagedStreamMap &s) {
                    QByteArray &data = mppDamagedAt(s, folder + "Var2Data");
                    for (const qsizetype offset : mppDamagedVarOffsets(mppDamagedAt(s, folder + "VarMeta"), entrySize))
                        mppDamagedSetWord(data, offset, 0x7FFFFFF0);
                },
                {});
            row("FixedMeta count far beyond its items",
                [folder](MppDamagedStreamMap &s) { mppDamagedSetWord(mppDamagedAt(s, folder + "FixedMeta"), 8, 0x7FFFFFFF); },
                {});
            row("FixedMeta items not a multiple of their size",
                [folder](MppDamagedStreamMap &s) {
                    QByteArray &meta = mppDamagedAt(s, folder + "FixedMeta");
                    const MppDamagedMetaItems items = mppDamagedMetaItems(meta);
                    if (items.size > 1)
                        meta.chop(items.size / 2 + 1);
                },
                {});
            row("fixed blocks past the end of FixedData",
                [folder](MppDamagedStreamMap &s) {
                    QByteArray &meta = mppDamagedAt(s, folder + "FixedMeta");
                    const MppDamagedMetaItems items = mppDamagedMetaItems(meta);
                    const quint32 past = quint32(mppDamagedAt(s, folder + "FixedData").size() + 1000);
                    for (qsizetype i = 0; i < items.count; ++i)
                        mppDamagedSetWord(meta, 16 + i * items.size + 4, past + quint32(i) * 0x100000);
                },
                {});
            row("fixed blocks of size zero",
                [folder](MppDamagedStreamMap &s) {
                    QByteArray &meta = mppDamagedAt(s, folder + "FixedMeta");
                    const MppDamagedMetaItems items = mppDamagedMetaItems(meta);
                    for (qsizetype i = 0; i < items.count; ++i)
                        mppDamagedSetWord(meta, 16 + i * items.size + 4, 0);
                },
                {});
            row("fixed blocks in reverse order",
                [folder](MppDamagedStreamMap &s) {
                    QByteArray &meta = mppDamagedAt(s, folder + "FixedMeta");
                    const MppDamagedMetaItems items = mppDamagedMetaItems(meta);
                    const quint32 end = quint32(mppDamagedAt(s, folder + "FixedData").size());
                    for (qsizetype i = 0; i < items.count; ++i)
                        mppDamagedSetWord(meta, 16 + i * items.size + 4, end > quint32(i) * 7 ? end - quint32(i) * 7 : 0);
                },
                {});
            // The pass opens all its streams before it reads a record; the
            // last one it opens stands for them.
            const QByteArray lastRead = folder + read.last();
            row(("no " + read.last()).constData(), [lastRead](MppDamagedStreamMap &s) { s.erase(lastRead); },
                mppDamagedMissing(lastRead));
        }
        // Each task names the next as its summary task, the last the first:
        // the places of both unique ids come from the file's own field map.
        const QByteArray tasks = save.top + "/TBkndTask/";
        const MppDamagedTaskPlaces places = mppDamagedTaskPlaces(intact, save);
        if (places.uniqueId < 0 || places.parent < 0) {
            ADD_FAILURE() << save.version << " task records without unique ids or summary tasks";
            continue;
        }
        rows.push_back({ std::string(save.version) + " summary tasks in a cycle", file,
            [tasks, places](MppDamagedStreamMap &s) {
                const QByteArray &meta = mppDamagedAt(s, tasks + "FixedMeta");
                QByteArray &data = mppDamagedAt(s, tasks + "FixedData");
                const MppDamagedMetaItems items = mppDamagedMetaItems(meta);
                const qsizetype end = std::max(places.uniqueId + 4, places.parent + 4);
                QList<qsizetype> records;
                for (qsizetype i = 0; i < items.count; ++i) {
                    // Records of a task: offsets within the data, a unique id
                    // above 0 (the header records hold none).
                    const qsizetype at = qsizetype(mppDamagedWord(meta, 16 + i * items.size + 4));
                    if (at + end > data.size())
                        continue;
                    const quint32 uniqueId = mppDamagedWord(data, at + places.uniqueId) & places.uniqueIdMask;
                    if (uniqueId > 0 && uniqueId < 0x1000000)
                        records.append(at);
                }
                for (qsizetype i = 0; i < records.size(); ++i) {
                    const qsizetype next = records[(i + 1) % records.size()];
                    mppDamagedSetWord(data, records[i] + places.parent,
                        mppDamagedWord(data, next + places.uniqueId) & places.uniqueIdMask);
                }
            },
            {}, MppDamagedLinkTasks + 1 });
    }
}

// Rows of an MPP8 save: the property stream, the record and var-data
// streams of each folder, and var-data chains that link back on themselves.
void mppDamagedMpp8Rows(std::vector<MppDamagedRow> &rows)
{
    const QString file = MppDamagedCorpus + QStringLiteral("task-links-project98-mpp8.mpp");
    const MppDamagedStreamMap &intact = mppDamagedIntact(file);
    auto row = [&](const std::string &name, MppDamage damage, const QString &error) {
        MppDamagedStreamMap changed = intact;
        damage(changed);
        if (changed != intact)
            rows.push_back({ "MPP8 " + name, file, std::move(damage), error });
    };
    const QByteArray props = "/   1/Props";
    row("Props cut in half", [props](MppDamagedStreamMap &s) { mppDamagedAt(s, props).chop(mppDamagedAt(s, props).size() / 2); }, {});
    row("Props item count far beyond its items",
        [props](MppDamagedStreamMap &s) { mppDamagedSetWord(mppDamagedAt(s, props), 12, 0xFFFFFFFF); }, {});
    row("Props item sizes far beyond the stream",
        [props](MppDamagedStreamMap &s) {
            QByteArray &bytes = mppDamagedAt(s, props);
            mppDamagedSetWord(bytes, 16, 0x7FFFFFF0);
            mppDamagedSetWord(bytes, 16 + 8, 0x7FFFFFF0);
        },
        {});
    row("no Props", [props](MppDamagedStreamMap &s) { s.erase(props); }, mppDamagedMissing("/  1/Props   0"));
    for (const char *entity : { "TBkndCal", "TBkndRsc", "TBkndTask", "TBkndCons", "TBkndAssn" }) {
        const QByteArray folder = QByteArray("/   1/") + entity + '/';
        const QByteArray fixed = folder + "FixFix   0";
        const QByteArray var = folder + "FixDeferFix   0";
        const std::string prefix = std::string(entity) + ' ';
        row(prefix + "records cut in half", [fixed](MppDamagedStreamMap &s) { QByteArray &b = mppDamagedAt(s, fixed); b.truncate(b.size() / 2); }, {});
        row(prefix + "records cut inside the last", [fixed](MppDamagedStreamMap &s) { mppDamagedAt(s, fixed).chop(5); }, {});
        row(prefix + "records empty", [fixed](MppDamagedStreamMap &s) { mppDamagedAt(s, fixed).clear(); }, {});
        row(prefix + "var data cut in half", [var](MppDamagedStreamMap &s) { QByteArray &b = mppDamagedAt(s, var); b.truncate(b.size() / 2); }, {});
        // Every block links to itself and claims nearly the whole stream.
        row(prefix + "var data chains that link back on themselves",
            [var](MppDamagedStreamMap &s) {
                QByteArray &bytes = mppDamagedAt(s, var);
                for (qsizetype at = 4; at + 8 <= bytes.size(); at += 36) {
                    mppDamagedSetWord(bytes, at, quint32(at));
                    mppDamagedSetWord(bytes, at + 4, quint32(bytes.size() - 1));
                }
            },
            {});
        const QByteArray quoted = QByteArray("/  1/") + entity + '/';
        row(prefix + "no records", [fixed](MppDamagedStreamMap &s) { s.erase(fixed); }, mppDamagedMissing(quoted + "FixFix   0"));
        // Resources without their texts are no resources; assignments keep
        // no var data.
        const bool varRead = QByteArray(entity) == "TBkndCal" || QByteArray(entity) == "TBkndTask";
        row(prefix + "no var data", [var](MppDamagedStreamMap &s) { s.erase(var); },
            varRead ? mppDamagedMissing(quoted + "FixDeferFix   0") : QString());
    }
}

} // namespace

TEST(MppDamagedFiles, EndInTheirMessageOrOpenWithTheWholeRecords)
{
    SKIP_WITHOUT_CORPUS();
    QTemporaryDir dir;
    const TestProject fresh;
    std::vector<MppDamagedRow> rows;
    mppDamagedVersionRows(rows);
    mppDamagedMpp8Rows(rows);
    for (const MppDamagedRow &row : rows) {
        SCOPED_TRACE(row.name);
        const MppDamagedStreamMap &intact = mppDamagedIntact(row.file);
        ASSERT_FALSE(intact.empty());
        MppDamagedStreamMap streams = intact;
        row.damage(streams);
        QList<MppTestStream> list;
        for (const auto &[path, bytes] : streams)
            list.append({ path, bytes });
        const QString path = dir.filePath(QStringLiteral("damaged.mpp"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(mppTestCompoundFile(list));
        out.close();

        TestProject plan;
        VLError error;
        const bool opened = VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error);
        EXPECT_EQ((opened ? QString() : error.failureReason()).toStdString(), row.error.toStdString());
        if (!opened) {
            EXPECT_EQ(error.code, 2);
            EXPECT_EQ(plan->tasks().size(), fresh->tasks().size());
            EXPECT_EQ(plan->resources().size(), fresh->resources().size());
            EXPECT_TRUE(plan->links().isEmpty());
            EXPECT_TRUE(plan->assignments().isEmpty());
            EXPECT_FALSE(plan->modes().inFileLoad());
            EXPECT_TRUE(plan->modes().registerUndo());
        }
        EXPECT_TRUE(mppDamagedOutlineEnds(*plan.project));
        // Damaged records are passed over, never made up.
        EXPECT_LE(plan->tasks().size(), MppDamagedLinkTasks + 1);
        if (row.tasks >= 0)
            EXPECT_EQ(plan->tasks().size(), row.tasks);
        for (const auto &link : plan->links())
            EXPECT_NE(link->predecessor(), link->successor());
    }
}
