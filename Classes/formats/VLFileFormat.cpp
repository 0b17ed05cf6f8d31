#include "VLFileFormat.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLLocalizedString.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

VLFileFormat::~VLFileFormat() = default;

VLError VLFileFormat::notSupportedError(const QString &extension)
{
    return VLError::withReason(
        VLLocalizedString(VLErrorStringTable, QStringLiteral("VLImportFormatNotSupported")).arg(extension));
}

VLError VLFileFormat::corruptFileError()
{
    return VLError::withReason(VLStandardText(QStringLiteral("File is corrupt or of the wrong format.")));
}

QString VLFileFormat::extensionOfPath(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

void VLFileFormat::refuse(VLError *error) const
{
    if (error)
        *error = notSupportedError(extensions().value(0));
}

bool VLFileFormat::readProject(VLProject &, const QByteArray &, VLError *error) const
{
    refuse(error);
    return false;
}

bool VLFileFormat::readProject(VLProject &project, QIODevice *device, VLError *error) const
{
    if (!device || !device->isReadable()) {
        if (error)
            *error = VLError::withReason(device ? device->errorString() : QString());
        return false;
    }
    return readProject(project, device->readAll(), error);
}

bool VLFileFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    return readProject(project, file.readAll(), error);
}

QByteArray VLFileFormat::writeProject(VLProject &, const QVariantMap &, VLError *error) const
{
    refuse(error);
    return QByteArray();
}

bool VLFileFormat::writeProject(VLProject &project, QIODevice *device, const QVariantMap &options, VLError *error) const
{
    if (!device || !device->isWritable()) {
        if (error)
            *error = VLError::withReason(device ? device->errorString() : QString());
        return false;
    }
    return writeProjectToDevice(project, *device, options, error);
}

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
            *error = VLFileFormat::notSavedError(path, reason.isEmpty() ? file.errorString() : reason);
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

VLError VLFileFormat::notSavedError(const QString &path, const QString &reason)
{
    return VLError::withReason(VLErrorText(QStringLiteral("VLFileNotSaved")).arg(QDir::toNativeSeparators(path), reason));
}

bool VLFileFormat::saveFile(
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
                *error = VLFileFormat::notSavedError(path, file.errorString());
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
            *error = VLFileFormat::notSavedError(path, file.errorString());
        return false;
    }
    return true;
}

bool VLFileFormat::writeProjectToFile(
    VLProject &project, const QString &path, const QVariantMap &options, VLError *error) const
{
    return saveFile(
        path, [&](QIODevice &device, VLError *writeError) {
            return writeProjectToDevice(project, device, options, writeError);
        }, error);
}

bool VLFileFormat::writeProjectToDevice(
    VLProject &project, QIODevice &device, const QVariantMap &options, VLError *error) const
{
    const QByteArray data = writeProject(project, options, error);
    if (data.isNull())
        return false;
    if (device.write(data) != data.size()) {
        if (error)
            *error = VLError::withReason(device.errorString());
        return false;
    }
    return true;
}

QList<std::shared_ptr<VLTask>> VLFileFormat::readTasksFromFile(
    VLProject &, const QString &, const QVariantMap &, VLError *error) const
{
    refuse(error);
    return {};
}

QList<std::shared_ptr<VLResource>> VLFileFormat::readResourcesFromFile(
    VLProject &, const QString &, const QVariantMap &, VLError *error) const
{
    refuse(error);
    return {};
}
