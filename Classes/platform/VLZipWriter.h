// Writes a folder as a ZIP archive (deflate, UTF-8 names): for sending a
// folder as one file where no archiver program is installed. Only regular
// files and folders inside the folder go in; symbolic links are left out and
// never followed, nor are devices or pipes opened, so nothing outside the
// folder is read. Archives stay within the classic format's limits (4 GB,
// 65535 entries); beyond them writing fails.
#pragma once

#include <QString>

namespace VLZipWriter
{
// False, with a reason in *errorText, when the folder cannot be read or the
// archive written; a half-written archive is removed.
bool zipFolder(const QString &folderPath, const QString &archivePath, QString *errorText = nullptr);
} // namespace VLZipWriter
