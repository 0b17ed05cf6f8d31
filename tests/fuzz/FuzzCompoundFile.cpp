// The compound-file container over any bytes, as the MPP import meets it
// before it reads a single record: the file is opened, every storage listed
// (depth first, from the root), every stream read to its end in pieces and
// by seeking, and both summary property sets decoded. Damage must end in a
// refusal (no file, no stream, false) and nothing else; a stream never reads
// past the size it reports.
#include "FuzzSupport.h"

#include "VLOleFile.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace
{

// A container's directory is a tree, but a damaged one need not be: the walk
// stops at a depth and an entry count no real file comes near.
constexpr int compoundMaxDepth = 16;
constexpr int compoundMaxEntries = 4096;

void readWholeStream(VLOleStream &stream)
{
    const qint64 size = stream.size();
    if (size < 0) {
        fprintf(stderr, "stream %s reports a negative size\n", qPrintable(stream.name()));
        abort();
    }
    std::array<char, 4096> buffer;
    qint64 read = 0;
    while (read < size) {
        const qint64 piece = std::min<qint64>(qint64(buffer.size()), size - read);
        if (!stream.readCopy(piece, buffer.data()))
            return; // a damaged chain of sectors ends the stream early
        read += piece;
    }
    if (stream.readCopy(1, buffer.data())) {
        fprintf(stderr, "stream %s reads past its size %lld\n", qPrintable(stream.name()), (long long)size);
        abort();
    }
    // Back to the start, then a read from the middle, as the record readers
    // do with their offset tables.
    if (size > 0 && stream.seek(size / 2))
        stream.readCopy(std::min<qint64>(16, size - size / 2), buffer.data());
    if (stream.seek(size + 1) || stream.seekRelative(-(size + 2))) {
        fprintf(stderr, "stream %s seeks outside itself\n", qPrintable(stream.name()));
        abort();
    }
}

void walkStorage(const VLOleFile &file, const QByteArray &path, int depth, int &entries)
{
    QStringList names;
    if (depth > compoundMaxDepth || !file.entryNames(path, &names))
        return;
    for (const QString &name : names) {
        if (++entries > compoundMaxEntries)
            return;
        const QByteArray child = name.toUtf8();
        const QByteArray childPath = (path.endsWith('/') ? path : path + '/') + child;
        QStringList grandchildren;
        if (file.entryNames(childPath, &grandchildren)) {
            walkStorage(file, childPath, depth + 1, entries);
        } else if (std::unique_ptr<VLOleStream> stream = file.openStream(path, child)) {
            readWholeStream(*stream);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const std::unique_ptr<VLOleFile> file = VLOleFile::fromBytes(VLFuzz::bytes(data, size), &error);
    if (!file) {
        if (error.isEmpty()) {
            fprintf(stderr, "refused without a reason\n");
            abort();
        }
        return 0;
    }
    int entries = 0;
    walkStorage(*file, QByteArrayLiteral("/"), 0, entries);
    VLOleSummaryProperties properties;
    file->readSummaryProperties(QByteArrayLiteral("\005SummaryInformation"), &properties);
    file->readSummaryProperties(QByteArrayLiteral("\005DocumentSummaryInformation"), &properties);
    return 0;
}
