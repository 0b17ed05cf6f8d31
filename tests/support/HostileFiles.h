// Hostile and damaged files of the formats File > Open reads, made on the
// spot (small to store, large or costly to read): legacy archives that make
// the reader build without end, MS Project XML that expands or nests beyond
// reason, compound files whose chains loop or whose streams claim gigabytes.
// The hostile-file test opens each and wants its error within a budget; the
// benchmark measures the time and memory each takes to end.
#pragma once

#include "../core/LegacyFileWriter.h"
#include "../core/MppTestCompoundFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <functional>
#include <ostream>
#include <vector>

struct HostileFile {
    const char *name;
    // The extension the file is saved under, so that the registry picks its
    // format as it does for the user.
    const char *extension;
    std::function<QByteArray()> make;
    // The key of the error text it must end in (VLErrorStrings); none: any
    // error of the format.
    const char *error = nullptr;
    // A file that a sound reader may well open (it is large, or its damage
    // leaves what is read whole): either outcome passes, as long as it ends
    // in time.
    bool mayOpen = false;
    // The time it may take in a Release build; the unbounded readers took
    // minutes or ran out of memory.
    int seconds = 10;
};

// Test names and messages show the kind's name.
inline void PrintTo(const HostileFile &file, std::ostream *out)
{
    *out << file.name;
}

// ---- Legacy tagged archives ----

// The root entries the loader needs before it reaches the lists.
inline TaggedArchive::Entries hostileLegacyStart(const TaggedArchive &out)
{
    return { { QStringLiteral("StartDate"), out.int64(60LL * 24 * 365 * 2000) } };
}

inline QByteArray hostileLegacyFile(const std::function<TaggedArchive::Entries(TaggedArchive &)> &root,
    const QByteArray &tail = QByteArray())
{
    TaggedArchive out(false);
    TaggedArchive::Entries entries = hostileLegacyStart(out);
    entries += root(out);
    out.setRoot(entries);
    return legacyTaggedFile(out.archive() + tail, "uRuR");
}

// A string table of empty strings: every NUL byte after the last string is
// one more, and a run of them compresses to almost nothing.
inline QByteArray hostileLegacyEmptyStrings(qsizetype count)
{
    return hostileLegacyFile([](TaggedArchive &) { return TaggedArchive::Entries(); }, QByteArray(count, '\0'));
}

// A task list of empty task records, each a model object to build.
inline QByteArray hostileLegacyEmptyObjects(int count)
{
    return hostileLegacyFile([count](TaggedArchive &out) {
        QList<TaggedArchive::Record> tasks;
        tasks.reserve(count);
        for (int i = 0; i < count; ++i)
            tasks.append(out.addRecord(QStringLiteral("WRTask"), {}));
        return TaggedArchive::Entries { { QStringLiteral("Tasks"), out.addArray(tasks) } };
    });
}

// One big list (of one section named `elements` times) that each of
// `owners` tasks takes as its base sections: stored once, expanded by every
// task that takes it.
inline QByteArray hostileLegacySharedList(int owners, int elements)
{
    return hostileLegacyFile([owners, elements](TaggedArchive &out) {
        const TaggedArchive::Record section = out.addRecord(QStringLiteral("WRTaskSection"), {});
        const TaggedArchive::Record sections = out.addArray(QList<TaggedArchive::Record>(elements, section));
        QList<TaggedArchive::Record> tasks;
        for (int i = 0; i < owners; ++i)
            tasks.append(out.addRecord(QStringLiteral("WRTask"), { { QStringLiteral("WRTaskBaseSections"), sections } }));
        return TaggedArchive::Entries { { QStringLiteral("Tasks"), out.addArray(tasks) } };
    });
}

// Each level a list of `fan` references to the level below: stored in a
// few records, `fan` to the power of `levels` strings once expanded.
inline QByteArray hostileLegacyLaughs(int levels, int fan)
{
    return hostileLegacyFile([levels, fan](TaggedArchive &out) {
        TaggedArchive::Record level = out.addString(QStringLiteral("ha"));
        for (int i = 0; i < levels; ++i)
            level = out.addArray(QList<TaggedArchive::Record>(fan, level));
        return TaggedArchive::Entries { { QStringLiteral("Calendars"), level } };
    });
}

// One calendar dictionary named `count` times in a template's calendars:
// every one a calendar of its own, each under a name not yet taken.
inline QByteArray hostileLegacyRepeatedCalendar(int count)
{
    return hostileLegacyFile([count](TaggedArchive &out) {
        const TaggedArchive::Record calendar = out.addRecord(QStringLiteral("NSMutableDictionary"),
            { { QStringLiteral("NS.key.0"), out.addString(QStringLiteral("Name")) },
                { QStringLiteral("NS.object.0"), out.addString(QStringLiteral("Standard")) } });
        return TaggedArchive::Entries { { QStringLiteral("Calendars"),
            out.addArray(QList<TaggedArchive::Record>(count, calendar)) } };
    });
}

