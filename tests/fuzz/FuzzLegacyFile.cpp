// Legacy project files opened as the document opens them (the format the
// registry has for "vlp", or for "vlt" when bit 2 of the first byte is set).
// The first byte's low two bits say what the rest is, so that the fuzzer
// reaches past the digest and the compression:
//   0: the file as it stands (header checks, both layouts);
//   1: the file with its digest made right (compressed body and trailer);
//   2, 3: the tagged archive itself, made a little- or big-endian file here.
// Damage must end in the format's error, never in anything else.
#include "FuzzSupport.h"
#include "LegacyFileWriter.h"

#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLPresentation.h"

#include <QtCore/QCryptographicHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 22))
        return 0;
    const uint8_t mode = data[0];
    QByteArray file = VLFuzz::bytes(data + 1, size - 1);
    switch (mode & 3) {
    case 1:
        if (file.size() >= 20)
            file.replace(0, 16, QCryptographicHash::hash(file.mid(20), QCryptographicHash::Md5));
        break;
    case 2:
        file = legacyTaggedFile(file, "uRuR");
        break;
    case 3:
        file = legacyTaggedFile(file, "ZAkA");
        break;
    default:
        break;
    }
    const QString type = (mode & 4) ? VLLegacyTemplateType : VLLegacyProjectType;
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(type);
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    VLError error;
    if (!format->readProject(project, file, &error) && error.code != 2)
        __builtin_trap();
    return 0;
}
