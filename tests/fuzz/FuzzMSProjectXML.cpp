// MS Project XML as a user's open takes it: the format found in the registry
// reads the bytes into a new project; a project that was read is
// recalculated and exported again. A file the reader refuses must leave an
// error and nothing else.
#include "FuzzSupport.h"

#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLUndoManager.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLMSProjectXMLType);
    if (!format)
        abort();
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    VLError error;
    if (!format->readProject(project, VLFuzz::bytes(data, size), &error)) {
        if (error.failureReason().isEmpty()) {
            fprintf(stderr, "refused without a reason\n");
            abort();
        }
        return 0;
    }
    project.recalcProjectWithRootTask(nullptr, true);
    VLError writeError;
    const QByteArray written = format->writeProject(project, {}, &writeError);
    if (written.isEmpty())
        abort();
    return 0;
}