// Lists in lists, `depth` levels down.
inline QByteArray hostileLegacyNesting(int depth)
{
    return hostileLegacyFile([depth](TaggedArchive &out) {
        TaggedArchive::Record list = out.addArray({});
        for (int i = 0; i < depth; ++i)
            list = out.addArray({ list });
        return TaggedArchive::Entries { { QStringLiteral("Tasks"), list } };
    });
}

// A small archive whose trailer announces four gigabytes.
inline QByteArray hostileLegacyHugeLength()
{
    QByteArray file = hostileLegacyFile([](TaggedArchive &) { return TaggedArchive::Entries(); });
    qToLittleEndian(quint32(0xFFFFFFF0u), file.data() + file.size() - 4);
    return file;
}

// ---- MS Project XML ----

inline QByteArray hostileXmlProject(const QByteArray &body, const QByteArray &doctype = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype
        + "<Project xmlns=\"http://schemas.microsoft.com/project\"><Name>Hostile</Name>"
          "<StartDate>2024-03-04T08:00:00</StartDate>"
        + body + "</Project>\n";
}

// Ten entities of ten times the one before: a billion characters from a
// few hundred bytes, if anything expands them.
inline QByteArray hostileXmlLaughs()
{
    QByteArray doctype = "<!DOCTYPE Project [\n<!ENTITY l0 \"ha\">\n";
    for (int i = 1; i <= 9; ++i) {
        doctype += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            doctype += "&l" + QByteArray::number(i - 1) + ";";
        doctype += "\">\n";
    }
    doctype += "]>\n";
    return hostileXmlProject("<Title>&l9;</Title>", doctype);
}

inline QByteArray hostileXmlNesting(int depth)
{
    QByteArray body = "<Tasks><Task><UID>1</UID><Name>";
    body.reserve(body.size() + qsizetype(depth) * 7 + 64);
    for (int i = 0; i < depth; ++i)
        body += "<a>";
    for (int i = 0; i < depth; ++i)
        body += "</a>";
    return hostileXmlProject(body + "</Name></Task></Tasks>");
}

// Counts, levels and durations far past what a plan holds.
inline QByteArray hostileXmlHugeValues()
{
    return hostileXmlProject(
        "<MinutesPerDay>2147483647</MinutesPerDay><DaysPerMonth>2147483647</DaysPerMonth>"
        "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Plan</Name><OutlineLevel>0</OutlineLevel></Task>"
        "<Task><UID>2147483647</UID><ID>2147483647</ID><Name>Huge</Name><OutlineLevel>2147483647</OutlineLevel>"
        "<Duration>PT999999999999999H0M0S</Duration><Work>PT999999999999999H0M0S</Work>"
        "<Start>2024-03-04T08:00:00</Start><Finish>9999-12-31T23:59:59</Finish>"
        "<TimephasedData><Type>1</Type><UID>2147483647</UID><Start>0001-01-01T00:00:00</Start>"
        "<Finish>9999-12-31T00:00:00</Finish><Unit>2</Unit><Value>PT999999999999H0M0S</Value></TimephasedData>"
        "</Task></Tasks>"
        "<Resources><Resource><UID>1</UID><Name>R</Name><MaxUnits>1e308</MaxUnits></Resource></Resources>"
        "<Assignments><Assignment><UID>1</UID><TaskUID>2147483647</TaskUID><ResourceUID>1</ResourceUID>"
        "<Units>1e308</Units><Work>PT999999999999999H0M0S</Work></Assignment></Assignments>");
}

// As many tasks as elements allow: each a few bytes.
inline QByteArray hostileXmlTinyTasks(int count)
{
    QByteArray body = "<Tasks>";
    body.reserve(qsizetype(count) * 34 + 64);
    for (int i = 0; i < count; ++i)
        body += "<Task><UID>" + QByteArray::number(i) + "</UID></Task>";
    return hostileXmlProject(body + "</Tasks>");
}

// ---- MPP compound files ----

// A small MPP14 file that opens: its type, the project's properties and the
// empty entity folders, with a padding stream large enough to live in
// sectors of its own.
inline QByteArray hostileMppFile()
{
    QList<MppTestStream> streams {
        { "/\001CompObj", mppTestCompObj("Microsoft Project 14.0", "MSProject.MPP14", "MSProject.Project.14") },
        { "/   114/Props", mppTestPropsStream({}) + QByteArray(8192, '\0') },
        { "/Props14", mppTestPropsStream({}) },
    };
    streams += mppTestEmptyEntityFolders("/   114");
    return mppTestCompoundFile(streams);
}

// The container's layout, as far as the damage below needs it.
struct HostileOleLayout {
    QByteArray file;

