// MS Project XML opened from a file, as the document opens it: the bytes are
// written to a file named .xml, and the project reads that path, the format
// chosen by the registry from the name. The file road reads the document as
// the parser asks for bytes; an input of odd length is padded with trailing
// spaces up to the event reader's worker-thread threshold, so that the
// tokeniser also runs on its own thread (where files of that size go).
// The same bytes read from memory must give the same answer and the same
// numbers of calendars, tasks, resources, assignments and links; a file
// refused must leave an error with a reason. The resources of a file read
// are also offered for import into another plan, as the window's import
// does, and stay whole while held.
#include "FuzzSupport.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLPresentation.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLXMLEventReader.h"

#include <cstdio>
#include <cstdlib>

namespace
{

struct PlanCounts {
    bool read = false;
    qsizetype calendars = 0;
    qsizetype tasks = 0;
    qsizetype resources = 0;
    qsizetype assignments = 0;
    qsizetype links = 0;

    bool operator==(const PlanCounts &) const = default;
};

PlanCounts countsOf(const VLProject &project, bool read)
{
    return { read, project.calendars().size(), project.tasks().size(), project.resources().size(),
        project.assignments().size(), project.links().size() };
}

void printCounts(const char *road, const PlanCounts &counts)
{
    fprintf(stderr, "  %s: read %d, calendars %lld, tasks %lld, resources %lld, assignments %lld, links %lld\n", road,
        counts.read, (long long)counts.calendars, (long long)counts.tasks, (long long)counts.resources,
        (long long)counts.assignments, (long long)counts.links);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = VLFuzz::bytes(data, size);
    if (size % 2 && bytes.size() < VLXMLEventReader::DefaultThreadedThreshold)
        bytes.append(QByteArray(qsizetype(VLXMLEventReader::DefaultThreadedThreshold) - bytes.size(), ' '));
    const QString path = VLFuzz::writeRunFile(QStringLiteral("plan.xml"), bytes);

    VLUndoManager fileUndo;
    VLProject fromFile(nullptr, &fileUndo);
    VLPresentation fromFilePresentation(fromFile);
    VLError fileError;
    const bool fileRead = VLFileFormatRegistry::shared().readProjectFromFile(fromFile, path, QString(), &fileError);
    if (!fileRead && fileError.failureReason().isEmpty()) {
        fprintf(stderr, "file refused without a reason\n");
        abort();
    }

    VLUndoManager memoryUndo;
    VLProject fromMemory(nullptr, &memoryUndo);
    VLPresentation fromMemoryPresentation(fromMemory);
    VLError memoryError;
    const bool memoryRead = VLProjectFiles::loadXMLFile(fromMemory, bytes, &memoryError);
    const PlanCounts file = countsOf(fromFile, fileRead);
    const PlanCounts memory = countsOf(fromMemory, memoryRead);
    if (file != memory) {
        fprintf(stderr, "the file and the same bytes in memory read differently:\n");
        printCounts("file", file);
        printCounts("memory", memory);
        fprintf(stderr, "  file error: %s\n  memory error: %s\n", qPrintable(fileError.failureReason()),
            qPrintable(memoryError.failureReason()));
        abort();
    }

    // The resources of the file offered for import into another plan: each
    // must stay whole (its calendar, its assignments and their tasks) while
    // it is held, and the one read into the receiving plan as a copy.
    if (fileRead) {
        VLUndoManager receivingUndo;
        VLProject receiving(nullptr, &receivingUndo);
        VLPresentation receivingPresentation(receiving);
        VLError resourcesError;
        const QList<std::shared_ptr<VLResource>> offered
            = VLProjectFiles::loadResourcesFromUrl(receiving, path, {}, 0, &resourcesError);
        qsizetype touched = 0;
        for (const std::shared_ptr<VLResource> &resource : offered) {
            touched += resource->name().size();
            if (VLCalendar *base = resource->baseCalendar())
                touched += base->name().size();
            for (const auto &assignment : resource->assignments())
                if (VLTask *task = assignment->task())
                    touched += task->name().size();
        }
        if (!offered.isEmpty())
            receiving.copyResources({ offered.constFirst() }, 0);
        if (touched < 0)
            abort();
    }
    return 0;
}
