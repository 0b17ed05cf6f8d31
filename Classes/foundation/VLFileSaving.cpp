#include "VLFileSaving.h"

#include "VLCommons.h"
#include "VLError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace
{

// A file whose writes take all their bytes or fail with the system's
// reason. The file engine answers a write that the disk took only in part
// (a full disk, the size limit of a process) with the shorter count and no
// reason; writing the rest then fails with it. Unbuffered, so that the
// failure shows at the write and not in a later flush that has lost it.
template<class File>
class SaveTargetFile : public File
{
public:
    using File::File;

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        qint64 done = 0;
        while (done < length) {
            const qint64 written = File::writeData(data + done, length - done);
            if (written <= 0)
                return done > 0 ? done : -1;
            done += written;
        }
        return done;
    }
};

// What is written and closed: the earlier error of the writer, else what the
// device knows, checked again at the end since a writer may not look at
// every write.
template<class File>
bool saveFileTo(File &file, const QString &path, const std::function<bool(QIODevice &, VLError *)> &write,
    VLError *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = VLFileSaving::notSavedError(path, reason.isEmpty() ? file.errorString() : reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QString());
    VLError writeError;
    if (!write(file, &writeError))
        return fail(file.error() != QFileDevice::NoError ? file.errorString() : writeError.failureReason());
    if (file.error() != QFileDevice::NoError)
        return fail(QString());
    return true;
}

} // namespace

VLError VLFileSaving::notSavedError(const QString &path, const QString &reason)
{
    return VLError::withReason(VLErrorText(QStringLiteral("VLFileNotSaved")).arg(QDir::toNativeSeparators(path), reason));
}

bool VLFileSaving::saveFile(
    const QString &path, const std::function<bool(QIODevice &, VLError *)> &write, VLError *error)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        SaveTargetFile<QFile> file(path);
        if (!saveFileTo(file, path, write, error))
            return false;
        file.close();
        if (file.error() != QFileDevice::NoError) {
            if (error)
                *error = notSavedError(path, file.errorString());
            return false;
        }
        return true;
    }
    SaveTargetFile<QSaveFile> file(path);
    if (!saveFileTo(file, path, write, error)) {
        if (file.isOpen())
            file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = notSavedError(path, file.errorString());
        return false;
    }
    return true;
}