    quint32 word(qsizetype at) const { return qFromLittleEndian<quint32>(file.constData() + at); }
    void setWord(qsizetype at, quint32 value) { qToLittleEndian(value, file.data() + at); }
    qsizetype sectorSize() const { return qsizetype(1) << qFromLittleEndian<quint16>(file.constData() + 0x1E); }
    qsizetype sectorOffset(quint32 sector) const { return (qsizetype(sector) + 1) * sectorSize(); }
    // Where the FAT entry of a sector lies (the first 109 FAT sectors only).
    qsizetype fatEntryOffset(quint32 sector) const
    {
        const qsizetype perSector = sectorSize() / 4;
        return sectorOffset(word(0x4C + 4 * (qsizetype(sector) / perSector))) + (qsizetype(sector) % perSector) * 4;
    }
    quint32 directoryStart() const { return word(0x30); }
    // The directory entry of the name (UTF-16 as stored); -1 when missing.
    qsizetype directoryEntry(const QString &name) const
    {
        QByteArray stored;
        for (const QChar c : name)
            stored += char(c.unicode() & 0xff), stored += char(c.unicode() >> 8);
        quint32 sector = directoryStart();
        for (int hops = 0; hops < 1000 && sector < 0xFFFFFFFAu; ++hops) {
            for (qsizetype at = sectorOffset(sector); at < sectorOffset(sector) + sectorSize(); at += 128) {
                if (at + 128 <= file.size() && file.mid(at, stored.size()) == stored)
                    return at;
            }
            sector = word(fatEntryOffset(sector));
        }
        return -1;
    }
};

inline QByteArray hostileMppCut()
{
    const QByteArray file = hostileMppFile();
    return file.left(file.size() / 2);
}

// The directory's chain leads back to its own first sector.
inline QByteArray hostileMppDirectoryCycle()
{
    HostileOleLayout ole { hostileMppFile() };
    ole.setWord(ole.fatEntryOffset(ole.directoryStart()), ole.directoryStart());
    return ole.file;
}

// The chain of a stream read by the import (the project's properties) loops
// back to its own first sector. The container reads a stream as far as its
// size, block by block along the chain: what it reads is whole, and the file
// may open.
inline QByteArray hostileMppStreamCycle()
{
    HostileOleLayout ole { hostileMppFile() };
    const qsizetype entry = ole.directoryEntry(QStringLiteral("Props"));
    if (entry >= 0) {
        const quint32 first = ole.word(entry + 0x74);
        ole.setWord(ole.fatEntryOffset(ole.word(ole.fatEntryOffset(first))), first);
    }
    return ole.file;
}

// The project's properties claim a stream of nearly four gigabytes.
inline QByteArray hostileMppHugeStream()
{
    HostileOleLayout ole { hostileMppFile() };
    const qsizetype entry = ole.directoryEntry(QStringLiteral("Props"));
    if (entry >= 0) {
        ole.setWord(entry + 0x78, 0xFFFFFF00u);
        ole.setWord(entry + 0x7C, 0);
    }
    return ole.file;
}

// A chain that leads to a sector far beyond the file.
inline QByteArray hostileMppChainBeyond()
{
    HostileOleLayout ole { hostileMppFile() };
    const qsizetype entry = ole.directoryEntry(QStringLiteral("Props"));
    if (entry >= 0)
        ole.setWord(ole.fatEntryOffset(ole.word(entry + 0x74)), 0x00FFFFF0u);
    return ole.file;
}

// ---- The table ----

inline std::vector<HostileFile> hostileFiles()
{
    return {
        { "legacy: string table of 64 million empty strings", "vlp", [] { return hostileLegacyEmptyStrings(64 << 20); }, "VLFileBeyondBudget" },
        { "legacy: 300,000 empty task records", "vlp", [] { return hostileLegacyEmptyObjects(300000); }, "VLFileBeyondBudget" },
        { "legacy: one list of 100,000 sections taken by 10,000 tasks", "vlp",
            [] { return hostileLegacySharedList(10000, 100000); }, "VLFileBeyondBudget" },
        { "legacy: nine levels of ten references", "vlp", [] { return hostileLegacyLaughs(9, 10); }, "VLFileBeyondBudget" },
        { "legacy template: one calendar named 300,000 times", "vlt", [] { return hostileLegacyRepeatedCalendar(300000); },
            "VLFileBeyondBudget" },
        { "legacy: lists nested 100,000 deep", "vlp", [] { return hostileLegacyNesting(100000); } },
        { "legacy: four gigabytes announced", "vlp", hostileLegacyHugeLength },
        { "legacy template: 300,000 empty task records", "vlt", [] { return hostileLegacyEmptyObjects(300000); }, "VLFileBeyondBudget" },
        { "xml: billion laughs", "xml", hostileXmlLaughs },
        { "xml: elements nested 1,000,000 deep", "xml", [] { return hostileXmlNesting(1000000); } },
        { "xml: huge counts, levels and durations", "xml", hostileXmlHugeValues },
        { "xml: 1,000,000 tiny tasks", "xml", [] { return hostileXmlTinyTasks(1000000); }, nullptr, true, 20 },
        { "mpp: cut in half", "mpp", hostileMppCut },
        { "mpp: directory chain in a cycle", "mpp", hostileMppDirectoryCycle },
        { "mpp: stream chain in a cycle", "mpp", hostileMppStreamCycle, nullptr, true },
        { "mpp: stream of four gigabytes declared", "mpp", hostileMppHugeStream },
        { "mpp: chain beyond the file", "mpp", hostileMppChainBeyond },
    };
}
