// A native file (VLP3) read into a new project through the format registry,
// as opening a document does; a plan that was read is saved again.
//
// Mutated files rarely get past the digest and zlib, so bytes of the header's
// zero padding steer the input: byte 24 zero recomputes the digest of the
// body (as a hostile file would), byte 25 one treats the body as the
// uncompressed archive and compresses it first, so that the mutations reach
// the properties block and the archive decoder; byte 26 odd reads a
// template. Any other padding leaves the file as it is.
// Damaged data must end in the loader's error and nothing else.
// The same bytes are also written to a template file whose header the
// template list checks before listing it: a file that reads must be listed.
#include "FuzzSupport.h"

#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLNativeProjectFormat.h"
#include "VLPresentation.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QtEndian>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray file = VLFuzz::bytes(data, size);
    bool isTemplate = false;
    if (file.size() >= VLNativeProjectFormat::VLP3HeaderSize && file.mid(16, 4) == "3bLv") {
        const qint32 length = qFromLittleEndian<qint32>(file.constData() + 20);
        const qint64 bodyOffset = qint64(VLNativeProjectFormat::VLP3HeaderSize) + length;
        isTemplate = file.at(26) & 1;
        if (length >= 0 && bodyOffset <= file.size()) {
            if (file.at(25) == 1) {
                const std::optional<QByteArray> body = zlibCompressed(file.mid(bodyOffset));
                if (!body)
                    return 0;
                file = file.left(bodyOffset) + *body;
            }
            if (file.at(24) == 0 || file.at(25) == 1)
                file.replace(0, 16, QCryptographicHash::hash(file.mid(bodyOffset), QCryptographicHash::Md5));
        }
    }
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    VLError error;
    const bool read = VLNativeProjectFormat::readFileData(project, file, isTemplate, &error);
    if (read)
        VLNativeProjectFormat::fileData(project);
    const bool listed =
        VLNativeProjectFormat::hasReadableHeader(VLFuzz::writeRunFile(QStringLiteral("template.vlt3"), file));
    if (read && !listed) {
        fprintf(stderr, "a file that reads is not listed as a template\n");
        abort();
    }
    return 0;
}
