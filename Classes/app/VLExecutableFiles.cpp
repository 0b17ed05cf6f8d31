#include "VLExecutableFiles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QMimeType>

namespace {

// Types the desktop runs, installs or launches when asked to open them.
// Their sub-types (a particular script language, a kind of launcher)
// inherit one of them.
const char *const executableTypes[] = {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-csh",
    "application/x-desktop",
    "text/x-python",
    "text/x-python3",
    "application/x-perl",
    "application/x-ruby",
    "application/x-php",
    "text/x-tcl",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
    "application/vnd.appimage",
    "application/x-iso9660-appimage",
    "application/vnd.microsoft.portable-executable",
    "application/x-ms-dos-executable",
    "application/x-ms-ne-executable",
    "application/x-msdownload",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/x-bat",
    "application/x-desktop-shortcut",
    "application/vnd.flatpak",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/vnd.snap",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
};

bool isExecutableType(const QMimeType &type)
{
    if (!type.isValid())
        return false;
    for (const char *name : executableTypes)
        if (type.inherits(QLatin1String(name)))
            return true;
    // Scripts of any language the desktop may run.
    if (type.name().startsWith(QLatin1String("text/x-script")))
        return true;
    for (const QString &ancestor : type.allAncestors())
        if (ancestor.startsWith(QLatin1String("text/x-script")))
            return true;
    return false;
}

} // namespace

bool VLExecutableFiles::isExecutable(const QString &path, QString *kind)
{
    const QFileInfo info(path);
    const QMimeDatabase database;
    // By name and by content apart: a program renamed to a document's name
    // is still a program, and a launcher's name is enough to be launched.
    for (const QMimeDatabase::MatchMode mode : { QMimeDatabase::MatchExtension, QMimeDatabase::MatchContent }) {
        const QMimeType type = database.mimeTypeForFile(info, mode);
        if (isExecutableType(type)) {
            if (kind)
                *kind = type.comment();
            return true;
        }
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray start = file.read(4);
        if (start.startsWith("#!") || start == QByteArrayLiteral("\x7f" "ELF")) {
            if (kind)
                *kind = database.mimeTypeForName(QStringLiteral("application/x-executable")).comment();
            return true;
        }
    }
    if (info.isFile()
        && (info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther))) {
        if (kind)
            *kind = database.mimeTypeForName(QStringLiteral("application/x-executable")).comment();
        return true;
    }
    return false;
}
