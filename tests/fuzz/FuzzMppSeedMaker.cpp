// Seeds for the MPP target: every stream of each MPP file, in the target's
// input form (FuzzMppStreams.h), one seed per file.
//
//   fuzz_mpp_seed_maker OUT_DIR FILE.mpp...
#include "FuzzMppStreams.h"

#include "VLOleFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <cstdio>

namespace
{

// Streams below `path`, depth first; a name that is a storage is walked.
void collectMppSeedStreams(const VLOleFile &file, const QByteArray &path, QList<MppTestStream> *streams, int depth)
{
    QStringList names;
    if (depth > 8 || !file.entryNames(path.isEmpty() ? QByteArray("/") : path, &names))
        return;
    for (const QString &name : names) {
        const QByteArray child = path + '/' + name.toUtf8();
        QStringList inner;
        if (file.entryNames(child, &inner)) {
            collectMppSeedStreams(file, child, streams, depth + 1);
            continue;
        }
        const std::unique_ptr<VLOleStream> stream = file.openStream(child, QByteArray());
        if (!stream)
            continue;
        QByteArray bytes(qsizetype(stream->size()), '\0');
        if (stream->readCopy(stream->size(), bytes.data()))
            streams->append({ child, bytes });
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR FILE.mpp...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const std::unique_ptr<VLOleFile> file = VLOleFile::open(path);
        if (!file) {
            std::fprintf(stderr, "not a compound file: %s\n", argv[i]);
            ++failures;
            continue;
        }
        QList<MppTestStream> streams;
        collectMppSeedStreams(*file, QByteArray(), &streams, 0);
        QFile out(QString::fromLocal8Bit(argv[1]) + '/' + QFileInfo(path).completeBaseName() + QStringLiteral(".streams"));
        const QByteArray bytes = VLFuzzMpp::encodeStreams(streams);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
