// An MPP file read into a new project through the import's entry, as opening
// one does: the input is the file's streams (FuzzMppStreams.h), written into
// a compound file for each input. Damaged data must end in the import's
// error, with nothing else happening.
#include "FuzzMppStreams.h"
#include "FuzzSupport.h"

#include "VLMPPParser.h"
#include "VLOleFile.h"
#include "VLPresentation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<MppTestStream> streams = VLFuzzMpp::decodeStreams(VLFuzz::bytes(data, size));
    if (streams.isEmpty())
        return 0;
    const std::unique_ptr<VLOleFile> file = VLOleFile::fromBytes(mppTestCompoundFile(streams));
    if (!file)
        return 0;
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    VLMPPParser parser(&project);
    parser.parseOleFile(*file);
    return 0;
}
