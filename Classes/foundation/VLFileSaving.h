// Writing a whole file the user asked for: a document, a saved image or an
// attachment. The file is written atomically: into a temporary file beside
// it that replaces the file only once every byte was written, so that a
// failed save leaves the earlier file as it was. Below the formats, since
// whatever writes a file on the user's behalf writes it this way.
#pragma once

#include <QtCore/QString>

#include <functional>

class QIODevice;
struct VLError;

namespace VLFileSaving
{
// Writes the file at the path atomically. A path that names a device or a
// pipe is written directly (replacing it would put a plain file where the
// device was). `write` gets the open device; every write to it takes all
// its bytes or fails with the system's reason in the device's
// errorString(). On failure the error names the file and the reason: the
// writer's, else the system's.
bool saveFile(const QString &path, const std::function<bool(QIODevice &, VLError *)> &write, VLError *error);
// "The file "path" could not be saved: reason", as saveFile() fails.
VLError notSavedError(const QString &path, const QString &reason);
} // namespace VLFileSaving
