#include "VLZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <vector>

namespace
{

struct ZipEntry {
    QByteArray name;
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    quint16 method = 0;
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 mode = 0;
    quint64 offset = 0;
};

constexpr quint64 zipLimit = 0xFFFFFFFFull;

void putLE(QByteArray &out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void zipDosDateTime(const QDateTime &moment, quint16 *time, quint16 *date)
{
    const QDateTime local = moment.isValid() ? moment.toLocalTime() : QDateTime::currentDateTime();
    const int year = std::clamp(local.date().year(), 1980, 2107);
    *date = static_cast<quint16>(((year - 1980) << 9) | (local.date().month() << 5) | local.date().day());
    *time = static_cast<quint16>((local.time().hour() << 11) | (local.time().minute() << 5)
                                 | (local.time().second() / 2));
}

QByteArray zipHeader(const ZipEntry &entry, bool central)
{
    QByteArray out;
    putLE(out, central ? 0x02014b50 : 0x04034b50, 4);
    if (central)
        putLE(out, (3 << 8) | 20, 2); // made by: Unix, format 2.0 (carries the mode)
    putLE(out, entry.name.endsWith('/') ? 10 : 20, 2);
    putLE(out, 0x0800, 2); // names are UTF-8
    putLE(out, entry.method, 2);
    putLE(out, entry.dosTime, 2);
    putLE(out, entry.dosDate, 2);
    putLE(out, entry.crc, 4);
    putLE(out, entry.compressedSize, 4);
    putLE(out, entry.size, 4);
    putLE(out, entry.name.size(), 2);
    putLE(out, 0, 2);
    if (central) {
        putLE(out, 0, 2); // comment
        putLE(out, 0, 2); // disk
        putLE(out, 0, 2); // internal attributes
        putLE(out, static_cast<quint64>(entry.mode) << 16, 4);
        putLE(out, entry.offset, 4);
    }
    out.append(entry.name);
    return out;
}

// Deflates the open file into the archive; false on a read, write or size
// failure.
bool zipDeflate(int fd, QSaveFile &archive, ZipEntry &entry)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::vector<unsigned char> input(64 * 1024);
    std::vector<unsigned char> output(64 * 1024);
    uLong crc = crc32(0L, Z_NULL, 0);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    while (ok && flush != Z_FINISH) {
        const ssize_t got = ::read(fd, input.data(), input.size());
        if (got < 0) {
            ok = false;
            break;
        }
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        crc = crc32(crc, input.data(), static_cast<uInt>(got));
        entry.size += static_cast<quint64>(got);
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            if (deflate(&stream, flush) == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            const qint64 produced = static_cast<qint64>(output.size() - stream.avail_out);
            entry.compressedSize += static_cast<quint64>(produced);
            if (archive.write(reinterpret_cast<const char *>(output.data()), produced) != produced)
                ok = false;
        } while (ok && stream.avail_out == 0);
        if (entry.size > zipLimit || entry.compressedSize > zipLimit)
            ok = false;
    }
    deflateEnd(&stream);
    entry.crc = static_cast<quint32>(crc);
    return ok;
}

} // namespace

bool VLZipWriter::zipFolder(const QString &folderPath, const QString &archivePath, QString *errorText)
{
    const auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    const QDir folder(folderPath);
    const QFileInfo folderInfo(folderPath);
    if (!folderInfo.isDir() || folderInfo.isSymLink())
        return fail(QStringLiteral("%1 is not a folder").arg(folderPath));

    // Without FollowSymlinks the walk does not descend into linked folders;
    // without System it does not list devices, pipes or sockets.
    QStringList paths;
    QDirIterator walk(folderPath, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        paths.append(walk.next());
    paths.sort();
    if (paths.size() > 0xFFFF)
        return fail(QStringLiteral("%1 holds too many files").arg(folderPath));

    QSaveFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly))
        return fail(archive.errorString());
    std::vector<ZipEntry> entries;
    for (const QString &path : std::as_const(paths)) {
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;
        ZipEntry entry;
        entry.name = folder.relativeFilePath(path).toUtf8();
        zipDosDateTime(info.lastModified(), &entry.dosTime, &entry.dosDate);
        entry.offset = static_cast<quint64>(archive.pos());
        if (entry.offset > zipLimit) {
            archive.cancelWriting();
            return fail(QStringLiteral("%1 is too large").arg(folderPath));
        }
        if (info.isDir()) {
            entry.name.append('/');
            entry.mode = 040755;
            archive.write(zipHeader(entry, false));
            entries.push_back(entry);
            continue;
        }
        // Opened without following a link that replaced the file since the
        // walk, and only when it still is a regular file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat status{};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            continue;
        }
        entry.mode = 0100000 | (status.st_mode & 0777);
        entry.method = 8;
        archive.write(zipHeader(entry, false));
        const bool deflated = zipDeflate(fd, archive, entry);
        ::close(fd);
        if (!deflated) {
            archive.cancelWriting();
            return fail(QStringLiteral("%1 could not be compressed").arg(path));
        }
        // The sizes are known now: the local header is written again in place.
        const qint64 end = archive.pos();
        archive.seek(static_cast<qint64>(entry.offset));
        archive.write(zipHeader(entry, false));
        archive.seek(end);
        entries.push_back(entry);
    }
    const quint64 directoryOffset = static_cast<quint64>(archive.pos());
    QByteArray directory;
    for (const ZipEntry &entry : entries)
        directory.append(zipHeader(entry, true));
    if (directoryOffset + static_cast<quint64>(directory.size()) > zipLimit) {
        archive.cancelWriting();
        return fail(QStringLiteral("%1 is too large").arg(folderPath));
    }
    const quint64 directorySize = static_cast<quint64>(directory.size());
    putLE(directory, 0x06054b50, 4);
    putLE(directory, 0, 2); // this disk
    putLE(directory, 0, 2); // disk of the directory
    putLE(directory, entries.size(), 2);
    putLE(directory, entries.size(), 2);
    putLE(directory, directorySize, 4);
    putLE(directory, directoryOffset, 4);
    putLE(directory, 0, 2); // comment
    archive.write(directory);
    if (!archive.commit())
        return fail(archive.errorString());
    return true;
}
